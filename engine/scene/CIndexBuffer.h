/*
 * Stores mesh indices as 16-bit or 32-bit elements while callers read and write them as u32. The
 * buffer forwards its element calls to one heap-allocated list whose template argument fixes the
 * width, and setType swaps that list for another, carrying the values over. The change counter
 * stands apart from the data: editing indices leaves it alone, and a caller raises it with
 * setDirty.
 */
#ifndef VDR_C_INDEX_BUFFER_H_INCLUDED
#define VDR_C_INDEX_BUFFER_H_INCLUDED

#include "IIndexBuffer.h"
#include "vdrArray.h"

namespace vdr
{
namespace scene
{

class CIndexBuffer : public IIndexBuffer
{
public:
    // The width-neutral face of the storage: values pass as u32, so the outer class needs no
    // branch on the width once setType has picked the list.
    class IIndexList
    {
    public:
        virtual ~IIndexList() {}
        virtual u32 stride() const = 0;
        virtual u32 size() const = 0;
        virtual void push_back(const u32& element) = 0;
        virtual u32 operator[](u32 index) const = 0;
        virtual u32 getLast() = 0;
        virtual void setValue(u32 index, u32 value) = 0;
        virtual void set_used(u32 usedNow) = 0;
        virtual void reallocate(u32 newSize) = 0;
        virtual u32 allocated_size() const = 0;
        virtual void* pointer() = 0;
        virtual video::E_INDEX_TYPE getType() const = 0;
    };

    //! The list of one index width; values narrower than u32 keep their
    //! low bits.
    template <class T>
    class CSpecificIndexList : public IIndexList
    {
    public:
        core::array<T> Indices;

        u32 stride() const override { return sizeof(T); }
        u32 size() const override { return Indices.size(); }
        // The cast keeps the value modulo 65536 in a 16-bit list, so 70000 is stored as 4464.
        void push_back(const u32& element) override { Indices.push_back(static_cast<T>(element)); }
        u32 operator[](u32 index) const override { return Indices[index]; }
        u32 getLast() override { return Indices.getLast(); }
        void setValue(u32 index, u32 value) override { Indices[index] = static_cast<T>(value); }
        void set_used(u32 usedNow) override { Indices.set_used(usedNow); }
        void reallocate(u32 newSize) override { Indices.reallocate(newSize); }
        u32 allocated_size() const override { return Indices.allocated_size(); }
        void* pointer() override { return Indices.pointer(); }
        video::E_INDEX_TYPE getType() const override { return sizeof(T) == 2 ? video::EIT_16BIT : video::EIT_32BIT; }
    };

    // List must be null before setType runs, because setType reads and deletes whatever list it
    // finds there.
    explicit CIndexBuffer(video::E_INDEX_TYPE indexType) : List(nullptr), MappingHint(EHM_NEVER), ChangedID(1)
    {
        setType(indexType);
    }
    ~CIndexBuffer() override { delete List; }

    void* getData() override { return List->pointer(); }
    video::E_INDEX_TYPE getType() const override { return List->getType(); }

    //! Copies the indices into a fresh list of the width, read as u32.
    void setType(video::E_INDEX_TYPE indexType) override
    {
        IIndexList* fresh;
        // Any code other than EIT_32BIT yields a 16-bit list.
        if (indexType == video::EIT_32BIT)
            fresh = new CSpecificIndexList<u32>;
        else
            fresh = new CSpecificIndexList<u16>;
        // The old list is freed after the copy, since the loop still reads from it. Pointers
        // obtained earlier from getData or pointer dangle afterwards, even when the width stays
        // the same.
        if (List) {
            fresh->reallocate(List->size());
            for (u32 i = 0; i < List->size(); ++i)
                fresh->push_back((*List)[i]);
            delete List;
        }
        List = fresh;
    }

    u32 stride() const override { return List->stride(); }
    u32 size() const override { return List->size(); }
    void push_back(const u32& element) override { List->push_back(element); }
    u32 operator[](u32 index) const override { return (*List)[index]; }
    u32 getLast() override { return List->getLast(); }
    void setValue(u32 index, u32 value) override { List->setValue(index, value); }
    void set_used(u32 usedNow) override { List->set_used(usedNow); }
    void reallocate(u32 newSize) override { List->reallocate(newSize); }
    u32 allocated_size() const override { return List->allocated_size(); }
    void* pointer() override { return List->pointer(); }
    E_HARDWARE_MAPPING getHardwareMappingHint() const override { return MappingHint; }
    void setHardwareMappingHint(E_HARDWARE_MAPPING newMappingHint) override { MappingHint = newMappingHint; }
    void setDirty() override { ++ChangedID; }
    u32 getChangedID() const override { return ChangedID; }

    // Owned by this buffer and non-null once the constructor is done, which is why the forwarding
    // methods use it unchecked.
    IIndexList* List;
    E_HARDWARE_MAPPING MappingHint;
    u32 ChangedID;
};

} // namespace scene
} // namespace vdr

#endif
