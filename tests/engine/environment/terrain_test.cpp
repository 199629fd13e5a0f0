// The terrain node: height maps from raw files and images, the grid and its
// patches, height queries, distance levels and the stitched index lists.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "../../support/LogRecorder.h"
#include "CNullDriver.h"
#include "CSceneManager.h"
#include "CTerrainSceneNode.h"
#include "ICameraSceneNode.h"
#include "IReadFile.h"

using namespace vdr;
using namespace vdr::scene;

namespace
{

// Copies the bytes into an array that the file takes over and frees, as the final true says. The
// extra byte keeps the allocation non-empty for an empty map, and memcpy is skipped there because
// data() may be null. The caller drops the returned file.
io::IReadFile* memoryFile(const std::vector<u8>& bytes, const c8* name = "map.raw")
{
    u8* copy = new u8[bytes.size() + 1];
    if (!bytes.empty())
        memcpy(copy, bytes.data(), bytes.size());
    return io::createMemoryReadFile(copy, static_cast<s32>(bytes.size()), name, true);
}

//! A raw file of size * size samples of a given width from a height function.
template <class F>
std::vector<u8> rawMap(int size, int bits, F height)
{
    // x is the outer loop, so sample (x, z) is number x * size + z, the same order gridY reads
    // back. Samples are written low byte first: 40000 is 0x9C40 and becomes 0x40, 0x9C.
    std::vector<u8> out;
    for (int x = 0; x < size; ++x)
        for (int z = 0; z < size; ++z) {
            const f32 h = height(x, z);
            if (bits == 8) {
                out.push_back(static_cast<u8>(h));
            } else if (bits == 16) {
                const u16 v = static_cast<u16>(h);
                out.push_back(static_cast<u8>(v));
                out.push_back(static_cast<u8>(v >> 8));
            } else {
                u32 v;
                // The float's bits are copied unchanged into an integer so that the shifts below
                // can emit them low byte first, whatever the host's byte order.
                memcpy(&v, &h, 4);
                for (int k = 0; k < 4; ++k)
                    out.push_back(static_cast<u8>(v >> (8 * k)));
            }
        }
    return out;
}

// Smoothing is off by default here, so that the grid holds the raw samples. The file is dropped
// whether or not the load succeeds.
bool loadRaw(CTerrainSceneNode& node, const std::vector<u8>& bytes, s32 bits, s32 smooth = 0)
{
    io::IReadFile* file = memoryFile(bytes);
    const bool ok = node.loadHeightMapRAW(file, bits, video::SColor(0xFFFFFFFFu), smooth);
    file->drop();
    return ok;
}

// Reads the height from the node's own mesh, which stays in grid units; the scaled and moved copy
// is in the render buffer. The node must have been loaded, or there is no buffer 0 to read.
f32 gridY(CTerrainSceneNode& node, int x, int z)
{
    return node.getMesh()->getMeshBuffer(0)->getPosition(static_cast<u32>(x * node.TerrainData.GridSize + z)).Y;
}

auto flat = [](int, int) { return 7.f; };

struct NodeRef
{
    // The node has no parent, so its creation reference is the only one, and the destructor's drop
    // frees it. Defaults are 16 quads a patch side and up to four levels.
    explicit NodeRef(E_TERRAIN_PATCH_SIZE patch = ETPS_17, s32 maxLOD = 4)
        : node(new CTerrainSceneNode(nullptr, -1, maxLOD, patch))
    {}
    ~NodeRef() { node->drop(); }
    CTerrainSceneNode* operator->() { return node; }
    CTerrainSceneNode& operator*() { return *node; }
    CTerrainSceneNode* node;
};

} // namespace

TEST(Terrain, RawSamplesGiveTheHeightsTheyHold)
{
    // The two factors differ, so swapped axes would show: (1, 0) is 4 but (0, 1) is 8. The largest
    // value, 4 * 3 + 4 * 7 + 1 = 41, still fits 8 bits.
    const auto h = [](int x, int z) { return static_cast<f32>(x * 3 + z * 7 + 1); };
    for (int bits : {8, 16, 32}) {
        SCOPED_TRACE(bits);
        NodeRef node;
        ASSERT_TRUE(loadRaw(*node, rawMap(5, bits, h), bits));
        ASSERT_EQ(5, node->TerrainData.GridSize);
        for (int x = 0; x < 5; ++x)
            for (int z = 0; z < 5; ++z)
                EXPECT_EQ(h(x, z), gridY(*node, x, z));
    }
    // Values above 8 bits and fractions survive their widths.
    NodeRef wide;
    // 40000 is above 32767, so reading the sample as signed would fail too. The -2.5 below is
    // exact in binary, which allows an exact comparison.
    ASSERT_TRUE(loadRaw(*wide, rawMap(3, 16, [](int, int) { return 40000.f; }), 16));
    EXPECT_EQ(40000.f, gridY(*wide, 1, 1));
    NodeRef frac;
    ASSERT_TRUE(loadRaw(*frac, rawMap(3, 32, [](int, int) { return -2.5f; }), 32));
    EXPECT_EQ(-2.5f, gridY(*frac, 2, 0));
}

TEST(Terrain, RawSizeFromTheSampleCount)
{
    // 65 * 65 = 4225 samples take 8450 bytes. One byte more is half a sample and must not change
    // the size derived from the count.
    std::vector<u8> bytes = rawMap(65, 16, flat);
    NodeRef a;
    ASSERT_TRUE(loadRaw(*a, bytes, 16));
    EXPECT_EQ(65, a->TerrainData.GridSize);
    bytes.push_back(0);
    NodeRef b;
    ASSERT_TRUE(loadRaw(*b, bytes, 16));
    EXPECT_EQ(65, b->TerrainData.GridSize);
}

// A failed load logs and leaves a loaded node exactly as it was.
TEST(Terrain, BadRawFilesLeaveTheNodeUnchanged)
{
    NodeRef node;
    ASSERT_TRUE(loadRaw(*node, rawMap(17, 8, flat), 8));
    // The buffer's address is kept, not just its contents: a failed load must not even replace the
    // grid with an equal one.
    IMeshBuffer* grid = node->getMesh()->getMeshBuffer(0);
    const u32 indices = node->getRenderBuffer()->getIndexCount();
    const struct
    {
        std::vector<u8> bytes;
        s32 bits;
    } cases[] = {
        {rawMap(300, 8, flat), 12},
        {rawMap(300, 8, flat), 4},
        {rawMap(300, 8, flat), 0},
        {rawMap(300, 8, flat), -8},
        {{}, 8},
        {{1}, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bits);
        // A new recorder for each case, so the count of one message belongs to this load alone.
        vdrtest::LogRecorder log;
        EXPECT_FALSE(loadRaw(*node, c.bytes, c.bits));
        EXPECT_EQ(1u, log.Texts.size());
        EXPECT_EQ(17, node->TerrainData.GridSize);
        EXPECT_EQ(4, node->TerrainData.LODCount);
        EXPECT_EQ(grid, node->getMesh()->getMeshBuffer(0));
        EXPECT_EQ(1u, node->getMesh()->getMeshBufferCount());
        EXPECT_EQ(video::EIT_16BIT, node->getRenderBuffer()->getIndexType());
        EXPECT_EQ(indices, node->getRenderBuffer()->getIndexCount());
    }
    EXPECT_FALSE(node->loadHeightMapRAW(nullptr, 8));
}

TEST(Terrain, IndexWidthAndPatchesFollowTheGridSize)
{
    const struct
    {
        int size;
        E_TERRAIN_PATCH_SIZE patch;
        video::E_INDEX_TYPE type;
        s32 patches;
    } cases[] = {
        {255, ETPS_17, video::EIT_16BIT, 15}, {256, ETPS_17, video::EIT_32BIT, 15},
        {257, ETPS_17, video::EIT_32BIT, 16}, {129, ETPS_33, video::EIT_16BIT, 4},
        {130, ETPS_17, video::EIT_16BIT, 8},  {1, ETPS_17, video::EIT_16BIT, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        NodeRef node(c.patch);
        ASSERT_TRUE(loadRaw(*node, rawMap(c.size, 8, flat), 8));
        EXPECT_EQ(c.type, node->getRenderBuffer()->getIndexType());
        EXPECT_EQ(c.patches, node->getPatchesPerSide());
        // The render buffer is sized for all patches at the finest level, six indices a quad. For
        // size 129 with patches of 33 that is 4 * 4 * 32 * 32 * 6 = 98304.
        const u32 q = static_cast<u32>(c.patch - 1);
        EXPECT_EQ(static_cast<u32>(c.patches * c.patches) * q * q * 6, node->getRenderBuffer()->getIndexCount());
    }
}

TEST(Terrain, PlanarHeightQueryAndTransformation)
{
    // On a plane both triangles of a quad agree, so the interpolated height is known at any point,
    // however the quads are split.
    const auto plane = [](int x, int z) { return 0.5f * x + 0.25f * z + 3.f; };
    NodeRef node;
    ASSERT_TRUE(loadRaw(*node, rawMap(33, 32, plane), 32));
    // The uneven steps make the queries land inside the quads and not just on grid points.
    for (f32 x = 0.f; x < 32.f; x += 1.37f)
        for (f32 z = 0.f; z < 32.f; z += 2.11f)
            EXPECT_NEAR(0.5f * x + 0.25f * z + 3.f, node->getHeight(x, z), 1e-3f);
    // 33 samples span x from 0 to 32, and the far edge itself counts as outside. NaN fails every
    // comparison, so the range test has to be written to reject it.
    EXPECT_EQ(-999999.9f, node->getHeight(32.f, 4.f));
    EXPECT_EQ(-999999.9f, node->getHeight(-0.5f, 4.f));
    EXPECT_EQ(-999999.9f, node->getHeight(NAN, 4.f));

    // Cleared by hand, so that the check below proves the transformation calls raise it again.
    node->ForceLODRecalculation = false;
    node->setScale(core::vector3df(2.f, 1.f, 2.f));
    node->setPosition(core::vector3df(10.f, 1.f, 0.f));
    EXPECT_TRUE(node->ForceLODRecalculation);
    // The query is in world space: (18 - 10) / 2 = 4 and 6 / 2 = 3 in grid units, giving 2 + 0.75
    // + 3, plus 1 for the node's position, 6.75.
    EXPECT_NEAR(0.5f * 4.f + 0.25f * 3.f + 3.f + 1.f, node->getHeight(18.f, 6.f), 1e-3f);
    const core::vector3df p = node->getRenderBuffer()->getPosition(4 * 33 + 3);
    EXPECT_EQ(core::vector3df(18.f, 0.5f * 4 + 0.25f * 3 + 3.f + 1.f, 6.f), p);
    // The far edge is 10 + 32 * 2 = 74 in x and 64 in z. Heights run from 3 + 1 = 4 at the origin
    // to 16 + 8 + 3 + 1 = 28 at the opposite corner.
    EXPECT_EQ(core::aabbox3df(10.f, 4.f, 0.f, 74.f, 16.f + 8.f + 4.f, 64.f), node->getBoundingBox());
}

TEST(Terrain, FlatMapNormalsAndSmoothing)
{
    NodeRef node;
    ASSERT_TRUE(loadRaw(*node, rawMap(5, 8, flat), 8));
    const IMeshBuffer* grid = node->getMesh()->getMeshBuffer(0);
    for (u32 i = 0; i < 25; ++i) {
        // Vertices 0 and 24 are the opposite corners (0, 0) and (4, 4) of the 5 x 5 grid; their
        // expected normal is zero, while the rest point down the y axis.
        const core::vector3df expect = (i == 0 || i == 24) ? core::vector3df(0, 0, 0) : core::vector3df(0, -1, 0);
        EXPECT_EQ(expect, grid->getNormal(i)) << i;
    }
    NodeRef one;
    ASSERT_TRUE(loadRaw(*one, {9}, 8));
    EXPECT_EQ(core::vector3df(0, 1, 0), one->getMesh()->getMeshBuffer(0)->getNormal(0));

    // One smoothing pass works in place: (1,1) averages the raw values, and
    // (1,2) already sees the new (1,1).
    NodeRef s;
    // The raw heights of the four direct neighbours are 16, 24, 4 and 36 for (1, 1), which average
    // to 20. For (1, 2) they are 20, 28, 8 and 40, which average to 24.
    ASSERT_TRUE(loadRaw(*s, rawMap(4, 8, [](int x, int z) { return f32(x * 4 + z) * 4.f; }), 8, 1));
    EXPECT_FLOAT_EQ(0.25f * (16 + 24 + 4 + 36), gridY(*s, 1, 1));
    EXPECT_FLOAT_EQ(0.25f * (20 + 28 + 8 + 40), gridY(*s, 1, 2));
}

TEST(Terrain, ImageHeightMapThroughTheDriver)
{
    video::CNullDriver* driver = new (EMH_DEFAULT) video::CNullDriver(nullptr, core::dimension2d<s32>(64, 64));
    CSceneManager* smgr = new (EMH_DEFAULT) CSceneManager(driver, nullptr, nullptr);
    // A binary PPM of 9 x 9 pixels with all three channels at 10, so the height is 10 however the
    // channels are weighted.
    std::string ppm = "P6\n9 9\n255\n";
    ppm.append(9 * 9 * 3, '\x0a');
    io::IReadFile* file = memoryFile(std::vector<u8>(ppm.begin(), ppm.end()), "map.ppm");
    // Ten levels are asked for, but a patch of 8 quads a side allows only steps of 1, 2 and 4, so
    // the node keeps three.
    ITerrainSceneNode* node =
        smgr->addTerrainSceneNode(file, nullptr, -1, core::vector3df(), core::vector3df(), core::vector3df(1, 1, 1),
                                  video::SColor(0xFFFFFFFFu), 10, ETPS_9);
    file->drop();
    ASSERT_NE(nullptr, node);
    auto* t = static_cast<CTerrainSceneNode*>(node);
    EXPECT_EQ(3, t->TerrainData.LODCount);
    EXPECT_EQ("map.ppm", std::string(t->HeightmapFile.c_str()));
    EXPECT_NEAR(10.f, gridY(*t, 3, 4), 1e-4f);
    EXPECT_EQ(0x72726574u, static_cast<u32>(node->getType()));

    vdrtest::LogRecorder log;
    // Three bytes are no image. The load must fail with its message and leave the 9 x 9 grid in
    // place.
    io::IReadFile* junk = memoryFile({1, 2, 3}, "junk.ppm");
    EXPECT_FALSE(node->loadHeightMap(junk));
    junk->drop();
    EXPECT_EQ(1, log.count("Unable to load heightmap."));
    EXPECT_EQ(9, t->TerrainData.GridSize);
    EXPECT_EQ(1u, t->getMesh()->getMeshBufferCount());
    EXPECT_EQ(nullptr, smgr->addTerrainSceneNode(static_cast<io::IReadFile*>(nullptr)));
    // The terrain node is not dropped here, as the manager's scene holds it. The manager is
    // released before its driver.
    smgr->drop();
    driver->drop();
}

TEST(Terrain, DistanceThresholdsAndOverride)
{
    NodeRef node;
    ASSERT_TRUE(loadRaw(*node, rawMap(33, 8, flat), 8));
    // The thresholds are the squares of 17, 34, 68 and 85, that is 1, 2, 4 and 5 times the patch
    // size of 17.
    const f64 expect[] = {289, 1156, 4624, 7225};
    ASSERT_EQ(4u, node->TerrainData.LODDistanceSquared.size());
    for (u32 i = 0; i < 4; ++i)
        EXPECT_EQ(expect[i], node->TerrainData.LODDistanceSquared[i]);
    // The distance is given plainly and stored squared. Index 4 is past the last of the four
    // levels and is refused.
    EXPECT_TRUE(node->overrideLODDistance(1, 50.0));
    EXPECT_EQ(2500.0, node->TerrainData.LODDistanceSquared[1]);
    EXPECT_FALSE(node->overrideLODDistance(4, 50.0));
    // Scaling the node leaves the thresholds as they are; they are compared with world distances.
    node->setScale(core::vector3df(2, 1, 2));
    EXPECT_EQ(289.0, node->TerrainData.LODDistanceSquared[0]);

    // A node without a height map has no patches and no thresholds, so the queries must answer
    // with nothing and the override must fail.
    NodeRef empty;
    core::array<s32> lods;
    EXPECT_EQ(0, empty->getCurrentLODOfPatches(lods));
    EXPECT_EQ(0u, lods.size());
    EXPECT_FALSE(empty->overrideLODDistance(0, 5.0));
}

// Levels picked from the camera: the squared centre distance against the
// thresholds, kept while the camera moves less than the deltas.
TEST(Terrain, LevelsFromTheCamera)
{
    video::CNullDriver* driver = new (EMH_DEFAULT) video::CNullDriver(nullptr, core::dimension2d<s32>(64, 64));
    CSceneManager* smgr = new (EMH_DEFAULT) CSceneManager(driver, nullptr, nullptr);
    // 161 samples give 160 / 16 = 10 patches a side. All heights are 0, the camera's own height,
    // so distances depend on x and z alone.
    io::IReadFile* file = memoryFile(rawMap(161, 8, [](int, int) { return 0.f; }));
    auto* node = new CTerrainSceneNode(nullptr, -1, 4, ETPS_17);
    smgr->addChild(node);
    // addChild took its own reference, so the one from new is given back; the pointer stays valid
    // while the manager lives.
    node->drop();
    ASSERT_TRUE(node->loadHeightMapRAW(file, 8));
    file->drop();
    // Patch (0, 0) has its centre at (8, 0, 8).
    ICameraSceneNode* cam =
        smgr->addCameraSceneNode(nullptr, core::vector3df(8.f + 34.f, 0.f, 8.f), core::vector3df(-1000.f, 0.f, 8.f));
    cam->setFarValue(100000.f);
    smgr->drawAll();
    smgr->drawAll();
    node->ForceLODRecalculation = true;
    node->OnRegisterSceneNode();
    EXPECT_EQ(1, node->TerrainData.Patches[0].CurrentLOD);
    // Patch (9, 0) has its centre at x = 9 * 16 + 8 = 152, while the camera at x = 42 looks the
    // other way. Level -1 marks a patch that is not shown.
    EXPECT_EQ(-1, node->TerrainData.Patches[9 * 10].CurrentLOD); // behind the camera

    // At 33.99 the squared distance is about 1155.3, just under the threshold, so a fresh
    // calculation would give level 0. The absolute position is updated by hand because no frame is
    // animated in between.
    cam->setPosition(core::vector3df(8.f + 33.99f, 0.f, 8.f));
    cam->updateAbsolutePosition();
    node->OnRegisterSceneNode();
    EXPECT_EQ(1, node->TerrainData.Patches[0].CurrentLOD); // moved less than 10: kept
    // The scale does not change in value, yet the call requests a recalculation, and now the level
    // drops to 0 without the camera moving. The request is cleared once it has been served.
    node->setScale(core::vector3df(1, 1, 1));
    node->OnRegisterSceneNode();
    EXPECT_EQ(0, node->TerrainData.Patches[0].CurrentLOD);
    EXPECT_FALSE(node->ForceLODRecalculation);

    // This move of about 51 units exceeds the delta, so no request is needed. 85 * 85 = 7225 is
    // the threshold of the last level.
    cam->setPosition(core::vector3df(8.f + 85.f, 0.f, 8.f));
    cam->updateAbsolutePosition();
    node->OnRegisterSceneNode();
    EXPECT_EQ(3, node->TerrainData.Patches[0].CurrentLOD);
    smgr->drop();
    driver->drop();
}

// Every pair of neighbouring patches uses the same vertices along their
// shared edge, whatever their levels: no T-junctions.
TEST(Terrain, StitchedEdgesHaveNoTJunctions)
{
    NodeRef node;
    ASSERT_TRUE(loadRaw(*node, rawMap(65, 8, flat), 8));
    const s32 p = node->getPatchesPerSide();
    const u32 s = 65, q = 16;
    ASSERT_EQ(4, p);
    // Level 0 next to level 2 on the column edge: row offsets 1-3 snap to 0
    // and 5-7 to 4.
    node->setCurrentLODOfPatches(0);
    node->setLODOfPatch(0, 1, 2);
    core::array<u32> idx;
    // Stitching moves indices to other vertices but removes none, so the count stays at 16 * 16 *
    // 6 = 1536.
    ASSERT_EQ(1536, node->getIndicesForPatch(idx, 0, 0, -1));
    std::set<u32> edge;
    // An index is row * 65 + column, so the remainder picks column 16, the edge shared with patch
    // (0, 1), and the quotient is the row. Level 2 has a step of 4, hence rows 0, 4, 8, 12 and 16.
    for (u32 i = 0; i < 1536; ++i)
        if (idx[i] % s == q)
            edge.insert(idx[i] / s);
    EXPECT_EQ((std::set<u32>{0, 4, 8, 12, 16}), edge);

    unsigned seed = 7;
    for (int round = 0; round < 40; ++round) {
        for (s32 r = 0; r < p; ++r)
            for (s32 c = 0; c < p; ++c) {
                // A fixed-seed generator keeps the level patterns the same on every run. The
                // result ranges from -1, hidden, to 3.
                seed = seed * 1103515245u + 12345u;
                node->setLODOfPatch(r, c, static_cast<s32>((seed >> 16) % 5) - 1);
            }
        // The vertices a patch uses on grid row (side 0) or column (side 1)
        // `line`.
        auto edgeSet = [&](s32 r, s32 c, int side, u32 line) {
            // A set is enough, because two patches meet without gaps when they touch the same
            // vertices, in whatever order or number of triangles.
            std::set<u32> out;
            core::array<u32> a;
            const s32 n = node->getIndicesForPatch(a, r, c, -1);
            for (s32 i = 0; i < n; ++i)
                if ((side == 0 ? a[i] / s : a[i] % s) == line)
                    out.insert(a[i]);
            return out;
        };
        for (s32 r = 0; r < p; ++r)
            for (s32 c = 0; c < p; ++c) {
                if (node->TerrainData.Patches[r * p + c].CurrentLOD < 0)
                    continue;
                // Looking only at the next row and the next column visits each neighbouring pair
                // once. The bounds test must come first, before the patch is indexed. A hidden
                // patch draws no edge to match.
                if (r + 1 < p && node->TerrainData.Patches[(r + 1) * p + c].CurrentLOD >= 0) {
                    EXPECT_EQ(edgeSet(r, c, 0, (r + 1) * q), edgeSet(r + 1, c, 0, (r + 1) * q)) << r << "," << c;
                }
                if (c + 1 < p && node->TerrainData.Patches[r * p + c + 1].CurrentLOD >= 0) {
                    EXPECT_EQ(edgeSet(r, c, 1, (c + 1) * q), edgeSet(r, c + 1, 1, (c + 1) * q)) << r << "," << c;
                }
            }
    }
}

// The frame's list is every shown patch's list in patch order; a patch with
// no coarser neighbour gives (c, a, d), (d, a, b) per quad of its level, row
// by row, with 16-bit and 32-bit indices and any number of quads a row.
TEST(Terrain, FrameIndexListIsThePatchListsInOrder)
{
    // 65 keeps 16-bit indices; 257 * 257 = 66049 vertices need 32-bit ones.
    for (const int size : {65, 257}) {
        NodeRef node;
        ASSERT_TRUE(loadRaw(*node, rawMap(size, 8, flat), 8));
        const s32 p = node->getPatchesPerSide();
        const u32 q = 16, grid = static_cast<u32>(size);
        ASSERT_EQ(size > 255 ? video::EIT_32BIT : video::EIT_16BIT, node->getRenderBuffer()->getIndexType());
        unsigned seed = 81;
        u32 plainPatches = 0;
        for (int round = 0; round < 12; ++round) {
            for (s32 r = 0; r < p; ++r)
                for (s32 c = 0; c < p; ++c) {
                    seed = seed * 1103515245u + 12345u;
                    // The first round puts all patches at level 0, where no neighbour is coarser;
                    // later rounds ask for -1 to 4. The level used below is read back from the
                    // patch, not taken from this request.
                    node->setLODOfPatch(r, c, round == 0 ? 0 : static_cast<s32>((seed >> 16) % 6) - 1);
                }
            node->preRenderIndicesCalculations();
            const IIndexBuffer& frame = node->getRenderBuffer()->getIndexBuffer();
            std::vector<u32> expected;
            for (s32 r = 0; r < p; ++r)
                for (s32 c = 0; c < p; ++c) {
                    core::array<u32> one;
                    // For a hidden patch the result is negative, so the loop below adds nothing
                    // and the patch is missing from the expected list too.
                    const s32 n = node->getIndicesForPatch(one, r, c, -1);
                    for (s32 i = 0; i < n; ++i)
                        expected.push_back(one[i]);
                    const s32 level = node->TerrainData.Patches[r * p + c].CurrentLOD;
                    auto coarser = [&](s32 rr, s32 cc) {
                        // A position outside the grid counts as not coarser, so border patches can
                        // be plain as well.
                        return rr >= 0 && rr < p && cc >= 0 && cc < p &&
                               node->TerrainData.Patches[rr * p + cc].CurrentLOD > level;
                    };
                    if (level < 0 || coarser(r - 1, c) || coarser(r + 1, c) || coarser(r, c - 1) || coarser(r, c + 1))
                        continue;
                    ++plainPatches;
                    const u32 st = 1u << level;
                    std::vector<u32> own;
                    for (u32 v = 0; v < q; v += st)
                        for (u32 u = 0; u < q; u += st) {
                            // For size 65, patch (0, 0) and level 1 the step is 2: a = 0, b = 2,
                            // cc = 2 * 65 = 130 and d = 132.
                            const u32 a = (r * q + v) * grid + c * q + u, b = a + st, cc = a + st * grid, d = cc + st;
                            own.insert(own.end(), {cc, a, d, d, a, b});
                        }
                    // Only the first n entries are compared, because the array can be longer than
                    // the number of indices written.
                    ASSERT_EQ(own, std::vector<u32>(one.const_pointer(), one.const_pointer() + n))
                        << size << ": patch " << r << "," << c << " level " << level;
                }
            ASSERT_EQ(static_cast<s32>(expected.size()), node->getIndexCount()) << size << " round " << round;
            for (size_t i = 0; i < expected.size(); ++i)
                ASSERT_EQ(expected[i], frame[static_cast<u32>(i)]) << size << " round " << round << " at " << i;
        }
        // Guards against the plain-patch check being skipped unnoticed. At size 65 the first round
        // supplies just 16, so the mixed rounds have to add some.
        EXPECT_GT(plainPatches, 20u);
    }
}

TEST(Terrain, FrameIndexCountsAndPatchQueries)
{
    NodeRef node;
    ASSERT_TRUE(loadRaw(*node, rawMap(65, 8, flat), 8));
    const s32 full = 4 * 4 * 16 * 16 * 6;
    node->setCurrentLODOfPatches(0);
    node->preRenderIndicesCalculations();
    EXPECT_EQ(full, node->getIndexCount());
    node->setCurrentLODOfPatches(1);
    node->preRenderIndicesCalculations();
    // Level 1 doubles the step in both directions and so leaves a quarter of the quads.
    EXPECT_EQ(full / 4, node->getIndexCount());
    node->setCurrentLODOfPatches(-1);
    node->preRenderIndicesCalculations();
    EXPECT_EQ(0, node->getIndexCount());

    core::array<u32> idx;
    // Level -1 means the patch's current level. The patch is hidden, which gives -2, distinct from
    // the -1 for a patch or level out of range. An explicit level works on a hidden patch as well.
    EXPECT_EQ(-2, node->getIndicesForPatch(idx, 0, 0, -1));
    EXPECT_EQ(1536, node->getIndicesForPatch(idx, 0, 0, 0));
    // The array is sized by the patch's vertices, 17 * 17 * 6 = 1734, so callers must use the
    // returned count and not the array's size.
    EXPECT_EQ(1734u, idx.size());
    EXPECT_EQ(-1, node->getIndicesForPatch(idx, 4, 0, 0));
    EXPECT_EQ(-1, node->getIndicesForPatch(idx, 0, 0, 4));
    EXPECT_EQ(-1, node->TerrainData.Patches[5].CurrentLOD); // restored
    // The first quad of patch (1, 2) at level 0: (c, a, d), (d, a, b).
    node->setCurrentLODOfPatches(0);
    ASSERT_EQ(1536, node->getIndicesForPatch(idx, 1, 2, -1));
    // Patch (1, 2) starts at row 16, column 32, so its first vertex is 16 * 65 + 32 = 1072.
    const u32 a = 16 * 65 + 32;
    const u32 expect[] = {a + 65, a, a + 66, a + 66, a, a + 1};
    for (u32 i = 0; i < 6; ++i)
        EXPECT_EQ(expect[i], idx[i]);

    CDynamicMeshBuffer whole(video::EVT_2TCOORDS, video::EIT_16BIT);
    // Level 9 does not exist and falls back to the coarsest, level 3, with a step of 8: 1/64 of
    // the quads, or 384 indices. The vertices are all copied whatever the level.
    node->getMeshBufferForLOD(whole, 9);
    EXPECT_EQ(65u * 65u, whole.getVertexCount());
    EXPECT_EQ(static_cast<u32>(full / 64), whole.getIndexCount());
}
