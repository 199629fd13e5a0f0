#ifndef VDR_SORTED_ARRAY_H_INCLUDED
#define VDR_SORTED_ARRAY_H_INCLUDED

#include "vdrTypes.h"

namespace vdr
{
namespace core
{

//! Fixed-capacity list of the render passes: appends while there is room and
//! drops further entries without a message. Never allocates after creation.
template <class T>
class unsortedarray
{
public:
    explicit unsortedarray(u32 capacity = 16)
        : Entries(new T[capacity ? capacity : 1]), Count(0), Capacity(capacity ? capacity : 1)
    {}
    ~unsortedarray() { delete[] Entries; }

    unsortedarray(const unsortedarray&) = delete;
    unsortedarray& operator=(const unsortedarray&) = delete;

    void push_back(const T& entry)
    {
        if (Count < Capacity)
            Entries[Count++] = entry;
    }

    //! The entry at index; an index past the storage reads its last slot.
    T& operator[](u32 index) { return Entries[index < Capacity ? index : Capacity - 1]; }
    const T& operator[](u32 index) const { return Entries[index < Capacity ? index : Capacity - 1]; }

    void clear() { Count = 0; }
    u32 size() const { return Count; }
    u32 capacity() const { return Capacity; }

private:
    T* Entries;
    u32 Count;
    u32 Capacity;
};

//! Fixed-capacity sorted list of the render passes. Entries stay in the slot
//! they were stored in; the order lives in a chain of next-indices, and equal
//! entries keep their insertion order. A cursor makes reading ordinals 0, 1,
//! 2, ... in turn cost one link each.
template <class T>
class sortedarray
{
public:
    explicit sortedarray(u32 capacity = 1024)
        : Entries(new T[capacity ? capacity : 1]), Count(0), Capacity(capacity ? capacity : 1), Head(-1),
          Next(new s32[capacity ? capacity : 1]), CursorOrdinal(-1), CursorSlot(-1)
    {}

    ~sortedarray()
    {
        delete[] Entries;
        delete[] Next;
    }

    sortedarray(const sortedarray&) = delete;
    sortedarray& operator=(const sortedarray&) = delete;

    void push_back(const T& entry)
    {
        if (Count >= Capacity)
            return;
        const s32 slot = static_cast<s32>(Count);
        Entries[slot] = entry;
        Next[slot] = -1;
        CursorOrdinal = -1;
        CursorSlot = -1;

        if (Head < 0) {
            Head = slot;
        } else if (Entries[slot] < Entries[Head]) {
            Next[slot] = Head;
            Head = slot;
        } else {
            // Walk while the new entry is not below the next one, so that
            // it goes after every entry equal to it.
            s32 prev = Head;
            while (Next[prev] >= 0 && !(Entries[slot] < Entries[Next[prev]]))
                prev = Next[prev];
            Next[slot] = Next[prev];
            Next[prev] = slot;
        }
        ++Count;
    }

    //! The entry at ordinal i of the order (clamped to the last one).
    T& operator[](u32 i) { return Entries[slotOf(i)]; }

    void clear()
    {
        Count = 0;
        Head = -1;
        CursorOrdinal = -1;
        CursorSlot = -1;
    }

    u32 size() const { return Count; }
    u32 capacity() const { return Capacity; }

private:
    s32 slotOf(u32 i)
    {
        if (Count == 0)
            return 0;
        s32 ordinal = static_cast<s32>(i < Count ? i : Count - 1);
        s32 slot;
        s32 at;
        if (CursorOrdinal >= 0 && ordinal >= CursorOrdinal) {
            slot = CursorSlot;
            at = CursorOrdinal;
        } else {
            slot = Head;
            at = 0;
        }
        while (at < ordinal) {
            slot = Next[slot];
            ++at;
        }
        CursorOrdinal = ordinal;
        CursorSlot = slot;
        return slot;
    }

    T* Entries;
    u32 Count;
    u32 Capacity;
    s32 Head;
    s32* Next;
    s32 CursorOrdinal;
    s32 CursorSlot;
};

} // namespace core
} // namespace vdr

#endif
