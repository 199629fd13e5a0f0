// Shader scripts and entity text: the tokenizer and grouping parser, every
// keyword reader over every line's content, the entity list of a level mesh,
// and a shader node made of each block, animated and drawn over a quad with
// and without a camera.
#include <cstdint>

#include "ICameraSceneNode.h"
#include "quake3/CQ3LevelMesh.h"
#include "quake3/IQ3Shader.h"
#include "support/FuzzMeshLoader.h"

using namespace vdr;
using namespace vdr::scene::quake3;

namespace
{

// Every shader node draws this one buffer. It is built on the first call and kept for later runs,
// so it must stay valid after a node is removed.
scene::CMeshBuffer<video::S3DVertex2TCoords>* quad()
{
    static scene::CMeshBuffer<video::S3DVertex2TCoords>* b = [] {
        auto* q = new (EMH_DEFAULT) scene::CMeshBuffer<video::S3DVertex2TCoords>();
        // Five vertices: one whole quad and the start of another.
        for (int i = 0; i < 5; ++i) {
            video::S3DVertex2TCoords v;
            // The low bit of i gives x, the rest y, and i itself z, so the points are not
            // coplanar: i = 3 lands at (1, 1, 3) and i = 4 at (0, 2, 4).
            v.Position = core::vector3df(static_cast<f32>(i & 1), static_cast<f32>(i >> 1), static_cast<f32>(i));
            v.Normal = core::vector3df(0, 0, 1);
            v.TCoords = core::vector2df(0.25f * static_cast<f32>(i), 0.5f);
            q->Vertices.push_back(v);
        }
        // Three triangles; the last reaches the fifth vertex, index 4, the highest that five
        // vertices allow.
        for (u16 i : {0, 1, 2, 2, 1, 3, 3, 4, 0})
            q->Indices.push_back(i);
        return q;
    }();
    return b;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    fuzzmesh::Context& c = fuzzmesh::context();
    // One camera serves all runs; adding one per input would make the shared scene grow.
    static scene::ICameraSceneNode* camera = c.smgr->addCameraSceneNode();

    u32 blocks = 0;
    SScriptParser parser;
    parser.parse(reinterpret_cast<const c8*>(data), static_cast<u32>(size), [&](SVarGroupList*& list) {
        for (u32 g = 0; g < list->groups.size(); ++g) {
            const SVarGroup& group = list->groups[g];
            for (u32 v = 0; v < group.variables.size(); ++v) {
                const core::stringc& content = group.variables[v].content;
                SBlendFunc blend;
                getBlendFunc(content, blend);
                isDisabled(content);
                getDepthFunction(content);
                SModifierFunction wave;
                u32 pos = 0;
                getModifierFunc(wave, content, pos);
                wave.evaluate(static_cast<f32>(v) * 0.1f);
                // The position starts over, so getTextures reads the content from its beginning,
                // wherever getModifierFunc stopped.
                pos = 0;
                core::array<video::ITexture*> textures;
                getTextures(textures, content, pos, nullptr, nullptr);
                group.getIndex(group.variables[v].name.c_str());
            }
        }
        // Later blocks still go through the keyword readers above, but only the first eight get a
        // node, which bounds the drawing work.
        if (blocks++ >= 8)
            return;
        SShader shader;
        shader.groupList = list;
        // The count is already raised here: blocks 1, 3, 5 and 7 draw with the camera, 2, 4, 6 and
        // 8 with none.
        c.smgr->setActiveCamera((blocks & 1) ? camera : nullptr);
        if (scene::ISceneNode* node = c.smgr->addQuake3SceneNode(quad(), &shader)) {
            for (u32 t : {0u, 777u, 123456u}) {
                node->OnAnimate(t);
                node->OnRegisterSceneNode();
                node->render(nullptr);
            }
            // The node was given the address of the local shader, so it leaves the scene before
            // that shader goes out of scope.
            node->remove();
        }
    });

    scene::CQ3LevelMesh* mesh = new (EMH_DEFAULT) scene::CQ3LevelMesh();
    mesh->parser_parse(data, static_cast<u32>(size), &scene::CQ3LevelMesh::scriptcallback_entity);
    mesh->getEntityList();
    mesh->drop();
    return 0;
}
