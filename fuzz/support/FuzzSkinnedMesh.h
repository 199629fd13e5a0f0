#ifndef QBX_FUZZ_SKINNED_MESH_H_INCLUDED
#define QBX_FUZZ_SKINNED_MESH_H_INCLUDED

// One skinned-mesh loader over untrusted bytes: a mesh that loads is played
// through its frames and skinned, and every index a buffer hands out names
// one of its vertices.

#include <cstddef>
#include <cstdint>

#include "IMeshLoader.h"
#include "IReadFile.h"
#include "animated/CSkinnedMesh.h"
#include "FuzzAppFolder.h"

inline void fuzzSkinnedMeshLoader(vdr::scene::IMeshLoader& loader, const uint8_t* data, size_t size, const char* name)
{
    using namespace vdr;
    if (size > 1 << 22)
        return;
    io::IReadFile* file = io::createMemoryReadFile(data, static_cast<s32>(size), name, false);
    scene::IAnimatedMesh* mesh = loader.createMesh(file);
    file->drop();
    if (!mesh)
        return;
    fuzzCheck(mesh->getMeshType() == scene::EAMT_SKINNED);
    scene::CSkinnedMesh* skinned = static_cast<scene::CSkinnedMesh*>(mesh);
    const u32 frames = skinned->getFrameCount();
    for (u32 f = 0; f <= frames && f < 64; f += frames / 4 + 1)
        skinned->getMesh(static_cast<s32>(f));
    skinned->finalize();
    skinned->animateMesh(0.5f, 0.5f);
    skinned->skinMesh();
    for (u32 b = 0; b < skinned->getMeshBufferCount(); ++b) {
        scene::IMeshBuffer* buffer = skinned->getMeshBuffer(b);
        const u16* indices = buffer->getIndices();
        for (u32 i = 0; i < buffer->getIndexCount(); ++i)
            fuzzCheck(indices[i] < buffer->getVertexCount());
    }
    mesh->drop();
}

#endif
