// The terrain's raw height-map loader on arbitrary bytes, sample widths and
// patch sizes, followed by the per-frame index build (refilling a terrain
// triangle selector) and height queries.
#include <cstdint>

#include "CTerrainSceneNode.h"
#include "IReadFile.h"
#include "collision/CTerrainTriangleSelector.h"

using namespace vdr;

// Runs one input through loading, the index build and the queries. The first three bytes are
// settings and the rest is the height map, which may be empty.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3 || size > 70000)
        return 0;
    // Signed on purpose, so negative widths are tried too: byte 0xF0 asks for -16 bits.
    const s32 bits = static_cast<s8>(data[0]);
    static const scene::E_TERRAIN_PATCH_SIZE patchSizes[] = {scene::ETPS_9, scene::ETPS_17, scene::ETPS_33,
                                                             scene::ETPS_65, scene::ETPS_129};
    // The second byte is used twice: 0x37 (55) picks ETPS_9 by 55 % 5 = 0 and passes 55 >> 4 = 3
    // to the constructor.
    const scene::E_TERRAIN_PATCH_SIZE patch = patchSizes[data[1] % 5];
    const s32 smooth = data[2] % 3;
    scene::CTerrainSceneNode* node = new scene::CTerrainSceneNode(nullptr, -1, data[1] >> 4, patch);
    io::IReadFile* file = io::createMemoryReadFile(data + 3, static_cast<s32>(size - 3), "fuzz.raw", false);
    if (node->loadHeightMapRAW(file, bits, video::SColor(0xFFFFFFFFu), smooth)) {
        // The high four bits less one give -1 to 14.
        node->setCurrentLODOfPatches(static_cast<s32>(data[2] >> 4) - 1);
        scene::CTerrainTriangleSelector* selector = new scene::CTerrainTriangleSelector(node, 0);
        node->setTriangleSelector(selector);
        node->setDynamicSelectorUpdate(true);
        node->preRenderIndicesCalculations();
        core::triangle3df out[64];
        s32 count = 0;
        selector->getTriangles(out, 64, count, core::aabbox3df(0, -1000, 0, 20, 1000, 20));
        // Gives up only the reference from new; the node was handed the selector above.
        selector->drop();
        core::array<u32> indices;
        node->getIndicesForPatch(indices, 0, 0, -1);
        node->getHeight(1.5f, 2.5f);
        node->setScale(core::vector3df(2.f, 0.5f, 3.f));
    }
    file->drop();
    node->drop();
    return 0;
}
