/*
 * Feeds small X files, built in memory as text or binary, to CXMeshFileLoader and checks what
 * comes out. Some tests point the loader's reader at the bytes and call its token, number and
 * colour functions directly; others run a whole load and inspect buffers, joints, weights and
 * keys. Both routes put the same 16-byte text header before a text body. Where a load must fail or
 * complain, a log recorder checks the message as well as the result. Within a test one loader
 * serves load after load, so a refused file must leave it usable for the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "LogRecorder.h"
#include "LoaderTestSupport.h"
#include "animated/CXMeshFileLoader.h"

using namespace vdr;
using namespace vdr::scene;
using namespace meshfixture;
using loadertest::buffer;

namespace
{

std::vector<uint8_t> bytesOf(const std::string& s)
{
    return std::vector<uint8_t>(s.begin(), s.end());
}

// Googletest builds a new fixture for each test, so reader position and parse state never pass
// from one test to another. Within a test they do persist: consecutive reads continue where the
// last one stopped until readerOver sets new bytes.
struct XTest : public loadertest::LoaderFixture
{
    XTest() : loader(smgr, nullptr) {}
    CSkinnedMesh* loadText(const std::string& body)
    {
        return load(loader, bytesOf("xof 0303txt 0032\n" + body), "m.x");
    }

    //! Points the reader at the bytes, as createMesh does before parsing.
    void readerOver(const std::string& bytes)
    {
        // Kept in the member, not in a local, so that the bytes outlive this call and are still
        // there for the reads the test makes afterwards.
        file = bytes;
        io::IReadFile* f = io::createMemoryReadFile(file.data(), static_cast<s32>(file.size()), "r.x", false);
        // ASSERT_TRUE needs a function returning void. On failure it leaves this helper only, not
        // the calling test.
        ASSERT_TRUE(loader.readFileIntoMemory(f));
        f->drop();
    }
    void textReader(const std::string& body) { readerOver("xof 0303txt 0032\n" + body); }

    CXMeshFileLoader loader;
    std::string file;
};

TEST_F(XTest, ExtensionIsALowerCaseDotX)
{
    // The match covers the whole extension and its case: "hull.xx" fails although it starts with
    // ".x", and a bare "x" fails for want of the dot.
    const struct
    {
        const char* name;
        bool ok;
    } cases[] = {{"hull.x", true}, {"models/ship/hull.x", true}, {"hull.X", false}, {"x", false}, {"hull.xx", false}};
    for (const auto& c : cases)
        EXPECT_EQ(loader.isALoadableFileExtension(c.name), c.ok) << c.name;
}

TEST_F(XTest, RefusedHeaders)
{
    // The first two inputs have 11 and 15 bytes, just below the 16 of a full header. The others
    // are long enough and each spoils one field: the magic, the format, then the float size.
    const struct
    {
        std::string bytes;
        const char* message;
    } cases[] = {
        {"xof 0303txt", "X File is too small."},
        {"xof 0303txt 003", "X File is too small."},
        {"xyz 0303txt 0032\n", "Not an x file, wrong header."},
        {"xof 0303tzip0032\n", "Only uncompressed x files currently supported."},
        {"xof 0303txt 0016\n", "Float size not supported."},
    };
    for (const auto& c : cases) {
        // A new recorder per case, so a message logged for an earlier header cannot satisfy a
        // later check.
        vdrtest::LogRecorder log;
        EXPECT_EQ(load(loader, bytesOf(c.bytes), "m.x"), nullptr) << c.bytes;
        EXPECT_TRUE(log.contains(c.message)) << c.bytes << "\n" << log.all();
    }
    // An accepted header always yields a finalised mesh.
    CSkinnedMesh* m = loadText("");
    ASSERT_NE(m, nullptr);
    // An empty body is valid: the result is a mesh without buffers, not null.
    EXPECT_EQ(m->getMeshBufferCount(), 0u);
}

TEST_F(XTest, TextTokens)
{
    // Both comment styles run to the end of the line, so the braces after the hash give no tokens.
    // A single slash starts no comment and stays inside a/b. Commas and semicolons are tokens of
    // their own, even without blanks around them.
    textReader("Frame Body{ 1;2,3;; # comment { }\n // another\n a/b \"tex.png\";\"x\" ;");
    const char* expected[] = {"Frame", "Body", "{", "1", ";", "2", ",", "3", ";", ";", "a/b"};
    for (const char* e : expected)
        EXPECT_EQ(std::string(loader.getNextToken().c_str()), e);
    core::stringc s;
    // A quoted string is read together with the semicolon right behind it, so the next call starts
    // at "x".
    EXPECT_TRUE(loader.getNextTokenAsString(s));
    EXPECT_EQ(s, core::stringc("tex.png"));
    core::stringc t;
    EXPECT_FALSE(loader.getNextTokenAsString(t)); // a blank before the semicolon
    // The failed call has left the semicolon unread, so it comes back as the next token. After it
    // an empty token marks the end of the data.
    EXPECT_EQ(std::string(loader.getNextToken().c_str()), ";");
    EXPECT_TRUE(loader.getNextToken().empty());
}

TEST_F(XTest, TextNumbers)
{
    // Exponents as exporters write them: e or E, a sign or none, with or
    // without a fraction; the number ends at the end of the file.
    textReader(" -5 12abc 3; -0.25 1.0e+2 1.5e-3 .5 -.5 2e3 1.00000000000000 1.25e+02 -3E+1 4e-2 2e;5 # 99\n7e1");
    EXPECT_EQ(loader.readInt(), 0u); // stops on the minus
    // readInt did not move past the minus, so the same characters can still be read as a float.
    EXPECT_EQ(loader.readFloat(), -5.f);
    // Reading stops at the first letter; the next number read passes over the remaining "abc" and
    // finds 3.
    EXPECT_EQ(loader.readInt(), 12u);
    // "2e;" has no exponent digits and counts as plain 2. The 99 stands in a comment, so 70
    // follows 5 directly.
    const f32 floats[] = {3.f, -0.25f, 100.f, 0.0015f, 0.5f, -0.5f, 2000.f, 1.f, 125.f, -30.f, 0.04f, 2.f, 5.f, 70.f};
    for (f32 f : floats)
        EXPECT_FLOAT_EQ(loader.readFloat(), f);
    EXPECT_EQ(loader.bytesLeft(), 0u);
    EXPECT_EQ(loader.readInt(), 0u); // at the end: 0, no read past it
}

TEST_F(XTest, ColoursTruncateAndWrap)
{
    video::SColor c;
    textReader("1.0;0.5;0.0;;-0.2;2.0;1.5;0.0;;");
    EXPECT_TRUE(loader.readRGB(c));
    // 0.5 * 255 is 127.5, cut to 127 (7F) and not rounded up. The text names no alpha and readRGB
    // yields 255.
    EXPECT_EQ(c.color, 0xFFFF7F00u);
    EXPECT_TRUE(loader.readRGBA(c));
    // The negative red ends as 0. Green 2.0 gives 510, which wraps to 254 (FE); blue 1.5 gives
    // 382, which wraps to 126 (7E). The last value, 0.0, is the alpha.
    EXPECT_EQ(c.color, 0x0000FE7Eu);
}

TEST_F(XTest, BinaryListsServeValueByValue)
{
    // The reader must remember how many values of a list are still to come, since each call takes
    // just one. 0.25 and -1.5 are exact in binary, so they can be compared for equality at either
    // float width.
    XBin x(true);
    x.ints({7, 8, 9}).floats({0.25, -1.5}).out.u16(3).u32(42);
    x.out.u16(6).u32(0); // an empty list holds no value
    x.ints({5});
    // Copied by range because binary data holds zero bytes, at which a C string would end.
    readerOver(std::string(x.out.b.begin(), x.out.b.end()));
    EXPECT_EQ(loader.readInt(), 7u);
    EXPECT_EQ(loader.readInt(), 8u);
    EXPECT_EQ(loader.readInt(), 9u);
    EXPECT_EQ(loader.readFloat(), 0.25f);
    EXPECT_EQ(loader.readFloat(), -1.5f);
    EXPECT_EQ(loader.readInt(), 42u);
    // The empty list before it must be stepped over, not answered with a 0 of its own.
    EXPECT_EQ(loader.readInt(), 5u);
    EXPECT_EQ(loader.readInt(), 0u);
    EXPECT_TRUE(loader.getNextToken().empty());

    // A name whose length runs past the data ends the tokens.
    XBin cut;
    cut.out.u16(1).u32(1000).raw("abc");
    readerOver(std::string(cut.out.b.begin(), cut.out.b.end()));
    EXPECT_TRUE(loader.getNextToken().empty());
}

TEST_F(XTest, UnknownObjectsAreSkippedWhole)
{
    // Skipping counts braces: Nested raises the depth to 2, its end lowers it to 1, and the outer
    // brace brings it to 0, just before Next.
    textReader("Foo bar { 1; 2; Nested { 3; } 4; } Next");
    EXPECT_TRUE(loader.parseUnknownDataObject());
    EXPECT_EQ(loader.getNextToken(), core::stringc("Next"));
    textReader("Foo { { }");
    // Two braces open and one closes, so the data ends at depth 1 and the skip reports failure.
    EXPECT_FALSE(loader.parseUnknownDataObject());
}

//! A text mesh: vertices, faces and the extra objects.
std::string textMesh(const std::string& vertices, const std::string& faces, const std::string& extra = "")
{
    return "Mesh m {\n" + vertices + "\n" + faces + "\n" + extra + "}\n";
}

// Four corners of a unit square and a fifth vertex away from it, for faces that need one more.
const char* const kQuadVertices = "5; 0;0;0;, 1;0;0;, 1;1;0;, 0;1;0;, 2;2;2;;";

TEST_F(XTest, MeshWithoutMaterialListDrawsWithTheDefaultMaterial)
{
    // The four-cornered face is split as a fan around its first corner: 0,1,2 and 0,2,3. With the
    // triangle that makes nine indices, and with a single buffer no vertex needs a copy.
    CSkinnedMesh* m = loadText(textMesh(kQuadVertices, "2; 4;0,1,2,3;, 3;1,2,4;;"));
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->getMeshBufferCount(), 1u);
    SSkinMeshBuffer* b = buffer(m, 0);
    EXPECT_EQ(b->Material, video::SMaterial());
    const u16 indices[] = {0, 1, 2, 0, 2, 3, 1, 2, 4};
    ASSERT_EQ(b->Indices.size(), 9u);
    for (u32 i = 0; i < 9; ++i)
        EXPECT_EQ(b->Indices[i], indices[i]);
    EXPECT_EQ(b->getVertexCount(), 5u);
}

TEST_F(XTest, VerticesOfTwoMaterialsAreCopied)
{
    vdrtest::LogRecorder log;
    // Two materials for five faces: the first triangle uses material 0, the other four material 1.
    // Vertices 0, 1 and 2 are thus wanted by both buffers.
    const std::string materials = "MeshMaterialList { 2; 5; 0, 1, 1, 1, 1;;\n"
                                  " Material { 1.0;0.0;0.0;1.0;; 5.0; 0;0;0;; 0;0;0;; }\n"
                                  " Material { 0.0;1.0;0.0;1.0;; 5.0; 0;0;0;; 0;0;0;; } }\n";
    CSkinnedMesh* m =
        loadText(textMesh(kQuadVertices, "5; 3;0,1,2;, 3;0,2,3;, 3;0,3,4;, 3;0,4,1;, 3;0,1,3;;", materials));
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->getMeshBufferCount(), 2u);
    // One warning for the whole mesh, although seven vertices are copied.
    EXPECT_EQ(log.count("Duplicated vertex, animation might be corrupted."), 1);
    // Buffer 0: vertices 0, 1, 2, coloured by the last triangle that uses
    // them (green), before the copies. Buffer 1: 3 and 4 by themselves, and
    // one copy per corner of vertex 0 (4 triangles), of 2 and of 1 (2
    // corners).
    EXPECT_EQ(buffer(m, 0)->getVertexCount(), 3u);
    EXPECT_EQ(buffer(m, 0)->getVertex(0)->Color.color, 0xFF00FF00u);
    // The buffer's material keeps its own red; only the colours of the shared vertices were
    // overwritten.
    EXPECT_EQ(buffer(m, 0)->Material.DiffuseColor.color, 0xFFFF0000u);
    EXPECT_EQ(buffer(m, 1)->getIndexCount(), 12u);
    EXPECT_EQ(buffer(m, 1)->getVertexCount(), 2u + 4u + 1u + 2u);
    for (u32 v = 0; v < buffer(m, 1)->getVertexCount(); ++v)
        EXPECT_EQ(buffer(m, 1)->getVertex(v)->Color.color, 0xFF00FF00u);
}

TEST_F(XTest, FramesSkinWeightsAndAnimation)
{
    vdrtest::LogRecorder log;
    const std::string skin = "SkinWeights { \"arm\"; 3; 0, 2, 1000; 0.5, 1.0, 1.0;"
                             " 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,-2,1;; }\n";
    // The rigid mesh comes first and takes buffer 0, so the skin weights of the second mesh must
    // be shifted to buffer 1. The last animation names no joint.
    const std::string file =
        "Frame root { FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 1,2,3,1;; }\n"
        "  Frame arm { }\n"
        "  Mesh rigid { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; }\n"
        "}\n" +
        textMesh("3; 0;0;0;, 1;0;0;, 0;1;0;;", "1; 3;0,1,2;;", skin) +
        "AnimationSet run { Animation { { arm } AnimationKey { 0; 2; 0;4;1,0,0,0;;, 10;4;0,1,0,0;;; } }\n"
        " Animation { { leg } AnimationKey { 4; 1; 5;16;1,0,0,0, 0,-1,0,0, 0,0,-1,0, 7,8,9,1;;; } }\n"
        " Animation { AnimationKey { 2; 1; 0;3;1,1,1;;; } } }\n";
    CSkinnedMesh* m = loadText(file);
    ASSERT_NE(m, nullptr);
    // root and arm come from the frames, leg from the animation; the nameless animation adds no
    // joint.
    ASSERT_EQ(m->getJointCount(), 3u);
    ISkinnedMesh::SJoint* root = m->getAllJoints()[0];
    ISkinnedMesh::SJoint* arm = m->getAllJoints()[1];
    EXPECT_EQ(root->LocalMatrix.getTranslation(), core::vector3df(1, 2, 3));
    ASSERT_EQ(root->Children.size(), 1u);
    // The frame's mesh moves rigidly with its frame; the skinned one not.
    ASSERT_EQ(root->AttachedMeshes.size(), 1u);
    EXPECT_EQ(root->AttachedMeshes[0], 0u);
    EXPECT_TRUE(arm->AttachedMeshes.empty());
    // Weights on vertices 0 and 2 of the second mesh's buffer (1).
    EXPECT_EQ(log.count("X loader: Weight id out of range"), 1);
    ASSERT_EQ(arm->Weights.size(), 2u); // the zero weight is dropped
    EXPECT_EQ(arm->Weights[0].BufferId, 1u);
    EXPECT_EQ(arm->Weights[0].VertexId, 0u);
    EXPECT_EQ(arm->Weights[1].VertexId, 2u);
    // Taken from the matrix in SkinWeights. Derived from the frames, which put arm at 1, 2, 3, it
    // would be -1, -2, -3.
    EXPECT_EQ(arm->GlobalInverseMatrix.getTranslation(), core::vector3df(0, 0, -2));
    // Keys as stored: W first in the file.
    ASSERT_EQ(arm->RotationKeys.size(), 2u);
    EXPECT_EQ(arm->RotationKeys[0].Rotation, core::quaternion(0, 0, 0, 1));
    EXPECT_EQ(arm->RotationKeys[1].Rotation, core::quaternion(1, 0, 0, 0));
    // A matrix key gives a rotation of 180 degrees about x and a position;
    // an animation may name a joint no frame made.
    ISkinnedMesh::SJoint* leg = m->getAllJoints()[2];
    EXPECT_EQ(leg->Name, core::stringc("leg"));
    // The file holds a single key for leg, at 5, yet it is expected at index 1: another key stands
    // before it.
    ASSERT_GE(leg->RotationKeys.size(), 2u);
    EXPECT_EQ(leg->RotationKeys[1].Frame, 5.f);
    EXPECT_EQ(leg->RotationKeys[1].Rotation, core::quaternion(1, 0, 0, 0));
    EXPECT_EQ(leg->PositionKeys[1].Position, core::vector3df(7, 8, 9));
    EXPECT_TRUE(log.contains("joint name was never given"));
}

TEST_F(XTest, BrokenObjectsKeepWhatCameBeforeAndCutFilesAreRefused)
{
    // Buffers -1: the file is cut short (its data ends inside an object, or
    // a count promises more than there is) and refused whole.
    const struct
    {
        std::string body;
        const char* message;
        // Signed so that -1 can mean refused, while 0 is an accepted mesh without buffers.
        s32 buffers;
    } cases[] = {
        {textMesh(kQuadVertices, "1; 3;0,1,2;;") + textMesh(kQuadVertices, "2; 3;0,1,2;, 2;0,1;;"),
         "Invalid face count (<3) found in Mesh x file reader.", 2},
        {textMesh(kQuadVertices, "1; 3;0,1,2;;", "MeshNormals { 1; 0;0;1;; 1; 4;0,0,0,0;; }"),
         "Not matching normal and face index count found in x file", 1},
        {textMesh(kQuadVertices, "1; 3;0,1,2;;", "MeshVertexColors { 1; 7;1;1;1;1;;; }"),
         "index value in parseDataObjectMeshVertexColors out of bounds", 1},
        {"AnimationSet { Animation { { a } AnimationKey { 5; 0; } } }", "Unknown key type found in Animation Key", 0},
        {"Mesh m { 4000000000; 0;0;0;; }", "count larger than the remaining data", -1},
        {textMesh(kQuadVertices, "1; 3;0,1,9;;"), "naming missing vertices or materials left out", 1},
        {"Frame a { Frame b { ", "Unexpected ending found in Frame in x file.", -1},
        {textMesh(kQuadVertices, "1; 3;0,1,2;;").substr(0, 40), "X loader: file cut short", -1},
        {"Frame a { Frame b { Frame a { } } }", "X loader: frame inside itself", 0},
    };
    for (const auto& c : cases) {
        vdrtest::LogRecorder log;
        CSkinnedMesh* m = loadText(c.body);
        EXPECT_TRUE(log.contains(c.message)) << c.body << "\n" << log.all();
        if (c.buffers < 0) {
            EXPECT_EQ(m, nullptr) << c.body;
            // The refusal itself is logged as an error, in addition to the message that names the
            // particular cause.
            EXPECT_EQ(log.levelOf("X loader: file cut short"), ELL_ERROR) << c.body << "\n" << log.all();
            continue;
        }
        ASSERT_NE(m, nullptr) << c.body;
        EXPECT_EQ(m->getMeshBufferCount(), static_cast<u32>(c.buffers)) << c.body;
    }
}

TEST_F(XTest, BinaryWithDoublesReadsLikeText)
{
    // Each head opens an object that a later close must end. The pair after the texture name ends
    // Material and MeshMaterialList, the last pair Mesh and Frame.
    XBin x(true);
    x.head("Frame", "bone");
    x.head("Mesh", "tri").ints({3}).floats({0, 0, 0, 1, 0, 0, 0, 1, 0}).ints({1, 3, 0, 1, 2});
    x.head("MeshMaterialList").ints({1, 1, 0});
    // Eleven values in one list: four for the diffuse colour, the shininess, then three each for
    // specular and emissive.
    x.head("Material").floats({0.5, 0.25, 1.0, 1.0, 8.0, 0, 0, 0, 0, 0, 0});
    x.head("TextureFilename").string("skin.png").close();
    x.close().close();
    x.head("MeshTextureCoords").ints({3}).floats({0, 0, 1, 0, 0.5, 1}).close();
    x.close().close();
    const std::vector<uint8_t> binary = x.out.b;
    CSkinnedMesh* b = load(loader, binary, "dir/m.x");
    CSkinnedMesh* t = loadText("Frame bone { Mesh tri { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;;\n"
                               " MeshMaterialList { 1; 1; 0;; Material { 0.5;0.25;1.0;1.0;; 8.0; 0;0;0;; 0;0;0;;\n"
                               "  TextureFilename { \"skin.png\"; } } }\n"
                               " MeshTextureCoords { 3; 0;0;, 1;0;, 0.5;1;; } } }\n");
    ASSERT_NE(b, nullptr);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(b->getMeshBufferCount(), 1u);
    ASSERT_EQ(t->getMeshBufferCount(), 1u);
    SSkinMeshBuffer* bb = buffer(b, 0);
    SSkinMeshBuffer* tb = buffer(t, 0);
    ASSERT_EQ(bb->getVertexCount(), 3u);
    ASSERT_EQ(tb->getVertexCount(), 3u);
    for (u32 v = 0; v < 3; ++v) {
        EXPECT_EQ(bb->getPosition(v), tb->getPosition(v));
        EXPECT_EQ(bb->getTCoords(v, 0), tb->getTCoords(v, 0));
        EXPECT_EQ(bb->getVertex(v)->Color, tb->getVertex(v)->Color);
    }
    // 0.5 and 0.25 give 127.5 and 63.75, cut to 7F and 3F.
    EXPECT_EQ(bb->Material.DiffuseColor.color, 0xFF7F3FFFu);
    EXPECT_EQ(bb->Material.Shininess, 8.f);
    EXPECT_EQ(bb->Material, tb->Material);
    ASSERT_NE(bb->Material.getTexture(0), nullptr);
    // The name is the one written in the file, without the "dir/" of the mesh's own path.
    EXPECT_EQ(core::stringc("skin.png"), bb->Material.getTexture(0)->getName());
    EXPECT_EQ(b->getAllJoints()[0]->AttachedMeshes.size(), 1u);

    // The header alone is a file without objects; every longer cut stops
    // inside the frame and is refused.
    EXPECT_NE(load(loader, std::vector<uint8_t>(binary.begin(), binary.begin() + 16), "m.x"), nullptr);
    // Cuts at every length, so the data also ends inside names, counts and numbers, and none of
    // these may yield a partial mesh.
    for (size_t n = 17; n < binary.size(); ++n)
        EXPECT_EQ(load(loader, std::vector<uint8_t>(binary.begin(), binary.begin() + n), "m.x"), nullptr) << n;
}

} // namespace
