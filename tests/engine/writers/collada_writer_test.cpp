// The Collada writer: the document byte for byte for a small mesh, the
// shared arrays and per-buffer ranges for mixed vertex layouts, what it
// refuses, and the document read by xmllint and by assimp.

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "VectorMeshBuffer.h"
#include "writers/CColladaMeshWriter.h"
#include "WriterTestSupport.h"

using namespace writer_test;

namespace
{

// Each test gets a fresh Collada writer from the base fixture, along with the log, driver and file
// system that the tests below use.
class ColladaWriter : public WriterTest<EMWT_COLLADA>
{
protected:
    //! The document of the mesh; the mesh is dropped.
    std::wstring document(IMesh* mesh, s32 flags = 0)
    {
        const Written w = writeToMemory(writer, mesh, flags);
        // Takes over the caller's reference, so the mesh and its buffers must not be used after
        // this call. The check that follows is an EXPECT because gtest's ASSERT macros cannot be
        // used in a function that returns a value.
        mesh->drop();
        EXPECT_TRUE(w.Ok);
        return w.text();
    }
};

//! The text between the start tag that begins with head and its end tag.
std::wstring inner(const std::wstring& doc, const std::wstring& head, const std::wstring& name, size_t from = 0)
{
    // head is only a prefix of the start tag, so attributes such as count can be left off. A tag
    // that is not found gives a text that shows up plainly in the failed comparison.
    const size_t start = doc.find(head, from);
    if (start == std::wstring::npos)
        return L"(missing)";
    // Skips the rest of the start tag. The text ends at the first end tag of that name, so this
    // does not suit elements nested in others of the same name.
    const size_t open = doc.find(L'>', start) + 1;
    return doc.substr(open, doc.find(L"</" + name + L">", open) - open);
}

size_t countOf(const std::wstring& doc, const std::wstring& what)
{
    size_t n = 0;
    // Moves on by one character after each hit, so overlapping occurrences would count too.
    for (size_t p = doc.find(what); p != std::wstring::npos; p = doc.find(what, p + 1))
        ++n;
    return n;
}

} // namespace

TEST_F(ColladaWriter, WritesTheDocumentOfOneTriangleByteForByte)
{
    // golden() turns only leading pairs of blanks into tabs, so the double blanks between colour
    // values stay as they are, and the number rows are written flush left because they carry no
    // indentation. The array counts are numbers, not vertices: 3 vertices give 9 position values
    // and 6 texture coordinates. Each corner in the p element is one index per input, in the order
    // of the offsets: position, coordinate, normal.
    const std::wstring expected = golden(LR"(<?xml version="1.0"?>
<COLLADA xmlns="http://www.collada.org/2005/11/COLLADASchema" version="1.4.1">
  <asset>
    <contributor>
      <authoring_tool>Vuvudodo Vavava / VDR Scene Editor</authoring_tool>
    </contributor>
    <created>2008-01-31T00:00:00Z</created>
    <modified>2008-01-31T00:00:00Z</modified>
    <revision>1.0</revision>
  </asset>
  <library_materials>
    <material id="mat0" name="mat0">
      <instance_effect url="#mat0-fx" />
    </material>
  </library_materials>
  <library_effects>
    <effect id="mat0-fx" name="mat0-fx">
      <profile_COMMON>
        <technique sid="common">
          <blinn>
            <ambient>
              <color>1.000000  1.000000  1.000000  1.000000</color>
            </ambient>
            <diffuse>
              <color>1.000000  1.000000  1.000000  1.000000</color>
            </diffuse>
            <emission>
              <color>0.000000  0.000000  0.000000  0.000000</color>
            </emission>
            <specular>
              <color>1.000000  1.000000  1.000000  1.000000</color>
            </specular>
            <shininess>
              <float>0.000000</float>
            </shininess>
          </blinn>
        </technique>
      </profile_COMMON>
    </effect>
  </library_effects>
  <library_geometries>
    <geometry id="mesh" name="mesh">
      <mesh>
        <source id="mesh-Pos">
          <float_array id="mesh-Pos-array" count="9">
0.000000 0.000000 0.000000
1.000000 0.000000 0.000000
-0.500000 1234.500000 0.000000
</float_array>
          <technique_common>
            <accessor source="#mesh-Pos-array" count="3" stride="3">
              <param name="X" type="float" />
              <param name="Y" type="float" />
              <param name="Z" type="float" />
            </accessor>
          </technique_common>
        </source>
        <source id="mesh-TexCoord0">
          <float_array id="mesh-TexCoord0-array" count="6">
0.000000 0.000000
1.000000 0.000000
0.000000 1.000000
</float_array>
          <technique_common>
            <accessor source="#mesh-TexCoord0-array" count="3" stride="2">
              <param name="U" type="float" flow="OUT" />
              <param name="V" type="float" flow="OUT" />
            </accessor>
          </technique_common>
        </source>
        <source id="mesh-Normal">
          <float_array id="mesh-Normal-array" count="9">
0.000000 0.000000 1.000000
0.000000 0.000000 1.000000
0.000000 0.000000 1.000000
</float_array>
          <technique_common>
            <accessor source="#mesh-Normal-array" count="3" stride="3">
              <param name="X" type="float" flow="OUT" />
              <param name="Y" type="float" flow="OUT" />
              <param name="Z" type="float" flow="OUT" />
            </accessor>
          </technique_common>
        </source>
        <vertices id="mesh-Vtx">
          <input semantic="POSITION" source="#mesh-Pos" />
        </vertices>
        <triangles count="1" material="#mat0">
          <input semantic="VERTEX" source="#mesh-Vtx" offset="0" />
          <input semantic="TEXCOORD" source="#mesh-TexCoord0" offset="1" />
          <input semantic="NORMAL" source="#mesh-Normal" offset="2" />
          <p>0 0 0 1 1 1 2 2 2 </p>
        </triangles>
      </mesh>
    </geometry>
  </library_geometries>
</COLLADA>)");

    CMeshBuffer<video::S3DVertex>* mb = unitTriangle();
    // A negative fraction and a value above a thousand pin the number format: six decimals, a
    // leading sign and no digit grouping.
    mb->Vertices[2].Position.set(-0.5f, 1234.5f, 0);
    BufferListMesh* mesh = new BufferListMesh({mb});
    const Written w = writeToMemory(writer, mesh);
    mesh->drop();
    ASSERT_TRUE(w.Ok);
    // Must stop the test on failure, since the next line takes the first four bytes.
    ASSERT_GE(w.Bytes.size(), 4u);
    // The little-endian UTF-32 byte-order mark. text() skips these four bytes, so the comparison
    // with the golden document cannot notice a wrong mark.
    EXPECT_EQ(std::vector<u8>(w.Bytes.begin(), w.Bytes.begin() + 4), (std::vector<u8>{0xFF, 0xFE, 0, 0}));
    EXPECT_EQ(w.text(), expected);
    EXPECT_TRUE(log.contains("Writing mesh"));
}

TEST_F(ColladaWriter, MixedLayoutsShareArraysAndOffsetTheirIndices)
{
    // Layouts 1, 0, 1 with 2, 3 and 1 vertices: the second coordinates
    // hold the first and third buffers only.
    auto two = [](f32 x, f32 u2) {
        // x tells the vertices apart in the position array, and u2 does the same in the second
        // coordinates.
        return video::S3DVertex2TCoords(core::vector3df(x, 0, 0), core::vector3df(0, 1, 0), video::SColor(0),
                                        core::vector2df(0, 0), core::vector2df(u2, 0.25f));
    };
    IMeshBuffer* a = makeBuffer<video::S3DVertex2TCoords>({two(1, 0.5f), two(2, 0.75f)}, {0, 1, 1});
    IMeshBuffer* b = makeBuffer<video::S3DVertex>({vertex(3, 0, 0), vertex(4, 0, 0), vertex(5, 0, 0)}, {0, 1, 2});
    IMeshBuffer* c = makeBuffer<video::S3DVertex2TCoords>({two(6, 1.f)}, {0, 0, 0});
    const std::wstring doc = document(new BufferListMesh({a, b, c}));

    // All six vertices share one position array: (2 + 3 + 1) * 3 = 18 values.
    EXPECT_NE(doc.find(L"<float_array id=\"mesh-Pos-array\" count=\"18\">"), std::wstring::npos);
    EXPECT_EQ(inner(doc, L"<float_array id=\"mesh-TexCoord1-array\"", L"float_array"),
              L"\r0.500000 0.250000\r0.750000 0.250000\r1.000000 0.250000\r");
    EXPECT_NE(doc.find(L"<accessor source=\"#mesh-TexCoord1-array\" count=\"3\" stride=\"2\">"), std::wstring::npos);
    // One fourth input for each of the two buffers that have second coordinates.
    EXPECT_EQ(countOf(doc, L"source=\"#mesh-TexCoord1\" offset=\"3\""), 2u);

    const size_t second = doc.find(L"<triangles", doc.find(L"<triangles") + 1);
    const size_t third = doc.find(L"<triangles", second + 1);
    // A corner here is four numbers: position, first coordinate, normal, second coordinate. The
    // first three count all vertices of the earlier buffers, the fourth only those with second
    // coordinates. The third buffer thus starts at 2 + 3 = 5 for the shared arrays but at 2 for
    // the second coordinates, giving 5 5 5 2. The middle buffer starts at 2 and writes three
    // numbers a corner.
    EXPECT_EQ(inner(doc, L"<p>", L"p"), L"0 0 0 0 1 1 1 1 1 1 1 1 ");
    EXPECT_EQ(inner(doc, L"<p>", L"p", second), L"2 2 2 3 3 3 4 4 4 ");
    EXPECT_EQ(inner(doc, L"<p>", L"p", third), L"5 5 5 2 5 5 5 2 5 5 5 2 ");
    // Searching from the second and from the third element lands on the same hit only if nothing
    // lies between them. The count of two above rules out that both searches simply found nothing.
    EXPECT_EQ(doc.find(L"TexCoord1", second), doc.find(L"TexCoord1", third))
        << "the standard buffer has no fourth input";
}

TEST_F(ColladaWriter, EdgeMeshesKeepTheDocumentConsistent)
{
    struct Case
    {
        // The text shown with a failure, since all cases run through the same loop.
        const char* what;
        std::vector<IMeshBuffer*> buffers;
        // head is the beginning of a start tag, text the exact content expected up to its end tag.
        // The two lists below hold pieces that must or must not occur anywhere in the document.
        std::vector<std::pair<std::wstring, std::wstring>> expectInner; // head, text
        std::vector<std::wstring> present;
        std::vector<std::wstring> absent;
    };
    // The 7s and 9s are markers: they occur nowhere else in the mesh, so finding them in the
    // document would mean that a tangent vector was written.
    auto tangent = [](f32 x) {
        return video::S3DVertexTangents(core::vector3df(x, 0, 0), core::vector3df(0, 1, 0), video::SColor(0),
                                        core::vector2df(0.5f, 0.5f), core::vector3df(7, 7, 7),
                                        core::vector3df(9, 9, 9));
    };
    // Claims four vertices in a layout that the writer leaves out. These must not count towards
    // the offsets either: the triangle that follows this buffer in its case still begins at index
    // 0.
    vdrtest::VectorMeshBuffer* arrays = new (EMH_DEFAULT) vdrtest::VectorMeshBuffer();
    arrays->VertexType = video::EVT_COMPONENT_ARRAYS;
    arrays->VertexCount = 4;
    arrays->Indices = {0, 1, 2};

    vdrtest::VectorMeshBuffer* noData = new (EMH_DEFAULT) vdrtest::VectorMeshBuffer();
    noData->VertexCount = 3; // claimed, with no vertex data behind it
    noData->Indices = {0, 1, 2};

    std::vector<Case> cases;
    // The claimed count is not believed: the arrays come out empty, and the triangle goes because
    // its indices then name no vertex. The buffer still keeps its material and a triangles element
    // with count 0. An empty array holds just the line break and the five tabs before its end tag.
    cases.push_back({"a buffer claiming vertices it has no data for",
                     {noData},
                     {{L"<float_array id=\"mesh-Pos-array\"", L"\r\t\t\t\t\t"}},
                     {L"<triangles count=\"0\" material=\"#mat0\">", L"count=\"0\" stride=\"3\""},
                     {}});
    // The geometry and its vertices element are written even with nothing in them. The absent text
    // "<material" does not clash with library_materials, because there the angle bracket is
    // followed by another word.
    cases.push_back({"no buffers",
                     {},
                     {{L"<library_materials>", L"\r\t"}, {L"<float_array id=\"mesh-Pos-array\"", L"\r\t\t\t\t\t"}},
                     {L"count=\"0\" stride=\"3\"", L"<vertices id=\"mesh-Vtx\">"},
                     {L"<triangles", L"TexCoord1", L"<material"}});
    // The empty buffer comes first to show that it shifts nothing: the indices of the second
    // buffer still start at 0.
    cases.push_back(
        {"a buffer without vertices or indices",
         {makeBuffer<video::S3DVertex>({}, {}), unitTriangle()},
         {},
         {L"<triangles count=\"0\" material=\"#mat0\">", L"<p>\t\t\t\t\t</p>", L"<p>0 0 0 1 1 1 2 2 2 </p>"},
         {}});
    // 7 / 3 leaves two whole triangles, and the seventh index is ignored.
    cases.push_back(
        {"seven indices give two triangles",
         {makeBuffer<video::S3DVertex>({vertex(0, 0, 0), vertex(1, 0, 0), vertex(0, 1, 0)}, {0, 1, 2, 2, 1, 0, 1})},
         {{L"<p>", L"0 0 0 1 1 1 2 2 2 2 2 2 1 1 1 0 0 0 "}},
         {L"<triangles count=\"2\""},
         {}});
    cases.push_back({"tangent vertices write no tangents and no second coordinates",
                     {makeBuffer<video::S3DVertexTangents>({tangent(1), tangent(2), tangent(3)}, {0, 1, 2})},
                     {{L"<float_array id=\"mesh-TexCoord0-array\"", L"\r0.500000 0.500000\r0.500000 0.500000\r"
                                                                    L"0.500000 0.500000\r"}},
                     {L"<p>0 0 0 1 1 1 2 2 2 </p>"},
                     {L"7.000000", L"9.000000", L"TexCoord1"}});
    // Materials are numbered by the buffer's place in the mesh, skipped entries included, so the
    // third buffer is mat2 although it is the only one written. The material definition and the
    // reference to it must agree on that number.
    cases.push_back({"null and component-array buffers are left out, names keep the buffer number",
                     {nullptr, arrays, unitTriangle()},
                     {{L"<float_array id=\"mesh-Pos-array\"", L"\r0.000000 0.000000 0.000000\r"
                                                              L"1.000000 0.000000 0.000000\r"
                                                              L"0.000000 1.000000 0.000000\r"}},
                     {L"<material id=\"mat2\"", L"material=\"#mat2\"", L"<p>0 0 0 1 1 1 2 2 2 </p>"},
                     {L"mat0", L"mat1"}});
    // Index 5 is out of range for three vertices, which removes the whole triangle and not just
    // one corner. The count attribute has to follow: of two triangles, one is left.
    cases.push_back(
        {"a triangle naming a missing vertex is left out",
         {makeBuffer<video::S3DVertex>({vertex(0, 0, 0), vertex(1, 0, 0), vertex(0, 1, 0)}, {0, 1, 5, 2, 1, 0})},
         {{L"<p>", L"2 2 2 1 1 1 0 0 0 "}},
         {L"<triangles count=\"1\""},
         {L" 5 "}});

    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The new mesh takes over the case's buffers and document() drops it, so the pointers in
        // the case are dead after this line.
        const std::wstring doc = document(new BufferListMesh(c.buffers));
        // The element name is cut out of head, from behind the angle bracket to the first blank or
        // closing bracket: "<float_array id=..." gives "float_array", and "<p>" gives "p".
        for (const auto& [head, text] : c.expectInner)
            EXPECT_EQ(inner(doc, head, head.substr(1, head.find_first_of(L" >") - 1)), text);
        for (const std::wstring& p : c.present)
            EXPECT_NE(doc.find(p), std::wstring::npos);
        for (const std::wstring& a : c.absent)
            EXPECT_EQ(doc.find(a), std::wstring::npos);
        // The closing tag is exactly 10 characters long.
        EXPECT_EQ(doc.substr(doc.size() - 10), L"</COLLADA>") << "no line break at the end";
    }
}

TEST_F(ColladaWriter, MaterialColoursAndShininessComeFromTheDriverAttributes)
{
    CMeshBuffer<video::S3DVertex>* mb = unitTriangle();
    // SColor takes alpha first, while the document writes red, green, blue, alpha. Opaque red
    // therefore reads 1 0 0 1, and the emissive blue with alpha 0 reads 0 0 1 0, which would
    // expose any mix-up of the order.
    mb->Material.AmbientColor = video::SColor(255, 255, 0, 0);
    mb->Material.EmissiveColor = video::SColor(0, 0, 0, 255);
    mb->Material.Shininess = 20.5f;
    const std::wstring doc = document(new BufferListMesh({mb}));
    EXPECT_EQ(inner(doc, L"<ambient>", L"ambient"),
              L"\r\t\t\t\t\t\t\t<color>1.000000  0.000000  0.000000  1.000000</color>\r\t\t\t\t\t\t");
    EXPECT_NE(doc.find(L"<color>0.000000  0.000000  1.000000  0.000000</color>"), std::wstring::npos);
    EXPECT_NE(doc.find(L"<float>20.500000</float>"), std::wstring::npos);
    // Ambient first, then diffuse, emission, specular and shininess.
    EXPECT_LT(doc.find(L"<ambient>"), doc.find(L"<diffuse>"));
    EXPECT_LT(doc.find(L"<diffuse>"), doc.find(L"<emission>"));
    EXPECT_LT(doc.find(L"<emission>"), doc.find(L"<specular>"));
    EXPECT_LT(doc.find(L"<specular>"), doc.find(L"<shininess>"));
}

TEST_F(ColladaWriter, FlagsAndRepetitionGiveTheSameDocument)
{
    BufferListMesh* mesh = new BufferListMesh({unitTriangle()});
    const Written first = writeToMemory(writer, mesh, 0);
    // Sets every flag bit except the sign. The same writer is also used a second time here, so
    // anything kept from the first document would show as a difference.
    const Written flagged = writeToMemory(writer, mesh, 0x7FFFFFFF);
    // A second writer that has written nothing before must agree with the used one byte for byte.
    CColladaMeshWriter other(driver, fs);
    const Written again = writeToMemory(&other, mesh, 2);
    mesh->drop();
    EXPECT_EQ(first.Bytes, flagged.Bytes);
    EXPECT_EQ(first.Bytes, again.Bytes);
}

TEST_F(ColladaWriter, RefusesMissingInputAndReportsShortWrites)
{
    BufferListMesh* mesh = new BufferListMesh({unitTriangle()});
    expectRefusals(writer, mesh, 0, log);

    // Without a file system the writer must still fail in the ordinary way, with false and a log
    // entry.
    CColladaMeshWriter withoutFiles(driver, nullptr);
    // expectRefusals() has already caused the same message, so without clearing the log the check
    // below would pass on the old entry.
    log.Texts.clear();
    EXPECT_FALSE(writeToMemory(&withoutFiles, mesh).Ok);
    EXPECT_TRUE(log.contains("Could not write file"));
    mesh->drop();
}

namespace
{

//! The triangles of a Wavefront file as corner positions, in order.
std::vector<core::vector3df> objTriangleCorners(const std::string& text)
{
    // Faces refer back to the positions read so far, so a v line has to come before the faces that
    // use it.
    std::vector<core::vector3df> positions;
    std::vector<core::vector3df> corners;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream l(line);
        std::string tag;
        l >> tag;
        if (tag == "v") {
            core::vector3df p;
            l >> p.X >> p.Y >> p.Z;
            positions.push_back(p);
        } else if (tag == "f") {
            std::string corner;
            while (l >> corner) {
                // stoul stops at the first character that is not a digit, so "3/1/2" gives 3, the
                // position index. Wavefront indices start at 1, hence the subtraction.
                const size_t i = std::stoul(corner) - 1;
                // An index out of range yields a point far outside the test's coordinates, which
                // lie within 10 of zero. It then fails the comparison instead of reading past the
                // end.
                corners.push_back(i < positions.size() ? positions[i] : core::vector3df(-999, -999, -999));
            }
        }
    }
    return corners;
}

} // namespace

TEST_F(ColladaWriter, XmllintAndAssimpReadTheDocument)
{
    if (!haveTool("/usr/bin/xmllint") || !haveTool("/usr/bin/iconv") || !haveTool("/usr/bin/assimp"))
        GTEST_SKIP() << "xmllint (libxml2-utils), iconv or assimp (assimp-utils) not installed";

    // A fixed seed repeats the same sequence on each run with the same C library.
    std::srand(46);
    std::vector<core::vector3df> corners;
    std::vector<IMeshBuffer*> buffers;
    // Three buffers of 10 triangles give 3 * 10 * 3 = 90 corners, enough to show a wrong index
    // offset between buffers.
    for (int b = 0; b < 3; ++b) {
        std::vector<video::S3DVertex> vertices;
        std::vector<u16> indices;
        for (int v = 0; v < 12; ++v)
            vertices.push_back(vertex(unitRandom() * 10, unitRandom() * 10, unitRandom() * 10));
        for (int t = 0; t < 10; ++t)
            for (int k = 0; k < 3; ++k) {
                indices.push_back(static_cast<u16>(std::rand() % 12));
                // Records the expected position of each corner in the order written. Comparing
                // positions and not indices leaves the other tool free to renumber or merge
                // vertices.
                corners.push_back(vertices[indices.back()].Position);
            }
        if (b == 1) {
            // Four numbers a corner: the offsets must be read.
            std::vector<video::S3DVertex2TCoords> two;
            for (const video::S3DVertex& v : vertices)
                two.emplace_back(v.Position, v.Normal, v.Color, v.TCoords, core::vector2df(0.25f, 0.75f));
            buffers.push_back(makeBuffer(two, indices));
        } else {
            buffers.push_back(makeBuffer(vertices, indices));
        }
    }
    BufferListMesh* mesh = new BufferListMesh(buffers);
    const Written w = writeToMemory(writer, mesh);
    mesh->drop();
    ASSERT_TRUE(w.Ok);

    std::string utf8;
    // The document is UTF-32 and its XML declaration names no encoding. UTF-8 is what XML assumes
    // in that case, so the converted file needs no change to its header.
    ASSERT_TRUE(xmltest::iconvText(w.bytes(), "UTF-32", "UTF-8", utf8));
    ASSERT_TRUE(xmltest::writeWholeFile(path("mesh.dae"), utf8));
    // This checks that the XML is well-formed, not that it follows the Collada schema.
    EXPECT_EQ(runTool("/usr/bin/xmllint", {"--noout", path("mesh.dae")}).status, 0) << "well-formed";

    // The writer makes no scene; assimp wants one that places the geometry.
    const std::string scene = "<library_visual_scenes><visual_scene id=\"scene\"><node id=\"node\">"
                              "<instance_geometry url=\"#mesh\"/></node></visual_scene></library_visual_scenes>"
                              "<scene><instance_visual_scene url=\"#scene\"/></scene>";
    // The scene has to go inside the root element, so it is inserted just before the last closing
    // tag. Its url "#mesh" matches the geometry id the writer uses.
    const size_t end = utf8.rfind("</COLLADA>");
    ASSERT_NE(end, std::string::npos);
    ASSERT_TRUE(xmltest::writeWholeFile(path("scene.dae"), utf8.substr(0, end) + scene + "</COLLADA>"));
    // The result is judged by the exported corners and not by the tool's exit status.
    runTool("/usr/bin/assimp", {"export", path("scene.dae"), path("scene.obj")});
    const std::vector<core::vector3df> theirs = objTriangleCorners(xmltest::readWholeFile(path("scene.obj")));
    // Stops the test on a mismatch, because the loop below indexes both lists with one counter.
    ASSERT_EQ(theirs.size(), corners.size());
    // Six decimals can move a coordinate by up to 0.0000005, so exact equality cannot be expected;
    // the tolerance of 0.00001 leaves room for that and for the export's own rounding.
    for (size_t i = 0; i < corners.size(); ++i)
        EXPECT_TRUE(theirs[i].equals(corners[i], 1e-5f)) << "corner " << i;
}
