#include <gtest/gtest.h>

#include <cmath>

#include "ITexture.h"
#include "LogRecorder.h"
#include "LoaderTestSupport.h"
#include "animated/CMS3DMeshFileLoader.h"

using namespace vdr;
using namespace vdr::scene;
using namespace meshfixture;
using loadertest::buffer;

namespace
{

struct Ms3dTest : public loadertest::LoaderFixture
{
    Ms3dTest() : loader(driver) {}
    CSkinnedMesh* loadMs3d(const Ms3dModel& model, const char* name = "m.ms3d")
    {
        return load(loader, ms3dFile(model).b, name);
    }
    CMS3DMeshFileLoader loader;
};

Ms3dTriangle triangle(uint16_t a, uint16_t b, uint16_t c, uint8_t group, float nz = 1)
{
    Ms3dTriangle t{};
    t.v[0] = a;
    t.v[1] = b;
    t.v[2] = c;
    for (auto& n : t.normals) {
        n[0] = 0;
        n[1] = 0;
        n[2] = nz;
    }
    t.group = group;
    return t;
}

Ms3dMaterial material(float red, const std::string& texture = "")
{
    Ms3dMaterial m{};
    m.name = "mat";
    for (float* c : {m.ambient, m.diffuse, m.specular, m.emissive}) {
        c[0] = red;
        c[1] = 0;
        c[2] = 0;
        c[3] = 1;
    }
    m.shininess = 2;
    m.texture = texture;
    return m;
}

//! Four vertices on bones 0, 1, -1, 0; two triangles sharing an edge.
Ms3dModel quad()
{
    Ms3dModel m;
    m.vertices = {{0, 0, 1, 0}, {1, 0, 1, 1}, {1, 1, 1, -1}, {0, 1, 1, 0}};
    m.triangles = {triangle(0, 1, 2, 0), triangle(0, 2, 3, 0)};
    m.groups = {{"g", {0, 1}, 255}};
    return m;
}

TEST_F(Ms3dTest, SharedCornersMergeAndZIsMirrored)
{
    EXPECT_TRUE(loader.isALoadableFileExtension("a.ms3d"));
    EXPECT_FALSE(loader.isALoadableFileExtension("a.MS3D"));
    CSkinnedMesh* m = loadMs3d(quad());
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->getMeshBufferCount(), 1u); // no materials: one default buffer
    SSkinMeshBuffer* b = buffer(m, 0);
    EXPECT_EQ(b->getVertexCount(), 4u);
    const u16 indices[] = {0, 1, 2, 3, 0, 2}; // corners taken 2, 1, 0
    ASSERT_EQ(b->Indices.size(), 6u);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(b->Indices[i], indices[i]);
    EXPECT_EQ(b->getPosition(0), core::vector3df(1, 1, -1));
    EXPECT_EQ(b->getNormal(0), core::vector3df(0, 0, -1));
    EXPECT_EQ(b->getVertex(0)->Color.color, 0xFFFFFFFFu); // group 0 of no material: buffer 0's white

    // Positions within 0.000001 merge, also across 1/64, where the search
    // groups vertices by grid cell.
    Ms3dModel near;
    near.vertices = {{0.015625f, 0, 0, -1},  {1, 0, 0, -1}, {0, 1, 0, -1},
                     {0.0156245f, 0, 0, -1}, {2, 0, 0, -1}, {0, 2, 0, -1}};
    near.triangles = {triangle(0, 1, 2, 0), triangle(3, 4, 5, 0)};
    near.groups = {{"g", {0, 1}, 255}};
    EXPECT_EQ(buffer(loadMs3d(near), 0)->getVertexCount(), 5u);

    // A different normal at the same position makes another vertex.
    Ms3dModel split = quad();
    split.triangles[1] = triangle(0, 2, 3, 0, -1);
    EXPECT_EQ(buffer(loadMs3d(split), 0)->getVertexCount(), 6u);
}

TEST_F(Ms3dTest, ARepeatedCornerReusesItsVertexOnlyWhenNormalAndColourRepeat)
{
    // Vertex corners alternate normals (the third triangle repeats the first
    // after a different one); the fourth triangle lies outside every group,
    // in the same buffer but white instead of the material's red.
    Ms3dModel m = quad();
    m.triangles = {triangle(0, 1, 2, 0), triangle(0, 1, 2, 0, -1), triangle(0, 1, 2, 0), triangle(0, 1, 2, 7)};
    m.groups = {{"g", {0, 1, 2}, 0}};
    m.materials = {material(1.0f)};
    CSkinnedMesh* mesh = loadMs3d(m);
    ASSERT_NE(mesh, nullptr);
    SSkinMeshBuffer* b = buffer(mesh, 0);
    ASSERT_EQ(b->Indices.size(), 12u);
    EXPECT_EQ(b->getVertexCount(), 9u);
    for (u32 i = 0; i < 3; ++i) {
        EXPECT_EQ(b->Indices[6 + i], b->Indices[i]) << i;
        EXPECT_EQ(b->Indices[3 + i], 3 + i) << i;
        EXPECT_EQ(b->Indices[9 + i], 6 + i) << i;
        EXPECT_EQ(b->getVertex(b->Indices[i])->Color, b->Material.DiffuseColor) << i;
        EXPECT_EQ(b->getVertex(b->Indices[9 + i])->Color.color, 0xFFFFFFFFu) << i;
    }
}

TEST_F(Ms3dTest, CornersMergeWithTheFirstEqualVertexInALargeBuffer)
{
    // 300 vertices and the same 300 again within 0.000001 of them, all in
    // the first of six buffers: the search's tables, sized for an even share,
    // grow while the buffer fills, and every copy still finds its first
    // equal vertex.
    const int n = 300;
    Ms3dModel m;
    for (int copy = 0; copy < 2; ++copy)
        for (int i = 0; i < n; ++i)
            m.vertices.push_back({i * 0.37f + copy * 4e-7f, (i % 7) * 0.11f - 0.3f, -0.25f * (i % 3), 0});
    Ms3dGroup g{"g", {}, 0};
    for (int copy = 0; copy < 2; ++copy)
        for (int i = 0; i + 2 < n; ++i) {
            g.triangles.push_back(static_cast<uint16_t>(m.triangles.size()));
            const uint16_t a = static_cast<uint16_t>(copy * n + i);
            m.triangles.push_back(triangle(a, a + 1, a + 2, 0));
        }
    m.groups = {g};
    m.materials.assign(6, material(1));
    CSkinnedMesh* mesh = loadMs3d(m);
    ASSERT_NE(mesh, nullptr);
    SSkinMeshBuffer* b = buffer(mesh, 0);
    EXPECT_EQ(b->getVertexCount(), static_cast<u32>(n));
    const u32 half = b->Indices.size() / 2;
    ASSERT_EQ(half, 3u * (n - 2));
    for (u32 k = 0; k < half; ++k)
        ASSERT_EQ(b->Indices[half + k], b->Indices[k]) << k;
}

TEST_F(Ms3dTest, EqualCornersMergeFarFromTheOriginAndInFilesOfManyTriangles)
{
    // Each triangle is followed by a copy naming other file vertices at the
    // same places: the copy's corners are the first one's vertices. Places
    // lie on both sides of where cells are no longer worked out in floats
    // and where the search looks at every vertex; the large files hold more
    // corners than 16-bit slot numbers reach, in one buffer or two.
    struct Case
    {
        float at;
        int copies;
        int materials;
    };
    const Case cases[] = {{16383.998f, 1, 0}, {16384.0f, 1, 0}, {-3.0e6f, 1, 0},
                          {1.0e9f, 1, 0},     {0.5f, 11000, 0}, {0.5f, 11000, 2}};
    for (const Case& k : cases) {
        Ms3dModel m;
        for (int copy = 0; copy < 2; ++copy)
            m.vertices.insert(m.vertices.end(), {{k.at, 0, 0, -1}, {k.at, 1, 0, -1}, {0, k.at, -k.at, -1}});
        m.groups = {{"a", {}, 0}, {"b", {}, static_cast<uint8_t>(k.materials > 1 ? 1 : 0)}};
        m.materials.assign(k.materials, material(1));
        for (int i = 0; i < k.copies; ++i)
            for (uint8_t g = 0; g < 2; ++g) {
                m.triangles.push_back(triangle(0, 1, 2, g));
                m.triangles.push_back(triangle(3, 4, 5, g));
            }
        CSkinnedMesh* mesh = loadMs3d(m);
        ASSERT_NE(mesh, nullptr) << k.at;
        for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b) {
            SSkinMeshBuffer* buf = buffer(mesh, b);
            EXPECT_EQ(buf->getVertexCount(), 3u) << k.at << " buffer " << b;
            ASSERT_EQ(buf->Indices.size() % 6, 0u);
            for (u32 i = 0; i < buf->Indices.size(); ++i)
                ASSERT_EQ(buf->Indices[i], i % 3) << k.at << " buffer " << b << " corner " << i;
        }
    }
}

TEST_F(Ms3dTest, TrianglesGoToTheirGroupsBufferWhateverTheFileOrder)
{
    // Triangle 0 belongs to group 1 (material 1), triangle 1 to group 0
    // (material 0): the groups do not follow the triangles' order.
    Ms3dModel m = quad();
    m.triangles = {triangle(0, 1, 2, 1), triangle(0, 2, 3, 0)};
    m.groups = {{"first", {1}, 0}, {"second", {0}, 1}};
    m.materials = {material(1.0f), material(0.5f)};
    CSkinnedMesh* mesh = loadMs3d(m);
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->getMeshBufferCount(), 2u);
    for (u32 b = 0; b < 2; ++b) {
        SSkinMeshBuffer* buf = buffer(mesh, b);
        ASSERT_EQ(buf->Indices.size(), 3u) << b;
        for (u16 i : {buf->Indices[0], buf->Indices[1], buf->Indices[2]})
            EXPECT_LT(i, buf->getVertexCount()) << b;
        EXPECT_EQ(buf->getVertex(0)->Color, buf->Material.DiffuseColor) << b;
    }
    EXPECT_EQ(buffer(mesh, 1)->getPosition(0), core::vector3df(1, 1, -1)); // triangle 0's corner 2
    EXPECT_EQ(buffer(mesh, 0)->getPosition(0), core::vector3df(0, 1, -1)); // triangle 1's corner 2
    EXPECT_EQ(buffer(mesh, 1)->Material.DiffuseColor.getRed(), 127u);
    EXPECT_EQ(buffer(mesh, 1)->Material.Shininess, 2.f);
}

TEST_F(Ms3dTest, JointsKeysAndVertexExtras)
{
    // Vertex extras of 10 bytes (sub-version 2) and of 14 (sub-version 3):
    // each record is read where it lies.
    for (int32_t subVersion : {2, 3}) {
        SCOPED_TRACE(subVersion);
        Ms3dModel m = quad();
        m.extrasSubVersion = subVersion;
        m.fps = 24;
        Ms3dJoint root{"root", "", {0, 0, 0}, {1, 2, 3}, {{0.5f, 0, 0, 0}}, {{0.5f, 1, 1, 1}}};
        Ms3dJoint arm{"arm", "root", {0, 0, 0}, {0, 1, 0}, {}, {}};
        Ms3dJoint self{"self", "self", {0, 0, 0}, {0, 0, 0}, {}, {}};
        m.joints = {root, arm, self};
        // Vertex 0: own bone 0 at 50 %, extra 1 at 30 %, extra 2 takes the rest;
        // vertex 3: own bone 0 at 60 %, extra 1 the rest.
        m.extras = {{{1, -1, 2}, {50, 30, 0}},
                    {{-1, -1, -1}, {0, 0, 0}},
                    {{-1, -1, -1}, {0, 0, 0}},
                    {{1, -1, -1}, {60, 40, 0}}};
        CSkinnedMesh* mesh = loadMs3d(m);
        ASSERT_NE(mesh, nullptr);
        ASSERT_EQ(mesh->getJointCount(), 3u);
        ISkinnedMesh::SJoint* j0 = mesh->getAllJoints()[0];
        ISkinnedMesh::SJoint* j1 = mesh->getAllJoints()[1];
        ISkinnedMesh::SJoint* j2 = mesh->getAllJoints()[2];
        EXPECT_EQ(j0->LocalMatrix.getTranslation(), core::vector3df(1, 2, -3));
        ASSERT_EQ(j0->Children.size(), 1u);
        EXPECT_EQ(j0->Children[0], j1);
        EXPECT_TRUE(j2->Children.empty()); // not its own child
        // Keys at 0.5 s and 24 frames per second: frame 12.
        ASSERT_GE(j0->RotationKeys.size(), 1u);
        EXPECT_EQ(j0->RotationKeys.getLast().Frame, 12.f);
        EXPECT_EQ(j0->PositionKeys.getLast().Position, core::vector3df(2, 3, -4));

        // File vertex 0 is buffer vertex 2 (corners are taken 2, 1, 0).
        const auto strengthOn = [](ISkinnedMesh::SJoint* j, u32 vertex) {
            f32 s = 0;
            for (u32 i = 0; i < j->Weights.size(); ++i)
                if (j->Weights[i].VertexId == vertex)
                    s += j->Weights[i].Strength;
            return s;
        };
        EXPECT_FLOAT_EQ(strengthOn(j0, 2), 0.5f);
        EXPECT_FLOAT_EQ(strengthOn(j1, 2), 0.3f);
        EXPECT_FLOAT_EQ(strengthOn(j2, 2), 0.2f);
        // File vertex 2 (bone -1, no extras) has no weight; file vertex 3 is
        // buffer vertex 3.
        EXPECT_EQ(strengthOn(j0, 0) + strengthOn(j1, 0) + strengthOn(j2, 0), 0.f);
        EXPECT_FLOAT_EQ(strengthOn(j0, 3), 0.6f);
        EXPECT_FLOAT_EQ(strengthOn(j1, 3), 0.4f);
        EXPECT_FALSE(mesh->isStatic());
    }
}

TEST_F(Ms3dTest, FrameRateBelowOneCountsAsOne)
{
    Ms3dModel m = quad();
    m.fps = 0.5f;
    m.joints = {{"j", "", {0, 0, 0}, {0, 0, 0}, {{0.5f, 0, 0, 0}}, {}}};
    CSkinnedMesh* mesh = loadMs3d(m);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->getAllJoints()[0]->RotationKeys.getLast().Frame, 0.5f);
}

TEST_F(Ms3dTest, TexturesAreTrimmedAndLookedUpBesideTheModel)
{
    Ms3dModel m = quad();
    m.materials = {material(1.0f, "  C:\\paint\\skin.bmp \t")};
    m.materials[0].alphaMap = "alpha.png";
    CSkinnedMesh* mesh = loadMs3d(m, "models/car.ms3d");
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(driver->Requested.size(), 2u);
    EXPECT_EQ(driver->Requested[0], "models/skin.bmp");
    EXPECT_EQ(driver->Requested[1], "models/alpha.png");
    EXPECT_NE(buffer(mesh, 0)->Material.getTexture(2), nullptr);
    EXPECT_EQ(buffer(mesh, 0)->Material.MaterialType, video::EMT_SOLID);
}

TEST_F(Ms3dTest, BrokenFilesGiveNull)
{
    Ms3dModel v2 = quad();
    v2.version = 2;
    Ms3dModel badIndex = quad();
    badIndex.triangles.push_back(triangle(0, 1, 9, 0));
    badIndex.triangles.push_back(triangle(0, 1, 3, 7)); // a group that does not exist: buffer 0, white
    {
        vdrtest::LogRecorder log;
        EXPECT_EQ(loadMs3d(v2), nullptr);
        EXPECT_TRUE(log.contains("Only Milkshape3D version 3 and 4 (1.3 to 1.8) is supported. Loading failed"));
        EXPECT_EQ(load(loader, Bytes().raw("MS3D000001").s32(4).u16(0).b), nullptr);
        EXPECT_TRUE(log.contains("Not a valid Milkshape3D Model File. Loading failed"));
    }
    // Group and joint counts far past what the file holds are refused
    // before any room is made for them.
    for (const Bytes& counted :
         {Bytes().raw("MS3D000000").s32(4).u16(0).u16(0).u16(0xFFFF).u8(0),
          Bytes().raw("MS3D000000").s32(4).u16(0).u16(0).u16(0).u16(0).f32(24).f32(0).s32(1).u16(0xFFFF)}) {
        vdrtest::LogRecorder log;
        EXPECT_EQ(load(loader, counted.b), nullptr);
        EXPECT_TRUE(log.contains("Loading failed. Corrupted data found."));
    }
    // A triangle naming a missing vertex is left out.
    CSkinnedMesh* mesh = loadMs3d(badIndex);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(buffer(mesh, 0)->getIndexCount(), 9u);

    // Every cut of a file with every section fails cleanly or loads.
    Ms3dModel full = quad();
    full.materials = {material(1)};
    full.groups[0].material = 0;
    full.joints = {{"j", "", {0.1f, 0.2f, 0.3f}, {1, 2, 3}, {{0.5f, 0, 0, 0}}, {{0.5f, 1, 1, 1}}}};
    full.extras = {
        {{0, -1, -1}, {50, 0, 0}}, {{0, -1, -1}, {50, 0, 0}}, {{-1, -1, -1}, {0, 0, 0}}, {{-1, -1, -1}, {0, 0, 0}}};
    const std::vector<uint8_t> bytes = ms3dFile(full).b;
    vdrtest::LogRecorder log;
    int loaded = 0;
    for (size_t n = 0; n < bytes.size(); ++n)
        loaded += load(loader, std::vector<uint8_t>(bytes.begin(), bytes.begin() + n)) != nullptr;
    EXPECT_GT(log.count("Loading failed. Corrupted data found."), 100);
    // Only the cuts between the optional sections load: after the joints,
    // the comments and the vertex extras.
    EXPECT_EQ(loaded, 3);
}

} // namespace
