#ifndef VDR_I_VERTEX_BUFFER_H_INCLUDED
#define VDR_I_VERTEX_BUFFER_H_INCLUDED

#include "EHardwareBufferFlags.h"
#include "IReferenceCounted.h"
#include "S3DVertex.h"

namespace vdr
{
namespace scene
{

//! A list of vertices of one of the three record kinds, whose kind can be
//! changed at run time. Appending converts field by field: the S3DVertex part
//! always carries over, the extras only from a record of the same kind, and
//! extras the source lacks are zero.
class IVertexBuffer : public virtual IReferenceCounted
{
public:
    virtual void* getData() = 0;
    virtual video::E_VERTEX_TYPE getType() const = 0;
    //! Replaces the list by one of the given kind (0, 1 or 2; anything else
    //! is taken as 0), keeping the vertices.
    virtual void setType(video::E_VERTEX_TYPE vertexType) = 0;
    virtual u32 stride() const = 0;
    virtual u32 size() const = 0;
    virtual void push_back(const video::S3DVertex& element) = 0;
    virtual void push_back(const video::S3DVertex2TCoords& element) = 0;
    virtual void push_back(const video::S3DVertexTangents& element) = 0;
    //! Vertex i seen through its S3DVertex part; i below size.
    virtual video::S3DVertex& operator[](u32 index) const = 0;
    virtual video::S3DVertex& getLast() = 0;
    virtual void set_used(u32 usedNow) = 0;
    virtual void reallocate(u32 newSize) = 0;
    virtual u32 allocated_size() const = 0;
    virtual video::S3DVertex* pointer() = 0;
    virtual E_HARDWARE_MAPPING getHardwareMappingHint() const = 0;
    virtual void setHardwareMappingHint(E_HARDWARE_MAPPING newMappingHint) = 0;
    virtual void setDirty() = 0;
    virtual u32 getChangedID() const = 0;

    virtual ~IVertexBuffer() {}
};

} // namespace scene
} // namespace vdr

#endif
