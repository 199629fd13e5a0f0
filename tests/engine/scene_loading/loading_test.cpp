// Mesh and scene-file loading, and the manager's creation operations.

#include <gtest/gtest.h>

#include "CAttributes.h"
#include "IBillboardSceneNode.h"
#include "IMeshSceneNode.h"
#include "ISceneNodeFactory.h"
#include "LoadingTestSupport.h"

using namespace vdr;
using namespace vdr::scene;
using namespace loading_test;

namespace
{

// One visual scene with a single node. The scene entry points to "#vs", which matches the id "vs",
// so the node is instantiated, and the tests look for it by the uid "ball".
const char* const BallScene = R"({ version "0,0,0,257"
  visualScenes [ { id "vs" nodes [ { uid "ball" rotation [0 0 0 1] scale [1 1 1] } ] } ]
  scene [ { type 6 instance { reference "#vs" } } ] })";

// Reads back the parameter that scene loading may change for its own run, so a test can compare it
// with the value it set beforehand.
bool createInstances(ISceneManager* smgr)
{
    return smgr->getParameters()->getAttributeAsBool("COLLADA_CreateSceneInstances");
}

} // namespace

TEST_F(LoadingTest, AMeshIsOpenedOnceAskedLowerCasedAndCachedAsGiven)
{
    // The mixed-case name separates the two spellings in play: the loader is asked with
    // "model.obj", while opening, caching and logging keep "Model.OBJ".
    writeFile("Model.OBJ", "mesh");
    TestLoader* loader = new (EMH_DEFAULT) TestLoader(".obj");
    smgr->addExternalMeshLoader(loader);
    // The test goes on reading loader after this drop, which relies on the reference the manager
    // holds from here on.
    loader->drop();

    IAnimatedMesh* mesh = nullptr;
    printed([&] { mesh = smgr->getMesh("Model.OBJ"); });
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(loader->Asked, std::vector<std::string>{"model.obj"});
    EXPECT_EQ(loader->Position, 0);
    EXPECT_EQ(cache->getMeshByFilename("Model.OBJ"), mesh);
    EXPECT_TRUE(log.has("Loaded mesh: Model.OBJ"));
    // The pointer from getMesh is borrowed, so the test must not drop it.
    EXPECT_EQ(mesh->getReferenceCount(), 1) << "the cache holds the only reference";

    // The second request is answered from the cache: the same pointer comes back, and the open
    // count and the loader's count both stay at 1.
    EXPECT_EQ(smgr->getMesh("Model.OBJ"), mesh);
    EXPECT_EQ(fs->Opened["Model.OBJ"], 1);
    EXPECT_EQ(loader->Created, 1);
}

TEST_F(LoadingTest, LoadersAreAskedLastAddedFirstAndARefusalGoesOn)
{
    writeFile("a.obj", "mesh");
    TestLoader* first = new (EMH_DEFAULT) TestLoader(".obj");
    TestLoader* failing = new (EMH_DEFAULT) TestLoader(".obj", true);
    TestLoader* other = new (EMH_DEFAULT) TestLoader(".3ds");
    // Added in the order first, failing, other, so they are asked in reverse: other does not take
    // ".obj", failing is tried and gives no mesh, and first delivers it.
    for (TestLoader* l : {first, failing, other}) {
        smgr->addExternalMeshLoader(l);
        l->drop();
    }
    // A null loader is passed over; the load below still works after it.
    smgr->addExternalMeshLoader(nullptr);
    io::IReadFile* file = nullptr;
    printed([&] { file = fs->createAndOpenFile("a.obj"); });
    // The file is handed over two bytes in, so a Position of 0 in the loader shows that the file
    // was rewound before reading.
    file->seek(2);
    EXPECT_NE(smgr->getMesh(file), nullptr);
    EXPECT_EQ(other->Created, 0);
    EXPECT_EQ(failing->Created, 1);
    EXPECT_EQ(first->Created, 1);
    EXPECT_EQ(first->Position, 0) << "each loader starts at the beginning";
    // When a file object is given instead of a name, the mesh is cached under the file's own name.
    EXPECT_NE(cache->getMeshByFilename(file->getFileName()), nullptr);
    // The caller keeps its reference to the file through getMesh and gives it up here, after the
    // last use of its name.
    file->drop();
}

TEST_F(LoadingTest, MeshFailuresAreLoggedAndGiveNull)
{
    writeFile("x.xyz", "?");
    printed([&] {
        // The two failures have separate messages: the first file cannot be opened, the second
        // opens but no loader takes ".xyz".
        EXPECT_EQ(smgr->getMesh("missing.obj"), nullptr);
        EXPECT_EQ(smgr->getMesh("x.xyz"), nullptr);
    });
    EXPECT_TRUE(log.has("Could not load mesh, because file could not be opened.: missing.obj"));
    EXPECT_TRUE(log.has("Could not load mesh, file format seems to be unsupported: x.xyz"));
    // Emptied so that the last check sees only the null file, which gives null without logging
    // anything.
    log.clear();
    EXPECT_EQ(smgr->getMesh(static_cast<io::IReadFile*>(nullptr)), nullptr);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(LoadingTest, SceneFilesLoadByTheirNameAndRestoreTheParameter)
{
    // The same bytes go under two names, so only the extension can explain why "ball.BDAE" loads
    // and "ball.dae" is refused below.
    app->write("ball.BDAE", collada_test::buildImage(BallScene).bytes);
    app->write("ball.dae", collada_test::buildImage(BallScene).bytes);
    app->write("junk.bdae", std::string("not a scene"));

    // Both starting values are tried: a load that left the parameter fixed at either true or false
    // would fail one of the two rounds.
    for (bool before : {false, true}) {
        smgr->getParameters()->setAttribute("COLLADA_CreateSceneInstances", before);
        ISceneNode* root = nullptr;
        printed([&] { root = smgr->loadColladaScene("ball.BDAE"); });
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->getParent(), nullptr) << "the caller attaches it";
        EXPECT_NE(root->getSceneNodeFromUID("ball"), nullptr);
        EXPECT_EQ(createInstances(smgr), before);
        // The scene comes back without a parent, so nothing else keeps it and the caller has to
        // drop it.
        root->drop();
    }
    EXPECT_TRUE(log.has("Loaded mesh: ball.BDAE"));

    // Set to true before the failing loads, so the last check of the test would notice an error
    // path that left the parameter off.
    smgr->getParameters()->setAttribute("COLLADA_CreateSceneInstances", true);
    printed([&] {
        EXPECT_EQ(smgr->loadColladaScene("ball.dae"), nullptr);
        // This name has the accepted extension but its content is no scene, and it is reported
        // with the same message as a wrong extension.
        EXPECT_EQ(smgr->loadColladaScene("junk.bdae"), nullptr);
        EXPECT_EQ(smgr->loadColladaScene("nowhere.bdae"), nullptr);
    });
    EXPECT_TRUE(log.has("Could not load mesh, file format seems to be unsupported: ball.dae"));
    EXPECT_TRUE(log.has("Could not load mesh, file format seems to be unsupported: junk.bdae"));
    EXPECT_TRUE(log.has("Could not load mesh, because file could not be opened.: nowhere.bdae"));
    EXPECT_TRUE(createInstances(smgr));
}

namespace
{

//! Knows one type name and code; makes empty nodes.
class NamedFactory : public ISceneNodeFactory
{
public:
    // Both pointers are stored as given. No reference to the manager is taken, and the name must
    // outlive the factory, which string literals do.
    NamedFactory(ISceneManager* smgr, const c8* name) : Smgr(smgr), Name(name) {}
    ISceneNode* addSceneNode(ESCENE_NODE_TYPE type, ISceneNode* parent) override
    {
        // Goes through the overload by name, so both ways of asking give a node marked with the
        // factory's name.
        return type == ESNT_EMPTY ? addSceneNode(Name, parent) : nullptr;
    }
    ISceneNode* addSceneNode(const c8* typeName, ISceneNode* parent) override
    {
        if (std::string(typeName) != Name)
            return nullptr;
        ISceneNode* node = Smgr->addEmptySceneNode(parent);
        // Every factory of this class makes the same kind of node, so the name is what tells a
        // test which one answered.
        node->setName(Name);
        return node;
    }
    u32 getCreatableSceneNodeTypeCount() const override { return 1; }
    ESCENE_NODE_TYPE getCreateableSceneNodeType(u32) const override { return ESNT_EMPTY; }
    const c8* getCreateableSceneNodeTypeName(u32) const override { return Name; }
    const c8* getCreateableSceneNodeTypeName(ESCENE_NODE_TYPE type) const override
    {
        return type == ESNT_EMPTY ? Name : nullptr;
    }
    ISceneManager* Smgr;
    const c8* Name;
};

using Creation = node_test::NodeFixture;

} // namespace

TEST_F(Creation, NodesJoinTheirParentAndCamerasBecomeActive)
{
    ISceneNode* empty = smgr->addEmptySceneNode();
    EXPECT_EQ(empty->getParent(), smgr->getRootSceneNode());
    // The one reference belongs to the parent. Pointers from the add methods are borrowed and are
    // not dropped here.
    EXPECT_EQ(empty->getReferenceCount(), 1);

    ICameraSceneNode* first = smgr->addCameraSceneNode();
    ICameraSceneNode* second = smgr->addCameraSceneNode(empty);
    EXPECT_NE(first, second);
    // The newest camera takes over as the active one, even though it hangs below another node and
    // not directly under the root.
    EXPECT_EQ(smgr->getActiveCamera(), second);

    // Without the final flag a null mesh is refused. The root then still has two children, empty
    // and the first camera, so the refused call left nothing behind.
    EXPECT_EQ(smgr->addMeshSceneNode(nullptr), nullptr);
    EXPECT_EQ(smgr->getRootSceneNode()->getChildren().size(), 2u);
    IMeshSceneNode* meshless = smgr->addMeshSceneNode(nullptr, empty, 3, core::vector3df(0, 0, 0),
                                                      core::vector3df(0, 0, 0), core::vector3df(1, 1, 1), true);
    ASSERT_NE(meshless, nullptr);
    EXPECT_EQ(meshless->getParent(), empty);
    EXPECT_EQ(meshless->getMesh(), nullptr);
    // With no mesh to measure, the node reports a box from -1 to 1 on each axis.
    EXPECT_EQ(meshless->getBoundingBox(), core::aabbox3df(-1, -1, -1, 1, 1, 1));

    IMeshSceneNode* cube =
        smgr->addCubeSceneNode(4.0f, nullptr, 9, core::vector3df(1, 2, 3), core::vector3df(0, core::PI, 0));
    EXPECT_EQ(cube->getID(), 9);
    EXPECT_EQ(cube->getType(), ESNT_CUBE);
    // The rotation is passed as Euler angles in radians and kept as a quaternion, so it is
    // compared with one built from the same angles.
    EXPECT_EQ(cube->getRotation(), core::quaternion(0, core::PI, 0));
    EXPECT_EQ(smgr->addBillboardSceneNode()->getSize(), core::dimension2d<f32>(10, 10));

    ISceneManager* other = smgr->createNewSceneManager();
    EXPECT_EQ(other->getMeshCache(), cache) << "a new manager shares its creator's cache";
    other->drop();
}

TEST_F(Creation, NamesAndNodesThroughTheFactories)
{
    NamedFactory* a = new (EMH_DEFAULT) NamedFactory(smgr, "first");
    NamedFactory* b = new (EMH_DEFAULT) NamedFactory(smgr, "second");
    smgr->registerSceneNodeFactory(a);
    smgr->registerSceneNodeFactory(b);
    a->drop();
    b->drop();
    // Both factories answer for ESNT_EMPTY, so the result depends only on the order of
    // registration.
    EXPECT_STREQ(smgr->getSceneNodeTypeName(ESNT_EMPTY), "second") << "the last registered is asked first";
    EXPECT_STREQ(smgr->getSceneNodeTypeName(ESNT_CUBE), "cube") << "the built-in node factory";
    EXPECT_EQ(smgr->getSceneNodeTypeName(ESNT_UNKNOWN), nullptr);
    // "second" is asked first and returns null for this name, so the request moves on to the
    // factory registered before it.
    EXPECT_STREQ(smgr->addSceneNode("first")->getName(), "first");
    EXPECT_EQ(smgr->addSceneNode("third"), nullptr);
    EXPECT_STREQ(smgr->getAnimatorTypeName(ESNAT_CAMERA_FPS), "cameraFPS") << "the built-in animator factory";
    for (EMESH_WRITER_TYPE type : {EMWT_COLLADA, EMWT_VDR_MESH, EMWT_STL}) {
        IMeshWriter* writer = smgr->createMeshWriter(type);
        ASSERT_NE(writer, nullptr);
        EXPECT_EQ(writer->getType(), type);
        writer->drop();
    }
    // A type value other than the three above gives null and not some default writer.
    EXPECT_EQ(smgr->createMeshWriter(static_cast<EMESH_WRITER_TYPE>(MAKE_VDR_ID('s', 't', 'l', 'a'))), nullptr);
}

namespace
{

//! A loader whose reading raises, as the scene-file cache's failure does.
class ThrowingLoader : public IMeshLoader
{
public:
    // strstr finds ".thr" anywhere in the name, not just at its end; a non-null result converts to
    // true.
    bool isALoadableFileExtension(const c8* filename) const override { return std::strstr(filename, ".thr"); }
    // The thrown value is a plain const char*, so a handler for std::exception would not catch it.
    IAnimatedMesh* createMesh(io::IReadFile*) override { throw "scene file failure"; }
};

} // namespace

TEST_F(LoadingTest, SceneFilesThroughGetMeshBuildUnderTheRootAndGiveNoMesh)
{
    app->write("ball.BDAE", collada_test::buildImage(BallScene).bytes);
    // Counted beforehand, because the loads are judged by how many children they add to the root.
    const size_t before = smgr->getRootSceneNode()->getChildren().size();
    for (int i = 0; i < 2; ++i)
        printed([&] { EXPECT_EQ(smgr->getMesh("ball.BDAE"), nullptr); });
    // Each load adds one more copy of the scene; the file loads once.
    ASSERT_EQ(smgr->getRootSceneNode()->getChildren().size(), before + 2);
    EXPECT_NE(smgr->getRootSceneNode()->getSceneNodeFromUID("ball"), nullptr);
    // Even though the scene is built, getMesh has no mesh to return and logs the
    // unsupported-format error on each call, hence two lines in the end.
    int unsupported = 0;
    for (size_t i = 0; i < log.lines.size(); ++i)
        if (log.lines[i] == "Could not load mesh, file format seems to be unsupported: ball.BDAE") {
            ++unsupported;
            EXPECT_EQ(log.levels[i], ELL_ERROR);
        }
    EXPECT_EQ(unsupported, 2);

    ThrowingLoader* thrower = new (EMH_DEFAULT) ThrowingLoader();
    smgr->addExternalMeshLoader(thrower);
    thrower->drop();
    writeFile("x.thr", "?");
    // The exception must not leave getMesh: it turns into a null result and a message of its own.
    printed([&] { EXPECT_EQ(smgr->getMesh("x.thr"), nullptr); });
    EXPECT_TRUE(log.has("Could not load mesh, the loader failed: x.thr"));
}

TEST_F(LoadingTest, ASceneFileCutShortThroughGetMeshBuildsNothingAndSaysWhy)
{
    const std::vector<u8> image = collada_test::buildImage(BallScene).bytes;
    const std::string whole(image.begin(), image.end());
    const size_t before = smgr->getRootSceneNode()->getChildren().size();
    // The cuts run from an empty file through a few bytes and half the image to one byte short of
    // the whole.
    for (size_t cut : {size_t(0), size_t(3), size_t(16), whole.size() / 2, whole.size() - 1}) {
        SCOPED_TRACE(cut);
        // The cut is part of the name, so no round can be answered by an earlier one's cached
        // file, and the log can be searched for exactly this file.
        const std::string name = "cut" + std::to_string(cut) + ".bdae";
        app->write(name, whole.substr(0, cut));
        log.clear();
        printed([&] { EXPECT_EQ(smgr->getMesh(name.c_str()), nullptr); });
        EXPECT_EQ(smgr->getRootSceneNode()->getChildren().size(), before);
        // Set by an error line that names the file but does not start with the general "Could not
        // load mesh", so a reason has to be logged besides the final failure.
        bool named = false;
        for (size_t i = 0; i < log.lines.size(); ++i)
            named |= log.levels[i] == ELL_ERROR && log.lines[i].rfind("Could not load mesh", 0) != 0 &&
                     log.lines[i].find(name) != std::string::npos;
        // The streamed lambda runs only when the check fails and then prints the whole log.
        EXPECT_TRUE(named) << [&] {
            std::string all;
            for (const std::string& l : log.lines)
                all += l + "\n";
            return all;
        }();
    }
}
