// Every mesh format the engine reads, whole and cut short, through the scene
// manager's getMesh: the whole sample loads, and each cut of it is refused by
// its loader (null, and an error line of the loader naming the file), never
// handed out as a mesh of what was read before the cut.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "../quake3/Quake3TestSupport.h"
#include "KeyframeMeshWriter.h"
#include "LoaderTestSupport.h"
#include "MeshFixtureWriters.h"
#include "OgreMeshWriter.h"
#include "lib/mapmeshwriter/MeshFix.h"

using namespace loader_test;

namespace
{

std::string text(const meshfixture::Bytes& b)
{
    return std::string(b.b.begin(), b.b.end());
}

std::string text(const std::vector<uint8_t>& b)
{
    return std::string(b.begin(), b.end());
}

//! One sample and the lengths it is cut to; each is short of where the
//! format says the file must end.
struct CutSample
{
    std::string name;
    std::string bytes;
    std::vector<u64> cuts;
};

//! Every length below the sample's, but those at which the format is whole by
//! itself; past a few hundred bytes an even spread of them and the last few.
std::vector<u64> cutsOf(u64 size, const std::vector<u64>& whole = {})
{
    std::vector<u64> cuts;
    const u64 dense = 384;
    for (u64 n = 0; n < size && n < dense; ++n)
        cuts.push_back(n);
    if (size > dense) {
        const u64 spread = 192;
        for (u64 k = 0; k < spread; ++k)
            cuts.push_back(dense + (size - dense) * k / spread);
        for (u64 n = size > 8 ? size - 8 : 0; n < size; ++n)
            cuts.push_back(n);
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    cuts.erase(std::remove_if(cuts.begin(), cuts.end(),
                              [&](u64 n) { return std::find(whole.begin(), whole.end(), n) != whole.end(); }),
               cuts.end());
    return cuts;
}

//! The lengths of a text that end inside each of the given parts of it.
std::vector<u64> cutsInside(const std::string& s, std::initializer_list<const char*> parts)
{
    std::vector<u64> cuts;
    for (const char* part : parts) {
        const size_t at = s.find(part);
        EXPECT_NE(at, std::string::npos) << part;
        for (size_t n = 1; at != std::string::npos && n < std::strlen(part); ++n)
            cuts.push_back(at + n);
    }
    return cuts;
}

std::string chunk3ds(u16 id, const std::string& payload)
{
    return Bytes().u16(id).u32v(static_cast<u32>(6 + payload.size())).raw(payload).s;
}

std::string sample3ds()
{
    Bytes positions;
    positions.u16(3);
    for (f32 f : {0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 0.f, 1.f})
        positions.f32(f);
    const std::string faces =
        Bytes().u16(1).u16(0).u16(1).u16(2).u16(0).s + chunk3ds(0x4130, Bytes().text("red").u16(1).u16(0).s);
    const std::string object = chunk3ds(
        0x4000, Bytes().text("obj").s + chunk3ds(0x4100, chunk3ds(0x4110, positions.s) + chunk3ds(0x4120, faces)));
    const std::string material =
        chunk3ds(0xAFFF, chunk3ds(0xA000, Bytes().text("red").s) +
                             chunk3ds(0xA020, chunk3ds(0x0011, Bytes().u8(255).u8(0).u8(0).s)));
    return chunk3ds(0x4D4D, chunk3ds(0x0002, Bytes().u32v(3).s) + chunk3ds(0x3D3D, material + object));
}

std::string sampleB3d()
{
    using namespace meshfixture;
    return text(b3dFile({b3dNode(b3dNodeHead("root"), {b3dMesh(-1, {b3dPositions({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}),
                                                                    b3dTris(-1, {0, 1, 2})})})}));
}

meshfixture::Ms3dModel modelMs3d(bool extras)
{
    meshfixture::Ms3dModel m;
    m.vertices = {{0, 0, 0, -1}, {1, 0, 0, -1}, {0, 1, 0, -1}};
    meshfixture::Ms3dTriangle t{};
    t.v[0] = 0;
    t.v[1] = 1;
    t.v[2] = 2;
    m.triangles = {t};
    m.groups = {{"g", {0}, 255}};
    meshfixture::Ms3dJoint joint{};
    joint.name = "bone";
    joint.rotationKeys = {{0, 0, 0, 0}};
    m.joints = {joint};
    if (extras)
        m.extras = {{{-1, -1, -1}, {0, 0, 0}}, {{-1, -1, -1}, {0, 0, 0}}, {{-1, -1, -1}, {0, 0, 0}}};
    return m;
}

const char* const X_BODY = "Mesh m {\n 3;\n 0.0;0.0;0.0;,\n 1.0;0.0;0.0;,\n 0.0;1.0;0.0;;\n 1;\n 3;0,1,2;;\n}\n";

std::string sampleXBinary()
{
    meshfixture::XBin x;
    x.head("Mesh", "m").ints({3}).floats({0, 0, 0, 1, 0, 0, 0, 1, 0}).ints({1, 3, 0, 1, 2}).close();
    return text(x.out);
}

std::string sampleStlBinary()
{
    Bytes b;
    b.raw(std::string(80, ' ')).u32v(2);
    for (int facet = 0; facet < 2; ++facet) {
        for (f32 f : {0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 1.f, 0.f})
            b.f32(f + static_cast<f32>(facet));
        b.u16(0);
    }
    return b.s;
}

const char* const STL_TEXT = "solid two\n"
                             " facet normal 0 0 1\n  outer loop\n   vertex 0 0 0\n   vertex 1 0 0\n   vertex 0 1 0\n"
                             "  endloop\n endfacet\n"
                             " facet normal 0 0 1\n  outer loop\n   vertex 0 0 1\n   vertex 1 0 1\n   vertex 0 1 1\n"
                             "  endloop\n endfacet\n"
                             "endsolid two\n";

const char* const XML_MESH = "<?xml version=\"1.0\"?>\n<mesh>\n<boundingBox minEdge=\"0 0 0\" maxEdge=\"1 1 0\"/>\n"
                             "<buffer>\n<material>\n<float name=\"Shininess\" value=\"7\"/>\n</material>\n"
                             "<vertices type=\"standard\" vertexCount=\"3\">\n"
                             "0 0 0 0 0 1 ffffffff 0 0\n1 0 0 0 0 1 ffffffff 1 0\n0 1 0 0 0 1 ffffffff 0 1\n"
                             "</vertices>\n<indices indexCount=\"3\">\n0 1 2\n</indices>\n</buffer>\n</mesh>\n";

const char* const OBJ_TEXT =
    "v 0 0 0\nv 1.5 0 0\nv 0 1 0\nv 1 1 0\nvt 0.25 0.5\nvn 0 0 1\nf 1/1/1 2/1/1 3/1/1\nf 1/1/1 3/1/1 4/1/1\n";

std::vector<CutSample> samples()
{
    std::vector<CutSample> out;
    auto binary = [&](const std::string& name, const std::string& bytes, std::vector<u64> whole = {}) {
        out.push_back({name, bytes, cutsOf(bytes.size(), whole)});
    };
    binary("sample.b3d", sampleB3d());
    const meshfixture::Ms3dModel v3 = [] {
        meshfixture::Ms3dModel m = modelMs3d(false);
        m.version = 3;
        return m;
    }();
    binary("sample3.ms3d", text(meshfixture::ms3dFile(v3)));
    {
        // Version 4 may end after the joints or after any of its optional
        // sections: the comments (30 bytes as written), the vertex extras.
        const meshfixture::Ms3dModel whole = modelMs3d(true);
        const u64 joints = meshfixture::ms3dFile(modelMs3d(false)).size();
        const u64 comments = joints + 30;
        const u64 extras = comments + 4 + 10 * whole.vertices.size();
        binary("sample4.ms3d", text(meshfixture::ms3dFile(whole)), {joints, comments, extras});
    }
    binary("sample.md2", text(vdrtest::md2Counting(2).bytes()));
    binary("sample.md3", text(vdrtest::md3Counting(2).bytes()));
    binary("sample.3ds", sample3ds());
    binary("sample.bsp", q3test::smallLevel());
    binary("sample.mesh", ogre_test::convert(ogre_test::positionsXml(3, {0, 1, 2}), "[MeshSerializer_v1.40]", false));
    binary("binary.stl", sampleStlBinary());
    {
        // Binary X is whole after its header or after its one object.
        const std::string x = sampleXBinary();
        binary("binary.x", x, {16});
    }
    for (meshfix::Format format :
         {meshfix::FORMAT_OCT, meshfix::FORMAT_CSM, meshfix::FORMAT_MY3D, meshfix::FORMAT_LMTS})
        binary(std::string("box.") + std::vector<const char*>{"oct", "csm", "dmf", "my3d", "lmts"}[format],
               meshfix::write(format));
    {
        // Text: whole after the header (with its line end or without) and
        // after the object's brace.
        const std::string x = std::string("xof 0303txt 0032\n") + X_BODY;
        std::vector<u64> cuts = cutsOf(x.rfind('}') + 1, {16, 17});
        out.push_back({"text.x", x, cuts});
    }
    {
        // A map's lines: every count must find its lines, every line its
        // fields; whole only at its very end.
        const std::string dmf = meshfix::write(meshfix::FORMAT_DMF);
        std::vector<u64> cuts = cutsOf(dmf.size());
        out.push_back({"box.dmf", dmf, cuts});
    }
    {
        // Whole only once "endsolid" is there (the name after it is free).
        const std::string stl = STL_TEXT;
        out.push_back({"text.stl", stl, cutsOf(stl.rfind("endsolid") + 8)});
    }
    {
        // Whole once the mesh element is closed.
        const std::string xml = XML_MESH;
        out.push_back({"sample.vdrmesh", xml, cutsOf(xml.rfind("</mesh>") + 7)});
    }
    {
        // Lines: whole at the end of any of them; cut inside one, the
        // statement is left short of its words.
        const std::string obj = OBJ_TEXT;
        out.push_back({"sample.obj", obj, cutsInside(obj, {"f 1/1/1 3/1/1 4/1/1", "v 1.5 0 0", "vn 0 0 1"})});
    }
    return out;
}

class CutFiles : public q3test::Quake3SceneTest
{
protected:
    void SetUp() override
    {
        Quake3SceneTest::SetUp();
        put("textures/base/a.tga", q3test::tga(9, 9, 9));
    }
};

} // namespace

TEST_F(CutFiles, EveryFormatLoadsWholeAndRefusesEachCutWithALineNamingTheFile)
{
    int loads = 0;
    for (const CutSample& sample : samples()) {
        SCOPED_TRACE(sample.name);
        const std::string wholeName = path("whole-" + sample.name);
        io::IReadFile* whole = fs->createMemoryReadFile(sample.bytes.data(), static_cast<s32>(sample.bytes.size()),
                                                        wholeName.c_str(), false);
        IAnimatedMesh* mesh = smgr->getMesh(whole);
        whole->drop();
        if (!mesh || countsOf(mesh).triangles == 0 || sample.cuts.empty()) {
            ADD_FAILURE() << sample.name << " does not load whole:\n" << log.all();
            continue;
        }
        // Per sample, the first cut that loads and the first one refused
        // without a line of its own.
        bool loaded = false, silent = false;
        for (u64 n : sample.cuts) {
            const std::string name = path("cut" + std::to_string(n) + "-" + sample.name);
            log.Texts.clear();
            log.Levels.clear();
            io::IReadFile* file =
                fs->createMemoryReadFile(sample.bytes.data(), static_cast<s32>(n), name.c_str(), false);
            IAnimatedMesh* cut = smgr->getMesh(file);
            file->drop();
            ++loads;
            bool named = false;
            for (size_t i = 0; i < log.Texts.size(); ++i)
                named |= log.Levels[i] == ELL_ERROR && log.Texts[i].rfind("Could not load mesh", 0) != 0 &&
                         log.Texts[i].find(name) != std::string::npos;
            if (cut && !loaded) {
                loaded = true;
                ADD_FAILURE() << sample.name << " cut at " << n << " of " << sample.bytes.size() << " loads "
                              << countsOf(cut).triangles << " triangles";
            } else if (!cut && !named && !silent) {
                silent = true;
                ADD_FAILURE() << sample.name << " cut at " << n << " of " << sample.bytes.size()
                              << " is refused without an error line of its loader's naming the file:\n"
                              << log.all();
            }
        }
    }
    EXPECT_GT(loads, 0);
}

namespace
{

//! The lengths a corpus file is cut to: eight spread over it and, for a
//! format that always states its end, one byte short. Text that may end
//! between its parts (an X file between objects, an STL file after its first
//! solid) is cut inside them only; OBJ, whole at any line end, is left out.
std::vector<u64> corpusCuts(const std::string& name, const std::string& bytes)
{
    std::string lower = name;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto endsWith = [&](const char* e) {
        const size_t n = std::strlen(e);
        return lower.size() >= n && lower.compare(lower.size() - n, n, e) == 0;
    };
    const bool text = endsWith(".x") ? bytes.compare(8, 4, "txt ") == 0 : bytes.compare(0, 5, "solid") == 0;
    if (endsWith(".obj") || (endsWith(".stl") && text && bytes.find("endsolid") == std::string::npos))
        return {};
    u64 end = bytes.size();
    if (endsWith(".stl") && text)
        end = bytes.find("endsolid");
    std::vector<u64> cuts;
    for (u64 k : {1, 2, 3, 5, 8, 11, 13, 15})
        cuts.push_back(end * k / 17);
    if (!text)
        cuts.push_back(bytes.size() - 1);
    return cuts;
}

} // namespace

TEST_F(CutFiles, CorpusFilesCutShortAreRefused)
{
    const std::filesystem::path corpus = std::string(QBX_TESTDATA) + "/meshes";
    if (!std::filesystem::exists(corpus))
        GTEST_SKIP() << "no corpus at " << corpus;
    const char* const EXTENSIONS[] = {".3ds", ".b3d", ".md2", ".md3", ".ms3d", ".mesh", ".stl", ".x"};
    u32 files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(corpus)) {
        std::string ext = entry.path().extension().string();
        for (char& c : ext)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (!entry.is_regular_file() ||
            std::find(std::begin(EXTENSIONS), std::end(EXTENSIONS), ext) == std::end(EXTENSIONS))
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string name = entry.path().filename().string();
        // Only what loads whole is cut: the corpus has files no loader takes.
        io::IReadFile* whole = fs->createMemoryReadFile(bytes.data(), static_cast<s32>(bytes.size()),
                                                        path("whole-" + name).c_str(), false);
        IAnimatedMesh* mesh = smgr->getMesh(whole);
        whole->drop();
        if (!mesh || countsOf(mesh).triangles == 0)
            continue;
        ++files;
        for (u64 n : corpusCuts(name, bytes)) {
            const std::string cutName = path("cut" + std::to_string(n) + "-" + name);
            io::IReadFile* file = fs->createMemoryReadFile(bytes.data(), static_cast<s32>(n), cutName.c_str(), false);
            IAnimatedMesh* cut = smgr->getMesh(file);
            file->drop();
            EXPECT_EQ(cut, nullptr) << entry.path().string() << " cut at " << n << " of " << bytes.size() << " loads "
                                    << countsOf(cut).triangles << " triangles";
        }
    }
    EXPECT_GT(files, 20u);
}
