/*
 * Turns one level mesh buffer into a scene node that is drawn in layers, one for each textured
 * stage of its shader. Construction copies the buffer twice: the source copy stays at rest, and
 * animate rewrites the draw copy from it. OnAnimate stores the time in seconds, registration picks
 * the solid or the transparent pass, and render then alternates animate and draw calls. The stages
 * share the one draw buffer, so each must be drawn before the next is animated. Stage numbers
 * equal group numbers throughout, so the groups ahead of the nested blocks have entries as well.
 */
#include "CQuake3ShaderSceneNode.h"

#include "EDebugSceneTypes.h"
#include "IMeshManipulator.h"
#include "ISceneManager.h"
#include "ITexture.h"
#include "IVideoDriver.h"

namespace vdr
{
namespace scene
{

CQuake3ShaderSceneNode::CQuake3ShaderSceneNode(ISceneNode* parent, ISceneManager* mgr, s32 id,
                                               io::IFileSystem* fileSystem, const IMeshBuffer* buffer,
                                               const quake3::SShader* shader)
    : ISceneNode(parent, mgr, id, core::vector3df(0, 0, 0), core::quaternion(), core::vector3df(1.f, 1.f, 1.f)),
      DrawBuffer(new (EMH_DEFAULT) CMeshBuffer<video::S3DVertex>()),
      SourceBuffer(new (EMH_DEFAULT) CMeshBuffer<video::S3DVertex2TCoords>()), SceneTime(0.f)
{
    // The copied entry shares the group list pointer, hence the extra reference that the
    // destructor drops. The order of the calls below matters: loadTextures reads the shader's
    // groups and takes the "$lightmap" texture from the material that cloneBuffer copies.
    if (shader) {
        Shader = *shader;
        if (Shader.groupList)
            Shader.groupList->grab();
    }
    setName(Shader.name);
    cloneBuffer(buffer);
    loadTextures(fileSystem);
    setAutomaticCulling(EAC_BOX);
}

CQuake3ShaderSceneNode::~CQuake3ShaderSceneNode()
{
    DrawBuffer->drop();
    SourceBuffer->drop();
    if (Shader.groupList)
        Shader.groupList->drop();
}

const quake3::SVarGroup& CQuake3ShaderSceneNode::group(u32 index) const
{
    // Being static, it outlives the call, so the reference returned for a missing group stays
    // valid; callers see a group without lines and need no null test.
    static const quake3::SVarGroup empty;
    const quake3::SVarGroup* g = Shader.getGroup(index);
    return g ? *g : empty;
}

void CQuake3ShaderSceneNode::cloneBuffer(const IMeshBuffer* buffer)
{
    // Only level buffers (two texture coordinates) are read; their vertices
    // cannot be taken for any other layout.
    if (!buffer || buffer->getVertexType() != video::EVT_2TCOORDS) {
        DrawBuffer->recalculateBoundingBox();
        SourceBuffer->recalculateBoundingBox();
        return;
    }

    DrawBuffer->Material = buffer->getMaterial();
    SourceBuffer->Material = buffer->getMaterial();

    const u16* indices = buffer->getIndices();
    const u32 indexCount = buffer->getIndexCount();
    DrawBuffer->Indices.reallocate(indexCount);
    SourceBuffer->Indices.reallocate(indexCount);
    for (u32 i = 0; i < indexCount; ++i) {
        DrawBuffer->Indices.push_back(indices[i]);
        SourceBuffer->Indices.push_back(indices[i]);
    }

    const u32 n = buffer->getVertexCount();
    const video::S3DVertex2TCoords* v = static_cast<const video::S3DVertex2TCoords*>(buffer->getVertices());
    DrawBuffer->Vertices.reallocate(n);
    SourceBuffer->Vertices.reallocate(n);
    for (u32 i = 0; i < n; ++i) {
        SourceBuffer->Vertices.push_back(v[i]);
        DrawBuffer->Vertices.push_back(video::S3DVertex(v[i].Position, v[i].Normal, v[i].Color, v[i].TCoords));
        // White is the colour until an rgbgen line sets another; the original colours stay in
        // SourceBuffer for "rgbgen vertex".
        DrawBuffer->Vertices.getLast().Color = video::SColor(255, 255, 255, 255);
    }

    DrawBuffer->recalculateBoundingBox();
    const core::vector3df c = DrawBuffer->getBoundingBox().getCenter();
    // The box centre moves into the node's position and out of the vertices: X from 100 to 140
    // gives position 120 and vertices from -20 to 20. Both buffers must shift, since animate
    // rebuilds positions from the source one.
    setPosition(c);

    core::matrix4 m;
    m.setTranslation(-c);
    if (SceneManager && SceneManager->getMeshManipulator()) {
        SceneManager->getMeshManipulator()->transform(SourceBuffer, m);
        SceneManager->getMeshManipulator()->transform(DrawBuffer, m);
    }
    DrawBuffer->recalculateBoundingBox();
}

void CQuake3ShaderSceneNode::loadTextures(io::IFileSystem* fileSystem)
{
    video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    const u32 groups = Shader.groupList ? Shader.groupList->groups.size() : 0;
    Stages.clear();
    Stages.set_used(groups);

    // Three passes give "map" precedence over "animmap", and that over "clampmap". A word whose
    // texture cannot be found still adds a null entry, so the stage counts as filled and the later
    // passes skip it.
    for (u32 i = 0; i < groups; ++i) {
        const core::stringc& map = group(i).get("map");
        if (map.size() == 0)
            continue;
        if (map == "$lightmap") {
            Stages[i].Textures.push_back(SourceBuffer->Material.getTexture(1));
        } else {
            u32 pos = 0;
            quake3::getTextures(Stages[i].Textures, map, pos, fileSystem, driver);
        }
    }

    for (u32 i = 0; i < groups; ++i) {
        if (!Stages[i].Textures.empty())
            continue;
        const core::stringc& animmap = group(i).get("animmap");
        if (animmap.size() == 0)
            continue;
        u32 pos = 0;
        // The rate stands before the names, and reading it leaves pos at the first of them. The
        // lower limit keeps it above 0, which animate takes as no animation.
        const f32 rate = quake3::getAsFloat(animmap, pos);
        Stages[i].FramesPerSecond = rate > 0.0001f ? rate : 0.0001f;
        quake3::getTextures(Stages[i].Textures, animmap, pos, fileSystem, driver);
    }

    for (u32 i = 0; i < groups; ++i) {
        if (!Stages[i].Textures.empty())
            continue;
        const core::stringc& clampmap = group(i).get("clampmap");
        if (clampmap.size() == 0)
            continue;
        Stages[i].WrapMode = video::ETWM_CLAMP_TO_EDGE;
        u32 pos = 0;
        quake3::getTextures(Stages[i].Textures, clampmap, pos, fileSystem, driver);
    }
}

bool CQuake3ShaderSceneNode::isTransparent() const
{
    const quake3::SVarGroup& general = group(1);
    for (u32 i = 0; i < general.variables.size(); ++i)
        if (general.variables[i].name == "surfaceparm" && general.variables[i].content == "trans")
            return true;

    // Without a "trans" line the first textured stage decides alone; the blending of later stages
    // is not looked at.
    for (u32 s = 0; s < Stages.size(); ++s) {
        if (Stages[s].Textures.empty())
            continue;
        return quake3::getStageBlendFunc(group(s)).transparent;
    }
    return false;
}

void CQuake3ShaderSceneNode::OnAnimate(u32 timeMs)
{
    SceneTime = static_cast<f32>(timeMs) * 0.001f;
    ISceneNode::OnAnimate(timeMs);
}

void CQuake3ShaderSceneNode::OnRegisterSceneNode()
{
    if (isVisible() && SceneManager)
        SceneManager->registerNodeForRendering(this, nullptr, nullptr,
                                               isTransparent() ? ESNRP_TRANSPARENT : ESNRP_SOLID);
    ISceneNode::OnRegisterSceneNode();
}

void CQuake3ShaderSceneNode::render(void*)
{
    if (!SceneManager)
        return;
    video::IVideoDriver* driver = SceneManager->getVideoDriver();
    if (!driver)
        return;
    const E_SCENE_NODE_RENDER_PASS pass = SceneManager->getSceneNodeRenderPass();

    video::SMaterial material;
    material.setFlag(video::EMF_LIGHTING, false);
    material.setTexture(1, nullptr);
    material.setFlag(video::EMF_NORMALIZE_NORMALS, false);
    material.setFlag(video::EMF_BACK_FACE_CULLING, quake3::isDisabled(group(1).get("cull")));

    driver->setTransform(video::ETS_WORLD, AbsoluteTransformation);

    u32 drawCount = 0;
    for (u32 j = 0; j < Stages.size(); ++j) {
        core::matrix4 textureMatrix;
        // Called before the texture test on purpose of order: the block's own lines in group 1 can
        // deform the vertices that later stages draw, though that group may have no texture.
        animate(j, textureMatrix);

        SQ3Texture& stage = Stages[j];
        if (stage.Textures.empty())
            continue;
        const quake3::SVarGroup& g = group(j);

        video::ITexture* texture = stage.Textures[stage.FrameIndex];
        material.setTexture(0, texture);
        material.setZBufferFunc(quake3::getDepthFunction(g.get("depthfunc")));
        // In the solid pass the first stage drawn fills the depth buffer; the others, and the
        // stages of the transparent pass, write depth only on request. drawCount is tested and not
        // j, because groups without textures also take up indices.
        const bool depthWrite = g.getIndex("depthwrite") >= 0 || (drawCount == 0 && pass != ESNRP_TRANSPARENT);
        material.setFlag(video::EMF_ZWRITE_ENABLE, depthWrite);

        const quake3::SBlendFunc blend = quake3::getStageBlendFunc(g);
        material.setMaterialType(blend.type);
        material.setParam1(blend.param);

        material.setTextureMatrix(0, textureMatrix);
        if (texture) {
            // The wrap mode is set on the texture itself, which other stages or nodes may share,
            // so it is set anew before each draw.
            texture->setWrapU(static_cast<video::E_TEXTURE_WRAP_MODE>(stage.WrapMode));
            texture->setWrapV(static_cast<video::E_TEXTURE_WRAP_MODE>(stage.WrapMode));
        }

        driver->setMaterial(material);
        driver->drawMeshBuffer(DrawBuffer);
        ++drawCount;
    }

    if (isDebugDataVisible() & EDS_BBOX) {
        video::SMaterial debug;
        debug.setFlag(video::EMF_LIGHTING, false);
        driver->setMaterial(debug);
        driver->draw3DBox(getBoundingBox(), video::SColor(0, 255, 255, 255));
    }
}

const core::aabbox3df& CQuake3ShaderSceneNode::getBoundingBox() const
{
    return DrawBuffer->getBoundingBox();
}

video::SMaterial& CQuake3ShaderSceneNode::getMaterial(u32 i)
{
    video::SMaterial& m = DrawBuffer->Material;
    m.setTexture(0, nullptr);
    if (Stages.empty())
        return m;
    // The empty case has returned by now, so size() - 1 cannot wrap around.
    const SQ3Texture& stage = Stages[i < Stages.size() ? i : Stages.size() - 1];
    if (stage.FrameIndex != 0 && stage.FrameIndex < stage.Textures.size() && stage.Textures[stage.FrameIndex])
        m.setTexture(0, stage.Textures[stage.FrameIndex]);
    return m;
}

} // namespace scene
} // namespace vdr
