// Modular skinned meshes: skinned modules packed into one combined block
// and drawn as one buffer.

#include "CColladaModularSkinnedMesh.h"
#include "CColladaSkinnedMesh.h"
#include "SkinTestSupport.h"

using namespace vdr;
using namespace skin_test;
using scene::CColladaModularSkinnedMesh;
using scene::CColladaSkinnedMesh;
using scene::IColladaMesh;
using scene::IColladaSkinnedMesh;

namespace
{

//! "quad" skinned (4 vertices, normals, two buffers of 3 indices) and "tri"
//! skinned (3 vertices, coordinates and colours, one buffer); the modular
//! skin "mod" holds quad, an empty slot, tri and a morph (not a skin).
std::string modularScene()
{
    const std::string tri = std::string("source \"#tri\" bindShapeMatrix ") + Identity + R"(
        joints ["hip"] inverseBindMatrices [ { m [1 0 0 0  0 1 0 0  0 0 1 0  0 0 0 1] } ]
        weights [1] weightCounts [1 1 1]
        jointWeights [ { joint 0 weight 0 } { joint 0 weight 0 } { joint 0 weight 0 } ])";
    return sceneFile(skinController("quad", skinFields()) + skinController("tri", tri) +
                     R"({ type 1 id "morph" morph { source "#quad" method 1 targets [1] weights [0] } }
                        { type 2 id "mod" modularSkin { modules [ { reference "#quad" } { reference "" }
                                                                  { reference "#tri" } { reference "#morph" } ] } })");
}

class ModularSkin : public SkinFixture
{
protected:
    CColladaModularSkinnedMesh* build(collada::CColladaDatabase& db, s32 blockSize = -1, bool scratch = false)
    {
        return new (EMH_DEFAULT) CColladaModularSkinnedMesh(db, db.getController("mod"), nullptr, blockSize, scratch);
    }
    void attach(CColladaModularSkinnedMesh* mesh, Skeleton& sk)
    {
        for (u32 i = 0; i < mesh->getModuleCount(); ++i)
            if (CColladaSkinnedMesh* m = dynamic_cast<CColladaSkinnedMesh*>(mesh->getModule(i)))
                m->attach(sk.Root);
    }
    std::vector<u16> indices(const scene::IMeshBuffer* b)
    {
        return std::vector<u16>(b->getIndices(), b->getIndices() + b->getIndexCount());
    }
};

} // namespace

TEST_F(ModularSkin, PacksItsModulesIntoOneBuffer)
{
    collada::CColladaDatabase db = load(modularScene());
    CColladaModularSkinnedMesh* mesh = build(db);
    EXPECT_STREQ(mesh->getId(), "mod");
    EXPECT_EQ(mesh->getType(), IColladaMesh::ET_MODULAR_SKIN);
    ASSERT_EQ(mesh->getModuleCount(), 4u);
    ASSERT_NE(mesh->getModule(0), nullptr);
    EXPECT_EQ(mesh->getModule(1), nullptr);
    ASSERT_NE(mesh->getModule(2), nullptr);
    // A module that builds something other than a skin stays empty.
    EXPECT_EQ(mesh->getModule(3), nullptr);

    // Position, normal, coordinates 0 and colour 0: 36 bytes a vertex; 7
    // vertices, 9 indices.
    EXPECT_EQ(mesh->getStride(), 36u);
    EXPECT_EQ(mesh->getBlockSize(), 7u * 36 + 9 * 2);
    ASSERT_EQ(mesh->getMeshBufferCount(), 1u);
    const scene::IMeshBuffer* b = mesh->getMeshBuffer(0);
    EXPECT_EQ(b->getVertices(), &mesh->getVertexArrays());
    EXPECT_EQ(b->getVertexCount(), 7u);
    EXPECT_EQ(indices(b), (std::vector<u16>{0, 1, 2, 0, 2, 3, 4, 5, 6}));
    EXPECT_EQ(mesh->BufferMaterials.size(), 1u);
    EXPECT_EQ(mesh->getMeshBuffer(1), nullptr);

    const SArrays& a = mesh->getVertexArrays();
    EXPECT_EQ(a.Position.Data, mesh->getBlock());
    EXPECT_EQ(static_cast<u8*>(a.Normal.Data) - mesh->getBlock(), 12);
    EXPECT_EQ(static_cast<u8*>(a.TexCoord[0].Data) - mesh->getBlock(), 24);
    EXPECT_EQ(static_cast<u8*>(a.Color0.Data) - mesh->getBlock(), 32);
    EXPECT_EQ(a.TexCoord[1].Data, nullptr);
    EXPECT_EQ(a.Color1.Data, nullptr);
    // The triangle's coordinates and colours from vertex 4 on.
    EXPECT_EQ(b->getTCoords(5, 0), core::vector2df(1, 0));
    u8 colour[4];
    std::memcpy(colour, static_cast<const u8*>(a.Color0.Data) + 6 * 36, 4);
    EXPECT_EQ(colour[0], 9);
    EXPECT_EQ(colour[3], 12);

    // Each module skins into its slice; the triangle has no normals and
    // leaves its normal slots as they were.
    Skeleton sk;
    attach(mesh, sk);
    u8* block = mesh->getBlock();
    const f32 marker = 42.f;
    std::memcpy(block + 5 * 36 + 12, &marker, 4);
    mesh->OnAnimate(0);
    mesh->onPrepareBuffersForRendering(IColladaMesh::EPBS_FRAME);
    const core::matrix4& hip = sk.Hip->getAbsoluteTransformation();
    EXPECT_VEC_NEAR(b->getPosition(0), through(hip, core::matrix4(), core::vector3df(0, 0, 3)), "quad vertex 0");
    EXPECT_VEC_NEAR(b->getPosition(5), through(hip, core::matrix4(), core::vector3df(1, 0, 0)), "tri vertex 1");
    f32 normal;
    std::memcpy(&normal, block + 5 * 36 + 12, 4);
    EXPECT_EQ(normal, marker);
    // The modules' own streams are theirs again.
    EXPECT_EQ(mesh->getModule(0)->getVertexArrays().Position.Data,
              mesh->getModule(0)->getSkinBufferArrays().Position.Data);

    // The box spans the modules' boxes.
    core::aabbox3df box = mesh->getModule(0)->getBoundingBox();
    box.addInternalBox(mesh->getModule(2)->getBoundingBox());
    EXPECT_EQ(mesh->getBoundingBox(), box);
    mesh->drop();
}

TEST_F(ModularSkin, BlockSizeModes)
{
    collada::CColladaDatabase db = load(modularScene());
    const u32 needed = 7 * 36 + 9 * 2;

    CColladaModularSkinnedMesh* fixed = build(db, 1000);
    EXPECT_EQ(fixed->getAllocationMode(), CColladaModularSkinnedMesh::EAM_FIXED);
    EXPECT_EQ(fixed->getBlockSize(), 1000u);
    EXPECT_EQ(fixed->getMeshBufferCount(), 1u);
    fixed->drop();

    CColladaModularSkinnedMesh* small = build(db, 100);
    EXPECT_TRUE(Log.contains("CColladaModularSkinnedMesh: failed to allocate buffer of size " + std::to_string(needed) +
                             " (max set to 100)"))
        << Log.all();
    EXPECT_EQ(Log.levelOf("failed to allocate"), ELL_ERROR);
    EXPECT_EQ(small->updateBuffer(false), 2);
    EXPECT_EQ(small->getBlockSize(), 100u);
    EXPECT_EQ(small->getMeshBufferCount(), 0u);
    small->drop();

    CColladaModularSkinnedMesh* exact = build(db, 0);
    EXPECT_EQ(exact->getAllocationMode(), CColladaModularSkinnedMesh::EAM_EXACT);
    EXPECT_EQ(exact->getBlockSize(), needed);
    // Without the triangle the exact block shrinks (no coordinates or
    // colours either); a grow-only one keeps its size.
    exact->setModule(2, nullptr);
    EXPECT_EQ(exact->getBlockSize(), 4u * 24 + 6 * 2);
    exact->drop();

    CColladaModularSkinnedMesh* grow = build(db);
    EXPECT_EQ(grow->setModule(2, nullptr), 0);
    EXPECT_EQ(grow->getBlockSize(), needed);
    EXPECT_EQ(grow->getStride(), 24u);
    EXPECT_EQ(grow->realloc(0), 0);
    EXPECT_EQ(grow->getMeshBufferCount(), 0u);
    EXPECT_EQ(grow->getVertexArrays().Position.Data, nullptr);
    EXPECT_EQ(grow->updateBuffer(false), 0);
    EXPECT_EQ(grow->getMeshBufferCount(), 1u);
    grow->drop();
}

TEST_F(ModularSkin, ReplacingModules)
{
    collada::CColladaDatabase db = load(modularScene());
    IColladaSkinnedMesh* quad =
        new (EMH_DEFAULT) CColladaSkinnedMesh(db, *db.getController("quad"), nullptr, nullptr, false);
    IColladaSkinnedMesh* tri =
        new (EMH_DEFAULT) CColladaSkinnedMesh(db, *db.getController("tri"), nullptr, nullptr, false);
    IColladaSkinnedMesh* list[] = {quad, tri};
    CColladaModularSkinnedMesh* mesh = new (EMH_DEFAULT) CColladaModularSkinnedMesh(db, 2, list, -1, false);
    EXPECT_STREQ(mesh->getId(), "");
    EXPECT_EQ(quad->getReferenceCount(), 2);
    ASSERT_EQ(mesh->getMeshBufferCount(), 1u);
    scene::IMeshBuffer* b = mesh->getMeshBuffer(0);
    const u32 changed = b->getChangedID_Vertex();

    // The same module, or more slots: nothing is rebuilt.
    EXPECT_EQ(mesh->setModule(0, quad), 0);
    EXPECT_EQ(mesh->setModuleCount(4, true), 0);
    EXPECT_EQ(mesh->getModuleCount(), 4u);
    EXPECT_EQ(b->getChangedID_Vertex(), changed);

    // Count 0 replaces every current slot.
    IColladaSkinnedMesh* swapped[] = {tri, quad, nullptr, nullptr};
    EXPECT_EQ(mesh->setModules(swapped, 0), 0);
    EXPECT_EQ(mesh->getModuleCount(), 4u);
    EXPECT_EQ(mesh->getMeshBuffer(0), b);
    EXPECT_GT(b->getChangedID_Vertex(), changed);
    EXPECT_EQ(indices(b), (std::vector<u16>{0, 1, 2, 3, 4, 5, 3, 5, 6}));

    EXPECT_EQ(mesh->setModuleCount(1, true), 0);
    EXPECT_EQ(indices(mesh->getMeshBuffer(0)), (std::vector<u16>{0, 1, 2}));
    EXPECT_EQ(quad->getReferenceCount(), 1);

    // The last module gone: nothing is left to draw.
    EXPECT_EQ(mesh->setModule(0, nullptr), 0);
    EXPECT_EQ(mesh->getMeshBufferCount(), 0u);
    EXPECT_EQ(mesh->BufferMaterials.size(), 0u);
    mesh->onPrepareBuffersForRendering(IColladaMesh::EPBS_FRAME);
    mesh->OnAnimate(0);
    mesh->getBoundingBox();
    mesh->drop();
    EXPECT_EQ(tri->getReferenceCount(), 1);
    quad->drop();
    tri->drop();
}

TEST_F(ModularSkin, ScratchModeKeepsNoPositionsOfItsOwn)
{
    collada::CColladaDatabase db = load(modularScene());
    CColladaModularSkinnedMesh* mesh = build(db, -1, true);
    // Coordinates and colours only.
    EXPECT_EQ(mesh->getStride(), 12u);
    EXPECT_EQ(mesh->getVertexArrays().Position.Data, nullptr);
    EXPECT_EQ(mesh->getVertexArrays().Normal.Data, nullptr);
    EXPECT_EQ(mesh->getVertexArrays().TexCoord[0].Data, mesh->getBlock());
    // The switch changes nothing, not even its own flag.
    mesh->setIsSkinningEnabled(false);
    EXPECT_TRUE(mesh->isSkinningEnabled());
    EXPECT_TRUE(mesh->getModule(0)->isSkinningEnabled());
    // Rebuilds keep the mode.
    mesh->setModule(2, nullptr);
    EXPECT_EQ(mesh->getVertexArrays().Position.Data, nullptr);
    mesh->drop();

    CColladaModularSkinnedMesh* own = build(db);
    own->setIsSkinningEnabled(false);
    EXPECT_FALSE(own->isSkinningEnabled());
    EXPECT_FALSE(own->getModule(2)->isSkinningEnabled());
    own->drop();
}

TEST_F(ModularSkin, ModuleLeadingBackToTheMeshIsRefused)
{
    collada::CColladaDatabase db =
        load(sceneFile(R"({ type 2 id "mod" modularSkin { modules [ { reference "#mod" } { reference "#mod" } ] } })"));
    CColladaModularSkinnedMesh* mesh = build(db);
    // The inner build of "mod" finds it already in the making and builds no
    // modules; that empty mesh is a modular skin and fills the slots.
    ASSERT_EQ(mesh->getModuleCount(), 2u);
    ASSERT_NE(mesh->getModule(0), nullptr);
    EXPECT_EQ(static_cast<CColladaModularSkinnedMesh*>(mesh->getModule(0))->getModuleCount(), 0u);
    EXPECT_EQ(Log.count("among its own modules"), 2) << Log.all();
    mesh->OnAnimate(0);
    mesh->onPrepareBuffersForRendering(IColladaMesh::EPBS_FRAME);
    mesh->drop();
}
