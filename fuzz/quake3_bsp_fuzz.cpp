// A level file from memory: the lump readers, the entity list and the
// tesselation of every patch face into one buffer by each patch step.
#include <cstdint>

#include "IReadFile.h"
#include "quake3/CQ3LevelMesh.h"

using namespace vdr;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 22))
        return 0;
    io::IReadFile* file = io::createMemoryReadFile(data, static_cast<s32>(size), "fuzz.bsp", false);
    scene::CQ3LevelMesh* mesh = new scene::CQ3LevelMesh();
    if (mesh->loadFile(file)) {
        mesh->getEntityList();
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
    }
    mesh->drop();
    file->drop();
    return 0;
}
