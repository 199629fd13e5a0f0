// The STL writer: both forms byte for byte for small meshes, the mesh's
// name from the mesh cache, what it refuses, and every STL sample of the
// corpus written and read back by the engine's loader, admesh and assimp.

#include <cmath>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "IMeshCache.h"
#include "IWriteFile.h"
#include "SAnimatedMesh.h"
#include "VectorMeshBuffer.h"
#include "WriterTestSupport.h"
#include "loaders/CSTLMeshFileLoader.h"
#include "writers/CSTLMeshWriter.h"

using namespace writer_test;

namespace
{

// Held as an s32 so that it can stand beside 0, the ASCII form, in the braced lists that run a
// test in both forms.
const s32 BINARY = CSTLMeshWriter::BINARY_FLAG;

class STLWriter : public WriterTest<EMWT_STL>
{
protected:
    //! Puts the mesh into the mesh cache under the name.
    void cache(IMesh* mesh, const char* name)
    {
        // The cache takes animated meshes, so the static mesh goes in as the one frame of a
        // wrapper.
        SAnimatedMesh* animated = new (EMH_DEFAULT) SAnimatedMesh();
        animated->addMesh(mesh);
        smgr->getMeshCache()->addMesh(name, animated);
        // Gives up the reference that came with new; from here on the wrapper lives by the one the
        // cache holds.
        animated->drop();
    }
};

// Shifts put the low byte first whatever the byte order of the host: le32(1) gives 01 00 00 00.
// The string is built from a list of characters, so zero bytes don't end it early.
std::string le32(u32 v)
{
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
}

// Lays the raw bits of each value end to end, four bytes apiece, so that binary records are
// compared exactly: 1.0f is 0x3F800000 and comes out as 00 00 80 3F.
std::string floats(std::initializer_list<f32> values)
{
    std::string out;
    for (f32 f : values) {
        u32 bits;
        std::memcpy(&bits, &f, 4);
        out += le32(bits);
    }
    return out;
}

// The normal points against the cross product of the printed edges: (1,0,0) x (0,1,0) is (0,0,1),
// and the text has -1. A change of sign or of corner order in the writer shows here.
const char* const UnitTriangleFacet = "facet normal 0.000000 0.000000 -1.000000\n"
                                      "  outer loop\n"
                                      "    vertex 0.000000 0.000000 0.000000\n"
                                      "    vertex 1.000000 0.000000 0.000000\n"
                                      "    vertex 0.000000 1.000000 0.000000\n"
                                      "  endloop\n"
                                      "endfacet\n";

} // namespace

TEST_F(STLWriter, WritesBothFormsByteForByte)
{
    BufferListMesh* mesh = new BufferListMesh({unitTriangle()});
    // Must come before the writes, since both expected headers carry the name "tri".
    cache(mesh, "tri");

    const Written ascii = writeToMemory(writer, mesh);
    ASSERT_TRUE(ascii.Ok);
    // A blank line follows the name and another precedes the closing line, which has no line feed
    // of its own.
    EXPECT_EQ(ascii.bytes(), std::string("solid tri\n\n") + UnitTriangleFacet + "\nendsolid tri");

    const Written binary = writeToMemory(writer, mesh, BINARY);
    ASSERT_TRUE(binary.Ok);
    // The 10 characters of "binary tri" and 70 zeros fill the 80 byte header. Then come the facet
    // count, twelve floats for the normal and three corners, and two zero bytes, 134 bytes in all.
    const std::string expected = "binary tri" + std::string(70, '\0') + le32(1) +
                                 floats({0, 0, -1, 0, 0, 0, 1, 0, 0, 0, 1, 0}) + std::string(2, '\0');
    EXPECT_EQ(binary.bytes(), expected);
    EXPECT_TRUE(log.contains("Writing mesh"));
    mesh->drop();
}

TEST_F(STLWriter, WholeTrianglesOfPresentBuffersOnly)
{
    struct Case
    {
        const char* what;
        std::vector<IMeshBuffer*> buffers;
        u32 facets;
        u32 lineFeedsAfterFacets; // one per present buffer
    };
    // The indices split into 0 1 2 and 2 1 3, and the seventh is left over. Being a lambda, it
    // gives each case a buffer of its own.
    auto square = [] {
        return makeBuffer<video::S3DVertex>({vertex(0, 0, 0), vertex(1, 0, 0), vertex(0, 1, 0), vertex(1, 1, 0)},
                                            {0, 1, 2, 2, 1, 3, 0});
    };
    std::vector<Case> cases;
    cases.push_back({"seven indices give two triangles", {square()}, 2, 1});
    cases.push_back({"null buffers are skipped, empty ones keep their line feed",
                     {nullptr, makeBuffer<video::S3DVertex>({}, {}), square(), nullptr},
                     2,
                     2});
    // With three vertices the index 3 is out of range, so the whole first triangle goes and the
    // second stays. The binary count must then be 1, not the 2 that six indices would suggest.
    cases.push_back(
        {"a triangle naming a missing vertex is left out",
         {makeBuffer<video::S3DVertex>({vertex(0, 0, 0), vertex(1, 0, 0), vertex(0, 1, 0)}, {0, 1, 3, 0, 1, 2})},
         1,
         1});
    // The indices 0, 1, 2 are all below the claimed count, so a range check alone would let this
    // triangle through; the writer has to notice the absent data as well.
    vdrtest::VectorMeshBuffer* noData = new (EMH_DEFAULT) vdrtest::VectorMeshBuffer();
    noData->VertexCount = 3; // claimed, with no vertex data behind it
    noData->Indices = {0, 1, 2};
    cases.push_back({"a buffer claiming vertices it has no data for", {noData}, 0, 1});
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        BufferListMesh* mesh = new BufferListMesh(c.buffers);
        const Written ascii = writeToMemory(writer, mesh);
        const Written binary = writeToMemory(writer, mesh, BINARY);
        // Both results are already held in memory, so the mesh can go before the assertions, which
        // would leave the test without dropping it.
        mesh->drop();
        ASSERT_TRUE(ascii.Ok);
        ASSERT_TRUE(binary.Ok);

        const std::string text = ascii.bytes();
        size_t facets = 0;
        // Searches for the closing word with its line feed, because "facet" alone would match
        // twice in each facet.
        for (size_t p = text.find("endfacet\n"); p != std::string::npos; p = text.find("endfacet\n", p + 1))
            ++facets;
        EXPECT_EQ(facets, c.facets);
        // These meshes are not in the cache, so the name is empty and the text ends with the blank
        // after "endsolid".
        const std::string tail = std::string(c.lineFeedsAfterFacets, '\n') + "endsolid ";
        EXPECT_EQ(text.substr(text.size() - tail.size()), tail);

        const std::string bytes = binary.bytes();
        // 80 bytes of header and 4 of count, then 50 for each facet: two facets make 184 bytes. It
        // is an ASSERT because the substr below would throw on a result shorter than 80 bytes.
        ASSERT_EQ(bytes.size(), 84u + 50u * c.facets) << "the count matches the records";
        EXPECT_EQ(bytes.substr(80, 4), le32(c.facets));
    }
}

TEST_F(STLWriter, NormalsAndNames)
{
    // Degenerate: the normal stays zero.
    BufferListMesh* flat = new BufferListMesh(
        {makeBuffer<video::S3DVertex>({vertex(0, 0, 0), vertex(1, 1, 1), vertex(2, 2, 2)}, {0, 1, 2})});
    EXPECT_NE(writeToMemory(writer, flat).bytes().find("facet normal 0.000000 0.000000 0.000000\n"), std::string::npos);
    // The first record starts at byte 84, and its first 12 bytes are the normal.
    EXPECT_EQ(writeToMemory(writer, flat, BINARY).bytes().substr(84, 12), floats({0, 0, 0}));
    EXPECT_EQ(writeToMemory(writer, flat).bytes().substr(0, 8), "solid \n\n") << "not in the cache: no name";
    EXPECT_EQ(writeToMemory(writer, flat, BINARY).bytes().substr(0, 84), "binary " + std::string(73, '\0') + le32(1));

    // Lives on the stack, so unlike the meshes it is not dropped.
    CSTLMeshWriter orphan(nullptr);
    EXPECT_TRUE(writeToMemory(&orphan, flat).Ok) << "no scene manager: no name";
    EXPECT_EQ(writeToMemory(&orphan, flat).bytes().substr(0, 8), "solid \n\n");

    const std::string name73(73, 'n');
    // Cached only now, since the checks above need the mesh without a name. The name has 74
    // characters, one more than fits behind the 7 of "binary " in an 80 byte header.
    cache(flat, (name73 + "x").c_str());
    const std::string header = writeToMemory(writer, flat, BINARY).bytes().substr(0, 84);
    EXPECT_EQ(header, "binary " + name73 + le32(1)) << "cut to 73 bytes, no zero";
    EXPECT_EQ(writeToMemory(writer, flat).bytes().substr(0, 6 + 74), "solid " + name73 + "x") << "ASCII keeps it whole";
    flat->drop();
}

TEST_F(STLWriter, RefusesMissingInputAndReportsShortWrites)
{
    BufferListMesh* mesh = new BufferListMesh({unitTriangle(), unitTriangle()});
    // The helper holds the checks, so the trace is what tells which form a failure belongs to.
    for (s32 flags : {0, BINARY}) {
        SCOPED_TRACE(flags);
        expectRefusals(writer, mesh, flags, log);
    }
    mesh->drop();
}

namespace
{

//! Every triangle corner of a mesh's first frame, buffers in order.
std::vector<core::vector3df> corners(IAnimatedMesh* animated)
{
    // Going through the indices makes the result independent of how vertices are shared, so two
    // meshes compare equal when their triangles do.
    std::vector<core::vector3df> out;
    IMesh* mesh = animated->getMesh(0);
    for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b) {
        IMeshBuffer* mb = mesh->getMeshBuffer(b);
        // Written as i + 2 < count so that an unsigned count below 3 can't wrap around; leftover
        // indices are passed over.
        for (u32 i = 0; i + 2 < mb->getIndexCount(); i += 3)
            for (u32 k = 0; k < 3; ++k)
                out.push_back(mb->getPosition(mb->getIndices()[i + k]));
    }
    return out;
}

// Stricter than ==, which takes 0 and -0 for equal, and yet a NaN matches its own copy.
bool sameBits(f32 a, f32 b)
{
    return std::memcmp(&a, &b, 4) == 0;
}

//! Six decimals: the text lies within 5e-7 of the value, and reading it
//! back rounds once more to the nearest float.
bool nearAscii(f32 a, f32 b)
{
    // The second term is the gap to the next float. Near 1000 it is about 6.1e-5 and far outweighs
    // the 5e-7; near 1 it is about 1.2e-7.
    return std::fabs(a - b) <= 5e-7f + std::fabs(std::nextafter(a, INFINITY) - a);
}

//! admesh's count of facets read, or -1 when it read none.
long admeshFacets(const std::string& file)
{
    const std::string out = runTool("/usr/bin/admesh", {file}).out;
    const size_t at = out.find("Number of facets");
    long n = -1;
    // Reads the number after the colon of that line. If none can be parsed, n stays -1, which no
    // facet count equals, so the caller's comparison fails.
    if (at != std::string::npos)
        std::sscanf(out.c_str() + out.find(':', at) + 1, "%ld", &n);
    return n;
}

//! The faces of every mesh in "assimp info FILE -r", or -1.
long assimpFaces(const std::string& file)
{
    std::istringstream in(runTool("/usr/bin/assimp", {"info", file, "-r"}).out);
    std::string line;
    long faces = -1;
    // The pattern has to match from the start of a line, so indented or longer labels are passed
    // over; of several matches the last one counts.
    while (std::getline(in, line)) {
        long n = 0;
        if (std::sscanf(line.c_str(), "Faces: %ld", &n) == 1)
            faces = n;
    }
    return faces;
}

} // namespace

TEST_F(STLWriter, EverySampleRoundTripsAndIndependentReadersAgree)
{
    const std::string folder = std::string(QBX_TESTDATA) + "/meshes/models/STL";
    if (!std::filesystem::is_directory(folder))
        GTEST_SKIP() << "STL samples not present under " << folder;
    // The tools are optional: without one, just its own comparisons fall away.
    const bool haveAdmesh = haveTool("/usr/bin/admesh");
    const bool haveAssimp = haveTool("/usr/bin/assimp");

    CSTLMeshFileLoader loader;
    int samples = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Any other regular file in the folder has to load, or the test stops there.
        if (!entry.is_regular_file() || entry.path().filename() == "SOURCE.md")
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        IAnimatedMesh* original = loadWith(&loader, fs, entry.path().string());
        ASSERT_NE(original, nullptr);
        const std::vector<core::vector3df> expected = corners(original);
        ++samples;

        for (s32 flags : {0, BINARY}) {
            const std::string written = path(flags ? "binary.stl" : "ascii.stl");
            io::IWriteFile* file = fs->createAndWriteFile(written.c_str());
            ASSERT_NE(file, nullptr);
            EXPECT_TRUE(writer->writeMesh(file, original->getMesh(0), flags));
            // Closes the file, so that its bytes are on disk before the loader and the tools open
            // it by name.
            file->drop();

            IAnimatedMesh* back = loadWith(&loader, fs, written);
            ASSERT_NE(back, nullptr);
            const std::vector<core::vector3df> got = corners(back);
            back->drop();
            // Has to hold before the loop, which indexes both lists by the size of one.
            ASSERT_EQ(got.size(), expected.size());
            size_t off = 0;
            for (size_t i = 0; i < got.size(); ++i) {
                const f32 a[3] = {expected[i].X, expected[i].Y, expected[i].Z};
                const f32 b[3] = {got[i].X, got[i].Y, got[i].Z};
                // Binary must return the very same bits, ASCII a value within rounding. The misses
                // are summed, so a bad file gives one failure with a count instead of one for each
                // coordinate.
                for (int k = 0; k < 3; ++k)
                    off += flags ? !sameBits(a[k], b[k]) : !nearAscii(a[k], b[k]);
            }
            EXPECT_EQ(off, 0u) << (flags ? "binary" : "ASCII") << " coordinates that moved";

            const long facets = static_cast<long>(expected.size() / 3);
            if (haveAssimp) {
                EXPECT_EQ(assimpFaces(written), facets) << "assimp on " << (flags ? "binary" : "ASCII");
            }
            // admesh takes no file of a single facet, in either form (nor
            // the samples of one).
            if (haveAdmesh && facets > 1) {
                EXPECT_EQ(admeshFacets(written), facets) << "admesh on " << (flags ? "binary" : "ASCII");
            }
        }
        original->drop();
    }
    // Guards against a folder that exists but holds few or no samples, where the loop would pass
    // without testing much.
    EXPECT_GE(samples, 9);
}
