/*
 * Checks how CQ3LevelMesh::loadFile reads a level's lumps into records, sorts its entities and
 * refuses damaged files. baseLumps supplies a small valid level, which the tests load as it is,
 * with one lump replaced, or with bytes of the finished file cut or overwritten. load passes the
 * bytes through a memory file, and results are read from the mesh's getters before the mesh is
 * dropped. The last test reads a sample level out of a zip archive and is skipped when that
 * archive is absent.
 */
#include "quake3/CQ3LevelMesh.h"

#include "CFileSystem.h"
#include "LogRecorder.h"
#include "LevelFileWriter.h"
#include "os.h"
#include "vdrByteOrder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using namespace vdr;
using namespace vdr::scene;
using vdrtest::LogRecorder;
using namespace q3test;

namespace
{

// Pads with NULs or cuts to the 64 bytes of a name field; a name of 64 or more characters leaves
// no terminator.
std::string name64(const std::string& name)
{
    std::string s = name.substr(0, 64);
    s.resize(64, '\0');
    return s;
}

// Makes 44 bytes: ten floats (position, two coordinate pairs, a normal along the file's Z) and
// four colour bytes of the same shade.
std::string shadedVertexRecord(f32 x, f32 y, f32 z, u8 shade = 255)
{
    std::string s;
    for (f32 f : {x, y, z, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 1.f})
        putF32(s, f);
    s.append(4, static_cast<char>(shade));
    return s;
}

// Drops the file whether or not the load succeeds; the mesh stays with the caller. The name given
// here is the one getLevelName returns.
bool load(CQ3LevelMesh& mesh, const std::string& bytes)
{
    io::IReadFile* file = io::createMemoryReadFile(bytes.data(), static_cast<s32>(bytes.size()), "level.bsp", false);
    const bool ok = mesh.loadFile(file);
    file->drop();
    return ok;
}

std::vector<std::string> baseLumps()
{
    std::vector<std::string> lumps(17);
    // Of these five blocks three become entities; the one with a nested block and the one without
    // a closing brace must not show up. The second has no classname, the third repeats a key, and
    // the first has capitals in key and value. The NUL is added as a char because construction
    // from a literal stops before it.
    lumps[kEntities] = std::string("{\n\"classname\" \"worldspawn\"\n\"Message\" \"Hello World\"\n}\n"
                                   "{\n\"origin\" \"1 2 3\"\n}\n"
                                   "{\n\"classname\" \"info_player_start\"\n\"angle\" \"90\"\n\"angle\" \"180\"\n}\n"
                                   "{\n\"classname\" \"nested\"\n{\n}\n}\n"
                                   "{\n\"classname\" \"unfinished\"\n") +
                       '\0';
    lumps[kTextures] =
        name64("textures/base/floor") + std::string(8, '\0') + std::string(64, 'x') + std::string(8, '\0') + "1";
    lumps[kVertices] = shadedVertexRecord(0, 0, 0) + shadedVertexRecord(1, 0, 0) + shadedVertexRecord(0, 1, 0);
    // Three little-endian indices: 0, 1, 2. The length 12 is needed, since the constructor would
    // otherwise stop at the first NUL and give an empty string.
    lumps[kMeshVerts] = std::string("\0\0\0\0\1\0\0\0\2\0\0\0", 12);
    lumps[kFaces] = faceRecord(0, 1, 0, 3, 0, 3, -1, 0, 0);
    lumps[kLightmaps] = std::string(BSP_LIGHTMAP_SIZE, '\x40');
    lumps[kShaders] = name64("effects/fog") + std::string(8, '\0');
    return lumps;
}

} // namespace

TEST(Quake3LevelFile, ReadsRecordsFieldByField)
{
    // Created before the load so that it catches the texture messages.
    LogRecorder log;
    CQ3LevelMesh* mesh = new CQ3LevelMesh();
    ASSERT_TRUE(load(*mesh, levelFile(baseLumps())));

    EXPECT_STREQ(mesh->getLevelName().c_str(), "level.bsp");
    // 145 bytes: two records, the stray byte unread; the second name has no
    // NUL and stops at its 64 bytes.
    ASSERT_EQ(mesh->getTextures().size(), 2u);
    EXPECT_STREQ(mesh->getTextures()[0].strName, "textures/base/floor");
    EXPECT_EQ(std::string(mesh->getTextures()[1].strName), std::string(64, 'x'));
    EXPECT_EQ(log.count("Loaded texture"), 2);

    ASSERT_EQ(mesh->getVertices().size(), 3u);
    EXPECT_FLOAT_EQ(mesh->getVertices()[1].vPosition[0], 1.f);
    EXPECT_FLOAT_EQ(mesh->getVertices()[2].vNormal[2], 1.f);
    EXPECT_EQ(mesh->getVertices()[2].color[3], 255);
    ASSERT_EQ(mesh->getFaces().size(), 1u);
    EXPECT_EQ(mesh->getFaces()[0].type, Polygon);
    EXPECT_EQ(mesh->getFaces()[0].numMeshVerts, 3);
    // Written as 0xFFFFFFFF, the value has to come back signed.
    EXPECT_EQ(mesh->getFaces()[0].lightmapID, -1);
    ASSERT_EQ(mesh->getMeshVerts().size(), 3u);
    EXPECT_EQ(mesh->getMeshVerts()[2], 2);
    ASSERT_EQ(mesh->getLightmaps().size(), 1u);
    // The last byte of a 128 x 128 image with three bytes per pixel, so it checks the far end of
    // the record.
    EXPECT_EQ(mesh->getLightmaps()[0].imageBits[127][127][2], 0x40);
    ASSERT_EQ(mesh->getEffectNames().size(), 1u);
    EXPECT_STREQ(mesh->getEffectNames()[0].c_str(), "effects/fog");
    mesh->drop();
}

TEST(Quake3LevelFile, EntitiesSortByClassNameAndKeepTextOrderIds)
{
    CQ3LevelMesh* mesh = new CQ3LevelMesh();
    ASSERT_TRUE(load(*mesh, levelFile(baseLumps())));
    core::array<quake3::SShader>& list = mesh->getEntityList();
    // The list is sorted by name, the empty one first, while id keeps the place in the text:
    // worldspawn is last here but has id 0.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_STREQ(list[0].name.c_str(), "");
    EXPECT_EQ(list[0].id, 1);
    EXPECT_STREQ(list[1].name.c_str(), "info_player_start");
    EXPECT_EQ(list[1].id, 2);
    // get returns the first of two equal keys, yet both stay stored: one classname and two angles
    // make 3 variables.
    EXPECT_STREQ(list[1].groupList->groups[1].get("angle").c_str(), "90");
    EXPECT_EQ(list[1].groupList->groups[1].variables.size(), 3u);
    EXPECT_STREQ(list[2].name.c_str(), "worldspawn");
    EXPECT_EQ(list[2].id, 0);
    // Key and value come back in lower case, though the text has "Message" and "Hello World".
    EXPECT_STREQ(list[2].groupList->groups[1].get("message").c_str(), "hello world");

    // A second level replaces the list.
    std::vector<std::string> lumps = baseLumps();
    lumps[kEntities] = "{\n\"classname\" \"light\"\n}\n";
    ASSERT_TRUE(load(*mesh, levelFile(lumps)));
    ASSERT_EQ(mesh->getEntityList().size(), 1u);
    EXPECT_STREQ(mesh->getEntityList()[0].name.c_str(), "light");
    mesh->drop();
}

TEST(Quake3LevelFile, RefusesForeignTruncatedAndOutOfFileLumps)
{
    const std::string good = levelFile(baseLumps());
    std::string badLength = good;
    // Directory entries of eight bytes follow the 8-byte header, offset first and length four
    // bytes later. 0xFFFFFFF0 is -16 as a signed number.
    core::putLE32(reinterpret_cast<u8*>(&badLength[8 + kVertices * 8 + 4]), 0xFFFFFFF0u);
    std::string pastEnd = good;
    // The length stays that of a whole lightmap, so a start 100 bytes before the end makes the
    // lump run over it.
    core::putLE32(reinterpret_cast<u8*>(&pastEnd[8 + kLightmaps * 8]), static_cast<u32>(good.size()) - 100);
    std::string negativeOffset = good;
    core::putLE32(reinterpret_cast<u8*>(&negativeOffset[8 + kEntities * 8]), 0x80000000u);

    // The message tells which check refused the file. Six bytes do not fill the 8-byte header, and
    // 60 end inside the directory, which runs to 8 + 17 * 8 = 144.
    struct Case
    {
        const char* what;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"version 47", levelFile(baseLumps(), 47), "unknown header"},
        {"foreign magic", "RBSP" + good.substr(4), "unknown header"},
        {"header only", good.substr(0, 6), "unknown header"},
        {"cut directory", good.substr(0, 60), "lump directory"},
        {"cut lumps", good.substr(0, good.size() - 20), "outside the file"},
        {"negative length", badLength, "outside the file"},
        {"lump past the end", pastEnd, "outside the file"},
        {"negative offset", negativeOffset, "outside the file"},
    };
    for (const Case& c : cases) {
        LogRecorder log;
        // A refused file leaves nothing of the level read before it.
        CQ3LevelMesh* mesh = new CQ3LevelMesh();
        // Fills the lists first; on a fresh mesh the checks for empty lists below would prove
        // nothing.
        ASSERT_TRUE(load(*mesh, good));
        EXPECT_FALSE(load(*mesh, c.bytes)) << c.what;
        EXPECT_TRUE(log.contains(c.message)) << c.what << ": " << log.all();
        EXPECT_EQ(log.levelOf(c.message), ELL_ERROR) << c.what;
        EXPECT_TRUE(mesh->getVertices().empty()) << c.what;
        EXPECT_TRUE(mesh->getTextures().empty()) << c.what;
        EXPECT_TRUE(mesh->getEntityList().empty()) << c.what;
        mesh->drop();
    }
    CQ3LevelMesh* mesh = new CQ3LevelMesh();
    EXPECT_FALSE(mesh->loadFile(nullptr));
    mesh->drop();
}

TEST(Quake3LevelFile, EmptyLumpsLoad)
{
    CQ3LevelMesh* mesh = new CQ3LevelMesh();
    // Gives seventeen lumps of length 0 at offset 144, which is also the file size, so a lump that
    // starts right at the end must be accepted.
    EXPECT_TRUE(load(*mesh, levelFile({})));
    EXPECT_TRUE(mesh->getTextures().empty());
    EXPECT_TRUE(mesh->getEntityList().empty());
    mesh->drop();
}

class Quake3Corpus : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pk3 = std::string(QBX_TESTDATA) + "/meshes/models-nonbsd/PK3/SGDTT3.pk3";
        FILE* f = std::fopen(pk3.c_str(), "rb");
        // GTEST_SKIP returns from SetUp and keeps the test body from running, so fclose gets an
        // open file.
        if (!f)
            GTEST_SKIP() << "corpus absent: " << pk3;
        std::fclose(f);
    }
    std::string pk3;
};

TEST_F(Quake3Corpus, SampleLevelThroughZipArchive)
{
    io::IFileSystem* fs = io::createFileSystem();
    ASSERT_TRUE(fs->addZipFileArchive(pk3.c_str(), true, false));
    io::IReadFile* file = fs->createAndOpenFile("maps/sgdtt3.bsp");
    ASSERT_NE(file, nullptr);

    LogRecorder log;
    CQ3LevelMesh* mesh = new CQ3LevelMesh();
    ASSERT_TRUE(mesh->loadFile(file));
    EXPECT_EQ(mesh->getTextures().size(), 17u);
    EXPECT_EQ(log.count("Loaded texture"), 17);
    EXPECT_EQ(mesh->getVertices().size(), 2084u);
    EXPECT_EQ(mesh->getMeshVerts().size(), 4200u);
    EXPECT_EQ(mesh->getFaces().size(), 336u);
    EXPECT_EQ(mesh->getLightmaps().size(), 4u);

    // Three indices make a triangle, and 680 + 720 = 1400 triangles need 4200 indices, as many as
    // the level's list holds.
    u32 polygonTriangles = 0;
    u32 meshTriangles = 0;
    for (u32 i = 0; i < mesh->getFaces().size(); ++i) {
        const tBSPFace& face = mesh->getFaces()[i];
        if (face.type == Polygon)
            polygonTriangles += face.numMeshVerts / 3;
        else if (face.type == Mesh)
            meshTriangles += face.numMeshVerts / 3;
        EXPECT_NE(face.type, Patch);
    }
    EXPECT_EQ(polygonTriangles, 680u);
    EXPECT_EQ(meshTriangles, 720u);

    core::array<quake3::SShader>& entities = mesh->getEntityList();
    EXPECT_EQ(entities.size(), 272u);
    u32 lights = 0;
    for (u32 i = 0; i < entities.size(); ++i) {
        lights += entities[i].name == "light";
        // Names repeat, with 101 lights among them, so neighbours may be equal but must not
        // descend. The first entry has no neighbour before it.
        if (i) {
            EXPECT_FALSE(entities[i].name < entities[i - 1].name);
        }
    }
    EXPECT_EQ(lights, 101u);

    mesh->drop();
    file->drop();
    fs->drop();
}
