#ifndef VDR_C_ANIMATED_MESH_MD2_H_INCLUDED
#define VDR_C_ANIMATED_MESH_MD2_H_INCLUDED

#include "CMeshBuffer.h"
#include "IAnimatedMeshMD2.h"
#include "IReadFile.h"
#include "vdrString.h"

namespace vdr
{
namespace scene
{

const u32 MD2_NORMAL_COUNT = 162;
//! The unit normals a packed MD2 vertex selects by index.
extern const f32 Q2_VERTEX_NORMAL_TABLE[MD2_NORMAL_COUNT][3];

//! An MD2 keyframe mesh: every key frame kept as a ready triangle list, two
//! of them blended into the one interpolation buffer on each request.
class CAnimatedMeshMD2 : public IAnimatedMeshMD2
{
public:
    //! One animation named by the file's frame names.
    struct SFrameData
    {
        core::stringc name;
        s32 begin;
        s32 end;
        s32 fps;
    };

    CAnimatedMeshMD2();
    ~CAnimatedMeshMD2() override;

    //! Reads the whole file; false, with a log line, for a file that is not
    //! an MD2 mesh or whose blocks, counts or indices do not fit it.
    virtual bool loadFile(io::IReadFile* file);
    //! The box of key frame 1 (or 0), always holding the origin.
    virtual void calculateBoundingBox();

    u32 getFrameCount() const override;
    //! Fills the interpolation buffer for the sub-frame; the detail level is
    //! ignored. A mesh without key frames answers its empty buffer.
    IMesh* getMesh(s32 frame, s32 detailLevel = 255, s32 startFrameLoop = -1, s32 endFrameLoop = -1) override;
    E_ANIMATED_MESH_TYPE getMeshType() const override { return EAMT_MD2; }

    u32 getMeshBufferCount() const override { return 1; }
    IMeshBuffer* getMeshBuffer(u32 nr) const override;
    IMeshBuffer* getMeshBuffer(const video::SMaterial& material) const override;
    const core::aabbox3df& getBoundingBox() const override { return InterpolationBuffer->getBoundingBox(); }
    void setBoundingBox(const core::aabbox3df& box) override { InterpolationBuffer->setBoundingBox(box); }
    void setMaterialFlag(video::E_MATERIAL_FLAG flag, bool newvalue) override;

    void getFrameLoop(EMD2_ANIMATION_TYPE type, s32& outBegin, s32& outEnd, s32& outFPS) const override;
    bool getFrameLoop(const c8* name, s32& outBegin, s32& outEnd, s32& outFPS) const override;
    s32 getAnimationCount() const override { return static_cast<s32>(FrameData.size()); }
    const c8* getAnimationName(s32 nr) const override;

    //! Blends the key frames of the sub-frame into the interpolation buffer.
    void updateInterpolationBuffer(s32 frame, s32 startFrameLoop, s32 endFrameLoop);

private:
    CMeshBuffer<video::S3DVertex>* InterpolationBuffer;
    //! One key frame's vertices each; they lie in FrameVertices, which owns
    //! them, frame after frame.
    core::array<core::array<video::S3DVertex>> FrameList;
    core::array<video::S3DVertex> FrameVertices;
    core::array<core::aabbox3df> BoxList;
    core::array<SFrameData> FrameData;
    s32 FrameCount;
    s32 TriangleCount;
    //! Every file vertex is a corner of some triangle, so a key frame's
    //! corners span the same box as its vertices.
    bool CornersSpanFrames;
};

} // namespace scene
} // namespace vdr

#endif
