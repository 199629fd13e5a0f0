#ifndef VDR_ARRAY_H_INCLUDED
#define VDR_ARRAY_H_INCLUDED

#include <cstring>
#include <type_traits>

#include "heapsort.h"
#include "vdrAllocator.h"
#include "vdrTypes.h"

namespace vdr
{
namespace core
{

//! The engine's growable array. push_back grows to 2 * used + 1 elements;
//! capacities are rounded up to a multiple of the granularity when it is above
//! 1. binary_search sorts lazily: push_back clears the sorted flag.
template <class T, typename TAlloc = vdrAllocator<T>>
class array
{
public:
    array() : data(nullptr), allocated(0), used(0), free_when_destroyed(true), is_sorted(true), granularity(1) {}

    explicit array(u32 start_count) : array() { reallocate(start_count); }

    array(const array& other) : array() { *this = other; }

    ~array()
    {
        if (free_when_destroyed) {
            destroyAll();
            alloc.deallocate(data);
        }
    }

    //! Sets the capacity (rounded) and moves the first min(used, n) elements.
    void reallocate(u32 new_size)
    {
        new_size = roundCapacity(new_size);
        if (new_size == allocated)
            return;
        T* old_data = data;
        data = new_size ? alloc.allocate(new_size) : nullptr;
        allocated = new_size;
        const u32 keep = used < new_size ? used : new_size;
        copyConstruct(data, old_data, keep);
        for (u32 j = 0; j < used; ++j)
            alloc.destruct(&old_data[j]);
        if (allocated < used)
            used = allocated;
        alloc.deallocate(old_data);
    }

    void push_back(const T& element)
    {
        if (used + 1 > allocated) {
            // The element may live inside this array: copy it before the
            // storage moves.
            const T e(element);
            reallocate(used * 2 + 1);
            alloc.construct(&data[used++], e);
        } else {
            alloc.construct(&data[used++], element);
        }
        is_sorted = false;
    }

    void push_front(const T& element) { insert(element, 0); }

    //! Inserts a copy of element before index (index == size appends).
    void insert(const T& element, u32 index = 0)
    {
        if (index > used)
            return;
        const T e(element);
        if (used + 1 > allocated)
            reallocate(used * 2 + 1);
        if (index == used) {
            alloc.construct(&data[used], e);
        } else {
            alloc.construct(&data[used], data[used - 1]);
            for (u32 i = used - 1; i > index; --i)
                data[i] = data[i - 1];
            data[index] = e;
        }
        ++used;
        is_sorted = false;
    }

    //! Destroys every element and frees the storage, whatever the
    //! free-on-destroy flag says.
    void clear()
    {
        destroyAll();
        alloc.deallocate(data);
        data = nullptr;
        used = 0;
        allocated = 0;
        is_sorted = true;
    }

    //! Takes over a block of elements (not copied).
    void set_pointer(T* newPointer, u32 size, bool isSorted = false, bool freeWhenDestroyed = true)
    {
        clear();
        data = newPointer;
        allocated = size;
        used = size;
        is_sorted = isSorted;
        free_when_destroyed = freeWhenDestroyed;
    }

    void set_free_when_destroyed(bool f) { free_when_destroyed = f; }

    void set_granularity(u32 g) { granularity = g ? g : 1; }

    //! Sets the element count; new elements are value-constructed and elements
    //! past the new count are destroyed.
    void set_used(u32 usedNow)
    {
        if (allocated < usedNow)
            reallocate(usedNow);
        for (u32 i = usedNow; i < used; ++i)
            alloc.destruct(&data[i]);
        for (u32 i = used; i < usedNow; ++i)
            alloc.construct(&data[i], T());
        used = usedNow;
    }

    array& operator=(const array& other)
    {
        if (this == &other)
            return *this;
        destroyAll();
        alloc.deallocate(data);
        data = other.allocated ? alloc.allocate(other.allocated) : nullptr;
        used = other.used;
        free_when_destroyed = other.free_when_destroyed;
        is_sorted = other.is_sorted;
        allocated = other.allocated;
        granularity = other.granularity;
        copyConstruct(data, other.data, other.used);
        return *this;
    }

    bool operator==(const array& other) const
    {
        if (used != other.used)
            return false;
        for (u32 i = 0; i < used; ++i)
            if (!(data[i] == other[i]))
                return false;
        return true;
    }

    bool operator!=(const array& other) const { return !(*this == other); }

    T& operator[](u32 index) { return data[index]; }
    const T& operator[](u32 index) const { return data[index]; }

    T& getLast() { return data[used - 1]; }
    const T& getLast() const { return data[used - 1]; }

    T* pointer() { return data; }
    const T* const_pointer() const { return data; }

    u32 size() const { return used; }
    u32 allocated_size() const { return allocated; }
    bool empty() const { return used == 0; }
    bool sorted() const { return is_sorted; }
    bool freesWhenDestroyed() const { return free_when_destroyed; }

    //! Ascending heapsort by operator< (not stable), unless already sorted.
    void sort()
    {
        if (!is_sorted && used > 1)
            heapsort(data, used);
        is_sorted = true;
    }

    //! Sorts first, then searches; the index of an equal element or -1.
    s32 binary_search(const T& element)
    {
        sort();
        return binary_search(element, 0, static_cast<s32>(used) - 1);
    }

    //! Searches the range [left, right] of an array known to be sorted.
    s32 binary_search(const T& element, s32 left, s32 right) const
    {
        if (!used || left < 0 || right >= static_cast<s32>(used) || left > right)
            return -1;
        s32 m;
        do {
            m = (left + right) >> 1;
            if (element < data[m])
                right = m - 1;
            else
                left = m + 1;
        } while ((element < data[m] || data[m] < element) && left <= right);
        if (!(element < data[m]) && !(data[m] < element))
            return m;
        return -1;
    }

    s32 linear_search(const T& element) const
    {
        for (u32 i = 0; i < used; ++i)
            if (element == data[i])
                return static_cast<s32>(i);
        return -1;
    }

    s32 linear_reverse_search(const T& element) const
    {
        for (s32 i = static_cast<s32>(used) - 1; i >= 0; --i)
            if (data[i] == element)
                return i;
        return -1;
    }

    //! Moves every later element down by one and destroys the vacated slot.
    void erase(u32 index)
    {
        if (index >= used)
            return;
        for (u32 i = index + 1; i < used; ++i)
            data[i - 1] = data[i];
        alloc.destruct(&data[used - 1]);
        --used;
    }

    //! Removes count elements from index on.
    void erase(u32 index, s32 count)
    {
        if (index >= used || count < 1)
            return;
        u32 n = static_cast<u32>(count);
        if (n > used - index)
            n = used - index;
        for (u32 i = index + n; i < used; ++i)
            data[i - n] = data[i];
        for (u32 i = used - n; i < used; ++i)
            alloc.destruct(&data[i]);
        used -= n;
    }

    void swap(array& other)
    {
        T* d = data;
        data = other.data;
        other.data = d;
        u32 a = allocated;
        allocated = other.allocated;
        other.allocated = a;
        u32 u = used;
        used = other.used;
        other.used = u;
        bool f = free_when_destroyed;
        free_when_destroyed = other.free_when_destroyed;
        other.free_when_destroyed = f;
        bool s = is_sorted;
        is_sorted = other.is_sorted;
        other.is_sorted = s;
        u32 g = granularity;
        granularity = other.granularity;
        other.granularity = g;
    }

private:
    u32 roundCapacity(u32 n) const
    {
        if (granularity > 1 && n % granularity != 0)
            n = granularity * (n / granularity + 1);
        return n;
    }

    //! Constructs n copies into raw storage that does not overlap the source:
    //! one block copy for trivially copyable elements.
    void copyConstruct(T* to, const T* from, u32 n)
    {
        if (std::is_trivially_copyable<T>::value) {
            if (n)
                std::memcpy(static_cast<void*>(to), static_cast<const void*>(from), n * sizeof(T));
        } else {
            for (u32 i = 0; i < n; ++i)
                alloc.construct(&to[i], from[i]);
        }
    }

    void destroyAll()
    {
        for (u32 i = 0; i < used; ++i)
            alloc.destruct(&data[i]);
    }

    T* data;
    u32 allocated;
    u32 used;
    TAlloc alloc;
    bool free_when_destroyed;
    bool is_sorted;
    u32 granularity;
};

} // namespace core
} // namespace vdr

#endif
