/*
 * Checks bone scene nodes alone, in a small tree, and as partners of a CSkinnedMesh's joints. A
 * pose travels from joint to bone with recoverJointsFromMesh and back with transferJointsToMesh,
 * the bone array being matched to the joints by position. Animating and updating absolute
 * positions are separate steps, and the tests look at the state between them. Nodes, meshes and
 * attribute lists are reference counted, so what a test creates with new it gives up with drop.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CAttributes.h"
#include "ISceneNodeAnimator.h"
#include "animated/CBoneSceneNode.h"
#include "animated/CSkinnedMesh.h"

using namespace vdr;
using namespace vdr::scene;

namespace
{

// Counts how often it is run and leaves the node alone, so the count shows whether OnAnimate
// reached the node it is attached to. It cannot be cloned: createClone returns null.
class CountingAnimator : public ISceneNodeAnimator
{
public:
    void animateNode(ISceneNode* node, u32 timeMs) override
    {
        (void)node;
        (void)timeMs;
        ++Calls;
    }
    ISceneNodeAnimator* createClone() override { return nullptr; }
    int Calls = 0;
};

CBoneSceneNode* bone(ISceneNode* parent, u32 index, const char* name)
{
    // There is no scene manager, so the bones live outside any scene. The caller owns the returned
    // reference, also when a parent is given.
    return new (EMH_DEFAULT) CBoneSceneNode(parent, nullptr, 0, index, name);
}

} // namespace

TEST(BoneSceneNode, DefaultsAndAttributes)
{
    CBoneSceneNode* b = bone(nullptr, 4, "elbow");
    // The hints start at -1, a value that no array index can have.
    EXPECT_EQ(b->PositionHint, -1);
    EXPECT_EQ(b->ScaleHint, -1);
    EXPECT_EQ(b->RotationHint, -1);
    EXPECT_EQ(b->getBoneIndex(), 4u);
    EXPECT_STREQ(b->getBoneName(), "elbow");
    EXPECT_EQ(b->getAnimationMode(), BONE_ANIMATION_AUTOMATIC);
    EXPECT_EQ(b->getSkinningSpace(), BONE_SKINNING_LOCAL);
    EXPECT_EQ(b->getBoundingBox().MaxEdge, core::vector3df(1, 1, 1));

    EXPECT_TRUE(b->setAnimationMode(BONE_ANIMATION_UNANIMATED));
    io::CAttributes* out = new (EMH_DEFAULT) io::CAttributes();
    b->serializeAttributes(out);
    EXPECT_EQ(out->getAttributeAsInt("BoneIndex"), 4);
    EXPECT_STREQ(out->getAttributeAsEnumeration("AnimationMode"), "unanimated");
    // The bone name is not written out, although the reading side below does accept one.
    EXPECT_FALSE(out->existsAttribute("BoneName"));
    out->drop();

    io::CAttributes* in = new (EMH_DEFAULT) io::CAttributes();
    in->addInt("BoneIndex", 9);
    // The mode is stored by name and turned back into the enum value through
    // BoneAnimationModeNames.
    in->addEnum("AnimationMode", "animated", BoneAnimationModeNames);
    in->addString("BoneName", "wrist");
    b->deserializeAttributes(in);
    EXPECT_EQ(b->getBoneIndex(), 9u);
    EXPECT_EQ(b->getAnimationMode(), BONE_ANIMATION_ANIMATED);
    // The list still holds BoneName "wrist", so both names are present in the second pass and the
    // order of reading decides which one stays.
    in->addString("Name", "hand");
    b->deserializeAttributes(in);
    EXPECT_STREQ(b->getBoneName(), "hand") << "the base name is read after the bone name";
    in->drop();
    b->drop();
}

TEST(BoneSceneNode, AnimateLeavesTransformsUntilTheTreeIsUpdated)
{
    CBoneSceneNode* root = bone(nullptr, 0, "root");
    CBoneSceneNode* child = bone(root, 1, "child");
    CountingAnimator* animator = new (EMH_DEFAULT) CountingAnimator();
    child->addAnimator(animator);
    root->setPosition(core::vector3df(1, 0, 0));
    child->setPosition(core::vector3df(0, 2, 0));

    // Only the root is hidden. The child stays visible itself, so a count of 0 means that the walk
    // stopped at the parent.
    root->setVisible(false);
    root->OnAnimate(10);
    EXPECT_EQ(animator->Calls, 0) << "an invisible bone animates nothing below it";

    root->setVisible(true);
    root->OnAnimate(20);
    EXPECT_EQ(animator->Calls, 1);
    // The animator has run, but the absolute position still has its initial value, although both
    // nodes were moved before.
    EXPECT_EQ(child->getAbsolutePosition(), core::vector3df(0, 0, 0));

    // Parents must be updated before their children: the child's (0, 2, 0) is added to the root's
    // finished (1, 0, 0) to give (1, 2, 0).
    root->updateAbsolutePositionOfAllChildren();
    EXPECT_EQ(child->getAbsolutePosition(), core::vector3df(1, 2, 0));
    animator->drop();
    child->drop();
    root->drop();
}

TEST(SkinnedMeshJoints, CreateRecoverAndTransfer)
{
    CSkinnedMesh* m = new CSkinnedMesh();
    ISkinnedMesh::SJoint* a = m->createJoint();
    a->Name = "A";
    ISkinnedMesh::SJoint* b = m->createJoint(a);
    b->Name = "B";
    m->finalize();

    // Serves merely as the node to hang the bones on. Its index 99 matches neither joint, which
    // are numbered 0 and 1.
    CBoneSceneNode* meshNode = bone(nullptr, 99, "mesh");
    core::array<IBoneSceneNode*> nodes;
    m->createJoints(nodes, meshNode, nullptr);
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_STREQ(nodes[1]->getBoneName(), "B");
    EXPECT_EQ(nodes[1]->getBoneIndex(), 1u);
    EXPECT_EQ(nodes[1]->getParent(), nodes[0]);
    EXPECT_EQ(nodes[0]->getParent(), meshNode);

    // A turn of 0.5 about z with a translation survives the trip through
    // the bone node and back.
    core::quaternion q(0, 0, std::sin(0.25f), std::cos(0.25f));
    q.getMatrixTransposed(b->LocalAnimatedMatrix);
    b->LocalAnimatedMatrix.setTranslation(core::vector3df(1, 2, 3));
    b->PositionHint = 5;
    // A copy is needed because the joint's matrix is overwritten before the comparison.
    const core::matrix4 expected = b->LocalAnimatedMatrix;
    m->recoverJointsFromMesh(nodes);
    EXPECT_EQ(nodes[1]->getPosition(), core::vector3df(1, 2, 3));
    EXPECT_EQ(nodes[1]->PositionHint, 5);
    // Joint A was never posed, so its bone must show no rotation; a mix-up of the two joints would
    // show here.
    EXPECT_EQ(nodes[0]->getRotation(), core::quaternion(0, 0, 0, 1));

    // The expected matrix contains no scale, so the bone's scale must not find its way into
    // LocalAnimatedMatrix.
    nodes[1]->setScale(core::vector3df(2, 2, 2));
    nodes[1]->setSkinningSpace(BONE_SKINNING_GLOBAL);
    // Clearing the matrix makes sure that a match can come only from the bone node, not from a
    // value left in place.
    b->LocalAnimatedMatrix.makeIdentity();
    m->transferJointsToMesh(nodes);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(b->LocalAnimatedMatrix[i], expected[i], 1e-6f) << "element " << i;
    EXPECT_TRUE(b->GlobalSkinningSpace);
    EXPECT_FALSE(a->GlobalSkinningSpace);

    // Gimbal lock: a quarter turn about y has the matrix element 2 at -1. The
    // angles pass through float degrees, so only 1e-3 survives near the lock.
    core::quaternion lock(0, std::sin(f32(M_PI) / 4), 0, std::cos(f32(M_PI) / 4));
    lock.getMatrixTransposed(a->LocalAnimatedMatrix);
    const core::matrix4 locked = a->LocalAnimatedMatrix;
    m->recoverJointsFromMesh(nodes);
    m->transferJointsToMesh(nodes);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(a->LocalAnimatedMatrix[i], locked[i], 1e-3f) << "element " << i;

    core::array<IBoneSceneNode*> orphans;
    m->createJoints(orphans, nullptr, nullptr);
    EXPECT_TRUE(orphans.empty()) << "without a node to hang them on, no bones are made";

    // The created bones hang below meshNode and are not dropped one by one. The pointers in nodes
    // are not used after this.
    meshNode->drop();
    m->drop();

    // A mesh without joints must leave both the array and the holder's list of children empty.
    CSkinnedMesh* none = new CSkinnedMesh();
    CBoneSceneNode* holder = bone(nullptr, 0, "holder");
    core::array<IBoneSceneNode*> empty;
    none->createJoints(empty, holder, nullptr);
    EXPECT_TRUE(empty.empty());
    EXPECT_TRUE(holder->getChildren().empty());
    holder->drop();
    none->drop();
}
