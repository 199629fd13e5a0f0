// The MD3 loader over untrusted files: a file either loads or is refused, and
// a loaded mesh answers any frame, loop, shift and loop mode with indices
// inside each interpolated buffer and one interpolated tag per tag.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "IReadFile.h"
#include "animated/CAnimatedMeshMD3.h"
#include "animated/CMD3MeshFileLoader.h"

using namespace vdr;
using namespace vdr::scene;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    io::IReadFile* file = io::createMemoryReadFile(data, static_cast<s32>(size), "fuzz.md3", false);
    CMD3MeshFileLoader loader;
    IAnimatedMesh* loaded = loader.createMesh(file);
    file->drop();
    if (!loaded)
        return 0;
    CAnimatedMeshMD3* mesh = static_cast<CAnimatedMeshMD3*>(loaded);
    const u32 tags = static_cast<u32>(mesh->getOriginalMesh()->MD3Header.numTags);
    for (u32 shift : {0u, 1u, 3u, 40u}) {
        for (u32 mode : {0u, 1u}) {
            mesh->setInterpolationShift(shift, mode);
            // The frame count near the ends of the range: offsets from it
            // stay inside s32 instead of overflowing.
            const s64 count = static_cast<s32>(mesh->getFrameCount());
            const auto near = [count](s64 offset) {
                return static_cast<s32>(std::min<s64>(std::max<s64>(count + offset, INT_MIN), INT_MAX));
            };
            const s32 frames[] = {INT_MIN, -3, 0, 1, near(-1), near(0), near(5), INT_MAX};
            const s32 loops[][2] = {{0, -1}, {-1, -1}, {2, 1}, {INT_MIN, INT_MAX}, {near(0), near(9)}};
            for (s32 f : frames) {
                for (const auto& l : loops) {
                    IMesh* m = mesh->getMesh(f, 255, l[0], l[1]);
                    if (!m)
                        std::abort();
                    for (u32 b = 0; b < m->getMeshBufferCount(); ++b) {
                        const IMeshBuffer* mb = m->getMeshBuffer(b);
                        for (u32 i = 0; i < mb->getIndexCount(); ++i)
                            if (mb->getIndices()[i] >= mb->getVertexCount())
                                std::abort();
                    }
                    const SMD3QuaterionTagList* list = mesh->getTagList(f, 255, l[0], l[1]);
                    if (mesh->getOriginalMesh()->MD3Header.numFrames > 0 && list->size() != tags)
                        std::abort();
                }
            }
        }
    }
    mesh->drop();
    return 0;
}
