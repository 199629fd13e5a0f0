/*
 * Exercises CSceneManager as the root of a scene: start values, factory lists, searches, the
 * active camera, copying, attributes and destruction. The fixture tests work on a ready smgr and
 * driver and hang nodes in the scene with addNode. The SceneManagerLife tests build their own
 * manager, since they look at what its last drop leaves behind or run it without a driver.
 * Ownership is checked through reference counts, so it matters in each test who still holds an
 * object when it is read.
 */
#include <gtest/gtest.h>

#include "CAttributes.h"
#include "ISceneNodeAnimatorFactory.h"
#include "ISceneNodeFactory.h"
#include "SceneTestSupport.h"

using namespace vdr;
using namespace vdr::scene;
using scene_test::TestAnimator;
using scene_test::TestNode;

namespace
{

using SceneManagerTest = scene_test::SceneFixture;

// Creates nothing and knows no types; the registration test needs only its address and its
// reference count.
class NodeFactory : public ISceneNodeFactory
{
public:
    ISceneNode* addSceneNode(ESCENE_NODE_TYPE, ISceneNode*) override { return nullptr; }
    ISceneNode* addSceneNode(const c8*, ISceneNode*) override { return nullptr; }
    u32 getCreatableSceneNodeTypeCount() const override { return 0; }
    ESCENE_NODE_TYPE getCreateableSceneNodeType(u32) const override { return ESNT_UNKNOWN; }
    const c8* getCreateableSceneNodeTypeName(u32) const override { return nullptr; }
    const c8* getCreateableSceneNodeTypeName(ESCENE_NODE_TYPE) const override { return nullptr; }
};

// The animator counterpart of NodeFactory, likewise used only for its address and its reference
// count.
class AnimatorFactory : public ISceneNodeAnimatorFactory
{
public:
    ISceneNodeAnimator* createSceneNodeAnimator(ESCENE_NODE_ANIMATOR_TYPE, ISceneNode*) override { return nullptr; }
    ISceneNodeAnimator* createSceneNodeAnimator(const c8*, ISceneNode*) override { return nullptr; }
    u32 getCreatableSceneNodeAnimatorTypeCount() const override { return 0; }
    ESCENE_NODE_ANIMATOR_TYPE getCreateableSceneNodeAnimatorType(u32) const override { return ESNAT_UNKNOWN; }
    const c8* getCreateableSceneNodeAnimatorTypeName(u32) const override { return nullptr; }
    const c8* getCreateableSceneNodeAnimatorTypeName(ESCENE_NODE_ANIMATOR_TYPE) const override { return nullptr; }
};

} // namespace

TEST_F(SceneManagerTest, AFreshManagerIsAnEmptyRoot)
{
    EXPECT_EQ(smgr->getType(), ESNT_SCENE_MANAGER);
    // Pins the number as well as the name, so that renumbering the enumeration fails here.
    EXPECT_EQ(smgr->getType(), static_cast<ESCENE_NODE_TYPE>(0x72676D73)); // 's' lowest
    EXPECT_EQ(smgr->getShadowColor().color, 0x96000000u);
    EXPECT_EQ(smgr->getSceneNodeRenderPass(), ESNRP_NONE);
    EXPECT_TRUE(smgr->isCullingEnabled());
    EXPECT_EQ(smgr->getAmbientLight().a, 0.0f);
    EXPECT_EQ(smgr->getActiveCamera(), nullptr);
    // The manager is itself the root node, so the type asked of smgr above is also the root's.
    EXPECT_EQ(smgr->getRootSceneNode(), static_cast<ISceneNode*>(smgr));
    EXPECT_EQ(smgr->getRootSceneNode()->getSceneManager(), smgr);
    EXPECT_EQ(smgr->getRootSceneNode()->getID(), -1);
    // ESNT_ANY matches the start node itself, so the search ends at the root before it looks at a
    // child.
    EXPECT_EQ(smgr->getSceneNodeFromType(ESNT_ANY), smgr->getRootSceneNode());
    EXPECT_EQ(smgr->getMeshManipulator(), driver->getMeshManipulator());
    EXPECT_EQ(smgr->getVideoDriver(), driver);
    EXPECT_EQ(smgr->getGUIEnvironment(), nullptr);
    EXPECT_EQ(smgr->getParameters()->getAttributeCount(), 0);
    // An ASSERT, because the next line calls through the pointer.
    ASSERT_NE(smgr->getDefaultSceneNodeFactory(), nullptr) << "the built-in node factory";
    EXPECT_EQ(smgr->getDefaultSceneNodeFactory()->getCreatableSceneNodeTypeCount(), 18u);
    ASSERT_NE(smgr->getDefaultSceneNodeAnimatorFactory(), nullptr) << "the built-in animator factory";
    EXPECT_EQ(smgr->getDefaultSceneNodeAnimatorFactory()->getCreatableSceneNodeAnimatorTypeCount(), 9u);
    EXPECT_TRUE(smgr->getBoundingBox().isEmpty());
    // The manager, its collision service and the LMTS and Ogre loaders each
    // hold the driver.
    EXPECT_EQ(driver->getReferenceCount(), 5);
}

TEST_F(SceneManagerTest, FactoriesAreHeldInRegistrationOrder)
{
    NodeFactory* nf = new (EMH_DEFAULT) NodeFactory();
    AnimatorFactory* af = new (EMH_DEFAULT) AnimatorFactory();
    // A null factory is ignored: the count below is 2, the built-in one and nf.
    smgr->registerSceneNodeFactory(nullptr);
    smgr->registerSceneNodeFactory(nf);
    smgr->registerSceneNodeAnimatorFactory(af);
    // Registering the same factory twice is not filtered out. It takes two places in the list and
    // two references, which gives 3 entries with the built-in one and a count of 3 with the test's
    // own reference.
    smgr->registerSceneNodeAnimatorFactory(af);
    // After the built-in node factory.
    EXPECT_EQ(smgr->getRegisteredSceneNodeFactoryCount(), 2u);
    EXPECT_NE(smgr->getDefaultSceneNodeFactory(), nf);
    EXPECT_EQ(smgr->getSceneNodeFactory(1), nf);
    // One past the last entry answers null.
    EXPECT_EQ(smgr->getSceneNodeFactory(2), nullptr);
    // After the built-in animator factory.
    EXPECT_EQ(smgr->getRegisteredSceneNodeAnimatorFactoryCount(), 3u);
    EXPECT_EQ(smgr->getSceneNodeAnimatorFactory(2), af);
    EXPECT_EQ(smgr->getSceneNodeAnimatorFactory(3), nullptr);
    EXPECT_EQ(nf->getReferenceCount(), 2);
    EXPECT_EQ(af->getReferenceCount(), 3);

    // Destroying the manager must give back one reference per registration: nf falls from 2 to 1
    // and af from 3 to 1. The new manager keeps the fixture's smgr from pointing at a destroyed
    // object once the test body ends.
    smgr->drop();
    smgr = new (EMH_DEFAULT) CSceneManager(driver, nullptr, nullptr);
    EXPECT_EQ(nf->getReferenceCount(), 1);
    EXPECT_EQ(af->getReferenceCount(), 1);
    nf->drop();
    af->drop();
}

// The tree is root -> a -> a1 and root -> b. Both a1 and b have id 2 and names that differ only in
// case, so the result shows which of them the walk reaches first.
TEST_F(SceneManagerTest, QueriesWalkDepthFirstFromTheStartNode)
{
    TestNode* a = addNode(1);
    TestNode* a1 = addNode(2, ESNRP_SOLID, a);
    TestNode* b = addNode(2);
    a1->setName("Camera01");
    b->setName("camera01");
    a1->Type = ESNT_LIGHT;

    // a1 lies deeper than b but comes first, because the subtree of a is finished before its
    // sibling b is looked at.
    EXPECT_EQ(smgr->getSceneNodeFromId(2), a1);
    // The start node is part of the search.
    EXPECT_EQ(smgr->getSceneNodeFromId(2, b), b);
    EXPECT_EQ(smgr->getSceneNodeFromId(9), nullptr);
    // Names compare without regard to case: b is spelled exactly like this, yet a1 is met first
    // and wins.
    EXPECT_EQ(smgr->getSceneNodeFromName("camera01"), a1);
    EXPECT_EQ(smgr->getSceneNodeFromName("CAMERA01", b), b);
    EXPECT_EQ(smgr->getSceneNodeFromType(ESNT_LIGHT), a1);
    EXPECT_EQ(smgr->getSceneNodeFromUID("none"), nullptr);

    core::array<ISceneNode*> found;
    // An entry put in beforehand shows that the search appends to the array and does not clear it.
    found.push_back(a);
    smgr->getSceneNodesFromType(ESNT_CUBE, found);
    EXPECT_EQ(found.size(), 1u); // unchanged
    // Adds a and b but not a1, whose type was changed to ESNT_LIGHT, nor the root. With the entry
    // from before that makes 3, and a is now listed twice, so duplicates are not filtered.
    smgr->getSceneNodesFromType(ESNT_UNKNOWN, found);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[1], a);
    EXPECT_EQ(found[2], b);
}

TEST_F(SceneManagerTest, ActiveCameraIsHeldAndReceivesTheEvents)
{
    const SEvent e{};
    // With no active camera nobody takes the event.
    EXPECT_FALSE(smgr->postEventFromUser(e));

    ICameraSceneNode* first = smgr->addCameraSceneNode(nullptr, core::vector3df(0, 0, -10));
    EXPECT_EQ(smgr->getActiveCamera(), first);
    EXPECT_EQ(first->getReferenceCount(), 2); // the root's and the manager's
    // Setting the camera that is already active must leave its count at 2.
    smgr->setActiveCamera(first);
    EXPECT_EQ(first->getReferenceCount(), 2);

    // A newly added camera becomes the active one at once. The first loses the manager's reference
    // but stays in the scene, held by the root alone.
    ICameraSceneNode* second = smgr->addCameraSceneNode();
    EXPECT_EQ(smgr->getActiveCamera(), second);
    EXPECT_EQ(first->getReferenceCount(), 1);
    EXPECT_EQ(second->getParent(), smgr->getRootSceneNode());

    TestAnimator* receiver = new (EMH_DEFAULT) TestAnimator();
    receiver->ReceivesEvents = true;
    receiver->Absorbs = true;
    second->addAnimator(receiver);
    // The camera keeps the receiver alive, so it can still be read after this drop.
    receiver->drop();
    // The event goes to the active camera, whose animator absorbs it; that is what turns the
    // answer from false to true.
    EXPECT_TRUE(smgr->postEventFromUser(e));
    EXPECT_EQ(receiver->Events, 1);
}

TEST_F(SceneManagerTest, RemoveAllAndClearEmptyTheSceneAndTheCamera)
{
    // The first turn empties the scene with removeAll, the second with clear. Both use the same
    // manager, so the second also shows that it can be filled again after being emptied.
    for (int viaClear = 0; viaClear < 2; ++viaClear) {
        addNode(1);
        smgr->addCameraSceneNode();
        if (viaClear)
            smgr->clear();
        else
            smgr->removeAll();
        EXPECT_TRUE(smgr->getRootSceneNode()->getChildren().empty());
        // The manager holds the camera apart from the root's child list, so emptying that list
        // alone would leave this pointer set.
        EXPECT_EQ(smgr->getActiveCamera(), nullptr);
    }
}

TEST_F(SceneManagerTest, NewManagersShareTheServicesAndMayCopyTheRoot)
{
    smgr->getRootSceneNode()->setName("world");
    TestNode* copyable = addNode(5);
    copyable->Clonable = true;
    addNode(6); // cannot be copied

    ISceneManager* empty = smgr->createNewSceneManager(false);
    EXPECT_EQ(empty->getVideoDriver(), driver);
    EXPECT_TRUE(empty->getRootSceneNode()->getChildren().empty());
    // The second manager adds four driver references of its own to the 5 there were, and dropping
    // it takes the count back to 5.
    EXPECT_EQ(driver->getReferenceCount(), 9);
    empty->drop();
    EXPECT_EQ(driver->getReferenceCount(), 5);

    ISceneManager* copy = smgr->createNewSceneManager(true);
    ISceneNode* root = copy->getRootSceneNode();
    EXPECT_STREQ(root->getName(), "world");
    // Only the node with id 5 arrives; the one with id 6 is left out without making the whole copy
    // fail.
    ASSERT_EQ(root->getChildren().size(), 1u);
    ISceneNode* child = *root->getChildren().begin();
    EXPECT_EQ(child->getID(), 5);
    // The copied scene is the new manager's own, so that it can be drawn.
    EXPECT_EQ(root->getSceneManager(), copy);
    EXPECT_EQ(child->getSceneManager(), copy);
    copy->drawAll();
    EXPECT_EQ(static_cast<TestNode*>(child)->Registrations, 1);
    copy->drop();
}

TEST_F(SceneManagerTest, RootAttributesAndReset)
{
    ISceneNode* root = smgr->getRootSceneNode();
    root->setName("level");
    smgr->setAmbientLight(video::SColorf(0.25f, 0.5f, 0.75f, 1.0f));
    io::CAttributes* attr = new (EMH_DEFAULT) io::CAttributes();
    root->serializeAttributes(attr);
    // The root writes just these three; its transform, visibility and culling are not among them.
    ASSERT_EQ(attr->getAttributeCount(), 3);
    EXPECT_STREQ(attr->getAttributeName(0), "Name");
    EXPECT_STREQ(attr->getAttributeName(1), "Id");
    EXPECT_STREQ(attr->getAttributeName(2), "AmbientLight");

    // Changed between writing and reading, so that the 12 found later can only come from the
    // attributes.
    attr->setAttribute("Id", 12);
    // None of the values set from here to the debug flag is in attr. Reading must therefore put
    // them back to their defaults, not leave them as they are.
    root->setPosition(core::vector3df(5, 5, 5));
    root->setScale(core::vector3df(3, 3, 3));
    root->setVisible(false);
    root->setAutomaticCulling(EAC_OFF);
    root->setIsDebugObject(true);
    smgr->setAmbientLight(video::SColorf());
    root->deserializeAttributes(attr);
    EXPECT_EQ(root->getID(), 12);
    EXPECT_STREQ(root->getName(), "level");
    EXPECT_EQ(smgr->getAmbientLight().g, 0.5f);
    // Asks for the absolute position, so the reset has to reach the absolute matrix too.
    EXPECT_EQ(root->getAbsolutePosition(), core::vector3df(0, 0, 0));
    EXPECT_EQ(root->getScale(), core::vector3df(1, 1, 1));
    EXPECT_EQ(root->getRotation(), core::quaternion(0, 0, 0, 1));
    EXPECT_TRUE(root->isVisible());
    EXPECT_EQ(root->getAutomaticCulling(), EAC_BOX);
    EXPECT_FALSE(root->isDebugObject());
    attr->drop();
}

TEST(SceneManagerLife, DestructionReleasesTheSceneAndTheServices)
{
    scene_test::CallLog log;
    scene_test::RecordingDriver* driver = new (EMH_DEFAULT) scene_test::RecordingDriver(log);
    CSceneManager* smgr = new (EMH_DEFAULT) CSceneManager(driver, nullptr, nullptr);
    // The test keeps its reference to this node and to the animator below, so both can be examined
    // once the manager is gone. The queued node is dropped and left to the manager.
    TestNode* kept = new (EMH_DEFAULT) TestNode(&log, 1);
    smgr->getRootSceneNode()->addChild(kept);
    TestNode* queued = new (EMH_DEFAULT) TestNode(&log, 2);
    smgr->getRootSceneNode()->addChild(queued);
    smgr->addToDeletionQueue(queued);
    queued->drop();
    TestAnimator* a = new (EMH_DEFAULT) TestAnimator();
    smgr->getRootSceneNode()->addAnimator(a);
    smgr->addCameraSceneNode();
    EXPECT_EQ(driver->getReferenceCount(), 5);

    // Must detach what outlives it: a kept node that still pointed to its parent or manager would
    // point at freed memory.
    smgr->drop();
    EXPECT_EQ(kept->getReferenceCount(), 1);
    EXPECT_EQ(kept->getParent(), nullptr);
    EXPECT_EQ(kept->getSceneManager(), nullptr);
    EXPECT_EQ(a->getReferenceCount(), 1);
    EXPECT_EQ(a->Unbinds, 1);
    // Back from 5 to the test's own reference, so the manager and its services have let the driver
    // go.
    EXPECT_EQ(driver->getReferenceCount(), 1);
    kept->drop();
    a->drop();
    driver->drop();
}

TEST(SceneManagerLife, WithoutADriverNothingIsDrawn)
{
    CSceneManager* smgr = new (EMH_DEFAULT) CSceneManager(nullptr, nullptr, nullptr);
    TestNode* node = new (EMH_DEFAULT) TestNode(nullptr, 1);
    smgr->getRootSceneNode()->addChild(node);
    smgr->addToDeletionQueue(node);
    // From here the scene keeps the node alive. The reads after drawAll work only because a draw
    // without a driver does not carry out the queued deletion.
    node->drop();
    smgr->drawAll();
    EXPECT_EQ(node->Registrations, 0);
    EXPECT_EQ(node->getParent(), smgr->getRootSceneNode()); // still queued
    EXPECT_EQ(smgr->getParameters()->getAttributeCount(), 0);
    // The manipulator is the driver's, so without a driver there is none.
    EXPECT_EQ(smgr->getMeshManipulator(), nullptr);
    smgr->drop();
}
