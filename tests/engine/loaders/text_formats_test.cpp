// OBJ with MTL, the engine XML mesh and DMF on small texts made here.

#include <gtest/gtest.h>

#include <cstring>

#include "LoaderTestSupport.h"
#include "lib/mapmeshwriter/MeshFix.h"
#include "loaders/CDMFLoader.h"
#include "loaders/COBJMeshFileLoader.h"
#include "loaders/CVdrMeshFileLoader.h"

using namespace loader_test;

namespace
{

// The cast is unchecked: it holds only for buffers of the standard vertex type, so a test must not
// use it on a buffer with tangents or second texture coordinates.
CMeshBuffer<video::S3DVertex>* standard(IAnimatedMesh* m, u32 i = 0)
{
    return static_cast<CMeshBuffer<video::S3DVertex>*>(m->getMeshBuffer(i));
}

// A copy as a vector, so that a whole index list can be compared and printed in one expectation.
std::vector<u16> indices(IMeshBuffer* mb)
{
    return std::vector<u16>(mb->getIndices(), mb->getIndices() + mb->getIndexCount());
}

// Four positions, one texture coordinate and one normal; tests append their faces. A face naming
// position 5, texture coordinate 2 or normal 2 therefore names nothing.
const char* const QUAD = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvt 0 0.25\nvn 0 0 1\n";

} // namespace

// The quad 1 2 3 4 becomes the triangles 2, 1, 0 and 3, 2, 0. Negating X mirrors the mesh, and the
// reversed corner order makes up for the turned winding. In the second face -4, -3 and -2 count
// back from the last position to 1, 2 and 3, so it reuses the same vertices and their number stays
// four.
TEST_F(LoaderTest, ObjFacesFanBackwardsOverSharedVerticesWithXAndVNegated)
{
    COBJMeshFileLoader loader(smgr, fs);
    Dropper m(loadBytes(&loader, std::string(QUAD) + "f 1/1/1 2/1/1 3/1/1 4/1/1\nf -4/1/1 -3/1/1 -2/1/1\n", "q.obj"));
    ASSERT_NE(m.mesh, nullptr);
    CMeshBuffer<video::S3DVertex>* mb = standard(m.mesh);
    EXPECT_EQ(mb->Vertices.size(), 4u);
    EXPECT_EQ(indices(mb), (std::vector<u16>{2, 1, 0, 3, 2, 0, 2, 1, 0}));
    EXPECT_EQ(mb->Vertices[1].Position, core::vector3df(-1, 0, 0));
    EXPECT_EQ(mb->Vertices[1].TCoords, core::vector2df(0, -0.25f));
    EXPECT_EQ(mb->Vertices[1].Normal, core::vector3df(0, 0, 1));
}

TEST_F(LoaderTest, ObjFacesNamingMissingEntriesAreLeftOut)
{
    COBJMeshFileLoader loader(smgr, fs);
    // Numbers start at 1 and negative ones count back from the end, so 0, 5 and -5 all miss the
    // four positions. The others miss a texture coordinate or a normal, overflow, or have only two
    // corners. In "1/1/1/9" the fourth number is read as a position again, and there is no ninth.
    // With no good face left, the load gives null.
    for (const char* face : {"f 0 1 2\n", "f 1 2 5\n", "f 1/9 2 3\n", "f 1//2 2 3\n", "f -5 1 2\n",
                             "f 1 2 99999999999999999999999\n", "f 1 2\n", "f 1/1/1/9 2 3\n"}) {
        SCOPED_TRACE(face);
        EXPECT_EQ(loadBytes(&loader, std::string(QUAD) + face, "bad.obj"), nullptr);
    }
    // A bad face beside a good one costs only itself.
    Dropper m(loadBytes(&loader, std::string(QUAD) + "f 1 2 3\nf 1 2 7\n", "half.obj"));
    ASSERT_NE(m.mesh, nullptr);
    EXPECT_EQ(countsOf(m.mesh).triangles, 1u);
    // Faces without normals get them recalculated.
    EXPECT_NE(standard(m.mesh)->Vertices[0].Normal, core::vector3df(0, 0, 0));
    // Ten digits naming the first position, and a fourth number starting
    // again at the position, are still good words.
    Dropper long_(loadBytes(&loader, std::string(QUAD) + "f 0000000001 2/1 3//1/3\n", "long.obj"));
    ASSERT_NE(long_.mesh, nullptr);
    EXPECT_EQ(countsOf(long_.mesh).triangles, 1u);
}

TEST_F(LoaderTest, ObjVectorNumbersComeFromTheirOwnLineAndWord)
{
    // A number longer than the word buffer counts as far as the buffer
    // holds (254 zeros, then 1 and 2, keep "...01"); a line short of numbers
    // reads 0, not the next line; the last line may end without a line feed.
    const std::string longWord = std::string(254, '0') + "12";
    COBJMeshFileLoader loader(smgr, fs);
    Dropper m(loadBytes(&loader, "v " + longWord + " 0.5x 2\nv 1 2\nv 7 8 9\nf 1 2 3", "n.obj"));
    ASSERT_NE(m.mesh, nullptr);
    CMeshBuffer<video::S3DVertex>* mb = standard(m.mesh);
    ASSERT_EQ(mb->Vertices.size(), 3u);
    EXPECT_EQ(mb->Vertices[0].Position, core::vector3df(-1, 0.5f, 2));
    EXPECT_EQ(mb->Vertices[1].Position, core::vector3df(-1, 2, 0));
    EXPECT_EQ(mb->Vertices[2].Position, core::vector3df(-7, 8, 9));
}

TEST_F(LoaderTest, ObjWordsAreFoundTheSameAcrossAnyBlanksAndTrailingLetters)
{
    // Numbers that stop before their word ends, and face words of either
    // reading, followed by runs of blanks: each next word is the one a plain
    // spacing gives, whichever way the lines end.
    const char* plain = "v 1.5x 2 3\nv 4 5e 6\nv -7 8 9q\nvt 0.25 0.5\nf 1/1 2/1 3/1\nf -3/1 -2 -1/1/\n";
    // The same statements with spaces, tabs, a vertical tab and a form feed between words, and
    // with lines ending in a line feed, in both characters, or in a lone carriage return at the
    // very end.
    const char* spaced = "v 1.5x \t 2\v\f3 \nv 4  5e\t\t6\nv -7 8 \t 9q\t\nvt 0.25\t\t0.5 \n"
                         "f\t1/1 \t 2/1  3/1 \t\r\nf  -3/1\t\t-2 \t -1/1/  \r";
    COBJMeshFileLoader loader(smgr, fs);
    Dropper a(loadBytes(&loader, plain, "plain.obj"));
    Dropper b(loadBytes(&loader, spaced, "spaced.obj"));
    ASSERT_NE(a.mesh, nullptr);
    ASSERT_NE(b.mesh, nullptr);
    CMeshBuffer<video::S3DVertex>* x = standard(a.mesh);
    CMeshBuffer<video::S3DVertex>* y = standard(b.mesh);
    EXPECT_EQ(indices(x), indices(y));
    // The loop below indexes both arrays by the first one's size, so the sizes must agree before
    // it runs.
    ASSERT_EQ(x->Vertices.size(), y->Vertices.size());
    // Comparing memory covers each field of the vertex at once, the normals the file does not give
    // included.
    for (u32 i = 0; i < x->Vertices.size(); ++i)
        EXPECT_EQ(std::memcmp(&x->Vertices[i], &y->Vertices[i], sizeof(video::S3DVertex)), 0) << i;
    EXPECT_EQ(x->Vertices[0].Position, core::vector3df(-1.5f, 2, 3));
    EXPECT_EQ(x->Vertices[1].Position, core::vector3df(-4, 5, 6));
    EXPECT_EQ(countsOf(a.mesh).triangles, 2u);
}

TEST_F(LoaderTest, ObjMaterialsGroupsAndTextures)
{
    write("t.tga", meshfix::textureTGA());
    // "red" and "late" differ only in the order of Kd and d. Kd sets the whole diffuse colour and
    // so puts the alpha back to opaque, which leaves "late" with alpha 0xFF but still with the
    // transparent material type that d chose.
    write("m.mtl", "newmtl red\nKd 1 0 0\nd 0.5\n"
                   "newmtl late\nd 0.5\nKd 1 0 0\n"
                   "newmtl tex\nmap_Ka -clamp on sub\\..\\t.tga\n"
                   "newmtl bumpy\nbump 0.8 t.tga\n");
    // A buffer belongs to a pair of group and material: "red" is used in groups "one" and "two"
    // and so fills two buffers, the other three materials one each.
    const std::string body = std::string("mtllib m.mtl\n") + QUAD +
                             "g one\nusemtl red\nf 1 2 3\ng two\nusemtl red\nf 1 3 4\ng\nusemtl late\nf 1 2 3\n"
                             "usemtl tex\nf 1 2 3\nusemtl bumpy\nf 1 2 3\n";
    write("scene.obj", body);
    COBJMeshFileLoader loader(smgr, fs);
    // The texture path goes through "sub" and back out, and on some platforms such a path opens
    // only if the directory exists.
    std::filesystem::create_directory(path("sub"));
    Dropper m(loadWith(&loader, fs, path("scene.obj")));
    ASSERT_NE(m.mesh, nullptr);
    ASSERT_EQ(m.mesh->getMeshBufferCount(), 5u) << "red in two groups, late, tex, bumpy";
    EXPECT_EQ(m.mesh->getMeshBuffer(0)->getMaterial().DiffuseColor.color, 0x7FFF0000u);
    EXPECT_EQ(m.mesh->getMeshBuffer(0)->getMaterial().MaterialType, video::EMT_TRANSPARENT_VERTEX_ALPHA);
    EXPECT_EQ(m.mesh->getMeshBuffer(2)->getMaterial().DiffuseColor.color, 0xFFFF0000u);
    EXPECT_EQ(m.mesh->getMeshBuffer(2)->getMaterial().MaterialType, video::EMT_TRANSPARENT_VERTEX_ALPHA);
    const video::SMaterial& tex = m.mesh->getMeshBuffer(3)->getMaterial();
    ASSERT_NE(tex.getTexture(0), nullptr);
    EXPECT_EQ(tex.getTexture(0)->getWrapU(), video::ETWM_CLAMP_TO_EDGE);
    EXPECT_EQ(tex.DiffuseColor.color, 0xFFFFFFFFu);
    const IMeshBuffer* bumpy = m.mesh->getMeshBuffer(4);
    EXPECT_EQ(bumpy->getMaterial().MaterialType, video::EMT_PARALLAX_MAP_SOLID);
    // The value does not follow the 0.8 of the bump statement.
    EXPECT_FLOAT_EQ(bumpy->getMaterial().Param1, 0.035f);
    EXPECT_EQ(bumpy->getVertexType(), video::EVT_TANGENTS);

    // The loader was made before this is set, so it must look the attribute up at each load.
    // Without groups the two "red" buffers become one, which leaves four.
    smgr->getParameters()->setAttribute("OBJ_IgnoreGroups", true);
    Dropper merged(loadWith(&loader, fs, path("scene.obj")));
    ASSERT_NE(merged.mesh, nullptr);
    EXPECT_EQ(merged.mesh->getMeshBufferCount(), 4u);
}

// Blanks before a statement hide it only on the first line: the indented face on the last line is
// still read, or there would be no mesh.
TEST_F(LoaderTest, ObjLeadingBlankOnTheFirstLineHidesItsStatement)
{
    COBJMeshFileLoader loader(smgr, fs);
    Dropper m(loadBytes(&loader, " v 5 5 5\nv 0 0 0\nv 1 0 0\nv 0 1 0\n  f 1 2 3\n", "b.obj"));
    ASSERT_NE(m.mesh, nullptr);
    EXPECT_EQ(m.mesh->getBoundingBox().MaxEdge.X, 0.f);
}

TEST_F(LoaderTest, ObjBufferOverTheIndexLimitContinuesWithTheSameMaterial)
{
    std::string text;
    const int triangles = 24000; // 72,000 distinct vertices
    // The longest triangle takes 47 characters, so the string does not grow while it is filled.
    text.reserve(static_cast<size_t>(triangles) * 60);
    // The face names the three positions just written, so no two triangles share a vertex.
    for (int t = 0; t < triangles; ++t)
        text += "v " + std::to_string(t) + " 0 0\nv " + std::to_string(t) + " 1 0\nv " + std::to_string(t) +
                " 0 1\nf -3 -2 -1\n";
    COBJMeshFileLoader loader(smgr, fs);
    Dropper m(loadBytes(&loader, text, "big.obj"));
    ASSERT_NE(m.mesh, nullptr);
    ASSERT_EQ(m.mesh->getMeshBufferCount(), 2u);
    // 65535 vertices are exactly 21845 whole triangles, so none is split at the limit; the other
    // 2155 go to the second buffer.
    EXPECT_EQ(m.mesh->getMeshBuffer(0)->getVertexCount(), 65535u);
    EXPECT_EQ(countsOf(m.mesh).triangles, static_cast<u64>(triangles));
    EXPECT_EQ(m.mesh->getMeshBuffer(0)->getMaterial(), m.mesh->getMeshBuffer(1)->getMaterial());
    // The farthest position, at X -23999, belongs to the last triangle and so to the second
    // buffer, which the mesh's box must take in too.
    EXPECT_FLOAT_EQ(m.mesh->getBoundingBox().MinEdge.X, -(triangles - 1.f));
}

// An exponent counts only after a decimal point and only with a small "e": "1.5e2" is 150, but
// "2e3" stops after the 2. A leading plus starts no number, and then the pointer stays where it
// was, which is how a caller can tell that nothing was read.
TEST(XmlMesh, NumbersReadInTheFormatsOwnSyntax)
{
    struct Case
    {
        const char* text;
        f32 value;
        size_t used;
    } cases[] = {{"-.5", -0.5f, 3},
                 {"5.", 5.f, 2},
                 {"1.5e2", 150.f, 5},
                 {"2e3", 2.f, 1},
                 {"+1", 0.f, 0},
                 {"1.5E2", 1.5f, 3},
                 {"0.6400000190734865", 0.64f, 18},
                 {"-0.1234567891234", -0.123456789f, 16}};
    for (const Case& c : cases) {
        const c8* p = c.text;
        EXPECT_NEAR(CVdrMeshFileLoader::readFloat(&p), c.value, 1e-5f) << c.text;
        EXPECT_EQ(static_cast<size_t>(p - c.text), c.used) << c.text;
    }
}

TEST_F(LoaderTest, XmlMeshBuffersCountsAndIndices)
{
    CVdrMeshFileLoader loader(smgr, fs);
    // Attributes and text disagree on purpose: the box claims 9 while the vertices reach 2, one
    // buffer claims -5 vertices, another claims two but has text for one, and an index count of
    // four billion has no text at all.
    const std::string mesh =
        "<?xml version=\"1.0\"?>\n<mesh><boundingBox minEdge=\"0 0 0\" maxEdge=\"9 9 9\"/>"
        "<buffer><material><float name=\"Shininess\" value=\"7\"/></material>"
        "<vertices type=\"standard\" vertexCount=\"3\">0 0 0 0 0 1 ff00ff00 0 0  1 0 0 0 0 1 FF0000FF 1 0 "
        "0 2 0 0 0 1 ffffffff 0 1</vertices>"
        "<material><float name=\"Shininess\" value=\"3\"/></material>"
        "<indices indexCount=\"6\">0 1 2 1.9 -1 70000</indices></buffer>"
        "<buffer><vertices type=\"2tcoords\" vertexCount=\"-5\">0 0 0 0 0 1 ff 0 0 0 0</vertices></buffer>"
        "<buffer><vertices type=\"tangents\" vertexCount=\"2\">1 2 3 0 0 1 ff 0 0 1 0 0 0 1 0</vertices>"
        "<indices indexCount=\"4000000000\"></indices></buffer></mesh>";
    Dropper m(loadBytes(&loader, mesh, "m.vdrmesh"));
    ASSERT_NE(m.mesh, nullptr);
    ASSERT_EQ(m.mesh->getMeshBufferCount(), 3u);
    const IMeshBuffer* first = m.mesh->getMeshBuffer(0);
    EXPECT_FLOAT_EQ(first->getMaterial().Shininess, 7.f) << "a material after the vertices comes too late";
    EXPECT_EQ(indices(const_cast<IMeshBuffer*>(first)), (std::vector<u16>{0, 1, 2}))
        << "the triangle 1, 65535, 4464 names vertices the buffer lacks";
    EXPECT_EQ(static_cast<const CMeshBuffer<video::S3DVertex>*>(first)->Vertices[1].Color.color, 0xFF0000FFu);
    // The box is computed from the vertices; the file's maxEdge of 9 is not used.
    EXPECT_FLOAT_EQ(m.mesh->getBoundingBox().MaxEdge.Y, 2.f);
    EXPECT_EQ(m.mesh->getMeshBuffer(1)->getVertexType(), video::EVT_2TCOORDS);
    EXPECT_EQ(m.mesh->getMeshBuffer(1)->getVertexCount(), 0u);
    EXPECT_EQ(m.mesh->getMeshBuffer(2)->getVertexType(), video::EVT_TANGENTS);
    EXPECT_EQ(m.mesh->getMeshBuffer(2)->getVertexCount(), 1u) << "a vertex cut short is still appended";

    // The root element itself must be the mesh. One deeper in the file is refused, while an empty
    // root gives a mesh without buffers.
    EXPECT_EQ(loadBytes(&loader, "<scene><mesh/></scene>", "s.xml"), nullptr);
    Dropper empty(loadBytes(&loader, "<mesh/>", "e.xml"));
    ASSERT_NE(empty.mesh, nullptr);
    EXPECT_EQ(empty.mesh->getMeshBufferCount(), 0u);
    EXPECT_EQ(empty.mesh->getBoundingBox().MaxEdge, core::vector3df(0, 0, 0));
}

TEST_F(LoaderTest, XmlMeshIndicesComeFromTheTextNotTheCount)
{
    // A word the number syntax cannot start gives no index, the unread rest
    // of a number word ("2e3", "0;") is passed over, and a count far beyond
    // the text makes no further indices.
    CVdrMeshFileLoader loader(smgr, fs);
    const std::string mesh = "<mesh><buffer><vertices type=\"standard\" vertexCount=\"3\">"
                             "0 0 0 0 0 1 ff 0 0 1 0 0 0 0 1 ff 0 0 0 1 0 0 0 1 ff 0 0</vertices>"
                             "<indices indexCount=\"1000000\">0 1 x 2 2e3 1 0; +7 ?</indices></buffer></mesh>";
    Dropper m(loadBytes(&loader, mesh, "m.vdrmesh"));
    ASSERT_NE(m.mesh, nullptr);
    ASSERT_EQ(m.mesh->getMeshBufferCount(), 1u);
    // Word by word: 0, 1, nothing for "x", 2, then 2 from "2e3", 1, 0 from "0;", and nothing for
    // "+7" and "?". That makes six indices, or two triangles.
    EXPECT_EQ(indices(m.mesh->getMeshBuffer(0)), (std::vector<u16>{0, 1, 2, 2, 1, 0}));
}

TEST(Dmf, FieldsSplitWithoutQuoting)
{
    struct Case
    {
        const char* text;
        // An empty piece counts at the front and between two separators, but not after the last
        // one, and blanks around a piece are trimmed.
        std::vector<std::string> pieces;
    } cases[] = {{"a;;b", {"a", "", "b"}}, {";a", {"", "a"}}, {"a;", {"a"}}, {"", {}}, {" x ; y\t", {"x", "y"}}};
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (const core::stringc& s : SubdivideString(c.text, ";"))
            got.push_back(s.c_str());
        EXPECT_EQ(got, c.pieces) << c.text;
    }
    EXPECT_EQ(axtoi("FF808080"), 0xFF808080u);
    // Text that does not start with a hex digit reads as 0, so it looks the same as a real zero.
    EXPECT_EQ(axtoi("zz"), 0u);
}

TEST_F(LoaderTest, DmfShadowMixesTheAmbientAndOldMapsTurnTheirImagesOnce)
{
    // The images must be on disk before either map is loaded, since the maps refer to them by
    // name.
    write(meshfix::TEXTURE_NAME, meshfix::textureTGA());
    write(meshfix::LIGHTMAP_NAME, meshfix::lightmapTGA());
    meshfix::Options noLightmap;
    noLightmap.Variant = 1;
    // The comma makes sure the map is written before it is loaded within the one initializer.
    IAnimatedMesh* solid = (write("s.dmf", meshfix::write(meshfix::FORMAT_DMF, noLightmap)), load("s.dmf"));
    ASSERT_NE(solid, nullptr);
    EXPECT_EQ(solid->getMeshBuffer(0)->getMaterial().AmbientColor.color, 0xFF606060u);
    EXPECT_EQ(smgr->getAmbientLight().a, 1.f);

    meshfix::Options old;
    old.Variant = 3;
    write("old.dmf", meshfix::write(meshfix::FORMAT_DMF, old));
    IAnimatedMesh* mesh = load("old.dmf");
    ASSERT_NE(mesh, nullptr);
    const video::SMaterial& m = mesh->getMeshBuffer(0)->getMaterial();
    // Row 0 of each loaded image must hold the source's last row: row 1 for the texture, row 15
    // for the lightmap. Turning an image a second time would bring its own row 0 back and fail
    // here.
    EXPECT_EQ(texel(m.getTexture(0), 0, 0), meshfix::textureTexel(0, 1));
    EXPECT_EQ(texel(m.getTexture(1), 2, 0), meshfix::lightmapTexel(2, 15));
}
