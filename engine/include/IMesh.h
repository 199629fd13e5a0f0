#ifndef VDR_I_MESH_H_INCLUDED
#define VDR_I_MESH_H_INCLUDED

#include "EMaterialFlags.h"
#include "IReferenceCounted.h"
#include "SMaterial.h"
#include "aabbox3d.h"
#include "vdrString.h"

namespace vdr
{
namespace scene
{

class IMeshBuffer;

//! A list of mesh buffers with one bounding box around them.
class IMesh : public virtual IReferenceCounted
{
public:
    virtual u32 getMeshBufferCount() const = 0;
    //! Borrowed; the caller keeps the index below the count.
    virtual IMeshBuffer* getMeshBuffer(u32 nr) const = 0;
    //! A buffer whose material equals the given one, or null. Borrowed.
    virtual IMeshBuffer* getMeshBuffer(const video::SMaterial& material) const = 0;
    virtual const core::aabbox3df& getBoundingBox() const = 0;
    virtual void setBoundingBox(const core::aabbox3df& box) = 0;
    //! Sets the flag on the material of every buffer.
    virtual void setMaterialFlag(video::E_MATERIAL_FLAG flag, bool newvalue) = 0;
    //! The text a mesh file attached to the mesh; empty unless a mesh keeps one.
    virtual core::stringc getUserProperty() const { return core::stringc(); }

    virtual ~IMesh() {}
};

} // namespace scene
} // namespace vdr

#endif
