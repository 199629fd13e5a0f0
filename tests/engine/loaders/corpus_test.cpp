// The 3DS, OBJ and STL samples of the corpus, read by meshinfo (through the
// scene manager's getMesh) and by an independent reader, assimp: triangle
// totals agree, 3DS triangles own their vertices, OBJ boxes agree with x
// negated.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "LoaderTestSupport.h"
#include "loaders/C3DSMeshFileLoader.h"
#include "loaders/CSTLMeshFileLoader.h"

using namespace loader_test;

namespace
{

const std::string MESHES = std::string(QBX_TESTDATA) + "/meshes";

// Runs a shell command and returns its standard output. The exit status is dropped and a failed
// popen gives an empty string, so callers notice a failure only by text that is absent. The shell
// parses the command, which lets callers redirect output but leaves quoting of file names to them.
std::string run(const std::string& command)
{
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p)
        return out;
    char buf[4096];
    size_t n;
    // fread may return less than a full buffer, so the loop ends only at 0. The count is passed to
    // append because buf has no closing NUL.
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    // Waits for the command to end, so a caller may delete its input files as soon as run returns.
    pclose(p);
    return out;
}

bool haveAssimp()
{
    // The shell prints a path or name if it finds the command and nothing if not, so the length of
    // the output is the answer.
    return run("command -v assimp").size() > 0;
}

// Common result of both readers. assimpInfo leaves vertices and buffers at 0, and meshInfo never
// sets mixed, so only the other fields can be compared between the two.
struct Summary
{
    bool loaded = false;
    bool mixed = false; // points or lines beside faces
    unsigned long long triangles = 0, vertices = 0, buffers = 0;
    // Minimum x, y, z, then maximum x, y, z.
    double box[6] = {0, 0, 0, 0, 0, 0};
};

//! assimp's per-mesh lines "[vertices / bones / faces | types]": unshared
//! corners, so the triangles of the polygons are corners - 2 x faces.
Summary assimpInfo(const std::string& file)
{
    Summary s;
    std::istringstream in(run("assimp info '" + file + "' -r 2>/dev/null"));
    std::string line;
    bool meshes = false;
    while (std::getline(in, line)) {
        // Brackets count only after this heading, so one in an earlier line is not taken for a
        // mesh.
        if (line.rfind("Meshes:  (name)", 0) == 0) {
            meshes = true;
            continue;
        }
        if (std::sscanf(line.c_str(), "Minimum point (%lf %lf %lf)", &s.box[0], &s.box[1], &s.box[2]) == 3 ||
            std::sscanf(line.c_str(), "Minimum point      (%lf %lf %lf)", &s.box[0], &s.box[1], &s.box[2]) == 3)
            continue;
        // A blank in a sscanf format matches any run of white space, so the width of the column
        // does not matter.
        if (std::sscanf(line.c_str(), "Maximum point      (%lf %lf %lf)", &s.box[3], &s.box[4], &s.box[5]) == 3)
            continue;
        const size_t open = line.find('[');
        if (!meshes || open == std::string::npos)
            continue;
        unsigned long long v, b, f;
        if (std::sscanf(line.c_str() + open, "[%llu / %llu / %llu", &v, &b, &f) != 3)
            continue;
        s.loaded = true;
        // A line has two corners and adds 0 to the sum below, but a point has one and would take 1
        // away. The total is therefore only good for meshes of faces, and the test checks this
        // flag.
        s.mixed |= line.find("point") != std::string::npos || line.find("line") != std::string::npos;
        // A polygon of n corners makes n - 2 triangles. A quad and a triangle have 7 corners in 2
        // faces: 7 - 4 = 3 triangles.
        s.triangles += v - 2 * f;
    }
    return s;
}

// Tries every pattern on every line; one that does not match leaves its field alone. Lines such as
// "buffer 0: vertices 3" fail at the "s" of "buffers" and so do not disturb the totals. Only a
// complete box line marks the file as loaded.
Summary meshInfo(const std::string& file)
{
    Summary s;
    std::istringstream in(run(std::string(MESHINFO_TOOL) + " '" + file + "' 2>/dev/null"));
    std::string line;
    while (std::getline(in, line)) {
        std::sscanf(line.c_str(), "triangles %llu", &s.triangles);
        std::sscanf(line.c_str(), "vertices %llu", &s.vertices);
        std::sscanf(line.c_str(), "buffers %llu", &s.buffers);
        if (std::sscanf(line.c_str(), "box %lf %lf %lf %lf %lf %lf", &s.box[0], &s.box[1], &s.box[2], &s.box[3],
                        &s.box[4], &s.box[5]) == 6)
            s.loaded = true;
    }
    return s;
}

std::string lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

TEST(Corpus, TriangleTotalsBoxesAndRefusalsAgreeWithAnIndependentReader)
{
    if (!std::filesystem::exists(MESHES))
        GTEST_SKIP() << "no corpus at " << MESHES;
    if (!haveAssimp())
        GTEST_SKIP() << "assimp (assimp-utils) not installed";

    // Files that hold no triangle give null; the first solid of an STL file
    // is all this reader takes.
    const std::map<std::string, unsigned long long> expected = {{"box_UTF16BE.obj", 0},
                                                                {"point_cloud.obj", 0},
                                                                {"testline.obj", 0},
                                                                {"testpoints.obj", 0},
                                                                {"triangle_with_two_solids.stl", 1},
                                                                {"testmixed.obj", 12}};
    int compared = 0;
    // A folder that does not exist is passed over; the minimum at the end catches a corpus that is
    // too thin.
    for (const char* set : {"models", "models-nonbsd"})
        for (const char* format : {"3DS", "OBJ", "STL"}) {
            const std::filesystem::path folder = std::filesystem::path(MESHES) / set / format;
            if (!std::filesystem::exists(folder))
                continue;
            for (const auto& entry : std::filesystem::directory_iterator(folder)) {
                const std::string name = entry.path().filename().string();
                const std::string ext = lower(entry.path().extension().string());
                if (ext != ".3ds" && ext != ".obj" && ext != ".stl")
                    continue;
                SCOPED_TRACE(name);
                const Summary ours = meshInfo(entry.path().string());
                const auto known = expected.find(name);
                // Files listed above are held to the fixed count alone: they are not given to
                // assimp and do not add to compared. A count of 0 also demands that nothing was
                // loaded.
                if (known != expected.end()) {
                    EXPECT_EQ(ours.loaded, known->second != 0);
                    EXPECT_EQ(ours.triangles, known->second);
                    continue;
                }
                const Summary theirs = assimpInfo(entry.path().string());
                ASSERT_TRUE(theirs.loaded);
                ASSERT_TRUE(ours.loaded);
                EXPECT_FALSE(theirs.mixed);
                EXPECT_EQ(ours.triangles, theirs.triangles);
                if (ext == ".3ds") {
                    // Three vertices for each triangle means that none is shared.
                    EXPECT_EQ(ours.vertices, 3 * ours.triangles);
                } else if (ext == ".obj") {
                    // Grows with the width of the model: for a box 9 units wide it is 0.001 x 10 =
                    // 0.01.
                    const double tol = 1e-3 * (1.0 + std::fabs(theirs.box[3] - theirs.box[0]));
                    // Negating x also swaps the ends of the range: 2 to 5 becomes -5 to -2, so our
                    // minimum is compared with their negated maximum.
                    EXPECT_NEAR(ours.box[0], -theirs.box[3], tol);
                    EXPECT_NEAR(ours.box[3], -theirs.box[0], tol);
                    // The y and z entries of both corners, which keep their sign.
                    for (int i : {1, 2, 4, 5})
                        EXPECT_NEAR(ours.box[i], theirs.box[i], tol);
                }
                ++compared;
            }
        }
    // Without this the test would pass on empty folders, having compared nothing.
    EXPECT_GE(compared, 30);
}

TEST(Corpus, ABufferTakes21845TrianglesAndTheNextStartsAtTheMaterialsPlace)
{
    const std::string file = MESHES + "/models-nonbsd/3DS/pyramob.3DS";
    if (!std::filesystem::exists(file))
        GTEST_SKIP() << "no corpus at " << MESHES;
    const Summary ours = meshInfo(file);
    EXPECT_EQ(ours.buffers, 2u);
    // The sum of the two buffers, 28845 + 65535. The full one holds 21845 triangles of 3 vertices,
    // and 65535 is the largest 16-bit unsigned number. The remainder stands first, as buffer 0.
    EXPECT_EQ(ours.vertices, 94380u);
    const std::string listing = run(std::string(MESHINFO_TOOL) + " '" + file + "' 2>/dev/null");
    EXPECT_NE(listing.find("buffer 0: vertices 28845"), std::string::npos) << listing;
    EXPECT_NE(listing.find("buffer 1: vertices 65535"), std::string::npos) << listing;
}

TEST(Corpus, AnExportedLargeObjLoadsSplitAsTheDriverLimitAsks)
{
    if (!haveAssimp())
        GTEST_SKIP() << "assimp (assimp-utils) not installed";
    // mkdtemp writes the final name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/qbx-3ds-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    // A strip of 29,768 triangles.
    {
        // The enclosing block closes the stream, which flushes the file before assimp reads it.
        std::ofstream obj(dir + "/strip.obj");
        const int quads = 29768 / 2;
        // One pair of points more than there are quads: 14884 quads need 14885 pairs, or 29770
        // points.
        for (int i = 0; i <= quads; ++i)
            obj << "v " << i << " 0 0\nv " << i << " 1 0\n";
        for (int i = 0; i < quads; ++i) {
            // OBJ indices start at 1. Quad 0 has a = 1 and gives the faces 1 3 2 and 2 3 4; quad 1
            // starts at 3 and shares the points 3 and 4.
            const int a = 2 * i + 1;
            obj << "f " << a << " " << a + 2 << " " << a + 1 << "\nf " << a + 1 << " " << a + 2 << " " << a + 3 << "\n";
        }
    }
    // The output is thrown away, so a failed export shows up only in the checks of the listing.
    run("assimp export " + dir + "/strip.obj " + dir + "/strip.3ds >/dev/null 2>&1");
    const std::string listing = run(std::string(MESHINFO_TOOL) + " " + dir + "/strip.3ds 2>/dev/null");
    // Comes before the checks, as the listing is all they need.
    std::filesystem::remove_all(dir);
    EXPECT_NE(listing.find("triangles 29768"), std::string::npos) << listing;
    // What is left after one full buffer: 29768 - 21845 = 7923 triangles, with 3 x 7923 = 23769
    // vertices.
    EXPECT_NE(listing.find("buffer 0: vertices 23769 triangles 7923"), std::string::npos) << listing;
    EXPECT_NE(listing.find("buffer 1: vertices 65535 triangles 21845"), std::string::npos) << listing;
}

TEST_F(LoaderTest, FilesWithoutAnExtensionLoadOnlyThroughTheirLoader)
{
    const std::string three = MESHES + "/models/3DS/testFormatDetection";
    const std::string stl = MESHES + "/models/STL/formatDetection";
    if (!std::filesystem::exists(three))
        GTEST_SKIP() << "no corpus at " << MESHES;
    // Both files are sound, as the direct loads below show, so null here comes from the choice of
    // loader and not from the content.
    EXPECT_EQ(smgr->getMesh(three.c_str()), nullptr);
    EXPECT_EQ(smgr->getMesh(stl.c_str()), nullptr);

    C3DSMeshFileLoader threeDS(smgr, fs);
    Dropper a(loadWith(&threeDS, fs, three));
    EXPECT_EQ(countsOf(a.mesh).triangles, 1368u);
    CSTLMeshFileLoader stlLoader;
    Dropper b(loadWith(&stlLoader, fs, stl));
    EXPECT_EQ(countsOf(b.mesh).triangles, 1u);
}

// A skinned mesh without animation keys has no frames: meshinfo prints its
// own buffers, as it does those of frame 0 of an animated one.
TEST(MeshInfo, ASkinnedMeshWithoutFramesIsListed)
{
    char tmpl[] = "/tmp/qbx-x-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    {
        std::ofstream x(dir + "/triangle.x");
        // Three points and one face, with no skeleton and no animation keys.
        x << "xof 0303txt 0032\nMesh {\n 3;\n 0.0;0.0;0.0;,\n 1.0;0.0;0.0;,\n 0.0;1.0;0.0;;\n 1;\n 3;0,1,2;;\n}\n";
    }
    // run drops the exit status, so the shell prints it as a last line for the check below. Error
    // text is kept in the listing to explain a failure.
    const std::string listing = run(std::string(MESHINFO_TOOL) + " " + dir + "/triangle.x 2>&1; echo status $?");
    std::filesystem::remove_all(dir);
    EXPECT_NE(listing.find("buffer 0: vertices 3 triangles 1"), std::string::npos) << listing;
    EXPECT_NE(listing.find("status 0"), std::string::npos) << listing;
}
