// The octree: construction rules, the frustum query against a per-triangle
// test, and the box listing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "EnvironmentTestSupport.h"
#include "environment/OctTree.h"

using namespace vdr;
using env_test::frustumOf;

namespace
{

using Tree = OctTree<video::S3DVertex>;

Tree::SMeshChunk chunkOf(const scene::IMeshBuffer* b, s32 material)
{
    Tree::SMeshChunk c;
    const video::S3DVertex* v = static_cast<const video::S3DVertex*>(b->getVertices());
    for (u32 i = 0; i < b->getVertexCount(); ++i)
        c.Vertices.push_back(v[i]);
    for (u32 i = 0; i < b->getIndexCount(); ++i)
        c.Indices.push_back(b->getIndices()[i]);
    c.MaterialIndex = material;
    return c;
}

//! Triangles from corner triples, one chunk.
Tree::SMeshChunk chunkOf(const std::vector<std::vector<core::vector3df>>& tris)
{
    Tree::SMeshChunk c;
    for (const auto& t : tris)
        for (const core::vector3df& p : t) {
            c.Indices.push_back(static_cast<u16>(c.Vertices.size()));
            c.Vertices.push_back(
                video::S3DVertex(p, core::vector3df(0, 1, 0), video::SColor(0xFFFFFFFF), core::vector2df(0, 0)));
        }
    return c;
}

//! A frustum that contains everything: six planes far away.
scene::SViewFrustum everything()
{
    scene::SViewFrustum f;
    const core::vector3df normals[6] = {{0, 0, 1}, {0, 0, -1}, {-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}};
    for (int i = 0; i < 6; ++i)
        f.planes[i].setPlane(normals[i], -1e9f);
    return f;
}

//! The same chunks, one tree and its own copy of the chunk list.
struct Built
{
    explicit Built(const std::vector<Tree::SMeshChunk>& list, s32 m = 128)
    {
        for (const auto& c : list)
            chunks.push_back(c);
        tree = new Tree(chunks, m);
    }
    ~Built() { delete tree; }
    core::array<Tree::SMeshChunk> chunks;
    Tree* tree;
};

std::vector<core::vector3df> tri(core::vector3df a, core::vector3df b, core::vector3df c)
{
    return {a, b, c};
}

//! The query as a plain walk of the nodes: a node more than 1e-6 beyond one
//! plane is skipped with its subtree; below a node more than 1e-6 inside
//! every plane nothing is tested; every other node gives its own triangles,
//! then its children's, in pre-order.
//! How many tested nodes were inside with children below them, and how many
//! were cut by a plane.
struct WalkCounts
{
    u32 insideWithChildren = 0, cut = 0;
};

template <class Node>
void referenceWalk(const Node* node, const scene::SViewFrustum& f, bool inside, std::vector<std::vector<u16>>& out,
                   WalkCounts& counts)
{
    bool hasChild = false;
    for (u32 k = 0; k < 8; ++k)
        hasChild = hasChild || node->getChild(k);
    if (!inside) {
        const core::aabbox3df& box = node->getBox();
        const core::vector3df centre = box.getCenter();
        const core::vector3df half = box.MaxEdge - centre;
        inside = true;
        for (const core::plane3df& plane : f.planes) {
            const f32 mid = plane.getDistanceTo(centre);
            const f32 reach = std::fabs(plane.Normal.X * half.X) + std::fabs(plane.Normal.Y * half.Y) +
                              std::fabs(plane.Normal.Z * half.Z);
            if (mid - reach > 1e-6f)
                return;
            if (mid + reach >= -1e-6f)
                inside = false;
        }
        if (inside)
            counts.insideWithChildren += hasChild;
        else
            ++counts.cut;
    }
    if (const auto* chunks = node->getIndexChunks())
        for (u32 c = 0; c < chunks->size(); ++c)
            for (u32 k = 0; k < (*chunks)[c].Indices.size(); ++k)
                out[c].push_back((*chunks)[c].Indices[k]);
    for (u32 k = 0; k < 8; ++k)
        if (const Node* child = node->getChild(k))
            referenceWalk(child, f, inside, out, counts);
}

} // namespace

TEST(OctTree, QueryKeepsEveryTriangleThePerTriangleTestKeepsAndNoneTwice)
{
    scene::SMesh* mesh = env_test::makeGrid(100); // 20,000 triangles
    std::vector<Tree::SMeshChunk> list;
    for (u32 i = 0; i < mesh->getMeshBufferCount(); ++i)
        list.push_back(chunkOf(mesh->getMeshBuffer(i), static_cast<s32>(i)));
    Built b(list);
    ASSERT_GT(b.tree->getNodeTotal(), 1u);

    // Triangle numbers by their first index, per chunk: a triple is found
    // among the few triangles that start at its first vertex.
    std::vector<std::vector<std::vector<u32>>> starting(list.size());
    std::vector<u32> base(list.size());
    u32 total = 0;
    for (size_t c = 0; c < list.size(); ++c) {
        base[c] = total;
        starting[c].resize(list[c].Vertices.size());
        for (u32 k = 0; k < list[c].Indices.size(); k += 3, ++total)
            starting[c][list[c].Indices[k]].push_back(k);
    }
    ASSERT_EQ(total, 20000u);
    auto idOf = [&](size_t c, const u16* t) -> u32 {
        for (u32 k : starting[c][t[0]])
            if (list[c].Indices[k + 1] == t[1] && list[c].Indices[k + 2] == t[2])
                return base[c] + k / 3;
        ADD_FAILURE() << "a triple that is not in the mesh";
        return 0;
    };

    srand(4404);
    u32 keptSum = 0;
    std::vector<int> seen(total);
    for (int q = 0; q < 200; ++q) {
        const core::vector3df eye(rand() % 140 - 20.f, 2.f + rand() % 60, rand() % 140 - 20.f);
        const core::vector3df at(rand() % 100, 0, rand() % 100);
        const scene::SViewFrustum f = frustumOf(eye, at, 0.3f + (rand() % 100) / 100.f, 30.f + rand() % 150);
        b.tree->collectVisibleIndices(f);

        std::fill(seen.begin(), seen.end(), 0);
        for (size_t c = 0; c < list.size(); ++c) {
            const Tree::SIndexResult& r = b.tree->getResults()[c];
            ASSERT_EQ(r.UsedCount % 3, 0);
            ASSERT_LE(r.UsedCount, r.Capacity);
            for (s32 k = 0; k < r.UsedCount; k += 3)
                ++seen[idOf(c, r.Indices + k)];
        }
        for (size_t c = 0; c < list.size(); ++c)
            for (u32 k = 0; k < list[c].Indices.size(); k += 3) {
                const u32 id = base[c] + k / 3;
                ASSERT_LE(seen[id], 1) << "query " << q;
                const bool keep = !env_test::outside(f, list[c].Vertices[list[c].Indices[k]].Position,
                                                     list[c].Vertices[list[c].Indices[k + 1]].Position,
                                                     list[c].Vertices[list[c].Indices[k + 2]].Position);
                if (keep) {
                    ASSERT_EQ(seen[id], 1) << "query " << q << " triangle " << id;
                    ++keptSum;
                }
            }
    }
    EXPECT_GT(keptSum, 0u);

    // Everything in view: the whole list, the root's own triangles first.
    b.tree->collectVisibleIndices(everything());
    for (u32 c = 0; c < b.tree->getResultCount(); ++c)
        EXPECT_EQ(b.tree->getResults()[c].UsedCount, b.tree->getResults()[c].Capacity);
    const auto* rootChunks = b.tree->getRoot()->getIndexChunks();
    ASSERT_NE(rootChunks, nullptr);
    const core::array<u16>& own = (*rootChunks)[0].Indices;
    for (u32 k = 0; k < own.size(); ++k)
        ASSERT_EQ(b.tree->getResults()[0].Indices[k], own[k]);
    mesh->drop();
}

TEST(OctTree, QueryEqualsTheNodeWalkOnRandomTreesAndFrusta)
{
    // Chunks of triangles scattered in a cube, small ones that sink deep and
    // large ones that stay high in the tree, some naming missing vertices.
    struct Case
    {
        u32 seed, chunks, triangles;
        f32 cube, largest;
        s32 minimalPolys;
    };
    const Case cases[] = {
        {1, 1, 2000, 100, 2, 128},   {2, 3, 1500, 100, 30, 128}, {3, 5, 400, 50, 5, 0},
        {4, 2, 3000, 1000, 400, 64}, {5, 8, 700, 10, 0.5f, 16},  {6, 1, 60, 100, 40, 0},
    };
    WalkCounts counts;
    for (const Case& t : cases) {
        srand(t.seed);
        auto unit = [] { return (rand() % 10001) / 10000.f; };
        std::vector<Tree::SMeshChunk> list(t.chunks);
        for (u32 c = 0; c < t.chunks; ++c) {
            list[c].MaterialIndex = static_cast<s32>(c);
            for (u32 i = 0; i < t.triangles; ++i) {
                const core::vector3df at(unit() * t.cube, unit() * t.cube, unit() * t.cube);
                const f32 size = t.largest * unit() * unit();
                for (int k = 0; k < 3; ++k) {
                    list[c].Indices.push_back(static_cast<u16>(list[c].Vertices.size()));
                    list[c].Vertices.push_back(video::S3DVertex(at + core::vector3df(unit(), unit(), unit()) * size,
                                                                core::vector3df(0, 1, 0), video::SColor(0xFFFFFFFF),
                                                                core::vector2df(0, 0)));
                }
            }
            if (rand() % 2)
                list[c].Indices[rand() % list[c].Indices.size()] = 65000;
        }
        Built b(list, t.minimalPolys);

        std::vector<scene::SViewFrustum> frusta = {everything()};
        for (int q = 0; q < 300; ++q) {
            const f32 reach = t.cube * 1.5f;
            const core::vector3df eye(unit() * reach * 2 - reach / 2, unit() * reach * 2 - reach / 2,
                                      unit() * reach * 2 - reach / 2);
            const core::vector3df at(unit() * t.cube, unit() * t.cube, unit() * t.cube);
            frusta.push_back(frustumOf(eye, at, 0.2f + unit() * 2.f, t.cube * (0.1f + unit() * 3.f)));
        }
        for (size_t q = 0; q < frusta.size(); ++q) {
            std::vector<std::vector<u16>> expected(t.chunks);
            referenceWalk(b.tree->getRoot(), frusta[q], false, expected, counts);
            b.tree->collectVisibleIndices(frusta[q]);
            for (u32 c = 0; c < t.chunks; ++c) {
                const Tree::SIndexResult& r = b.tree->getResults()[c];
                ASSERT_EQ(static_cast<size_t>(r.UsedCount), expected[c].size())
                    << "seed " << t.seed << " frustum " << q << " chunk " << c;
                ASSERT_TRUE(std::equal(expected[c].begin(), expected[c].end(), r.Indices))
                    << "seed " << t.seed << " frustum " << q << " chunk " << c;
            }
        }
    }
    // The table reaches subtrees inside a frustum and nodes cut by one.
    EXPECT_GT(counts.insideWithChildren, 0u);
    EXPECT_GT(counts.cut, 0u);
}

TEST(OctTree, SplitThresholdCountsIndices)
{
    for (const auto& [triangles, splits] : {std::pair<int, bool>{42, false}, {43, true}}) {
        std::vector<std::vector<core::vector3df>> tris;
        for (int i = 0; i < triangles; ++i)
            tris.push_back(tri({f32(i), 0, 0}, {f32(i) + 0.5f, 0, 0}, {f32(i) + 0.2f, 0, 0}));
        Built b({chunkOf(tris)}, 128);
        EXPECT_EQ(b.tree->getNodeTotal() > 1, splits) << triangles;
    }
    // A negative threshold splits any node with a box.
    Built b({chunkOf({tri({0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}), tri({1, 1, 0}, {0.5f, 1, 0}, {1, 0.5f, 0})})}, -1);
    EXPECT_GT(b.tree->getNodeTotal(), 1u);
}

TEST(OctTree, EmptyAndDegenerateInputsGiveTheRootAlone)
{
    {
        Built none({});
        EXPECT_EQ(none.tree->getNodeTotal(), 1u);
        EXPECT_EQ(none.tree->getResultCount(), 0u);
        EXPECT_EQ(none.tree->getRoot()->getIndexChunks(), nullptr);
        EXPECT_EQ(none.tree->getRoot()->getBox().MinEdge, core::vector3df(-1, -1, -1));
        none.tree->collectVisibleIndices(everything());
    }
    {
        Built empties({Tree::SMeshChunk(), Tree::SMeshChunk()});
        EXPECT_EQ(empties.tree->getNodeTotal(), 1u);
        EXPECT_EQ(empties.tree->getResultCount(), 2u);
        EXPECT_EQ(empties.tree->getResults()[1].Capacity, 0);
    }
    {
        // Every corner on one point: an empty box, never split.
        std::vector<std::vector<core::vector3df>> tris(100, tri({5, 5, 5}, {5, 5, 5}, {5, 5, 5}));
        Built point({chunkOf(tris)}, 0);
        EXPECT_EQ(point.tree->getNodeTotal(), 1u);
    }
}

TEST(OctTree, TrianglesOnDividingPlanesAndAcrossThem)
{
    // Box (0..2)³, centre 1. The first triangle lies in x = 1 on the
    // minimum side of y and z: children 0 and 4 both fit, 0 takes it. The
    // second crosses x = 1 and stays at the root.
    std::vector<std::vector<core::vector3df>> tris = {
        tri({1, 0, 0}, {1, 0.5f, 0}, {1, 0, 0.5f}), tri({0.5f, 1.5f, 1.5f}, {1.5f, 1.5f, 1.5f}, {1.5f, 1.7f, 1.5f}),
        tri({0, 0, 0}, {2, 2, 2}, {2, 2, 2}), // spans the whole box
    };
    Built b({chunkOf(tris)}, 0);
    const auto* root = b.tree->getRoot();
    ASSERT_NE(root->getChild(0), nullptr);
    EXPECT_EQ(root->getChild(4), nullptr);
    const auto& kept = (*root->getIndexChunks())[0].Indices;
    ASSERT_EQ(kept.size(), 6u);
    EXPECT_EQ(kept[0], 3);
    EXPECT_EQ(kept[3], 6);
    EXPECT_EQ((*root->getChild(0)->getIndexChunks())[0].Indices[0], 0);
    EXPECT_EQ(root->getChild(0)->getDepth(), 2u);
}

TEST(OctTree, BoxOneUlpWideAtLargeCoordinatesTerminates)
{
    // At 1e7 floats step by 1: the centre rounds onto a bound, so the child
    // at the far corner would get every triangle with the same box forever.
    srand(44);
    std::vector<std::vector<core::vector3df>> tris;
    auto coord = [] { return 1.0e7f + static_cast<f32>(rand() % 2); };
    for (int i = 0; i < 300; ++i)
        tris.push_back(tri({coord(), coord(), coord()}, {coord(), coord(), coord()}, {coord(), coord(), coord()}));
    Built b({chunkOf(tris)}, 0);
    EXPECT_LT(b.tree->getNodeTotal(), 100u);
    b.tree->collectVisibleIndices(everything());
    EXPECT_EQ(b.tree->getResults()[0].UsedCount, 900);
}

TEST(OctTree, IncompleteAndOutOfRangeTrianglesAreLeftOut)
{
    Tree::SMeshChunk c = chunkOf({tri({0, 0, 0}, {1, 0, 0}, {0, 1, 0}), tri({0, 0, 1}, {1, 0, 1}, {0, 1, 1})});
    c.Indices[4] = 60000;   // the second triangle names a missing vertex
    c.Indices.push_back(0); // and an incomplete one follows
    Built b({c}, 0);
    b.tree->collectVisibleIndices(everything());
    EXPECT_EQ(b.tree->getResults()[0].UsedCount, 3);
    EXPECT_EQ(b.tree->getResults()[0].Capacity, 7);
}

TEST(OctTree, BoundingBoxListing)
{
    scene::SMesh* mesh = env_test::makeGrid(20);
    Built b({chunkOf(mesh->getMeshBuffer(0), 0)}, 16);
    core::array<const core::aabbox3df*> boxes;
    b.tree->getBoundingBoxes(core::aabbox3df(500, 500, 500, 600, 600, 600), boxes);
    EXPECT_EQ(boxes.size(), 0u);
    b.tree->getBoundingBoxes(core::aabbox3df(-10, -10, -10, 30, 30, 30), boxes);
    ASSERT_EQ(boxes.size(), b.tree->getNodeTotal());
    EXPECT_EQ(boxes[0], &b.tree->getRoot()->getBox());
    mesh->drop();
}
