/*
 * Checks the animated mesh scene node against small meshes whose frames, joints and tags have
 * known numbers, so that the expected values can be worked out by hand. Keyframe meshes are loaded
 * from bytes in memory, the others are built in code. The fixture sets the engine clock to 1000 ms
 * and the tests move it on: a frame follows from the time since the loop was set, so the order of
 * setting the clock, setting the loop and advancing the time matters. Drawing is read back from a
 * recording driver and warnings from a log recorder.
 */
#include <gtest/gtest.h>

#include "../scene_nodes/NodeTestSupport.h"
#include "CAttributes.h"
#include "IReadFile.h"
#include "KeyframeMeshWriter.h"
#include "LogRecorder.h"
#include "SLight.h"
#include "animated/CAnimatedMeshMD2.h"
#include "animated/CAnimatedMeshMD3.h"
#include "animated/CAnimatedMeshSceneNode.h"
#include "animated/CShadowVolumeSceneNode.h"
#include "animated/CSkinnedMesh.h"
#include "vdrTimer.h"

using namespace vdr;
using namespace vdr::scene;
using namespace node_test;

namespace
{

// Writes the bytes through the mesh type's own loader. A failed load is reported but does not stop
// the test, and the mesh is returned either way; the caller holds its reference and must drop it.
template <class TMesh>
TMesh* loadKeyframe(const std::vector<uint8_t>& bytes, const c8* name)
{
    io::IReadFile* file = io::createMemoryReadFile(bytes.data(), static_cast<s32>(bytes.size()), name, false);
    TMesh* mesh = new (EMH_DEFAULT) TMesh();
    bool ok;
    // The two mesh types name their load functions differently, so the choice is made at compile
    // time and the other call is never instantiated.
    if constexpr (std::is_same<TMesh, CAnimatedMeshMD2>::value)
        ok = mesh->loadFile(file);
    else
        ok = mesh->loadModelFile(0, file);
    file->drop();
    EXPECT_TRUE(ok);
    return mesh;
}

// Keeps the number of calls and the node of the last one, so a test can tell both how often and
// for whom the end was reported.
class CountingCallback : public IAnimationEndCallBack
{
public:
    void OnAnimationEnded(IAnimatedMeshSceneNode* node) override
    {
        Last = node;
        ++Calls;
    }
    IAnimatedMeshSceneNode* Last = nullptr;
    int Calls = 0;
};

//! A frame mesh whose second buffer is missing.
struct GapMesh : SMesh
{
    // The buffer count is inherited and still includes the hidden buffer, so a caller that loops
    // over the count meets a null at index 1.
    IMeshBuffer* getMeshBuffer(u32 nr) const override { return nr == 1 ? nullptr : SMesh::getMeshBuffer(nr); }
};

//! Two joints, A and its child B, with position keys at frames 0 and 10:
//! A moves from the origin to (10, 0, 0), B stays at (0, 1, 0) from A.
CSkinnedMesh* twoJointMesh()
{
    CSkinnedMesh* m = new (EMH_DEFAULT) CSkinnedMesh();
    SSkinMeshBuffer* b = m->createBuffer();
    for (int i = 0; i < 3; ++i)
        b->Vertices_Standard.push_back(video::S3DVertex(core::vector3df(f32(i), 0, 0), core::vector3df(0, 1, 0),
                                                        video::SColor(0xFFFFFFFF), core::vector2df(0, 0)));
    for (u16 i : {0, 1, 2})
        b->Indices.push_back(i);
    ISkinnedMesh::SJoint* a = m->createJoint();
    a->Name = "A";
    ISkinnedMesh::SJoint* j = m->createJoint(a);
    j->Name = "B";
    // The resting offset of B equals its position keys, so B moves only through its parent A.
    j->LocalMatrix.setTranslation(core::vector3df(0, 1, 0));
    for (f32 frame : {0.0f, 10.0f}) {
        ISkinnedMesh::SPositionKey* k = m->createPositionKey(a);
        k->Frame = frame;
        k->Position = core::vector3df(frame, 0, 0);
        k = m->createPositionKey(j);
        k->Frame = frame;
        k->Position = core::vector3df(0, 1, 0);
    }
    // Vertex 1 hangs entirely on B; the other two vertices have no weight.
    ISkinnedMesh::SWeight* w = m->createWeight(j);
    w->BufferId = 0;
    w->VertexId = 1;
    w->Strength = 1.0f;
    // Comes last, when the buffer, joints, keys and weight are all in place.
    m->finalize();
    return m;
}

// Supplies a clock at a known time, a camera and two helpers: one adds a node, the other steps
// time and returns the frame shown.
struct AnimatedNode : NodeFixture
{
    AnimatedNode()
    {
        // Times in the tests count from here: a node added now and asked at 1200 has played for
        // 200 ms.
        os::Timer::setTime(1000);
        smgr->addCameraSceneNode(nullptr, core::vector3df(0, 0, -50), core::vector3df(0, 0, 0));
    }

    CAnimatedMeshSceneNode* add(IAnimatedMesh* mesh, ISceneNode* parent = nullptr)
    {
        IAnimatedMeshSceneNode* node = smgr->addAnimatedMeshSceneNode(mesh, parent);
        // Culling is switched off so that drawing does not depend on where the camera looks.
        node->setAutomaticCulling(0);
        return static_cast<CAnimatedMeshSceneNode*>(node);
    }
    //! Advances the engine time and lets the node see it.
    f32 at(CAnimatedMeshSceneNode* node, u32 time)
    {
        // The engine clock and the argument of OnAnimate get the same time. A later setFrameLoop
        // starts its timing from the engine clock, so the two must not drift apart.
        os::Timer::setTime(time);
        node->OnAnimate(time);
        return node->getFrameNr();
    }
};

} // namespace

// Covers the limits on loop and frame numbers, then a node that has no mesh at all.
TEST_F(AnimatedNode, FrameLoopsClampToTheMeshAndRestartTiming)
{
    CAnimatedMeshMD2* mesh = loadKeyframe<CAnimatedMeshMD2>(vdrtest::md2Counting(10).bytes(), "ten.md2");
    CAnimatedMeshSceneNode* node = add(mesh);
    EXPECT_EQ(node->getType(), ESNT_ANIMATED_MESH);
    EXPECT_EQ(node->getStartFrame(), 0);
    // Each of the 10 stored frames counts as four sub-frames, so the last one is 10 * 4 - 1 = 39.
    EXPECT_EQ(node->getEndFrame(), 39) << "the whole mesh";
    // The ends come in the wrong order and are swapped.
    node->setFrameLoop(10, 5);
    EXPECT_EQ(node->getStartFrame(), 5);
    EXPECT_EQ(node->getEndFrame(), 10);
    // The current frame is held inside the loop 5 to 10: -3 becomes 5 and, below, 99 becomes 10.
    node->setCurrentFrame(-3);
    EXPECT_EQ(node->getFrameNr(), 5.0f);
    node->setCurrentFrame(99);
    EXPECT_EQ(node->getFrameNr(), 10.0f);
    // An end beyond the mesh is cut to its last frame.
    node->setFrameLoop(0, 1000);
    EXPECT_EQ(node->getEndFrame(), 39);

    // A null mesh gives no node unless the last argument, true in the next call, allows an empty
    // one.
    EXPECT_EQ(smgr->addAnimatedMeshSceneNode(nullptr), nullptr);
    IAnimatedMeshSceneNode* empty = smgr->addAnimatedMeshSceneNode(nullptr, nullptr, -1, core::vector3df(),
                                                                   core::vector3df(), core::vector3df(1, 1, 1), true);
    ASSERT_NE(empty, nullptr);
    empty->setFrameLoop(0, 10);
    EXPECT_EQ(empty->getEndFrame(), -1) << "no mesh, no frames";
    EXPECT_EQ(empty->getBoundingBox(), core::aabbox3df(-1, -1, -1, 1, 1, 1));
    // Animating and drawing without a mesh must simply pass.
    empty->OnAnimate(5000);
    empty->render(nullptr);
    EXPECT_FALSE(empty->setMD2Animation(EMD2_ANIM_RUN));
    mesh->drop();
}

// Follows the frame through looping, backward, single and degenerate play. Later steps depend on
// the clock that earlier steps left, so they cannot be reordered freely.
TEST_F(AnimatedNode, FrameOfTheTime)
{
    CAnimatedMeshMD2* mesh = loadKeyframe<CAnimatedMeshMD2>(vdrtest::md2Counting(10).bytes(), "ten.md2");
    CAnimatedMeshSceneNode* node = add(mesh);
    CountingCallback* callback = new (EMH_DEFAULT) CountingCallback();
    node->setAnimationEndCallback(callback);

    // 25 frames per second over frames 0 to 10: a 400 ms loop.
    node->setFrameLoop(0, 10);
    // 200 ms at 25 frames per second is 5 frames.
    EXPECT_FLOAT_EQ(at(node, 1200), 5.0f);
    // 500 ms is one loop of 400 ms and 100 ms more, which is 2.5 frames.
    EXPECT_FLOAT_EQ(at(node, 1500), 2.5f) << "looping wraps after 400 ms";
    EXPECT_EQ(callback->Calls, 0);

    node->setAnimationSpeed(-25.0f);
    // 2900 ms is seven whole loops and 100 ms; backwards that is 10 - 2.5 = 7.5.
    EXPECT_FLOAT_EQ(at(node, 1000 + 400 * 7 + 100), 7.5f) << "backwards from the loop's end";

    node->setLoopMode(false);
    node->setAnimationSpeed(25.0f);
    // The clock must be set before the loop, since setting the loop restarts the play at the
    // clock's time.
    os::Timer::setTime(2000);
    node->setFrameLoop(0, 10);
    // 399 ms give 9.975 frames, just short of the end, so the callback is still silent.
    EXPECT_FLOAT_EQ(at(node, 2399), 9.975f);
    EXPECT_EQ(callback->Calls, 0);
    // One millisecond past the 400 ms the frame rests at 10 and the callback is called for the
    // first time.
    EXPECT_FLOAT_EQ(at(node, 2401), 10.0f);
    EXPECT_FLOAT_EQ(at(node, 3000), 10.0f);
    EXPECT_EQ(callback->Calls, 2) << "at every step that rests at the end";
    EXPECT_EQ(callback->Last, node);

    node->setAnimationSpeed(-25.0f);
    // The clock stands at 3000 from the last step, so backward play starts there: 100 ms later it
    // is at 7.5, and after 500 ms it rests at 0 and reports its end once more.
    node->setFrameLoop(0, 10);
    EXPECT_FLOAT_EQ(at(node, 3100), 7.5f);
    EXPECT_FLOAT_EQ(at(node, 3500), 0.0f);
    EXPECT_EQ(callback->Calls, 3);

    node->setLoopMode(true);
    node->setAnimationSpeed(0.0f);
    node->setCurrentFrame(4);
    EXPECT_EQ(at(node, 9000), 0.0f) << "speed 0 shows the loop's first frame";
    // 25000 frames per second is 25 per millisecond, so the one-frame loop lasts 0.04 ms. In whole
    // milliseconds that is zero, and the node must show the first frame instead of dividing by it.
    node->setAnimationSpeed(25000.0f);
    node->setFrameLoop(3, 4);
    EXPECT_EQ(at(node, 9123), 3.0f) << "a loop shorter than a millisecond";
    // A loop of one frame has no length either and stays on that frame.
    node->setFrameLoop(6, 6);
    EXPECT_EQ(at(node, 9999), 6.0f);

    node->setAnimationSpeed(25.0f);
    // Restarts at 9999, so 40 ms later the node has moved one frame even though it is hidden.
    node->setFrameLoop(0, 10);
    node->setVisible(false);
    EXPECT_FLOAT_EQ(at(node, 9999 + 40), 1.0f) << "an invisible node keeps its clock";
    // The node forgets the callback before the test gives up its own reference.
    node->setAnimationEndCallback(nullptr);
    callback->drop();
    mesh->drop();
}

// Uses one buffer of material type 0 and one of type 1, so that the solid and the transparent pass
// each have something to draw.
TEST_F(AnimatedNode, SolidAndTransparentBuffersDrawInTheirPassesDebugViewsOnce)
{
    SMesh* frame = makeMesh({quad(0), quad(1)});
    SAnimatedMesh* mesh = new (EMH_DEFAULT) SAnimatedMesh();
    mesh->addMesh(frame);
    CAnimatedMeshSceneNode* node = add(mesh);
    // The node has one material for each buffer of the mesh.
    ASSERT_EQ(node->getMaterialCount(), 2u);
    node->setDebugDataVisible(0x01);
    smgr->drawAll();
    // The solid buffer is drawn first and the transparent one after it, each of them once.
    EXPECT_EQ(driver->buffers(), (std::vector<const IMeshBuffer*>{frame->getMeshBuffer(0), frame->getMeshBuffer(1)}));
    EXPECT_EQ(driver->of(DRAW_BOX), (std::vector<s64>{0xFFFFFFFF})) << "the box once per frame";

    // Half transparency: the first pass draws every buffer as type 13, the
    // second its own buffers as they are.
    driver->clear();
    // Replaces the earlier debug flag, so the box is not part of what follows.
    node->setDebugDataVisible(0x10);
    smgr->drawAll();
    EXPECT_EQ(driver->buffers(), (std::vector<const IMeshBuffer*>{frame->getMeshBuffer(0), frame->getMeshBuffer(1),
                                                                  frame->getMeshBuffer(1)}));
    EXPECT_EQ(driver->of(DRAW_MATERIAL), (std::vector<s64>{13, 13, 0, 0, 1})) << "the debug material set twice between";

    driver->clear();
    // The half-transparency flag is still set, so this also shows that a hidden node draws no
    // debug view.
    node->setVisible(false);
    smgr->drawAll();
    EXPECT_TRUE(driver->buffers().empty());
    // The animated mesh took the frame with addMesh; what is dropped here is the test's own
    // reference.
    frame->drop();
    mesh->drop();
}

// The hidden second buffer is of type 0 while the first is of type 1. A material 1 of type 1 can
// therefore only be the repeated one, not the hidden buffer's own.
TEST_F(AnimatedNode, MissingBufferRepeatsTheMaterialBeforeIt)
{
    GapMesh* frame = new (EMH_DEFAULT) GapMesh();
    for (s32 type : {1, 0, 0}) {
        IMeshBuffer* b = quad(type);
        frame->addMeshBuffer(b);
        // The frame keeps the buffer from here on, and the test lets go of the reference it got
        // from quad.
        b->drop();
    }
    SAnimatedMesh* mesh = new (EMH_DEFAULT) SAnimatedMesh();
    mesh->addMesh(frame);
    CAnimatedMeshSceneNode* node = add(mesh);
    // The missing buffer still counts, so that material numbers and buffer numbers stay the same.
    ASSERT_EQ(node->getMaterialCount(), 3u);
    EXPECT_EQ(node->getMaterial(1).MaterialType, 1);
    EXPECT_EQ(node->getMaterial(2).MaterialType, 0);
    EXPECT_EQ(&node->getMaterial(3), &node->ISceneNode::getMaterial(3)) << "past the copies: the base's material";
    smgr->drawAll();
    // Two of the three are drawn; the gap is passed over.
    EXPECT_EQ(driver->buffers().size(), 2u);
    frame->drop();
    mesh->drop();
}

// Uses two vertices with opposite normals, at different places, so that a wrong position and a
// wrong turn of an arrow can be told apart.
TEST_F(AnimatedNode, NormalArrowsFollowTheVertexNormals)
{
    CMeshBuffer<video::S3DVertex>* b = makeBuffer({{2, 0, 0}, {0, 0, 0}}, {0, 1, 1});
    // Only the second normal is turned down; the first keeps the upward one it was made with.
    b->Vertices[1].Normal = core::vector3df(0, -1, 0);
    SMesh* frame = makeMesh({b});
    SAnimatedMesh* mesh = new (EMH_DEFAULT) SAnimatedMesh();
    mesh->addMesh(frame);
    CAnimatedMeshSceneNode* node = add(mesh);
    node->setDebugDataVisible(0x02);
    smgr->drawAll();
    const IMesh* arrow = smgr->getMesh("__debugnormal")->getMesh(0);
    const u32 arrowBuffers = arrow->getMeshBufferCount();
    // One world matrix is set for the mesh itself and then one for each buffer of the arrow at
    // each of the two vertices. The first vertex's arrow thus starts at entry 1 and the second's
    // at 1 + arrowBuffers.
    ASSERT_EQ(driver->Worlds.size(), 1 + 2 * arrowBuffers);
    core::vector3df tip(0, 1, 0);
    // The arrow points along y, so the image of (0, 1, 0) shows both where it stands and where it
    // points.
    driver->Worlds[1].transformVect(tip);
    EXPECT_EQ(tip, core::vector3df(2, 1, 0)) << "an upward normal";
    tip.set(0, 1, 0);
    driver->Worlds[1 + arrowBuffers].transformVect(tip);
    EXPECT_EQ(tip, core::vector3df(0, -1, 0)) << "a downward normal turns half about x";
    frame->drop();
    mesh->drop();
}

// Gives the file two named animations, 40 frames of stand and 8 of run, and picks them by name and
// by type.
TEST_F(AnimatedNode, MD2AnimationsByTypeAndName)
{
    vdrtest::Md2File file = vdrtest::md2Counting(48);
    // The number after the name differs in each frame; frames that share the name in front of it
    // form one animation.
    for (int i = 0; i < 48; ++i)
        file.frames[i].name = i < 40 ? "stand" + std::to_string(i) : "run" + std::to_string(i);
    CAnimatedMeshMD2* mesh = loadKeyframe<CAnimatedMeshMD2>(file.bytes(), "run.md2");
    CAnimatedMeshSceneNode* node = add(mesh);
    EXPECT_TRUE(node->setMD2Animation("run"));
    // run begins with stored frame 40, which is sub-frame 40 * 4 = 160, and ends at 48 * 4 - 1 =
    // 191.
    EXPECT_EQ(node->getStartFrame(), 160);
    EXPECT_EQ(node->getEndFrame(), 191);
    // An unknown name is refused and the loop set before stays.
    EXPECT_FALSE(node->setMD2Animation("walk"));
    EXPECT_EQ(node->getStartFrame(), 160);
    EXPECT_TRUE(node->setMD2Animation(EMD2_ANIM_STAND));
    // The 40 frames of stand end at 40 * 4 - 1 = 159.
    EXPECT_EQ(node->getEndFrame(), 159);
    EXPECT_FLOAT_EQ(at(node, 1000 + 1000), 36.0f) << "36 sub-frames per second";

    SAnimatedMesh* other = new (EMH_DEFAULT) SAnimatedMesh();
    SMesh* frame = makeMesh({quad(0)});
    other->addMesh(frame);
    // The new mesh is of another kind, so both ways of choosing fail, even for a name that worked
    // before.
    node->setMesh(other);
    EXPECT_FALSE(node->setMD2Animation("run"));
    EXPECT_FALSE(node->setMD2Animation(EMD2_ANIM_RUN));
    frame->drop();
    other->drop();
    mesh->drop();
}

namespace
{

//! Answers the stencil feature as told and counts the volumes drawn.
class StencilDriver : public DrawingDriver
{
public:
    // Says no to every feature but the stencil buffer, which follows the flag at the time of the
    // call; a test can switch it between two requests.
    bool queryFeature(video::E_VIDEO_DRIVER_FEATURE feature) const override
    {
        return feature == video::EVDF_STENCIL_BUFFER && Stencil;
    }
    // Keeps the vertex count of each volume and drops the vertices.
    void drawStencilShadowVolume(const core::vector3df*, s32 count, bool) override { Volumes.push_back(count); }
    bool Stencil = false;
    std::vector<s32> Volumes;
};

} // namespace

// Builds its own driver and scene manager in place of the fixture's, since the answer about the
// stencil buffer has to change during the test.
TEST(AnimatedNodeShadow, ShadowChildNeedsTheStencilFeatureAndComesOnce)
{
    StencilDriver* driver = new (EMH_DEFAULT) StencilDriver();
    CSceneManager* smgr = new (EMH_DEFAULT) CSceneManager(driver, nullptr, nullptr);
    // The same three vertices are used twice with opposite winding, so one of the two triangles
    // faces the light on whichever side it stands.
    SMesh* frame = makeMesh({makeBuffer({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2, 0, 2, 1})});
    SAnimatedMesh* mesh = new (EMH_DEFAULT) SAnimatedMesh();
    mesh->addMesh(frame);
    IAnimatedMeshSceneNode* node = smgr->addAnimatedMeshSceneNode(mesh);
    node->setAutomaticCulling(0);

    EXPECT_EQ(node->addShadowVolumeSceneNode(), nullptr) << "as on the GLES driver";
    driver->Stencil = true;
    // The same node now gets its shadow, as the feature is asked for at each request.
    IShadowVolumeSceneNode* shadow = node->addShadowVolumeSceneNode(nullptr, -1, false, 100.0f);
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->getParent(), node);
    {
        // The recorder covers just the second request, so the warning found must come from it.
        vdrtest::LogRecorder log;
        EXPECT_EQ(node->addShadowVolumeSceneNode(), nullptr);
        EXPECT_EQ(log.levelOf("This node already has a shadow."), ELL_WARNING);
    }

    // The node rebuilds its shadow when it is drawn: one volume for the
    // light in range, 18 vertices for the one triangle facing it.
    video::SLight near, far;
    // Both lights lie on the same side of the triangle and differ in distance, 10 against 500, so
    // range alone decides which one casts a shadow.
    near.Position = core::vector3df(0, 0, 10);
    far.Position = core::vector3df(0, 0, 500);
    driver->addDynamicLight(near);
    driver->addDynamicLight(far);
    node->render(nullptr);
    // Checked with an assertion that ends the test, because the next line reads the first volume.
    ASSERT_EQ(static_cast<CShadowVolumeSceneNode*>(shadow)->getVolumesUsed(), 1);
    EXPECT_EQ(static_cast<CShadowVolumeSceneNode*>(shadow)->getVolumes()[0].Count, 18);

    EXPECT_TRUE(node->removeChild(shadow));
    EXPECT_EQ(node->getChildren().getSize(), 1u) << "the shadow stays a child";
    EXPECT_NE(node->addShadowVolumeSceneNode(), nullptr) << "released: a new one may come";
    // The scene goes first, while the meshes and the driver it uses still have the test's
    // references.
    smgr->drop();
    frame->drop();
    mesh->drop();
    driver->drop();
}

// Writes a node's settings out and reads them into an empty node and back into the node itself.
TEST_F(AnimatedNode, AttributesKeepTheSpeedInFramesPerMillisecond)
{
    CAnimatedMeshMD2* mesh = loadKeyframe<CAnimatedMeshMD2>(vdrtest::md2Counting(10).bytes(), "ten.md2");
    // The attributes hold the mesh by name, so it must be in the cache under that name both for
    // writing the name and for finding the mesh again.
    cache->addMesh("ten.md2", mesh);
    CAnimatedMeshSceneNode* node = add(mesh);
    node->setAnimationSpeed(50.0f);
    node->setLoopMode(false);
    node->setFrameLoop(4, 8);
    io::CAttributes* attributes = new (EMH_DEFAULT) io::CAttributes();
    node->serializeAttributes(attributes);
    EXPECT_STREQ(attributes->getAttributeAsString("Mesh").c_str(), "ten.md2");
    // 50 frames per second are 0.05 frames per millisecond.
    EXPECT_FLOAT_EQ(attributes->getAttributeAsFloat("FramesPerSecond"), 0.05f);
    EXPECT_FALSE(attributes->getAttributeAsBool("Looping"));

    IAnimatedMeshSceneNode* copy = smgr->addAnimatedMeshSceneNode(nullptr, nullptr, -1, core::vector3df(),
                                                                  core::vector3df(), core::vector3df(1, 1, 1), true);
    copy->deserializeAttributes(attributes);
    EXPECT_EQ(copy->getMesh(), mesh);
    os::Timer::setTime(1100);
    copy->OnAnimate(1100);
    // 100 ms at 0.05 make 5 frames from frame 0. Had the loop 4 to 8 been carried over, the play
    // would have come to rest at 8.
    EXPECT_FLOAT_EQ(copy->getFrameNr(), 5.0f) << "50 per second over the whole mesh";
    // The same name does not reload: the loop stays.
    node->deserializeAttributes(attributes);
    EXPECT_EQ(node->getStartFrame(), 4);
    attributes->drop();
    mesh->drop();
}

// Gives the source node joints, a speed and a name before cloning, so that what is copied and what
// is left out both show.
TEST_F(AnimatedNode, CloneCopiesThePlayButNotTheShadowOrJoints)
{
    CSkinnedMesh* mesh = twoJointMesh();
    CAnimatedMeshSceneNode* node = add(mesh);
    // This mode makes the node create a bone node for each joint, here A and B.
    node->setJointMode(JOINT_UPDATE_READ);
    ASSERT_EQ(node->getJointNodes().size(), 2u);
    node->setAnimationSpeed(10.0f);
    node->setName("runner");
    ISceneNode* clone = node->clone();
    CAnimatedMeshSceneNode* copy = static_cast<CAnimatedMeshSceneNode*>(clone);
    EXPECT_EQ(copy->getMesh(), mesh);
    EXPECT_STREQ(copy->getName(), "runner");
    EXPECT_EQ(copy->getEndFrame(), node->getEndFrame());
    EXPECT_TRUE(copy->getJointNodes().empty());
    EXPECT_EQ(copy->getShadowNode(), nullptr);
    EXPECT_EQ(copy->getChildren().getSize(), 0u) << "bone nodes are not copied";
    // The copy shares the mesh, but its bones must be separate objects, or moving one runner would
    // move the other.
    copy->setJointMode(JOINT_UPDATE_READ);
    EXPECT_EQ(copy->getJointNodes().size(), 2u) << "the copy makes its own";
    EXPECT_NE(copy->getJointNodes()[0], node->getJointNodes()[0]);
    clone->drop();
    mesh->drop();
}

// Looks joints up in each way the node offers, then removes bones and checks that the remaining
// calls cope with the gaps.
TEST_F(AnimatedNode, JointNodesByIndexAndName)
{
    CSkinnedMesh* mesh = twoJointMesh();
    CAnimatedMeshSceneNode* node = add(mesh);
    EXPECT_EQ(node->getJointCount(), 2u);
    {
        vdrtest::LogRecorder log;
        // Asking by index does not create the bones; the request by name below does, after which
        // the index works too.
        EXPECT_EQ(node->getJointNode(0u), nullptr) << "joint nodes are not made by index";
        EXPECT_EQ(log.levelOf("Joint not loaded into node"), ELL_WARNING);
    }
    IBoneSceneNode* b = node->getJointNode("B");
    ASSERT_NE(b, nullptr);
    // The format-specific calls return the very same bones as the general one.
    EXPECT_EQ(node->getXJointNode("B"), b);
    EXPECT_EQ(node->getMS3DJointNode("A"), node->getJointNode(0u));
    // The bones repeat the mesh's hierarchy, with B below A.
    EXPECT_EQ(b->getParent(), node->getJointNode(0u));
    EXPECT_EQ(node->getJointMode(), JOINT_UPDATE_READ);
    {
        vdrtest::LogRecorder log;
        // An index past the end and a name in the wrong case both give null, each with its own
        // message.
        EXPECT_EQ(node->getJointNode(5u), nullptr);
        EXPECT_EQ(node->getJointNode("b"), nullptr);
        EXPECT_EQ(log.Texts, (std::vector<std::string>{"Joint not loaded into node",
                                                       "Joint with specified name not found in skinned mesh.: b"}));
    }

    // A bone let go of leaves empty slots, its own and those of the bones
    // below it that went with it, which drawing passes over.
    EXPECT_TRUE(node->removeChild(node->getJointNode(0u)));
    EXPECT_EQ(node->getJointNode(0u), nullptr);
    EXPECT_EQ(node->getJointNode(1u), nullptr);
    // The list keeps its length, so an index still stands for the same joint number after a
    // removal.
    EXPECT_EQ(node->getJointNodes().size(), 2u);
    node->render(nullptr);
    // Drawing runs in both joint modes, and the joints are then animated, all with the two slots
    // empty.
    node->setJointMode(JOINT_UPDATE_CONTROL);
    node->render(nullptr);
    node->animateJoints();

    CAnimatedMeshMD2* md2 = loadKeyframe<CAnimatedMeshMD2>(vdrtest::md2Counting(2).bytes(), "two.md2");
    CAnimatedMeshSceneNode* keyframe = add(md2);
    // Started only now, so it hears nothing but the requests to the mesh without joints.
    vdrtest::LogRecorder log;
    EXPECT_EQ(keyframe->getJointNode("A"), nullptr);
    EXPECT_EQ(keyframe->getJointCount(), 0u);
    EXPECT_TRUE(log.Texts.empty()) << "silent for meshes without joints";
    md2->drop();
    mesh->drop();
}

// Follows joint A, which moves one unit along x for each frame, so its blended position can be
// read directly as a fraction of the frame number.
TEST_F(AnimatedNode, TransitionBlendsJointsFromTheirSavedPose)
{
    CSkinnedMesh* mesh = twoJointMesh();
    CAnimatedMeshSceneNode* node = add(mesh);
    node->setTransitionTime(0.0f);
    EXPECT_TRUE(node->getJointNodes().empty()) << "a time of 0 changes nothing";
    // Given in seconds and kept in milliseconds. Setting it also creates the bones and switches
    // the joint mode, as blending writes to the bone nodes.
    node->setTransitionTime(0.25f);
    EXPECT_EQ(node->getJointNodes().size(), 2u);
    EXPECT_EQ(node->getJointMode(), JOINT_UPDATE_CONTROL);
    EXPECT_EQ(node->getTransitionTime(), 250u);
    // Puts the bones into the pose of frame 0, which the blend will start from.
    node->animateJoints();
    IBoneSceneNode* a = node->getJointNode(0u);
    EXPECT_EQ(a->getPosition(), core::vector3df(0, 0, 0));

    // Frame 5 at 25 frames per second lies 200 ms into the loop, so the blend
    // begins at 0.8 of the way.
    node->setCurrentFrame(5.0f);
    at(node, 1000);
    EXPECT_FLOAT_EQ(node->getTransitionBlend(), 0.8f);
    node->animateJoints();
    // 0.8 of the way from 0 to the 5 units of frame 5.
    EXPECT_NEAR(a->getPosition().X, 4.0f, 1e-5);
    // 225 of the 250 ms have passed, which gives the blend 0.9, and the play stands at 225 * 0.025
    // = 5.625.
    at(node, 1025);
    node->animateJoints();
    EXPECT_FLOAT_EQ(node->getTransitionBlend(), 0.9f);
    EXPECT_NEAR(a->getPosition().X, 0.9f * 5.625f, 1e-5) << "the animated pose moves on meanwhile";
    at(node, 1051);
    EXPECT_EQ(node->getTransitionBlend(), 0.0f) << "over after 250 ms";
    node->animateJoints();
    // At 251 ms the joint has the plain animated position again, 251 * 0.025 = 6.275.
    EXPECT_NEAR(a->getPosition().X, 6.275f, 1e-4);
    EXPECT_NEAR(node->getJointNode(1u)->getAbsolutePosition().Y, 1.0f, 1e-5) << "absolute positions follow";
    mesh->drop();
}

// Lifts the node by 10 along y, so that a tag taken through the node's transformation differs from
// the raw one in the file.
TEST_F(AnimatedNode, MD3TagsCombineWithTheNodeAndAreFoundByName)
{
    vdrtest::Md3File file = vdrtest::md3Counting(3);
    CAnimatedMeshMD3* mesh = loadKeyframe<CAnimatedMeshMD3>(file.bytes(), "tags.md3");
    CAnimatedMeshSceneNode* node = add(mesh);
    node->setPosition(core::vector3df(0, 10, 0));
    node->setLoopMode(false);
    node->setFrameLoop(0, 3);
    node->setCurrentFrame(2.0f);
    at(node, 1000);

    // The mesh has no tag of this name. The node adds an entry placed at its own position, and
    // asking again finds that entry instead of adding another.
    const SMD3QuaterionTag* appended = node->getMD3TagTransformation("hand");
    ASSERT_NE(appended, nullptr);
    EXPECT_EQ(appended->position, core::vector3df(0, 10, 0)) << "from the absolute transformation";
    EXPECT_EQ(node->getMD3TagTransformation("hand"), appended);

    // Frame 2 puts tag_a at x = 2; the parent is no animated mesh node, so
    // only the node's own translation adds. Combined entries are unnamed.
    node->updateAbsolutePosition();
    const SMD3QuaterionTag* first = node->getMD3TagTransformation("");
    // The tag's x of 2 comes from the frame, the y of 10 from the node.
    EXPECT_EQ(first->position, core::vector3df(2, 10, 0));
    EXPECT_EQ(first->rotation, core::quaternion(0, 0, 0, 1));
    mesh->drop();
}
