// The scene-file cache: loading once by name or open file, the version
// check, unloading and the database handle's share in a file's life.

#include <unistd.h>

#include "ColladaTestSupport.h"

namespace collada_test
{
namespace
{

using collada::CColladaDatabase;
using collada::CResFile;
using collada::CResFileManager;

// Its version equals the one the check expects, so it loads without a version message whatever the
// behaviour is set to.
const char* const TinyScene = R"({ version "0,0,0,257" materials [ { id "mat" } ] effects [ { id "fx" } ] })";

// Gives these tests their own suite name over the shared fixture with its device, log and folder.
class CacheTest : public SceneFileTest
{};

TEST_F(CacheTest, ASecondLoadOfANameOpensNoFileAndSharesTheFile)
{
    writeScene("tiny.bdae", TinyScene);
    CResFile* first = nullptr;
    CResFile* second = nullptr;
    // The trace line is expected when a file is opened, so the empty output of the second call
    // shows that the name was answered from the cache.
    EXPECT_EQ(printed([&] { first = cache()->get("tiny.bdae", true); }), traceLine("tiny.bdae"));
    EXPECT_EQ(printed([&] { second = cache()->load("tiny.bdae", false, nullptr); }), "");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(second, first);
    // The raw pointers returned by get and load carry no reference, so two calls leave the count
    // at 1.
    EXPECT_EQ(first->getReferenceCount(), 1) << "the cache's reference only";
    EXPECT_STREQ(first->getName().c_str(), "tiny.bdae");
    EXPECT_EQ(first->getRoot()->PostProcessed.get(), 1u);
}

TEST_F(CacheTest, AFileThatIsNotThereOrDamagedGivesNull)
{
    // A non-null start value, so that the null checked below must come from the call.
    CResFile* r = reinterpret_cast<CResFile*>(1);
    EXPECT_EQ(printed([&] { r = cache()->get("nope.bdae", true); }),
              traceLine("nope.bdae") + "- Error - File not found   -\nnope.bdae\n----------------------------\n");
    EXPECT_EQ(r, nullptr);

    app->write("bad.bdae", buildImage(TinyScene, bdae::Fault::EntryOutside).bytes);
    printed([&] { r = cache()->get("bad.bdae", true); });
    EXPECT_EQ(r, nullptr);
    EXPECT_TRUE(log.has("relocation entry outside the image: bad.bdae"));
    // With false as its second argument get looks in the cache without loading; null here means
    // that the damaged file left no entry behind.
    EXPECT_EQ(cache()->get("bad.bdae", false), nullptr);

    EXPECT_EQ(cache()->load("tiny.bdae", true, nullptr), nullptr) << "a load asked to skip does nothing";
}

// One row of the version test: the version as written in the scene description, quoted or null,
// the behaviour setting and whether the file should load.
struct VersionCase
{
    const char* version;
    s32 behavior;
    bool loads;
};

TEST_F(CacheTest, AVersionMismatchLogsAndLoadsOrRefusesByTheBehaviour)
{
    // Behaviours 0 and 2 load a file with another version and 1 refuses it; a missing version is
    // treated as a mismatch too.
    const VersionCase cases[] = {
        {"\"0,0,0,256\"", 0, true}, {"\"0,0,0,256\"", 2, true}, {"\"0,0,0,256\"", 1, false},
        {"null", 0, true},          {"null", 1, false},
    };
    int n = 0;
    for (const VersionCase& c : cases) {
        SCOPED_TRACE(std::string(c.version) + " behaviour " + std::to_string(c.behavior));
        // A new name for each case, v0.bdae to v4.bdae, because a file loaded earlier would come
        // from the cache without a version check.
        const std::string name = "v" + std::to_string(n++) + ".bdae";
        writeScene(name, std::string("{ version ") + c.version + " }");
        // This setting is static and outlives the device; the fixture's TearDown puts the old
        // value back.
        CColladaDatabase::VersionCheckBehavior = c.behavior;
        log.clear();
        CResFile* r = nullptr;
        printed([&] { r = cache()->get(name.c_str(), true); });
        EXPECT_EQ(r != nullptr, c.loads);

        // A null version is logged as an empty line.
        const std::string found = std::string(c.version) == "null" ? "" : "0,0,0,256";
        const std::vector<std::string> lines = {"- Error - Collada binary version check failed -----",
                                                "- Expected versions : 0,0,0,257",
                                                name,
                                                found,
                                                c.loads ? "- The file will be loaded\t\t\t\t\t\t\t -"
                                                        : "- The file won't be loaded\t\t\t\t\t\t\t -",
                                                "- see CColladaDatabase::setVersionCheckBehavior(...) -",
                                                "------------------------------------------------------"};
        EXPECT_EQ(log.lines, lines);
        // The first four lines are warnings in both outcomes. The last three follow the result:
        // warnings when the file loads, errors when it is refused.
        const ELOG_LEVEL last = c.loads ? ELL_WARNING : ELL_ERROR;
        const std::vector<ELOG_LEVEL> levels = {ELL_WARNING, ELL_WARNING, ELL_WARNING, ELL_WARNING, last, last, last};
        EXPECT_EQ(log.levels, levels);
    }
    log.clear();
    writeScene("good.bdae", TinyScene);
    // Under the refusing behaviour a matching version still loads and logs nothing.
    CColladaDatabase::VersionCheckBehavior = 1;
    printed([&] { EXPECT_NE(cache()->get("good.bdae", true), nullptr); });
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(CacheTest, UnloadResults)
{
    for (const char* name : {"a.bdae", "b.bdae", "c.bdae", "d.bdae"})
        writeScene(name, TinyScene);
    printed([&] {
        for (const char* name : {"a.bdae", "b.bdae", "c.bdae", "d.bdae"})
            ASSERT_NE(cache()->get(name, true), nullptr);
    });
    EXPECT_EQ(cache()->unload("none.bdae", false), CResFileManager::NOT_CACHED);

    {
        // The handle adds its reference to the cache's, which is why the plain unload answers
        // STILL_HELD and leaves the entry in place.
        CColladaDatabase held("a.bdae", nullptr);
        EXPECT_EQ(cache()->unload("a.bdae", false), CResFileManager::STILL_HELD);
        EXPECT_EQ(cache()->get("a.bdae", false), held.getResFile());
        // Force takes the file out of the cache but does not destroy it: the count falls from 2 to
        // 1 and the handle can still read the version.
        EXPECT_EQ(cache()->unload("a.bdae", true), CResFileManager::UNLOADED_BY_FORCE);
        EXPECT_EQ(cache()->get("a.bdae", false), nullptr);
        EXPECT_STREQ(held.getVersion(), "0,0,0,257") << "the holder keeps the file";
        EXPECT_EQ(held.getResFile()->getReferenceCount(), 1);
    }
    EXPECT_EQ(cache()->unload("a.bdae", false), CResFileManager::NOT_CACHED);

    // A file can also be named by its root. The second call passes the same address after the file
    // has gone and gets NOT_CACHED.
    const collada::SCollada* root = cache()->get("b.bdae", false)->getRoot();
    EXPECT_EQ(cache()->unload(root, false), CResFileManager::UNLOADED);
    EXPECT_EQ(cache()->unload(root, false), CResFileManager::NOT_CACHED);

    CColladaDatabase keep("d.bdae", nullptr);
    // The result counts the files unloaded. a and b are already out, so c is the one that goes,
    // and d stays because of its handle.
    EXPECT_EQ(cache()->unloadAll(), 1) << "c goes, d is held";
    EXPECT_EQ(cache()->get("c.bdae", false), nullptr);
    EXPECT_EQ(cache()->get("d.bdae", false), keep.getResFile());
}

TEST_F(CacheTest, TheLastHandleUnloadsItsFileWhileTheFlagIsSet)
{
    writeScene("a.bdae", TinyScene);
    printed([&] {
        CColladaDatabase first("a.bdae", nullptr);
        ASSERT_NE(first.getResFile(), nullptr);
        {
            CColladaDatabase copy(first);
            // A handle on a missing file holds null, so the assignment below starts from a handle
            // without a file.
            CColladaDatabase assigned("missing.bdae", nullptr);
            EXPECT_EQ(assigned.getResFile(), nullptr);
            assigned = copy;
            // Four references: the cache, first, copy and assigned. Leaving the block takes two
            // away.
            EXPECT_EQ(first.getResFile()->getReferenceCount(), 4);
        }
        EXPECT_EQ(first.getResFile()->getReferenceCount(), 2);
        EXPECT_NE(cache()->get("a.bdae", false), nullptr);
    });
    // When first goes, the cache's reference is the last one left, and the set flag makes the
    // handle unload the file as well.
    EXPECT_EQ(cache()->get("a.bdae", false), nullptr);

    cache()->AutoUnload = false;
    printed([&] { CColladaDatabase h("a.bdae", nullptr); });
    EXPECT_NE(cache()->get("a.bdae", false), nullptr) << "with the flag cleared the file stays";
    cache()->AutoUnload = true;
}

TEST_F(CacheTest, AHandleOnAFileUnloadedByForceLeavesItsSuccessorAlone)
{
    writeScene("a.bdae", TinyScene);
    printed([&] {
        // Allocated on the heap so that it can be destroyed at a chosen point, while h2 keeps the
        // old file alive. The successor therefore cannot get the old file's address, and comparing
        // the two pointers is meaningful.
        CColladaDatabase* h1 = new CColladaDatabase("a.bdae", nullptr);
        CColladaDatabase h2(*h1);
        CResFile* old = h1->getResFile();
        EXPECT_EQ(cache()->unload("a.bdae", true), CResFileManager::UNLOADED_BY_FORCE);
        CResFile* successor = cache()->get("a.bdae", true);
        ASSERT_NE(successor, old);
        // The old file has two references here, h1 and h2, the same number as the cache and a last
        // handle would give. The count alone must not lead to an unload by name, since that name
        // now belongs to the successor.
        delete h1;
        EXPECT_EQ(cache()->get("a.bdae", false), successor);
    });
}

TEST_F(CacheTest, OpenFilesAreKeyedByTheirAbsolutePath)
{
    const std::vector<uint8_t> bytes = buildImage(TinyScene).bytes;
    io::IReadFile* f1 = memoryFile(bytes, "mem/tiny.bdae");
    // Zero bytes under the same name: this content is no valid scene, so getting the first file
    // back shows that it was not loaded.
    io::IReadFile* f2 = memoryFile(std::vector<uint8_t>(bytes.size(), 0), "mem/tiny.bdae");
    CResFile* a = cache()->load(f1, false, nullptr, false);
    ASSERT_NE(a, nullptr);
    EXPECT_STREQ(a->getName().c_str(), (folder + "mem/tiny.bdae").c_str());
    EXPECT_EQ(cache()->load(f2, false, nullptr, true), a) << "the second file is not read";
    // The request to skip wins even over a file that is already cached.
    EXPECT_EQ(cache()->load(f2, true, nullptr, true), nullptr);
    f1->drop();
    f2->drop();
}

TEST_F(CacheTest, ANameRelativeToAnotherFileUsesThatFilesFolder)
{
    writeScene("sub/a.bdae", TinyScene);
    writeScene("sub/b.bdae", TinyScene);
    char saved[4096];
    ASSERT_NE(getcwd(saved, sizeof(saved)), nullptr);
    char savedApp[APP_PATH_SIZE];
    // The whole buffer is saved because SetAppPath overwrites this global.
    std::memcpy(savedApp, g_appPath, sizeof(savedApp));
    // With an empty application folder, names open relative to the working
    // directory, which the relative form moves to the other file's folder.
    SetAppPath("");
    ASSERT_EQ(chdir(folder.c_str()), 0);
    CResFile* b = nullptr;
    printed([&] {
        CResFile* a = cache()->get("sub/a.bdae", true);
        ASSERT_NE(a, nullptr);
        // b.bdae exists only in the folder sub, so the load succeeds only by way of the folder of
        // a. The cache keeps the name as given, "b.bdae", without that folder.
        b = cache()->get(a, "b.bdae", true);
    });
    char now[4096];
    // The working directory must be back where it was before the call. getcwd gives no trailing
    // slash, so the one that ends folder is cut off.
    EXPECT_STREQ(getcwd(now, sizeof(now)), folder.substr(0, folder.size() - 1).c_str());
    // The directory and the application path belong to the whole process, so both are restored
    // before the assertion on b, which would leave the test at once.
    ASSERT_EQ(chdir(saved), 0);
    std::memcpy(g_appPath, savedApp, sizeof(savedApp));
    ASSERT_NE(b, nullptr);
    EXPECT_STREQ(b->getName().c_str(), "b.bdae");
}

} // namespace
} // namespace collada_test
