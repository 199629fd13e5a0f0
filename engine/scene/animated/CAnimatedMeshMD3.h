#ifndef VDR_C_ANIMATED_MESH_MD3_H_INCLUDED
#define VDR_C_ANIMATED_MESH_MD3_H_INCLUDED

#include "CMeshBuffer.h"
#include "IAnimatedMeshMD3.h"
#include "IReadFile.h"
#include "SMesh.h"

namespace vdr
{
namespace scene
{

//! An MD3 mesh: surfaces and tags per key frame, blended on request into one
//! interpolated mesh and tag list; the last request is kept and answered
//! again while it repeats.
class CAnimatedMeshMD3 : public IAnimatedMeshMD3
{
public:
    CAnimatedMeshMD3();
    ~CAnimatedMeshMD3() override;

    //! Reads the whole file; false, with a log line, for a file that is not
    //! an MD3 mesh or whose blocks or indices do not fit it. The model index
    //! is not used.
    virtual bool loadModelFile(u32 modelIndex, io::IReadFile* file);

    void setInterpolationShift(u32 shift, u32 loopMode) override;
    SMD3QuaterionTagList* getTagList(s32 frame, s32 detailLevel, s32 startFrameLoop, s32 endFrameLoop) override;
    SMD3Mesh* getOriginalMesh() override { return Mesh; }

    u32 getFrameCount() const override;
    //! The interpolated mesh of the request; the detail level is not part of
    //! the request.
    IMesh* getMesh(s32 frame, s32 detailLevel = 255, s32 startFrameLoop = -1, s32 endFrameLoop = -1) override;
    E_ANIMATED_MESH_TYPE getMeshType() const override { return EAMT_MD3; }

    //! The object itself draws nothing: what is drawn is getMesh's result.
    u32 getMeshBufferCount() const override { return 0; }
    IMeshBuffer* getMeshBuffer(u32 nr) const override;
    IMeshBuffer* getMeshBuffer(const video::SMaterial& material) const override;
    const core::aabbox3df& getBoundingBox() const override { return MeshIPol.BoundingBox; }
    void setBoundingBox(const core::aabbox3df& box) override { (void)box; }
    void setMaterialFlag(video::E_MATERIAL_FLAG flag, bool newvalue) override;

private:
    void buildVertexArray(u32 meshIndex, s32 frameA, s32 frameB, f32 t);
    void buildTagArray(s32 frameA, s32 frameB, f32 t);
    CMeshBuffer<video::S3DVertex>* createMeshBuffer(const SMD3MeshBuffer* source);

    SMD3Mesh* Mesh;
    u32 IPolShift;
    u32 LoopMode;
    s32 CacheFrame;
    s32 CacheStart;
    s32 CacheEnd;
    //! The cache holds a built request (the initial key matches none).
    bool Built;
    SMesh MeshIPol;
    SMD3QuaterionTagList TagListIPol;
};

} // namespace scene
} // namespace vdr

#endif
