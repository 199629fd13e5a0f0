/*
 * Checks how a mesh scene node picks its materials, sorts its buffers into render passes, draws
 * its debug aids and saves, loads and clones itself. Meshes are built in memory, and a recording
 * driver notes the materials, buffers, boxes and world matrices that reach it, so the tests
 * compare those lists instead of pixels. Most tests draw the scene through the manager. Those for
 * debug drawing call render directly, and must first register the node and, where the pass
 * matters, set it themselves.
 */
#include <gtest/gtest.h>

#include "CAttributes.h"
#include "CMeshSceneNode.h"
#include "NodeTestSupport.h"

using namespace vdr;
using namespace vdr::scene;
using namespace node_test;

namespace
{

struct MeshNode : NodeFixture
{
    MeshNode() { smgr->addCameraSceneNode(nullptr, core::vector3df(0, 0, -50), core::vector3df(0, 0, 0)); }

    IMeshSceneNode* add(IMesh* mesh)
    {
        // The last argument asks for a node even when the mesh is null. The test that passes
        // nullptr depends on it, since the result is used straight away.
        IMeshSceneNode* node = smgr->addMeshSceneNode(mesh, nullptr, 7, core::vector3df(0, 0, 0),
                                                      core::vector3df(0, 0, 0), core::vector3df(1, 1, 1), true);
        // Without culling, what gets drawn depends on the materials and passes alone, not on where
        // the mesh lies in the camera's view.
        node->setAutomaticCulling(0);
        return node;
    }
};

} // namespace

TEST_F(MeshNode, OpaqueAndTransparentBuffersAreDrawnInTheirOwnPasses)
{
    SMesh* mesh = makeMesh({quad(0), quad(1)});
    add(mesh);
    smgr->drawAll();
    // Type 0 is solid and type 1 transparent. Each buffer has to appear once: a second entry would
    // mean that it was drawn in the other's pass too.
    const std::vector<const IMeshBuffer*> expected = {mesh->getMeshBuffer(0), mesh->getMeshBuffer(1)};
    EXPECT_EQ(driver->buffers(), expected);
    mesh->drop();
}

TEST_F(MeshNode, NothingRegistersWhenInvisibleOrWithoutBuffers)
{
    SMesh* empty = makeMesh({});
    add(empty);
    SMesh* mesh = makeMesh({quad(0)});
    add(mesh)->setVisible(false);
    add(nullptr);
    smgr->drawAll();
    EXPECT_TRUE(driver->buffers().empty());
    EXPECT_EQ(smgr->getParameters()->getAttributeAsInt("drawn"), 0);
    empty->drop();
    mesh->drop();
}

TEST_F(MeshNode, CopiedMaterialsIgnoreLaterMeshChangesReadOnlyOnesFollowThem)
{
    SMesh* mesh = makeMesh({quad(0), quad(0)});
    IMeshSceneNode* node = add(mesh);
    // The node made its material copies when it was added, so this change comes too late for them.
    mesh->getMeshBuffer(1)->getMaterial().setMaterialType(video::EMT_TRANSPARENT_ADD_COLOR);

    smgr->drawAll();
    EXPECT_EQ(driver->of(DRAW_MATERIAL), (std::vector<s64>{0, 0}));
    EXPECT_EQ(node->getMaterial(1).MaterialType, 0);

    node->setReadOnlyMaterials(true);
    driver->clear();
    smgr->drawAll();
    EXPECT_EQ(driver->of(DRAW_MATERIAL), (std::vector<s64>{0, video::EMT_TRANSPARENT_ADD_COLOR}));
    // In read-only mode the node hands out a copy even though the reference can be written to.
    // Setting it to solid must leave the mesh's own material as it was.
    video::SMaterial& copy = node->getMaterial(1);
    EXPECT_EQ(copy.MaterialType, video::EMT_TRANSPARENT_ADD_COLOR);
    copy.setMaterialType(video::EMT_SOLID);
    EXPECT_EQ(mesh->getMeshBuffer(1)->getMaterial().MaterialType, video::EMT_TRANSPARENT_ADD_COLOR);
    mesh->drop();
}

TEST_F(MeshNode, ANullBufferRepeatsThePreviousMaterialAndCountsSolidOnlyReadOnly)
{
    SMesh* mesh = makeMesh({quad(1)});
    // The null goes straight into the array after the real buffer, so that there is a previous
    // material for it to repeat.
    mesh->MeshBuffers.push_back(nullptr);
    IMeshSceneNode* node = add(mesh);
    ASSERT_EQ(node->getMaterialCount(), 2u);
    EXPECT_EQ(node->getMaterial(1).MaterialType, 1);

    // Copies: both transparent, so only the transparent pass draws buffer 0.
    smgr->drawAll();
    EXPECT_EQ(driver->buffers(), (std::vector<const IMeshBuffer*>{mesh->getMeshBuffer(0)}));

    // Read-only: the null buffer counts as solid, a solid pass runs and draws
    // nothing transparent.
    node->setReadOnlyMaterials(true);
    driver->clear();
    smgr->drawAll();
    EXPECT_EQ(driver->buffers(), (std::vector<const IMeshBuffer*>{mesh->getMeshBuffer(0)}));
    // The node leaves the scene before the mesh's buffer list is changed under it. The null entry
    // is then removed, so that the mesh is destroyed with real buffers alone.
    smgr->getRootSceneNode()->removeAll();
    mesh->MeshBuffers.erase(1);
    mesh->drop();
}

TEST_F(MeshNode, BuffersAddedAfterSetMeshDrawWithTheirOwnMaterial)
{
    SMesh* mesh = makeMesh({quad(0)});
    add(mesh);
    IMeshBuffer* late = quad(0);
    late->getMaterial().setFlag(video::EMF_WIREFRAME, true);
    mesh->addMeshBuffer(late);
    // The mesh keeps the buffer alive from here on, so the pointer can still be compared below, up
    // to the point where the mesh is dropped.
    late->drop();
    smgr->drawAll();
    EXPECT_TRUE(driver->LastMaterial.getFlag(video::EMF_WIREFRAME));
    EXPECT_EQ(driver->buffers(), (std::vector<const IMeshBuffer*>{mesh->getMeshBuffer(0), late}));
    mesh->drop();
}

TEST_F(MeshNode, HalfTransparencyDrawsEveryBufferAsType13OnTheFirstRenderOnly)
{
    SMesh* mesh = makeMesh({quad(0), quad(0)});
    IMeshSceneNode* node = add(mesh);
    node->setDebugDataVisible(0x10);
    node->OnRegisterSceneNode();
    smgr->setSceneNodeRenderPass(ESNRP_SOLID);
    driver->clear();
    node->render(nullptr);
    // Two entries of type 13 belong to the two buffers. The closing 0 is a material that was set
    // with no buffer drawn after it, as the count of 2 confirms.
    EXPECT_EQ(driver->of(DRAW_MATERIAL), (std::vector<s64>{13, 13, 0}));
    EXPECT_EQ(driver->buffers().size(), 2u);
    EXPECT_TRUE(driver->of(DRAW_BOX).empty());

    driver->clear();
    // There is no new registration before this second render, so the node draws its buffers
    // normally, with their own type 0.
    node->render(nullptr);
    EXPECT_EQ(driver->of(DRAW_MATERIAL), (std::vector<s64>{0, 0}));
    smgr->setSceneNodeRenderPass(ESNRP_NONE);
    mesh->drop();
}

TEST_F(MeshNode, DebugBoxesWireframeAndNormalArrows)
{
    SMesh* mesh = makeMesh({quad(0)});
    IMeshSceneNode* node = add(mesh);
    node->setPosition(core::vector3df(5, 0, 0));
    // Since render is called directly, no scene update carries the new position into the absolute
    // transformation the drawing uses.
    node->updateAbsolutePosition();

    // An arrow for the normals, as the manager's cache would hold it.
    SMesh* arrowFrame = makeMesh({quad(0)});
    SAnimatedMesh* arrow = new (EMH_DEFAULT) SAnimatedMesh();
    arrow->addMesh(arrowFrame);
    arrowFrame->drop();
    // Finding the arrow under this name in the cache means that no mesh file is needed.
    cache->addMesh("__debugnormal", arrow);
    arrow->drop();
    // One normal points straight down: its arrow turns half round.
    static_cast<CMeshBuffer<video::S3DVertex>*>(mesh->getMeshBuffer(0))->Vertices[3].Normal.set(0, -1, 0);

    node->setDebugDataVisible(0x01 | 0x02 | 0x08 | 0x20);
    node->OnRegisterSceneNode();
    driver->clear();
    node->render(nullptr);
    EXPECT_EQ(driver->of(DRAW_BOX), (std::vector<s64>{s64(0xFFFFFFFF), s64(0xFFBE8080)}));
    // The buffer, four arrows, the wireframe pass.
    ASSERT_EQ(driver->buffers().size(), 6u);
    EXPECT_TRUE(driver->LastMaterial.getFlag(video::EMF_WIREFRAME));
    EXPECT_FALSE(driver->LastMaterial.getFlag(video::EMF_LIGHTING));
    // World 0 belongs to the buffer itself, so 1 to 4 are the arrows of vertices 0 to 3. The
    // node's offset of 5 in x must be part of each arrow's matrix.
    const core::matrix4& up = driver->Worlds[1];
    EXPECT_NEAR(up.getTranslation().X, 5.0f, 1e-6f);
    const core::matrix4& down = driver->Worlds[4];
    // The arrow model points along +y. A normal of exactly -y is the special case, because
    // opposite directions have no single axis to turn about, and the arrow must still end up
    // upside down.
    core::vector3df tip(0, 1, 0);
    down.rotateVect(tip);
    EXPECT_TRUE(tip.equals(core::vector3df(0, -1, 0), 1e-6f)) << tip.X << " " << tip.Y << " " << tip.Z;
    // Vertex 3 lies at 0, 0, 1 in the mesh, and the node adds 5 in x.
    EXPECT_TRUE(down.getTranslation().equals(core::vector3df(5, 0, 1), 1e-6f));
    mesh->drop();
}

TEST_F(MeshNode, CloneSharesTheMeshAndCopiesMaterials)
{
    SMesh* mesh = makeMesh({quad(0)});
    IMeshSceneNode* node = add(mesh);
    node->getMaterial(0).setMaterialType(video::EMT_TRANSPARENT_ADD_COLOR);
    node->setReadOnlyMaterials(false);
    const s32 before = mesh->getReferenceCount();
    IMeshSceneNode* copy = static_cast<IMeshSceneNode*>(node->clone());
    EXPECT_EQ(copy->getMesh(), mesh);
    // One more reference and the same pointer show that the mesh is shared, not duplicated. The
    // clone has no parent to hold it, so the test drops it.
    EXPECT_EQ(mesh->getReferenceCount(), before + 1);
    EXPECT_EQ(copy->getParent(), nullptr);
    EXPECT_EQ(copy->getMaterial(0), node->getMaterial(0));
    copy->drop();
    mesh->drop();
}

TEST_F(MeshNode, AttributesNameTheCachedMeshAndLoadItBack)
{
    SMesh* a = makeMesh({quad(0)});
    SMesh* b = makeMesh({quad(1)});
    for (auto named : {std::make_pair("a.obj", a), std::make_pair("b.obj", b)}) {
        SAnimatedMesh* animated = new (EMH_DEFAULT) SAnimatedMesh();
        // The cache stores the animated wrapper while the node holds the plain mesh inside it, so
        // saving has to look into the wrappers to find the name, and loading has to take the mesh
        // back out.
        animated->addMesh(named.second);
        cache->addMesh(named.first, animated);
        animated->drop();
    }
    IMeshSceneNode* node = add(a);
    io::CAttributes* attr = new (EMH_DEFAULT) io::CAttributes();
    node->serializeAttributes(attr);
    EXPECT_EQ(attr->getAttributeAsString("Mesh"), core::stringc("a.obj"));

    attr->setAttribute("Mesh", "b.obj");
    attr->setAttribute("ReadOnlyMaterials", true);
    node->deserializeAttributes(attr);
    EXPECT_EQ(node->getMesh(), b);
    EXPECT_TRUE(node->isReadOnlyMaterials());

    // A name the manager cannot load keeps the mesh.
    attr->setAttribute("Mesh", "missing.obj");
    node->deserializeAttributes(attr);
    EXPECT_EQ(node->getMesh(), b);
    attr->drop();
    a->drop();
    b->drop();
}
