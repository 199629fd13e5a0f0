// Nodes built from scene-file records: the Collada node, the scene root and
// its registry, the camera, the force nodes and the default factory.

#include <cmath>

#include "../collada/ColladaTestSupport.h"
#include "CAttributes.h"
#include "CColladaCameraSceneNode.h"
#include "CColladaFactory.h"
#include "CColladaLightSceneNode.h"
#include "CColladaMesh.h"
#include "CForceSceneNode.h"
#include "CRootSceneNode.h"

namespace collada_test
{
namespace
{

using namespace vdr::collada;
using scene::ISceneNode;

// The rotation is a unit quaternion, as 0.36 + 0.64 = 1, so it can be compared without rescaling.
// Each force sits at the index equal to its kind, which the force test relies on. The camera
// "persp" names a target although no test expects the camera to resolve it by itself.
const char* const NodeScene = R"({
  version "0,0,0,257"
  cameras [ { id "persp" xfov 90 aspectRatio 1 target "#knee" }
            { id "ortho" orthographic 1 xfov 8 aspectRatio 2 } ]
  lights [ { id "sun" kind 3 color [255 255 255 255] intensity 1 } ]
  geometries [ { id "box" mesh { boundingBox [0 0 0 1 1 1]
      buffers [ { positionStream 0 indexCount 3 indices [0 1 2] firstVertex 0 lastVertex 2 } ]
      streams [ { type 6 count 9 values [0 0 0 1 0 0 0 1 0] } ] } } ]
  forces [ { id "g" kind 0 } { id "w" kind 1 } { id "d" kind 2 } ]
  visualScenes [ { id "vs" nodes [
      { uid "hip" name "Hip" scopeId "body" position [1 2 3] rotation [0 0.6 0 0.8] scale [2 2 2]
        children [ { uid "knee" name "Knee" position [0 -1 0] rotation [0 0 0 1] scale [1 1 1] } ]
        userProperty { text "team=home" } } ] } ]
})";

//! Four characters packed little-endian, the first in the lowest byte.
u32 typeCode(const char (&c)[5])
{
    // The array of five takes exactly four characters and the terminator, so a literal of another
    // length does not compile. Going through u8 first keeps a negative char from spreading its
    // sign into the higher bytes. "daen" becomes 0x6e656164.
    return u32(u8(c[0])) | u32(u8(c[1])) << 8 | u32(u8(c[2])) << 16 | u32(u8(c[3])) << 24;
}

// Used as mask and as expected value together, so a test passes only when all three bits are set,
// not just one of them.
const u32 CHANGE_BITS = scene::ESNF_POSITION_CHANGED | scene::ESNF_ROTATION_CHANGED | scene::ESNF_SCALE_CHANGED;

class ColladaNodeTest : public SceneFileTest
{
protected:
    // A database is constructed even when its file cannot be loaded; it then has a null resource
    // file. The assertion catches that here, before a test reads a record through it.
    void SetUp() override
    {
        SceneFileTest::SetUp();
        writeScene("nodes.bdae", NodeScene);
        printed([&] { db = new CColladaDatabase("nodes.bdae", &CColladaDatabase::DefaultFactory); });
        ASSERT_NE(db->getResFile(), nullptr);
    }
    // Deleting a null pointer does nothing, so this also holds when SetUp() failed before creating
    // the database.
    void TearDown() override
    {
        delete db;
        SceneFileTest::TearDown();
    }

    // Points at the record inside the loaded file. Writing through it changes what nodes built
    // from that record read later.
    SNode* hip() const { return &db->getVisualScene(0)->Nodes[0]; }
    SNode* knee() const { return &hip()->Children[0]; }
    CColladaFactory& factory() const { return *db->getFactory(); }
    // The file is reference counted, and every object built from it adds to the count through its
    // own database copy. Comparing the count before and after therefore shows whether an object
    // let go of the file.
    s32 fileCount() const { return db->getResFile()->getReferenceCount(); }

    CColladaDatabase* db = nullptr;
};

TEST_F(ColladaNodeTest, NodeTakesNameIdentityAndTransformFromItsRecordAndHoldsTheFile)
{
    const s32 before = fileCount();
    CSceneNode* node = factory().createNode(*db, hip());
    ASSERT_NE(node, nullptr);
    // The node stores its own database copy, which holds the file; the matching check after drop()
    // shows that it is released again.
    EXPECT_EQ(fileCount(), before + 1);

    EXPECT_EQ(static_cast<u32>(node->getType()), typeCode("daen"));
    EXPECT_EQ(node->getID(), -1);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(node->getNode(), hip());
    EXPECT_STREQ(node->getName(), "Hip");
    EXPECT_STREQ(node->getUID(), "hip");
    EXPECT_STREQ(node->getId(), "hip");
    EXPECT_STREQ(node->getScopeID(), "body");
    EXPECT_EQ(node->getUserProperty(), hip()->UserProperty.get());
    EXPECT_STREQ(node->getUserPropertyStr(), "team=home");
    EXPECT_EQ(node->getPosition(), core::vector3df(1, 2, 3));
    EXPECT_EQ(node->getRotation(), core::quaternion(0, 0.6f, 0, 0.8f));
    EXPECT_EQ(node->getScale(), core::vector3df(2, 2, 2));
    // The transform taken from the record counts as a change, so a new node starts with all three
    // bits raised.
    EXPECT_EQ(node->getNodeFlags() & CHANGE_BITS, CHANGE_BITS);

    node->drop();
    EXPECT_EQ(fileCount(), before);
}

TEST_F(ColladaNodeTest, NodeWithoutRecordAnswersEmptyTextsAndOnlyRecursesOnReset)
{
    CSceneNode* bare = factory().createNode(*db, nullptr);
    CSceneNode* child = factory().createNode(*db, knee());
    bare->addChild(child);
    child->drop();

    // The text getters return "" without a record, while getUserPropertyStr() returns null, both
    // without a record and for a record without the property. Callers can print the former
    // directly but have to test the latter.
    ASSERT_NE(bare->getUID(), nullptr);
    ASSERT_NE(bare->getScopeID(), nullptr);
    EXPECT_STREQ(bare->getUID(), "");
    EXPECT_STREQ(bare->getScopeID(), "");
    EXPECT_STREQ(bare->getId(), "");
    EXPECT_EQ(bare->getUserProperty(), nullptr);
    EXPECT_EQ(bare->getUserPropertyStr(), nullptr);
    EXPECT_EQ(child->getUserPropertyStr(), nullptr) << "a record without user property";
    EXPECT_STREQ(bare->getName(), "");

    // Values that differ from the record, so that a restored transform can be told from an
    // untouched one.
    bare->setPosition(core::vector3df(7, 7, 7));
    child->setPosition(core::vector3df(5, 5, 5));
    child->setScale(core::vector3df(3, 3, 3));

    bare->resetTransform(false);
    EXPECT_EQ(bare->getPosition(), core::vector3df(7, 7, 7)) << "nothing to restore without a record";
    EXPECT_EQ(child->getPosition(), core::vector3df(5, 5, 5));

    // The missing record stops the parent from restoring itself but not from passing the call on:
    // the child goes from (5, 5, 5) back to its recorded (0, -1, 0).
    bare->resetTransform(true);
    EXPECT_EQ(bare->getPosition(), core::vector3df(7, 7, 7));
    EXPECT_EQ(child->getPosition(), core::vector3df(0, -1, 0));
    EXPECT_EQ(child->getScale(), core::vector3df(1, 1, 1));
    bare->drop();
}

TEST_F(ColladaNodeTest, UserPropertyPointingOutsideTheFileIsNotFollowed)
{
    CSceneNode* node = factory().createNode(*db, hip());
    // Changed after the node was built, so the null results show that the offset is resolved and
    // checked against the file on each call rather than once in the constructor.
    hip()->UserProperty.setRaw(0x7ffffff0);
    EXPECT_EQ(node->getUserProperty(), nullptr);
    EXPECT_EQ(node->getUserPropertyStr(), nullptr);
    node->drop();
}

TEST_F(ColladaNodeTest, RootNamesItsFileAndIsCulledAgainstTheFrustum)
{
    CRootSceneNode* root = factory().createScene(*db);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(static_cast<u32>(root->getType()), typeCode("daer"));
    EXPECT_EQ(root->getAutomaticCulling(), scene::EAC_FRUSTUM_BOX);
    EXPECT_EQ(root->getNode(), nullptr);
    EXPECT_STREQ(root->getUID(), db->getResFile()->getName().c_str());
    // The qualified name calls the IRootSceneNode version itself, without virtual dispatch.
    EXPECT_STREQ(root->IRootSceneNode::getId(), "");
    // The sizes are unsigned, so a sum of zero means that each list is empty.
    EXPECT_EQ(root->ParticleSystems.size() + root->Skins.size() + root->Morphs.size() + root->Cameras.size() +
                  root->Materials.size() + root->Images.size() + root->Lights.size(),
              0u);

    io::CAttributes* attributes = new (EMH_DEFAULT) io::CAttributes();
    root->serializeAttributes(attributes);
    EXPECT_TRUE(attributes->existsAttribute("Name"));
    // The source written out is the root's UID, which is the name of the file.
    EXPECT_EQ(attributes->getAttributeAsString("Source"), core::stringc(root->getUID()));
    attributes->drop();
    root->drop();
}

TEST_F(ColladaNodeTest, RootWithoutFileHasNoUIDAndWritesAnEmptySource)
{
    // The file does not exist, so the database has no resource file, yet its factory can still
    // build a root.
    CColladaDatabase* none = nullptr;
    printed([&] { none = new CColladaDatabase("missing.bdae", &CColladaDatabase::DefaultFactory); });
    ASSERT_EQ(none->getResFile(), nullptr);

    CRootSceneNode* root = none->getFactory()->createScene(*none);
    // Null here, unlike a node without a record, which answers "". Code that handles both kinds of
    // node must check before using the text.
    EXPECT_EQ(root->getUID(), nullptr);
    io::CAttributes* attributes = new (EMH_DEFAULT) io::CAttributes();
    root->serializeAttributes(attributes);
    // An absent attribute could read as an empty text too, so its presence is checked before its
    // value.
    ASSERT_TRUE(attributes->existsAttribute("Source"));
    EXPECT_EQ(attributes->getAttributeAsString("Source"), core::stringc(""));
    attributes->drop();
    root->drop();
    delete none;
}

//! Something the root keeps a reference on, as it does its materials and
//! images; notes its deletion.
struct Shared : public IReferenceCounted
{
    // The counter belongs to the test and must outlive the object, since the destructor writes to
    // it.
    explicit Shared(int* deleted) : Deleted(deleted) {}
    ~Shared() override { ++*Deleted; }
    int* Deleted;
};

TEST_F(ColladaNodeTest, RootReleasesEachFiledMaterialAndImageOnce)
{
    int deleted = 0;
    CRootSceneNode* root = factory().createScene(*db);
    Shared* material = new (EMH_DEFAULT) Shared(&deleted);
    Shared* image = new (EMH_DEFAULT) Shared(&deleted);
    // push_back() stores the pointer without grabbing it, so the list takes over the construction
    // reference and the test must not drop it as well.
    root->Materials.push_back(material); // the list keeps the construction reference
    root->Images.push_back(image);
    // Brings the material to three references, while the image keeps one. Dropping the root takes
    // one from each: the image is deleted and the material lives on with two.
    material->grab(); // two mesh nodes share the material
    material->grab();

    const s32 before = fileCount();
    root->drop();
    EXPECT_EQ(fileCount(), before - 2) << "both database copies of the root are released";
    EXPECT_EQ(deleted, 1) << "the image went with the root";
    EXPECT_EQ(material->getReferenceCount(), 2);
    // These match the two grabs above; the second drop deletes the material and raises the counter
    // to 2.
    material->drop();
    material->drop();
    EXPECT_EQ(deleted, 2);
}

TEST_F(ColladaNodeTest, CameraTakesItsViewFromTheRecord)
{
    CCameraSceneNode* persp = factory().createCameraNode(*db, db->getCamera("persp"));
    ASSERT_NE(persp, nullptr);
    EXPECT_EQ(static_cast<u32>(persp->getType()), typeCode("daec"));
    EXPECT_STREQ(persp->getUID(), "persp");
    EXPECT_EQ(persp->getCamera(), db->getCamera("persp"));
    // The record names "#knee", but building the camera does not look it up. The target stays null
    // until setTargetNode() is called.
    EXPECT_EQ(persp->getTargetNode(), nullptr);
    EXPECT_FALSE(persp->isOrthogonal());
    // The record holds a horizontal angle. With a ratio of 1 the vertical angle is the same, so 90
    // degrees becomes PI / 2.
    EXPECT_FLOAT_EQ(persp->getFOV(), core::PI / 2);
    EXPECT_FLOAT_EQ(persp->getAspectRatio(), 4.0f / 3.0f) << "the record's ratio only shapes the angle";
    // The record gives no clip planes, so these are the values a camera has without them.
    EXPECT_FLOAT_EQ(persp->getNearValue(), 1.0f);
    EXPECT_FLOAT_EQ(persp->getFarValue(), 3000.0f);

    CCameraSceneNode* ortho = factory().createCameraNode(*db, db->getCamera("ortho"));
    EXPECT_TRUE(ortho->isOrthogonal());
    // An orthographic camera does take over the record's ratio, unlike the perspective one above.
    // The value from getFOV() is then a size and not an angle: 8 / 2 = 4. Check isOrthogonal()
    // before reading it.
    EXPECT_FLOAT_EQ(ortho->getAspectRatio(), 2.0f);
    EXPECT_FLOAT_EQ(ortho->getFOV(), 4.0f) << "the magnification shares the field";
    persp->drop();
    ortho->drop();
}

TEST_F(ColladaNodeTest, CameraWithoutTargetLooksHundredUnitsDownItsMinusZ)
{
    // The target is the position plus the rotated vector (0, 0, -100). From (1, 2, 3) without
    // rotation that is z = 3 - 100 = -97; half a turn about Y flips the direction to +100.
    const struct
    {
        core::vector3df position;
        core::vector3df rotation; // Euler radians
        core::vector3df expected;
    } cases[] = {
        {core::vector3df(0, 0, 0), core::vector3df(0, 0, 0), core::vector3df(0, 0, -100)},
        {core::vector3df(1, 2, 3), core::vector3df(0, 0, 0), core::vector3df(1, 2, -97)},
        {core::vector3df(0, 0, 0), core::vector3df(0, core::PI, 0), core::vector3df(0, 0, 100)},
    };
    for (const auto& c : cases) {
        CCameraSceneNode* camera = factory().createCameraNode(*db, db->getCamera("persp"));
        camera->setPosition(c.position);
        camera->setRotation(core::quaternion(c.rotation));
        // Here the absolute transform is updated by hand before registering; the target node test
        // leaves that step to OnRegisterSceneNode().
        camera->updateAbsolutePosition();
        camera->OnRegisterSceneNode();
        // A tolerance is needed because the sine of a float PI is not exactly zero, and the error
        // is scaled by the distance of 100.
        EXPECT_TRUE(camera->getTarget().equals(c.expected, 0.001f))
            << camera->getTarget().X << " " << camera->getTarget().Y << " " << camera->getTarget().Z;
        camera->drop();
    }
}

TEST_F(ColladaNodeTest, CameraFollowsItsTargetNodeAndHoldsOneReferenceOnIt)
{
    CCameraSceneNode* camera = factory().createCameraNode(*db, db->getCamera("persp"));
    CSceneNode* first = factory().createNode(*db, hip());
    CSceneNode* second = factory().createNode(*db, knee());
    // The node has no parent, so its absolute position equals the recorded (1, 2, 3), which the
    // camera is expected to aim at.
    first->updateAbsolutePosition();

    camera->setTargetNode(first);
    EXPECT_EQ(first->getReferenceCount(), 2);
    camera->setPosition(core::vector3df(0, 0, 1));
    camera->OnRegisterSceneNode();
    EXPECT_EQ(camera->getTarget(), core::vector3df(1, 2, 3));
    EXPECT_EQ(camera->getAbsolutePosition(), core::vector3df(0, 0, 1)) << "brought up to date first";
    // Target minus camera position: (1, 2, 3) - (0, 0, 1) = (1, 2, 2). The three numbers go
    // straight into the quaternion as radians, so this is no look-at rotation. Aim code should use
    // getTarget() instead.
    EXPECT_EQ(camera->getRotation(), core::quaternion(1, 2, 2)) << "the difference taken as Euler angles";

    // Switching targets releases the old node and grabs the new one, so the camera never holds
    // more than one of them.
    camera->setTargetNode(second);
    EXPECT_EQ(first->getReferenceCount(), 1);
    EXPECT_EQ(second->getReferenceCount(), 2);
    EXPECT_EQ(static_cast<const CCameraSceneNode*>(camera)->getTargetNode(), second);
    camera->drop();
    EXPECT_EQ(second->getReferenceCount(), 1);
    first->drop();
    second->drop();
}

TEST_F(ColladaNodeTest, ForceNodesOfEveryKindShareOneBoxAndCarryTheirRecord)
{
    const core::aabbox3df* box = nullptr;
    for (s32 kind = 0; kind < 3; ++kind) {
        // The index doubles as the kind, so the force records in the scene must stay in the order
        // gravity, wind, deflector.
        SForce* record = db->getForce(kind);
        particle_system::CForceSceneNode* force = kind == 0 ? factory().createParticleSystemGravityForce(*db, record)
                                                  : kind == 1
                                                      ? factory().createParticleSystemWindForce(*db, record)
                                                      : factory().createParticleSystemDeflectorForce(*db, record);
        ASSERT_NE(force, nullptr);
        // The common base pointer hides which class was built, so dynamic_cast checks the real
        // type.
        switch (kind) {
        case 0:
            EXPECT_NE(dynamic_cast<particle_system::CGravityForceSceneNode*>(force), nullptr);
            break;
        case 1:
            EXPECT_NE(dynamic_cast<particle_system::CWindForceSceneNode*>(force), nullptr);
            break;
        default:
            EXPECT_NE(dynamic_cast<particle_system::CDeflectorForceSceneNode*>(force), nullptr);
        }
        EXPECT_EQ(static_cast<u32>(force->getType()), typeCode("daef"));
        EXPECT_EQ(force->getForce(), record);
        // The ids "g", "w" and "d" stay in the record and are not passed on to the node.
        EXPECT_STREQ(force->getId(), "");
        EXPECT_EQ(force->getID(), -1);
        EXPECT_EQ(force->getParent(), nullptr);
        EXPECT_EQ(force->getPosition(), core::vector3df(0, 0, 0));
        EXPECT_EQ(force->getBoundingBox().MinEdge, core::vector3df(-1, -1, -1));
        EXPECT_EQ(force->getBoundingBox().MaxEdge, core::vector3df(1, 1, 1));
        if (box) {
            // Compares addresses: the box is one object shared by all three kinds, not an equal
            // copy in each node.
            EXPECT_EQ(&force->getBoundingBox(), box);
        }
        box = &force->getBoundingBox();
        // Binding has to accept a null system for each kind.
        force->bind(nullptr);
        force->drop();
    }
}

//! The game's way of changing one product: everything else stays the default.
struct SkinOnlyFactory : public CColladaFactory
{
    // Counts the call and then forwards it, so the product is still the default one. The count
    // rises even when the base returns null.
    scene::CColladaSkinnedMesh* createSkin(const CColladaDatabase& database, SController* controller,
                                           res::vector<res::String>* names, IRootSceneNode* root) override
    {
        ++Skins;
        return CColladaFactory::createSkin(database, controller, names, root);
    }
    int Skins = 0;
};

TEST_F(ColladaNodeTest, DerivedFactoryBuildsEveryOtherRecordAsTheDefault)
{
    // Declared before the handle that keeps its address: locals are destroyed in reverse order, so
    // the factory outlives the handle.
    SkinOnlyFactory own;
    CColladaDatabase handle(*db);
    CColladaDatabase ownHandle("nodes.bdae", &own);
    // Opening the same file with another factory shares the loaded file, which is why records
    // fetched through db may be passed along with ownHandle below.
    ASSERT_EQ(ownHandle.getResFile(), db->getResFile());
    CColladaFactory* factories[] = {&CColladaDatabase::DefaultFactory, ownHandle.getFactory()};

    EXPECT_EQ(factories[0]->createAnimation(), nullptr);
    EXPECT_EQ(factories[1]->createAnimation(), nullptr);
    // A null controller gives no skin, but the call still arrives at the override through the base
    // pointer, as the counter shows.
    EXPECT_EQ(factories[1]->createSkin(ownHandle, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(own.Skins, 1);

    // Both factories receive ownHandle. The node's database therefore reports the derived factory
    // even when the default one built the node: the handle decides, not the builder.
    for (CColladaFactory* f : factories) {
        CRootSceneNode* root = f->createScene(ownHandle);
        CSceneNode* node = f->createNode(ownHandle, hip());
        CCameraSceneNode* camera = f->createCameraNode(ownHandle, db->getCamera("persp"));
        particle_system::CForceSceneNode* force = f->createParticleSystemWindForce(ownHandle, db->getForce(1));
        CLightSceneNode* light = f->createLight(ownHandle, db->getLight(0));
        scene::IColladaMesh* mesh = f->createGeometry(ownHandle, db->getGeometry(0));
        ASSERT_NE(light, nullptr);
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(light->getLightID(), db->getLight(0));
        EXPECT_EQ(mesh->getType(), scene::IColladaMesh::ET_STATIC);
        EXPECT_EQ(mesh->getMeshBufferCount(), 1u);
        EXPECT_EQ(root->getAutomaticCulling(), scene::EAC_FRUSTUM_BOX);
        EXPECT_STREQ(node->getUID(), "hip");
        EXPECT_EQ(node->getScale(), core::vector3df(2, 2, 2));
        EXPECT_FLOAT_EQ(camera->getFOV(), core::PI / 2);
        EXPECT_NE(dynamic_cast<particle_system::CWindForceSceneNode*>(force), nullptr);
        EXPECT_EQ(node->getDatabase().getFactory(), &own) << "objects keep the handle they were built with";
        root->drop();
        node->drop();
        camera->drop();
        force->drop();
        light->drop();
        mesh->drop();
    }
}

} // namespace
} // namespace collada_test
