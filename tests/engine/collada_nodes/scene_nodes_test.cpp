// Empty and dummy transformation nodes and the scene manager's creators.

#include <gtest/gtest.h>

#include "CDummyTransformationSceneNode.h"
#include "CEmptySceneNode.h"
#include "CSceneManager.h"

namespace
{

using namespace vdr;
using namespace vdr::scene;

// The three bits are tested as one group: a masked result of 0 means that none is set, and a
// result equal to the mask means that all three are.
const u32 CHANGE_BITS = ESNF_POSITION_CHANGED | ESNF_ROTATION_CHANGED | ESNF_SCALE_CHANGED;

void expectVector(const core::vector3df& v, f32 x, f32 y, f32 z)
{
    EXPECT_FLOAT_EQ(v.X, x);
    EXPECT_FLOAT_EQ(v.Y, y);
    EXPECT_FLOAT_EQ(v.Z, z);
}

struct ManagerTest : public ::testing::Test
{
    // The fixture owns the reference that new gives and returns it in the destructor. googletest
    // builds a fresh fixture for each test, so no nodes carry over from one test to the next.
    ManagerTest() : smgr(new (EMH_DEFAULT) CSceneManager(nullptr, nullptr, nullptr)) {}
    ~ManagerTest() override { smgr->drop(); }
    CSceneManager* smgr;
};

TEST_F(ManagerTest, CreatorsHangNeverCulledNodesUnderTheRootWhichOwnsThem)
{
    ISceneNode* empty = smgr->addEmptySceneNode(nullptr, 7);
    IDummyTransformationSceneNode* dummy = smgr->addDummyTransformationSceneNode(empty, 8);

    EXPECT_EQ(empty->getType(), ESNT_EMPTY);
    EXPECT_EQ(empty->getParent(), smgr->getRootSceneNode());
    EXPECT_EQ(empty->getSceneManager(), smgr);
    // The single reference belongs to the parent. The creators hand out a borrowed pointer, which
    // is why this test drops neither empty nor dummy.
    EXPECT_EQ(empty->getReferenceCount(), 1);
    EXPECT_EQ(empty->getID(), 7);
    EXPECT_EQ(empty->getAutomaticCulling(), EAC_OFF);

    EXPECT_EQ(dummy->getType(), ESNT_DUMMY_TRANSFORMATION);
    EXPECT_EQ(dummy->getParent(), empty);
    EXPECT_EQ(dummy->getSceneManager(), smgr);
    EXPECT_EQ(dummy->getReferenceCount(), 1);
    EXPECT_EQ(dummy->getID(), 8);
    EXPECT_EQ(dummy->getAutomaticCulling(), EAC_OFF);

    // The id-only form, which the scene-file nodes use, keeps box culling.
    CEmptySceneNode* loose = new (EMH_DEFAULT) CEmptySceneNode(3);
    EXPECT_EQ(loose->getAutomaticCulling(), EAC_BOX);
    EXPECT_EQ(loose->getParent(), nullptr);
    EXPECT_EQ(loose->getBoundingBox().MinEdge, core::vector3df(-1, -1, -1));
    EXPECT_EQ(loose->getBoundingBox().MaxEdge, core::vector3df(1, 1, 1));
    // Without a parent the reference from new is still the test's own and has to be given back
    // here.
    loose->drop();
}

TEST_F(ManagerTest, EmptyCloneGoesUnderTheParentWhichKeepsItAlive)
{
    ISceneNode* parent = smgr->addEmptySceneNode();
    CEmptySceneNode* node = static_cast<CEmptySceneNode*>(smgr->addEmptySceneNode(parent, 4));
    node->setName("orig");
    node->setPosition(core::vector3df(1, 2, 3));
    // Gives the node a child, without which the check for an empty child list on the copy would
    // prove nothing.
    ISceneNode* child = smgr->addEmptySceneNode(node, 5);
    (void)child;

    // With both arguments null the copy lands under the original's own parent, but its scene
    // manager stays null instead of being taken from the original.
    ISceneNode* copy = node->clone(nullptr, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, node);
    EXPECT_EQ(copy->getType(), ESNT_EMPTY);
    EXPECT_EQ(copy->getParent(), parent);
    // This one reference is the parent's, so the copy must not be dropped here, unlike looseCopy
    // below.
    EXPECT_EQ(copy->getReferenceCount(), 1);
    EXPECT_EQ(copy->getSceneManager(), nullptr);
    EXPECT_STREQ(copy->getName(), "orig");
    EXPECT_EQ(copy->getID(), 4);
    expectVector(copy->getPosition(), 1, 2, 3);
    ASSERT_EQ(copy->getChildren().size(), 0u) << "the base clone of a child is null, so no copy of it is made";
    // The original and its copy, side by side.
    EXPECT_EQ(parent->getChildren().size(), 2u);

    // Without any parent the caller receives the copy's reference.
    CEmptySceneNode* loose = new (EMH_DEFAULT) CEmptySceneNode(9);
    ISceneNode* looseCopy = loose->clone(nullptr, nullptr);
    ASSERT_NE(looseCopy, nullptr);
    EXPECT_EQ(looseCopy->getParent(), nullptr);
    EXPECT_EQ(looseCopy->getReferenceCount(), 1);
    looseCopy->drop();
    loose->drop();
}

TEST(DummyTransformationNode, MatrixMovesTheNodeByTranslationRotationAndScaleOnly)
{
    CDummyTransformationSceneNode* node = new (EMH_DEFAULT) CDummyTransformationSceneNode(1);
    EXPECT_TRUE(node->getRelativeTransformationMatrix().hasIdentityFlag());
    node->getRelativeTransformation(); // clears the change bits of construction
    // Bits left over from construction would make the later check for all three pass without the
    // setter doing anything, so the test stops here if one remains.
    ASSERT_EQ(node->getNodeFlags() & CHANGE_BITS, 0u);

    core::matrix4 m;
    m.setTranslation(core::vector3df(5, 0, 0));
    node->setRelativeTransformationMatrix(m);
    expectVector(node->getPosition(), 5, 0, 0);
    EXPECT_EQ(node->getRotation(), core::quaternion(0, 0, 0, 1));
    expectVector(node->getScale(), 1, 1, 1);
    // All three bits come on although the matrix holds a plain translation, so rotation and scale
    // are marked as well.
    EXPECT_EQ(node->getNodeFlags() & CHANGE_BITS, CHANGE_BITS);

    // A shear stays in the stored matrix only; the node's own matrix is
    // rebuilt from position, rotation and scale.
    core::matrix4 shear;
    shear[4] = 0.5f; // y axis leans along x
    shear.setIdentityFlag(false);
    node->setRelativeTransformationMatrix(shear);
    EXPECT_EQ(node->getRelativeTransformationMatrix(), shear);
    EXPECT_FALSE(node->getRelativeTransformationMatrix().hasIdentityFlag());
    EXPECT_NE(node->getRelativeTransformation()[4], 0.5f);

    // Writing through the reference changes the stored matrix only.
    const core::vector3df before = node->getPosition();
    // The saved position is a value, not a reference, so it would differ from the node's if this
    // write reached the node.
    node->getRelativeTransformationMatrix().setTranslation(core::vector3df(9, 9, 9));
    EXPECT_EQ(node->getPosition(), before);

    ISceneNode* copy = node->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getParent(), nullptr);
    EXPECT_EQ(copy->getReferenceCount(), 1);
    EXPECT_EQ(copy->getAutomaticCulling(), EAC_OFF);
    // The stored matrix now holds the shear and the translation (9, 9, 9), neither of which is in
    // the node's position, rotation and scale. Equality therefore shows that the clone takes over
    // the matrix itself.
    EXPECT_EQ(static_cast<CDummyTransformationSceneNode*>(copy)->getRelativeTransformationMatrix(),
              node->getRelativeTransformationMatrix());
    copy->drop();
    node->drop();
}

} // namespace
