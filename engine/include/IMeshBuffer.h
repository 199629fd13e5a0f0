#ifndef VDR_I_MESH_BUFFER_H_INCLUDED
#define VDR_I_MESH_BUFFER_H_INCLUDED

#include "EHardwareBufferFlags.h"
#include "EIndexTypes.h"
#include "EPrimitiveTypes.h"
#include "IReferenceCounted.h"
#include "S3DVertex.h"
#include "SMaterial.h"
#include "aabbox3d.h"

namespace vdr
{
namespace scene
{

//! One material with one vertex list and one 16-bit index list: the unit the
//! driver draws. For vertex type EVT_COMPONENT_ARRAYS getVertices designates
//! an S3DVertexComponentArrays instead of vertex records.
class IMeshBuffer : public virtual IReferenceCounted
{
public:
    virtual E_PRIMITIVE_TYPE getPrimitiveType() const = 0;
    virtual video::SMaterial& getMaterial() = 0;
    virtual const video::SMaterial& getMaterial() const = 0;
    virtual video::E_VERTEX_TYPE getVertexType() const = 0;
    virtual const void* getVertices() const = 0;
    virtual void* getVertices() = 0;
    virtual u32 getVertexCount() const = 0;
    //! The lowest vertex index the index list uses.
    virtual u32 getVertexIndexStart() const { return 0; }
    //! One past the highest vertex index the index list uses.
    virtual u32 getVertexIndexEnd() const { return getVertexCount(); }
    virtual video::E_INDEX_TYPE getIndexType() const = 0;
    virtual const u16* getIndices() const = 0;
    virtual u16* getIndices() = 0;
    virtual u32 getIndexCount() const = 0;
    virtual const core::aabbox3df& getBoundingBox() const = 0;
    virtual void setBoundingBox(const core::aabbox3df& box) = 0;
    virtual void recalculateBoundingBox() = 0;
    virtual const core::vector3df& getPosition(u32 i) const = 0;
    virtual core::vector3df& getPosition(u32 i) = 0;
    virtual const core::vector3df& getNormal(u32 i) const = 0;
    virtual core::vector3df& getNormal(u32 i) = 0;
    virtual const core::vector2df& getTCoords(u32 i, u32 layer) const = 0;
    virtual core::vector2df& getTCoords(u32 i, u32 layer) = 0;
    virtual void append(const void* const vertices, u32 numVertices, const u16* const indices, u32 numIndices) = 0;
    virtual void append(const IMeshBuffer* const other) = 0;
    virtual E_HARDWARE_MAPPING getHardwareMappingHint_Vertex() const = 0;
    virtual E_HARDWARE_MAPPING getHardwareMappingHint_Index() const = 0;
    virtual void setHardwareMappingHint(E_HARDWARE_MAPPING newMappingHint, E_BUFFER_TYPE buffer) = 0;
    //! Marks a part as changed, so that a GPU copy of it is uploaded again.
    virtual void setDirty(E_BUFFER_TYPE buffer) = 0;
    virtual u32 getChangedID_Vertex() const = 0;
    virtual u32 getChangedID_Index() const = 0;

    virtual ~IMeshBuffer() {}
};

} // namespace scene
} // namespace vdr

#endif
