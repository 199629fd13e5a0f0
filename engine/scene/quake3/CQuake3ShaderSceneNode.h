#ifndef VDR_C_QUAKE3_SHADER_SCENE_NODE_H_INCLUDED
#define VDR_C_QUAKE3_SHADER_SCENE_NODE_H_INCLUDED

#include "CMeshBuffer.h"
#include "IQ3Shader.h"
#include "ISceneNode.h"
#include "S3DVertex.h"

namespace vdr
{
namespace io
{
class IFileSystem;
}
namespace scene
{

//! Draws one level mesh buffer with a shader's stages: every frame each
//! stage animates a copy of the buffer (deformation, colours, texture
//! coordinates, texture matrix) and each textured stage draws it once.
class CQuake3ShaderSceneNode : public ISceneNode
{
public:
    //! The buffer is read once (level buffers of two texture coordinates;
    //! any other kind gives a node without geometry) and the file system is
    //! used here only, to find the stages' textures. The node keeps its own
    //! copy of the shader entry and a reference on its variable groups.
    CQuake3ShaderSceneNode(ISceneNode* parent, ISceneManager* mgr, s32 id, io::IFileSystem* fileSystem,
                           const IMeshBuffer* buffer, const quake3::SShader* shader);
    ~CQuake3ShaderSceneNode() override;

    void OnRegisterSceneNode() override;
    void OnAnimate(u32 timeMs) override;
    void render(void* data) override;
    const core::aabbox3df& getBoundingBox() const override;
    //! The draw buffer's material with the stage's current texture in
    //! layer 0 (none while the stage shows its frame 0); an index past the
    //! stages is taken as the last stage.
    video::SMaterial& getMaterial(u32 i) override;
    u32 getMaterialCount() const override { return Stages.size(); }

    //! One stage: its textures (borrowed from the driver's cache), the one
    //! drawn, the "animmap" rate and the wrap mode "clampmap" asks for.
    struct SQ3Texture
    {
        SQ3Texture() : FrameIndex(0), FramesPerSecond(0.f), WrapMode(0) {}

        core::array<video::ITexture*> Textures;
        u32 FrameIndex;
        f32 FramesPerSecond;
        u32 WrapMode;
    };

    //! Runs stage's animation for the current scene time: texture frame,
    //! the stage's variables in order, then the texture coordinates.
    void animate(u32 stage, core::matrix4& texture);
    //! Applies a texture matrix to the drawn texture coordinates on the
    //! processor; mode 0 clamps them to 0..1.
    void transformtex(const core::matrix4& m, u32 mode);

    const CMeshBuffer<video::S3DVertex>* getDrawBuffer() const { return DrawBuffer; }
    const CMeshBuffer<video::S3DVertex2TCoords>* getSourceBuffer() const { return SourceBuffer; }
    const core::array<SQ3Texture>& getStages() const { return Stages; }
    f32 getSceneTime() const { return SceneTime; }
    bool isTransparent() const;

private:
    void cloneBuffer(const IMeshBuffer* buffer);
    void loadTextures(io::IFileSystem* fileSystem);
    //! Group index of the shader; an empty group where the shader has none.
    const quake3::SVarGroup& group(u32 index) const;

    void vertextransform_wave(f32 dt, quake3::SModifierFunction& function);
    void vertextransform_bulge(f32 dt, quake3::SModifierFunction& function);
    void vertextransform_autosprite(f32 dt, quake3::SModifierFunction& function);
    void vertextransform_rgbgen(f32 dt, quake3::SModifierFunction& function);
    void vertextransform_tcgen(f32 dt, quake3::SModifierFunction& function);

    CMeshBuffer<video::S3DVertex>* DrawBuffer;
    CMeshBuffer<video::S3DVertex2TCoords>* SourceBuffer;
    quake3::SShader Shader;
    core::array<SQ3Texture> Stages;
    f32 SceneTime;
};

} // namespace scene
} // namespace vdr

#endif
