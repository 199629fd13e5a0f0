// 3DS chunks, STL facets and the RLE codec on small fixtures made here.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "LoaderTestSupport.h"
#include "fast_atof.h"
#include "loaders/C3DSMeshFileLoader.h"
#include "loaders/CSTLMeshFileLoader.h"
#include "loaders/rle.h"

using namespace loader_test;

namespace
{

// The stored length covers the 6 header bytes as well as the payload, so nested calls give parents
// that exactly enclose their children.
std::string chunk(u16 id, const std::string& payload)
{
    return Bytes().u16(id).u32v(static_cast<u32>(6 + payload.size())).raw(payload).s;
}

//! One object with one triangle (0,0,0) (1,0,0) (0,0,1) as stored, texture
//! coordinates, and the material group given.
std::string triangleObject(const std::string& groups)
{
    Bytes verts;
    verts.u16(3);
    for (f32 f : {0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 0.f, 1.f})
        verts.f32(f);
    Bytes tcs;
    tcs.u16(3);
    for (f32 f : {0.f, 0.25f, 1.f, 0.f, 0.f, 1.f})
        tcs.f32(f);
    // One face: its three corners and a flags word. The groups come after it inside the same face
    // chunk, so they count towards its length.
    const std::string faces = Bytes().u16(1).u16(0).u16(1).u16(2).u16(0).s + groups;
    const std::string mesh = chunk(0x4110, verts.s) + chunk(0x4140, tcs.s) + chunk(0x4120, faces);
    // The object's name, ended by a zero, stands ahead of its first child chunk.
    return chunk(0x4000, Bytes().text("obj").s + chunk(0x4100, mesh));
}

std::string material(const std::string& name, const std::string& extra = "")
{
    // The name comes first and then a pure red colour of three bytes; extra chunks join them
    // inside the same material.
    return chunk(0xAFFF, chunk(0xA000, Bytes().text(name).s) +
                             chunk(0xA020, chunk(0x0011, Bytes().u8(255).u8(0).u8(0).s)) + extra);
}

// The main chunk's header takes 6 bytes, so the editor chunk starts at byte 6 and its length lies
// in bytes 8 to 11. The test of broken chunks patches it there.
std::string file3ds(const std::string& content)
{
    return chunk(0x4D4D, chunk(0x3D3D, content));
}

} // namespace

TEST_F(LoaderTest, A3dsTriangleSwapsYAndZAndWindsItsIndicesBack)
{
    C3DSMeshFileLoader loader(smgr, fs);
    // The group names its material, then gives a count of 1 and the face number 0.
    const std::string group = chunk(0x4130, Bytes().text("red").u16(1).u16(0).s);
    // 50 percent transparency leaves an alpha of 127, the 0x7F expected in the vertex colour
    // below.
    const std::string transparency = chunk(0xA050, chunk(0x0030, Bytes().u16(50).s));
    Dropper m(loadBytes(&loader, file3ds(material("red", transparency) + triangleObject(group)), "t.3ds"));
    ASSERT_NE(m.mesh, nullptr);
    ASSERT_EQ(m.mesh->getMeshBufferCount(), 1u);
    auto* mb = static_cast<CMeshBuffer<video::S3DVertex>*>(m.mesh->getMeshBuffer(0));
    ASSERT_EQ(mb->Vertices.size(), 3u);
    // Stored as (0,0,1). The vertices keep their order; only the two axes change places.
    EXPECT_EQ(mb->Vertices[2].Position, core::vector3df(0, 1, 0));
    // The second coordinate is turned over: 1 - 0.25 = 0.75.
    EXPECT_EQ(mb->Vertices[0].TCoords, core::vector2df(0, 0.75f));
    // Exchanging two axes mirrors the triangle, so the corners 0, 1, 2 become 0, 2, 1 to face the
    // same way again.
    EXPECT_EQ(mb->Indices[1], 2);
    EXPECT_EQ(mb->Indices[2], 1);
    // (P1 - P0) x (P2 - P0) with P1 = (1,0,0), P2 = (0,1,0).
    EXPECT_EQ(mb->Vertices[1].Normal, core::vector3df(0, 0, 1));
    EXPECT_EQ(mb->Material.MaterialType, video::EMT_TRANSPARENT_VERTEX_ALPHA);
    EXPECT_EQ(mb->Vertices[0].Color.color, 0x7FFF0000u);
}

TEST_F(LoaderTest, A3dsGroupSkipsFaceNumbersPastItsFacesAndUnknownMaterials)
{
    C3DSMeshFileLoader loader(smgr, fs);
    // The first group lists faces 0 and 7 of an object that has just face 0, so one triangle
    // remains. No material is called "blue", so that group adds nothing but its log line.
    const std::string groups =
        chunk(0x4130, Bytes().text("red").u16(2).u16(0).u16(7).s) + chunk(0x4130, Bytes().text("blue").u16(1).u16(0).s);
    Dropper m(loadBytes(&loader, file3ds(material("red") + triangleObject(groups)), "g.3ds"));
    ASSERT_NE(m.mesh, nullptr);
    EXPECT_EQ(countsOf(m.mesh).triangles, 1u);
    EXPECT_TRUE(log.contains("Found no matching material for Group in 3ds file."));
}

TEST_F(LoaderTest, A3dsWithBrokenChunksGivesNullAndALogLine)
{
    C3DSMeshFileLoader loader(smgr, fs);
    const std::string good = file3ds(material("red") + triangleObject(""));
    std::string shortChunk = good;
    // A length of 3 is smaller than the 6 bytes of the header it includes.
    shortChunk[8] = 3; // the editor chunk's length below its header
    // Clears the upper bytes too, so that the little-endian value is exactly 3.
    shortChunk[9] = shortChunk[10] = shortChunk[11] = 0;
    std::string pastParent = good;
    // The true length is 145, which fits in the low byte. It becomes 255, while the main chunk has
    // just 145 bytes to give.
    pastParent[8] = static_cast<char>(0xFF); // the editor chunk past the main chunk
    const std::string textToEnd =
        Bytes().u16(0x4D4D).u32v(6 + 6 + 3).u16(0x4000).u32v(6 + 3).raw("abc").s; // a name without its zero
    for (const std::string& bytes : {shortChunk, pastParent, textToEnd}) {
        // Without this the line logged for one case would satisfy the check of the next.
        log.Texts.clear();
        EXPECT_EQ(loadBytes(&loader, bytes, "bad.3ds"), nullptr);
        EXPECT_TRUE(log.contains("Damaged chunk structure in 3ds file.")) << log.all();
    }
    // The id is one below that of the main chunk, so the bytes are not taken for a 3DS file at
    // all.
    EXPECT_EQ(loadBytes(&loader, chunk(0x4D4C, ""), "notmain.3ds"), nullptr);
    // Materials and no object: a frame without buffers and a zero box.
    Dropper empty(loadBytes(&loader, file3ds(material("red")), "empty.3ds"));
    ASSERT_NE(empty.mesh, nullptr);
    EXPECT_EQ(countsOf(empty.mesh).buffers, 0u);
    EXPECT_EQ(empty.mesh->getBoundingBox().MaxEdge, core::vector3df(0, 0, 0));
}

TEST_F(LoaderTest, A3dsKeyframerIsWalkedWithItsLinesAndLeavesTheMeshAlone)
{
    C3DSMeshFileLoader loader(smgr, fs);
    const std::string content = material("red") + triangleObject(chunk(0x4130, Bytes().text("red").u16(1).u16(0).s));
    // A track starts with 14 bytes that end in the key count. A key takes 6 bytes and three
    // floats, and one float more in a 0xB021 track, so two keys there make 44 bytes.
    const auto track = [](u16 id, u32 keys) {
        Bytes t;
        t.u16(0).u32v(0).u32v(0).u32v(keys);
        for (u32 k = 0; k < keys; ++k) {
            t.u32v(k).u16(0);
            if (id == 0xB021)
                t.f32(1.f);
            t.f32(1.f).f32(2.f).f32(3.f);
        }
        return chunk(id, t.s);
    };
    const std::string header = chunk(0xB00A, Bytes().u16(5).text("MAXSCENE").u32v(100).s);
    // Holds three full tracks, one of them without keys, and a fourth of just two bytes. The short
    // one still logs its line, hence four track lines in the expected list.
    const std::string node =
        chunk(0xB002, chunk(0xB030, Bytes().u16(0).s) + chunk(0xB010, Bytes().text("obj").u16(0).u16(0).u16(65535).s) +
                          chunk(0xB013, Bytes().f32(0).f32(0).f32(0).s) + chunk(0xB014, std::string(24, '\0')) +
                          chunk(0xB015, Bytes().f32(0).s) + track(0xB020, 1) + track(0xB021, 2) + track(0xB022, 0) +
                          chunk(0xB021, Bytes().u16(0).s)); // a track cut short
    // The last chunk has an id for which no line is expected; the walk must step over it.
    const std::string walked = header + chunk(0xB008, Bytes().u32v(0).u32v(100).s) + chunk(0xB009, Bytes().u32v(0).s) +
                               node + chunk(0xB0FF, "x");

    // The same content without a keyframer gives the vertices that the other loads are measured
    // against.
    Dropper plain(loadBytes(&loader, chunk(0x4D4D, chunk(0x3D3D, content)), "plain.3ds"));
    ASSERT_NE(plain.mesh, nullptr);
    ASSERT_EQ(plain.mesh->getMeshBufferCount(), 1u);
    // Points into the buffer of plain, which lives until the end of the test.
    const auto* expected = static_cast<const video::S3DVertex*>(plain.mesh->getMeshBuffer(0)->getVertices());
    // The keyframer's header has to come first and be complete. If another chunk precedes it, or
    // it is cut short, the walk ends there and the node after it logs nothing, yet the mesh still
    // loads.
    const struct
    {
        const char* what;
        std::string keyframer;
        std::vector<std::string> lines;
    } cases[] = {
        {"whole",
         walked,
         {"Load frame chunk.", "Load keyframe header.", "Load keyframe segment.", "Load keyframe current time.",
          "Load object tag.", "Load node ID.", "Load keyframe node header.", "Load pivot point.", "Load bounding box.",
          "Load morph smooth.", "Load track chunk.", "Load track chunk.", "Load track chunk.", "Load track chunk."}},
        {"no header first", chunk(0xB008, Bytes().u32v(0).u32v(100).s) + header, {"Load frame chunk."}},
        {"header cut short", chunk(0xB00A, Bytes().u16(5).s) + node, {"Load frame chunk.", "Load keyframe header."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.Texts.clear();
        Dropper m(loadBytes(&loader, chunk(0x4D4D, chunk(0x3D3D, content) + chunk(0xB000, c.keyframer)), "kf.3ds"));
        ASSERT_NE(m.mesh, nullptr) << log.all();
        ASSERT_EQ(m.mesh->getMeshBufferCount(), 1u);
        const IMeshBuffer* mb = m.mesh->getMeshBuffer(0);
        ASSERT_EQ(mb->getVertexCount(), 3u);
        // Compares whole vertices bit by bit, so normals, colours and texture coordinates count as
        // well as positions.
        EXPECT_EQ(std::memcmp(mb->getVertices(), expected, 3 * sizeof(video::S3DVertex)), 0);
        // The keyframer comes last: every line from its first on is its own.
        std::vector<std::string> keyframer;
        bool in = false;
        for (const std::string& t : log.Texts) {
            in = in || t == "Load frame chunk.";
            if (in)
                keyframer.push_back(t);
        }
        EXPECT_EQ(keyframer, c.lines);
    }
}

namespace
{

// Writes an 80-byte header, the count and one 50-byte record for each attribute word, so n records
// make 84 + 50 * n bytes. The count is a separate argument so that it can disagree with the
// records.
std::string stlBinary(const std::vector<u16>& attributes, u32 count)
{
    Bytes b;
    b.raw(std::string(80, 'x')).u32v(count);
    // Facet k lies at height k, which lets a test find the last facet through the bounding box.
    f32 z = 0;
    for (u16 a : attributes) {
        // The normal comes first, followed by the three corners.
        for (f32 f : {0.f, 0.f, 1.f, 0.f, 0.f, z, 1.f, 0.f, z, 0.f, 1.f, z})
            b.f32(f);
        b.u16(a);
        z += 1;
    }
    return b.s;
}

// Ends without a line feed, so that each case decides what comes after "endfacet".
const char* const FACET = "facet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\nendloop\nendfacet";

} // namespace

TEST_F(LoaderTest, StlFormsSizesAndColours)
{
    CSTLMeshFileLoader loader;
    struct Case
    {
        std::string bytes;
        bool loads;
        // Compared only when the file loads.
        u32 triangles;
    };
    const std::string ascii = std::string("solid s\n") + FACET + "\n";
    // A file that begins with "solid" is binary only if its size fits its count: two records with
    // a count of 2 make 84 + 100 = 184 bytes, while a count of 3 would need 234 and leaves it as
    // text. Text counts as whole once "endsolid" has been seen.
    const Case cases[] = {
        {"solid", false, 0},                                      // 5 bytes
        {stlBinary({}, 0), true, 0},                              // 84 bytes: header and count only
        {"solid a\nendsolid a\n", true, 0},                       // no facet
        {ascii + "endsolid s\n" + FACET, true, 1},                // after endsolid nothing counts
        {std::string("solid s\n") + FACET, false, 0},             // ends right after endfacet: cut short
        {ascii, false, 0},                                        // a line feed and no endsolid
        {stlBinary({0, 0}, 2) + std::string(49, '\0'), true, 2},  // a partial record past the count is left out
        {stlBinary({0, 0, 0}, 2), true, 3},                       // records past the count are read too
        {stlBinary({0, 0}, 7), false, 0},                         // fewer records than counted: cut short
        {"solid" + stlBinary({0, 0}, 2).substr(5), true, 2},      // "solid" header, size of its records: binary
        {"solid" + stlBinary({0, 0}, 3).substr(5), false, 0},     // other size: text without "endsolid"
        {stlBinary({0, 0}, 2).substr(0, 84 + 50 + 30), false, 0}, // the last counted record cut short
        {"SOLID s\n" + stlBinary({0}, 1).substr(8), true, 1},     // upper case: binary
        {"solid s\nfacet normal 0 0 1 outer loop vertex 0 0 0 vertex 1 0 0 vertex 0 1 0 endloop endfacet endsolid",
         true, 1}, // one line, the last word at the very end
        {"solid s\nfacet normal 0 0 1\nouter loop\nvertexes 0 0 0\nvertex 1 0 0\nvertex 0 1 0\nendloop\nendfacet\n"
         "endsolid",
         false, 0}, // a keyword with more letters is another word
    };
    int n = 0;
    for (const Case& c : cases) {
        // Names the case by its place in the table, since the binary ones cannot be printed
        // usefully.
        SCOPED_TRACE(n++);
        Dropper m(loadBytes(&loader, c.bytes, "c.stl"));
        ASSERT_EQ(m.mesh != nullptr, c.loads);
        if (m.mesh) {
            EXPECT_EQ(countsOf(m.mesh).triangles, c.triangles);
            EXPECT_EQ(countsOf(m.mesh).buffers, 1u);
        }
    }
    // The top bit says that a colour is present, with five bits each for red, green and blue below
    // it. 0xFC00 is full red, 0x8421 has 1 in each channel, which widens to 8, and 0x7C00 lacks
    // the top bit and gives white.
    EXPECT_EQ(stlFacetColor(0xFC00).color, 0xFFFF0000u);
    EXPECT_EQ(stlFacetColor(0x8421).color, 0xFF080808u);
    EXPECT_EQ(stlFacetColor(0x7C00).color, 0xFFFFFFFFu);
}

TEST_F(LoaderTest, StlNumbersReadAsTheEnginesDecimalReaderDoes)
{
    CSTLMeshFileLoader loader;
    // Covers signs, both cases of the exponent letter and a unit stuck to a number. The "mm" must
    // be skipped with its word, or the 0 after it would not be read as a number.
    const std::string text =
        "solid n\nfacet normal 0 0 0\nouter loop\nvertex -0.5 2.5e-3 7\nvertex 1.25e+02 -3E+1 4e-2\n"
        "vertex 1e5 4.5mm 0\nendloop\nendfacet\nendsolid n\n";
    Dropper m(loadBytes(&loader, text, "n.stl"));
    ASSERT_NE(m.mesh, nullptr);
    auto* mb = static_cast<CMeshBuffer<video::S3DVertex>*>(m.mesh->getMeshBuffer(0));
    EXPECT_FLOAT_EQ(mb->Vertices[0].Position.X, -0.5f);
    EXPECT_FLOAT_EQ(mb->Vertices[0].Position.Y, 0.0025f);
    EXPECT_FLOAT_EQ(mb->Vertices[0].Position.Z, 7.f);
    EXPECT_FLOAT_EQ(mb->Vertices[1].Position.X, 125.f);
    EXPECT_FLOAT_EQ(mb->Vertices[1].Position.Y, -30.f);
    EXPECT_FLOAT_EQ(mb->Vertices[1].Position.Z, 0.04f);
    EXPECT_FLOAT_EQ(mb->Vertices[2].Position.X, 100000.f);
    EXPECT_FLOAT_EQ(mb->Vertices[2].Position.Y, 4.5f) << "the number ends where the digits do";
    // A zero normal is a finite number, so it is kept and not worked out from the corners.
    EXPECT_EQ(mb->Vertices[0].Normal, core::vector3df(0, 0, 0));
}

TEST_F(LoaderTest, StlTextWithoutANumberWhereOneBelongsIsRefusedNamingTheLine)
{
    CSTLMeshFileLoader loader;
    const struct
    {
        const char* normal;
        const char* third;
        const char* line;
    } cases[] = {
        {"0 0 1", "0 blah 0", "line 7"}, // the third vertex
        {"0 0 1", "0 0 -", "line 7"},    // a sign alone
        {"0 0 1", "0 -. 0", "line 7"},   // a sign and a point, no digit
        {"0 0 1", "0 0 e5", "line 7"},   // an exponent without digits before it
        {"0 0 1", "0 0 +3", "line 7"},   // a leading '+' is not read
        {"0 0 1", "0 1", "line 8"},      // a number missing: the next word is no number
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.third);
        const std::string text = std::string("solid n\n\nfacet normal ") + c.normal +
                                 "\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex " + c.third +
                                 "\nendloop\nendfacet\nendsolid n\n";
        log.Texts.clear();
        EXPECT_EQ(loadBytes(&loader, text, "bad.stl"), nullptr);
        EXPECT_TRUE(log.contains("STL file refused: a facet has no number where one belongs")) << log.all();
        // Looks for the end of the file name only, because the folder in front of it differs from
        // run to run.
        EXPECT_NE(log.all().find(std::string("bad.stl ") + c.line), std::string::npos) << log.all();
    }
}

TEST_F(LoaderTest, StlTextNormalsThatAreNoFiniteNumbersAreRecomputed)
{
    // CAD tools write "nan" for degenerate facets; a missing or unreadable
    // normal is the loader's to recompute from the vertices, every facet
    // loads.
    CSTLMeshFileLoader loader;
    // Some entries have fewer than three numbers, so "outer" follows too early and must still be
    // found as a keyword. 1.0e39 is beyond the range of a 32-bit float and counts as not finite.
    for (const char* normal :
         {"nan nan nan", "-nan nan nan", "inf -inf 0", "0 0 NaN", "0 x 1", "", "0 0", "1.0e39 0 0"}) {
        SCOPED_TRACE(normal);
        const std::string facet = std::string("facet normal ") + normal +
                                  "\n outer loop\n  vertex 0 0 0\n  vertex 2 0 0\n  vertex 0 2 0\n endloop\nendfacet\n";
        // A degenerate facet too: its normal is zero, and finite.
        const std::string text = "solid cad\n" + facet + facet +
                                 "facet normal nan nan nan\nouter loop\nvertex 1 1 1\nvertex 1 1 1\nvertex 1 1 1\n"
                                 "endloop\nendfacet\nendsolid cad\n";
        Dropper m(loadBytes(&loader, text, "cad.stl"));
        ASSERT_NE(m.mesh, nullptr);
        auto* mb = static_cast<CMeshBuffer<video::S3DVertex>*>(m.mesh->getMeshBuffer(0));
        ASSERT_EQ(mb->Vertices.size(), 9u);
        // The edges (2,0,0) and (0,2,0) have the cross product (0,0,4), which normalised is
        // (0,0,1).
        for (u32 i = 0; i < 6; ++i)
            EXPECT_EQ(mb->Vertices[i].Normal, core::vector3df(0, 0, 1)) << i;
        // All three corners coincide, so the cross product has no length; dividing by it would
        // give NaN.
        for (u32 i = 6; i < 9; ++i)
            EXPECT_EQ(mb->Vertices[i].Normal, core::vector3df(0, 0, 0)) << i;
    }
    // A normal that is given stays as read, not normalised.
    Dropper kept(loadBytes(&loader,
                           "solid k\nfacet normal 0 0 -3\nouter loop\nvertex 0 0 0\nvertex 2 0 0\nvertex 0 2 0\n"
                           "endloop\nendfacet\nendsolid k\n",
                           "k.stl"));
    ASSERT_NE(kept.mesh, nullptr);
    // This normal has length 3 and points away from the (0,0,1) the corners would give, so either
    // normalising or recomputing it would show.
    EXPECT_EQ(static_cast<CMeshBuffer<video::S3DVertex>*>(kept.mesh->getMeshBuffer(0))->Vertices[0].Normal,
              core::vector3df(0, 0, -3));
    // Without "outer" after the normal the facet is still refused.
    EXPECT_EQ(loadBytes(&loader,
                        "solid b\nfacet normal 0 0 1 0 loop\nvertex 0 0 0\nvertex 2 0 0\nvertex 0 2 0\n"
                        "endloop\nendfacet\nendsolid b\n",
                        "b.stl"),
              nullptr);
}

TEST_F(LoaderTest, StlNumbersOfEveryShapeGiveTheDecimalReadersBits)
{
    // Digit runs around eight long before and after the point, signs,
    // exponents, bare points and trailing letters, each in the middle of a
    // long file and at its very end.
    const char* const numbers[] = {"0",
                                   "7",
                                   "-3",
                                   "12345678",
                                   "1234567",
                                   "-98765432",
                                   "123456789012",
                                   "0.5",
                                   "-0.25",
                                   "1.1234567",
                                   "2.12345678",
                                   "3.123456789",
                                   "-4.5e-3",
                                   "6.02e23",
                                   "5.",
                                   ".75",
                                   "-.5",
                                   "1.5x",
                                   "2E+1",
                                   "-7e+0",
                                   "0012.0034",
                                   "4294967296",
                                   "1e5",
                                   "99999999.9",
                                   "0.00000001",
                                   "-12.000000000001"};
    CSTLMeshFileLoader loader;
    for (bool atEnd : {false, true}) {
        std::string text = "solid n\n";
        // Each number stands in three places: twice in the first vertex and once as the last word
        // before "endloop".
        for (const char* n : numbers)
            text += std::string("facet normal 0 0 0 outer loop vertex ") + n + " 0 " + n + " vertex 0 0 0 vertex 0 0 " +
                    n + " endloop endfacet\n";
        // The last facet's last words meet the end of the data.
        text.pop_back();
        // Either "endsolid" is the last word of the data, or 64 blanks keep the words well away
        // from the end.
        text += atEnd ? " endsolid" : "\nendsolid n\n" + std::string(64, ' ');
        Dropper m(loadBytes(&loader, text, "n.stl"));
        ASSERT_NE(m.mesh, nullptr);
        auto* mb = static_cast<CMeshBuffer<video::S3DVertex>*>(m.mesh->getMeshBuffer(0));
        // Three vertices for each number: 26 numbers give 78.
        ASSERT_EQ(mb->Vertices.size(), 3 * (sizeof numbers / sizeof numbers[0]));
        for (size_t i = 0; i < sizeof numbers / sizeof numbers[0]; ++i) {
            // The engine's own reader sets the expected value from the same text, so letters after
            // the digits and long digit runs have to be treated alike.
            const f32 expected = core::fast_atof(numbers[i]);
            const core::vector3df& v = mb->Vertices[3 * i].Position;
            // Compares bits and not values, so a difference in the last place fails, as does a
            // zero of the other sign.
            EXPECT_EQ(std::memcmp(&v.X, &expected, 4), 0) << numbers[i] << ": " << v.X << " vs " << expected;
            EXPECT_EQ(std::memcmp(&v.Z, &expected, 4), 0) << numbers[i];
            EXPECT_EQ(std::memcmp(&mb->Vertices[3 * i + 2].Position.Z, &expected, 4), 0) << numbers[i];
        }
    }
}

TEST_F(LoaderTest, StlTokensReadTheSameWhereverTheyStand)
{
    // Two facets moved across 64-byte steps of the file one byte at a time,
    // with blanks of every kind, a number token longer than 64 bytes and a
    // keyword meeting the end of the data; and the same words ending in a
    // line feed without "endsolid" (cut short: null) or in blanks after it.
    const std::string longNumber = std::string(70, '0') + "1.25x";
    const std::string facets = "facet\tnormal 0.5 -0.25 " + longNumber +
                               "\r\n outer\vloop\fvertex 1 2 3 vertex -4.5e1 5 6\n\n\n"
                               "vertex 7 8 9 endloop endfacet facet normal 0 0 1 outer loop vertex 0 0 0 "
                               "vertex 1 0 0 vertex 0 1 0 endloop endfacet";
    CSTLMeshFileLoader loader;
    // 130 rounds go past two full 64-byte steps, so the words meet the borders in many alignments.
    for (u32 shift = 0; shift < 130; ++shift) {
        SCOPED_TRACE(shift);
        // The name grows by one letter each round, while 0 to 6 blanks vary the gap before the
        // first keyword.
        const std::string head = "solid " + std::string(shift, 'n') + "\n" + std::string(shift % 7, ' ');
        Dropper m(loadBytes(&loader, head + facets + "\nendsolid", "t.stl"));
        ASSERT_NE(m.mesh, nullptr);
        auto* mb = static_cast<CMeshBuffer<video::S3DVertex>*>(m.mesh->getMeshBuffer(0));
        ASSERT_EQ(mb->Vertices.size(), 6u);
        // Finite and not of unit length, so it must come through as written.
        EXPECT_EQ(mb->Vertices[0].Normal, core::vector3df(0.5f, -0.25f, 1.25f));
        EXPECT_EQ(mb->Vertices[0].Position, core::vector3df(1, 2, 3));
        EXPECT_EQ(mb->Vertices[1].Position, core::vector3df(-45, 5, 6));
        EXPECT_EQ(mb->Vertices[2].Position, core::vector3df(7, 8, 9));
        EXPECT_EQ(mb->Vertices[5].Position, core::vector3df(0, 1, 0));
        // The same facets load above; the missing "endsolid" alone makes the difference.
        EXPECT_EQ(loadBytes(&loader, head + facets + "\n", "t.stl"), nullptr);
        // Puts 0 to 64 blanks after the last keyword, so that it also ends exactly at the end of
        // the data.
        Dropper ended(loadBytes(&loader, head + facets + " endsolid" + std::string(shift % 65, ' '), "t.stl"));
        ASSERT_NE(ended.mesh, nullptr);
        EXPECT_EQ(ended.mesh->getMeshBuffer(0)->getVertexCount(), 6u);
    }
}

TEST_F(LoaderTest, StlOverTheIndexLimitContinuesInAFurtherBuffer)
{
    CSTLMeshFileLoader loader;
    // A buffer takes 65535 vertices, which is 21845 facets. One facet more spills its 3 vertices
    // into a second buffer.
    Dropper m(loadBytes(&loader, stlBinary(std::vector<u16>(21846, 0), 21846), "big.stl"));
    ASSERT_NE(m.mesh, nullptr);
    ASSERT_EQ(m.mesh->getMeshBufferCount(), 2u);
    EXPECT_EQ(m.mesh->getMeshBuffer(0)->getVertexCount(), 65535u);
    EXPECT_EQ(m.mesh->getMeshBuffer(1)->getVertexCount(), 3u);
    // Indices start again from 0 in the second buffer.
    EXPECT_EQ(m.mesh->getMeshBuffer(1)->getIndices()[2], 2);
    // The last facet is the one in the second buffer, so the mesh's box has to take in both.
    EXPECT_FLOAT_EQ(m.mesh->getBoundingBox().MaxEdge.Z, 21845.f);
}

TEST(Rle, KnownStreams)
{
    using namespace vdr::core;
    u8 out[512];
    // A first byte with its top bit set announces a run of the low seven bits plus one: 0x83 gives
    // 4 copies of 0x7A. The decoder reports all 4 although the output size passed is 2.
    const u8 run[] = {0x83, 0x7A};
    EXPECT_EQ(rle_decode(run, 2, out, 2), 4);
    EXPECT_EQ(out[1], 0x7A);
    // 0x01 stands for two bytes copied as they are. 0x85 opens a run, but its value is missing, so
    // nothing is added and the result is 2.
    const u8 cut[] = {0x01, 'a', 'b', 0x85};
    EXPECT_EQ(rle_decode(cut, 4, out, 512), 2);
    EXPECT_EQ(rle_decode(cut, 0, out, 512), 0);
    EXPECT_EQ(rle_encode(cut, 0, out, 512), 0);

    const u8 aaab[] = {'A', 'A', 'A', 'B'};
    ASSERT_EQ(rle_encode(aaab, 4, out, 512), 4);
    // Three equal bytes become a run with the head 0x80 + 3 - 1 = 0x82, and the single byte a
    // literal with the head 0.
    EXPECT_EQ(std::vector<u8>(out, out + 4), (std::vector<u8>{0x82, 'A', 0x00, 'B'}));
    const u8 abccd[] = {'A', 'B', 'C', 'C', 'D'};
    ASSERT_EQ(rle_encode(abccd, 5, out, 512), 6);
    // A pair inside other bytes stays in the literal: one head and 5 bytes make 6, whereas
    // splitting it into literal, run and literal would take 7.
    EXPECT_EQ(std::vector<u8>(out, out + 6), (std::vector<u8>{0x04, 'A', 'B', 'C', 'C', 'D'}));
    std::vector<u8> same(300, 'v');
    ASSERT_EQ(rle_encode(same.data(), 300, out, 512), 6);
    // A run holds at most 128 bytes, so 300 is split into 128, 128 and 44; the last head is 0x80 +
    // 43 = 0xAB.
    EXPECT_EQ(std::vector<u8>(out, out + 6), (std::vector<u8>{0xFF, 'v', 0xFF, 'v', 0xAB, 'v'}));
}

TEST(Rle, RandomBuffersRoundTrip)
{
    using namespace vdr::core;
    // A fixed seed repeats the same buffers on each run with the same library, so a failing round
    // can be found again.
    srand(45);
    for (int round = 0; round < 200; ++round) {
        // Sizes run from 0 to 1999, so the empty buffer is within range.
        const int size = rand() % 2000;
        std::vector<u8> in(static_cast<size_t>(size));
        // Runs and noise mixed.
        for (int i = 0; i < size; ++i)
            in[static_cast<size_t>(i)] = static_cast<u8>(rand() % 4 == 0 ? rand() : (i / (1 + rand() % 50)) & 3);
        // Twice the input and 16 more leaves the packed form ample room. The spare byte gives back
        // some storage even for a size of 0.
        std::vector<u8> packed(static_cast<size_t>(size) * 2 + 16), back(static_cast<size_t>(size) + 1);
        const s32 n = rle_encode(in.data(), size, packed.data(), static_cast<s32>(packed.size()));
        // The decoder is told the exact size, so the return value also shows that nothing is
        // missing or left over.
        ASSERT_EQ(rle_decode(packed.data(), n, back.data(), size), size);
        // Takes off the spare byte, which would make the vectors differ in length.
        back.resize(static_cast<size_t>(size));
        ASSERT_EQ(back, in) << "round " << round;
    }
}
