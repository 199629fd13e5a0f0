// The engine's node animators, their factory and their attribute exchange.

#include <gtest/gtest.h>

#include <cmath>

#include "CAttributes.h"
#include "CCubeSceneNode.h"
#include "CEmptySceneNode.h"
#include "CFileSystem.h"
#include "CNullDriver.h"
#include "CSceneManager.h"
#include "ICameraSceneNode.h"
#include "ISceneNodeAnimatorCollisionResponse.h"
#include "ISceneNodeAnimatorFactory.h"
#include "ISceneNodeFactory.h"
#include "IParticleSystemSceneNode.h"
#include "ITriangleSelector.h"
#include "animators/CSceneNodeAnimatorFlyCircle.h"
#include "animators/CSceneNodeAnimatorFlyStraight.h"
#include "animators/CSceneNodeAnimatorFollowSpline.h"
#include "animators/CSceneNodeAnimatorRotation.h"
#include "animators/CSceneNodeAnimatorTexture.h"
#include "os.h"
#include "../collision/CollisionTestSupport.h"
#include "../xml/FakeTextures.h"

using namespace vdr;
using namespace vdr::scene;
using collision_test::V;

namespace
{

// Compares component by component within the tolerance, and prints the position the node really
// has on failure, since a bare false from equals would not show how far off it is.
void expectAt(const ISceneNode& node, const core::vector3df& p, f32 tol = 1e-3f)
{
    EXPECT_TRUE(node.getPosition().equals(p, tol))
        << node.getPosition().X << ", " << node.getPosition().Y << ", " << node.getPosition().Z;
}

// Gives each test a null driver, a scene manager without a file system and a loose node outside
// the scene graph. The driver is declared before the manager because members are built in that
// order and the manager's constructor takes the driver.
struct AnimatorFixture : ::testing::Test
{
    AnimatorFixture()
        : driver(new (EMH_DEFAULT) video::CNullDriver(nullptr, core::dimension2d<s32>(320, 480))),
          smgr(new (EMH_DEFAULT) CSceneManager(driver, nullptr, nullptr))
    {
        // Pins the engine clock, so animators made through the manager start from a known time: a
        // delete animator of 50 ms is due at 1050.
        os::Timer::setTime(1000);
    }
    ~AnimatorFixture() override
    {
        // The manager goes before the driver it was built on.
        smgr->drop();
        driver->drop();
    }
    video::CNullDriver* driver;
    CSceneManager* smgr;
    CEmptySceneNode node{-1};
};

} // namespace

TEST_F(AnimatorFixture, FlyCircleStartsOnTheUAxisAndTurnsTowardV)
{
    // The speed is in radians per millisecond: pi / 2000 over 1000 ms is pi / 2, so the second
    // check sees exactly a quarter turn, from -x to -z.
    CSceneNodeAnimatorFlyCircle a(0, V(0, 0, 0), 10, 3.1415927f / 2000.0f, V(0, 1, 0));
    a.animateNode(&node, 0);
    expectAt(node, V(-10, 0, 0));
    a.animateNode(&node, 1000);
    expectAt(node, V(0, 0, -10));

    // A zero direction spans no plane to circle in, so the node is expected to sit on the centre
    // whatever the time.
    CSceneNodeAnimatorFlyCircle still(0, V(1, 2, 3), 10, 0.01f, V(0, 0, 0));
    still.animateNode(&node, 500);
    expectAt(node, V(1, 2, 3));

    // Read from attributes, a zero direction means +y.
    io::CAttributes* attr = new (EMH_DEFAULT) io::CAttributes();
    // The same animator writes and reads back its own settings, so centre and radius stay and just
    // the direction changes. At time 0 the node is then one radius from the centre along -x: 1 -
    // 10 = -9.
    still.serializeAttributes(attr);
    still.deserializeAttributes(attr);
    attr->drop();
    still.animateNode(&node, 0);
    expectAt(node, V(-9, 2, 3));
}

TEST_F(AnimatorFixture, FlyStraightHoldsTheEndOrLoopsAndSurvivesNoTime)
{
    struct Case
    {
        bool loop;
        u32 timeForWay, at;
        core::vector3df expected;
    };
    // The cases cover half way, the exact end, past the end, a second lap (15000 mod 10000 = 5000,
    // so half way again) and a way of no duration, where both modes must give the end point
    // instead of dividing by zero.
    for (const Case& c : {Case{false, 10000, 5000, V(50, 50, 50)}, Case{false, 10000, 10000, V(100, 100, 100)},
                          Case{false, 10000, 30000, V(100, 100, 100)}, Case{true, 10000, 15000, V(50, 50, 50)},
                          Case{true, 0, 1234, V(100, 100, 100)}, Case{false, 0, 0, V(100, 100, 100)}}) {
        CSceneNodeAnimatorFlyStraight a(V(0, 0, 0), V(100, 100, 100), c.timeForWay, c.loop, 0);
        a.animateNode(&node, c.at);
        SCOPED_TRACE(testing::Message() << c.loop << " " << c.timeForWay << " " << c.at);
        expectAt(node, c.expected, 1e-2f);
    }
}

TEST_F(AnimatorFixture, FollowSplinePassesItsPointsOnTime)
{
    core::array<core::vector3df> points;
    points.push_back(V(0, 0, 0));
    points.push_back(V(10, 5, 10));
    // Starts at 100 ms with speed 1, which is one point per second.
    CSceneNodeAnimatorFollowSpline a(100, points, 1.0f, 0.5f);
    for (u32 t : {100u, 1100u, 2100u}) {
        a.animateNode(&node, t);
        // Whole seconds since the start pick the point: 1100 gives 1, the second point; 2100 gives
        // 2, which wraps to the first again.
        expectAt(node, ((t - 100) / 1000) % 2 ? V(10, 5, 10) : V(0, 0, 0));
    }
    // Before its start the elapsed time wraps; the node stays on the path.
    a.animateNode(&node, 0);
    // Just finiteness is checked here: in 32 unsigned bits 0 - 100 is 4294967196, and where on the
    // path that lands is not pinned down.
    EXPECT_TRUE(std::isfinite(node.getPosition().X));

    core::array<core::vector3df> one;
    one.push_back(V(3, 3, 3));
    // With one point there is no segment to interpolate, so the node must stand on that point at
    // any time.
    CSceneNodeAnimatorFollowSpline single(0, one);
    single.animateNode(&node, 777);
    expectAt(node, V(3, 3, 3));
}

TEST_F(AnimatorFixture, FollowSplineEditorRoundTripDropsTheBlankPoint)
{
    io::SAttributeReadWriteOptions editor{io::EARWF_FOR_EDITOR};
    struct Case
    {
        std::vector<core::vector3df> in;
        size_t back;
    };
    // In editor mode a trailing zero point counts as blank and is dropped on reading, so a real
    // last point at the origin is lost too: three points in, two back. A single point is expected
    // to come back as two.
    for (const Case& c : {Case{{V(1, 1, 1), V(2, 2, 2), V(3, 3, 3)}, 3}, Case{{V(1, 1, 1), V(2, 2, 2), V(0, 0, 0)}, 2},
                          Case{{V(5, 5, 5)}, 2}}) {
        core::array<core::vector3df> points;
        for (const core::vector3df& p : c.in)
            points.push_back(p);
        CSceneNodeAnimatorFollowSpline a(0, points);
        io::CAttributes* attr = new (EMH_DEFAULT) io::CAttributes();
        a.serializeAttributes(attr, &editor);
        // Starts with no points, so whatever it holds afterwards came from the attributes.
        CSceneNodeAnimatorFollowSpline b(0, core::array<core::vector3df>());
        b.deserializeAttributes(attr, &editor);
        io::CAttributes* again = new (EMH_DEFAULT) io::CAttributes();
        // Written without the editor option this time, so the count shows the points really held:
        // two other attributes plus one for each point, for example 2 + 3 = 5.
        b.serializeAttributes(again);
        EXPECT_EQ(static_cast<size_t>(again->getAttributeCount()), 2 + c.back) << c.in.size();
        attr->drop();
        again->drop();
    }
}

TEST_F(AnimatorFixture, RotationComposesTheStepAndKeepsUnitLength)
{
    const core::quaternion step(core::vector3df(0.1f, 0.2f, 0.0f));
    CSceneNodeAnimatorRotation a(0, step);
    node.setRotation(core::quaternion());
    a.animateNode(&node, 20);
    const core::quaternion q = node.getRotation();
    EXPECT_NEAR(q.dotProduct(q), 1.0f, 1e-5f);
    // From the identity the turn is the step's angle twice.
    f32 stepAngle, angle;
    core::vector3df stepAxis, axis;
    // Works on a copy, because normalize changes the quaternion in place and step is const.
    core::quaternion(step).normalize().toAngleAxis(stepAngle, stepAxis);
    core::quaternion(q).toAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 2 * stepAngle, 1e-4f);
    EXPECT_TRUE(axis.equals(stepAxis, 1e-4f));

    a.animateNode(&node, 20);
    // Exact equality is intended: a repeated time must leave the rotation untouched, not merely
    // close.
    EXPECT_EQ(node.getRotation(), q) << "no time, no turn";

    // A second of steps: still unit length.
    for (u32 t = 30; t <= 1020; t += 10)
        a.animateNode(&node, t);
    const core::quaternion r = node.getRotation();
    EXPECT_NEAR(r.dotProduct(r), 1.0f, 1e-4f);
}

TEST_F(AnimatorFixture, TextureFramesThenTheLastAndGuardedTimes)
{
    CCubeSceneNode* cube = new (EMH_DEFAULT) CCubeSceneNode(1.0f, -1);
    xmltest::FakeTexture* t[3] = {new (EMH_DEFAULT) xmltest::FakeTexture("a"),
                                  new (EMH_DEFAULT) xmltest::FakeTexture("b"),
                                  new (EMH_DEFAULT) xmltest::FakeTexture("c")};
    core::array<video::ITexture*> list;
    for (auto* x : t)
        list.push_back(x);

    {
        CSceneNodeAnimatorTexture once(list, 250, false, 0);
        // At 250 ms a frame, 500 / 250 = 2 is the last texture; 750 would give 3, past the end, so
        // the last one is held from there on.
        const video::ITexture* expected[] = {t[0], t[1], t[2], t[2], t[2]};
        u32 i = 0;
        for (u32 time : {0u, 250u, 500u, 750u, 5000u}) {
            once.animateNode(cube, time);
            EXPECT_EQ(cube->getMaterial(0).getTexture(0), expected[i++]) << time;
        }

        // Looping, the same 750 ms wraps: 3 mod 3 = 0, the first texture.
        CSceneNodeAnimatorTexture looping(list, 250, true, 0);
        looping.animateNode(cube, 750);
        EXPECT_EQ(cube->getMaterial(0).getTexture(0), t[0]);

        // A frame time of zero must not be divided by; the first texture is shown.
        CSceneNodeAnimatorTexture noTime(list, 0, true, 0);
        noTime.animateNode(cube, 600);
        EXPECT_EQ(cube->getMaterial(0).getTexture(0), t[0]);

        // A null entry is a frame of its own: 30 / 10 = 3 selects it and the cube's texture is
        // cleared.
        list.push_back(nullptr);
        CSceneNodeAnimatorTexture withGap(list, 10, true, 0);
        withGap.animateNode(cube, 30);
        EXPECT_EQ(cube->getMaterial(0).getTexture(0), nullptr);
        // One reference from new and one for each of the four animators still alive in this block
        // makes five.
        EXPECT_EQ(t[1]->getReferenceCount(), 5) << "ours, each animator's and none for the cube";
    }
    cube->drop();
    // The animators and the cube are gone by now, so drop returns true just if nobody leaked a
    // reference.
    for (auto* x : t)
        EXPECT_TRUE(x->drop());
}

TEST_F(AnimatorFixture, DeletionOneMillisecondAfterItsTimeUnlessEditing)
{
    ISceneNode* n = smgr->addEmptySceneNode();
    ISceneNodeAnimator* a = smgr->createDeleteAnimator(50);
    // The clock stood at 1000 on creation, so 1050 is the due time itself; the node must survive
    // it and go at 1051.
    a->animateNode(n, 1050);
    // The scene is drawn before each count so that a removal queued by the animator takes effect.
    smgr->drawAll();
    ASSERT_EQ(smgr->getRootSceneNode()->getChildren().size(), 1u);

    // With the editor parameter set, the time that would delete the node has no effect.
    smgr->getParameters()->setAttribute("VDR_Editor", true);
    a->animateNode(n, 1051);
    smgr->drawAll();
    ASSERT_EQ(smgr->getRootSceneNode()->getChildren().size(), 1u);

    smgr->getParameters()->setAttribute("VDR_Editor", false);
    a->animateNode(n, 1051);
    smgr->drawAll();
    EXPECT_EQ(smgr->getRootSceneNode()->getChildren().size(), 0u);
    // The animator was driven by hand and never attached, so the test holds its own reference and
    // the node's removal does not end it.
    a->drop();
}

TEST_F(AnimatorFixture, CollisionResponseGravityScaleCloneAndRebinding)
{
    ISceneNodeAnimatorCollisionResponse* a =
        smgr->createCollisionResponseAnimator(nullptr, &node, V(30, 60, 30), V(0, -10, 0));
    // The factory method takes gravity per second and stores it per millisecond: -10 / 1000 =
    // -0.01. The attributes and the clone must carry the stored value without scaling it again.
    EXPECT_TRUE(a->getGravity().equals(V(0, -0.01f, 0)));
    io::CAttributes* attr = new (EMH_DEFAULT) io::CAttributes();
    a->serializeAttributes(attr);
    EXPECT_TRUE(attr->getAttributeAsVector3d("Gravity").equals(V(0, -0.01f, 0)));
    attr->drop();
    ISceneNodeAnimatorCollisionResponse* clone = static_cast<ISceneNodeAnimatorCollisionResponse*>(a->createClone());
    EXPECT_TRUE(clone->getGravity().equals(V(0, -0.01f, 0)));
    clone->drop();
    // The setter takes the stored unit as it is, so -10 here is a thousand times stronger than -10
    // at creation.
    a->setGravity(V(0, -10, 0));
    EXPECT_EQ(a->getGravity(), V(0, -10, 0));

    // A first step on another node only binds.
    CEmptySceneNode other(-1);
    // The animator was created for the fixture's node, so this is a change of node. If the step
    // also applied gravity, the node would leave (5, 5, 5).
    other.setPosition(V(5, 5, 5));
    a->animateNode(&other, 2000);
    expectAt(other, V(5, 5, 5));
    EXPECT_FALSE(a->isFalling());
    a->drop();
}

TEST_F(AnimatorFixture, CollisionResponseKeepsACameraLookingTheSameWay)
{
    // A floor at y = 0 and a camera dropping onto it.
    std::vector<collision_test::Tri> tris;
    // The quad spans -500 to 500 in x and z. The edges are given z first, then x, so that their
    // cross product points up, towards the falling camera.
    collision_test::addQuad(tris, V(-500, 0, -500), V(0, 0, 1000), V(1000, 0, 0));
    SMesh* floor = collision_test::makeMesh(tris);
    ITriangleSelector* world = smgr->createTriangleSelector(floor, smgr->addEmptySceneNode());
    floor->drop();
    ICameraSceneNode* cam = smgr->addCameraSceneNode(nullptr, V(0, 100, 0), V(0, 100, 100));
    ISceneNodeAnimatorCollisionResponse* a =
        smgr->createCollisionResponseAnimator(world, cam, V(30, 60, 30), V(0, -1000, 0));
    cam->addAnimator(a);
    // The animator is stepped by hand through almost two seconds in 10 ms steps; the scene is
    // never drawn, so nothing else advances it.
    for (u32 t = 1010; t < 3000; t += 10)
        a->animateNode(cam, t);
    // The ellipsoid's vertical radius is 60, so its centre comes to rest 60 above the floor.
    EXPECT_NEAR(cam->getPosition().Y, 60.0f, 0.1f);
    EXPECT_FALSE(a->isFalling());
    // The target must sink with the camera. Left at y = 100 while the camera stands at 60, the
    // difference would be (0, 40, 100) and the view would tilt upwards.
    EXPECT_TRUE((cam->getTarget() - cam->getPosition()).equals(V(0, 0, 100), 1e-2f));

    a->setWorld(nullptr);
    EXPECT_FALSE(a->isFalling());
    a->drop();
    world->drop();
}

TEST_F(AnimatorFixture, FactoryMakesAndAttachesAllNineByName)
{
    ISceneNodeAnimatorFactory* f = smgr->getDefaultSceneNodeAnimatorFactory();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->getCreatableSceneNodeAnimatorTypeCount(), 9u);
    ISceneNode* target = smgr->addEmptySceneNode();
    for (u32 i = 0; i < 9; ++i) {
        const c8* name = f->getCreateableSceneNodeAnimatorTypeName(i);
        // The two overloads must agree, which ties the index order to the order of the type enum.
        EXPECT_STREQ(name, f->getCreateableSceneNodeAnimatorTypeName(static_cast<ESCENE_NODE_ANIMATOR_TYPE>(i)));
        ISceneNodeAnimator* a = f->createSceneNodeAnimator(name, target);
        ASSERT_NE(a, nullptr) << name;
        EXPECT_EQ(a->getType(), static_cast<ESCENE_NODE_ANIMATOR_TYPE>(i));
        // One reference belongs to the caller and one to the target node; dropping the first
        // leaves the node as owner.
        EXPECT_EQ(a->getReferenceCount(), 2) << name;
        a->drop();
    }
    EXPECT_EQ(target->getAnimators().size(), 9u);

    // Names are matched exactly, case included: "rotation" works further down, "Rotation" does
    // not. Empty and null names must fail without a crash.
    for (const c8* bad : {"Rotation", "flycircle", "", static_cast<const c8*>(nullptr)})
        EXPECT_EQ(f->createSceneNodeAnimator(bad, target), nullptr);
    EXPECT_EQ(f->createSceneNodeAnimator(static_cast<ESCENE_NODE_ANIMATOR_TYPE>(9), target), nullptr);
    EXPECT_EQ(f->getCreateableSceneNodeAnimatorTypeName(9u), nullptr);
    EXPECT_EQ(f->getCreateableSceneNodeAnimatorType(9), ESNAT_UNKNOWN);
    // Without a target nothing is attached, so the caller holds the sole reference.
    ISceneNodeAnimator* loose = f->createSceneNodeAnimator("rotation", nullptr);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->getReferenceCount(), 1);
    loose->drop();
}

namespace
{

// Flattens the attributes to "name=value" in their written order, so two animators can be compared
// at once and a mismatch prints readable text.
std::vector<std::string> attributeStrings(ISceneNodeAnimator* a)
{
    io::CAttributes* attr = new (EMH_DEFAULT) io::CAttributes();
    a->serializeAttributes(attr);
    std::vector<std::string> out;
    for (s32 i = 0; i < attr->getAttributeCount(); ++i)
        out.push_back(std::string(attr->getAttributeName(i)) + "=" + attr->getAttributeAsString(i).c_str());
    attr->drop();
    return out;
}

} // namespace

TEST(AnimatorScene, EveryAnimatorKeepsItsTypeAndSettingsThroughAnXmlScene)
{
    video::CNullDriver* driver = new (EMH_DEFAULT) video::CNullDriver(nullptr, core::dimension2d<s32>(320, 480));
    io::CFileSystem* fs = new (EMH_DEFAULT) io::CFileSystem();
    CSceneManager* smgr = new (EMH_DEFAULT) CSceneManager(driver, fs, nullptr);
    // A second manager loads the scene, so what it holds can come from the file alone.
    CSceneManager* fresh = new (EMH_DEFAULT) CSceneManager(driver, fs, nullptr);
    ISceneNode* holder = smgr->addEmptySceneNode();
    holder->setName("holder");

    // A particle system with every affector beside it; the reader makes both
    // nodes through the default node factory.
    IParticleSystemSceneNode* ps = smgr->addParticleSystemSceneNode(true, nullptr, 5, V(1, 2, 3));
    ps->setName("sparks");
    // These settings are chosen by hand so that a value lost in the file shows up as a difference.
    ps->setParticlesAreGlobal(false);
    ps->setParticleSize(core::dimension2d<f32>(2, 3));
    IParticleAffector* affectors[] = {ps->createFadeOutParticleAffector(video::SColor(10, 20, 30, 40), 250),
                                      ps->createGravityAffector(V(0, -0.5f, 0), 900),
                                      ps->createSizeAffector(4.0f, 12.0f, 30, 40),
                                      ps->createSpinAffector(750, 3.0f),
                                      ps->createAttractionAffector(V(0, 0, 0)),
                                      ps->createRotationAffector()};
    for (IParticleAffector* a : affectors) {
        ps->addAffector(a);
        a->drop();
    }

    core::array<core::vector3df> points;
    for (f32 k : {1.0f, 2.0f, 3.0f})
        points.push_back(V(k, k * 2, -k));
    // The order matters: it follows the type enum, with the two camera animators added last,
    // because the check after loading expects the running index to equal each type.
    ISceneNodeAnimator* made[] = {
        smgr->createFlyCircleAnimator(V(1, 2, 3), 7.5f, 0.25f, V(0, 0, 1)),
        smgr->createFlyStraightAnimator(V(1, 1, 1), V(9, 8, 7), 1234, true),
        smgr->createFollowSplineAnimator(0, points, 2.5f, 0.25f),
        smgr->createRotationAnimator(V(0.1f, 0.2f, 0.3f)),
        smgr->createTextureAnimator(core::array<video::ITexture*>(), 125, false),
        smgr->createDeleteAnimator(100),
        smgr->createCollisionResponseAnimator(nullptr, holder, V(1, 2, 3), V(0, -5, 0), V(0, 4, 0)),
    };
    for (ISceneNodeAnimator* a : made) {
        holder->addAnimator(a);
        a->drop();
    }
    ISceneNodeAnimatorFactory* f = smgr->getDefaultSceneNodeAnimatorFactory();
    // The factory has already attached the animator to the holder, so the returned reference is
    // dropped at once.
    f->createSceneNodeAnimator(ESNAT_CAMERA_FPS, holder)->drop();
    f->createSceneNodeAnimator(ESNAT_CAMERA_MAYA, holder)->drop();

    const std::string file = testing::TempDir() + "animators_scene.xml";
    ASSERT_TRUE(smgr->saveScene(file.c_str()));

    ASSERT_TRUE(fresh->loadScene(file.c_str()));
    ISceneNode* loaded = fresh->getSceneNodeFromName("holder");
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->getAnimators().size(), 9u);
    auto it = holder->getAnimators().begin();
    u32 i = 0;
    for (ISceneNodeAnimator* a : loaded->getAnimators()) {
        EXPECT_EQ(a->getType(), static_cast<ESCENE_NODE_ANIMATOR_TYPE>(i++));
        // This also catches a unit applied twice: the collision gravity of -5 is saved as -0.005
        // and must be read back as just that.
        EXPECT_EQ(attributeStrings(a), attributeStrings(*it)) << SceneNodeAnimatorTypeNames[a->getType()];
        ++it;
    }

    ISceneNode* sparks = fresh->getSceneNodeFromName("sparks");
    ASSERT_NE(sparks, nullptr);
    EXPECT_EQ(sparks->getType(), ESNT_PARTICLE_SYSTEM);
    EXPECT_EQ(sparks->getID(), 5);
    io::CAttributes* written = new (EMH_DEFAULT) io::CAttributes();
    io::CAttributes* read = new (EMH_DEFAULT) io::CAttributes();
    ps->serializeAttributes(written);
    sparks->serializeAttributes(read);
    std::vector<std::string> expected, got;
    // Both sets pass through the same filter, so the comparison stays exact in names, values and
    // order for everything that is made again.
    for (io::CAttributes* set : {written, read})
        for (s32 k = 0; k < set->getAttributeCount(); ++k) {
            const std::string name = set->getAttributeName(k);
            // Attraction and rotation affectors write only their entry and
            // are not made again.
            const std::string kind = set->getAttributeAsString(k).c_str();
            if (name == "Affector" && (kind == "Attract" || kind == "Rotate"))
                continue;
            (set == written ? expected : got).push_back(name + "=" + kind);
        }
    EXPECT_EQ(got, expected);
    written->drop();
    read->drop();
    std::remove(file.c_str());
    // Both managers share the driver and the file system, so those two are dropped last.
    fresh->drop();
    smgr->drop();
    fs->drop();
    driver->drop();
}
