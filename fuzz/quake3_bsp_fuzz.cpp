// A level file from memory through the level loader: the lump readers, the
// entity list, textures and shaders resolved, the faces built into buffers
// (patches tesselated), every patch step, a shader node drawn over each
// buffer that has a shader, and the same bytes built the older way.
#include <cstdint>
#include <unistd.h>

#include "IReadFile.h"
#include "SMesh.h"
#include "quake3/CBSPMeshFileLoader.h"
#include "quake3/CQ3LevelMesh.h"
#include "support/FuzzMeshLoader.h"

using namespace vdr;

namespace
{

//! A placeholder texture "a" and a script of shader "b" beside the
//! working folder, so that seed levels reach both meshes.
void prepare(fuzzmesh::Context& c)
{
    static bool done = false;
    if (done)
        return;
    done = true;
    if (chdir(c.dir.c_str()) != 0)
        return;
    const uint8_t tga[18 + 4] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 32, 8, 1, 2, 3, 4};
    c.write("a.tga", tga, sizeof(tga));
    const char script[] = "b\n{\ncull none\n{\nmap $lightmap\nrgbgen wave sin 0 1 0 1\n}\n"
                          "{\nmap a.tga\ntcmod rotate 30\ndeformvertexes wave 10 sin 0 1 0 1\n}\n}\n";
    c.write("scripts.shader", reinterpret_cast<const uint8_t*>(script), sizeof(script) - 1);
}

//! Every index of every buffer of the level's meshes names a vertex.
void checkIndices(scene::CQ3LevelMesh* mesh)
{
    for (s32 m = 0; m < 3; ++m) {
        scene::IMesh* level = mesh->getMesh(m);
        for (u32 b = 0; level && b < level->getMeshBufferCount(); ++b) {
            scene::IMeshBuffer* mb = level->getMeshBuffer(b);
            for (u32 i = 0; i < mb->getIndexCount(); ++i)
                if (mb->getIndices()[i] >= mb->getVertexCount())
                    __builtin_trap();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 22))
        return 0;
    fuzzmesh::Context& c = fuzzmesh::context();
    prepare(c);
    static scene::CBSPMeshFileLoader* loader = new (EMH_DEFAULT) scene::CBSPMeshFileLoader(c.smgr, c.fs);

    io::IReadFile* file = io::createMemoryReadFile(data, static_cast<s32>(size), "fuzz.bsp", false);
    scene::CQ3LevelMesh* older = new (EMH_DEFAULT) scene::CQ3LevelMesh(c.fs, c.smgr);
    if (older->loadFile(file, true))
        checkIndices(older);
    older->drop();
    file->seek(0);
    scene::IAnimatedMesh* loaded = loader->createMesh(file);
    file->drop();
    if (!loaded)
        return 0;
    scene::CQ3LevelMesh* mesh = static_cast<scene::CQ3LevelMesh*>(loaded);
    mesh->getEntityList();
    checkIndices(mesh);

    scene::IMesh* shaded = mesh->getMesh(1);
    for (u32 b = 0; shaded && b < shaded->getMeshBufferCount() && b < 4; ++b) {
        scene::IMeshBuffer* mb = shaded->getMeshBuffer(b);
        const s32 value = core::sat_cast<s32>(mb->getMaterial().Param2);
        scene::ISceneNode* node = c.smgr->addQuake3SceneNode(mb, mesh->getShader(static_cast<u32>(value)));
        if (!node)
            continue;
        node->OnAnimate(1234);
        node->render(nullptr);
        node->remove();
    }

    scene::CMeshBuffer<video::S3DVertex2TCoords>* buffer = new scene::CMeshBuffer<video::S3DVertex2TCoords>();
    for (u32 i = 0; i < mesh->getFaces().size(); ++i)
        if (mesh->getFaces()[i].type == scene::Patch) {
            mesh->createCurvedSurface2(buffer, static_cast<s32>(i), 8, (i & 1) != 0);
            mesh->createCurvedSurface(buffer, static_cast<s32>(i));
            mesh->createCurvedSurface3(buffer, static_cast<s32>(i), 0, true);
        }
    for (u32 i = 0; i < buffer->getIndexCount(); ++i)
        if (buffer->Indices[i] >= buffer->getVertexCount())
            __builtin_trap();
    buffer->drop();
    mesh->drop();
    return 0;
}
