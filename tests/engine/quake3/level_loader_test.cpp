// The level loader through the scene manager: which names it takes, levels
// and shader scripts, and the sample level of the corpus with placeholder
// textures.

#include "Quake3TestSupport.h"

#include "IMeshCache.h"
#include "IVideoDriver.h"
#include "ITexture.h"
#include "quake3/CBSPMeshFileLoader.h"
#include "quake3/CQ3LevelMesh.h"

#include <cstdio>

using namespace vdr;
using namespace vdr::scene;
using namespace q3test;
using loader_test::Dropper;

namespace
{

class Quake3Loader : public Quake3SceneTest
{};

//! Triangles of one of a level's meshes.
u32 trianglesOf(IMesh* mesh)
{
    // A null mesh counts as 0 triangles.
    u32 n = 0;
    for (u32 i = 0; mesh && i < mesh->getMeshBufferCount(); ++i)
        n += mesh->getMeshBuffer(i)->getIndexCount() / 3;
    return n;
}

} // namespace

TEST_F(Quake3Loader, TakesLevelsAndScriptsByNameAsGiven)
{
    // The level loaded below does not mention these scripts; the loader has to find both in the
    // scripts folder by itself.
    put("scripts/models.shader", "models/one\n{\n}\n");
    put("scripts/liquid.shader", "liquids/two\n{\n}\n");
    put("textures/base/a.tga", tga(9, 9, 9));
    // Called directly, not through the scene manager's list, and released by the drop at the end
    // of the test.
    CBSPMeshFileLoader* loader = new (EMH_DEFAULT) CBSPMeshFileLoader(smgr, fs);
    // A name is taken for what it contains: ".bsp" counts in the middle as well, and capitals do
    // not match.
    EXPECT_TRUE(loader->isALoadableFileExtension("maps/arena.bsp"));
    EXPECT_TRUE(loader->isALoadableFileExtension("a.bsp.backup"));
    EXPECT_TRUE(loader->isALoadableFileExtension("x.shader"));
    EXPECT_FALSE(loader->isALoadableFileExtension("LEVEL.BSP"));
    EXPECT_FALSE(loader->isALoadableFileExtension("level.obj"));

    const std::string level = smallLevel();
    IAnimatedMesh* arena = loadBytes(loader, level, "arena.bsp");
    ASSERT_NE(arena, nullptr);
    // The cast goes down from the animated mesh to the concrete class, then up to the level
    // interface that getShader is called through.
    IQ3LevelMesh* q3 = static_cast<IQ3LevelMesh*>(static_cast<CQ3LevelMesh*>(arena));
    EXPECT_NE(q3->getShader("models/one"), nullptr);
    EXPECT_NE(q3->getShader("liquids/two"), nullptr);
    EXPECT_EQ(trianglesOf(arena->getMesh(0)), 1u);
    arena->drop();

    Dropper backup(loadBytes(loader, level, "a.bsp.backup"));
    ASSERT_NE(backup.mesh, nullptr);
    EXPECT_NE(backup.mesh->getMesh(0), nullptr);
    // The same bytes loaded twice above, so the refusal comes from the name alone.
    EXPECT_EQ(loadBytes(loader, level, "LEVEL.BSP"), nullptr);

    // A level name that does not load falls through to the script reading.
    put("broken.bsp.shader", "textures/broken/x\n{\n}\n");
    // The name holds both ".bsp" and ".shader" while the content is a script. The level attempt
    // logs the unknown header, then the script is read, which leaves a mesh with shaders but a
    // null mesh 0.
    Dropper broken(loadWith(loader, fs, path("broken.bsp.shader")));
    ASSERT_NE(broken.mesh, nullptr);
    EXPECT_TRUE(log.contains("unknown header"));
    EXPECT_EQ(broken.mesh->getMesh(0), nullptr);
    EXPECT_NE(static_cast<CQ3LevelMesh*>(broken.mesh)->getShader("textures/broken/x"), nullptr);

    // A script mesh has no geometry and a zero box.
    Dropper script(loadBytes(loader, "", "textures.shader"));
    // An empty script is no failure: a mesh comes back, without shaders of its own.
    ASSERT_NE(script.mesh, nullptr);
    for (s32 i = 0; i < 3; ++i)
        EXPECT_EQ(script.mesh->getMesh(i), nullptr);
    EXPECT_EQ(script.mesh->getBoundingBox(), core::aabbox3df(0, 0, 0, 0, 0, 0));
    script.mesh->setBoundingBox(core::aabbox3df(1, 1, 1, 2, 2, 2));
    EXPECT_EQ(script.mesh->getMeshType(), EAMT_BSP);

    // Four bytes carry the magic but no version, so the header is incomplete and the load gives
    // null.
    EXPECT_EQ(loadBytes(loader, "IBSP", "short.bsp"), nullptr);
    loader->drop();
}

TEST_F(Quake3Loader, SceneManagerLoadsLevelsThroughItsList)
{
    put("textures/base/a.tga", tga(9, 9, 9));
    write("arena.bsp", smallLevel());
    // Here the scene manager has to choose the level loader from the file name; the test names no
    // loader.
    IAnimatedMesh* mesh = load("arena.bsp");
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->getMeshType(), EAMT_BSP);
    EXPECT_EQ(trianglesOf(mesh->getMesh(0)), 1u);
}

TEST_F(Quake3Loader, ScriptFileOfTheCorpus)
{
    const std::string root = std::string(QBX_TESTDATA) + "/meshes/models-nonbsd/MD3/q3root";
    const std::string script = root + "/scripts/kt_kubalwagon.shader";
    if (!std::filesystem::exists(script))
        GTEST_SKIP() << "corpus absent: " << script;
    IAnimatedMesh* mesh = smgr->getMesh(script.c_str());
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->getMesh(0), nullptr);
    const quake3::SShader* shader =
        static_cast<CQ3LevelMesh*>(mesh)->getShader("models/mapobjects/kt_kubalwagon/euro_frnt_2");
    ASSERT_NE(shader, nullptr);
    ASSERT_EQ(shader->groupList->groups.size(), 3u);
    // Group 1 holds the settings of the shader as a whole and group 2 those of its single stage.
    EXPECT_STREQ(shader->groupList->groups[1].get("cull").c_str(), "disable");
    const quake3::SVarGroup& stage = shader->groupList->groups[2];
    ASSERT_EQ(stage.variables.size(), 4u);
    // Compared by position, so the order of the variables counts too. A keyword without a value,
    // depthwrite, is kept with empty content.
    const char* const expected[4][2] = {{"map", "models/mapobjects/kt_kubalwagon/euro_frnt_2.tga"},
                                        {"alphafunc", "ge128"},
                                        {"depthwrite", ""},
                                        {"rgbgen", "vertex"}};
    for (u32 i = 0; i < 4; ++i) {
        EXPECT_STREQ(stage.variables[i].name.c_str(), expected[i][0]);
        EXPECT_STREQ(stage.variables[i].content.c_str(), expected[i][1]);
    }
}

class Quake3SampleLevel : public Quake3SceneTest
{
protected:
    void SetUp() override
    {
        pk3 = std::string(QBX_TESTDATA) + "/meshes/models-nonbsd/PK3/SGDTT3.pk3";
        // Looked for before the base setup: on a skip there is no file system and no changed
        // working folder, and TearDown returns early.
        if (!std::filesystem::exists(pk3))
            GTEST_SKIP() << "corpus absent: " << pk3;
        Quake3SceneTest::SetUp();
    }
    std::string pk3;
};

TEST_F(Quake3SampleLevel, BuildsItsMeshesWithPlaceholderTextures)
{
    ASSERT_TRUE(fs->addZipFileArchive(pk3.c_str(), true, false));
    // The texture names come from the level itself; each gets a small TGA.
    {
        io::IReadFile* file = fs->createAndOpenFile("maps/sgdtt3.bsp");
        ASSERT_NE(file, nullptr);
        // The probe gets neither file system nor scene manager, as it serves just to read the
        // texture names. It has to run before getMesh, because the TGA files must exist by the
        // time the level is built and its textures are looked up.
        CQ3LevelMesh* probe = new (EMH_DEFAULT) CQ3LevelMesh();
        ASSERT_TRUE(probe->loadFile(file));
        ASSERT_EQ(probe->getTextures().size(), 17u);
        for (u32 i = 0; i < probe->getTextures().size(); ++i)
            put(std::string(probe->getTextures()[i].strName) + ".tga", tga(200, 100, 50));
        probe->drop();
        file->drop();
    }

    IAnimatedMesh* mesh = smgr->getMesh("maps/sgdtt3.bsp");
    ASSERT_NE(mesh, nullptr);
    CQ3LevelMesh* level = static_cast<CQ3LevelMesh*>(mesh);
    EXPECT_EQ(level->getSkippedFaceCount(), 0u);
    // The sample has 680 triangles in polygon faces and 720 in mesh faces. They are spread over
    // meshes 0 and 1, and with no face skipped the sum must be exactly 1400.
    EXPECT_EQ(trianglesOf(mesh->getMesh(0)) + trianglesOf(mesh->getMesh(1)), 1400u);
    // Mesh 2 exists but has no buffers for this level, so the pointer can be used without a check.
    EXPECT_EQ(mesh->getMesh(2)->getMeshBufferCount(), 0u);
    // Every name without a shader resolves ("noshader" is the built-in one).
    for (u32 i = 0; i < level->getTextureTable().size() - 1; ++i)
        if (level->getTextureTable()[i].ShaderIndex < 0) {
            // Entries that have a shader are passed over, since their texture may come from the
            // script instead; the loop also stops before the last entry of the table.
            EXPECT_NE(level->getTextureTable()[i].Texture, nullptr) << level->getTextures()[i].strName;
        }

    // Lightmap textures are named after the level file plus a running number, and the level's own
    // list keeps the same order. With four lightmap records the numbers run from 0 to 3, so number
    // 4 must not be found.
    for (int i = 0; i < 4; ++i) {
        const std::string name = "maps/sgdtt3.bsp.lightmap." + std::to_string(i);
        video::ITexture* t = driver->findTexture(name.c_str());
        ASSERT_NE(t, nullptr) << name;
        EXPECT_EQ(t, level->getLightmapTextures()[static_cast<u32>(i)]);
        EXPECT_EQ(t->getSize(), core::dimension2d<s32>(128, 128));
    }
    EXPECT_EQ(driver->findTexture("maps/sgdtt3.bsp.lightmap.4"), nullptr);
    EXPECT_EQ(level->getEntityList().size(), 272u);
}
