#ifndef VDR_S_MESH_H_INCLUDED
#define VDR_S_MESH_H_INCLUDED

#include "IMesh.h"
#include "IMeshBuffer.h"
#include "vdrArray.h"

namespace vdr
{
namespace scene
{

//! A static mesh: a plain list of mesh buffers, one reference held on each.
//! The box is whatever the builder sets; nothing recomputes it.
struct SMesh : public IMesh
{
    SMesh() : BoundingBox(-1.f, -1.f, -1.f, 1.f, 1.f, 1.f) {}

    ~SMesh() override
    {
        for (u32 i = 0; i < MeshBuffers.size(); ++i)
            MeshBuffers[i]->drop();
    }

    u32 getMeshBufferCount() const override { return MeshBuffers.size(); }
    IMeshBuffer* getMeshBuffer(u32 nr) const override { return MeshBuffers[nr]; }

    //! The last buffer whose material equals the given one.
    IMeshBuffer* getMeshBuffer(const video::SMaterial& material) const override
    {
        for (u32 i = MeshBuffers.size(); i-- > 0;)
            if (material == MeshBuffers[i]->getMaterial())
                return MeshBuffers[i];
        return nullptr;
    }

    const core::aabbox3df& getBoundingBox() const override { return BoundingBox; }
    void setBoundingBox(const core::aabbox3df& box) override { BoundingBox = box; }

    void setMaterialFlag(video::E_MATERIAL_FLAG flag, bool newvalue) override
    {
        for (u32 i = 0; i < MeshBuffers.size(); ++i)
            MeshBuffers[i]->getMaterial().setFlag(flag, newvalue);
    }

    core::stringc getUserProperty() const override { return UserProperty; }

    //! Grabs and appends the buffer; null is ignored.
    void addMeshBuffer(IMeshBuffer* buf)
    {
        if (!buf)
            return;
        buf->grab();
        MeshBuffers.push_back(buf);
    }

    core::stringc UserProperty;
    core::array<IMeshBuffer*> MeshBuffers;
    core::aabbox3df BoundingBox;
};

} // namespace scene
} // namespace vdr

#endif
