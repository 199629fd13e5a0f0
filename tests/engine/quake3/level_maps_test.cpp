// The levels of the OpenArena map package (Debian's openarena-081-maps, with
// the shader scripts of openarena-085-data) built under the sanitizers, their
// triangles against assimp's reading of the same map. A fixed sample runs by
// default; QBX_Q3_ALL_MAPS=1 runs every map of the package
// (scripts/quake3_maps).

#include "LevelComparison.h"
#include "Quake3TestSupport.h"

#include "IMeshCache.h"
#include "quake3/CQ3LevelMesh.h"

#include <cstdio>
#include <cstdlib>

using namespace vdr;
using namespace vdr::scene;
using namespace q3test;

namespace
{

// The fixture looks for both archives under this directory. Without pak1-maps.pk3 the tests are
// skipped; without pak6-patch085.pk3 they run with no shader scripts.
const char* const BaseOA = "/usr/share/games/openarena/baseoa";

// Runs the command through popen and returns what it wrote to standard output. An empty string can
// mean that the pipe did not open or that the command printed nothing, and the exit status is not
// passed on, so callers judge by the text alone.
std::string shell(const std::string& command)
{
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p)
        return out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof(buf), p)) > 0)
        out.append(buf, n);
    pclose(p);
    return out;
}

//! The "Faces:" figure of assimp's report on a one-map archive, or -1.
long assimpFaces(const std::string& pk3)
{
    const std::string report = shell("assimp info '" + pk3 + "' -r 2>/dev/null");
    // The newline in the pattern ties the match to the start of a line, so a longer label ending
    // in "Faces:" is not taken for it.
    const size_t at = report.find("\nFaces:");
    // The 7 steps over the newline and the six characters of "Faces:"; strtol then skips the
    // blanks before the number. A missing line gives -1, which no triangle count can equal, so the
    // comparison in the test fails.
    return at == std::string::npos ? -1 : std::strtol(report.c_str() + at + 7, nullptr, 10);
}

std::vector<std::string> mapNames(const std::string& pak)
{
    // Only the presence of the variable counts, not its value: "0" also selects the whole package.
    // The archive is listed just in that case.
    if (!std::getenv("QBX_Q3_ALL_MAPS"))
        return {"aggressor", "oa_dm5", "ctf_inyard", "oa_bases7", "kaos2", "wrackdm17"};
    std::vector<std::string> names;
    std::string list = shell("unzip -Z1 '" + pak + "' 'maps/*.bsp'");
    size_t start = 0;
    while (start < list.size()) {
        size_t end = list.find('\n', start);
        // The last line may lack its newline; it then ends with the text.
        if (end == std::string::npos)
            end = list.size();
        const std::string line = list.substr(start, end - start);
        // Five characters of "maps/" and four of ".bsp" frame the name: "maps/kaos2.bsp" has 14,
        // so substr(5, 5) leaves "kaos2". The size check drops blank lines and keeps the
        // subtraction from wrapping.
        if (line.size() > 9)
            names.push_back(line.substr(5, line.size() - 9));
        start = end + 1;
    }
    return names;
}

// SetUp decides whether the package and the tools are there, but mounts nothing; a test calls
// mount before it opens a level. Meshes from build belong to the test, which drops them.
class Quake3Maps : public Quake3SceneTest
{
protected:
    //! The archives mounted: the maps, and the shader scripts when present.
    void mount()
    {
        ASSERT_TRUE(fs->addZipFileArchive(maps.c_str(), true, false));
        const std::string data = std::string(BaseOA) + "/pak6-patch085.pk3";
        if (std::filesystem::exists(data)) {
            ASSERT_TRUE(fs->addZipFileArchive(data.c_str(), true, false));
        }
    }
    CQ3LevelMesh* build(const std::string& bytes, const std::string& name, bool older)
    {
        CQ3LevelMesh* mesh = new (EMH_DEFAULT) CQ3LevelMesh(fs, smgr);
        io::IReadFile* file =
            fs->createMemoryReadFile(bytes.data(), static_cast<s32>(bytes.size()), path(name).c_str(), false);
        // A function that returns a value cannot use ASSERT, so a failed load is recorded and the
        // mesh is returned all the same; the caller still has to drop it.
        EXPECT_TRUE(mesh->loadFile(file, older));
        file->drop();
        return mesh;
    }
    void SetUp() override
    {
        maps = std::string(BaseOA) + "/pak1-maps.pk3";
        // The checks come before the base SetUp: GTEST_SKIP returns from here, and the test body
        // does not run.
        if (!std::filesystem::exists(maps))
            GTEST_SKIP() << "openarena-081-maps absent: " << maps;
        if (std::system("(command -v assimp && command -v zip && command -v unzip) >/dev/null") != 0)
            GTEST_SKIP() << "assimp, zip or unzip absent";
        Quake3SceneTest::SetUp();
    }
    std::string maps;
};

} // namespace

// Three counts meet for each map: the one worked out from the face records, assimp's, and the one
// in the buffers of the mesh the scene manager loads.
TEST_F(Quake3Maps, TrianglesMatchAnIndependentReader)
{
    mount();

    const std::vector<std::string> names = mapNames(maps);
    // An empty list would let the loop pass without testing anything.
    ASSERT_FALSE(names.empty());
    u32 withPatches = 0;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string inPack = "maps/" + name + ".bsp";

        // Placeholder textures for every name the level asks for.
        u64 polygonTriangles = 0, patchTriangles = 0, builtExpected = 0;
        {
            io::IReadFile* file = fs->createAndOpenFile(inPack.c_str());
            ASSERT_NE(file, nullptr);
            // This mesh gets neither file system nor scene manager and serves just for its texture
            // and face tables. The placeholders must be written before getMesh below, as buffers
            // without a texture are left out of the built level.
            CQ3LevelMesh* probe = new (EMH_DEFAULT) CQ3LevelMesh();
            ASSERT_TRUE(probe->loadFile(file));
            file->drop();
            for (u32 i = 0; i < probe->getTextures().size(); ++i)
                put(std::string(probe->getTextures()[i].strName) + ".tga", tga(128, 128, 128));
            for (u32 i = 0; i < probe->getFaces().size(); ++i) {
                const tBSPFace& f = probe->getFaces()[i];
                u64 triangles = 0;
                if (f.type == Polygon || f.type == Mesh) {
                    triangles = static_cast<u64>(f.numMeshVerts / 3);
                    polygonTriangles += triangles;
                } else if (f.type == Patch) {
                    // Neighbouring 3 by 3 pieces share a row of control points, so a 5 by 3 grid
                    // has 2 * 1 pieces. Each piece is 8 by 8 quads, 128 triangles, which makes 256
                    // here.
                    triangles = static_cast<u64>((f.size[0] - 1) / 2) * static_cast<u64>((f.size[1] - 1) / 2) * 128;
                    patchTriangles += triangles;
                }
                // Faces without a texture stay in the totals for assimp but are not expected in
                // the built buffers.
                if (f.textureID >= 0)
                    builtExpected += triangles;
            }
            probe->drop();
        }
        withPatches += patchTriangles > 0;

        // assimp reads levels out of archives: one holding just this map.
        const std::string single = path(name + ".pk3");
        // The level is unpacked into the test directory and zipped by its relative path, so the
        // new archive keeps the "maps/" entry. The steps are chained: if unpacking fails, no
        // archive is made and the face count comes out as -1.
        shell("cd '" + dir + "' && unzip -o -q '" + maps + "' '" + inPack + "' && zip -q -0 '" + single + "' '" +
              inPack + "' && rm -f '" + inPack + "'");
        // Patch triangles are kept out of this comparison; they are checked against the built mesh
        // only.
        EXPECT_EQ(assimpFaces(single), static_cast<long>(polygonTriangles));
        std::filesystem::remove(single);

        IAnimatedMesh* mesh = smgr->getMesh(inPack.c_str());
        ASSERT_NE(mesh, nullptr);
        CQ3LevelMesh* level = static_cast<CQ3LevelMesh*>(mesh);
        EXPECT_EQ(level->getSkippedFaceCount(), 0u);
        u64 built = 0;
        // Mesh 0 holds the plain faces and mesh 1 those with shaders. The expected count does not
        // tell them apart, so both are added up.
        for (s32 m = 0; m < 2; ++m)
            for (u32 b = 0; b < mesh->getMesh(m)->getMeshBufferCount(); ++b) {
                const IMeshBuffer* buffer = mesh->getMesh(m)->getMeshBuffer(b);
                built += buffer->getIndexCount() / 3;
                const u16* indices = buffer->getIndices();
                for (u32 i = 0; i < buffer->getIndexCount(); ++i)
                    ASSERT_LT(indices[i], buffer->getVertexCount());
            }
        EXPECT_EQ(built, builtExpected) << "patch triangles " << patchTriangles;
        std::printf("%s: %llu polygon and mesh triangles, %llu patch triangles\n", name.c_str(),
                    static_cast<unsigned long long>(polygonTriangles), static_cast<unsigned long long>(patchTriangles));
        // The mesh came from the scene manager and is not dropped here; taking it out of the cache
        // keeps a full run from holding every level at once. The pointer is not used after this.
        smgr->getMeshCache()->removeMesh(mesh);
    }
    // A single map may have no patches, but a larger sample without them would leave the patch
    // count untested.
    if (names.size() > 1) {
        EXPECT_GT(withPatches, 0u);
    }
}

TEST_F(Quake3Maps, OlderConstructionAgreesWithTheNewer)
{
    mount();
    for (const std::string& name : mapNames(maps)) {
        SCOPED_TRACE(name);
        io::IReadFile* file = fs->createAndOpenFile(("maps/" + name + ".bsp").c_str());
        ASSERT_NE(file, nullptr);
        std::string level(static_cast<size_t>(file->getSize()), '\0');
        ASSERT_EQ(file->read(&level[0], static_cast<u32>(level.size())), static_cast<s32>(level.size()));
        file->drop();

        // The first build only supplies the texture names. It is dropped and made again once the
        // placeholders exist, so that both builds compared below find their textures.
        CQ3LevelMesh* newer = build(level, name + ".bsp", false);
        for (u32 i = 0; i < newer->getTextures().size(); ++i)
            put(std::string(newer->getTextures()[i].strName) + ".tga", tga(128, 128, 128));
        newer->drop();
        newer = build(level, name + ".bsp", false);
        CQ3LevelMesh* older = build(level, name + ".bsp", true);
        EXPECT_EQ(older->getSkippedFaceCount(), 0u);
        for (u32 b = 0; b < older->getMesh(0)->getMeshBufferCount(); ++b) {
            const IMeshBuffer* buffer = older->getMesh(0)->getMeshBuffer(b);
            for (u32 i = 0; i < buffer->getIndexCount(); ++i)
                ASSERT_LT(buffer->getIndices()[i], buffer->getVertexCount());
        }
        EXPECT_EQ(older->getMesh(1)->getMeshBufferCount(), 0u);

        // The faces both builds make alike: no shader on their texture.
        const auto plainFaceOf = [&](u32 f, s32 type) {
            const tBSPFace& face = newer->getFaces()[f];
            // The test for a negative texture number must come first, as it guards the table
            // index. The lambda reads the tables of newer, which therefore has to live until both
            // keepFaces calls are done.
            return face.type == type &&
                   (face.textureID < 0 || newer->getTextureTable()[static_cast<u32>(face.textureID)].ShaderIndex < 0);
        };

        const std::string polygons = keepFaces(level, [&](u32 f) { return plainFaceOf(f, Polygon); });
        CQ3LevelMesh* newerPolygons = build(polygons, name + ".polygons.bsp", false);
        CQ3LevelMesh* olderPolygons = build(polygons, name + ".polygons.bsp", true);
        const auto newerTriangles = levelTriangles({newerPolygons->getMesh(0), newerPolygons->getMesh(1)}, 0);
        // The older build numbers lightmaps one higher than the newer, hence the 1 here against
        // the 0 above.
        const auto olderTriangles = levelTriangles({olderPolygons->getMesh(0)}, 1);
        // Two empty results would compare equal, so at least one triangle is demanded.
        EXPECT_FALSE(newerTriangles.empty());
        EXPECT_EQ(newerTriangles.size(), olderTriangles.size());
        EXPECT_TRUE(newerTriangles == olderTriangles);
        EXPECT_EQ(newerPolygons->getBoundingBox(), olderPolygons->getBoundingBox());

        // Patches: 128 triangles a piece against 18, per pair; boxes apart
        // by no more than the sampling of the curves.
        const std::string patches = keepFaces(level, [&](u32 f) { return plainFaceOf(f, Patch); });
        CQ3LevelMesh* newerPatches = build(patches, name + ".patches.bsp", false);
        CQ3LevelMesh* olderPatches = build(patches, name + ".patches.bsp", true);
        auto newerCounts = trianglesPerMaterial(levelTriangles({newerPatches->getMesh(0)}, 0));
        auto olderCounts = trianglesPerMaterial(levelTriangles({olderPatches->getMesh(0)}, 1));
        for (auto& c : newerCounts)
            c.second = c.second / 128 * 18;
        EXPECT_TRUE(newerCounts == olderCounts);
        if (!olderCounts.empty()) {
            const core::aabbox3df a = newerPatches->getBoundingBox();
            const core::aabbox3df b = olderPatches->getBoundingBox();
            // An eighth of the box's diagonal plus one unit: a diagonal of 80 allows the corners
            // to lie 11 apart.
            const f32 slack = a.getExtent().getLength() / 8.f + 1.f;
            EXPECT_LE(a.MinEdge.getDistanceFrom(b.MinEdge), slack);
            EXPECT_LE(a.MaxEdge.getDistanceFrom(b.MaxEdge), slack);
        }
        std::printf("%s: %zu polygon triangles alike, %zu patch pairs\n", name.c_str(), olderTriangles.size(),
                    olderCounts.size());

        for (CQ3LevelMesh* m : {newer, older, newerPolygons, olderPolygons, newerPatches, olderPatches})
            m->drop();
    }
}
