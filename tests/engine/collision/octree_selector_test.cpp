/*
 * Checks the octree triangle selector against brute force: a world of 3000 random triangles sits
 * under a moved, rotated and unevenly scaled node, and random box and line queries are compared
 * with a scan over the whole list. A query may return triangles that do not touch, so the tests
 * demand that no touching one is missing and, separately, that not everything comes back. The
 * second test covers small trees, zero capacity, contact at a face, coincident triangles and an
 * empty mesh.
 */
#include <gtest/gtest.h>

#include <random>

#include "CEmptySceneNode.h"
#include "CollisionTestSupport.h"
#include "collision/COctTreeTriangleSelector.h"

using namespace vdr;
using namespace vdr::scene;
using collision_test::Tri;
using collision_test::V;

namespace
{

// Corners are compared in order, so the same triangle with rotated or reversed corners counts as a
// different one.
bool sameTriangle(const core::triangle3df& a, const core::triangle3df& b)
{
    return a.pointA.equals(b.pointA, 1e-3f) && a.pointB.equals(b.pointB, 1e-3f) && a.pointC.equals(b.pointC, 1e-3f);
}

bool contains(const std::vector<core::triangle3df>& list, const core::triangle3df& t)
{
    for (const core::triangle3df& x : list)
        if (sameTriangle(x, t))
            return true;
    return false;
}

// The segment meets the triangle (edges included).
bool segmentHits(const core::line3df& l, const core::triangle3df& t)
{
    // The normal is not normalised: d0 and d1 are scaled by its length, which leaves their signs
    // alone and cancels out in the ratio below.
    const core::vector3df n = (t.pointB - t.pointA).crossProduct(t.pointC - t.pointA);
    const f32 d0 = n.dotProduct(l.start - t.pointA), d1 = n.dotProduct(l.end - t.pointA);
    // An end exactly on the plane still counts. Equal distances mean a parallel or coplanar
    // segment, which is treated as no hit and would otherwise divide by zero.
    if ((d0 > 0 && d1 > 0) || (d0 < 0 && d1 < 0) || d0 == d1)
        return false;
    // With d0 = 2 and d1 = -6 the factor is 2 / 8, so p lies a quarter of the way from start to
    // end.
    const core::vector3df p = l.start + (l.end - l.start) * (d0 / (d0 - d1));
    return t.isPointInside(p);
}

struct OctTreeWorld
{
    OctTreeWorld()
    {
        std::mt19937 rng(11);
        std::uniform_real_distribution<f32> pos(-200, 200), size(-15, 15);
        std::vector<Tri> tris;
        for (int i = 0; i < 3000; ++i) {
            const core::vector3df c(pos(rng), pos(rng), pos(rng));
            tris.push_back({c + V(size(rng), size(rng), size(rng)), c + V(size(rng), size(rng), size(rng)),
                            c + V(size(rng), size(rng), size(rng))});
        }
        mesh = collision_test::makeMesh(tris);
        node.setPosition(V(10, -20, 30));
        node.setRotation(core::quaternion(V(0.3f, 0.7f, -0.2f)));
        node.setScale(V(1.5f, 0.5f, 2.0f));
        node.updateAbsolutePosition();
        octree = new (EMH_DEFAULT) COctTreeTriangleSelector(mesh, &node, 16);
        // The reference list is read through the selector itself, so it is in the same space as
        // the query results whatever the node's transform is.
        octree->getTriangles(all, 3000, count);
    }
    ~OctTreeWorld()
    {
        // The node is a member and outlives this body, so the octree's pointer to it is still
        // valid here.
        octree->drop();
        mesh->drop();
    }
    SMesh* mesh;
    CEmptySceneNode node{-1};
    COctTreeTriangleSelector* octree;
    core::triangle3df all[3000];
    s32 count = 0;
};

} // namespace

TEST(OctTreeSelector, BoxAndLineQueriesReturnEveryTriangleThatMayTouch)
{
    OctTreeWorld w;
    ASSERT_EQ(w.count, 3000);
    // Shows that the tree really split; with a single node the queries below would not exercise
    // the descent.
    EXPECT_GT(w.octree->getNodeCount(), 50);

    std::mt19937 rng(3);
    std::uniform_real_distribution<f32> pos(-300, 300), ext(1, 60);
    // The selector writes through a raw pointer, so the vector must have its full size before each
    // query. It is cut to n for the search and grown back afterwards.
    std::vector<core::triangle3df> out(3000);
    int boxHits = 0, lineHits = 0;
    for (int q = 0; q < 500; ++q) {
        const core::vector3df c(pos(rng), pos(rng), pos(rng)), e(ext(rng), ext(rng), ext(rng));
        const core::aabbox3df box(c - e, c + e);
        s32 n = 0;
        w.octree->getTriangles(out.data(), 3000, n, box);
        out.resize(static_cast<size_t>(n));
        for (const core::triangle3df& t : w.all) {
            // A triangle with a corner, an edge middle or its centre in the
            // box surely touches it.
            bool touches = false;
            for (const core::vector3df& p :
                 {t.pointA, t.pointB, t.pointC, (t.pointA + t.pointB) * 0.5f, (t.pointB + t.pointC) * 0.5f,
                  (t.pointC + t.pointA) * 0.5f, (t.pointA + t.pointB + t.pointC) / 3.0f})
                touches = touches || box.isPointInside(p);
            if (touches) {
                ++boxHits;
                EXPECT_TRUE(contains(out, t)) << "box query " << q;
            }
        }
        // The box is at most 120 units wide on each side, so getting all 3000 triangles would mean
        // that nothing was culled.
        EXPECT_LT(n, 3000);
        out.resize(3000);

        const core::line3df line(V(pos(rng), pos(rng), pos(rng)), V(pos(rng), pos(rng), pos(rng)));
        w.octree->getTriangles(out.data(), 3000, n, line);
        out.resize(static_cast<size_t>(n));
        for (const core::triangle3df& t : w.all) {
            if (segmentHits(line, t)) {
                ++lineHits;
                EXPECT_TRUE(contains(out, t)) << "line query " << q;
            }
        }
        out.resize(3000);
    }
    // The checks above run only for triangles that touch, so these totals keep the test from
    // passing without having compared anything.
    EXPECT_GT(boxHits, 300);
    EXPECT_GT(lineHits, 100);
}

TEST(OctTreeSelector, SmallTreesCapacityAndTheFullQuery)
{
    std::vector<Tri> tris;
    // X equals the index, which spreads the triangles along one axis; corner(39) is (39, 3, 1).
    auto corner = [](int i) { return V(f32(i), f32((i * 7) % 5), f32((i * 3) % 4)); };
    for (int i = 0; i < 40; ++i)
        tris.push_back({corner(i), corner(i) + V(0, 0.1f, 0), corner(i) + V(0, 0, 0.1f)});
    SMesh* mesh = collision_test::makeMesh(tris);
    // All 40 triangles fit the limit of 40, so the root stays whole; the limit of 2 below forces
    // more than one level.
    COctTreeTriangleSelector whole(mesh, nullptr, 40);
    EXPECT_EQ(whole.getNodeCount(), 1);

    COctTreeTriangleSelector split(mesh, nullptr, 2);
    EXPECT_GT(split.getNodeCount(), 8);
    core::triangle3df out[40];
    // Starts at a wrong value to show that the count is written even when the capacity is 0.
    s32 n = 5;
    // Crosses the plane x = 39 at offsets (0.02, 0.02), inside a triangle whose legs are 0.1 long.
    const core::line3df through(corner(39) + V(-1, 0.02f, 0.02f), corner(39) + V(1, 0.02f, 0.02f));
    split.getTriangles(out, 0, n, through);
    EXPECT_EQ(n, 0);
    split.getTriangles(out, 40, n, through);
    ASSERT_GE(n, 1);
    EXPECT_LT(n, 40);
    // A box that touches the last triangle only at its plane x = 39 reaches it.
    split.getTriangles(out, 40, n, core::aabbox3df(corner(39), corner(39) + V(5, 1, 1)));
    // The triangle's first mesh vertex comes out as pointC, because the selector reverses each
    // triple.
    bool found = false;
    for (s32 i = 0; i < n; ++i)
        found = found || out[i].pointC == corner(39);
    EXPECT_TRUE(found);
    // The full query keeps mesh order.
    split.getTriangles(out, 40, n);
    EXPECT_EQ(out[7].pointC, corner(7));
    mesh->drop();

    // Ten triangles in one point cannot be separated by splitting, so the tree has to stop at the
    // root although the limit is 1.
    std::vector<Tri> point(10, Tri{V(1, 1, 1), V(1, 1, 1), V(1, 1, 1)});
    SMesh* dot = collision_test::makeMesh(point);
    COctTreeTriangleSelector single(dot, nullptr, 1);
    EXPECT_EQ(single.getNodeCount(), 1);
    dot->drop();

    SMesh* empty = collision_test::makeMesh({});
    COctTreeTriangleSelector none(empty, nullptr, 1);
    // n still holds 40 from the full query and must be reset to 0.
    none.getTriangles(out, 40, n, core::aabbox3df(-1, -1, -1, 1, 1, 1));
    EXPECT_EQ(n, 0);
    empty->drop();
}
