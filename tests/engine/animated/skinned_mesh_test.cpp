/*
 * Checks skinned mesh construction, key cleanup, animation, software skinning and finalisation
 * against values worked out independently of the engine. Most tests build a mesh from buffers,
 * joints, keys and weights, call finalize(), then ask for a frame and read the moved vertices back
 * from the mesh's buffer. Larger rotations are compared with a double-precision model of a
 * two-joint arm, simpler rules with one joint sliding a vertex along x. Skinning writes into the
 * mesh's own buffers, so each reading reflects the latest frame asked for. Meshes are reference
 * counted and every test drops those it makes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "LogRecorder.h"
#include "animated/CSkinnedMesh.h"

using namespace vdr;
using namespace vdr::scene;

namespace
{

struct Vec
{
    double x, y, z;
};

//! Independent reference: Rodrigues' rotation of p about the unit axis by
//! the angle, in double precision.
Vec rodrigues(Vec p, Vec k, double angle)
{
    // The result is p cos a + (k x p) sin a + k (k . p)(1 - cos a). The axis must have unit
    // length, or the result is scaled as well as turned.
    const double c = std::cos(angle), s = std::sin(angle);
    const double kxp[3] = {k.y * p.z - k.z * p.y, k.z * p.x - k.x * p.z, k.x * p.y - k.y * p.x};
    const double kdp = k.x * p.x + k.y * p.y + k.z * p.z;
    return {p.x * c + kxp[0] * s + k.x * kdp * (1 - c), p.y * c + kxp[1] * s + k.y * kdp * (1 - c),
            p.z * c + kxp[2] * s + k.z * kdp * (1 - c)};
}

// A unit quaternion stores the sine and cosine of half the angle, so k must have unit length here
// too.
core::quaternion axisAngle(Vec k, double angle)
{
    const double s = std::sin(angle / 2);
    return core::quaternion(f32(k.x * s), f32(k.y * s), f32(k.z * s), f32(std::cos(angle / 2)));
}

// Writes to the standard vertex array, so the buffer must not have been moved to another vertex
// type. The normal (0, 1, 0) is what the later normal check expects.
void addVertex(SSkinMeshBuffer* b, f32 x, f32 y, f32 z)
{
    b->Vertices_Standard.push_back(video::S3DVertex(core::vector3df(x, y, z), core::vector3df(0, 1, 0),
                                                    video::SColor(255, 255, 255, 255), core::vector2df(0, 0)));
}

// The joint must not be null, since createWeight() then returns null and the writes below would
// fail. The ids are stored unchecked, which lets tests pass bad ones on purpose.
void addWeight(CSkinnedMesh* m, ISkinnedMesh::SJoint* j, u32 vertex, f32 strength, u16 buffer = 0)
{
    ISkinnedMesh::SWeight* w = m->createWeight(j);
    w->BufferId = buffer;
    w->VertexId = vertex;
    w->Strength = strength;
}

const Vec kRootAxis{0, 0, 1};
const Vec kChildAxis{0, 1, 0};
const double kRootAngle = 1.2;
const double kChildAngle = -0.9;
// Paired by index with kRootShare. The loops over them count to a literal 5, so both arrays and
// those loops must change together.
const Vec kArmPoints[] = {{0.5, 0, 0}, {1.5, 0.3, 0}, {2, 0, 0.2}, {3, -0.2, 0}, {4, 0.1, 0.5}};
// Strength of the root joint per vertex; the child joint takes the rest.
const f32 kRootShare[] = {1.0f, 0.75f, 0.5f, 0.0f, 0.0f};

//! A two-joint arm: the root at the origin turns about z, the child 2 units
//! along x turns about y; both go from the rest pose at frame 0 to their full
//! angle at frame 10.
CSkinnedMesh* makeArm(bool withKeys = true, const char* childName = "forearm")
{
    CSkinnedMesh* m = new CSkinnedMesh();
    SSkinMeshBuffer* b = m->createBuffer();
    for (const Vec& p : kArmPoints)
        addVertex(b, f32(p.x), f32(p.y), f32(p.z));
    ISkinnedMesh::SJoint* root = m->createJoint();
    root->Name = "upper";
    ISkinnedMesh::SJoint* child = m->createJoint(root);
    child->Name = childName;
    child->LocalMatrix.setTranslation(core::vector3df(2, 0, 0));
    if (withKeys) {
        const struct
        {
            ISkinnedMesh::SJoint* joint;
            Vec axis;
            double angle;
        } rigs[] = {{root, kRootAxis, kRootAngle}, {child, kChildAxis, kChildAngle}};
        for (const auto& r : rigs) {
            for (int frame : {0, 10}) {
                ISkinnedMesh::SRotationKey* k = m->createRotationKey(r.joint);
                k->Frame = f32(frame);
                k->Rotation = axisAngle(r.axis, frame == 0 ? 0.0 : r.angle);
            }
        }
        // Repeats the rest offset as a key, so the child stays 2 units along x while its rotation
        // keys play, as expectedArm() assumes.
        ISkinnedMesh::SPositionKey* p = m->createPositionKey(child);
        p->Position.set(2, 0, 0);
    }
    // The two strengths of a vertex add up to 1: vertex 1 gets 0.75 from the root and 0.25 from
    // the child. A share of zero makes no weight at all, so vertex 0 hangs on the root alone and
    // vertices 3 and 4 on the child alone.
    for (u32 v = 0; v < 5; ++v) {
        if (kRootShare[v] > 0)
            addWeight(m, root, v, kRootShare[v]);
        if (kRootShare[v] < 1)
            addWeight(m, child, v, 1 - kRootShare[v]);
    }
    m->finalize();
    return m;
}

//! Where the arm puts point p at fraction t of the motion. A joint key turns
//! points the opposite way to the right-hand rule about its axis.
Vec expectedArm(Vec p, double t, double rootShare)
{
    // The angle grows evenly with t, as interpolation between the two rotation keys should: at t =
    // 0.5 the root has turned by 0.6 of its 1.2 radians.
    const Vec viaRoot = rodrigues(p, kRootAxis, -kRootAngle * t);
    // The child turns about its own origin, so the point is shifted by -2 along x, turned and
    // shifted back before the root's turn is applied. Turning by the root first would move the
    // point away from the child's rest axis and give another pose.
    Vec local = rodrigues({p.x - 2, p.y, p.z}, kChildAxis, -kChildAngle * t);
    local.x += 2;
    const Vec viaChild = rodrigues(local, kRootAxis, -kRootAngle * t);
    const double c = 1 - rootShare;
    // Linear blend of the two positions. At t = 0 both equal p, and the shares sum to 1, so the
    // rest pose comes back unchanged.
    return {rootShare * viaRoot.x + c * viaChild.x, rootShare * viaRoot.y + c * viaChild.y,
            rootShare * viaRoot.z + c * viaChild.z};
}

// Reads whatever the buffer holds now, so the mesh must have been asked for the matching frame
// first. The tolerance covers the engine's single-precision arithmetic against the
// double-precision reference.
void expectArmAt(CSkinnedMesh* m, double t)
{
    SSkinMeshBuffer* b = m->getMeshBuffers()[0];
    for (u32 v = 0; v < 5; ++v) {
        const Vec e = expectedArm(kArmPoints[v], t, kRootShare[v]);
        const core::vector3df& p = b->getPosition(v);
        EXPECT_NEAR(p.X, e.x, 1e-5) << "vertex " << v << " t " << t;
        EXPECT_NEAR(p.Y, e.y, 1e-5) << "vertex " << v << " t " << t;
        EXPECT_NEAR(p.Z, e.z, 1e-5) << "vertex " << v << " t " << t;
    }
}

} // namespace

TEST(SkinnedMeshConstruction, FreshMeshRecordsAndQueries)
{
    CSkinnedMesh* m = new CSkinnedMesh();
    EXPECT_EQ(m->getJointCount(), 0u);
    EXPECT_EQ(m->getMeshBufferCount(), 0u);
    EXPECT_EQ(m->getFrameCount(), 0u);
    EXPECT_EQ(m->getMeshType(), EAMT_SKINNED);
    EXPECT_TRUE(m->isStatic());
    EXPECT_EQ(m->getBoundingBox().MinEdge, core::vector3df(-1, -1, -1));
    EXPECT_EQ(m->getMeshBuffer(video::SMaterial()), nullptr);
    EXPECT_EQ(m->getMeshBuffer(0), nullptr);

    // Joints are numbered in creation order whatever their parent: a is 0, b is 1 and c, a child
    // of a, is 2.
    ISkinnedMesh::SJoint* a = m->createJoint();
    ISkinnedMesh::SJoint* b = m->createJoint();
    ISkinnedMesh::SJoint* c = m->createJoint(a);
    a->Name = "Hip";
    c->Name = "knee";
    EXPECT_EQ(m->getJointCount(), 3u);
    ASSERT_EQ(a->Children.size(), 1u);
    EXPECT_EQ(a->Children[0], c);
    EXPECT_TRUE(b->Children.empty());

    const struct
    {
        const char* name;
        // Names match exactly, including case and trailing spaces. The empty name finds joint 1
        // because b was left unnamed, while null finds nothing.
        s32 number;
    } lookups[] = {{nullptr, -1}, {"", 1}, {"Hip", 0}, {"hip", -1}, {"knee", 2}, {"knee ", -1}};
    for (const auto& l : lookups)
        EXPECT_EQ(m->getJointNumber(l.name), l.number) << (l.name ? l.name : "(null)");
    EXPECT_STREQ(m->getJointName(2), "knee");
    EXPECT_EQ(m->getJointName(3), nullptr);

    EXPECT_EQ(m->createRotationKey(nullptr), nullptr);
    EXPECT_EQ(m->createWeight(nullptr), nullptr);
    ISkinnedMesh::SRotationKey* r = m->createRotationKey(a);
    EXPECT_EQ(r->Frame, 0.0f);
    EXPECT_EQ(r->Rotation, core::quaternion(0, 0, 0, 1));
    // A new scale key starts at zero, not one, so whoever creates it has to set the scale.
    EXPECT_EQ(m->createScaleKey(a)->Scale, core::vector3df(0, 0, 0));
    m->drop();
}

TEST(SkinnedMeshConstruction, BufferVertexKindsBoxesAndCounters)
{
    SSkinMeshBuffer* b = new SSkinMeshBuffer();
    b->recalculateBoundingBox();
    EXPECT_EQ(b->getBoundingBox().MinEdge, core::vector3df(0, 0, 0));
    EXPECT_EQ(b->getBoundingBox().MaxEdge, core::vector3df(0, 0, 0));
    // Changing the type works on an empty buffer too; the vertex pushed next must go to the array
    // of the new type.
    b->MoveTo_2TCoords();
    EXPECT_EQ(b->getVertexType(), video::EVT_2TCOORDS);

    b->Vertices_2TCoords.push_back(video::S3DVertex2TCoords(core::vector3df(1, 2, 3), core::vector3df(0, 0, 1),
                                                            video::SColor(1, 2, 3, 4), core::vector2df(5, 6),
                                                            core::vector2df(7, 8)));
    EXPECT_EQ(b->getTCoords(0, 1), core::vector2df(5, 6));
    // Position, colour and the first texture coordinates are carried over. The tangent vertex has
    // one coordinate set, so the second pair (7, 8) is lost, and the source array is emptied.
    b->MoveTo_Tangents();
    ASSERT_EQ(b->getVertexType(), video::EVT_TANGENTS);
    ASSERT_EQ(b->getVertexCount(), 1u);
    const video::S3DVertexTangents& t = b->Vertices_Tangents[0];
    EXPECT_EQ(t.Position, core::vector3df(1, 2, 3));
    EXPECT_EQ(t.Color, video::SColor(1, 2, 3, 4));
    EXPECT_EQ(t.TCoords, core::vector2df(5, 6));
    EXPECT_TRUE(b->Vertices_2TCoords.empty());
    // There is no way back from tangents: the call is ignored and the type stays as it was.
    b->MoveTo_2TCoords();
    EXPECT_EQ(b->getVertexType(), video::EVT_TANGENTS);

    b->setHardwareMappingHint(EHM_STATIC, EBT_VERTEX_AND_INDEX);
    EXPECT_EQ(b->getHardwareMappingHint_Vertex(), EHM_STATIC);
    EXPECT_EQ(b->getHardwareMappingHint_Index(), EHM_STATIC);
    b->setDirty(EBT_VERTEX_AND_INDEX);
    EXPECT_EQ(b->getChangedID_Vertex(), 2u);
    EXPECT_EQ(b->getChangedID_Index(), 2u);
    b->drop();
}

TEST(SkinnedMeshSkinning, TwoJointArmMatchesRodrigues)
{
    CSkinnedMesh* m = makeArm();
    EXPECT_FALSE(m->isStatic());
    EXPECT_EQ(m->getFrameCount(), 10u);
    // Going back to frame 0 last shows that each frame is skinned from the rest pose; if results
    // built on the previous frame, the arm would not return to its start.
    for (int frame : {5, 10, 0}) {
        m->getMesh(frame);
        expectArmAt(m, frame / 10.0);
    }
    m->drop();
}

TEST(SkinnedMeshSkinning, BindPoseWithoutKeysKeepsVertices)
{
    CSkinnedMesh* m = makeArm(false);
    EXPECT_FALSE(m->isStatic()) << "weights alone make a mesh animated";
    EXPECT_EQ(m->getFrameCount(), 0u);
    m->getMesh(3);
    expectArmAt(m, 0.0);
    m->drop();
}

TEST(SkinnedMeshSkinning, UseAnimationFromPlaysSameNamedJoints)
{
    CSkinnedMesh* keyed = makeArm();
    CSkinnedMesh* bare = makeArm(false);
    EXPECT_TRUE(bare->useAnimationFrom(keyed));
    bare->getMesh(5);
    expectArmAt(bare, 0.5);

    // Joints are matched by exact name, so "Forearm" finds no partner in "forearm" and the call
    // reports false.
    CSkinnedMesh* renamed = makeArm(false, "Forearm");
    EXPECT_FALSE(renamed->useAnimationFrom(keyed));
    renamed->drop();
    // The borrowing mesh goes before the one whose keys it plays, an order that holds whether keys
    // are copied or just referred to.
    bare->drop();
    keyed->drop();
}

TEST(SkinnedMeshSkinning, SecondFinalizeKeepsHierarchyAndResult)
{
    CSkinnedMesh* m = makeArm();
    // makeArm() has finalised the mesh once already, so this is the second run over the same
    // joints, keys and weights.
    m->finalize();
    EXPECT_EQ(m->getJointCount(), 2u);
    m->getMesh(5);
    expectArmAt(m, 0.5);
    m->drop();
}

TEST(SkinnedMeshSkinning, BadWeightsWarnAndMoveNothing)
{
    // Has to exist before finalize(), which is where the warnings are logged.
    vdrtest::LogRecorder log;
    CSkinnedMesh* m = new CSkinnedMesh();
    SSkinMeshBuffer* b = m->createBuffer();
    addVertex(b, 1, 2, 3);
    addVertex(b, 4, 5, 6);
    ISkinnedMesh::SJoint* j = m->createJoint();
    ISkinnedMesh::SPositionKey* k = m->createPositionKey(j);
    k->Frame = 4;
    k->Position.set(10, 0, 0);
    addWeight(m, j, 1, 1.0f);
    addWeight(m, j, 7, 1.0f);    // no such vertex
    addWeight(m, j, 0, 1.0f, 3); // no such buffer
    m->finalize();
    EXPECT_TRUE(log.contains("Skinned Mesh: Weight vertex id too large"));
    EXPECT_TRUE(log.contains("Skinned Mesh: Weight buffer id too large"));
    // Of three weights the two with bad ids are removed, leaving the one on vertex 1.
    EXPECT_EQ(j->Weights.size(), 1u);
    m->getMesh(2);
    EXPECT_EQ(b->getPosition(0), core::vector3df(1, 2, 3)) << "a bad weight must not land on vertex 0";
    // The first key is repeated at frame 0, so frame 2 lies between two equal keys and the full
    // offset applies: 4 + 10 = 14.
    EXPECT_EQ(b->getPosition(1), core::vector3df(14, 5, 6));

    // A weight added after the mesh prepared for skinning is never validated.
    addWeight(m, j, 99, 1.0f, 9);
    // A new frame number makes the mesh skin again with the bad weight present; there is no result
    // to compare, the call just has to return.
    m->getMesh(3);
    m->drop();

    // A weight on a mesh without buffers has nothing to refer to. Finalising and skinning must
    // still work, and the box collapses to the origin.
    CSkinnedMesh* empty = new CSkinnedMesh();
    addWeight(empty, empty->createJoint(), 0, 1.0f);
    empty->finalize();
    empty->getMesh(1);
    EXPECT_EQ(empty->getBoundingBox().MaxEdge, core::vector3df(0, 0, 0));
    empty->drop();
}

namespace
{

//! One joint with the given position keys (frame, x) and a weighted vertex
//! at the origin, finalised.
CSkinnedMesh* keyedLine(std::initializer_list<std::pair<f32, f32>> keys, ISkinnedMesh::SJoint** joint = nullptr)
{
    CSkinnedMesh* m = new CSkinnedMesh();
    addVertex(m->createBuffer(), 0, 0, 0);
    ISkinnedMesh::SJoint* j = m->createJoint();
    for (const auto& key : keys) {
        ISkinnedMesh::SPositionKey* k = m->createPositionKey(j);
        k->Frame = key.first;
        k->Position.set(key.second, 0, 0);
    }
    addWeight(m, j, 0, 1.0f);
    m->finalize();
    if (joint)
        *joint = j;
    return m;
}

f32 xAt(CSkinnedMesh* m, s32 frame)
{
    m->getMesh(frame);
    return m->getMeshBuffers()[0]->getPosition(0).X;
}

} // namespace

TEST(SkinnedMeshAnimation, KeyEvaluationAndCleanup)
{
    ISkinnedMesh::SJoint* j;
    CSkinnedMesh* m = keyedLine({{10, 0}, {20, 10}}, &j);
    ASSERT_EQ(j->PositionKeys.size(), 3u);
    EXPECT_EQ(j->PositionKeys[0].Frame, 0.0f) << "a copy of the first key is put at frame 0";
    const struct
    {
        s32 frame;
        // Frame 15 is halfway from 0 to 10 and gives 5. Frame 5 lies between the copied key and
        // the first one, both 0, and frame 25 is past the end, so the last key holds.
        f32 x;
    } linear[] = {{15, 5}, {5, 0}, {10, 0}, {20, 10}, {25, 10}};
    for (const auto& c : linear)
        EXPECT_FLOAT_EQ(xAt(m, c.frame), c.x) << "frame " << c.frame;
    m->setInterpolationMode(EIM_CONSTANT);
    // Constant mode takes the key ahead, not the one behind: at 15 that is 10 from frame 20, where
    // frame 10 would give 0.
    EXPECT_FLOAT_EQ(xAt(m, 15), 10.0f);
    m->drop();

    m = keyedLine({{0, 1}, {10, 1}, {20, 1}}, &j);
    // The middle one of three equal keys adds nothing and is removed, leaving frames 0 and 20.
    ASSERT_EQ(j->PositionKeys.size(), 2u);
    EXPECT_EQ(j->PositionKeys[1].Frame, 20.0f);
    m->drop();

    m = keyedLine({{0, 0}, {30, 3}, {20, 2}, {40, 4}}, &j);
    // Frame 20 comes after 30 in the list, so it is out of order and dropped; 0, 30 and 40 stay.
    ASSERT_EQ(j->PositionKeys.size(), 3u);
    EXPECT_EQ(j->PositionKeys[1].Frame, 30.0f);
    EXPECT_EQ(j->PositionKeys[2].Frame, 40.0f);
    m->drop();

    // A second run appended after the first (two animation sets) starts
    // over at frame 0: the first run sets the length and plays.
    m = keyedLine({{0, 0}, {10, 1}, {20, 2}, {0, 5}, {10, 6}}, &j);
    EXPECT_EQ(m->getFrameCount(), 20u);
    ASSERT_EQ(j->PositionKeys.size(), 3u);
    EXPECT_EQ(j->PositionKeys[2].Frame, 20.0f);
    EXPECT_FLOAT_EQ(xAt(m, 15), 1.5f);
    m->drop();

    // Runs of equal keys keep their ends, each judged against the key kept
    // before it.
    m = keyedLine({{0, 1}, {10, 1}, {20, 1}, {30, 1}, {40, 2}, {50, 2}, {60, 2}}, &j);
    ASSERT_EQ(j->PositionKeys.size(), 4u);
    const f32 frames[] = {0, 30, 40, 60};
    for (u32 k = 0; k < 4; ++k)
        EXPECT_EQ(j->PositionKeys[k].Frame, frames[k]) << k;
    m->drop();

    // A key that is kept among equal keys but comes too early still counts
    // as the one before the next run: 30 is the middle of 10, 30, 40.
    m = keyedLine({{0, 0}, {20, 5}, {10, 1}, {30, 1}, {40, 1}}, &j);
    // Equal keys are thinned before early ones are dropped: 30 goes first, then 10 because it
    // follows 20. In the reverse order 30 would have lost its equal neighbour 10 and stayed as a
    // fourth key.
    ASSERT_EQ(j->PositionKeys.size(), 3u);
    const f32 kept[] = {0, 20, 40};
    for (u32 k = 0; k < 3; ++k)
        EXPECT_EQ(j->PositionKeys[k].Frame, kept[k]) << k;
    m->drop();
}

TEST(SkinnedMeshAnimation, BlendingAndRepeatedFrames)
{
    ISkinnedMesh::SJoint* j;
    CSkinnedMesh* m = keyedLine({{0, 0}, {10, 10}}, &j);
    m->animateMesh(4, 1.0f);
    EXPECT_FLOAT_EQ(j->AnimatedPosition.X, 4);
    // Blend 0 leaves the pose at 4 but remembers frame 8, so the next call for frame 8 counts as a
    // repeat and is skipped despite its full blend.
    m->animateMesh(8, 0.0f);
    m->animateMesh(8, 1.0f);
    EXPECT_FLOAT_EQ(j->AnimatedPosition.X, 4) << "blend 0 records the frame";
    m->animateMesh(10, 0.5f);
    // Half of the current 4 and half of the key's 10: 2 + 5 = 7.
    EXPECT_FLOAT_EQ(j->AnimatedPosition.X, 7);

    SSkinMeshBuffer* b = m->getMeshBuffers()[0];
    // A marker that skinning would overwrite; it survives, so frame -1 returns the mesh without
    // skinning it again.
    b->getPosition(0).set(-5, -5, -5);
    EXPECT_EQ(m->getMesh(-1), m);
    EXPECT_EQ(b->getPosition(0), core::vector3df(-5, -5, -5));
    m->drop();

    // Opposite-sign quaternions are one orientation.
    CSkinnedMesh* r = new CSkinnedMesh();
    ISkinnedMesh::SJoint* rj = r->createJoint();
    const core::quaternion q = axisAngle({0, 0, 1}, 0.7);
    for (int f : {0, 10}) {
        ISkinnedMesh::SRotationKey* k = r->createRotationKey(rj);
        k->Frame = f32(f);
        // Negating all four components keeps the same rotation. Averaging q and -q directly would
        // give zero halfway, so the interpolation has to flip one sign first; frame 5 must then
        // still show the full 0.7 radians.
        k->Rotation = f == 0 ? q : q * -1.0f;
    }
    r->finalize();
    r->animateMesh(5, 1.0f);
    core::vector3df v(1, 0, 0);
    rj->LocalAnimatedMatrix.rotateVect(v);
    EXPECT_NEAR(v.X, std::cos(0.7), 1e-5);
    EXPECT_NEAR(v.Y, -std::sin(0.7), 1e-5);
    r->drop();
}

TEST(SkinnedMeshAnimation, WeakWeightsNormalsAndHardwareSkinning)
{
    ISkinnedMesh::SJoint* j;
    CSkinnedMesh* m = keyedLine({{0, 0}, {10, 10}}, &j);
    SSkinMeshBuffer* b = m->getMeshBuffers()[0];
    addVertex(b, 0, 0, 0);
    j->Weights[0].Strength = 0.005f;
    EXPECT_FLOAT_EQ(xAt(m, 5), 0.0f) << "weights below 0.01 move nothing";
    j->Weights[0].Strength = 1.0f;
    // A different frame from the last check, because a repeated frame would not be worked out
    // again. Moving without turning leaves the normal as it was.
    EXPECT_FLOAT_EQ(xAt(m, 6), 6.0f);
    EXPECT_EQ(b->getNormal(0), core::vector3df(0, 1, 0));

    EXPECT_TRUE(m->setHardwareSkinning(true));
    // Switching on hardware skinning puts the rest position back in the buffer, undoing the 6 from
    // the last frame. From then on the vertices stay put, so frame 8 reads 0 as well.
    EXPECT_EQ(b->getPosition(0), core::vector3df(0, 0, 0));
    EXPECT_TRUE(m->setHardwareSkinning(true));
    EXPECT_FLOAT_EQ(xAt(m, 8), 0.0f);
    m->drop();
}

TEST(SkinnedMeshFinalize, StaticMeshBoxAndTangents)
{
    CSkinnedMesh* m = new CSkinnedMesh();
    SSkinMeshBuffer* b = m->createBuffer();
    addVertex(b, 0, 0, 0);
    addVertex(b, 10, 0, 0);
    addVertex(b, 0, 20, 0);
    // Distinct texture coordinates give the triangle a direction in which u grows, which the
    // tangent is derived from.
    b->Vertices_Standard[1].TCoords.set(1, 0);
    b->Vertices_Standard[2].TCoords.set(0, 1);
    for (u16 i : {0, 1, 2, 2, 1, 0})
        b->Indices.push_back(i);
    m->finalize();
    EXPECT_TRUE(m->isStatic());
    // The box is widened by 5 % of its size on each side: 0.5 for the 10 along x, 1 for the 20
    // along y, and nothing along the flat z.
    EXPECT_EQ(m->getBoundingBox().MinEdge, core::vector3df(-0.5f, -1.0f, 0));
    EXPECT_EQ(m->getBoundingBox().MaxEdge, core::vector3df(10.5f, 21.0f, 0));
    // Animating and skinning a static mesh must leave its vertices alone.
    m->animateMesh(3, 1.0f);
    m->skinMesh();
    EXPECT_EQ(b->getPosition(1), core::vector3df(10, 0, 0));

    // Both triangles share all three vertices and have opposite normals, which would cancel if
    // added up; the later triangle's normal replaces the earlier one instead.
    m->convertMeshToTangents();
    ASSERT_EQ(b->getVertexType(), video::EVT_TANGENTS);
    // The second triangle is wound the other way and comes last.
    EXPECT_EQ(b->Vertices_Tangents[0].Normal, core::vector3df(0, 0, 1));
    EXPECT_NEAR(b->Vertices_Tangents[0].Tangent.getLength(), 1.0f, 1e-6f);
    m->drop();
}
