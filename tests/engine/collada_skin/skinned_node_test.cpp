// The node of skinned meshes: world transformation by where the vertices
// live, scratch skinning per draw, animation with the node.

#include <vector>

#include "CColladaModularSkinnedMesh.h"
#include "CColladaSkinnedMesh.h"
#include "CNullDriver.h"
#include "CProcessBufferHeap.h"
#include "CSceneManager.h"
#include "CSkinnedMeshSceneNode.h"
#include "SkinTestSupport.h"

using namespace vdr;
using namespace skin_test;
using collada::CSkinnedMeshSceneNode;
using scene::CColladaSkinnedMesh;
using scene::IColladaMesh;

namespace
{

//! Notes the world transformation and what each draw shows.
class DrawDriver : public video::CNullDriver
{
public:
    DrawDriver() : CNullDriver(nullptr, core::dimension2d<s32>(320, 480)) {}

    void setTransform(video::E_TRANSFORMATION_STATE state, const core::matrix4& mat) override
    {
        // Other states only pass through, so World holds the last world transformation whichever
        // states the node sets besides it.
        if (state == video::ETS_WORLD)
            World = mat;
        CNullDriver::setTransform(state, mat);
    }
    void drawMeshBuffer(const scene::IMeshBuffer* mb) override
    {
        Drawn.push_back(mb);
        // The cast holds only for buffers whose getVertices() yields an SArrays. Positions are
        // copied during the draw because a scratch mesh points at nothing once render() returns.
        const SArrays& a = *static_cast<const SArrays*>(mb->getVertices());
        Positions.clear();
        for (u32 i = 0; a.Position.Data && i < mb->getVertexCount(); ++i)
            Positions.push_back(element(a.Position, i));
    }

    core::matrix4 World;
    std::vector<const scene::IMeshBuffer*> Drawn;
    std::vector<core::vector3df> Positions;
};

class SkinnedNode : public SkinFixture
{
protected:
    // Driver must stay declared before Smgr: members are initialised in declaration order, and the
    // scene manager is built from the driver.
    SkinnedNode()
        : Driver(new (EMH_DEFAULT) DrawDriver()), Smgr(new (EMH_DEFAULT) scene::CSceneManager(Driver, nullptr, nullptr))
    {}
    ~SkinnedNode() override
    {
        Smgr->drop();
        Driver->drop();
    }

    //! A node at (5, 0, 0) for the mesh, in the scene manager.
    CSkinnedMeshSceneNode* place(IColladaMesh* mesh)
    {
        CSkinnedMeshSceneNode* node =
            new (EMH_DEFAULT) CSkinnedMeshSceneNode(mesh, nullptr, nullptr, 7, core::vector3df(5, 0, 0),
                                                    core::quaternion(0, 0, 0, 1), core::vector3df(1, 1, 1));
        Smgr->getRootSceneNode()->addChild(node);
        // The creator's reference ends here, so the scene graph keeps the node alive and the
        // returned pointer is only borrowed.
        node->drop();
        // No test runs a full scene pass, so the position (5, 0, 0) is brought into the absolute
        // transformation by hand before rendering.
        node->updateAbsolutePosition();
        return node;
    }

    CColladaSkinnedMesh* skin(collada::CColladaDatabase& db, const char* id, bool scratch)
    {
        // The caller owns one reference and must drop it. The id must exist in the database, since
        // the controller pointer is dereferenced here.
        return new (EMH_DEFAULT) CColladaSkinnedMesh(db, *db.getController(id), nullptr, nullptr, scratch);
    }

    // The node takes the buffer index as a pointer value one higher: buffer(0) is 1 and buffer(2)
    // is 3. That keeps buffer 0 apart from null, which draws nothing.
    static void* buffer(u32 i) { return reinterpret_cast<void*>(static_cast<uintptr_t>(i) + 1); }

    DrawDriver* Driver;
    scene::CSceneManager* Smgr;
};

} // namespace

TEST_F(SkinnedNode, OwnSkinBufferDrawsInWorldSpace)
{
    collada::CColladaDatabase db = load(sceneFile(skinController("skin", skinFields())));
    CColladaSkinnedMesh* mesh = skin(db, "skin", false);
    Skeleton sk;
    mesh->attach(sk.Root);
    CSkinnedMeshSceneNode* node = place(mesh);
    mesh->drop();
    EXPECT_EQ(node->getAutomaticCulling(), scene::EAC_FRUSTUM_BOX);
    // A mesh with its own skin buffer is prepared before the draw; the scratch tests below render
    // without this call.
    mesh->onPrepareBuffersForRendering(IColladaMesh::EPBS_FRAME);

    node->render(buffer(1));
    // The vertices already include the skeleton's transformation, so the node's (5, 0, 0) must not
    // be applied on top.
    EXPECT_TRUE(Driver->World.isIdentity());
    ASSERT_EQ(Driver->Drawn.size(), 1u);
    EXPECT_EQ(Driver->Drawn[0], mesh->getMeshBuffer(1));
    const std::vector<core::vector3df> pose = Driver->Positions;
    ASSERT_EQ(pose.size(), 4u);
    EXPECT_EQ(pose[0], skinnedPosition(*mesh, 0));

    // Disabled, the frozen pose is still in world space.
    node->setIsSkinningEnabled(false);
    EXPECT_FALSE(mesh->isSkinningEnabled());
    // The hip is moved so that a mesh still skinning would give other positions; equal ones show
    // that the vertices were left alone.
    sk.Hip->setPosition(core::vector3df(0, 0, 0));
    sk.update();
    node->OnAnimate(10);
    mesh->onPrepareBuffersForRendering(IColladaMesh::EPBS_FRAME);
    node->render(buffer(0));
    EXPECT_TRUE(Driver->World.isIdentity());
    EXPECT_EQ(Driver->Positions, pose);

    // A buffer the mesh does not have draws nothing.
    node->render(buffer(2));
    node->render(nullptr);
    EXPECT_EQ(Driver->Drawn.size(), 2u);
    // The box is the mesh's, already in world space.
    node->setPosition(core::vector3df(100, 100, 100));
    node->updateAbsolutePosition();
    EXPECT_EQ(node->getTransformedBoundingBox(), node->getBoundingBox());
}

TEST_F(SkinnedNode, ScratchMeshSkinsIntoALentBlockAtEachDraw)
{
    collada::CColladaDatabase db = load(sceneFile(skinController("skin", skinFields())));
    CColladaSkinnedMesh* mesh = skin(db, "skin", true);
    Skeleton sk;
    mesh->attach(sk.Root);
    CSkinnedMeshSceneNode* node = place(mesh);
    mesh->drop();
    // One block is taken and given back before measuring, so set-up at the heap's first use cannot
    // be mistaken for a block that never came back.
    releaseProcessBuffer(allocProcessBuffer(4));
    const s32 available = getProcessBufferHeapAvailableMemory();

    node->render(buffer(0));
    EXPECT_TRUE(Driver->World.isIdentity());
    ASSERT_EQ(Driver->Positions.size(), 4u);
    const core::matrix4& hip = sk.Hip->getAbsoluteTransformation();
    // The expected point is (0, 0, 3) carried by the hip. The node's own (5, 0, 0) has no part in
    // it.
    EXPECT_VEC_NEAR(Driver->Positions[0], through(hip, core::matrix4(), core::vector3df(0, 0, 3)), "skinned");
    // The block is back and the mesh points at nothing again.
    EXPECT_EQ(mesh->getVertexArrays().Position.Data, nullptr);
    EXPECT_EQ(mesh->getVertexArrays().Normal.Data, nullptr);
    EXPECT_EQ(getProcessBufferHeapAvailableMemory(), available);
    EXPECT_EQ(mesh->getMeshBuffer(0), mesh->getSourceMesh()->getMeshBuffer(0));

    // An index beyond the mesh's buffers must neither draw nor keep a lent block.
    node->render(buffer(5));
    EXPECT_EQ(Driver->Drawn.size(), 1u);
    EXPECT_EQ(getProcessBufferHeapAvailableMemory(), available);
}

TEST_F(SkinnedNode, UnskinnedSourceIsPlacedByTheNodeAndTheBindShape)
{
    collada::CColladaDatabase db = load(
        sceneFile(skinController("lifted", skinFields()) + skinController("plain", skinFields("#quad", Identity))));
    struct Case
    {
        const char* id;
        core::vector3df origin;
    };
    // The node stands at (5, 0, 0); "lifted" has a bind shape 3 up Z.
    const Case cases[] = {{"lifted", core::vector3df(5, 0, 3)}, {"plain", core::vector3df(5, 0, 0)}};
    for (const Case& c : cases) {
        CColladaSkinnedMesh* mesh = skin(db, c.id, true);
        CSkinnedMeshSceneNode* node = place(mesh);
        // With skinning off no skeleton is needed: the source vertices are drawn and the world
        // transformation has to place them.
        node->setIsSkinningEnabled(false);
        node->render(buffer(0));
        core::vector3df origin;
        // The result is the first argument. Sending the origin through World gives its
        // translation: for "lifted" the bind shape's (0, 0, 3) plus the node's (5, 0, 0) is (5, 0,
        // 3).
        Driver->World.transformVect(origin, core::vector3df(0, 0, 0));
        EXPECT_VEC_NEAR(origin, c.origin, c.id);
        EXPECT_EQ(Driver->Drawn.back(), mesh->getSourceMesh()->getMeshBuffer(0)) << c.id;
        node->remove();
        mesh->drop();
    }
}

TEST_F(SkinnedNode, AnimatesItsMeshOnlyWhileVisible)
{
    collada::CColladaDatabase db = load(sceneFile(skinController("skin", skinFields())));
    CColladaSkinnedMesh* mesh = skin(db, "skin", false);
    CSkinnedMeshSceneNode* node = place(mesh);
    // Called for its side effect: it leaves the matrices clean, so a dirty flag later can come
    // only from OnAnimate().
    mesh->getBoundingBox();
    node->setVisible(false);
    node->OnAnimate(5);
    EXPECT_FALSE(mesh->areMatricesDirty());
    node->setVisible(true);
    node->OnAnimate(6);
    EXPECT_TRUE(mesh->areMatricesDirty());
    mesh->drop();
}

TEST_F(SkinnedNode, ScratchModularMeshDrawsItsCombinedBuffer)
{
    collada::CColladaDatabase db =
        load(sceneFile(skinController("skin", skinFields()) +
                       R"({ type 2 id "mod" modularSkin { modules [ { reference "#skin" } ] } })"));
    scene::CColladaModularSkinnedMesh* mesh =
        new (EMH_DEFAULT) scene::CColladaModularSkinnedMesh(db, db.getController("mod"), nullptr, -1, true);
    Skeleton sk;
    // The skeleton goes to the module, since that is the part that skins; the modular mesh shows
    // the result in its combined buffer.
    static_cast<CColladaSkinnedMesh*>(mesh->getModule(0))->attach(sk.Root);
    CSkinnedMeshSceneNode* node = place(mesh);
    mesh->drop();

    node->render(buffer(0));
    ASSERT_EQ(Driver->Positions.size(), 4u);
    const core::matrix4& hip = sk.Hip->getAbsoluteTransformation();
    EXPECT_VEC_NEAR(Driver->Positions[0], through(hip, core::matrix4(), core::vector3df(0, 0, 3)), "module skinned");
    EXPECT_EQ(mesh->getVertexArrays().Position.Data, nullptr);
}
