// Morphing meshes: a base mesh and targets blended by weights into blocks
// of their own, drawn through proxies of the base mesh's buffers.

#include "../collada_mesh/ColladaMeshTestSupport.h"
#include "CColladaFactory.h"
#include "CColladaMorphingMesh.h"

using namespace vdr;
using collada::CColladaMorphingMesh;
using collada_mesh_test::SceneFileFixture;
using scene::IColladaMesh;

namespace
{

typedef video::S3DVertexComponentArrays SArrays;

// The base is a unit square p0..p3 facing +Z; "up" is it moved 4 along Z
// facing +Y, "side" moved 8 along X facing +X, "bare" the square doubled
// without normals, "short" two vertices only, "packed" the square stored as
// 16-bit values at twice its size, read back with scale 0.5 and offset
// (10, 0, 0), and "hidden" a copy of "up" that builds nothing.
const char* const Morphs = R"({ version "0,0,0,257"
  geometries [
    { id "base" mesh { boundingBox [0 0 0 1 1 0]
        buffers [ { positionStream 0 normalStream 1 indexCount 3 indices [0 1 2] lastVertex 2 }
                  { positionStream 0 normalStream 1 indexCount 3 indices [0 2 3] lastVertex 3 } ]
        streams [ { count 12 values [0 0 0  1 0 0  1 1 0  0 1 0] }
                  { count 12 values [0 0 1  0 0 1  0 0 1  0 0 1] } ] } }
    { id "up" mesh { buffers [ { positionStream 0 normalStream 1 } ]
        streams [ { count 12 values [0 0 4  1 0 4  1 1 4  0 1 4] }
                  { count 12 values [0 1 0  0 1 0  0 1 0  0 1 0] } ] } }
    { id "side" mesh { buffers [ { positionStream 0 normalStream 1 } ]
        streams [ { count 12 values [8 0 0  9 0 0  9 1 0  8 1 0] }
                  { count 12 values [1 0 0  1 0 0  1 0 0  1 0 0] } ] } }
    { id "bare" mesh { boundingBox [0 0 0 2 2 0]
        buffers [ { positionStream 0 indexCount 3 indices [0 1 2] lastVertex 2 } ]
        streams [ { count 12 values [0 0 0  2 0 0  2 2 0  0 2 0] } ] } }
    { id "short" mesh { buffers [ { positionStream 0 } ] streams [ { count 6 values [5 5 5  5 5 5] } ] } }
    { id "packed" mesh { layout 1 vertexCount 4 buffers [ { positionStream 0 } ]
        interleaved { stride 6 offsets [0] types [2]
                      vertices [0 0 0 0 0 0  2 0 0 0 0 0  2 0 2 0 0 0  0 0 2 0 0 0]
                      dequantisation [ { table { scale [0.5 0.5 0.5] offset [10 0 0] } } ] } } }
    { id "hidden" noBuild 1 mesh { buffers [ { positionStream 0 } ]
        streams [ { count 12 values [0 0 4  1 0 4  1 1 4  0 1 4] } ] } }
    { id "endless" mesh { layout 1 vertexCount 4000000000 buffers [ { positionStream 0 } ]
        interleaved { stride 0 offsets [0] types [6] vertices [0 0 128 63  0 0 0 64  0 0 64 64] } } } ]
  controllers [
    { type 1 id "norm" morph { source "#base" method 0 targets [1 2] weights [0.25 0] } }
    { type 1 id "rel" morph { source "#base" method 1 targets [1 2] weights [0 0] } }
    { type 1 id "sum" morph { source "#base" method 0 targets [1 2] weights [0.5 0.5] } }
    { type 1 id "flat" morph { source "#bare" method 1 targets [3] weights [0.5] } }
    { type 1 id "mixed" morph { source "#base" method 1 targets [4 5 6] weights [1 1 1] } }
    { type 1 id "stacked" morph { source "#norm" method 1 } }
    { type 1 id "endless" morph { source "#endless" method 1 } }
    { type 1 id "lost" morph { source "#nowhere" method 0 targets [1] weights [0.5] } }
    { type 1 id "self" morph { source "#self" method 0 } }
    { type 0 id "skin" skin { } } ]
})";

const core::vector3df Square[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};

const SArrays& arraysOf(const scene::IMeshBuffer* b)
{
    return *static_cast<const SArrays*>(b->getVertices());
}

core::vector3df positionOf(const SArrays& a, u32 i)
{
    core::vector3df v;
    std::memcpy(&v, static_cast<const u8*>(a.Position.Data) + i * a.Position.Stride, sizeof(v));
    return v;
}

core::vector3df normalOf(const SArrays& a, u32 i)
{
    core::vector3df v;
    std::memcpy(&v, static_cast<const u8*>(a.Normal.Data) + i * a.Normal.Stride, sizeof(v));
    return v;
}

void expectNear(const core::vector3df& v, const core::vector3df& e, const std::string& what)
{
    EXPECT_NEAR(v.X, e.X, 1e-6f) << what;
    EXPECT_NEAR(v.Y, e.Y, 1e-6f) << what;
    EXPECT_NEAR(v.Z, e.Z, 1e-6f) << what;
}

} // namespace

class MorphingMesh : public SceneFileFixture
{
protected:
    CColladaMorphingMesh* build(const collada::CColladaDatabase& db, const char* id)
    {
        return new (EMH_DEFAULT) CColladaMorphingMesh(db, db.getController(id));
    }
};

TEST_F(MorphingMesh, BlendsTheWeightedMeshes)
{
    struct Case
    {
        const char* id;
        // Vertex i blends to scale × Square[i] + shift.
        f32 scale;
        core::vector3df shift;
        //! Null: the arrays keep the base's (absent) normals.
        const core::vector3df* normal;
        f32 baseWeight;
    };
    const core::vector3df toward(0, 0.25f, 0.75f), front(0, 0, 1), halfway(0.5f, 0.5f, 0);
    const Case cases[] = {
        // Normalised: the base weighs 1 - 0.25.
        {"norm", 1, {0, 0, 1}, &toward, 0.75f},
        // Relative with every target at 0: the base alone.
        {"rel", 1, {0, 0, 0}, &front, 1},
        // Normalised with targets summing to 1: the base drops out.
        {"sum", 1, {4, 0, 2}, &halfway, 0},
        // No normals in the base: positions only (the doubled square plus half of itself).
        {"flat", 3, {0, 0, 0}, nullptr, 1},
        // The two-vertex target and the one that builds nothing add nothing;
        // 16-bit positions are read back dequantised.
        {"mixed", 2, {10, 0, 0}, &front, 1},
    };
    collada::CColladaDatabase db = open(Morphs, &collada::CColladaDatabase::DefaultFactory);
    for (const Case& c : cases) {
        CColladaMorphingMesh* mesh = build(db, c.id);
        EXPECT_STREQ(mesh->getId(), c.id);
        EXPECT_EQ(mesh->getType(), IColladaMesh::ET_MORPH);
        ASSERT_NE(mesh->getBaseMesh(), nullptr) << c.id;
        ASSERT_GE(mesh->getMeshBufferCount(), 1u) << c.id;
        EXPECT_EQ(mesh->BufferMaterials.size(), mesh->getMeshBufferCount()) << c.id;
        const SArrays& a = arraysOf(mesh->getMeshBuffer(0));
        const u32 n = mesh->getBaseMesh()->getMeshBuffer(0)->getVertexCount();

        // Nothing is blended before the first drawn frame.
        for (u32 i = 0; i < n; ++i)
            EXPECT_EQ(positionOf(a, i), core::vector3df(0, 0, 0)) << c.id;
        mesh->onPrepareBuffersForRendering(IColladaMesh::EPBS_SCRATCH_ARRAYS);
        EXPECT_EQ(positionOf(a, 1), core::vector3df(0, 0, 0)) << c.id;

        mesh->onPrepareBuffersForRendering(IColladaMesh::EPBS_FRAME);
        EXPECT_EQ(mesh->getWeights()[0], c.baseWeight) << c.id;
        EXPECT_EQ(a.Position.Type, u32(SArrays::ECT_FLOAT));
        EXPECT_EQ(a.Position.Stride, 12u);
        for (u32 i = 0; i < 4; ++i)
            expectNear(positionOf(a, i), Square[i] * c.scale + c.shift, std::string(c.id) + " position");
        if (c.normal) {
            for (u32 i = 0; i < 4; ++i)
                expectNear(normalOf(a, i), *c.normal, std::string(c.id) + " normal");
        } else {
            EXPECT_EQ(a.Normal.Data, nullptr) << c.id;
        }
        // The box is the base's, whatever the weights.
        EXPECT_EQ(&mesh->getBoundingBox(), &mesh->getBaseMesh()->getBoundingBox()) << c.id;
        mesh->drop();
    }
    EXPECT_TRUE(Log.Texts.empty()) << Log.all();
}

TEST_F(MorphingMesh, ProxiesDrawTheBaseBuffersWithTheBlendedVertices)
{
    collada::CColladaDatabase db = open(Morphs, &collada::CColladaDatabase::DefaultFactory);
    CColladaMorphingMesh* mesh = build(db, "norm");
    scene::IMesh* base = mesh->getBaseMesh();
    ASSERT_EQ(mesh->getMeshBufferCount(), 2u);
    for (u32 i = 0; i < 2; ++i) {
        scene::IMeshBuffer* b = mesh->getMeshBuffer(i);
        EXPECT_EQ(b->getIndices(), base->getMeshBuffer(i)->getIndices());
        EXPECT_EQ(b->getIndexCount(), 3u);
        EXPECT_EQ(&b->getMaterial(), &base->getMeshBuffer(i)->getMaterial());
        EXPECT_EQ(b->getVertices(), &mesh->getVertexArrays());
    }
    EXPECT_EQ(mesh->getMeshBuffer(2), nullptr);
    EXPECT_EQ(mesh->getMeshBuffer(mesh->getMeshBuffer(0)->getMaterial()), nullptr);
    EXPECT_EQ(mesh->getBoundingBox(), core::aabbox3df(0, 0, 0, 1, 1, 0));

    // The animation writes target weights between frames; each frame blends
    // them again.
    ASSERT_NE(mesh->getTargetWeight(1), nullptr);
    EXPECT_EQ(mesh->getTargetWeight(1), &mesh->getWeights()[2]);
    EXPECT_EQ(mesh->getTargetWeight(2), nullptr);
    mesh->onPrepareBuffersForRendering(IColladaMesh::EPBS_FRAME);
    *mesh->getTargetWeight(0) = 0.5f;
    *mesh->getTargetWeight(1) = 0.5f;
    mesh->onPrepareBuffersForRendering(IColladaMesh::EPBS_FRAME);
    EXPECT_EQ(mesh->getMeshBuffer(1)->getPosition(3), core::vector3df(4, 1, 2));
    mesh->drop();
}

TEST_F(MorphingMesh, StandsOnAnotherController)
{
    collada::CColladaDatabase db = open(Morphs, &collada::CColladaDatabase::DefaultFactory);
    CColladaMorphingMesh* mesh = build(db, "stacked");
    ASSERT_NE(mesh->getBaseMesh(), nullptr);
    IColladaMesh* inner = static_cast<IColladaMesh*>(mesh->getBaseMesh());
    EXPECT_EQ(inner->getType(), IColladaMesh::ET_MORPH);
    EXPECT_STREQ(inner->getId(), "norm");
    EXPECT_EQ(mesh->getMeshBufferCount(), 2u);

    inner->onPrepareBuffersForRendering(IColladaMesh::EPBS_FRAME);
    mesh->onPrepareBuffersForRendering(IColladaMesh::EPBS_FRAME);
    EXPECT_EQ(mesh->getMeshBuffer(0)->getPosition(2), core::vector3df(1, 1, 1));
    mesh->drop();
}

TEST_F(MorphingMesh, MorphsWithoutABaseHaveNoBuffers)
{
    collada::CColladaDatabase db = open(Morphs, &collada::CColladaDatabase::DefaultFactory);
    // A source that names nothing of the file; a morph whose source is
    // itself (its inner copy refuses to build again instead of recursing);
    // a controller that is no morph.
    for (const char* id : {"lost", "self", "skin"}) {
        CColladaMorphingMesh* mesh = build(db, id);
        EXPECT_EQ(mesh->getMeshBufferCount(), 0u) << id;
        EXPECT_EQ(mesh->getMeshBuffer(0), nullptr) << id;
        EXPECT_EQ(mesh->getBoundingBox(), core::aabbox3df(0, 0, 0, 0, 0, 0)) << id;
        mesh->onPrepareBuffersForRendering(IColladaMesh::EPBS_FRAME);
        mesh->drop();
    }
    EXPECT_NE(Log.all().find("morph source not found"), std::string::npos) << Log.all();
    EXPECT_NE(Log.all().find("leads back"), std::string::npos) << Log.all();
}

TEST_F(MorphingMesh, PackedStreamLongerThanTheFileGivesNothingToBlend)
{
    // Four billion vertices at stride 0 (packed) do not lie in the file: the
    // base buffer is refused and the morph blends nothing.
    collada::CColladaDatabase db = open(Morphs, &collada::CColladaDatabase::DefaultFactory);
    CColladaMorphingMesh* mesh = build(db, "endless");
    ASSERT_EQ(mesh->getMeshBufferCount(), 1u);
    mesh->onPrepareBuffersForRendering(IColladaMesh::EPBS_FRAME);
    EXPECT_EQ(arraysOf(mesh->getMeshBuffer(0)).Position.Data, nullptr);
    mesh->drop();
}

TEST_F(MorphingMesh, DefaultFactoryBuildsIt)
{
    collada::CColladaDatabase db = open(Morphs, &collada::CColladaDatabase::DefaultFactory);
    CColladaMorphingMesh* mesh = collada::CColladaDatabase::DefaultFactory.createMorph(db, db.getController("sum"));
    ASSERT_NE(mesh, nullptr);
    EXPECT_STREQ(mesh->getId(), "sum");
    EXPECT_EQ(mesh->getMeshBufferCount(), 2u);
    EXPECT_EQ(mesh->getReferenceCount(), 1);
    mesh->drop();
}
