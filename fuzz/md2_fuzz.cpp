// The MD2 loader over untrusted files: a file either loads or is refused, and
// a loaded mesh answers any frame and loop, by number or through a node
// playing its animations, with indices inside its interpolation buffer.
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "IReadFile.h"
#include "animated/CAnimatedMeshMD2.h"
#include "animated/CAnimatedMeshSceneNode.h"
#include "animated/CMD2MeshFileLoader.h"

using namespace vdr;
using namespace vdr::scene;

namespace
{

void checkFrame(IMesh* m)
{
    if (!m || m->getMeshBufferCount() != 1)
        std::abort();
    const IMeshBuffer* b = m->getMeshBuffer(0);
    for (u32 i = 0; i < b->getIndexCount(); ++i)
        if (b->getIndices()[i] >= b->getVertexCount())
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    io::IReadFile* file = io::createMemoryReadFile(data, static_cast<s32>(size), "fuzz.md2", false);
    CMD2MeshFileLoader loader;
    IAnimatedMesh* loaded = loader.createMesh(file);
    file->drop();
    if (!loaded)
        return 0;
    CAnimatedMeshMD2* mesh = static_cast<CAnimatedMeshMD2*>(loaded);
    const s32 count = static_cast<s32>(mesh->getFrameCount());
    const s32 frames[] = {INT_MIN, -5, 0, 1, 3, count - 1, count, count + 7, INT_MAX};
    const s32 loops[][2] = {{-1, -1}, {0, count}, {5, 2}, {INT_MIN, INT_MAX}, {count, count}};
    for (s32 f : frames)
        for (const auto& l : loops)
            checkFrame(mesh->getMesh(f, 255, l[0], l[1]));

    CAnimatedMeshSceneNode* node = new (EMH_DEFAULT) CAnimatedMeshSceneNode(mesh, -1);
    for (s32 i = -1; i <= mesh->getAnimationCount(); ++i) {
        const c8* name = mesh->getAnimationName(i);
        if ((i < 0 || i == mesh->getAnimationCount()) != (name == nullptr))
            std::abort();
        node->setMD2Animation(name);
        // Only numbers the enumeration holds: any other is no value of it.
        node->setMD2Animation(static_cast<EMD2_ANIMATION_TYPE>((i + 1) % EMD2_ANIM_COUNT));
        node->OnAnimate(static_cast<u32>(i) * 977u);
        if (node->getStartFrame() > node->getEndFrame())
            std::abort();
    }
    node->drop();
    mesh->drop();
    return 0;
}
