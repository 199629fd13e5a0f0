// The skinned-mesh loaders over the foreign mesh corpus, against the Debian
// asset importer's command-line reader run on the same files.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <sys/stat.h>

#include "LogRecorder.h"
#include "LoaderTestSupport.h"
#include "ToolRun.h"
#include "animated/CB3DMeshFileLoader.h"
#include "animated/CMS3DMeshFileLoader.h"
#include "animated/CXMeshFileLoader.h"

using namespace vdr;
using namespace vdr::scene;
using loadertest::buffer;

namespace
{

const char* const ASSIMP = "/usr/bin/assimp";

// The corpus sits in the "meshes" directory below QBX_TESTDATA, a path fixed at compile time, so
// rel is given relative to that directory.
std::string corpus(const std::string& rel)
{
    return std::string(QBX_TESTDATA) + "/meshes/" + rel;
}

// True for anything stat() can reach, directories included, which SetUp relies on when it asks for
// the "models" directory.
bool exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// The copy goes by iterator range and not by C string, so zero bytes inside a binary mesh survive.
std::vector<uint8_t> readBytes(const std::string& path)
{
    const std::string s = toolrun::read_file(path);
    return std::vector<uint8_t>(s.begin(), s.end());
}

//! What the reference reader reports of a file.
struct Reference
{
    // Turns true once a "Faces:" line has been parsed. A run that prints none leaves it false,
    // which keeps zero faces apart from no answer.
    bool ok = false;
    int faces = 0;
    // Triangles per mesh in ascending order, so that a comparison does not depend on the order in
    // which either side lists its meshes.
    std::vector<int> meshFaces;
};

// Runs the tool's info command with raw import (-r) and picks the numbers out of its text output
// line by line. The total and the per-mesh counts come from different lines, and one can be
// present without the other.
Reference assimpInfo(const std::string& path)
{
    Reference r;
    const toolrun::result run = toolrun::run(ASSIMP, {"info", path, "-r"}, ::testing::TempDir() + "assimp_info", 120);
    std::istringstream lines(run.out);
    std::string line;
    while (std::getline(lines, line)) {
        // rfind() with position 0 is a test for a line beginning. The label is six characters
        // long, and stoi() skips the blanks that follow it.
        if (line.rfind("Faces:", 0) == 0) {
            r.faces = std::stoi(line.substr(6));
            r.ok = true;
        }
        // "    0 (name): [vertices / bones / faces | triangle]"
        const size_t open = line.find(": [");
        const size_t bar = line.find(" | ");
        // All three marks must be present, so a row naming another kind of primitive adds nothing
        // to meshFaces.
        if (open != std::string::npos && bar != std::string::npos && line.find("triangle") != std::string::npos) {
            // The search runs backwards from the bar to the last " / " before it. In ": [8 / 0 /
            // 12 | triangle]" that is the one before 12, and the length bar - slash - 3 = 2 cuts
            // out exactly "12".
            const size_t slash = line.rfind(" / ", bar);
            r.meshFaces.push_back(std::stoi(line.substr(slash + 3, bar - slash - 3)));
        }
    }
    std::sort(r.meshFaces.begin(), r.meshFaces.end());
    return r;
}

// Gives the same form as Reference::meshFaces: one triangle count per buffer, sorted. Buffers
// without indices are left out, since they would add zeros that upset the one-to-one comparison.
std::vector<int> bufferTriangles(CSkinnedMesh* m)
{
    std::vector<int> r;
    for (u32 i = 0; i < m->getMeshBufferCount(); ++i)
        if (m->getMeshBuffer(i)->getIndexCount() > 0)
            r.push_back(static_cast<int>(m->getMeshBuffer(i)->getIndexCount() / 3));
    std::sort(r.begin(), r.end());
    return r;
}

int sum(const std::vector<int>& v)
{
    int s = 0;
    for (int x : v)
        s += x;
    return s;
}

// Adds the three loaders to the base fixture and skips each test when the corpus or the reference
// tool is absent.
struct CorpusTest : public loadertest::LoaderFixture
{
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so a machine without the files or
        // the tool reports skipped tests and not failed ones.
        if (!exists(corpus("models")))
            GTEST_SKIP() << "mesh corpus not present: " << corpus("models");
        if (!exists(ASSIMP))
            GTEST_SKIP() << "reference reader not installed: " << ASSIMP;
    }

    // The loader is chosen by a case-sensitive search for the extension in the relative path.
    // Everything that is neither ".b3d" nor ".ms3d" goes to the X loader, which covers both ".x"
    // and ".X". The upper-case directory names B3D and MS3D do not match.
    CSkinnedMesh* loadFile(const std::string& rel)
    {
        const std::string path = corpus(rel);
        IMeshLoader* loader = nullptr;
        if (rel.find(".b3d") != std::string::npos)
            loader = &b3d;
        else if (rel.find(".ms3d") != std::string::npos)
            loader = &ms3d;
        else
            loader = &x;
        return load(*loader, readBytes(path), path.c_str());
    }

    // These initialisers run right after the base constructor, so smgr and driver must be set by
    // then. Setting them in a SetUp would be too late.
    CB3DMeshFileLoader b3d{smgr};
    CMS3DMeshFileLoader ms3d{driver};
    CXMeshFileLoader x{smgr, nullptr};
};

// Compares three numbers per file: the fixed total, the tool's total and the loader's total. Where
// the buffers correspond to the reference's meshes, the sorted counts must agree one by one as
// well.
TEST_F(CorpusTest, TriangleCountsMatchTheReferenceReader)
{
    const struct
    {
        const char* file;
        // The expected total is checked against the tool before the loader is tried, so a changed
        // file or tool shows up as its own failure.
        int faces;
        //! Buffers compare one to one with the reference's meshes.
        bool perBuffer;
    } cases[] = {
        {"models-nonbsd/B3D/turtle1.b3d", 640, true},
        {"models/B3D/WusonBlitz.b3d", 3732, true},
        {"models/X/anim_test.x", 840, true},
        {"models/X/kwxport_test_cubewithvcolors.x", 12, true},
        {"models/X/BCN_Epileptic.X", 5126, true},
        {"models/X/Testwuson.X", 3732, true},
        {"models/X/fromtruespace_bin32.x", 6656, true},
        {"models/X/test.x", 12, true},
        {"models/X/test_cube_text.x", 12, true},
        {"models/X/test_cube_binary.x", 12, true},
        {"models/MS3D/jeep1.ms3d", 2032, false},
        {"models/MS3D/Wuson.ms3d", 3732, false},
        {"models/MS3D/twospheres.ms3d", 240, false},
        {"models/MS3D/twospheres_withmats.ms3d", 240, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const Reference ref = assimpInfo(corpus(c.file));
        // Without a parsed answer the comparisons below would run against zeros. A failed ASSERT
        // leaves the whole test, so later files are not tried.
        ASSERT_TRUE(ref.ok);
        EXPECT_EQ(ref.faces, c.faces);
        CSkinnedMesh* m = loadFile(c.file);
        ASSERT_NE(m, nullptr);
        const std::vector<int> ours = bufferTriangles(m);
        // The total must agree even where perBuffer is false, because a different split into
        // buffers does not change the number of triangles.
        EXPECT_EQ(sum(ours), ref.faces);
        if (c.perBuffer) {
            EXPECT_EQ(ours, ref.meshFaces);
        }
    }
}

TEST_F(CorpusTest, DetailsOfSingleFiles)
{
    CSkinnedMesh* turtle = loadFile("models-nonbsd/B3D/turtle1.b3d");
    ASSERT_NE(turtle, nullptr);
    EXPECT_EQ(turtle->getMeshBufferCount(), 9u);
    EXPECT_EQ(turtle->getJointCount(), 25u);
    // Each joint adds 0 or 1, so this counts joints that carry at least one weight, not the
    // weights themselves.
    u32 weighted = 0;
    for (u32 i = 0; i < turtle->getJointCount(); ++i)
        weighted += !turtle->getAllJoints()[i]->Weights.empty();
    EXPECT_EQ(weighted, 22u);
    EXPECT_FALSE(turtle->isStatic());

    CSkinnedMesh* cube = loadFile("models/X/kwxport_test_cubewithvcolors.x");
    ASSERT_NE(cube, nullptr);
    // The file's own vertex colours, not the materials' diffuse colours.
    std::set<u32> colors, diffuse;
    for (u32 b = 0; b < cube->getMeshBufferCount(); ++b) {
        diffuse.insert(buffer(cube, b)->Material.DiffuseColor.color);
        for (u32 v = 0; v < cube->getMeshBuffer(b)->getVertexCount(); ++v)
            colors.insert(buffer(cube, b)->getVertex(v)->Color.color);
    }
    // If the loader had filled the vertices from their materials, both sets would hold the same
    // values.
    EXPECT_NE(colors, diffuse);
    EXPECT_EQ(colors.count(0xFFFF0000u), 1u);

    // The text and binary forms of one cube give the same buffers.
    CSkinnedMesh* text = loadFile("models/X/test_cube_text.x");
    CSkinnedMesh* binary = loadFile("models/X/test_cube_binary.x");
    ASSERT_NE(text, nullptr);
    ASSERT_NE(binary, nullptr);
    // The counts are asserted, not just expected, because the loops below index both meshes with
    // the bounds of the text one.
    ASSERT_EQ(text->getMeshBufferCount(), binary->getMeshBufferCount());
    for (u32 b = 0; b < text->getMeshBufferCount(); ++b) {
        SSkinMeshBuffer* t = buffer(text, b);
        SSkinMeshBuffer* n = buffer(binary, b);
        ASSERT_EQ(t->getVertexCount(), n->getVertexCount());
        ASSERT_EQ(t->Indices.size(), n->Indices.size());
        // Indices are compared in place without sorting, so the order of vertices and the winding
        // of each triangle must agree too.
        for (u32 i = 0; i < t->Indices.size(); ++i)
            EXPECT_EQ(t->Indices[i], n->Indices[i]);
        for (u32 v = 0; v < t->getVertexCount(); ++v) {
            EXPECT_TRUE(t->getPosition(v).equals(n->getPosition(v), 1e-5f)) << v;
            EXPECT_TRUE(t->getNormal(v).equals(n->getNormal(v), 1e-5f)) << v;
            EXPECT_EQ(t->getTCoords(v, 0), n->getTCoords(v, 0)) << v;
        }
    }

    // The recorder has to exist before the two loads whose messages it is asked for. The first
    // file is loaded in spite of its bad weight, with a log line; the second is refused with null.
    vdrtest::LogRecorder log;
    EXPECT_NE(loadFile("models/X/malformed_skinweights_oob.x"), nullptr);
    EXPECT_TRUE(log.contains("X loader: Weight id out of range"));
    EXPECT_EQ(loadFile("models/X/test_cube_compressed.x"), nullptr);
    EXPECT_TRUE(log.contains("Only uncompressed x files currently supported."));

    CSkinnedMesh* jeep = loadFile("models/MS3D/jeep1.ms3d");
    ASSERT_NE(jeep, nullptr);
    ASSERT_GT(jeep->getMeshBufferCount(), 0u);
    video::ITexture* texture = buffer(jeep, 0)->Material.getTexture(0);
    ASSERT_NE(texture, nullptr);
    // The last nine characters are compared, the length of "jeep1.jpg", so the directory in front
    // of the name may be anything.
    const std::string name = texture->getName().c_str();
    EXPECT_EQ(name.substr(name.size() - 9), "jeep1.jpg");
}

TEST_F(CorpusTest, TheSceneManagerPicksTheLoaderByName)
{
    for (const char* file : {"models/B3D/WusonBlitz.b3d", "models/MS3D/twospheres.ms3d", "models/X/Testwuson.X"}) {
        const std::vector<uint8_t> bytes = readBytes(corpus(file));
        io::IReadFile* f = io::createMemoryReadFile(bytes.data(), static_cast<s32>(bytes.size()), file, false);
        IAnimatedMesh* mesh = smgr->getMesh(f);
        // Drops the file, which this test created. The storage behind it stays with the bytes
        // vector, which must outlive the getMesh call.
        f->drop();
        ASSERT_NE(mesh, nullptr) << file;
        EXPECT_EQ(mesh->getMeshType(), EAMT_SKINNED) << file;
        EXPECT_GT(mesh->getMeshBufferCount(), 0u) << file;
    }
}

//! Keys of the reference's XML dump: node name to its key lists.
struct DumpKeys
{
    struct Key
    {
        double time;
        // Rotations fill all four as x, y, z, w. Positions and scales fill the first three and
        // leave the last at 0.
        double v[4];
    };
    // A node gets an entry once its first key of that kind is read, so count() tells whether the
    // dump has such keys at all.
    std::map<std::string, std::vector<Key>> position, rotation, scale;
};

// Dumps the file as XML and scans it by line, relying on the time standing in the tag's line and
// the values in the next one. An empty result is not reported here; the count at the end of
// expectKeysMatch fails on it.
DumpKeys assimpKeys(const std::string& path)
{
    DumpKeys keys;
    const std::string out = ::testing::TempDir() + "assimp_dump.xml";
    toolrun::run(ASSIMP, {"dump", path, out}, ::testing::TempDir() + "assimp_dump", 120);
    std::ifstream in(out);
    std::string line, node;
    std::vector<DumpKeys::Key>* list = nullptr;
    int values = 0;
    while (std::getline(in, line)) {
        size_t p;
        // The searched text is 16 characters long, so p + 16 is the first character of the name,
        // which runs to the next quote. The name holds for the keys that follow until another
        // NodeAnim appears.
        if ((p = line.find("<NodeAnim node=\"")) != std::string::npos) {
            node = line.substr(p + 16, line.find('"', p + 16) - p - 16);
        } else if (line.find("<PositionKey time=") != std::string::npos) {
            list = &keys.position[node];
            values = 3;
        } else if (line.find("<ScalingKey time=") != std::string::npos) {
            list = &keys.scale[node];
            values = 3;
        } else if (line.find("<RotationKey time=") != std::string::npos) {
            list = &keys.rotation[node];
            values = 4;
        } else {
            continue;
        }
        if (!list || line.find("time=\"") == std::string::npos)
            continue;
        DumpKeys::Key k{};
        k.time = std::stod(line.substr(line.find("time=\"") + 6));
        // This takes the value line out of the outer loop. Reading numbers from it stops by itself
        // before a closing tag.
        std::getline(in, line);
        std::istringstream vs(line);
        for (int i = 0; i < values; ++i)
            vs >> k.v[i];
        list->push_back(k);
        list = nullptr;
    }
    return keys;
}

//! The rotation matrix of a unit quaternion (x, y, z, w), row-major, the
//! rotation it applies to column vectors.
void rotationMatrix(const double q[4], double m[9])
{
    const double x = q[0], y = q[1], z = q[2], w = q[3];
    // A quarter turn about z, q = (0, 0, s, s) with s = sqrt(0.5), gives r[1] = -1 and r[3] = 1,
    // so the x axis goes to y. A quaternion that is not of unit length would not give a pure
    // rotation.
    const double r[9] = {1 - 2 * (y * y + z * z), 2 * (x * y - z * w),     2 * (x * z + y * w),
                         2 * (x * y + z * w),     1 - 2 * (x * x + z * z), 2 * (y * z - x * w),
                         2 * (x * z - y * w),     2 * (y * z + x * w),     1 - 2 * (x * x + y * y)};
    std::copy(r, r + 9, m);
}

//! Every key of the reference equals the joint's evaluation at the key's
//! time. The reference turns the file's rotations into its own convention,
//! the opposite rotation of the one stored here, and the file's left-handed
//! space into a right-handed one (z negated).
void expectKeysMatch(CSkinnedMesh* mesh, const DumpKeys& ref)
{
    const double zSign = -1.0;
    int compared = 0;
    for (u32 j = 0; j < mesh->getJointCount(); ++j) {
        ISkinnedMesh::SJoint* joint = mesh->getAllJoints()[j];
        // Joints and dump nodes are paired by name. A joint the dump does not know is passed over
        // silently, which is why the compared keys are counted.
        const std::string name = joint->Name.c_str();
        SCOPED_TRACE(name);
        // The three key hints start at -1 on each call, so no evaluation builds on the key found
        // by the one before.
        const auto eval = [&](double time, core::vector3df& pos, core::vector3df& scale, core::quaternion& rot) {
            s32 ph = -1, sh = -1, rh = -1;
            mesh->getFrameData(static_cast<f32>(time), joint, pos, ph, scale, sh, rot, rh);
        };
        // ref is const and at() throws for an unknown name, so count() has to come first.
        if (ref.position.count(name) && !joint->PositionKeys.empty())
            for (const DumpKeys::Key& k : ref.position.at(name)) {
                core::vector3df p, s;
                core::quaternion r;
                eval(k.time, p, s, r);
                EXPECT_NEAR(p.X, k.v[0], 1e-5);
                EXPECT_NEAR(p.Y, k.v[1], 1e-5);
                EXPECT_NEAR(p.Z * zSign, k.v[2], 1e-5);
                ++compared;
            }
        // Scales keep their sign: mirroring z before and after a scale along the axes cancels out.
        if (ref.scale.count(name) && !joint->ScaleKeys.empty())
            for (const DumpKeys::Key& k : ref.scale.at(name)) {
                core::vector3df p, s;
                core::quaternion r;
                eval(k.time, p, s, r);
                EXPECT_NEAR(s.X, k.v[0], 1e-5);
                EXPECT_NEAR(s.Y, k.v[1], 1e-5);
                EXPECT_NEAR(s.Z, k.v[2], 1e-5);
                ++compared;
            }
        if (ref.rotation.count(name) && !joint->RotationKeys.empty())
            for (const DumpKeys::Key& k : ref.rotation.at(name)) {
                core::vector3df p, s;
                core::quaternion r;
                eval(k.time, p, s, r);
                // Negating the vector part of a unit quaternion gives the opposite rotation. The
                // comparison is made on matrices because q and -q are the same rotation but differ
                // in each component.
                const double ours[4] = {-r.X, -r.Y, -r.Z, r.W};
                double a[9], b[9];
                rotationMatrix(ours, a);
                // b is already in the reference's space, so a alone is mirrored next. Elements 2,
                // 5, 6 and 7 lie in either the z row or the z column and change sign; element 8
                // lies in both, where the two signs cancel.
                rotationMatrix(k.v, b);
                // S R S with S = diag(1, 1, -1).
                for (int e : {2, 5, 6, 7})
                    a[e] *= zSign;
                for (int i = 0; i < 9; ++i)
                    EXPECT_NEAR(a[i], b[i], 1e-5) << "key at " << k.time << " element " << i;
                ++compared;
            }
    }
    // Guards against a pass without any comparison, as when no name matches or the dump is empty.
    EXPECT_GT(compared, 50);
}

TEST_F(CorpusTest, KeysMatchTheReferenceDump)
{
    for (const char* file : {"models/X/anim_test.x", "models-nonbsd/B3D/turtle1.b3d"}) {
        SCOPED_TRACE(file);
        CSkinnedMesh* mesh = loadFile(file);
        ASSERT_NE(mesh, nullptr);
        expectKeysMatch(mesh, assimpKeys(corpus(file)));
    }
}

} // namespace
