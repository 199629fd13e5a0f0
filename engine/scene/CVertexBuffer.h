/*
 * Keeps a vertex array whose record type is chosen at run time. The buffer hands its calls on to
 * one list object, which stores the records in an array of the concrete type and gives them out as
 * their S3DVertex base. Changing the type builds a new list, converts the old records into it one
 * by one and frees the old list, so references and pointers taken earlier are dead afterwards.
 * Editing vertices does not mark the buffer as changed; the caller does that with setDirty().
 */
#ifndef VDR_C_VERTEX_BUFFER_H_INCLUDED
#define VDR_C_VERTEX_BUFFER_H_INCLUDED

#include "CMeshBuffer.h"
#include "IVertexBuffer.h"
#include "vdrArray.h"

#include <type_traits>

namespace vdr
{
namespace scene
{

//! Copies the fields a record of kind T shares with the source: always the
//! S3DVertex part, the extras only when both are of the same kind. The
//! remaining extras are zero.
template <class T, class S>
inline T convertVertex(const S& v)
{
    if constexpr (std::is_same<T, S>::value) {
        return v;
    } else {
        T out;
        // Both sides are seen as the base type, so this assigns the base fields alone and leaves
        // the others as T's constructor set them.
        static_cast<video::S3DVertex&>(out) = static_cast<const video::S3DVertex&>(v);
        return out;
    }
}

class CVertexBuffer : public IVertexBuffer
{
public:
    // Type-neutral face of the array. The three push_back() overloads are separate virtuals
    // because the argument's static type decides which fields can be carried over.
    class IVertexList
    {
    public:
        virtual ~IVertexList() {}
        virtual u32 stride() const = 0;
        virtual u32 size() const = 0;
        virtual void push_back(const video::S3DVertex& element) = 0;
        virtual void push_back(const video::S3DVertex2TCoords& element) = 0;
        virtual void push_back(const video::S3DVertexTangents& element) = 0;
        virtual video::S3DVertex& operator[](u32 index) const = 0;
        virtual video::S3DVertex& getLast() = 0;
        virtual void set_used(u32 usedNow) = 0;
        virtual void reallocate(u32 newSize) = 0;
        virtual u32 allocated_size() const = 0;
        // The address of the first record, typed as its base. Records lie stride() bytes apart, so
        // adding 1 to this pointer reaches the next vertex only when stride() equals
        // sizeof(S3DVertex).
        virtual video::S3DVertex* pointer() = 0;
        virtual video::E_VERTEX_TYPE getType() const = 0;
    };

    template <class T>
    class CSpecificVertexList : public IVertexList
    {
    public:
        core::array<T> Vertices;

        u32 stride() const override { return sizeof(T); }
        u32 size() const override { return Vertices.size(); }
        void push_back(const video::S3DVertex& element) override { Vertices.push_back(convertVertex<T>(element)); }
        void push_back(const video::S3DVertex2TCoords& element) override
        {
            Vertices.push_back(convertVertex<T>(element));
        }
        void push_back(const video::S3DVertexTangents& element) override
        {
            Vertices.push_back(convertVertex<T>(element));
        }
        video::S3DVertex& operator[](u32 index) const override { return const_cast<T&>(Vertices[index]); }
        video::S3DVertex& getLast() override { return Vertices.getLast(); }
        void set_used(u32 usedNow) override { Vertices.set_used(usedNow); }
        void reallocate(u32 newSize) override { Vertices.reallocate(newSize); }
        u32 allocated_size() const override { return Vertices.allocated_size(); }
        video::S3DVertex* pointer() override { return Vertices.pointer(); }
        video::E_VERTEX_TYPE getType() const override { return SVertexTypeOf<T>::value; }

        //! Appends every vertex of another list, read as the records it holds.
        void appendAll(IVertexList& other)
        {
            const u32 n = other.size();
            // The type tag is what makes the downcasts below valid: a list reporting EVT_TANGENTS
            // must really hold S3DVertexTangents records. The cast also picks the push_back()
            // overload; without it each vertex would go in as a plain S3DVertex and lose its
            // extras even between equal types.
            switch (other.getType()) {
            case video::EVT_2TCOORDS:
                for (u32 i = 0; i < n; ++i)
                    push_back(static_cast<const video::S3DVertex2TCoords&>(other[i]));
                break;
            case video::EVT_TANGENTS:
                for (u32 i = 0; i < n; ++i)
                    push_back(static_cast<const video::S3DVertexTangents&>(other[i]));
                break;
            default:
                for (u32 i = 0; i < n; ++i)
                    push_back(other[i]);
                break;
            }
        }
    };

    // List has to be null before setType() runs, since replaceList() takes a non-null List as an
    // old list to copy and delete.
    explicit CVertexBuffer(video::E_VERTEX_TYPE vertexType) : List(nullptr), MappingHint(EHM_NEVER), ChangedID(1)
    {
        setType(vertexType);
    }
    ~CVertexBuffer() override { delete List; }

    void* getData() override { return List->pointer(); }
    video::E_VERTEX_TYPE getType() const override { return List->getType(); }

    //! Copies the vertices into a fresh list of the kind (even the same
    //! kind), whose capacity is exactly the vertex count.
    void setType(video::E_VERTEX_TYPE vertexType) override
    {
        switch (vertexType) {
        case video::EVT_2TCOORDS:
            replaceList(new CSpecificVertexList<video::S3DVertex2TCoords>);
            break;
        case video::EVT_TANGENTS:
            replaceList(new CSpecificVertexList<video::S3DVertexTangents>);
            break;
        default:
            replaceList(new CSpecificVertexList<video::S3DVertex>);
            break;
        }
    }

    u32 stride() const override { return List->stride(); }
    u32 size() const override { return List->size(); }
    void push_back(const video::S3DVertex& element) override { List->push_back(element); }
    void push_back(const video::S3DVertex2TCoords& element) override { List->push_back(element); }
    void push_back(const video::S3DVertexTangents& element) override { List->push_back(element); }
    video::S3DVertex& operator[](u32 index) const override { return (*List)[index]; }
    video::S3DVertex& getLast() override { return List->getLast(); }
    void set_used(u32 usedNow) override { List->set_used(usedNow); }
    void reallocate(u32 newSize) override { List->reallocate(newSize); }
    u32 allocated_size() const override { return List->allocated_size(); }
    video::S3DVertex* pointer() override { return List->pointer(); }
    E_HARDWARE_MAPPING getHardwareMappingHint() const override { return MappingHint; }
    void setHardwareMappingHint(E_HARDWARE_MAPPING newMappingHint) override { MappingHint = newMappingHint; }
    void setDirty() override { ++ChangedID; }
    u32 getChangedID() const override { return ChangedID; }

    // Owned. The constructor fills it and replaceList() swaps it, so the forwarding methods use it
    // without a null test.
    IVertexList* List;
    E_HARDWARE_MAPPING MappingHint;
    u32 ChangedID;

private:
    template <class T>
    void replaceList(CSpecificVertexList<T>* fresh)
    {
        if (List) {
            // Room for every vertex is made first, so appendAll() fills the array without growing
            // it. With 100 plain vertices turned into EVT_2TCOORDS, fresh gets capacity 100 and
            // takes 100 records with zero extras. The old list is still read here and can be
            // deleted only afterwards.
            fresh->reallocate(List->size());
            fresh->appendAll(*List);
            delete List;
        }
        List = fresh;
    }
};

} // namespace scene
} // namespace vdr

#endif
