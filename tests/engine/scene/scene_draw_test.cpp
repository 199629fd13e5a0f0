/*
 * Drives whole frames through the scene manager and checks what reaches the recording driver and
 * nodes. Nodes attached to the root register themselves when drawAll walks the tree; the manager
 * culls them, sorts them into lists by pass and then renders the lists, while the test nodes log
 * their id and the pass. The tests compare that log, or the counters the manager publishes as
 * parameters, with values worked out by hand or by an independent culling test. One fixture serves
 * a whole test, so the log is cleared after setup or between frames where earlier calls would
 * disturb the comparison.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "AllocationCounter.h"
#include "CAttributes.h"
#include "SceneTestSupport.h"
#include "os.h"

using namespace vdr;
using namespace vdr::scene;
using scene_test::Call;
using scene_test::CallKind;
using scene_test::TestAnimator;
using scene_test::TestNode;
using namespace scene_test;

namespace
{

using SceneDraw = scene_test::SceneFixture;

//! Two materials with m1 < m2 and not m2 < m1.
void orderedMaterials(video::SMaterial& m1, video::SMaterial& m2)
{
    // Which type sorts first is not assumed: the pair is swapped if needed, so callers may rely on
    // m1 coming before m2.
    m1.setMaterialType(video::EMT_SOLID);
    m2.setMaterialType(video::EMT_LIGHTMAP);
    if (m2 < m1)
        std::swap(m1, m2);
    ASSERT_TRUE(m1 < m2);
    ASSERT_FALSE(m2 < m1);
}

s32 statistic(ISceneManager* smgr, const c8* name)
{
    // The manager publishes its counters as integer parameters, and they hold the values of the
    // latest drawAll.
    return smgr->getParameters()->getAttributeAsInt(name);
}

//! The log without the calls of animation, for the pass sequence.
std::vector<Call> frameCalls(const CallLog& log)
{
    std::vector<Call> r;
    for (const Call& c : log.calls)
        if (c.kind != CALL_ANIMATE && c.kind != CALL_UPDATE_TIME)
            r.push_back(c);
    return r;
}

} // namespace

TEST_F(SceneDraw, PassesRunInOrderWithTheOptionBitsAroundTheSolidPass)
{
    smgr->addCameraSceneNode(nullptr, core::vector3df(0, 0, -50), core::vector3df(0, 0, 0));
    addNode(10, ESNRP_LIGHT);
    addNode(11, ESNRP_SKY_BOX);
    addNode(12, ESNRP_SOLID);
    addNode(13, ESNRP_SHADOW);
    TestNode* last = addNode(14, ESNRP_TRANSPARENT);
    smgr->getParameters()->setAttribute("Allow_ZWrite_On_Transparent", true);

    log.clear();
    smgr->drawAll();
    // As s64 this stays positive, like the unsigned colour the driver logs. The driver logs -1
    // instead if the four colours it gets are not equal.
    const s64 shadow = 0x96000000;
    // The camera's render sets projection and view before any light or geometry. Old lights are
    // deleted and the ambient light is set before light nodes render. The no-flush option is on
    // for the solid pass and off again before shadows, and the stencil shadow is drawn between the
    // shadow nodes and the transparent ones.
    const std::vector<Call> expected = {
        {CALL_OPTION, video::EDO_ALLOW_ZWRITE_ON_TRANSPARENT, 1, nullptr},
        {CALL_TRANSFORM, video::ETS_PROJECTION, 0, nullptr},
        {CALL_TRANSFORM, video::ETS_VIEW, 0, nullptr},
        {CALL_DELETE_LIGHTS, 0, 0, nullptr},
        {CALL_AMBIENT, 0, 0, nullptr},
        {CALL_RENDER, 10, ESNRP_LIGHT, nullptr},
        {CALL_RENDER, 11, ESNRP_SKY_BOX, nullptr},
        {CALL_OPTION, video::EDO_NO_FLUSH_BEFORE_UNBATCHED_DRAW, 1, nullptr},
        {CALL_RENDER, 12, ESNRP_SOLID, nullptr},
        {CALL_OPTION, video::EDO_NO_FLUSH_BEFORE_UNBATCHED_DRAW, 0, nullptr},
        {CALL_RENDER, 13, ESNRP_SHADOW, nullptr},
        {CALL_STENCIL_SHADOW, 1, shadow, nullptr},
        {CALL_RENDER, 14, ESNRP_TRANSPARENT, nullptr},
    };
    EXPECT_EQ(frameCalls(log), expected);
    EXPECT_EQ(last->PassAtRegistration, ESNRP_NONE);
    EXPECT_EQ(smgr->getSceneNodeRenderPass(), ESNRP_NONE);

    // The camera registered first as the active one; its second registration
    // from the node walk was refused and counts as culled.
    EXPECT_EQ(statistic(smgr, "drawn"), 1);
    EXPECT_EQ(statistic(smgr, "calls"), 7);
    EXPECT_EQ(statistic(smgr, "culled"), 1);

    // Without shadow entries there is no stencil shadow; the option follows
    // the parameter at every frame.
    smgr->getParameters()->setAttribute("Allow_ZWrite_On_Transparent", false);
    // The node still registers, but for ESNRP_NONE, which is refused; with the camera's second
    // registration that makes 2 culled.
    static_cast<TestNode*>(smgr->getSceneNodeFromId(13))->Pass = ESNRP_NONE;
    log.clear();
    smgr->drawAll();
    EXPECT_TRUE(log.of(CALL_STENCIL_SHADOW).empty());
    EXPECT_EQ(log.calls[0], (Call{CALL_OPTION, video::EDO_ALLOW_ZWRITE_ON_TRANSPARENT, 0, nullptr}));
    EXPECT_EQ(statistic(smgr, "culled"), 2);
}

TEST_F(SceneDraw, SolidListFollowsTheMaterialOrderNewestFirstAmongEquals)
{
    video::SMaterial m1, m2;
    orderedMaterials(m1, m2);
    // An entry with a material goes before the first one that does not sort below it. The list
    // grows as 1; 2 1; 2 3 1; 4 2 3 1; 5 4 2 3 1.
    const video::SMaterial* order[] = {&m2, &m1, &m2, nullptr, &m1};
    for (s32 i = 0; i < 5; ++i)
        addNode(i + 1)->Material = order[i];
    smgr->drawAll();
    // m1 (2), the second m2 (3), the first m2 (1); then the entry without a
    // material went to the front and stopped the walk of the last m1 (5).
    EXPECT_EQ(log.rendered(), (std::vector<s64>{5, 4, 2, 3, 1}));
}

TEST_F(SceneDraw, TransparentListByLayerThenDistanceFarthestFirst)
{
    smgr->addCameraSceneNode(nullptr, core::vector3df(0, 0, 0), core::vector3df(0, 0, 1));
    video::SMaterial m1, m2;
    orderedMaterials(m1, m2);

    struct Case
    {
        s32 id;
        f32 z;
        s32 layer;
        f32 offset;
        const video::SMaterial* material;
    };
    // Ids 2 and 4 both stand at 100 units, but the offset of -20000 pushes 4 behind even id 1 at
    // 10 units. Ids 5, 6 and 7 share 50 units, so there the material decides.
    const Case cases[] = {
        {1, 10, 0, 0, nullptr}, {2, 100, 0, 0, nullptr}, {3, 5, 1, 0, nullptr}, {4, 100, 0, -20000, nullptr},
        {5, 50, 0, 0, &m2},     {6, 50, 0, 0, nullptr},  {7, 50, 0, 0, &m1},
    };
    for (const Case& s : cases) {
        TestNode* n = addNode(s.id, ESNRP_TRANSPARENT, nullptr, core::vector3df(0, 0, s.z));
        n->setRenderingLayer(s.layer);
        n->setCameraOffset(s.offset);
        n->Material = s.material;
        n->setAutomaticCulling(EAC_OFF);
    }
    // Brings the absolute positions up to date, from which the distances are taken.
    smgr->update(0);
    smgr->drawAll();
    // Layer 1 first whatever its distance; then 100 units, the three at 50
    // (without material first, then by material), 10 units, and last the
    // one whose offset puts it below 10 units.
    EXPECT_EQ(log.rendered(), (std::vector<s64>{3, 2, 6, 7, 5, 1, 4}));
}

TEST_F(SceneDraw, AutomaticPassAsksTheMaterialRenderer)
{
    addRenderers();

    video::SMaterial glass, stone, unknown;
    glass.setMaterialType(static_cast<video::E_MATERIAL_TYPE>(1));
    // addRenderers fills types 0 and 1, so 40 has no renderer and falls to the solid pass, as does
    // a node without a material.
    unknown.setMaterialType(static_cast<video::E_MATERIAL_TYPE>(40));
    const video::SMaterial* materials[] = {&glass, &stone, &unknown, nullptr};
    for (s32 i = 0; i < 4; ++i)
        addNode(i + 1, ESNRP_AUTOMATIC)->Material = materials[i];
    smgr->drawAll();
    for (const Call& c : log.of(CALL_RENDER))
        EXPECT_EQ(c.b, c.a == 1 ? ESNRP_TRANSPARENT : ESNRP_SOLID) << "node " << c.a;
    EXPECT_EQ(log.of(CALL_RENDER).size(), 4u);
}

TEST_F(SceneDraw, FullListsDropFurtherEntriesButStillAcceptThem)
{
    struct Case
    {
        E_SCENE_NODE_RENDER_PASS pass;
        u32 registered;
        u32 drawn;
    };
    // One registration more than each list holds, except in the last row, whose three entries fit.
    const Case cases[] = {{ESNRP_CAMERA, 17, 16},
                          {ESNRP_LIGHT, 17, 16},
                          {ESNRP_SKY_BOX, 17, 16},
                          {ESNRP_SHADOW, 17, 16},
                          {ESNRP_SOLID, 1025, 1024},
                          {ESNRP_TRANSPARENT, 1025, 1024},
                          {static_cast<E_SCENE_NODE_RENDER_PASS>(9), 3, 3}};
    // Above the 16 the light list holds, so that the list and not the driver sets the limit.
    driver->MaxLights = 32;
    for (const Case& c : cases) {
        smgr->removeAll();
        std::vector<TestNode*> nodes;
        for (u32 i = 0; i < c.registered; ++i)
            nodes.push_back(addNode(static_cast<s32>(i), c.pass));
        log.clear();
        smgr->drawAll();
        EXPECT_EQ(log.of(CALL_RENDER).size(), c.drawn) << "pass " << c.pass;
        // The entry dropped from a full list was accepted too, so a node cannot tell from the
        // result that it will be drawn.
        for (TestNode* n : nodes)
            EXPECT_TRUE(n->Accepted);
        // A pass above 7 counts as the camera pass.
        if (c.pass > ESNRP_NONE) {
            EXPECT_EQ(log.of(CALL_RENDER)[0].b, ESNRP_CAMERA);
        }
        EXPECT_EQ(statistic(smgr, "drawn"), c.pass == ESNRP_SOLID ? 1024 : 0);
    }
}

TEST_F(SceneDraw, OnlyAsManyLightsAsTheDriverCanUseInRegistrationOrder)
{
    // Eight is below both the ten lights and the list's 16, so here the driver sets the limit; ids
    // 8 and 9 are left out.
    driver->MaxLights = 8;
    for (s32 i = 0; i < 10; ++i)
        addNode(i, ESNRP_LIGHT);
    smgr->drawAll();
    EXPECT_EQ(log.rendered(), (std::vector<s64>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(SceneDraw, NoneRefusesAndTheStatisticsCountEveryRegistration)
{
    TestNode* none = addNode(1, ESNRP_NONE);
    addNode(2, ESNRP_TRANSPARENT);
    smgr->registerNodeForRendering(none, nullptr, nullptr, ESNRP_NONE); // outside a frame: counts next frame
    smgr->drawAll();
    EXPECT_FALSE(none->Accepted);
    // One registration from outside the frame plus two from the walk; both of the refused node's
    // count as culled.
    EXPECT_EQ(statistic(smgr, "calls"), 3);
    EXPECT_EQ(statistic(smgr, "culled"), 2);
    EXPECT_EQ(statistic(smgr, "drawn"), 0); // transparent entries are not counted
    // The second frame shows that the counters start again after each drawAll: without the outside
    // call, 2 and 1 remain.
    smgr->drawAll();
    EXPECT_EQ(statistic(smgr, "calls"), 2);
    EXPECT_EQ(statistic(smgr, "culled"), 1);
}

TEST_F(SceneDraw, AQueuedNodeIsDrawnThenRemovedAfterTheLastPass)
{
    //! Notes, while drawing, whether the queued node is still attached.
    struct Probe : TestNode
    {
        // The transparent pass is the last, so this node looks after the solid pass has drawn the
        // queued one.
        Probe(CallLog* log, ISceneNode* watched) : TestNode(log, 99, ESNRP_TRANSPARENT), Watched(watched) {}
        void render(void* data) override
        {
            TestNode::render(data);
            Attached = Watched->getParent() != nullptr;
        }
        ISceneNode* Watched;
        bool Attached = false;
    };
    TestNode* doomed = addNode(1, ESNRP_SOLID);
    Probe* probe = new (EMH_DEFAULT) Probe(&log, doomed);
    smgr->getRootSceneNode()->addChild(probe);
    probe->drop();

    smgr->addToDeletionQueue(doomed);
    smgr->addToDeletionQueue(doomed); // twice is harmless
    smgr->addToDeletionQueue(nullptr);
    // The root's reference goes when the queue is emptied. This one keeps the node readable and
    // makes the count of 1 below show that queueing it twice released it once.
    doomed->grab();
    smgr->drawAll();
    EXPECT_EQ(log.rendered(), (std::vector<s64>{1, 99}));
    EXPECT_TRUE(probe->Attached);
    EXPECT_EQ(doomed->getParent(), nullptr);
    EXPECT_EQ(doomed->getReferenceCount(), 1);
    doomed->drop();
    EXPECT_EQ(smgr->getRootSceneNode()->getChildren().size(), 1u);
}

TEST_F(SceneDraw, TheRootWalkSkipsGroupingNodesButNotTheirChildren)
{
    const ESCENE_NODE_TYPE grouping[] = {ESNT_EMPTY, ESNT_DUMMY_TRANSFORMATION, ESNT_COLLADA_NODE};
    std::vector<TestNode*> groups, children;
    for (s32 i = 0; i < 3; ++i) {
        TestNode* g = addNode(10 + i);
        g->Type = grouping[i];
        groups.push_back(g);
        children.push_back(addNode(20 + i, ESNRP_SOLID, g));
    }
    TestNode* hidden = addNode(30);
    hidden->setVisible(false);
    smgr->drawAll();
    for (s32 i = 0; i < 3; ++i) {
        EXPECT_EQ(groups[i]->Registrations, 0);
        EXPECT_EQ(children[i]->Registrations, 1);
    }
    EXPECT_EQ(hidden->Registrations, 1); // visibility plays no part in the walk
    // The hidden node is missing because TestNode checks its own visibility before it asks the
    // manager. Equal entries come out newest first.
    EXPECT_EQ(log.rendered(), (std::vector<s64>{22, 21, 20}));

    // A start node other than the root registers only itself.
    log.clear();
    smgr->drawAll(children[1]);
    EXPECT_EQ(children[0]->Registrations, 1);
    EXPECT_EQ(children[1]->Registrations, 2);
    EXPECT_EQ(log.rendered(), (std::vector<s64>{21}));
}

TEST_F(SceneDraw, UpdateAdvancesTheClockAndAnimates)
{
    TestNode* moving = addNode(1);
    TestNode* still = addNode(2);
    TestAnimator* a = new (EMH_DEFAULT) TestAnimator(&log);
    a->Move = true;
    moving->addAnimator(a);
    a->drop();

    // update(-123456.0f) takes the time from this timer instead of adding to the clock, hence 5000
    // for the first call and 5000 + 16 for the second.
    os::Timer::setTime(5000);
    smgr->update(-123456.0f);
    smgr->update(16.0f);
    std::vector<Call> animated = log.of(CALL_ANIMATE);
    ASSERT_EQ(animated.size(), 2u);
    EXPECT_EQ(animated[0].b, 5000);
    EXPECT_EQ(animated[1].b, 5016);
    EXPECT_EQ(moving->getAbsolutePosition(), core::vector3df(2, 0, 0));

    // Time only: the nodes with animators get the time, nothing moves.
    log.clear();
    TestAnimator* b = new (EMH_DEFAULT) TestAnimator(&log);
    still->addAnimator(b); // joins the animated list at the next update
    b->drop();
    // 5016 + 0.9 is cut to whole milliseconds, so the animators still get 5016.
    smgr->update(0.9f, true);
    EXPECT_EQ(log.of(CALL_UPDATE_TIME).size(), 2u);
    EXPECT_EQ(log.of(CALL_UPDATE_TIME)[0].b, 5016);
    EXPECT_TRUE(log.of(CALL_ANIMATE).empty());
    EXPECT_EQ(moving->getAbsolutePosition(), core::vector3df(2, 0, 0));

    ISceneManager* fresh = smgr->createNewSceneManager();
    TestNode* n = new (EMH_DEFAULT) TestNode(&log, 3);
    fresh->getRootSceneNode()->addChild(n);
    n->drop();
    TestAnimator* c = new (EMH_DEFAULT) TestAnimator(&log);
    n->addAnimator(c);
    c->drop();
    log.clear();
    // A new manager's clock starts at 0, and 1234.9 is cut to 1234, not rounded to 1235.
    fresh->update(1234.9f);
    EXPECT_EQ(log.of(CALL_ANIMATE)[0].b, 1234);
    fresh->drop();
}

TEST_F(SceneDraw, CullingTypesAgainstTheActiveCamera)
{
    TestNode* probe = addNode(1);
    probe->setAutomaticCulling(EAC_BOX);
    EXPECT_FALSE(smgr->isCulled(probe)); // no active camera

    smgr->addCameraSceneNode(nullptr, core::vector3df(0, 0, 0), core::vector3df(0, 0, 1));
    smgr->drawAll(); // builds the frustum

    struct Case
    {
        core::vector3df position;
        s32 culling;
        bool culled;
    };
    // At depth 10 the view reaches about 4.8 sideways and 7.3 up, at the far plane about 1453 and
    // 2180. So a node 1000 off the axis is outside a side plane yet inside the box.
    // EAC_FRUSTUM_SPHERE does not cull even behind the camera.
    const Case cases[] = {
        {core::vector3df(0, 0, -500), EAC_OFF, false},
        {core::vector3df(0, 0, -500), EAC_FRUSTUM_SPHERE, false},
        {core::vector3df(0, 0, -500), EAC_BOX, true},
        // Beside the view volume but inside the box around it.
        {core::vector3df(1000, 0, 10), EAC_BOX, false},
        {core::vector3df(1000, 0, 10), EAC_FRUSTUM_BOX, true},
        {core::vector3df(1000, 0, 10), EAC_FRUSTUM_BOX_3, true},
        // Above it: only the six-plane test sees the top plane.
        {core::vector3df(0, 1000, 10), EAC_FRUSTUM_BOX, true},
        {core::vector3df(0, 1000, 10), EAC_FRUSTUM_BOX_3, false},
        {core::vector3df(0, 0, 100), EAC_FRUSTUM_BOX, false},
    };
    for (const Case& c : cases) {
        probe->setPosition(c.position);
        probe->setAutomaticCulling(c.culling);
        // isCulled tests the node's absolute transformation, so the new position must reach it
        // first.
        probe->updateAbsolutePosition();
        EXPECT_EQ(smgr->isCulled(probe), c.culled)
            << c.position.X << "," << c.position.Y << "," << c.position.Z << " type " << c.culling;
    }

    const core::aabbox3df behind(-1, -1, -501, 1, 1, -499);
    // Switches off culling for nodes; the overload that takes a box and a type goes on testing.
    smgr->disableCulling();
    probe->setAutomaticCulling(EAC_BOX);
    probe->setPosition(core::vector3df(0, 0, -500));
    probe->updateAbsolutePosition();
    EXPECT_FALSE(smgr->isCulled(probe));
    EXPECT_TRUE(smgr->isCulled(behind, EAC_BOX));
    EXPECT_TRUE(smgr->isCulled(behind, EAC_FRUSTUM_BOX));
    // The overload for boxes does not cull under this type, although the box lies behind the
    // camera.
    EXPECT_FALSE(smgr->isCulled(behind, EAC_FRUSTUM_BOX_3));
    smgr->enableCulling();
    EXPECT_TRUE(smgr->isCulled(probe));
}

namespace
{

//! Independent of the manager's test: the world box from the eight
//! transformed corners, then box overlap and "all eight corners outside".
bool bruteForceCulled(const TestNode* node, const SViewFrustum& f)
{
    const core::matrix4& m = node->getAbsoluteTransformation();
    const core::aabbox3df& b = node->getBoundingBox();
    core::vector3df corners[8];
    f32 lo[3], hi[3];
    // The bits of k pick the corner: k = 5 is the greatest x, the least y and the greatest z.
    for (int k = 0; k < 8; ++k) {
        const f32 x = (k & 1) ? b.MaxEdge.X : b.MinEdge.X;
        const f32 y = (k & 2) ? b.MaxEdge.Y : b.MinEdge.Y;
        const f32 z = (k & 4) ? b.MaxEdge.Z : b.MinEdge.Z;
        f32 w[3];
        for (int i = 0; i < 3; ++i) {
            // Row vector times matrix: the translation is in elements 12 to 14 and the axes in 0
            // to 2, 4 to 6 and 8 to 10.
            w[i] = m[12 + i] + m[i] * x;
            w[i] = w[i] + m[4 + i] * y;
            w[i] = w[i] + m[8 + i] * z;
            lo[i] = k == 0 ? w[i] : std::min(lo[i], w[i]);
            hi[i] = k == 0 ? w[i] : std::max(hi[i], w[i]);
        }
    }
    // These are the corners of the upright world box, not of the turned one, so a rotated node is
    // tested with a larger volume than it fills.
    for (int k = 0; k < 8; ++k)
        corners[k].set((k & 1) ? hi[0] : lo[0], (k & 2) ? hi[1] : lo[1], (k & 4) ? hi[2] : lo[2]);

    const core::aabbox3df& fb = f.boundingBox;
    // Strict comparisons: boxes that only touch still overlap. For EAC_OFF and EAC_FRUSTUM_SPHERE
    // even a separate box is not culled.
    if (hi[0] < fb.MinEdge.X || lo[0] > fb.MaxEdge.X || hi[1] < fb.MinEdge.Y || lo[1] > fb.MaxEdge.Y ||
        hi[2] < fb.MinEdge.Z || lo[2] > fb.MaxEdge.Z)
        return node->getAutomaticCulling() == EAC_BOX || node->getAutomaticCulling() == EAC_FRUSTUM_BOX ||
               node->getAutomaticCulling() == EAC_FRUSTUM_BOX_3;

    // Stays empty for the other types, so the loop below does not cull them.
    std::vector<int> planes;
    if (node->getAutomaticCulling() == EAC_FRUSTUM_BOX)
        planes = {0, 1, 2, 3, 4, 5};
    else if (node->getAutomaticCulling() == EAC_FRUSTUM_BOX_3)
        planes = {SViewFrustum::VF_LEFT_PLANE, SViewFrustum::VF_RIGHT_PLANE, SViewFrustum::VF_FAR_PLANE};
    for (int p : planes) {
        const core::plane3df& pl = f.planes[p];
        // One plane must have all eight corners outside. A box that is outside the volume but cut
        // by the planes is kept.
        bool allOutside = true;
        for (const core::vector3df& c : corners)
            if (pl.Normal.X * c.X + pl.Normal.Y * c.Y + pl.Normal.Z * c.Z + pl.D <= 0)
                allOutside = false;
        if (allOutside)
            return true;
    }
    return false;
}

f32 random(f32 lo, f32 hi)
{
    return lo + (hi - lo) * static_cast<f32>(std::rand()) / static_cast<f32>(RAND_MAX);
}

} // namespace

TEST_F(SceneDraw, RandomSceneCullingMatchesABruteForceFrustumTest)
{
    // A fixed seed repeats the scene from run to run of one build. The order in which C++
    // evaluates the random arguments is unspecified, so another compiler may give another scene.
    std::srand(20240611);
    ICameraSceneNode* camera =
        smgr->addCameraSceneNode(nullptr, core::vector3df(30, 40, -20), core::vector3df(400, 150, 900));
    camera->setFarValue(2500.0f);

    const s32 cullings[] = {EAC_OFF, EAC_BOX, EAC_FRUSTUM_BOX, EAC_FRUSTUM_BOX_3, EAC_FRUSTUM_SPHERE};
    std::vector<TestNode*> nodes;
    for (s32 i = 0; i < 10000; ++i) {
        // About a quarter of the nodes hang under a random earlier one, so chains of rotated and
        // scaled parents are tested too.
        ISceneNode* parent = (!nodes.empty() && std::rand() % 4 == 0) ? nodes[std::rand() % nodes.size()] : nullptr;
        const f32 spread = parent ? 200.0f : 3000.0f;
        TestNode* n =
            addNode(i, ESNRP_SOLID, parent,
                    core::vector3df(random(-spread, spread), random(-spread, spread), random(-spread, spread)));
        core::quaternion q(random(-1, 1), random(-1, 1), random(-1, 1), random(-1, 1));
        q.normalize();
        n->setRotation(q);
        n->setScale(core::vector3df(random(0.5f, 3), random(0.5f, 3), random(0.5f, 3)));
        const core::vector3df c(random(-20, 20), random(-20, 20), random(-20, 20));
        n->Box = core::aabbox3df(c, c);
        n->Box.addInternalPoint(c + core::vector3df(random(0, 60), random(0, 60), random(0, 60)));
        n->setAutomaticCulling(cullings[std::rand() % 5]);
        if (std::rand() % 20 == 0)
            n->setVisible(false);
        nodes.push_back(n);
    }

    smgr->update(0);
    smgr->drawAll();

    const SViewFrustum& f = *camera->getViewFrustum();
    s32 accepted = 0;
    s32 culled = 0;
    s32 mismatches = 0;
    for (TestNode* n : nodes) {
        const bool expected = n->isVisible() && !bruteForceCulled(n, f);
        // The walk must have reached the node exactly once, before any pass, and the manager must
        // have taken it.
        const bool got = n->Registrations == 1 && n->PassAtRegistration == ESNRP_NONE && n->Accepted;
        if (expected != got && ++mismatches <= 10)
            ADD_FAILURE() << "node " << n->getID() << " expected " << expected << " got " << got;
        accepted += got ? 1 : 0;
        culled += (n->isVisible() && !got) ? 1 : 0;
    }
    EXPECT_EQ(mismatches, 0);
    // Both outcomes occur often enough for the comparison to mean something.
    EXPECT_GT(accepted, 300);
    EXPECT_GT(culled, 3000);
    // A full list still accepts, so accepted can exceed the 1024 entries that are kept and counted
    // as drawn.
    EXPECT_EQ(statistic(smgr, "drawn"), std::min(accepted, 1024));
}

TEST_F(SceneDraw, ASteadyFrameOfAStaticSceneAllocatesNothing)
{
    addRenderers();

    smgr->addCameraSceneNode(nullptr, core::vector3df(0, 50, -200), core::vector3df(0, 0, 0));
    // The nodes keep pointers into this vector, so it must not grow after they are set.
    std::vector<video::SMaterial> materials(4);
    materials[1].setMaterialType(static_cast<video::E_MATERIAL_TYPE>(1));
    materials[2].setDiffuseColor(video::SColor(255, 10, 20, 30));
    const E_SCENE_NODE_RENDER_PASS passes[] = {ESNRP_AUTOMATIC, ESNRP_LIGHT, ESNRP_SHADOW,
                                               ESNRP_SKY_BOX,   ESNRP_SOLID, ESNRP_TRANSPARENT};
    ISceneNode* group = addNode(0);
    for (s32 i = 1; i <= 300; ++i) {
        TestNode* n = addNode(i, passes[i % 6], i % 3 ? group : nullptr,
                              core::vector3df(f32(i % 17) * 10 - 80, 0, f32(i % 13) * 10));
        n->Material = &materials[i % 4];
        n->setAutomaticCulling(i % 2 ? EAC_FRUSTUM_BOX : EAC_BOX);
        if (i % 10 == 0) {
            TestAnimator* a = new (EMH_DEFAULT) TestAnimator(&log);
            n->addAnimator(a);
            a->drop();
        }
    }

    // Two frames let lists and buffers reach their working size. Clearing the log keeps its
    // capacity, so recording in the counted frame does not allocate.
    for (int warm = 0; warm < 2; ++warm) {
        smgr->update(16.0f);
        smgr->drawAll();
        log.clear();
    }
    const long allocations = alloc_count::during([&] {
        smgr->update(16.0f);
        smgr->drawAll();
    });
    EXPECT_EQ(allocations, 0);
    // An empty frame would allocate nothing either, so enough must have been drawn. This is read
    // outside the counted part, because of() builds a new vector.
    EXPECT_GT(log.of(CALL_RENDER).size(), 100u);
    // The counter does see allocations.
    EXPECT_GT(alloc_count::during([] {
                  // The volatile pointer keeps the compiler from removing the unused malloc and
                  // free pair, which would leave the count at 0.
                  void* volatile p = std::malloc(16);
                  std::free(p);
              }),
              0);
}
