/*
 * Builds small B3D files as byte strings, feeds them to CB3DMeshFileLoader and checks the mesh
 * that comes back or the log line left when loading fails. Chunks are put together from the inside
 * out, because a chunk's length is known only once its content is complete. Most tests go through
 * loadB3d, which hands the bytes and a file name to the fixture. File vertices and buffer vertices
 * are numbered separately, and many checks turn on that renumbering. A LogRecorder has to exist
 * before the load whose messages it is asked about.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ITexture.h"
#include "LogRecorder.h"
#include "LoaderTestSupport.h"
#include "animated/CB3DMeshFileLoader.h"

using namespace vdr;
using namespace vdr::scene;
using namespace meshfixture;
using loadertest::buffer;

namespace
{

// Holds the loader under test. The base fixture is constructed before the member, so its scene
// manager is ready when the loader is given it.
struct B3dTest : public loadertest::LoaderFixture
{
    B3dTest() : loader(smgr) {}
    // The name matters only where textures are looked up, since its directory is then used;
    // elsewhere the default will do.
    CSkinnedMesh* loadB3d(const Bytes& file, const char* name = "model.b3d") { return load(loader, file.b, name); }
    CB3DMeshFileLoader loader;
};

//! One mesh node "body" with the given vertices and triangle chunks.
Bytes oneMesh(const std::vector<std::vector<float>>& positions, std::initializer_list<Bytes> tris,
              std::initializer_list<Bytes> before = {}, int32_t vrtsFlags = 0)
{
    // The brush id -1 gives the mesh as a whole no brush, so a material can come only from a
    // triangle chunk's own id. The vertices precede the triangles that index them.
    Bytes mesh;
    mesh.s32(-1).append(b3dPositions(positions, vrtsFlags));
    for (const Bytes& t : tris)
        mesh.append(t);
    Bytes file;
    // The BB3D content opens with one integer, ahead of any chunk.
    file.s32(1);
    // Chunks such as TEXS and BRUS go in front of the node, so they are read before the triangles
    // that refer to a brush by number.
    for (const Bytes& c : before)
        file.append(c);
    file.append(b3dNode(b3dNodeHead("body"), {b3dChunk("MESH", mesh)}));
    return b3dChunk("BB3D", file);
}

TEST_F(B3dTest, AcceptsNamesContainingTheExtension)
{
    // The extension is searched for anywhere in the name and with its case respected: "x.b3d.bak"
    // passes and "x.B3D" does not. A null name or a null file is refused without a crash.
    EXPECT_TRUE(loader.isALoadableFileExtension("a/b.b3d"));
    EXPECT_TRUE(loader.isALoadableFileExtension("x.b3d.bak"));
    EXPECT_FALSE(loader.isALoadableFileExtension("x.B3D"));
    EXPECT_FALSE(loader.isALoadableFileExtension(nullptr));
    EXPECT_EQ(loader.createMesh(nullptr), nullptr);
}

TEST_F(B3dTest, EmptyFileIsAFinalisedMesh)
{
    // A file with no nodes is still a valid one. The result is a mesh without buffers or joints,
    // not null, and its box is empty.
    CSkinnedMesh* m = loadB3d(b3dFile({}));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->getMeshBufferCount(), 0u);
    EXPECT_EQ(m->getJointCount(), 0u);
    EXPECT_TRUE(m->getBoundingBox().isEmpty());
}

TEST_F(B3dTest, NodesPlaceVerticesInMeshSpace)
{
    // The parent turns 90 degrees about z and moves by (10, 0, 0); the child
    // moves by (1, 0, 0) in the parent's space.
    const float s = std::sqrt(0.5f);
    // Node rotations are stored with w first. The root's (s, 0, 0, s) is therefore w = cos 45 and
    // z = sin 45, the half angles of a 90 degree turn about z.
    Bytes child = b3dNode(b3dNodeHead("child", 1, 0, 0),
                          {b3dMesh(-1, {b3dPositions({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}), b3dTris(-1, {0, 1, 2})})});
    CSkinnedMesh* m = loadB3d(b3dFile({b3dNode(b3dNodeHead("root", 10, 0, 0, s, 0, 0, s), {child})}));
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->getJointCount(), 2u);
    // Joints are listed in the order their nodes open in the file, so the parent comes before its
    // child.
    ISkinnedMesh::SJoint* root = m->getAllJoints()[0];
    ISkinnedMesh::SJoint* c = m->getAllJoints()[1];
    EXPECT_EQ(core::stringc("child"), c->Name);
    ASSERT_EQ(root->Children.size(), 1u);
    // A child's global matrix is the parent's global matrix times its own local one. Swapping the
    // factors would turn the child's offset about the wrong origin.
    const core::matrix4 expected = root->GlobalMatrix * c->LocalMatrix;
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(c->GlobalMatrix[i], expected[i], 1e-6f);
    // (1, 0, 0) in the child is (2, 0, 0) in the root; the joint matrix
    // (the transposed quaternion matrix) turns it to (0, -2, 0), moved to
    // (10, -2, 0).
    const core::vector3df p = buffer(m, 0)->getPosition(0);
    EXPECT_NEAR(p.X, 10.f, 1e-5f);
    EXPECT_NEAR(p.Y, -2.f, 1e-5f);
    EXPECT_NEAR(p.Z, 0.f, 1e-5f);
}

TEST_F(B3dTest, TrianglesOfTwoChunksGetTheirOwnCopyOfASharedVertex)
{
    vdrtest::LogRecorder log;
    // A triangle chunk yields a buffer of its own. The second chunk uses file vertices 0, 2, 3, 1
    // in order of first use, and three of them already belong to the first buffer.
    CSkinnedMesh* m = loadB3d(oneMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                                      {b3dTris(-1, {0, 1, 2}), b3dTris(-1, {0, 2, 3, 3, 2, 1})}));
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->getMeshBufferCount(), 2u);
    EXPECT_EQ(buffer(m, 0)->getVertexCount(), 3u);
    EXPECT_EQ(buffer(m, 1)->getVertexCount(), 4u);
    // Numbers are handed out at first use: file 0, 2, 3, 1 become 0, 1, 2, 3, so the corners 0, 2,
    // 3, 3, 2, 1 turn into 0, 1, 2, 2, 1, 3.
    const u16 second[] = {0, 1, 2, 2, 1, 3};
    ASSERT_EQ(buffer(m, 1)->Indices.size(), 6u);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(buffer(m, 1)->Indices[i], second[i]);
    // Three vertices are shared between the buffers, yet the warning is expected once.
    EXPECT_EQ(log.count("different meshbuffers linking to the same vertex"), 1);
}

TEST_F(B3dTest, ComputedNormalsGoBackToTheVerticesTheBufferUsed)
{
    // The first chunk uses file vertices 1, 2, 3 (a triangle facing -z in
    // the loader's winding), the second 3, 4, 5 (facing -x). Vertex 3 of the
    // second buffer starts from the normal the first chunk gave it.
    CSkinnedMesh* m = loadB3d(oneMesh({{9, 9, 9}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}},
                                      {b3dTris(-1, {1, 2, 3}), b3dTris(-1, {3, 4, 5})}));
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->getMeshBufferCount(), 2u);
    // The file carries no normals, so they are computed. File vertex 0 is used by no triangle,
    // which shifts the numbering: buffer vertex 0 is file vertex 1. Mixing up the two numberings
    // would show here.
    const core::vector3df first = buffer(m, 0)->getNormal(0);
    EXPECT_NEAR(first.Z, -1.f, 1e-6f);
    // Buffer 1 vertex 0 is file vertex 3: (0, 0, -1) + (-1, 0, 0), normalised.
    const core::vector3df shared = buffer(m, 1)->getNormal(0);
    EXPECT_NEAR(shared.X, -std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(shared.Y, 0.f, 1e-5f);
    EXPECT_NEAR(shared.Z, -std::sqrt(0.5f), 1e-5f);
    // Its neighbours in the second buffer have the second face only.
    EXPECT_NEAR(buffer(m, 1)->getNormal(1).X, -1.f, 1e-5f);
}

TEST_F(B3dTest, VertexFormatsAndCoordinateSets)
{
    // Flags 3: normals and colours; two sets of two coordinates.
    Bytes vrts;
    // The header is flags, number of coordinate sets and size of a set. A vertex then takes 3
    // position, 3 normal, 4 colour and 2 x 2 texture floats, 14 in all.
    vrts.ints({3, 2, 2});
    vrts.floats({1, 2, 3, 0, 1, 0, 1.0f, 0.5f, 0.0f, 1.0f, 0.25f, 0.75f, 0.5f, 0.5f});
    vrts.floats({4, 5, 6, 0, 1, 0, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f});
    vrts.floats({7, 8, 9, 0, 1, 0, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f});
    CSkinnedMesh* m =
        loadB3d(b3dFile({b3dNode(b3dNodeHead("n"), {b3dMesh(-1, {b3dChunk("VRTS", vrts), b3dTris(-1, {0, 1, 2})})})}));
    ASSERT_NE(m, nullptr);
    SSkinMeshBuffer* b = buffer(m, 0);
    // The second coordinate set selects the vertex type with two sets, so the vertices must be
    // read from Vertices_2TCoords.
    ASSERT_EQ(b->VertexType, video::EVT_2TCOORDS);
    const video::S3DVertex2TCoords& v = b->Vertices_2TCoords[0];
    // The file stores red, green, blue, alpha, while the packed colour has alpha on top. Green 0.5
    // x 255 = 127.5 is cut to 127, or 7F.
    EXPECT_EQ(v.Color.color, 0xFFFF7F00u);
    EXPECT_EQ(v.TCoords, core::vector2df(0.25f, 0.75f));
    EXPECT_EQ(v.TCoords2, core::vector2df(0.5f, 0.5f));
    EXPECT_EQ(v.Normal, core::vector3df(0, 1, 0));

    // One set of size 1 yields (0, 0).
    Bytes single;
    // Four floats per vertex. The lone coordinate 0.5 has to be consumed although it is not kept,
    // or the next vertex would start one float too early.
    single.ints({0, 1, 1}).floats({1, 2, 3, 0.5f, 4, 5, 6, 0.5f, 7, 8, 9, 0.5f});
    m = loadB3d(
        b3dFile({b3dNode(b3dNodeHead("n"), {b3dMesh(-1, {b3dChunk("VRTS", single), b3dTris(-1, {0, 1, 2})})})}));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(buffer(m, 0)->VertexType, video::EVT_STANDARD);
    EXPECT_EQ(buffer(m, 0)->getTCoords(2, 0), core::vector2df(0, 0));
}

TEST_F(B3dTest, BonesAndKeysFillTheJoint)
{
    vdrtest::LogRecorder log;
    Bytes bone;
    // Weights name vertices by their number in the file, not in the buffer. One points at a vertex
    // that gets a buffer place, the other at one that gets none.
    bone.s32(2).f32(0.5f).s32(3).f32(1.0f); // vertex 3 is used by no triangle
    Bytes keys;
    // With flags 7 a record holds a frame number, then position, scale and rotation, the rotation
    // again with w first. The second key's 0, 1, 0, 0 thus means w = 0 and x = 1.
    keys.s32(7);
    keys.s32(0).floats({1, 2, 3, 1, 1, 1, 1, 0, 0, 0});
    keys.s32(10).floats({4, 5, 6, 2, 2, 2, 0, 1, 0, 0});
    Bytes anim;
    anim.ints({0, 10}).f32(25);
    Bytes body;
    // The mesh comes before the bone chunk, so the vertices that the weights refer to have been
    // read by then.
    body.append(b3dNodeHead("arm"))
        .append(b3dMesh(-1, {b3dPositions({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 5, 5}}), b3dTris(-1, {2, 1, 0})}))
        .append(b3dChunk("BONE", bone))
        .append(b3dChunk("KEYS", keys))
        .append(b3dChunk("ANIM", anim));
    CSkinnedMesh* m = loadB3d(b3dFile({b3dChunk("NODE", body)}));
    ASSERT_NE(m, nullptr);
    ISkinnedMesh::SJoint* j = m->getAllJoints()[0];
    // The weight on the unused vertex is kept, not removed. It falls back to vertex id 0 and is
    // reported in the log, so the second 0 below is that fallback and no real match.
    ASSERT_EQ(j->Weights.size(), 2u);
    // File vertex 2 became buffer vertex 0 (the triangle's first corner).
    EXPECT_EQ(j->Weights[0].VertexId, 0u);
    EXPECT_EQ(j->Weights[1].VertexId, 0u);
    EXPECT_EQ(log.count("Weight has bad vertex id"), 1);
    ASSERT_EQ(j->PositionKeys.size(), 2u);
    ASSERT_EQ(j->ScaleKeys.size(), 2u);
    ASSERT_EQ(j->RotationKeys.size(), 2u);
    EXPECT_EQ(j->PositionKeys[1].Frame, 10.f);
    EXPECT_EQ(j->PositionKeys[1].Position, core::vector3df(4, 5, 6));
    EXPECT_EQ(j->RotationKeys[1].Rotation.X, 1.f);
    EXPECT_EQ(j->RotationKeys[1].Rotation.W, 0.f);
    EXPECT_EQ(m->getFrameCount(), 10u);
    EXPECT_FALSE(m->isStatic());
}

//! A brush chunk of one brush.
Bytes brush(float alpha, int32_t fx, std::initializer_list<int32_t> textures, float red = 1)
{
    // The texture count stands once at the front of the chunk and holds for each brush in it.
    // After it come the name, the colour with alpha, the shininess, blend and fx, then one texture
    // id per slot.
    Bytes c;
    c.s32(static_cast<int32_t>(textures.size())).str("brush").floats({red, 1, 1, alpha, 0.5f}).ints({1, fx});
    for (int32_t t : textures)
        c.s32(t);
    return b3dChunk("BRUS", c);
}

//! A texture chunk, one texture per (name, flags, blend).
Bytes texs(std::initializer_list<std::tuple<const char*, int32_t, int32_t>> textures)
{
    // No count is stored, so the reader goes on until the chunk is used up. The floats after flags
    // and blend are the position, scale and rotation of the texture.
    Bytes c;
    for (const auto& t : textures)
        c.str(std::get<0>(t)).ints({std::get<1>(t), std::get<2>(t)}).floats({0, 0, 2, 3, 0});
    return b3dChunk("TEXS", c);
}

TEST_F(B3dTest, BrushesBecomeMaterials)
{
    // One row is a brush and the material it must become. The numbers in textures index the five
    // entries of the TEXS chunk built in the loop, where -1 means an empty slot.
    struct Case
    {
        float alpha;
        int32_t fx;
        std::vector<int32_t> textures;
        int32_t type;
        // Depth writing stops for blended materials but stays on for the masked one. Lightmaps
        // switch lighting off, unless a translucent brush takes precedence, as in the row with
        // alpha 0.5 and two textures. In the last row, fx 1, 4 and 16 clear lighting, smooth
        // shading and culling.
        bool zwrite, lighting, gouraud, culling;
    } cases[] = {
        {1.0f, 0, {}, video::EMT_SOLID, true, true, true, true},
        {0.5f, 0, {}, video::EMT_TRANSPARENT_VERTEX_ALPHA, false, true, true, true},
        {1.0f, 0, {0}, video::EMT_TRANSPARENT_ALPHA_CHANNEL, false, true, true, true},
        {1.0f, 0, {1}, video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF, true, true, true, true},
        {1.0f, 0, {2}, video::EMT_SPHERE_MAP, true, true, true, true},
        {1.0f, 0, {3, 3}, video::EMT_LIGHTMAP, true, false, true, true},
        {1.0f, 0, {3, 4}, video::EMT_LIGHTMAP_M2, true, false, true, true},
        {0.5f, 0, {3, 4}, video::EMT_TRANSPARENT_VERTEX_ALPHA, false, true, true, true},
        // A first slot of -1 moves the second texture to the front.
        {1.0f, 0, {-1, 1}, video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF, true, true, true, true},
        {1.0f, 1 | 4 | 16, {}, video::EMT_SOLID, true, false, false, false},
    };
    for (const Case& c : cases) {
        Bytes br;
        {
            // Written out here because brush() fixes green and blue at 1. Three different channel
            // values reveal a wrong channel order.
            Bytes content;
            content.s32(static_cast<int32_t>(c.textures.size())).str("b").floats({1, 0.5f, 0, c.alpha, 0.25f});
            content.ints({1, c.fx});
            for (int32_t t : c.textures)
                content.s32(t);
            br = b3dChunk("BRUS", content);
        }
        // The flags of the first three textures choose the material type (2 alpha, 4 masked, 0x40
        // sphere map). The last two differ only in blend, 2 or 5, which separates the two lightmap
        // types.
        Bytes t = texs(
            {{"alpha.png", 2, 2}, {"masked.png", 4, 2}, {"env.png", 0x40, 2}, {"base.png", 0, 2}, {"light.png", 0, 5}});
        CSkinnedMesh* m = loadB3d(oneMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {b3dTris(0, {0, 1, 2})}, {t, br}));
        ASSERT_NE(m, nullptr);
        const video::SMaterial& mat = buffer(m, 0)->Material;
        SCOPED_TRACE(c.type);
        EXPECT_EQ(mat.MaterialType, c.type);
        EXPECT_EQ(mat.getFlag(video::EMF_ZWRITE_ENABLE), c.zwrite);
        EXPECT_EQ(mat.getFlag(video::EMF_LIGHTING), c.lighting);
        EXPECT_EQ(mat.getFlag(video::EMF_GOURAUD_SHADING), c.gouraud);
        EXPECT_EQ(mat.getFlag(video::EMF_BACK_FACE_CULLING), c.culling);
        EXPECT_EQ(mat.DiffuseColor.getRed(), 255u);
        // 0.5 x 255 is 127.5 and is cut, not rounded, to 127.
        EXPECT_EQ(mat.DiffuseColor.getGreen(), 127u);
        // Ambient normally follows diffuse; fx 1 replaces it with opaque white.
        EXPECT_EQ(mat.AmbientColor.color, (c.fx & 1) ? 0xFFFFFFFFu : mat.DiffuseColor.color);
        EXPECT_EQ(mat.Shininess, 0.25f);
        // The triangle brush's alpha goes into opaque vertices.
        EXPECT_EQ(buffer(m, 0)->getVertex(0)->Color.getAlpha(), c.alpha == 1.0f ? 255u : 127u);
    }
}

TEST_F(B3dTest, TexturesAreLookedUpBesideTheModelOncePerBrush)
{
    vdrtest::LogRecorder log;
    // The stored path has a foreign directory, so only its last part can be of use beside the
    // model. The flags ask for mip-maps and for clamping in u and v.
    Bytes t = texs({{"C:\\art\\skin.png", 0x8 | 0x10 | 0x20, 2}, {"maps/other.png", 0, 2}});
    // Two brushes, each naming five ids; the warning comes once per file.
    Bytes brushes;
    // Five slots per brush: skin.png in the first, three empty ones, and other.png in the fifth,
    // which is more than a material takes.
    brushes.s32(5);
    for (int i = 0; i < 2; ++i)
        brushes.str("b").floats({1, 1, 1, 1, 0}).ints({1, 0, 0, -1, -1, -1, 1});
    // Both options start out false, so a true seen at request time comes from the texture's flags,
    // and a false afterwards shows that the loader put the old value back.
    driver->setOption(video::EDO_CREATE_MIP_MAPS, false);
    driver->setOption(video::EDO_ALWAYS_32_BIT_TEXTURES, false);
    CSkinnedMesh* m = loadB3d(oneMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
                                      {b3dTris(-1, {0, 1, 2}), b3dTris(0, {0, 1, 2}), b3dTris(0, {0, 1, 2})},
                                      {t, b3dChunk("BRUS", brushes)}),
                              "data/models/thing.b3d");
    ASSERT_NE(m, nullptr);
    // Two triangle chunks use brush 0, yet skin.png is requested once, and the surplus other.png
    // not at all.
    ASSERT_EQ(driver->Requested.size(), 1u);
    // The directory is taken from the model's name and the file name from the texture:
    // "data/models/" plus "skin.png".
    EXPECT_EQ(driver->Requested[0], "data/models/skin.png");
    EXPECT_TRUE(driver->Options[0]); // flag 8: mip-maps
    EXPECT_FALSE(driver->getOption(video::EDO_CREATE_MIP_MAPS));
    EXPECT_FALSE(driver->getOption(video::EDO_ALWAYS_32_BIT_TEXTURES));
    video::ITexture* skin = buffer(m, 1)->Material.getTexture(0);
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->getWrapU(), video::ETWM_CLAMP_TO_EDGE);
    EXPECT_EQ(skin->getWrapV(), video::ETWM_CLAMP_TO_EDGE);
    EXPECT_EQ(buffer(m, 2)->Material.getTexture(0), skin);
    EXPECT_EQ(log.count("Too many textures used in one material"), 1);
    // Neither the mesh nor this chunk has a brush, so the buffer keeps an empty texture slot.
    EXPECT_EQ(buffer(m, 0)->Material.getTexture(0), nullptr);
}

TEST_F(B3dTest, BrokenFilesGiveNullAndALogLine)
{
    const std::vector<std::vector<float>> tri = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    Bytes longChunk = b3dFile({b3dNode(b3dNodeHead("n"), {})});
    // Byte 4 is the low byte of the outer length, which follows the four-byte tag.
    longChunk.b[4] += 1; // the BB3D content reaches past the file
    Bytes childPastParent = b3dFile({b3dNode(b3dNodeHead("n"), {b3dChunk("KEYS", Bytes().s32(0))})});
    // The file ends with the KEYS chunk: 4 bytes of tag, 4 of length, 4 of content. Counting 8
    // back from the end gives the length's low byte, which goes from 4 to 8.
    childPastParent.b[childPastParent.size() - 8] += 4; // KEYS length past NODE
    Bytes negative = b3dFile({b3dChunk("TEXS", Bytes())});
    // The outer tag, length and integer fill bytes 0 to 11 and the TEXS tag 12 to 15, so its
    // length lies in bytes 16 to 19.
    negative.b[16] = 0xFF; // content length -1
    negative.b[17] = negative.b[18] = negative.b[19] = 0xFF;
    Bytes vrtsNegative;
    vrtsNegative.ints({0, -1, 2});
    Bytes badBone;
    // The mesh has vertices 0 to 2, which makes 3 the first number out of range.
    badBone.s32(3).f32(1);

    // The expected message is part of a case because null alone would not show that the file was
    // refused for the intended reason.
    const struct
    {
        const char* what;
        Bytes file;
        const char* message;
    } cases[] = {
        {"not b3d", Bytes().raw("BB3X").s32(4).s32(1), "File is not a b3d file"},
        {"too short", Bytes().raw("BB3"), "File is not a b3d file"},
        {"chunk past the file", longChunk, "chunk reaches past"},
        {"chunk past its parent", childPastParent, "chunk reaches past"},
        {"negative length", negative, "chunk reaches past"},
        {"vertex index equals the count", oneMesh(tri, {b3dTris(-1, {0, 1, 3})}), "Illegal vertex index found"},
        {"negative vertex index", oneMesh(tri, {b3dTris(-1, {0, 1, -1})}), "Illegal vertex index found"},
        {"brush id out of range", oneMesh(tri, {b3dTris(2, {0, 1, 2})}), "brush id out of range"},
        {"negative set count", b3dFile({b3dNode(b3dNodeHead("n"), {b3dMesh(-1, {b3dChunk("VRTS", vrtsNegative)})})}),
         "tex_coord_sets or tex_coord_set_size too big"},
        {"bone vertex outside the file",
         b3dFile({b3dNode(b3dNodeHead("n"),
                          {b3dMesh(-1, {b3dPositions(tri), b3dTris(-1, {0, 1, 2})}), b3dChunk("BONE", badBone)})}),
         "bone weight on a vertex outside"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh recorder per case keeps a message from an earlier file from satisfying this one.
        vdrtest::LogRecorder log;
        EXPECT_EQ(loadB3d(c.file), nullptr);
        EXPECT_TRUE(log.contains(c.message)) << log.all();
    }

    vdrtest::LogRecorder log;
    Bytes sets;
    // Three sets of two coordinates, one set more than the vertex format test loads.
    sets.ints({0, 3, 2});
    EXPECT_EQ(loadB3d(b3dFile({b3dNode(b3dNodeHead("n"), {b3dMesh(-1, {b3dChunk("VRTS", sets)})})})), nullptr);
    EXPECT_TRUE(log.contains("tex_coord_sets or tex_coord_set_size too big"));
    Bytes bigBrush;
    // 0x40000000 ids of four bytes make 2^32 bytes, which a 32-bit product would turn into 0. The
    // count has to be rejected before any id is read.
    bigBrush.u32(0x40000000u).str("b").floats({1, 1, 1, 1, 0}).ints({1, 0, 0});
    EXPECT_EQ(loadB3d(b3dFile({b3dChunk("BRUS", bigBrush)})), nullptr);
    EXPECT_TRUE(log.contains("brush texture count larger than its chunk"));
}

TEST_F(B3dTest, UnknownChunksAreSkipped)
{
    vdrtest::LogRecorder log;
    // An unknown chunk is placed at each of the three levels, ahead of data that is needed.
    // Reading must resume exactly behind its four content bytes, or the mesh that follows would be
    // lost.
    Bytes mesh;
    mesh.s32(-1)
        .append(b3dChunk("XTRA", Bytes().s32(1)))
        .append(b3dPositions({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}))
        .append(b3dTris(-1, {0, 1, 2}));
    Bytes node = b3dNodeHead("n");
    node.append(b3dChunk("XTRA", Bytes().s32(2))).append(b3dChunk("MESH", mesh));
    CSkinnedMesh* m = loadB3d(b3dFile({b3dChunk("XTRA", Bytes().s32(3)), b3dChunk("NODE", node)}));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(buffer(m, 0)->getIndexCount(), 3u);
    EXPECT_TRUE(log.contains("Unknown chunk found in mesh base - skipping"));
    EXPECT_TRUE(log.contains("Unknown chunk found in node chunk - skipping"));
    EXPECT_TRUE(log.contains("Unknown chunk found in mesh - skipping"));
}

TEST_F(B3dTest, EveryTruncationIsRefusedOrReadSafely)
{
    Bytes keys;
    keys.s32(7).s32(1).floats({1, 2, 3, 1, 1, 1, 1, 0, 0, 0});
    Bytes bone;
    bone.s32(0).f32(1);
    // Textures, brush, mesh, bone and keys are all present, so the cuts below fall into each of
    // these kinds of record.
    Bytes file = b3dFile({texs({{"t.png", 0, 2}}), brush(1, 0, {0}),
                          b3dNode(b3dNodeHead("n"),
                                  {b3dMesh(0, {b3dPositions({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}), b3dTris(0, {0, 1, 2})}),
                                   b3dChunk("BONE", bone), b3dChunk("KEYS", keys)})});
    // The complete file must load first; otherwise refusals of its shortened copies would prove
    // nothing.
    ASSERT_NE(loadB3d(file), nullptr);
    // Cut at every length, the outer chunk shortened to match, so that the
    // inner chunks and records are what runs out.
    int loaded = 0;
    for (size_t n = 0; n < file.size(); ++n) {
        Bytes cut;
        cut.b.assign(file.b.begin(), file.b.begin() + n);
        // Below 8 bytes the length field itself is cut and there is nothing to patch. From there
        // on the length is what remains after the header, written low byte first: 300 becomes 2C
        // 01 00 00.
        if (n >= 8) {
            const uint32_t len = static_cast<uint32_t>(n - 8);
            for (int i = 0; i < 4; ++i)
                cut.b[4 + i] = static_cast<uint8_t>(len >> (8 * i));
        }
        loaded += loadB3d(cut) != nullptr;
    }
    // A cut between two outer chunks leaves a shorter but well-formed file, so some must load. A
    // cut inside a chunk leaves that chunk's own length too large, which is why the successes have
    // to stay under a quarter.
    EXPECT_GT(loaded, 0);
    EXPECT_LT(loaded, static_cast<int>(file.size()) / 4);
}

} // namespace
