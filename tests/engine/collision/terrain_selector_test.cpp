// The terrain triangle selector: patches from the terrain's index lists,
// whole-patch queries and the rebuild after each index list.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "CNullDriver.h"
#include "CSceneManager.h"
#include "CTerrainSceneNode.h"
#include "IReadFile.h"
#include "collision/CTerrainTriangleSelector.h"

using namespace vdr;
using namespace vdr::scene;

namespace
{

//! A 33 x 33 terrain of 8-bit heights (2 x 2 patches of 16 x 16 quads).
CTerrainSceneNode* makeTerrain()
{
    // Neighbouring patches share their border row, so two patches of 16 quads need 2 * 16 + 1 = 33
    // points a side.
    const int size = 33;
    u8* bytes = new u8[size * size];
    // The heights vary between 0 and 49 from point to point (i = 8 gives 56 % 50 = 6), so
    // triangles of different patches do not look alike.
    for (int i = 0; i < size * size; ++i)
        bytes[i] = static_cast<u8>((i * 7) % 50);
    io::IReadFile* file = io::createMemoryReadFile(bytes, size * size, "t.raw", true);
    CTerrainSceneNode* node = new CTerrainSceneNode(nullptr, -1, 4, ETPS_17);
    // EXPECT is needed here because the ASSERT macros return without a value, which does not
    // compile in a function that returns a pointer.
    EXPECT_TRUE(node->loadHeightMapRAW(file, 8));
    file->drop();
    // The caller gets the reference from new and has to drop it.
    return node;
}

// Runs one of the three query overloads: a box wins over a line, and with neither the full query
// runs. The result is cut to the reported count, so its size is what the selector claims to have
// written.
std::vector<core::triangle3df> query(const ITriangleSelector& s, s32 capacity, const core::aabbox3df* box = nullptr,
                                     const core::line3df* line = nullptr, const core::matrix4* m = nullptr)
{
    // The extra element keeps data() pointing at real storage when the capacity is 0.
    std::vector<core::triangle3df> out(static_cast<size_t>(capacity) + 1);
    s32 n = 0;
    if (box)
        s.getTriangles(out.data(), capacity, n, *box, m);
    else if (line)
        s.getTriangles(out.data(), capacity, n, *line, m);
    else
        s.getTriangles(out.data(), capacity, n, m);
    out.resize(static_cast<size_t>(n));
    return out;
}

//! The triangles of one patch as the terrain's index list gives them.
std::vector<core::triangle3df> patchTriangles(CTerrainSceneNode* node, s32 x, s32 z, s32 LOD)
{
    core::array<u32> idx;
    // An LOD of -1 stands for the level the patch has at the moment. The returned count, not the
    // array size, bounds the loop, which takes complete triples only.
    const s32 n = node->getIndicesForPatch(idx, x, z, LOD);
    std::vector<core::triangle3df> r;
    for (s32 k = 0; k + 2 < n; k += 3)
        r.emplace_back(node->getRenderBuffer()->getPosition(idx[k]), node->getRenderBuffer()->getPosition(idx[k + 1]),
                       node->getRenderBuffer()->getPosition(idx[k + 2]));
    return r;
}

// Exact comparison is enough where both sides come from the same vertex positions of the render
// buffer.
bool same(const core::triangle3df& a, const core::triangle3df& b)
{
    return a.pointA == b.pointA && a.pointB == b.pointB && a.pointC == b.pointC;
}

// The framework builds a new fixture, and so a new terrain, for each test; changes to patch levels
// or position do not carry over.
struct TerrainSelectorTest : public ::testing::Test
{
    TerrainSelectorTest() : node(makeTerrain()) {}
    ~TerrainSelectorTest() override { node->drop(); }
    CTerrainSceneNode* node;
};

} // namespace

TEST_F(TerrainSelectorTest, PatchesInRowColumnOrderFromTheIndexLists)
{
    CTerrainTriangleSelector s(node, 0);
    // Four patches of 16 x 16 quads with two triangles each make 2048.
    ASSERT_EQ(s.getTriangleCount(), 4 * 16 * 16 * 2);
    const std::vector<core::triangle3df> all = query(s, s.getTriangleCount());
    ASSERT_EQ(all.size(), 2048u);
    // Runs on across the patches, so it checks their order as well: x is the outer loop, and patch
    // (1, 0) has to start at 2 * 512 = 1024.
    size_t at = 0;
    for (s32 x = 0; x < 2; ++x)
        for (s32 z = 0; z < 2; ++z)
            for (const core::triangle3df& t : patchTriangles(node, x, z, 0))
                ASSERT_TRUE(same(all[at++], t)) << x << "," << z;
}

TEST_F(TerrainSelectorTest, OnlyWholePatchesFitTheCapacity)
{
    // Patch (0, 0) finest, the other three at level 2: 512 + 3 smaller ones.
    node->setCurrentLODOfPatches(2);
    // Has to follow the call for all patches, which would set this one back to level 2. The
    // selector comes last, since with -1 it takes the levels as they are.
    node->setLODOfPatch(0, 0, 0);
    CTerrainTriangleSelector s(node, -1);
    const s32 first = static_cast<s32>(patchTriangles(node, 0, 0, -1).size());
    const s32 rest = s.getTriangleCount() - first;
    // Precondition for the second query: rest must fit into first - 1.
    ASSERT_GT(first, rest);

    EXPECT_EQ(query(s, 0).size(), 0u);
    // Too small for patch (0, 0), enough for the three others.
    const std::vector<core::triangle3df> got = query(s, first - 1);
    // A patch that does not fit is left out whole, and the search goes on with the later ones
    // instead of stopping. The first triangle therefore belongs to patch (0, 1).
    EXPECT_EQ(static_cast<s32>(got.size()), rest);
    EXPECT_TRUE(same(got[0], patchTriangles(node, 0, 1, -1)[0]));
}

TEST_F(TerrainSelectorTest, BoxAndLineQueriesSkipPatchesTheyMiss)
{
    CTerrainTriangleSelector s(node, 0);
    const core::aabbox3df patch11 = node->getBoundingBox(1, 1);
    const std::vector<core::triangle3df> expect = patchTriangles(node, 1, 1, 0);

    // Inside patch (1, 1) only.
    core::aabbox3df inner(patch11.getCenter());
    // The box is a single point, yet all 512 triangles of the patch come back: the selector culls
    // by patch and not by triangle.
    EXPECT_EQ(query(s, 4096, &inner).size(), expect.size());
    // Touching the face of patch (1, 1) from beyond the terrain still counts.
    core::aabbox3df touching(patch11.MaxEdge.X, patch11.MinEdge.Y, patch11.getCenter().Z, patch11.MaxEdge.X + 10,
                             patch11.MaxEdge.Y, patch11.getCenter().Z + 1);
    // The box begins exactly at the patch's largest X, so the overlap test must include equality.
    // Its Z range stays near the middle of the patch, which keeps patch (1, 0) out.
    EXPECT_EQ(query(s, 4096, &touching).size(), expect.size());
    core::aabbox3df away(1000, 1000, 1000, 1001, 1001, 1001);
    EXPECT_EQ(query(s, 4096, &away).size(), 0u);

    // A vertical segment through the middle of patch (1, 1).
    const core::vector3df c = patch11.getCenter();
    // Y runs from 500 to -500, far beyond the heights of the terrain on both sides, so the segment
    // passes through the whole patch box.
    core::line3df down(c.X, 500, c.Z, c.X, -500, c.Z);
    const std::vector<core::triangle3df> hit = query(s, 4096, nullptr, &down);
    ASSERT_EQ(hit.size(), expect.size());
    EXPECT_TRUE(same(hit[0], expect[0]));
}

TEST_F(TerrainSelectorTest, TheTransformIsAppliedAndTheNodePlacementIsNot)
{
    node->setPosition(core::vector3df(1000, 0, 0));
    node->updateAbsolutePosition();
    CTerrainTriangleSelector s(node, 0);
    core::matrix4 m;
    m.setTranslation(core::vector3df(0, 5, 0));
    const std::vector<core::triangle3df> plain = query(s, 10);
    const std::vector<core::triangle3df> moved = query(s, 10, nullptr, nullptr, &m);
    ASSERT_EQ(plain.size(), moved.size());
    for (size_t i = 0; i < plain.size(); ++i)
        EXPECT_TRUE(same(moved[i], core::triangle3df(plain[i].pointA + core::vector3df(0, 5, 0),
                                                     plain[i].pointB + core::vector3df(0, 5, 0),
                                                     plain[i].pointC + core::vector3df(0, 5, 0))));
}

TEST_F(TerrainSelectorTest, EveryIndexBuildRefillsTheSelectorWithoutAccumulating)
{
    // Built with -1, so every refill uses the current patch levels and the count shows which level
    // was taken.
    CTerrainTriangleSelector* s = new CTerrainTriangleSelector(node, -1);
    node->setTriangleSelector(s);
    node->setDynamicSelectorUpdate(true);

    node->setCurrentLODOfPatches(0);
    node->preRenderIndicesCalculations();
    EXPECT_EQ(s->getTriangleCount(), 2048);
    // A second build with unchanged levels must replace the triangles; appending them would give
    // 4096.
    node->preRenderIndicesCalculations();
    EXPECT_EQ(s->getTriangleCount(), 2048);

    node->setCurrentLODOfPatches(1);
    node->preRenderIndicesCalculations();
    // Level 1 halves the quads along each side of a patch, which leaves 512 triangles.
    EXPECT_EQ(s->getTriangleCount(), 4 * 8 * 8 * 2);
    s->drop();
}

TEST(TerrainSelector, EmptyTerrainAndNullNode)
{
    // No height map is loaded, so there are no patches to take triangles from.
    CTerrainSceneNode* empty = new CTerrainSceneNode(nullptr);
    CTerrainTriangleSelector s(empty, 0);
    EXPECT_EQ(s.getTriangleCount(), 0);
    EXPECT_EQ(query(s, 10).size(), 0u);
    empty->drop();

    video::CNullDriver* driver = new video::CNullDriver(nullptr, core::dimension2d<s32>(320, 480));
    CSceneManager* smgr = new CSceneManager(driver, nullptr, nullptr, nullptr);
    EXPECT_EQ(smgr->createTerrainTriangleSelector(nullptr, 0), nullptr);
    // The scene manager was built on the driver and goes first.
    smgr->drop();
    driver->drop();
}
