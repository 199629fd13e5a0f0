/*
 * Checks the scene collision manager in three areas: turning pixels into rays and back, picking
 * scene nodes by their boxes, and hitting or sliding along triangles. The first two run on a scene
 * with a null driver of fixed size, where transforms must be brought up to date by hand before a
 * query. The triangle tests need neither driver nor camera: they build a mesh, wrap it in a
 * selector and pass that to the manager. Hits are compared with a slower search in double
 * precision, and movement is run step by step until it settles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "CNullDriver.h"
#include "CSceneManager.h"
#include "CollisionTestSupport.h"
#include "ICameraSceneNode.h"
#include "IMeshSceneNode.h"
#include "ISceneCollisionManager.h"
#include "collision/CTriangleSelector.h"

using namespace vdr;
using namespace vdr::scene;
using collision_test::Tri;
using collision_test::V;

namespace
{

// Draws nothing, but gives the manager a screen of 480 by 320 and an orientation that a test can
// change between two calls. The pixel (240, 160) used below is the centre of this screen.
class OrientedDriver : public video::CNullDriver
{
public:
    OrientedDriver() : CNullDriver(nullptr, core::dimension2d<s32>(480, 320)) {}
    video::E_ORTHO_ORIENTATION getOrientation3D() const override { return Orientation; }
    video::E_ORTHO_ORIENTATION Orientation = video::EOO_0;
};

struct CollisionFixture : ::testing::Test
{
    // The members are set up in the order of their declaration, so driver has to stay declared
    // before smgr, and smgr before coll.
    CollisionFixture()
        : driver(new (EMH_DEFAULT) OrientedDriver()), smgr(new (EMH_DEFAULT) CSceneManager(driver, nullptr, nullptr)),
          coll(smgr->getSceneCollisionManager())
    {}
    ~CollisionFixture() override
    {
        // The scene manager was built on the driver, so it is released first. The collision
        // manager came from it and is not dropped here.
        smgr->drop();
        driver->drop();
    }

    ICameraSceneNode* addCamera(const core::vector3df& pos, const core::vector3df& target)
    {
        ICameraSceneNode* cam = smgr->addCameraSceneNode(nullptr, pos, target);
        refresh();
        return cam;
    }
    // No frame is drawn in these tests, so the passes that update the nodes and then the camera
    // are run by hand. Call it after adding or scaling a node and before the next query.
    void refresh()
    {
        smgr->getRootSceneNode()->OnAnimate(0);
        if (ICameraSceneNode* cam = smgr->getActiveCamera())
            cam->OnRegisterSceneNode();
    }

    OrientedDriver* driver;
    CSceneManager* smgr;
    ISceneCollisionManager* coll;
};

} // namespace

TEST_F(CollisionFixture, RayThroughTheCentreMeetsTheGroundAtTheTarget)
{
    addCamera(V(0, 1000, -1000), V(0, 0, 0));
    const core::line3df ray = coll->getRayFromScreenCoordinates(core::position2d<s32>(240, 160));
    EXPECT_TRUE(ray.start.equals(V(0, 1000, -1000), 1e-3f));
    // The fraction of the ray at which Y reaches 0. A ray from Y = 1000 down to Y = -1000 would
    // give 1000 / 2000 = 0.5.
    const f32 t = ray.start.Y / (ray.start.Y - ray.end.Y);
    const core::vector3df ground = ray.start + (ray.end - ray.start) * t;
    EXPECT_NEAR(ground.X, 0.0f, 1e-3f);
    EXPECT_NEAR(ground.Z, 0.0f, 1e-3f);
}

TEST_F(CollisionFixture, ProjectionAndRayAgreeWithinAPixel)
{
    addCamera(V(0, 1000, -1000), V(0, 0, 0));
    // A fixed seed gives the same pixels in each run, so a failing index can be looked at again.
    std::mt19937 rng(42);
    std::uniform_int_distribution<s32> px(0, 479), py(0, 319);
    // The points keep away from both ends of the ray, the near one being where the projection is
    // most sensitive.
    std::uniform_real_distribution<f32> along(0.05f, 0.95f);
    for (int i = 0; i < 200; ++i) {
        const core::position2d<s32> pos(px(rng), py(rng));
        const core::line3df ray = coll->getRayFromScreenCoordinates(pos);
        const core::vector3df p = ray.start + (ray.end - ray.start) * along(rng);
        const core::position2d<s32> back = coll->getScreenCoordinatesFrom3DPosition(p);
        // One pixel of difference is allowed, because the projection has to come back to whole
        // pixels.
        EXPECT_LE(std::abs(back.X - pos.X), 1) << i;
        EXPECT_LE(std::abs(back.Y - pos.Y), 1) << i;
    }
}

// The steps build on one another: the answers without a camera must be read before addCamera, and
// the plain ray must be taken before the driver is turned.
TEST_F(CollisionFixture, MissingCameraPointsBehindAndTurnedScreens)
{
    // No camera: fixed answers.
    EXPECT_EQ(coll->getScreenCoordinatesFrom3DPosition(V(0, 0, 0)), core::position2d<s32>(-1000, -1000));
    const core::line3df zero = coll->getRayFromScreenCoordinates(core::position2d<s32>(10, 10));
    EXPECT_EQ(zero.start, V(0, 0, 0));
    EXPECT_EQ(zero.end, V(0, 0, 0));
    EXPECT_EQ(coll->getSceneNodeFromScreenCoordinatesBB(core::position2d<s32>(10, 10)), nullptr);

    addCamera(V(0, 0, 0), V(0, 0, 100));
    // A point behind the camera gets a different answer from a missing camera, so a caller can
    // tell the two apart.
    EXPECT_EQ(coll->getScreenCoordinatesFrom3DPosition(V(0, 0, -50)), core::position2d<s32>(-10000, -10000));
    EXPECT_EQ(coll->getScreenCoordinatesFrom3DPosition(V(0, 0, 50)), core::position2d<s32>(240, 160));

    // Orientation 2 turns the screen half round: (x, y) is the internal
    // pixel (w - x, h - y), and projection maps back.
    const core::line3df plain = coll->getRayFromScreenCoordinates(core::position2d<s32>(480 - 100, 320 - 40));
    driver->Orientation = video::EOO_180;
    // Pixel (100, 40) on the turned screen is (380, 280) inside, the pixel of the plain ray above,
    // so both rays must end at the same point.
    const core::line3df turned = coll->getRayFromScreenCoordinates(core::position2d<s32>(100, 40));
    EXPECT_TRUE(turned.end.equals(plain.end, 1e-2f));
    const core::position2d<s32> back = coll->getScreenCoordinatesFrom3DPosition((turned.start + turned.end) * 0.5f);
    EXPECT_LE(std::abs(back.X - 100), 1);
    EXPECT_LE(std::abs(back.Y - 40), 1);
}

TEST_F(CollisionFixture, PickingByBoxes)
{
    // The camera looks along z through cubes of edge 10. Their ids 1, 2, 4, 8, 16 and 32 are
    // single bits, so that a mask can pick out any set of them.
    addCamera(V(0, 0, -100), V(0, 0, 0));
    IMeshSceneNode* far = smgr->addCubeSceneNode(10, nullptr, 1, V(0, 0, 60));
    IMeshSceneNode* nearest = smgr->addCubeSceneNode(10, nullptr, 2, V(0, 0, 0));
    IMeshSceneNode* middle = smgr->addCubeSceneNode(10, nullptr, 4, V(0, 0, 30));
    smgr->addCubeSceneNode(10, nullptr, 8, V(50, 0, 0)); // off the ray
    refresh();
    const core::line3df ray(V(0, 0, -100), V(0, 0, 1000));
    EXPECT_EQ(coll->getSceneNodeFromRayBB(ray), nearest);
    EXPECT_EQ(coll->getSceneNodeFromScreenCoordinatesBB(core::position2d<s32>(240, 160)), nearest);
    EXPECT_EQ(coll->getSceneNodeFromCameraBB(smgr->getActiveCamera()), nearest);

    // The mask skips a node itself, not what lies below it.
    EXPECT_EQ(coll->getSceneNodeFromRayBB(ray, 4 | 1), middle);
    // The child spans z from -3 to -1, inside its parent's box, which starts at -5. An unmasked
    // ray would meet the parent first.
    IMeshSceneNode* child = smgr->addCubeSceneNode(2, nearest, 16, V(0, 0, -2));
    refresh();
    EXPECT_EQ(coll->getSceneNodeFromRayBB(ray, 16), child);

    // Debug objects are skipped on request; invisible nodes hide their
    // subtree; a node that cannot be inverted hides its subtree too.
    nearest->setIsDebugObject(true);
    // With mask 0 all ids take part. The parent is passed over as a debug object, but its child is
    // still searched.
    EXPECT_EQ(coll->getSceneNodeFromRayBB(ray, 0, true), child);
    nearest->setIsDebugObject(false);
    nearest->setVisible(false);
    EXPECT_EQ(coll->getSceneNodeFromRayBB(ray), middle);
    nearest->setVisible(true);
    // A zero scale has no inverse, so the ray cannot be brought into the node's space. The node
    // stays that way for the rest of the test, which leaves the middle cube as the nearest hit.
    nearest->setScale(V(0, 0, 0));
    refresh();
    EXPECT_EQ(coll->getSceneNodeFromRayBB(ray), middle);

    // Equal distances: the first in depth-first order stays.
    IMeshSceneNode* twin = smgr->addCubeSceneNode(10, nullptr, 32, V(0, 0, 30));
    refresh();
    EXPECT_EQ(coll->getSceneNodeFromRayBB(ray), middle);
    EXPECT_EQ(coll->getSceneNodeFromRayBB(ray, 32), twin);
    (void)far;
}

namespace
{

// Double-precision nearest hit of the open segment, edges inclusive.
bool referenceHit(const core::line3df& ray, const std::vector<Tri>& tris, double& outDist)
{
    // A small vector in doubles, so that the reference does not share the rounding of the engine's
    // float maths.
    struct D3
    {
        double x, y, z;
        D3 operator-(const D3& o) const { return {x - o.x, y - o.y, z - o.z}; }
        D3 operator+(const D3& o) const { return {x + o.x, y + o.y, z + o.z}; }
        D3 operator*(double s) const { return {x * s, y * s, z * s}; }
        double dot(const D3& o) const { return x * o.x + y * o.y + z * o.z; }
        D3 cross(const D3& o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
    };
    auto d3 = [](const core::vector3df& v) { return D3{v.X, v.Y, v.Z}; };
    // The direction is not normalised, so the u found below is a fraction of the segment and not a
    // distance.
    const D3 s = d3(ray.start), dir = d3(ray.end) - s;
    const double len = std::sqrt(dir.dot(dir));
    bool found = false;
    outDist = 1e300;
    for (const Tri& t : tris) {
        const D3 a = d3(t.a), b = d3(t.b), c = d3(t.c);
        const D3 n = (b - a).cross(c - a);
        const double nd = n.dot(dir);
        // Skips triangles without area and those parallel to the segment, which would make the
        // division below meaningless. The sign is not looked at, so both faces count as hits.
        if (std::fabs(nd) < 1e-12)
            continue;
        // Where the segment crosses the triangle's plane. From z = 0 to z = 50 with the plane at z
        // = 10, u is 10 / 50 = 0.2, and u * len is the distance 10.
        const double u = n.dot(a - s) / nd;
        if (u <= 0 || u >= 1)
            continue;
        const D3 p = s + dir * u;
        const D3 e[3] = {b - a, c - b, a - c};
        const D3 v[3] = {a, b, c};
        bool inside = true;
        // The point is inside when it lies on the inner side of all three edges, measured against
        // the triangle's own normal. This holds for either winding, and zero counts, so a point on
        // an edge is a hit.
        for (int k = 0; k < 3; ++k)
            inside = inside && e[k].cross(p - v[k]).dot(n) >= 0;
        if (inside && u * len < outDist) {
            outDist = u * len;
            found = true;
        }
    }
    return found;
}

} // namespace

TEST(CollisionPoint, NearestHitMatchesADoublePrecisionReference)
{
    // Triangles and segments both come from this generator, so an extra draw anywhere shifts all
    // that follows.
    std::mt19937 rng(7);
    std::uniform_real_distribution<f32> pos(-100, 100), size(-20, 20), big(-150, 150);
    std::vector<Tri> tris;
    for (int i = 0; i < 5000; ++i) {
        const core::vector3df c(pos(rng), pos(rng), pos(rng));
        // Every tenth triangle is large, so a hit can be far nearer than any
        // of its corners.
        std::uniform_real_distribution<f32>& d = (i % 10 == 0) ? big : size;
        tris.push_back({c + V(d(rng), d(rng), d(rng)), c + V(d(rng), d(rng), d(rng)), c + V(d(rng), d(rng), d(rng))});
    }
    SMesh* mesh = collision_test::makeMesh(tris);
    CTriangleSelector* selector = new (EMH_DEFAULT) CTriangleSelector(mesh, nullptr);
    // The point query works on the selector alone, so the scene manager gets no driver.
    CSceneManager* smgr = new (EMH_DEFAULT) CSceneManager(nullptr, nullptr, nullptr);
    ISceneCollisionManager* coll = smgr->getSceneCollisionManager();

    int hits = 0, mismatches = 0;
    for (int i = 0; i < 1000; ++i) {
        const core::line3df ray(V(pos(rng), pos(rng), pos(rng)), V(pos(rng), pos(rng), pos(rng)));
        core::vector3df p;
        core::triangle3df t;
        double ref = 0;
        const bool expected = referenceHit(ray, tris, ref);
        const bool got = coll->getCollisionPoint(ray, selector, p, t);
        // A disagreement is counted and not failed at once; the limit after the loop allows for
        // two of them.
        if (got != expected) {
            ++mismatches;
            continue;
        }
        if (!got)
            continue;
        ++hits;
        // The allowed error grows with the distance: about 0.001 close to the start and 0.1 at a
        // distance of 100.
        EXPECT_NEAR(p.getDistanceFrom(ray.start), ref, 1e-3 * (1 + ref)) << "segment " << i;
        EXPECT_TRUE(t.isPointInside(p));
    }
    // Grazing an edge may tip float and double apart once in a while.
    EXPECT_LE(mismatches, 2);
    // Without enough hits the comparisons above would prove little, as two misses also agree.
    EXPECT_GT(hits, 300);

    core::vector3df p(9, 9, 9);
    core::triangle3df t;
    // A null selector is a plain miss, and the output point keeps its old value.
    EXPECT_FALSE(coll->getCollisionPoint(core::line3df(V(0, 0, 0), V(1, 0, 0)), nullptr, p, t));
    EXPECT_EQ(p, V(9, 9, 9));

    smgr->drop();
    selector->drop();
    mesh->drop();
}

// The corners of the huge triangle are 1000 or more away, those of the small one only about 20. A
// search that ruled triangles out by the distance of their corners would return z = 20 instead of
// 10.
TEST(CollisionPoint, LargeTriangleHitNearerThanItsCornersIsFound)
{
    std::vector<Tri> tris;
    tris.push_back({V(-1, -1, 20), V(1, -1, 20), V(0, 1, 20)});                // small, at z = 20
    tris.push_back({V(-1000, -1000, 10), V(1000, -1000, 10), V(0, 1000, 10)}); // huge, at z = 10
    SMesh* mesh = collision_test::makeMesh(tris);
    CTriangleSelector selector(mesh, nullptr);
    CSceneManager* smgr = new (EMH_DEFAULT) CSceneManager(nullptr, nullptr, nullptr);
    core::vector3df p;
    core::triangle3df t;
    ASSERT_TRUE(
        smgr->getSceneCollisionManager()->getCollisionPoint(core::line3df(V(0, 0, 0), V(0, 0, 50)), &selector, p, t));
    EXPECT_TRUE(p.equals(V(0, 0, 10), 1e-4f));
    smgr->drop();
    mesh->drop();
}

namespace
{

// A mesh, its selector and a scene manager for moving one ellipsoid. The triangle last reported is
// kept in tri between steps, while the position is left to the caller, so several walkers can
// share one world.
struct ResponseWorld
{
    explicit ResponseWorld(const std::vector<Tri>& tris)
        : mesh(collision_test::makeMesh(tris)), selector(new (EMH_DEFAULT) CTriangleSelector(mesh, nullptr)),
          smgr(new (EMH_DEFAULT) CSceneManager(nullptr, nullptr, nullptr))
    {}
    ~ResponseWorld()
    {
        smgr->drop();
        selector->drop();
        mesh->drop();
    }
    // One frame of movement: the result is the new position, to be passed in again for the next
    // frame. The falling flag and tri are overwritten by the call.
    core::vector3df step(const core::vector3df& pos, const core::vector3df& move, const core::vector3df& gravity,
                         bool& falling)
    {
        return smgr->getSceneCollisionManager()->getCollisionResultPosition(selector, pos, radius, move, tri, falling,
                                                                            0.0005f, gravity);
    }
    SMesh* mesh;
    CTriangleSelector* selector;
    CSceneManager* smgr;
    // Half the extent along each axis. It explains the resting places below: 60 above the floor
    // and 30 before the wall.
    core::vector3df radius{30, 60, 30};
    core::triangle3df tri;
};

} // namespace

TEST(CollisionResponse, EllipsoidRestsOnTheFloorFallsOffALedgeAndStopsAtAWall)
{
    std::vector<Tri> tris;
    // A floor y = 0 over x in [-500, 0] facing up, ending in a ledge at x = 0,
    // and a wall z = 300 facing -z.
    collision_test::addQuad(tris, V(-500, 0, -500), V(0, 0, 1000), V(500, 0, 0));
    // The order of the edges sets the side that blocks: (0, 500, 0) × (500, 0, 0) points to -z,
    // towards the walker.
    collision_test::addQuad(tris, V(-500, 0, 300), V(0, 500, 0), V(500, 0, 0));
    ResponseWorld w(tris);
    const core::vector3df gravity(0, -10, 0);

    // Dropped from 200: it comes to rest at floor + 60 and stops falling.
    core::vector3df pos(-250, 200, 0);
    // Starts as true, so the false expected below must have been written by a step.
    bool falling = true;
    // Forty steps of 10 could fall 400, far more than the 140 down to rest, so the last steps test
    // that the body stays put.
    for (int i = 0; i < 40; ++i)
        pos = w.step(pos, V(0, 0, 0), gravity, falling);
    EXPECT_NEAR(pos.Y, 60.0f, 0.1f);
    EXPECT_FALSE(falling);
    EXPECT_NEAR(w.tri.pointA.Y, 0.0f, 1e-3f);

    // Walking toward the wall ends 30 before it.
    core::vector3df walker = pos;
    // Unhindered, this would reach z = 800. The height is checked too, because the wall must not
    // lift or sink the walker while gravity goes on pulling.
    for (int i = 0; i < 40; ++i)
        walker = w.step(walker, V(0, 0, 20), gravity, falling);
    EXPECT_NEAR(walker.Z, 270.0f, 0.1f);
    EXPECT_NEAR(walker.Y, 60.0f, 0.1f);

    // Walking off the edge at x = 0: it falls.
    core::vector3df runner = pos;
    // From x = -250, steps of 20 pass the edge after 13 of the 30, which leaves enough of them to
    // fall below the floor.
    for (int i = 0; i < 30; ++i)
        runner = w.step(runner, V(20, 0, 0), gravity, falling);
    EXPECT_TRUE(falling);
    EXPECT_LT(runner.Y, 0.0f);

    // Null selector or a zero radius leave everything untouched.
    core::triangle3df keep(V(1, 2, 3), V(4, 5, 6), V(7, 8, 9));
    bool flag = true;
    ISceneCollisionManager* coll = w.smgr->getSceneCollisionManager();
    // The position comes back without the move added, and neither the flag nor the triangle is
    // written.
    EXPECT_EQ(coll->getCollisionResultPosition(nullptr, pos, w.radius, V(1, 0, 0), keep, flag), pos);
    // One zero component is enough to refuse the radius, even though the other two are valid.
    EXPECT_EQ(coll->getCollisionResultPosition(w.selector, pos, V(1, 0, 1), V(1, 0, 0), keep, flag), pos);
    EXPECT_TRUE(flag);
    EXPECT_EQ(keep.pointA, V(1, 2, 3));
}
