// The scene-file mesh node: one registration per buffer in the pass of its
// material, shared materials, the mesh told when something will be drawn,
// and the draw of one buffer.

#include <cstdint>

#include "../scene/SceneTestSupport.h"
#include "BuildTestSupport.h"
#include "CColladaMesh.h"
#include "CColladaMeshSceneNode.h"
#include "CMaterial.h"

namespace collada_build_test
{
namespace
{

using scene::CColladaMeshSceneNode;

// Builds a small scene from text and checks the mesh node through doubles that record its calls:
// meshes that count, a driver that notes draws and a manager that notes registrations. Node a
// binds buffers 0, 1 and 2 to solid, clear and solid, while b binds only buffer 0, so sharing and
// unbound buffers can both be seen. Registration hands the manager a buffer's index plus one, and
// render takes the same number back to pick the buffer. The recorded lists only grow, so tests
// clear them between steps.
const std::string Meshes = R"({ version "0,0,0,257"
  effects [ { id "fx" transparency 1 } { id "glass" transparency 0.5 } ]
  materials [ { id "solid" effect 0 } { id "clear" effect 1 } ]
  geometries [ { id "tri" )" +
                           meshOf(3) + R"( } ]
  visualScenes [ { id "vs" nodes [
    { uid "a" rotation [0 0 0 1] scale [1 1 1]
      instances [ { type 3 instance { reference "#tri" materials [ { index 0 } { index 1 } { index 0 } ] } } ] }
    { uid "b" rotation [0 0 0 1] scale [1 1 1]
      instances [ { type 3 instance { reference "#tri" materials [ { index 0 } ] } } ] } ] } ]
  scene [ { type 6 instance { reference "#vs" } } ]
})";

//! A static mesh that counts the calls its node makes.
class CountingMesh : public scene::CColladaMesh
{
public:
    using CColladaMesh::CColladaMesh;
    void OnAnimate(u32) override { ++Animated; }
    void onPrepareBuffersForRendering(E_PREPARE_BUFFER_STEP step) override { Prepared.push_back(step); }
    int Animated = 0;
    std::vector<E_PREPARE_BUFFER_STEP> Prepared;
};

// Has to be the factory given to open(), because the fixture's meshOf casts a node's mesh to
// CountingMesh without a check.
class CountingFactory : public CColladaFactory
{
public:
    scene::IColladaMesh* createGeometry(const CColladaDatabase& database, SGeometry* geometry) override
    {
        return new (EMH_DEFAULT) CountingMesh(database, geometry);
    }
};

//! Notes the material and buffer of each draw; its material renderers answer
//! transparent for the blended built-in types.
class RecordingDriver : public video::CNullDriver
{
public:
    RecordingDriver() : CNullDriver(nullptr, core::dimension2d<s32>(320, 480))
    {
        for (u32 t = 0; t < video::EMT_COUNT; ++t)
            addAndDropMaterialRenderer(new (EMH_DEFAULT) scene_test::FlagRenderer(
                t == video::EMT_TRANSPARENT_ADD_COLOR || t == video::EMT_TRANSPARENT_ALPHA_CHANNEL));
    }
    void setTransform(video::E_TRANSFORMATION_STATE state, const core::matrix4& m) override
    {
        if (state == video::ETS_WORLD)
            World = m;
    }
    void setMaterial(const video::SMaterial& m) override { Types.push_back(m.MaterialType); }
    void drawMeshBuffer(const scene::IMeshBuffer* mb) override { Drawn.push_back(mb); }
    core::matrix4 World;
    std::vector<s32> Types;
    std::vector<const scene::IMeshBuffer*> Drawn;
};

//! Notes each registration and takes it or not.
class RecordingManager : public scene::CSceneManager
{
public:
    explicit RecordingManager(video::IVideoDriver* driver) : CSceneManager(driver, nullptr, nullptr) {}
    // Replaces the base method without calling it, so nothing is queued for drawing. The data
    // pointer carries a small number, not an address, which is why it can be cut down to an int.
    // The return value tells the node whether the buffer was taken.
    bool registerNodeForRendering(scene::ISceneNode* node, const video::SMaterial*, void* data,
                                  scene::E_SCENE_NODE_RENDER_PASS pass) override
    {
        Registered.push_back({node, static_cast<int>(reinterpret_cast<uintptr_t>(data)), pass});
        return Accept;
    }
    struct Entry
    {
        scene::ISceneNode* node;
        int data;
        int pass;
        bool operator==(const Entry& o) const { return node == o.node && data == o.data && pass == o.pass; }
    };
    std::vector<Entry> Registered;
    bool Accept = true;
};

class MeshNodeTest : public BuildTest
{
protected:
    void SetUp() override
    {
        BuildTest::SetUp();
        db = open("meshes.bdae", Meshes, &factory);
        drv = new (EMH_DEFAULT) RecordingDriver();
        smgr = new (EMH_DEFAULT) RecordingManager(drv);
        root = db->constructScene();
        ASSERT_NE(root, nullptr);
        smgr->getRootSceneNode()->addChild(root);
        const auto nodes = children(children(root)[0]);
        // The path is root, visual scene group, node, then its only instance, the mesh. The casts
        // are unchecked; the type assertions that follow stop the test before a wrong pointer is
        // used.
        a = static_cast<CColladaMeshSceneNode*>(children(nodes[0])[0]);
        b = static_cast<CColladaMeshSceneNode*>(children(nodes[1])[0]);
        ASSERT_EQ(a->getType(), scene::ESNT_COLLADA_MESH);
        ASSERT_EQ(b->getType(), scene::ESNT_COLLADA_MESH);
    }
    void TearDown() override
    {
        // Root is null when SetUp stopped early or a test has already released the scene.
        // Otherwise two references go: remove gives up the one held by the manager's root node,
        // drop the one constructScene returned.
        if (root) {
            root->remove();
            root->drop();
        }
        smgr->drop();
        drv->drop();
        db.reset();
        BuildTest::TearDown();
    }

    CountingMesh* meshOf(CColladaMeshSceneNode* n) { return static_cast<CountingMesh*>(n->getColladaMesh()); }

    CountingFactory factory;
    std::unique_ptr<CColladaDatabase> db;
    RecordingDriver* drv = nullptr;
    RecordingManager* smgr = nullptr;
    CRootSceneNode* root = nullptr;
    CColladaMeshSceneNode* a = nullptr;
    CColladaMeshSceneNode* b = nullptr;
};

using Entry = RecordingManager::Entry;

TEST_F(MeshNodeTest, EachBufferRegistersInThePassOfItsMaterial)
{
    a->OnRegisterSceneNode();
    EXPECT_EQ(
        smgr->Registered,
        (std::vector<Entry>{{a, 1, scene::ESNRP_SOLID}, {a, 2, scene::ESNRP_TRANSPARENT}, {a, 3, scene::ESNRP_SOLID}}));
    // One call for the whole frame, not one for each of the three accepted buffers.
    EXPECT_EQ(meshOf(a)->Prepared,
              std::vector<scene::IColladaMesh::E_PREPARE_BUFFER_STEP>{scene::IColladaMesh::EPBS_FRAME});
    EXPECT_STREQ(a->getUID(), "tri") << "without a node record: the mesh's identifier";

    // A change of type shows only after the node is told.
    root->findMaterial("solid")->getMaterial().setMaterialType(video::EMT_TRANSPARENT_ALPHA_CHANNEL);
    smgr->Registered.clear();
    a->OnRegisterSceneNode();
    // The node still uses the pass it worked out earlier, although the shared material is already
    // transparent.
    EXPECT_EQ(smgr->Registered[0].pass, scene::ESNRP_SOLID);
    a->notifyMaterialChanged();
    smgr->Registered.clear();
    a->OnRegisterSceneNode();
    EXPECT_EQ(smgr->Registered[0].pass, scene::ESNRP_TRANSPARENT);
    // Buffer 2 uses the same material as buffer 0, so one notification moves both.
    EXPECT_EQ(smgr->Registered[2].pass, scene::ESNRP_TRANSPARENT);

    // Read-only: the buffers' own (solid) materials.
    a->setReadOnlyMaterials(false);
    EXPECT_TRUE(a->isReadOnlyMaterials());
    smgr->Registered.clear();
    a->OnRegisterSceneNode();
    // No notification comes between the switch and this pass: entries 0 and 2 were transparent
    // just before and now come out solid.
    for (const Entry& e : smgr->Registered)
        EXPECT_EQ(e.pass, scene::ESNRP_SOLID);
}

TEST_F(MeshNodeTest, NothingIsPreparedWhenEveryBufferIsCulledAndNothingRunsWhileInvisible)
{
    smgr->Accept = false;
    a->OnRegisterSceneNode();
    // A refusal doesn't end the loop: all three buffers are still offered. Preparing depends on at
    // least one being taken.
    EXPECT_EQ(smgr->Registered.size(), 3u);
    EXPECT_TRUE(meshOf(a)->Prepared.empty());

    smgr->Accept = true;
    smgr->Registered.clear();
    a->setVisible(false);
    a->OnRegisterSceneNode();
    a->OnAnimate(10);
    EXPECT_TRUE(smgr->Registered.empty());
    EXPECT_EQ(meshOf(a)->Animated, 0);
    a->setVisible(true);
    a->OnAnimate(10);
    EXPECT_EQ(meshOf(a)->Animated, 1);
}

TEST_F(MeshNodeTest, NodesOfOneSceneShareTheMaterialOfAnIdentifierWhichOutlivesThemAll)
{
    ASSERT_EQ(a->getMaterialCount(), 3u);
    ASSERT_EQ(b->getMaterialCount(), 3u) << "one entry per buffer, bound or not";
    EXPECT_EQ(&a->getMaterial(0), &b->getMaterial(0));
    EXPECT_EQ(&a->getMaterial(0), &a->getMaterial(2));
    EXPECT_EQ(a->getMaterial(1).MaterialType, video::EMT_TRANSPARENT_ALPHA_CHANNEL);
    // Buffers 1 and 2 of b have no binding and add nothing to the root's list, leaving only solid
    // and clear.
    EXPECT_EQ(root->Materials.size(), 2u);

    CMaterial* solid = root->findMaterial("solid");
    // The extra reference keeps the material alive after the scene is gone; without it the later
    // count would be read from freed memory.
    solid->grab();
    EXPECT_EQ(solid->getReferenceCount(), 5) << "the root, two buffers of a, one of b, and this test";
    root->remove();
    root->drop();
    // Tells TearDown that the scene is already released; a and b dangle from here on.
    root = nullptr;
    EXPECT_EQ(solid->getReferenceCount(), 1);
    solid->drop();
}

TEST_F(MeshNodeTest, RenderDrawsTheRegisteredBufferWithItsMaterialAtTheNodesTransform)
{
    a->setPosition(core::vector3df(3, 0, 0));
    // The new position has to reach the absolute transformation before render hands it to the
    // driver.
    a->updateAbsolutePosition();
    a->render(reinterpret_cast<void*>(2));
    EXPECT_EQ(drv->Types, std::vector<s32>{video::EMT_TRANSPARENT_ALPHA_CHANNEL});
    EXPECT_EQ(drv->Drawn, std::vector<const scene::IMeshBuffer*>{a->getMeshBuffer(1)});
    EXPECT_EQ(drv->World.getTranslation(), core::vector3df(3, 0, 0));

    // 4 would be buffer 3, one past the last, and null is the number 0, which stands for no
    // buffer. Both must return without a draw.
    a->render(reinterpret_cast<void*>(4));
    a->render(nullptr);
    EXPECT_EQ(drv->Drawn.size(), 1u) << "no such buffer";
}

} // namespace
} // namespace collada_build_test
