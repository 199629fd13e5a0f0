// Skinned meshes: a source mesh deformed on the CPU by the joints of a
// skeleton, in world space.

#include "CColladaFactory.h"
#include "CColladaSkinnedMesh.h"
#include "CSkinnedMeshSceneNode.h"
#include "SkinTestSupport.h"

using namespace vdr;
using namespace skin_test;
using scene::CColladaSkinnedMesh;
using scene::IColladaMesh;

namespace
{

// Builds skins from scene descriptions and works out by hand where their vertices should land. The
// expected places are computed from the skeleton's current matrices, so a helper called after a
// joint has moved gives the new pose.
class SkinnedMesh : public SkinFixture
{
protected:
    // The caller owns the returned reference and must drop it. With scratch set, the mesh gets no
    // vertex buffer of its own and needs one lent to it.
    CColladaSkinnedMesh* build(collada::CColladaDatabase& db, const char* id, bool scratch = false)
    {
        collada::SController* c = db.getController(id);
        EXPECT_NE(c, nullptr) << id;
        return new (EMH_DEFAULT) CColladaSkinnedMesh(db, *c, nullptr, nullptr, scratch);
    }

    //! Where the default skin puts source point p by joint j (0 hip, 1
    //! knee) of the skeleton.
    core::vector3df placed(const Skeleton& sk, u32 j, const core::vector3df& p) const
    {
        // Follows the order of skinning: bind shape first (3 along Z), then the joint's inverse
        // bind, then the joint's world matrix. With the hip at (10, 0, 0), the point (0, 0, 0) on
        // joint 0 lands at (10, 0, 3).
        const core::matrix4 bind = j ? translation(-1, 0, 0) : core::matrix4();
        const core::matrix4& joint = (j ? sk.Knee : sk.Hip)->getAbsoluteTransformation();
        return through(joint, bind, p + core::vector3df(0, 0, 3));
    }
    // Normals only turn. Both the bind shape and the inverse binds are pure translations here, so
    // the joint's rotation is all that counts.
    core::vector3df turned(const Skeleton& sk, u32 j, const core::vector3df& n) const
    {
        return rotated((j ? sk.Knee : sk.Hip)->getAbsoluteTransformation(), core::matrix4(), n);
    }

    // The positions of the "quad" source, in stream order, so the index is the vertex number.
    const core::vector3df Quad[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
};

} // namespace

// A skin shares what does not change, the indices and materials of its source, and replaces only
// the vertices. The proxies must therefore point at the skin's arrays and the source's indices.
TEST_F(SkinnedMesh, BuildsOverItsSourceAndDrawsThroughProxies)
{
    collada::CColladaDatabase db = load(sceneFile(skinController("skin", skinFields())));
    CColladaSkinnedMesh* mesh = build(db, "skin");
    EXPECT_STREQ(mesh->getId(), "skin");
    EXPECT_EQ(mesh->getType(), IColladaMesh::ET_SKIN);
    ASSERT_NE(mesh->getSourceMesh(), nullptr);
    EXPECT_STREQ(mesh->getSourceMesh()->getId(), "quad");
    EXPECT_EQ(mesh->getJointCount(), 2u);
    EXPECT_FALSE(mesh->isBindShapeIdentity());
    // With no skeleton attached there are no joints to span a box, so the source's own box is
    // given, without the bind shape's lift.
    EXPECT_EQ(mesh->getBoundingBox(), core::aabbox3df(0, 0, 0, 1, 1, 0));
    ASSERT_EQ(mesh->getMeshBufferCount(), 2u);
    ASSERT_EQ(mesh->BufferMaterials.size(), 2u);
    EXPECT_EQ(mesh->BufferMaterials[0], nullptr);
    EXPECT_EQ(mesh->BufferMaterials[1], nullptr);

    // Its own buffer: positions and normals side by side, zeros until the
    // first skinning.
    const SArrays& a = mesh->getVertexArrays();
    EXPECT_TRUE(mesh->hasSkinBuffer());
    // A position and a normal of 12 bytes each make one vertex of 24 bytes, which puts the normal
    // 12 bytes after the position.
    EXPECT_EQ(a.Position.Stride, 24u);
    EXPECT_EQ(a.Normal.Stride, 24u);
    EXPECT_EQ(static_cast<u8*>(a.Normal.Data) - static_cast<u8*>(a.Position.Data), 12);
    EXPECT_EQ(skinnedPosition(*mesh, 3), core::vector3df(0, 0, 0));

    for (u32 i = 0; i < 2; ++i) {
        scene::IMeshBuffer* proxy = mesh->getMeshBuffer(i);
        scene::IMeshBuffer* source = mesh->getSourceMesh()->getMeshBuffer(i);
        ASSERT_NE(proxy, nullptr);
        EXPECT_NE(proxy, source);
        EXPECT_EQ(proxy->getVertices(), &a);
        EXPECT_EQ(proxy->getIndices(), source->getIndices());
        EXPECT_EQ(&proxy->getMaterial(), &source->getMaterial());
    }
    // Index 2 is one past the last buffer and gives null.
    EXPECT_EQ(mesh->getMeshBuffer(2), nullptr);
    EXPECT_TRUE(Log.Texts.empty()) << Log.all();
    mesh->drop();
}

// Covers a vertex on one joint, on one joint twice, on a joint with zero weight, and on two
// joints. The second pass repeats it all with the hip moved.
TEST_F(SkinnedMesh, DeformsEachVertexByItsWeightedJoints)
{
    collada::CColladaDatabase db = load(sceneFile(skinController("skin", skinFields())));
    CColladaSkinnedMesh* mesh = build(db, "skin");
    Skeleton sk;
    Skeleton::add(sk.Root, "knee"); // after the hip's own knee in search order
    mesh->attach(sk.Root);
    // "Hip" and "knee" find "hip" and "KNEE" whatever the case, the first in
    // search order.
    ASSERT_EQ(mesh->getMatrixCache().size(), 2u);
    // The cache points at the nodes' own matrices instead of copying them, so a moved joint is
    // seen without attaching again. Those nodes must stay alive while the mesh uses them.
    EXPECT_EQ(mesh->getMatrixCache()[0].Joint, &sk.Hip->getAbsoluteTransformation());
    EXPECT_EQ(mesh->getMatrixCache()[1].Joint, &sk.Knee->getAbsoluteTransformation());

    for (int pass = 0; pass < 2; ++pass) {
        mesh->onPrepareBuffersForRendering(IColladaMesh::EPBS_FRAME);
        const core::vector3df expected[4] = {placed(sk, 0, Quad[0]),
                                             // 0.5 and 0.25 on one joint: scaled by 1 / 0.75 onto that joint.
                                             placed(sk, 1, Quad[1]),
                                             // A zero weight is skipped, its pair still consumed.
                                             placed(sk, 1, Quad[2]),
                                             placed(sk, 0, Quad[3]) * 0.6f + placed(sk, 1, Quad[3]) * 0.4f};
        // The joints turn about Z only, so an upward normal stays upward; this catches a
        // translation leaking into the normals.
        const core::vector3df up(0, 0, 1);
        const core::vector3df normals[4] = {turned(sk, 0, up), turned(sk, 1, up), turned(sk, 1, up),
                                            turned(sk, 0, up) * 0.6f + turned(sk, 1, up) * 0.4f};
        for (u32 v = 0; v < 4; ++v) {
            EXPECT_VEC_NEAR(skinnedPosition(*mesh, v), expected[v],
                            "pass " + std::to_string(pass) + " vertex " + std::to_string(v));
            EXPECT_VEC_NEAR(element(mesh->getVertexArrays().Normal, v), normals[v], "normal " + std::to_string(v));
            // Reads the same vertex through a mesh buffer, which has to show the deformed arrays
            // and not the source's.
            EXPECT_VEC_NEAR(mesh->getMeshBuffer(0)->getPosition(v), expected[v], "through the proxy");
        }
        // The joints move; the next animation marks the matrices dirty.
        sk.Hip->setPosition(core::vector3df(20, 0, 5));
        sk.update();
        // Without this call the second pass would have no reason to rebuild its matrices from the
        // moved joints.
        mesh->OnAnimate(0);
        EXPECT_TRUE(mesh->areMatricesDirty());
    }
    mesh->drop();
}

// A bind shape counts as the identity when its elements differ from it only by tiny amounts:
// deviations of 0.0000005 and 0.000001 pass, 0.00001 does not. The last case puts the deviation in
// the fourth column, so looking at rotation and translation alone would not be enough.
TEST_F(SkinnedMesh, BindShapeCloseToIdentityIsSkipped)
{
    struct Case
    {
        const char* matrix;
        bool identity;
    };
    const Case cases[] = {
        {Identity, true},
        {"[1 0 0 0  0 1 0 0  0 0 1 0  0.0000005 0 0 1]", true},
        {"[1.000001 0 0 0  0 1 0 0  0 0 1 0  0 0 0 1]", true},
        {"[1 0 0 0  0 1 0 0  0 0 1 0  0.00001 0 0 1]", false},
        {"[1 0 0 0  0 1 0 0  0 0 1 0.00001  0 0 0 1]", false},
    };
    for (const Case& c : cases) {
        collada::CColladaDatabase db = load(sceneFile(skinController("skin", skinFields("#quad", c.matrix))));
        CColladaSkinnedMesh* mesh = build(db, "skin");
        EXPECT_EQ(mesh->isBindShapeIdentity(), c.identity) << c.matrix;
        mesh->drop();
    }
}

TEST_F(SkinnedMesh, JointsAtTheIdentityOrWithoutNode)
{
    // Joint 0 is a node at the origin, flagged identity: its inverse bind
    // is used as it stands. Joint 1 names no node and counts as the
    // identity.
    std::string fields = skinFields("#quad", Identity);
    // The 15 characters are the 14 of the joint list plus the line break after it; the next line's
    // indentation still separates the fields.
    fields.replace(fields.find("[\"Hip\" \"knee\"]"), 15, "[\"still\" \"nobody\"]");
    collada::CColladaDatabase db = load(sceneFile(skinController("skin", fields)));
    CColladaSkinnedMesh* mesh = build(db, "skin");
    Skeleton sk;
    Joint* still = Skeleton::add<PinnedJoint>(sk.Root, "still");
    // Guards the premise of the test: without the flag on this matrix the shortcut for identity
    // joints would not be reached.
    ASSERT_TRUE(still->getAbsoluteTransformation().hasIdentityFlag());
    mesh->attach(sk.Root);
    EXPECT_EQ(mesh->getMatrixCache()[1].Joint, nullptr);
    mesh->onPrepareBuffersForRendering(IColladaMesh::EPBS_FRAME);
    // Joint 0's inverse bind has the values of the identity, but the cached matrix must not take
    // over the joint's flag.
    EXPECT_FALSE(mesh->getMatrixCache()[0].Matrix.hasIdentityFlag());
    EXPECT_VEC_NEAR(skinnedPosition(*mesh, 0), Quad[0], "joint at the origin");
    // Vertex 1 lies at (1, 0, 0), and joint 1's inverse bind moves it by -1 along X.
    EXPECT_VEC_NEAR(skinnedPosition(*mesh, 1), core::vector3df(0, 0, 0), "joint without node");
    // Vertex 3 is 0.6 * (0, 1, 0) + 0.4 * (-1, 1, 0) = (-0.4, 1, 0).
    EXPECT_VEC_NEAR(skinnedPosition(*mesh, 3), core::vector3df(-0.4f, 1, 0), "both");
    // The box is spanned by the joint positions: both at the origin.
    mesh->OnAnimate(0);
    EXPECT_EQ(mesh->getBoundingBox(), core::aabbox3df(0, 0, 0, 0, 0, 0));
    mesh->drop();
}

// With joint boxes the bounds are spanned by each box carried along by its joint; without them, by
// the bare joint positions. Either way no vertex is read, so the box can be asked for before any
// skinning.
TEST_F(SkinnedMesh, BoundingBoxFollowsTheJoints)
{
    const std::string boxes = skinFields() + " jointBoxes [ { box [0 0 0 1 1 1] } { box [-1 -2 -3 0 0 0] } ]";
    collada::CColladaDatabase db =
        load(sceneFile(skinController("boxes", boxes) + skinController("points", skinFields())));
    CColladaSkinnedMesh* withBoxes = build(db, "boxes");
    CColladaSkinnedMesh* withPoints = build(db, "points");
    Skeleton sk;
    withBoxes->attach(sk.Root);
    withPoints->attach(sk.Root);

    const core::matrix4& hip = sk.Hip->getAbsoluteTransformation();
    const core::matrix4& knee = sk.Knee->getAbsoluteTransformation();
    // Transforms two opposite corners and sorts them again, because a turn can swap the minimum
    // and the maximum. Two corners suffice here as the joints turn by a right angle, which maps
    // axes onto axes. The corners are taken by value, since they are transformed in place.
    auto jointBox = [](const core::matrix4& m, core::vector3df lo, core::vector3df hi) {
        m.transformVect(lo);
        m.transformVect(hi);
        core::aabbox3df b(lo);
        b.addInternalPoint(hi);
        return b;
    };
    core::aabbox3df expected = jointBox(hip, core::vector3df(0, 0, 0), core::vector3df(1, 1, 1));
    expected.addInternalBox(jointBox(knee, core::vector3df(-1, -2, -3), core::vector3df(0, 0, 0)));
    const core::aabbox3df box = withBoxes->getBoundingBox();
    EXPECT_VEC_NEAR(box.MinEdge, expected.MinEdge, "joint boxes");
    EXPECT_VEC_NEAR(box.MaxEdge, expected.MaxEdge, "joint boxes");

    // A copy of the present positions. The references hip and knee, by contrast, follow the nodes
    // when these move.
    core::aabbox3df points(hip.getTranslation());
    points.addInternalPoint(knee.getTranslation());
    EXPECT_VEC_NEAR(withPoints->getBoundingBox().MinEdge, points.MinEdge, "joint positions");
    EXPECT_VEC_NEAR(withPoints->getBoundingBox().MaxEdge, points.MaxEdge, "joint positions");

    // Rebuilt once per animation: a joint that moves after the first
    // request shows only after the next animation.
    sk.Hip->setPosition(core::vector3df(100, 0, 0));
    sk.update();
    // The box was requested just above and is kept, so the move does not show yet.
    EXPECT_EQ(withPoints->getBoundingBox(), points);
    withPoints->OnAnimate(0);
    core::aabbox3df moved(hip.getTranslation());
    moved.addInternalPoint(knee.getTranslation());
    // The hip stands at X = 100 and the knee 2 away from it, so the expected box itself must have
    // left its old place near 10. Otherwise the next check could pass on a stale box.
    EXPECT_GE(moved.MaxEdge.X, 98.f);
    EXPECT_VEC_NEAR(withPoints->getBoundingBox().MaxEdge, moved.MaxEdge, "after the next animation");
    withBoxes->drop();
    withPoints->drop();
}

TEST_F(SkinnedMesh, BufferStepsAndTheSkinningSwitch)
{
    collada::CColladaDatabase db = load(sceneFile(skinController("skin", skinFields())));
    CColladaSkinnedMesh* mesh = build(db, "skin");
    Skeleton sk;
    mesh->attach(sk.Root);

    // A mesh with its own buffer skins at step 0 only.
    mesh->onPrepareBuffersForRendering(IColladaMesh::EPBS_SCRATCH_ARRAYS);
    // Still the zeros from construction: nothing has been skinned yet.
    EXPECT_EQ(skinnedPosition(*mesh, 0), core::vector3df(0, 0, 0));
    mesh->onPrepareBuffersForRendering(IColladaMesh::EPBS_FRAME);
    const core::vector3df first = placed(sk, 0, Quad[0]);
    EXPECT_VEC_NEAR(skinnedPosition(*mesh, 0), first, "step 0");

    // Disabled: the last pose stays, whatever the joints do.
    mesh->setIsSkinningEnabled(false);
    EXPECT_FALSE(mesh->areMatricesDirty());
    sk.Hip->setPosition(core::vector3df(-7, 0, 0));
    sk.update();
    mesh->OnAnimate(0);
    mesh->onPrepareBuffersForRendering(IColladaMesh::EPBS_FRAME);
    // A direct call must respect the switch too, not just the call made while preparing buffers.
    mesh->skin();
    EXPECT_VEC_NEAR(skinnedPosition(*mesh, 0), first, "frozen");

    // Enabled again: the matrices are due and the next step shows the pose.
    mesh->setIsSkinningEnabled(true);
    // No animation ran since the switch, so enabling has to mark the matrices itself; otherwise
    // the old pose would stay until the next OnAnimate.
    EXPECT_TRUE(mesh->areMatricesDirty());
    mesh->onPrepareBuffersForRendering(IColladaMesh::EPBS_FRAME);
    // The joint moved while skinning was off, so vertex 0 jumps from (10, 0, 3) straight to (-7,
    // 0, 3).
    EXPECT_VEC_NEAR(skinnedPosition(*mesh, 0), placed(sk, 0, Quad[0]), "enabled again");
    mesh->drop();
}

// A scratch mesh has no place to write until a caller points its streams at a block. The order is
// to lend the block, prepare at the scratch step, read or draw, then restore the streams.
TEST_F(SkinnedMesh, ScratchModeSkinsOnlyIntoALentBlock)
{
    collada::CColladaDatabase db = load(sceneFile(skinController("skin", skinFields())));
    CColladaSkinnedMesh* mesh = build(db, "skin", true);
    Skeleton sk;
    mesh->attach(sk.Root);
    EXPECT_FALSE(mesh->hasSkinBuffer());
    EXPECT_EQ(mesh->getVertexArrays().Position.Data, nullptr);
    // Outside a draw the source's buffers are offered.
    EXPECT_EQ(mesh->getMeshBuffer(1), mesh->getSourceMesh()->getMeshBuffer(1));
    // The frame step has no destination in this mode and must get by without one.
    mesh->onPrepareBuffersForRendering(IColladaMesh::EPBS_FRAME);

    // Four vertices of six floats: the position in the first three, the normal in the next three,
    // which gives a stride of 24 bytes.
    f32 block[4 * 6] = {};
    // A reference to the mesh's own arrays, not a copy: writing the pointers here is what lends
    // the block.
    SArrays& a = mesh->getVertexArrays();
    a.Position.Data = block;
    a.Position.Stride = 24;
    a.Normal.Data = block + 3;
    a.Normal.Stride = 24;
    // Once a position stream is present, the proxies over the lent block replace the source's
    // buffers.
    EXPECT_NE(mesh->getMeshBuffer(1), mesh->getSourceMesh()->getMeshBuffer(1));
    mesh->onPrepareBuffersForRendering(IColladaMesh::EPBS_SCRATCH_ARRAYS);
    // Vertex 3 starts at float 3 * 6 = 18.
    EXPECT_VEC_NEAR(core::vector3df(block[18], block[19], block[20]),
                    placed(sk, 0, Quad[3]) * 0.6f + placed(sk, 1, Quad[3]) * 0.4f, "scratch block");
    // The block lives on this test's stack, so the mesh must give up its pointers before the block
    // goes out of scope.
    mesh->restoreSkinBufferStreams();
    EXPECT_EQ(a.Position.Data, nullptr);
    EXPECT_EQ(a.Normal.Data, nullptr);
    mesh->drop();
}

TEST_F(SkinnedMesh, SkinOfAMorphReadsTheMorphedVertices)
{
    // The morph lifts the square by half of "up": 2 along Z.
    collada::CColladaDatabase db =
        load(sceneFile(R"({ type 1 id "lift" morph { source "#quad" method 1 targets [1] weights [0.5] } } )" +
                       skinController("skin", skinFields("#lift"))));
    CColladaSkinnedMesh* mesh = build(db, "skin");
    ASSERT_NE(mesh->getSourceMesh(), nullptr);
    EXPECT_EQ(mesh->getSourceMesh()->getType(), IColladaMesh::ET_MORPH);
    Skeleton sk;
    mesh->attach(sk.Root);
    mesh->OnAnimate(0);
    mesh->onPrepareBuffersForRendering(IColladaMesh::EPBS_FRAME);
    // The morph puts vertex 0 at Z = 2 and the bind shape adds 3, so the hip carries it to (10, 0,
    // 5). Reading the unmorphed square would give a Z of 3.
    EXPECT_VEC_NEAR(skinnedPosition(*mesh, 0), placed(sk, 0, core::vector3df(0, 0, 2)), "morphed, then skinned");
    mesh->drop();
}

// Weights that sum to zero cannot be scaled to 1, so such a vertex keeps its source position and
// ignores the joints. Vertex 0 has no pair at all, and vertex 1 has a single pair of weight 0.
TEST_F(SkinnedMesh, VertexWithoutWeightKeepsItsSourcePlace)
{
    const std::string fields = std::string("source \"#quad\" bindShapeMatrix ") + Identity + R"(
        joints ["hip"] inverseBindMatrices [ { m [1 0 0 0  0 1 0 0  0 0 1 0  0 0 0 1] } ]
        weights [0 1] weightCounts [0 1 1 1]
        jointWeights [ { joint 0 weight 0 } { joint 0 weight 1 } { joint 0 weight 1 } ])";
    collada::CColladaDatabase db = load(sceneFile(skinController("skin", fields)));
    CColladaSkinnedMesh* mesh = build(db, "skin");
    Skeleton sk;
    mesh->attach(sk.Root);
    mesh->onPrepareBuffersForRendering(IColladaMesh::EPBS_FRAME);
    const core::matrix4& hip = sk.Hip->getAbsoluteTransformation();
    EXPECT_VEC_NEAR(skinnedPosition(*mesh, 0), Quad[0], "no weights");
    EXPECT_VEC_NEAR(skinnedPosition(*mesh, 1), Quad[1], "only a zero weight");
    // The pairs are consumed in vertex order and vertex 0 takes none, so the second pair, of
    // weight 1, belongs to vertex 2.
    EXPECT_VEC_NEAR(skinnedPosition(*mesh, 2), through(hip, core::matrix4(), Quad[2]), "weighted");
    EXPECT_TRUE(Log.Texts.empty()) << Log.all();
    mesh->drop();
}

// Each case spoils one part of a valid skin. The mesh must then log the reason with the skin's id,
// drop to zero joints and still accept every later call.
TEST_F(SkinnedMesh, UnsoundSkinDataDeformsNothing)
{
    const std::string good = skinFields();
    // Replaces the first match only. The text must occur in skinFields exactly as written, spaces
    // included: a failed search makes replace throw.
    auto with = [&good](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    struct Case
    {
        std::string fields;
        const char* log;
    };
    // The square has 4 vertices, so three counts are too few; counts of 1 + 2 + 2 + 3 ask for 8
    // pairs where 7 exist. Joint 2 and weight 6 are each one past the end of lists of 2 and 6. The
    // last two cases leave one inverse bind and one box for two joints.
    const Case cases[] = {
        {with("weightCounts [1 2 2 2]", "weightCounts [1 2 2]"), "fewer weight counts"},
        {with("weightCounts [1 2 2 2]", "weightCounts [1 2 2 3]"), "fewer joint weights"},
        {with("{ joint 1 weight 5 }", "{ joint 2 weight 5 }"), "outside its lists"},
        {with("{ joint 1 weight 5 }", "{ joint 1 weight 6 }"), "outside its lists"},
        {with("{ m [1 0 0 0  0 1 0 0  0 0 1 0  -1 0 0 1] } ", ""), "inverse bind"},
        {good + " jointBoxes [ { box [0 0 0 1 1 1] } ]", "joint boxes"},
    };
    for (const Case& c : cases) {
        // A message left by an earlier case could otherwise satisfy this one.
        Log.Texts.clear();
        collada::CColladaDatabase db = load(sceneFile(skinController("bad", c.fields)));
        CColladaSkinnedMesh* mesh = build(db, "bad");
        EXPECT_TRUE(Log.contains(c.log)) << c.log << "\n" << Log.all();
        EXPECT_TRUE(Log.contains("bad")) << Log.all();
        EXPECT_EQ(mesh->getJointCount(), 0u);
        Skeleton sk;
        mesh->attach(sk.Root);
        mesh->OnAnimate(0);
        mesh->getBoundingBox();
        mesh->onPrepareBuffersForRendering(IColladaMesh::EPBS_FRAME);
        for (u32 v = 0; v < 4; ++v)
            EXPECT_EQ(skinnedPosition(*mesh, v), core::vector3df(0, 0, 0)) << c.log;
        mesh->drop();
    }
}

// Without a usable source the skin is an empty mesh: it has no buffers, yet attaching, animating,
// bounds and both preparation steps must still work.
TEST_F(SkinnedMesh, SourceMissingOrLeadingBackToTheSkin)
{
    collada::CColladaDatabase db =
        load(sceneFile(skinController("lost", skinFields("#nowhere")) + skinController("self", skinFields("#self"))));
    // "lost" names an id that is not in the file, while "self" names its own controller, which
    // would recurse without end if it were followed.
    for (const char* id : {"lost", "self"}) {
        CColladaSkinnedMesh* mesh = build(db, id);
        EXPECT_EQ(mesh->getMeshBufferCount(), 0u) << id;
        EXPECT_EQ(mesh->getMeshBuffer(0), nullptr) << id;
        Skeleton sk;
        mesh->attach(sk.Root);
        mesh->OnAnimate(0);
        mesh->getBoundingBox();
        mesh->onPrepareBuffersForRendering(IColladaMesh::EPBS_FRAME);
        mesh->onPrepareBuffersForRendering(IColladaMesh::EPBS_SCRATCH_ARRAYS);
        mesh->drop();
    }
    // A source that is missing is no error of the file; one that leads back
    // to the skin is.
    EXPECT_EQ(Log.count("its own source"), 1) << Log.all();
    EXPECT_FALSE(Log.contains("lost")) << Log.all();
}

TEST_F(SkinnedMesh, DefaultFactoryMakesSkinsAndTheirNodes)
{
    collada::CColladaDatabase db = load(sceneFile(skinController("skin", skinFields())));
    collada::CColladaFactory& factory = collada::CColladaDatabase::DefaultFactory;
    // Only an address to compare: the fixture is no such vector, so the pointer must never be read
    // through.
    res::vector<res::String>* names = reinterpret_cast<res::vector<res::String>*>(this);
    CColladaSkinnedMesh* mesh = factory.createSkin(db, db.getController("skin"), names, nullptr);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->getNames(), names);
    EXPECT_TRUE(mesh->hasSkinBuffer());
    // A null controller yields no mesh instead of an empty one.
    EXPECT_EQ(factory.createSkin(db, nullptr, nullptr, nullptr), nullptr);

    collada::CSkinnedMeshSceneNode* node = factory.createSkinNode(db, mesh, nullptr, nullptr);
    ASSERT_NE(node, nullptr);
    // Created without a scene node description, the node keeps neutral values: no id, the origin
    // and unit scale.
    EXPECT_EQ(node->getID(), -1);
    EXPECT_EQ(node->getPosition(), core::vector3df(0, 0, 0));
    EXPECT_EQ(node->getScale(), core::vector3df(1, 1, 1));
    EXPECT_EQ(node->getAutomaticCulling(), scene::EAC_FRUSTUM_BOX);
    EXPECT_EQ(node->getMesh(), mesh);
    // The test holds one reference and the node the other, so both drops below are needed.
    EXPECT_EQ(mesh->getReferenceCount(), 2);
    node->drop();
    mesh->drop();
}
