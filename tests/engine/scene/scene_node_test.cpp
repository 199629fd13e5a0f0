/*
 * Exercises ISceneNode and the ISceneNodeAnimator base: matrices, per-frame animation, visibility,
 * tree links, animators, searches, materials, attributes, copying and the printed tree. Setters
 * leave change bits in the node flags, reading the relative matrix uses them up, and
 * updateAbsolutePosition or OnAnimate carries the result into the absolute matrix and on to the
 * children. Nodes come with one reference owned by the test and a parent adds its own, so a test
 * usually drops a child right after addChild and goes on using it through the parent's reference.
 * Dropping the topmost node then frees the tree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CAttributes.h"
#include "ITriangleSelector.h"
#include "SceneTestSupport.h"

using namespace vdr;
using namespace vdr::scene;
using scene_test::TestAnimator;
using scene_test::TestNode;

namespace
{

// The flags of a node whose matrices were computed by its constructor. Bit 0x40 marks a changed
// absolute matrix; the bits of 0x38, which the setters raise, are already clear.
const u32 FLAGS_AFTER_CONSTRUCTION = 0x240;

// The node has no log, no parent and no manager, and the caller owns its single reference.
TestNode* makeNode(s32 id = 0, const core::vector3df& pos = core::vector3df(0, 0, 0))
{
    return new (EMH_DEFAULT) TestNode(nullptr, id, ESNRP_SOLID, pos);
}

// The expected list must hold 16 values in the matrix's own element order, where 12, 13 and 14 are
// the translation.
void expectMatrix(const core::matrix4& m, const std::vector<f32>& expected, f32 tol = 1e-6f)
{
    for (u32 i = 0; i < 16; ++i)
        EXPECT_NEAR(m[i], expected[i], tol) << "element " << i;
}

//! Notes the order in which the nodes of a subtree hear of a new manager.
struct ManagerWatcher : public TestNode
{
    // Keeps a reference to the caller's vector, which must outlive the watcher.
    ManagerWatcher(std::vector<s32>& order, s32 id) : TestNode(nullptr, id), Order(order) {}
    // Adds its own id at the moment of the call, so the vector ends up in the order of the calls.
    void onChangedSceneManager() override { Order.push_back(getID()); }
    std::vector<s32>& Order;
};

// Answers every request with zero triangles, since its test looks only at who holds it.
class CountingSelector : public ITriangleSelector
{
public:
    s32 getTriangleCount() const override { return 0; }
    void getTriangles(core::triangle3df*, s32, s32& n, const core::matrix4*) const override { n = 0; }
    void getTriangles(core::triangle3df*, s32, s32& n, const core::aabbox3df&, const core::matrix4*) const override
    {
        n = 0;
    }
    void getTriangles(core::triangle3df*, s32, s32& n, const core::line3df&, const core::matrix4*) const override
    {
        n = 0;
    }
};

} // namespace

TEST(SceneNodeTransform, ConstructionComputesTheAbsoluteMatrixOnce)
{
    TestNode* parent = makeNode(1, core::vector3df(10, 0, 0));
    EXPECT_EQ(parent->getNodeFlags(), FLAGS_AFTER_CONSTRUCTION);
    // Without a parent the absolute matrix is simply the relative one.
    EXPECT_EQ(parent->getAbsoluteTransformation(), parent->getRelativeTransformation());
    EXPECT_EQ(parent->getAbsolutePosition(), core::vector3df(10, 0, 0));

    // Built under a parent: the product with the parent's matrix.
    class UnderParent : public ISceneNode
    {
    public:
        // Hands the parent to the base constructor, so the link and the first absolute matrix come
        // from construction alone, without addChild or an update.
        UnderParent(ISceneNode* p) : ISceneNode(p, nullptr, 3, core::vector3df(0, 5, 0)) {}
        void render(void*) override {}
        const core::aabbox3df& getBoundingBox() const override { return Box; }
        core::aabbox3df Box;
    };
    UnderParent* child = new (EMH_DEFAULT) UnderParent(parent);
    EXPECT_EQ(child->getParent(), parent);
    EXPECT_EQ(child->getReferenceCount(), 2); // the creator's and the parent's
    // The parent's reference keeps the child readable until the parent is dropped.
    child->drop();
    EXPECT_EQ(child->getNodeFlags(), FLAGS_AFTER_CONSTRUCTION);
    // The child's (0, 5, 0) on top of the parent's (10, 0, 0).
    EXPECT_EQ(child->getAbsolutePosition(), core::vector3df(10, 5, 0));
    parent->drop();
}

TEST(SceneNodeTransform, RelativeMatrixFromQuaternionScaleAndPosition)
{
    TestNode* node = makeNode();
    // 90 degrees about Y: X = 0, Y = W = sqrt(0.5).
    const f32 h = std::sqrt(0.5f);
    // With Y = W = h, 1 - 2YY is 0, which empties elements 0 and 10, while 2YW is 1. The scale
    // then makes element 2 equal to 1 * 2 = 2 and element 8 equal to -1 * 4 = -4; element 5 is the
    // plain Y scale, 3.
    node->setRotation(core::quaternion(0, h, 0, h));
    node->setScale(core::vector3df(2, 3, 4));
    node->setPosition(core::vector3df(7, 8, 9));
    const core::matrix4& m = node->getRelativeTransformation();
    // Element 2 = 2XZ + 2YW, element 8 = 2XZ - 2YW, each column scaled.
    expectMatrix(m, {0, 0, 2, 0, 0, 3, 0, 0, -4, 0, 0, 0, 7, 8, 9, 1});
    // The elements are written one by one, so the flag has to be cleared with them; a matrix still
    // marked as identity could be skipped in a later product.
    EXPECT_FALSE(m.hasIdentityFlag());
    // Reading the matrix has used up the change bits that the three setters raised.
    EXPECT_EQ(node->getNodeFlags() & 0x38, 0u);
    node->drop();
}

TEST(SceneNodeTransform, ScaleWithinOneMillionthOfOneIsNoScale)
{
    struct Case
    {
        f32 scale;
        f32 element0;
    };
    // The first two differ from 1 by 0.0000005, inside the limit on either side, and must give
    // exactly 1. The third differs by 0.000002 and must come through unchanged, hence the exact
    // comparison.
    for (const Case& c : {Case{1.0000005f, 1.0f}, Case{0.9999995f, 1.0f}, Case{1.000002f, 1.000002f}}) {
        TestNode* node = makeNode();
        node->setScale(core::vector3df(c.scale, 1, 1));
        EXPECT_EQ(node->getRelativeTransformation()[0], c.element0) << c.scale;
        node->drop();
    }
}

TEST(SceneNodeTransform, PositionAloneRewritesOnlyTheTranslation)
{
    TestNode* node = makeNode();
    node->setScale(core::vector3df(2, 2, 2));
    // Read only for its effect: the scale of 2 goes into the matrix and its change bit is cleared.
    node->getRelativeTransformation();
    // A new rotation whose change bit is dropped: only the position counts.
    node->setRotation(core::quaternion(0, 1, 0, 0));
    node->setPosition(core::vector3df(1, 2, 3));
    // Replaces the whole flag word, which is how the rotation's bit gets lost.
    node->SetNodeFlags(ESNF_POSITION_CHANGED);
    const core::matrix4& m = node->getRelativeTransformation();
    // Had the rotation been used, 1 - 2YY = -1 would have turned elements 0 and 10 into -2. They
    // keep the 2 from the earlier read, and only 12 to 14 are new.
    expectMatrix(m, {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1});
    EXPECT_EQ(node->getNodeFlags() & ESNF_POSITION_CHANGED, 0u);
    node->drop();
}

TEST(SceneNodeTransform, AnimatedBitsRebuildOnEveryRead)
{
    TestNode* node = makeNode();
    node->setIsAnimated(ESNAF_POSITION, true);
    EXPECT_TRUE(node->isAnimated(ESNAF_POSITION));
    EXPECT_FALSE(node->isAnimated(ESNAF_ROTATION | ESNAF_SCALE));
    // Uses up the change bits left from before, so that a later rebuild can only be due to the
    // animated bit.
    node->getRelativeTransformation();
    // Written straight into the stored position, without the change bit.
    const_cast<core::vector3df&>(node->getPosition()) = core::vector3df(4, 0, 0);
    EXPECT_EQ(node->getRelativeTransformation()[12], 4.0f);
    // Unlike a change bit, the animated bit survives the read and stays until it is switched off.
    EXPECT_TRUE(node->isAnimated(ESNAF_POSITION));
    node->setIsAnimated(ESNAF_POSITION, false);
    const_cast<core::vector3df&>(node->getPosition()) = core::vector3df(5, 0, 0);
    // With the bit off nothing announces the 5 written above, so the matrix from the last read,
    // with its 4, is returned again.
    EXPECT_EQ(node->getRelativeTransformation()[12], 4.0f);
    node->drop();
}

TEST(SceneNodeTransform, DecompositionKeepsTheMatrixItself)
{
    TestNode* node = makeNode();
    core::matrix4 m;
    m.setRotationRadians(core::vector3df(0, core::PI / 2, 0));
    core::matrix4 s;
    s.setScale(core::vector3df(2, 2, 2));
    m *= s;
    m.setTranslation(core::vector3df(3, 4, 5));
    m[1] += 0.25f; // a shear that position, rotation and scale cannot hold
    // Stores the matrix as given and also splits it into position, rotation and scale.
    node->setRelativeTransformation(m);
    EXPECT_EQ(node->getPosition(), core::vector3df(3, 4, 5));
    EXPECT_NEAR(node->getScale().Y, 2.0f, 1e-5f);
    const core::quaternion& q = node->getRotation();
    // The shear must not leak into the quaternion, which has to keep unit length.
    EXPECT_NEAR(q.X * q.X + q.Y * q.Y + q.Z * q.Z + q.W * q.W, 1.0f, 1e-6f);
    // The change bits must stay clear after the split. If one were set, the next read would
    // rebuild the matrix from the three parts and lose the 0.25.
    EXPECT_EQ(node->getNodeFlags() & 0x38, 0u);
    EXPECT_EQ(node->getRelativeTransformation(), m);
    node->drop();
}

TEST(SceneNodeTransform, ChildFollowsAParentThatMovedThisFrame)
{
    TestNode* parent = makeNode(1);
    TestNode* child = makeNode(2, core::vector3df(0, 1, 0));
    parent->addChild(child);
    child->drop();
    parent->updateAbsolutePosition(true);
    EXPECT_EQ(child->getAbsolutePosition(), core::vector3df(0, 1, 0));

    TestAnimator* mover = new (EMH_DEFAULT) TestAnimator();
    // Makes the animator shift its node, here by 1 along X, as the child's new position shows.
    mover->Move = true;
    parent->addAnimator(mover);
    mover->drop();

    // Leaves the child with no reason of its own to recompute.
    child->SetNodeFlags(0);
    parent->OnAnimate(0);
    // The child's own bits were clear; the parent's 0x40 made it follow.
    EXPECT_EQ(child->getAbsolutePosition(), core::vector3df(1, 1, 0));
    // The parent's bit may be cleared only after the children have seen it. Cleared sooner, the
    // child would have stayed at (0, 1, 0).
    EXPECT_EQ(parent->getNodeFlags() & ESNF_ABSOLUTE_CHANGED, 0u);
    EXPECT_EQ(child->getNodeFlags() & ESNF_ABSOLUTE_CHANGED, 0u);
    parent->drop();
}

TEST(SceneNodeTransform, TransformedBoxFollowsTheAbsoluteMatrixOnly)
{
    TestNode* node = makeNode(0, core::vector3df(10, 0, 0));
    node->setRotation(core::quaternion(0, 0, std::sqrt(0.5f), std::sqrt(0.5f)));
    // X from 0 to 2 becomes Y from -2 to 0, and Y from 0 to 1 becomes X from 0 to 1. Moved by 10
    // along X this gives the corners (10, -2, 0) and (11, 0, 1) expected below.
    node->Box = core::aabbox3df(0, 0, 0, 2, 1, 1);
    node->updateAbsolutePosition();
    // The relative matrix of (0, 0, s, s) turns the X axis onto -Y and the Y
    // axis onto X.
    const core::aabbox3df& box = node->getTransformedBoundingBox();
    EXPECT_TRUE(box.MinEdge.equals(core::vector3df(10, -2, 0), 1e-5f));
    EXPECT_TRUE(box.MaxEdge.equals(core::vector3df(11, 0, 1), 1e-5f));

    // A new local box shows only after the absolute matrix is recomputed.
    node->Box = core::aabbox3df(0, 0, 0, 5, 5, 5);
    // The transformed box is stored, not worked out on request, so it still shows the old local
    // box.
    EXPECT_TRUE(node->getTransformedBoundingBox().MaxEdge.equals(core::vector3df(11, 0, 1), 1e-5f));
    // The same position again: the value does not change, but the setter raises the change bit,
    // without which the update would have nothing to recompute.
    node->setPosition(core::vector3df(10, 0, 0));
    node->updateAbsolutePosition();
    EXPECT_TRUE(node->getTransformedBoundingBox().MinEdge.equals(core::vector3df(10, -5, 0), 1e-5f));
    EXPECT_TRUE(node->getTransformedBoundingBox().MaxEdge.equals(core::vector3df(15, 0, 5), 1e-5f));
    node->drop();
}

TEST(SceneNodeFrame, InvisibleOrStaticNodesAreNotAnimated)
{
    // The first turn makes the node static, the second hides it; both must stop the frame in the
    // same way.
    for (int hidden = 0; hidden < 2; ++hidden) {
        TestNode* node = makeNode(1);
        TestNode* child = makeNode(2);
        node->addChild(child);
        child->drop();
        TestAnimator* a = new (EMH_DEFAULT) TestAnimator();
        TestAnimator* b = new (EMH_DEFAULT) TestAnimator();
        node->addAnimator(a);
        child->addAnimator(b);
        if (hidden)
            node->setVisible(false);
        else
            node->SetOption(ESNO_STATIC, true);
        // A known flag word, compared afterwards to show that a skipped node is not touched at
        // all, not even to clear its bits.
        node->SetNodeFlags(ESNF_ABSOLUTE_CHANGED);
        node->OnAnimate(5);
        node->OnUpdateTime(5);
        EXPECT_EQ(a->Animated, 0);
        // The child is neither hidden nor static itself; it is skipped because the walk stops at
        // its parent.
        EXPECT_EQ(b->Animated, 0);
        EXPECT_EQ(node->getNodeFlags(), u32(ESNF_ABSOLUTE_CHANGED));

        // Undoes both cases whichever turn this is. The same call then runs each animator once,
        // which shows that the zeros above came from the skipping and not from the setup.
        node->setVisible(true);
        node->SetOption(ESNO_STATIC, false);
        node->OnAnimate(5);
        EXPECT_EQ(a->Animated, 1);
        EXPECT_EQ(b->Animated, 1);
        a->drop();
        b->drop();
        node->drop();
    }
}

// isVisible answers for the node together with its ancestors, while setVisible changes only the
// node's own value. The tree is root -> a -> b and c, with c hidden on its own account before the
// root is.
TEST(SceneNodeVisibility, HidingAParentHidesTheSubtreeAndShowingRestoresOwnValues)
{
    TestNode* root = makeNode(1);
    TestNode* a = makeNode(2);
    TestNode* b = makeNode(3);
    TestNode* c = makeNode(4);
    root->addChild(a);
    a->addChild(b);
    a->addChild(c);
    a->drop();
    b->drop();
    c->drop();

    c->setVisible(false);
    root->setVisible(false);
    EXPECT_FALSE(a->isVisible());
    EXPECT_FALSE(b->isVisible());
    EXPECT_FALSE(c->isVisible());

    // Setting the own value it already has changes nothing.
    b->setVisible(true);
    // Its own value is true, but the hidden root still decides.
    EXPECT_FALSE(b->isVisible());

    root->setVisible(true);
    EXPECT_TRUE(a->isVisible());
    EXPECT_TRUE(b->isVisible());
    // a and b come back with the root, while c keeps the false it was given itself. The hiding of
    // a parent must therefore not overwrite a child's own value.
    EXPECT_FALSE(c->isVisible());
    EXPECT_EQ(*c->getVisibility(), 0u);

    // A hidden node joining a visible parent keeps its own value.
    root->addChild(c);
    EXPECT_FALSE(c->isVisible());
    root->drop();
}

TEST(SceneNodeTree, AddChildMovesRemovesAndIgnoresNullAndSelf)
{
    TestNode* p1 = makeNode(1);
    TestNode* p2 = makeNode(2);
    TestNode* child = makeNode(3);
    p1->addChild(child);
    child->drop();
    // Only p1 holds the child now.
    EXPECT_EQ(child->getReferenceCount(), 1);

    // Adding to a new parent also takes the child away from the old one. As p1 has the last
    // reference, p2 must take its own before p1 lets go, or the move would destroy the child.
    p2->addChild(child);
    EXPECT_EQ(child->getReferenceCount(), 1);
    EXPECT_EQ(child->getParent(), p2);
    EXPECT_TRUE(p1->getChildren().empty());
    EXPECT_EQ(p2->getChildren().size(), 1u);
    EXPECT_NE(child->getNodeFlags() & ESNF_PARENT_CHANGED, 0u);

    p2->addChild(nullptr);
    // Refused, since a node that is its own child would hold a reference to itself and make every
    // walk over the tree endless.
    p2->addChild(p2);
    EXPECT_EQ(p2->getChildren().size(), 1u);
    EXPECT_EQ(p2->getParent(), nullptr);
    // p1 lost the child in the move, so there is nothing to remove and the answer is false.
    EXPECT_FALSE(p1->removeChild(child));

    // p2 has the only reference and removeChild releases it. Without this grab the checks that
    // follow would read a destroyed node.
    child->grab();
    EXPECT_TRUE(p2->removeChild(child));
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(child->getReferenceCount(), 1);
    child->drop();

    p1->drop();
    p2->drop();
}

TEST(SceneNodeTree, JoiningAnotherManagerTellsTheSubtreeChildrenFirst)
{
    std::vector<s32> order;
    scene_test::CallLog log;
    scene_test::RecordingDriver* driver = new (EMH_DEFAULT) scene_test::RecordingDriver(log);
    CSceneManager* smgr = new (EMH_DEFAULT) CSceneManager(driver, nullptr, nullptr);

    ManagerWatcher* top = new (EMH_DEFAULT) ManagerWatcher(order, 1);
    ManagerWatcher* mid = new (EMH_DEFAULT) ManagerWatcher(order, 2);
    ManagerWatcher* leaf = new (EMH_DEFAULT) ManagerWatcher(order, 3);
    // Linked while the nodes have no manager, so the later addChild to the root has to carry the
    // manager through the whole subtree.
    top->addChild(mid);
    mid->addChild(leaf);
    mid->drop();
    leaf->drop();
    EXPECT_TRUE(order.empty()); // none of them has a manager yet

    smgr->getRootSceneNode()->addChild(top);
    top->drop();
    // The deepest node hears first: leaf 3, then mid 2, then top 1. By the time a node is told,
    // its children already have the new manager.
    EXPECT_EQ(order, (std::vector<s32>{3, 2, 1}));
    EXPECT_EQ(leaf->getSceneManager(), smgr);

    // Detached: the node loses its manager, its subtree keeps it untold.
    order.clear();
    // The root holds the last reference, so top has to be kept alive across its removal.
    top->grab();
    smgr->getRootSceneNode()->removeChild(top);
    EXPECT_EQ(top->getSceneManager(), nullptr);
    // Only the detached node itself is reset. Code that meets a node below it cannot take a set
    // manager as proof that the node is in the scene.
    EXPECT_EQ(mid->getSceneManager(), smgr);
    EXPECT_TRUE(order.empty());
    // Frees the detached subtree while smgr still exists, as mid points to it up to here.
    top->drop();

    smgr->drop();
    driver->drop();
}

TEST(SceneNodeAnimators, RunningAndBoundAnimatorsAreHeldAndReleased)
{
    TestNode* node = makeNode();
    TestAnimator* running = new (EMH_DEFAULT) TestAnimator();
    TestAnimator* bound = new (EMH_DEFAULT) TestAnimator();

    node->addAnimator(running);
    // Null is ignored.
    node->addAnimator(nullptr);
    EXPECT_EQ(running->Binds, 1);
    EXPECT_EQ(running->getReferenceCount(), 2);

    // A bound animator is only held, once however often it is added; unlike addAnimator, this does
    // not call its bind method, so Binds stays 0.
    node->addBindedAnimator(bound);
    node->addBindedAnimator(bound);
    node->addBindedAnimator(nullptr);
    EXPECT_EQ(bound->Binds, 0);
    EXPECT_EQ(bound->getReferenceCount(), 2);
    EXPECT_EQ(node->getBindedAnimators().size(), 1u);

    node->removeBindedAnimator(bound);
    // Removal does call the unbind method, although adding did not call the bind one.
    EXPECT_EQ(bound->Unbinds, 1);
    EXPECT_EQ(bound->getReferenceCount(), 1);
    node->addBindedAnimator(bound);

    // The last drop lets the bound animators go, then the running ones.
    node->drop();
    EXPECT_EQ(running->Unbinds, 1);
    // Once for the removal above and once for the node's destruction.
    EXPECT_EQ(bound->Unbinds, 2);
    EXPECT_EQ(running->getReferenceCount(), 1);
    EXPECT_EQ(bound->getReferenceCount(), 1);
    running->drop();
    bound->drop();
}

TEST(SceneNodeAnimators, RemoveAnimatorUnbindsAndForgetsOnlyThatOne)
{
    TestNode* node = makeNode();
    TestAnimator* a = new (EMH_DEFAULT) TestAnimator();
    TestAnimator* b = new (EMH_DEFAULT) TestAnimator();
    node->addAnimator(a);
    node->addAnimator(b);
    node->removeAnimator(a);
    // The second removal finds nothing. It must neither unbind again nor drop the reference that
    // now belongs to the test alone.
    node->removeAnimator(a);
    EXPECT_EQ(a->Unbinds, 1);
    EXPECT_EQ(a->getReferenceCount(), 1);
    ASSERT_EQ(node->getAnimators().size(), 1u);
    EXPECT_EQ(*node->getAnimators().begin(), b);
    a->drop();
    b->drop();
    node->drop();
}

// The tree is root -> a -> a1 and root -> b. The nodes a1 and b share a type and a name apart from
// its case, so whichever is returned shows the order of the walk.
TEST(SceneNodeLookup, NamesIgnoreCaseTypesMatchAnyAndSearchIsDepthFirst)
{
    TestNode* root = makeNode(1);
    TestNode* a = makeNode(2);
    TestNode* a1 = makeNode(3);
    TestNode* b = makeNode(4);
    root->addChild(a);
    a->addChild(a1);
    root->addChild(b);
    a->drop();
    a1->drop();
    b->drop();
    a1->setName("camera01");
    b->setName("Camera01");
    b->Type = ESNT_CAMERA;
    a1->Type = ESNT_CAMERA;

    EXPECT_EQ(root->getSceneNodeFromName("CAMERA01"), a1);
    // Null matches no node, not even root and a, which were given no name.
    EXPECT_EQ(root->getSceneNodeFromName(nullptr), nullptr);
    EXPECT_EQ(root->getSceneNodeFromName("nobody"), nullptr);
    EXPECT_EQ(root->getSceneNodeFromType(ESNT_ANY), root);
    EXPECT_EQ(root->getSceneNodeFromType(ESNT_CAMERA), a1);
    EXPECT_EQ(root->getSceneNodeFromUID(""), root);
    EXPECT_EQ(root->getSceneNodeFromUID("x"), nullptr);

    core::array<ISceneNode*> all;
    root->getSceneNodesFromType(ESNT_ANY, all);
    // A node comes before its children and its whole subtree before its next sibling: ids 1, 2, 3,
    // 4.
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0], root);
    EXPECT_EQ(all[1], a);
    EXPECT_EQ(all[2], a1);
    EXPECT_EQ(all[3], b);
    root->drop();
}

TEST(SceneNodeMaterial, TextureLayersAboveThreeAreIgnoredAndTheBaseAnswersADefault)
{
    struct NoTexture : public video::ITexture
    {
        NoTexture() : ITexture("t") {}
        void* lock(bool) override { return nullptr; }
        void unlock() override {}
        const core::dimension2d<s32>& getOriginalSize() const override { return Size; }
        const core::dimension2d<s32>& getSize() const override { return Size; }
        video::E_DRIVER_TYPE getDriverType() const override { return video::EDT_NULL; }
        video::ECOLOR_FORMAT getColorFormat() const override { return video::ECF_A8R8G8B8; }
        u32 getPitch() const override { return 0; }
        void regenerateMipMapLevels() override {}
        core::dimension2d<s32> Size;
    };
    NoTexture* t = new (EMH_DEFAULT) NoTexture();
    TestNode* node = makeNode();
    // Two materials, to show that the setters below work on all of them and not just on the first.
    node->Materials.resize(2);

    // Layer 4 is past the last one, so the call changes nothing and takes no reference.
    node->setMaterialTexture(4, t);
    EXPECT_EQ(t->getReferenceCount(), 1);
    node->setMaterialTexture(0, t);
    // The test's reference and one for each of the two materials.
    EXPECT_EQ(t->getReferenceCount(), 3);
    EXPECT_EQ(node->Materials[1].getTexture(0), t);
    node->setMaterialType(video::EMT_TRANSPARENT_ADD_COLOR);
    EXPECT_EQ(node->Materials[0].MaterialType, video::EMT_TRANSPARENT_ADD_COLOR);
    node->setMaterialFlag(video::EMF_LIGHTING, false);
    EXPECT_FALSE(node->Materials[1].getFlag(video::EMF_LIGHTING));
    // Null empties the layer in both materials, which brings the count from 3 back to 1.
    node->setMaterialTexture(0, nullptr);
    EXPECT_EQ(t->getReferenceCount(), 1);
    node->drop();

    // A node without materials answers the default material to a caller
    // that asks all the same, however an earlier caller changed it.
    struct Bare : ISceneNode
    {
        Bare() : ISceneNode(0) {}
        void render(void*) override {}
        const core::aabbox3df& getBoundingBox() const override { return Box; }
        core::aabbox3df Box;
    };
    Bare* plain = new (EMH_DEFAULT) Bare();
    EXPECT_EQ(plain->getMaterialCount(), 0u);
    // The node has no material, so the answer is a stand-by default that can be written to. A
    // texture put in it must not stay there for the next caller.
    plain->getMaterial(0).setTexture(0, t);
    plain->getMaterial(0).setMaterialType(video::EMT_LIGHTMAP);
    // The index is not held against the count of 0. The default comes back fresh, without the
    // texture and type set just above, and the texture's reference has been released with it.
    EXPECT_EQ(plain->getMaterial(7), video::SMaterial());
    EXPECT_EQ(t->getReferenceCount(), 1);
    plain->setMaterialTexture(0, t); // nothing to set
    EXPECT_EQ(t->getReferenceCount(), 1);
    plain->drop();
    t->drop();
}

TEST(SceneNodeSelector, TheSameSelectorAgainStaysAlive)
{
    CountingSelector* s = new (EMH_DEFAULT) CountingSelector();
    TestNode* node = makeNode();
    node->setTriangleSelector(s);
    s->drop();
    // The node has the only reference here. Dropping the old selector before taking the new one
    // would destroy the very object being set.
    node->setTriangleSelector(s);
    EXPECT_EQ(s->getReferenceCount(), 1);
    EXPECT_EQ(node->getTriangleSelector(), s);
    // Keeps the selector alive past its release, so that its count can be read.
    s->grab();
    node->setTriangleSelector(nullptr);
    EXPECT_EQ(s->getReferenceCount(), 1);
    s->drop();
    node->drop();
}

TEST(SceneNodeAttributes, WrittenInOrderWithEditorValuesOnlyForFlagTwo)
{
    TestNode* node = makeNode(42, core::vector3df(1, 2, 3));
    node->setName("n");
    node->setCameraOffset(-5.0f);
    node->setRenderingLayer(3);
    node->setIsDebugObject(true);

    struct Case
    {
        bool withOptions;
        s32 flags;
        s32 count;
    };
    // The two extra values depend on the flags being equal to 2, not on a bit: 3 contains the bit
    // of 2 and still gives 9 attributes. Missing options count as no flags.
    for (const Case& c : {Case{false, 0, 9}, Case{true, 3, 9}, Case{true, 2, 11}}) {
        io::CAttributes* out = new (EMH_DEFAULT) io::CAttributes();
        io::SAttributeReadWriteOptions options{c.flags};
        node->serializeAttributes(out, c.withOptions ? &options : nullptr);
        // An ASSERT, since the loop below asks for names by index up to this count.
        ASSERT_EQ(out->getAttributeCount(), c.count);
        // In the order of writing. The last two are reached only in the case with 11 attributes.
        const char* names[] = {"Name",
                               "Id",
                               "Position",
                               "Rotation",
                               "Scale",
                               "Visible",
                               "AutomaticCulling",
                               "DebugDataVisible",
                               "IsDebugObject",
                               "Camera Offset",
                               "Rendering Layer"};
        for (s32 i = 0; i < c.count; ++i)
            EXPECT_STREQ(out->getAttributeName(i), names[i]);
        EXPECT_STREQ(out->getAttributeAsEnumeration("AutomaticCulling"), "box");
        out->drop();
    }
    // A null target is accepted and nothing is written.
    node->serializeAttributes(nullptr);
    node->drop();
}

TEST(SceneNodeAttributes, ReadBackIncludingEulerDegreesForRotation)
{
    io::CAttributes* in = new (EMH_DEFAULT) io::CAttributes();
    in->addString("Name", "box01");
    in->addInt("Id", 7);
    in->addVector3d("Position", core::vector3df(1, 2, 3));
    // Three components are read as Euler angles in degrees. 90 about X gives X = sin(45) =
    // 0.7071068 and W = cos(45), the same number, with Y and Z at 0.
    in->addVector3d("Rotation", core::vector3df(90, 0, 0));
    in->addVector3d("Scale", core::vector3df(2, 2, 2));
    in->addBool("Visible", false);
    // Goes by its name, which is looked up in AutomaticCullingNames to get the enumeration value.
    in->addEnum("AutomaticCulling", "frustum_box", AutomaticCullingNames);
    in->addInt("DebugDataVisible", 4);
    in->addBool("IsDebugObject", true);
    in->addFloat("Camera Offset", 9.0f);
    in->addInt("Rendering Layer", 2);

    TestNode* node = makeNode();
    // The value 2 is needed for the camera offset and the rendering layer to be read.
    io::SAttributeReadWriteOptions editor{2};
    node->deserializeAttributes(in, &editor);
    EXPECT_STREQ(node->getName(), "box01");
    EXPECT_EQ(node->getID(), 7);
    // Reading brings the absolute matrix up to date as well; no separate update is called here.
    EXPECT_EQ(node->getAbsolutePosition(), core::vector3df(1, 2, 3));
    EXPECT_NEAR(node->getRotation().X, 0.7071068f, 1e-6f);
    EXPECT_EQ(node->getRotation().Y, 0.0f);
    EXPECT_EQ(node->getRotation().Z, 0.0f);
    EXPECT_NEAR(node->getRotation().W, 0.7071068f, 1e-6f);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getAutomaticCulling(), EAC_FRUSTUM_BOX);
    EXPECT_EQ(node->isDebugDataVisible(), 4);
    EXPECT_TRUE(node->isDebugObject());
    EXPECT_EQ(node->getCameraOffset(), 9.0f);
    EXPECT_EQ(node->getRenderingLayer(), 2);

    // A quaternion attribute is taken as it is.
    io::CAttributes* q = new (EMH_DEFAULT) io::CAttributes();
    q->addQuaternion("Rotation", core::quaternion(0, 0, 1, 0));
    node->deserializeAttributes(q);
    // Compared exactly, since the quaternion must not pass through angles on its way in.
    EXPECT_EQ(node->getRotation(), core::quaternion(0, 0, 1, 0));
    EXPECT_EQ(node->getCameraOffset(), 9.0f); // no editor options: untouched
    q->drop();
    in->drop();
    node->drop();
}

TEST(SceneNodeCopy, CloneMembersCopiesStateChildrenAndAnimators)
{
    TestNode* source = makeNode(5, core::vector3df(1, 0, 0));
    source->setName("src");
    source->setAutomaticCulling(EAC_OFF);
    TestNode* copyable = makeNode(6);
    copyable->Clonable = true;
    TestNode* fixed = makeNode(7);
    source->addChild(copyable);
    source->addChild(fixed);
    copyable->drop();
    fixed->drop();
    TestAnimator* a = new (EMH_DEFAULT) TestAnimator();
    source->addAnimator(a);
    a->drop();

    scene_test::CallLog log;
    scene_test::RecordingDriver* driver = new (EMH_DEFAULT) scene_test::RecordingDriver(log);
    CSceneManager* smgr = new (EMH_DEFAULT) CSceneManager(driver, nullptr, nullptr);
    TestNode* copy = makeNode();
    // Puts the target under a manager that the source does not have, so that the manager check
    // further down can tell the two apart.
    smgr->getRootSceneNode()->addChild(copy);
    copy->cloneMembers(source);
    EXPECT_STREQ(copy->getName(), "src");
    EXPECT_EQ(copy->getID(), 5);
    EXPECT_EQ(copy->getAutomaticCulling(), EAC_OFF);
    // The absolute matrix matches without an update call after the cloning.
    EXPECT_EQ(copy->getAbsolutePosition(), core::vector3df(1, 0, 0));
    // The source's manager, here null, is taken over along with the rest, although the copy still
    // hangs under the root of smgr. A caller who wants the copy drawn has to set the manager
    // again.
    EXPECT_EQ(copy->getSceneManager(), nullptr);
    ASSERT_EQ(copy->getChildren().size(), 1u); // the one that cannot be copied is left out
    EXPECT_EQ((*copy->getChildren().begin())->getID(), 6);
    EXPECT_EQ(copy->getAnimators().size(), 1u);
    // Gives up the test's reference only; the root holds the copy until smgr goes.
    copy->drop();
    source->drop();
    smgr->drop();
    driver->drop();
}

TEST(SceneNodeLog, TreeLinesAreIndentedAndClampedToTheLine)
{
    TestNode* root = makeNode();
    root->setName("root");
    ISceneNode* at = root;
    // A single chain of 84 nodes under the root, so 85 lines with depths 0 to 84, each line one
    // space further in than the one above.
    for (int i = 0; i < 84; ++i) {
        TestNode* n = makeNode();
        n->setName("deep");
        at->addChild(n);
        // The parent already holds the node, so it can go on to serve as the parent of the next
        // one.
        n->drop();
        at = n;
    }
    testing::internal::CaptureStdout();
    root->LogTree(0);
    const std::string out = testing::internal::GetCapturedStdout();

    std::vector<std::string> lines;
    // Splits the captured text at its newlines, leaving the newline itself out of each line.
    size_t pos = 0;
    while (pos < out.size()) {
        const size_t nl = out.find('\n', pos);
        lines.push_back(out.substr(pos, nl - pos));
        pos = nl + 1;
    }
    ASSERT_EQ(lines.size(), 85u);
    EXPECT_EQ(lines[0], " root ");
    // A line is one space per level, then a space, the name and another space.
    EXPECT_EQ(lines[3], std::string(3, ' ') + " deep ");
    // 75 spaces and four more characters make 79, the most a line can hold; the full text would
    // need 81.
    EXPECT_EQ(lines[75], std::string(75, ' ') + " dee"); // cut at the line's end
    // From depth 79 on the indent alone fills the line, so the name is gone and the length no
    // longer grows. A deeper tree must not write past the line's end.
    for (size_t i = 79; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], std::string(79, ' ')) << "depth " << i;
    root->drop();
}

namespace
{

// A controller that records which call reached it. An index is stored as given, a clip set by name
// becomes 100 and a name lookup answers 7, so the three paths cannot be mistaken for each other.
class TestTimeline : public ITimelineController
{
public:
    void setClip(s32 index) override { Clip = index; }
    s32 setClip(const c8* name) override { return Clip = name ? 100 : -1; }
    s32 getClipIndex(const c8* name) const override { return name ? 7 : -1; }
    s32 getClipCount() const override { return 1; }
    s32 getClipStart(s32) const override { return 0; }
    s32 getClipEnd(s32) const override { return 0; }
    s32 getClipLength(s32) const override { return 0; }
    s32 getCurrentClipStart() const override { return 0; }
    s32 getCurrentClipEnd() const override { return 0; }
    s32 getCurrentClipLength() const override { return 0; }
    s32 getCurrentClipIndex() const override { return Clip; }
    const c8* getClipName(s32) const override { return ""; }
    void setLoop(bool) override {}
    void setRange(s32, s32) override {}
    // The last clip set, or -1 before the first call and after a null name.
    s32 Clip = -1;
};

// Fills in just what the base leaves open, so the other answers in the test are the base's own
// defaults.
class PlainAnimator : public ISceneNodeAnimator
{
public:
    void animateNode(ISceneNode*, u32) override {}
    ISceneNodeAnimator* createClone() override { return nullptr; }
};

} // namespace

TEST(SceneNodeAnimatorBase, DefaultsAndTimelineOwnership)
{
    PlainAnimator* a = new (EMH_DEFAULT) PlainAnimator();
    EXPECT_FALSE(a->isEventReceiverEnabled());
    EXPECT_FALSE(a->OnEvent(SEvent{}));
    EXPECT_EQ(a->getType(), ESNAT_UNKNOWN);
    // Pins the number behind the name.
    EXPECT_EQ(a->getType(), 10);
    EXPECT_EQ(a->getLength(), 0);
    EXPECT_EQ(a->getTimelineCtrl(), nullptr);

    TestTimeline* t = new (EMH_DEFAULT) TestTimeline();
    // getLoop, getScale and the time are not overridden in TestTimeline, so these are the defaults
    // of ITimelineController.
    EXPECT_FALSE(t->getLoop());
    EXPECT_EQ(t->getScale(), 1.0f);
    t->jumpTo(250);
    EXPECT_EQ(t->getCurrentTime(), 250);

    a->setTimelineCtrl(t);
    t->drop();
    a->setTimelineCtrl(t); // the same one again keeps it, held once
    EXPECT_EQ(t->getReferenceCount(), 1);
    a->setAnimationClip(3);
    // The animator keeps no clip of its own here; it passes the call on to its controller.
    EXPECT_EQ(t->Clip, 3);
    a->setAnimationClip("run");
    EXPECT_EQ(t->Clip, 100);
    EXPECT_EQ(a->getAnimationClipIndex("run"), 7);

    // The animator has the only reference, so this one keeps the controller alive while it is
    // taken off.
    t->grab();
    a->setTimelineCtrl(nullptr);
    EXPECT_EQ(a->getTimelineCtrl(), nullptr);
    EXPECT_EQ(t->getReferenceCount(), 1);
    a->setTimelineCtrl(t);
    // Leaves the animator as the sole owner again before it goes.
    t->drop();
    a->drop(); // releases the controller with it
}
