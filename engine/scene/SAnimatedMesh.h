#ifndef VDR_S_ANIMATED_MESH_H_INCLUDED
#define VDR_S_ANIMATED_MESH_H_INCLUDED

#include "IAnimatedMesh.h"
#include "IMeshBuffer.h"
#include "vdrArray.h"

namespace vdr
{
namespace scene
{

//! An animated mesh as a list of frame meshes, one reference held on each.
//! The buffer queries answer for the first frame.
struct SAnimatedMesh : public IAnimatedMesh
{
    explicit SAnimatedMesh(E_ANIMATED_MESH_TYPE type = EAMT_UNKNOWN) : Box(-1.f, -1.f, -1.f, 1.f, 1.f, 1.f), Type(type)
    {}

    ~SAnimatedMesh() override
    {
        for (u32 i = 0; i < Meshes.size(); ++i)
            Meshes[i]->drop();
    }

    u32 getFrameCount() const override { return Meshes.size(); }

    //! Only the frame is used; a frame outside the list is held at its
    //! nearest end.
    IMesh* getMesh(s32 frame, s32 detailLevel = 255, s32 startFrameLoop = -1, s32 endFrameLoop = -1) override
    {
        (void)detailLevel;
        (void)startFrameLoop;
        (void)endFrameLoop;
        if (Meshes.empty())
            return nullptr;
        if (frame < 0)
            return Meshes[0];
        return Meshes[static_cast<u32>(frame) < Meshes.size() ? static_cast<u32>(frame) : Meshes.size() - 1];
    }

    u32 getMeshBufferCount() const override { return Meshes.empty() ? 0 : Meshes[0]->getMeshBufferCount(); }
    IMeshBuffer* getMeshBuffer(u32 nr) const override
    {
        return Meshes.empty() ? nullptr : Meshes[0]->getMeshBuffer(nr);
    }
    IMeshBuffer* getMeshBuffer(const video::SMaterial& material) const override
    {
        return Meshes.empty() ? nullptr : Meshes[0]->getMeshBuffer(material);
    }

    void setMaterialFlag(video::E_MATERIAL_FLAG flag, bool newvalue) override
    {
        for (u32 i = 0; i < Meshes.size(); ++i)
            Meshes[i]->setMaterialFlag(flag, newvalue);
    }

    const core::aabbox3df& getBoundingBox() const override { return Box; }
    void setBoundingBox(const core::aabbox3df& box) override { Box = box; }
    E_ANIMATED_MESH_TYPE getMeshType() const override { return Type; }

    //! Grabs the mesh and appends it as the next frame; null is ignored.
    void addMesh(IMesh* mesh)
    {
        if (!mesh)
            return;
        mesh->grab();
        Meshes.push_back(mesh);
    }

    //! The union of the frames' boxes; a zero box without frames.
    void recalculateBoundingBox()
    {
        Box.reset(0.f, 0.f, 0.f);
        if (Meshes.empty())
            return;
        Box = Meshes[0]->getBoundingBox();
        for (u32 i = 1; i < Meshes.size(); ++i)
            Box.addInternalBox(Meshes[i]->getBoundingBox());
    }

    core::aabbox3df Box;
    core::array<IMesh*> Meshes;
    E_ANIMATED_MESH_TYPE Type;
};

} // namespace scene
} // namespace vdr

#endif
