// XML scene files: writing the graph, reading it back through factories.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "CAttributes.h"
#include "CSceneNodeAnimatorCameraFPS.h"
#include "CSceneNodeAnimatorCameraMaya.h"
#include "IBillboardSceneNode.h"
#include "IDummyTransformationSceneNode.h"
#include "ILightSceneNode.h"
#include "IMeshSceneNode.h"
#include "ISceneNodeAnimatorFactory.h"
#include "ISceneNodeFactory.h"
#include "ISceneUserDataSerializer.h"
#include "IWriteFile.h"
#include "LoadingTestSupport.h"

using namespace vdr;
using namespace vdr::scene;
using namespace loading_test;

namespace
{

//! Creates the basic node kinds by name through the manager.
class BasicNodeFactory : public ISceneNodeFactory
{
public:
    // The manager is kept without taking a reference; it must outlive the factory's use.
    explicit BasicNodeFactory(ISceneManager* smgr) : Smgr(smgr) {}

    ISceneNode* addSceneNode(ESCENE_NODE_TYPE type, ISceneNode* parent) override
    {
        // Turns the type into its name through the tables below, so both overloads share one
        // creation path; a type missing from the tables gives null.
        const c8* name = getCreateableSceneNodeTypeName(type);
        return name ? addSceneNode(name, parent) : nullptr;
    }
    ISceneNode* addSceneNode(const c8* typeName, ISceneNode* parent) override
    {
        const std::string n(typeName);
        if (n == "empty")
            return Smgr->addEmptySceneNode(parent);
        if (n == "dummyTransformation")
            return Smgr->addDummyTransformationSceneNode(parent);
        if (n == "light")
            return Smgr->addLightSceneNode(parent);
        if (n == "camera")
            return Smgr->addCameraSceneNode(parent);
        // A null mesh is accepted only with the final true; without it no node would be made. The
        // mesh itself is set later, from the node's attributes.
        if (n == "mesh")
            return Smgr->addMeshSceneNode(nullptr, parent, -1, core::vector3df(0, 0, 0), core::vector3df(0, 0, 0),
                                          core::vector3df(1, 1, 1), true);
        if (n == "billboard")
            return Smgr->addBillboardSceneNode(parent);
        // The edge of 10 is just a starting value: reading the "Size" attribute afterwards
        // replaces it.
        if (n == "cube")
            return Smgr->addCubeSceneNode(10.0f, parent);
        // Created with nothing to follow, since a type name and a parent are all the factory is
        // given.
        if (n == "cameraTargetTracker")
            return Smgr->addCameraSceneNodeTargetTraker(nullptr, parent);
        if (n == "sphere")
            return Smgr->addSphereSceneNode(5.0f, 16, parent);
        // Null means "not mine": the manager can ask another factory, and reports an unknown type
        // if none creates the node.
        return nullptr;
    }
    u32 getCreatableSceneNodeTypeCount() const override { return Count; }
    // The index is not checked here or in the name lookup below, so callers must stay under the
    // count returned above.
    ESCENE_NODE_TYPE getCreateableSceneNodeType(u32 index) const override { return Types[index]; }
    const c8* getCreateableSceneNodeTypeName(u32 index) const override { return Names[index]; }
    const c8* getCreateableSceneNodeTypeName(ESCENE_NODE_TYPE type) const override
    {
        for (u32 i = 0; i < Count; ++i)
            if (Types[i] == type)
                return Names[i];
        return nullptr;
    }

    // Sizes both tables, which are read in parallel: Types[6] is ESNT_CUBE and Names[6] is "cube".
    // A new kind needs a higher Count, an entry at the same position in each table, and a branch
    // in addSceneNode.
    static const u32 Count = 9;
    const ESCENE_NODE_TYPE Types[Count] = {
        ESNT_EMPTY, ESNT_DUMMY_TRANSFORMATION,  ESNT_LIGHT, ESNT_CAMERA, ESNT_MESH, ESNT_BILLBOARD,
        ESNT_CUBE,  ESNT_CAMERA_TARGET_TRACKER, ESNT_SPHERE};
    const c8* const Names[Count] = {"empty", "dummyTransformation", "light", "camera", "mesh", "billboard",
                                    "cube",  "cameraTargetTracker", "sphere"};
    ISceneManager* Smgr;
};

//! Knows the camera controllers (or only the first-person one); notes what it
//! created.
class ControllerFactory : public ISceneNodeAnimatorFactory
{
public:
    // With false the factory knows the first-person controller only, and the Maya one is missing
    // from its count, its names and its creation alike.
    explicit ControllerFactory(bool orbitToo) : OrbitToo(orbitToo) {}

    ISceneNodeAnimator* createSceneNodeAnimator(ESCENE_NODE_ANIMATOR_TYPE type, ISceneNode* target) override
    {
        // The name lookup applies OrbitToo, so a type this factory does not offer ends here with
        // null.
        const c8* name = getCreateableSceneNodeAnimatorTypeName(type);
        return name ? createSceneNodeAnimator(name, target) : nullptr;
    }
    ISceneNodeAnimator* createSceneNodeAnimator(const c8* typeName, ISceneNode* target) override
    {
        ISceneNodeAnimator* a = nullptr;
        if (std::string(typeName) == "cameraFPS")
            a = new (EMH_DEFAULT) CSceneNodeAnimatorCameraFPS(nullptr, 100.0f, 500.0f);
        else if (OrbitToo && std::string(typeName) == "cameraMaya")
            a = new (EMH_DEFAULT) CSceneNodeAnimatorCameraMaya(nullptr);
        // Only a successful creation is counted and attached. The target must not be null then,
        // and there is no drop here: the creation reference goes to the caller with the returned
        // pointer.
        if (a) {
            ++Created;
            target->addAnimator(a);
        }
        return a;
    }
    u32 getCreatableSceneNodeAnimatorTypeCount() const override { return OrbitToo ? 2 : 1; }
    ESCENE_NODE_ANIMATOR_TYPE getCreateableSceneNodeAnimatorType(u32 index) const override
    {
        // Every index other than 0 gives the Maya type, even when OrbitToo is false, so callers
        // have to respect the count above.
        return index == 0 ? ESNAT_CAMERA_FPS : ESNAT_CAMERA_MAYA;
    }
    const c8* getCreateableSceneNodeAnimatorTypeName(u32 index) const override
    {
        // The type's value is itself the index into the shared name table, so the names agree with
        // the ones used elsewhere for the same types.
        return SceneNodeAnimatorTypeNames[getCreateableSceneNodeAnimatorType(index)];
    }
    const c8* getCreateableSceneNodeAnimatorTypeName(ESCENE_NODE_ANIMATOR_TYPE type) const override
    {
        if (type == ESNAT_CAMERA_FPS || (OrbitToo && type == ESNAT_CAMERA_MAYA))
            return SceneNodeAnimatorTypeNames[type];
        return nullptr;
    }
    bool OrbitToo;
    // Lets a test see which of several factories was asked to do the work.
    int Created = 0;
};

//! Writes each named node's name as user data and collects what it reads.
class NameSerializer : public ISceneUserDataSerializer
{
public:
    void notifyNodeCreated(ISceneNode*) override { ++Created; }
    void readNodeUserData(ISceneNode* node, io::IAttributes* data) override
    {
        // Uses the node's name, so the node's attributes must have been read before its user data.
        // A node called group gives "group=group".
        Read.push_back(std::string(node->getName()) + "=" + data->getAttributeAsString("Tag").c_str());
    }
    io::IAttributes* createNodeUserData(ISceneNode* node) override
    {
        // A node without a name gets no user data, so it leaves no entry in Read after loading,
        // though it still counts in Created.
        if (!*node->getName())
            return nullptr;
        // The creation reference passes to the caller, who has to drop the attributes after
        // writing them.
        io::CAttributes* a = new (EMH_DEFAULT) io::CAttributes();
        a->addString("Tag", node->getName());
        return a;
    }
    int Created = 0;
    std::vector<std::string> Read;
};

class XmlScene : public LoadingTest
{
protected:
    void SetUp() override
    {
        // The base set-up goes first, because the factories are registered with its manager.
        LoadingTest::SetUp();
        registerFactories(smgr);
    }

    //! A node factory and two animator factories: the first knows both
    //! controllers, the second only the first-person one.
    void registerFactories(ISceneManager* m)
    {
        BasicNodeFactory* nodes = new (EMH_DEFAULT) BasicNodeFactory(m);
        m->registerSceneNodeFactory(nodes);
        nodes->drop();
        // Walks over the addresses of the two fixture pointers; only the first round compares
        // equal to &controllers and so gets both controller types. Calling this again for a new
        // manager overwrites both pointers, and later counts belong to the new factories.
        for (ControllerFactory** f : {&controllers, &second}) {
            *f = new (EMH_DEFAULT) ControllerFactory(f == &controllers);
            // After the drop below, the manager's reference keeps the factory alive, so the
            // fixture's pointers are valid only as long as that manager.
            m->registerSceneNodeAnimatorFactory(*f);
            (*f)->drop();
        }
    }

    //! The file's bytes as UTF-8, through iconv.
    std::string utf8(const std::string& name) { return readFile(name + ".utf8"); }

    // Leaves the converted text in a second file with ".utf8" added, which utf8() reads, so this
    // has to be called first for each file. It needs iconv and xmllint on the machine.
    bool validXml(const std::string& name)
    {
        // The commands are joined with &&, so bytes that are not valid UTF-32LE already fail at
        // iconv. The paths stand in single quotes and must not contain one.
        const std::string command = "iconv -f UTF-32LE -t UTF-8 '" + app->path(name) + "' > '" +
                                    app->path(name + ".utf8") + "' && xmllint --noout - < '" +
                                    app->path(name + ".utf8") + "'";
        return std::system(command.c_str()) == 0;
    }

    //! Writes the text as the XML writer would: UTF-32LE, with a mark.
    void writeWide(const std::string& name, const std::wstring& text)
    {
        // The length is given because the mark contains zero bytes; built from the bare literal,
        // the string would end after two bytes.
        std::string bytes("\xFF\xFE\0\0", 4);
        // Each character becomes four bytes, lowest first: '<' is 0x3C and is written as 3C 00 00
        // 00.
        for (wchar_t c : text)
            for (int i = 0; i < 4; ++i)
                bytes += static_cast<char>((static_cast<u32>(c) >> (8 * i)) & 0xFF);
        app->write(name, bytes);
    }

    bool load(const std::string& name, ISceneUserDataSerializer* s = nullptr)
    {
        // The load runs inside the lambda given to printed, so its result is carried out through
        // this variable.
        bool ok = false;
        printed([&] { ok = smgr->loadScene(name.c_str(), s); });
        return ok;
    }

    // Borrowed pointers: the manager the factories were registered with owns them.
    ControllerFactory* controllers = nullptr;
    ControllerFactory* second = nullptr;
};

} // namespace

TEST_F(XmlScene, AnEmptyRootWritesItsAttributesOnly)
{
    ASSERT_TRUE(smgr->saveScene("empty.xml"));
    ASSERT_TRUE(validXml("empty.xml"));
    const std::string text = utf8("empty.xml");
    EXPECT_NE(text.find("<vdr_scene>"), std::string::npos);
    EXPECT_NE(text.find("name=\"AmbientLight\""), std::string::npos);
    // The root is not written as a node of its own; its attributes stand directly in the scene
    // element.
    EXPECT_EQ(text.find("<node"), std::string::npos);
    EXPECT_EQ(text.find("<materials"), std::string::npos);

    // A file that cannot be created: false, and nothing logged.
    log.clear();
    EXPECT_FALSE(smgr->saveScene("no/such/folder/x.xml"));
    EXPECT_FALSE(smgr->saveScene(static_cast<io::IWriteFile*>(nullptr)));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(XmlScene, EveryBuiltKindSurvivesSaveLoadSaveByteForByte)
{
    // A cached mesh for the mesh node.
    SMesh* quadMesh = node_test::makeMesh({node_test::quad(0), node_test::quad(0)});
    SAnimatedMesh* animated = new (EMH_DEFAULT) SAnimatedMesh();
    animated->addMesh(quadMesh);
    quadMesh->drop();
    // This name is what the saved file records for the mesh node, and what loading uses to find
    // the mesh again.
    cache->addMesh("quad.obj", animated);
    // From here the cache keeps animated alive, and animated keeps quadMesh, so the raw quadMesh
    // pointer stays valid when the manager is replaced below.
    animated->drop();

    ISceneNode* group = smgr->addEmptySceneNode(nullptr, 4);
    group->setName("group");
    IMeshSceneNode* mesh = smgr->addMeshSceneNode(quadMesh, group, 5, core::vector3df(1, 2, 3));
    mesh->setName("mesh");
    // The mesh has two buffers and so two materials. They get different values, so a round trip
    // that swapped or merged them would show.
    mesh->getMaterial(1).Shininess = 3.0f;
    mesh->getMaterial(0).Shininess = 12.5f;
    IBillboardSceneNode* billboard =
        smgr->addBillboardSceneNode(nullptr, core::dimension2d<f32>(4, 2), core::vector3df(0, 5, 0), 6,
                                    video::SColor(0xFF102030), video::SColor(0xFF405060));
    billboard->setName("billboard");
    // Left without a name on purpose for the user data: such nodes are saved but add nothing to
    // what the serializer reads.
    IMeshSceneNode* cube = smgr->addCubeSceneNode(3.0f, nullptr, 7);
    ISceneNode* debug = smgr->addEmptySceneNode(cube);
    // Marks the node as a debug object, which keeps it and the child added below out of the saved
    // file, while the cube above it is still written.
    debug->setIsDebugObject(true);
    debug->setName("debug");
    smgr->addEmptySceneNode(debug)->setName("underDebug");
    smgr->addLightSceneNode(nullptr, core::vector3df(0, 10, 0), video::SColorf(1, 0.5f, 0.25f, 1), 50.0f, 8);
    smgr->addDummyTransformationSceneNode(group, 9);
    smgr->addCameraSceneNodeFPS(nullptr, 100.0f, 500.0f, 10)->setName("fps");
    smgr->addCameraSceneNodeMaya(nullptr, -1500.0f, 200.0f, 1500.0f, 11)->setName("orbit");
    smgr->addCameraSceneNodeTargetTraker(group, nullptr, core::vector3df(0, 0, -5), 12);
    smgr->addSphereSceneNode(3.0f, 10, group, 13)->getMaterial(0).Shininess = 4.0f;

    NameSerializer out;
    ASSERT_TRUE(smgr->saveScene("first.xml", &out));
    ASSERT_TRUE(validXml("first.xml"));
    const std::string first = utf8("first.xml");
    EXPECT_EQ(first.find("debug"), std::string::npos) << "debug objects are left out with their subtree";
    EXPECT_NE(first.find("name=\"Mesh\" value=\"quad.obj\""), std::string::npos) << first;
    EXPECT_NE(first.find("cameraMaya"), std::string::npos);

    // Into a fresh manager over the same cache.
    smgr->drop();
    // The same cache is passed in, so "quad.obj" resolves to the mesh already in memory. The
    // factories belonged to the old manager and must be registered anew.
    smgr = new (EMH_DEFAULT) CSceneManager(driver(), fs, nullptr, cache);
    registerFactories(smgr);
    NameSerializer in;
    ASSERT_TRUE(load("first.xml", &in));
    // The eleven are the root, group, mesh, billboard, cube, light, dummy transformation, two
    // controlled cameras, target tracker and sphere. The debug node and its child would make
    // thirteen.
    EXPECT_EQ(in.Created, 11) << "every node read, the root included";
    // The entries come in file order, a parent before its children, and only from the five nodes
    // that have names.
    EXPECT_EQ(in.Read,
              (std::vector<std::string>{"group=group", "mesh=mesh", "billboard=billboard", "fps=fps", "orbit=orbit"}));
    IMeshSceneNode* loaded = static_cast<IMeshSceneNode*>(smgr->getSceneNodeFromName("mesh"));
    ASSERT_NE(loaded, nullptr);
    // The very same object is expected, not an equal copy, because the mesh is found in the cache
    // by its name.
    EXPECT_EQ(loaded->getMesh(), quadMesh);
    EXPECT_EQ(loaded->getMaterial(1).Shininess, 3.0f);
    EXPECT_EQ(loaded->getMaterial(0).Shininess, 12.5f);
    EXPECT_EQ(controllers->Created, 0) << "the built-in animator factory, registered first, makes them";
    EXPECT_EQ(second->Created, 0) << "the first registered animator factory wins";

    ASSERT_TRUE(smgr->saveScene("second.xml", &out));
    ASSERT_TRUE(validXml("second.xml"));
    // From this line on, second is the saved text and hides the fixture's factory pointer, so the
    // check of that factory's count has to stand above.
    const std::string second = utf8("second.xml");
    // The ranges are bounded at both ends, so a shorter file stops the search at its end, and
    // substr still gets a valid position.
    const auto diff = std::mismatch(first.begin(), first.end(), second.begin(), second.end());
    // The raw files decide the result; the UTF-8 texts serve only to show where they part.
    EXPECT_TRUE(readFile("second.xml") == readFile("first.xml"))
        << "first difference at " << (diff.first - first.begin()) << ": "
        << first.substr(diff.first - first.begin(), 200) << "\n--- against ---\n"
        << second.substr(diff.second - second.begin(), 200);
}

TEST_F(XmlScene, UnknownTypesAndElementsAreSkippedAndReadingGoesOn)
{
    // The unknown teapot holds a valid child named lost, which must disappear with it. The unknown
    // gizmo and the two empty nodes after it show that reading continues at the right place.
    writeWide("odd.xml", L"<?xml version=\"1.0\"?><vdr_scene>"
                         L"<node type=\"teapot\"><node type=\"empty\"><attributes>"
                         L"<string name=\"Name\" value=\"lost\"/></attributes></node></node>"
                         L"<gizmo/><node type=\"empty\"><attributes><string name=\"Name\" value=\"kept\"/>"
                         L"</attributes></node><node type=\"empty\"/>"
                         L"</vdr_scene>");
    // Turned on first, so that a load which switched it off without restoring it would be noticed
    // at the end.
    smgr->getParameters()->setAttribute("COLLADA_CreateSceneInstances", true);
    EXPECT_TRUE(load("odd.xml"));
    EXPECT_TRUE(log.has("Could not create scene node of unknown type: teapot"));
    EXPECT_TRUE(log.has("Found unknown element in videruro scene file: gizmo"));
    EXPECT_EQ(smgr->getSceneNodeFromName("lost"), nullptr);
    EXPECT_NE(smgr->getSceneNodeFromName("kept"), nullptr);
    // The two children are kept and the unnamed empty node; neither teapot nor anything inside it
    // was added.
    EXPECT_EQ(smgr->getRootSceneNode()->getChildren().size(), 2u);
    EXPECT_TRUE(smgr->getParameters()->getAttributeAsBool("COLLADA_CreateSceneInstances"));
}

TEST_F(XmlScene, ExtraMaterialSetsAreIgnored)
{
    // Four sets with Shininess 1 to 4 for a node with one material. A cube returns that material
    // for higher indexes too, so a later set, if applied, would overwrite the first and leave a
    // value other than 1.
    std::wstring sets;
    for (int i = 0; i < 4; ++i)
        sets += L"<attributes><float name=\"Shininess\" value=\"" + std::to_wstring(i + 1) + L"\"/></attributes>";
    writeWide("materials.xml", L"<vdr_scene><node type=\"cube\"><attributes><string name=\"Name\" value=\"c\"/>"
                               L"</attributes><materials>" +
                                   sets + L"</materials></node></vdr_scene>");
    EXPECT_TRUE(load("materials.xml"));
    ISceneNode* cube = smgr->getSceneNodeFromName("c");
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cube->getMaterial(0).Shininess, 1.0f);
}

TEST_F(XmlScene, DeepNestingIsCutAt256Levels)
{
    // The nodes are nested with ids 0 to 299, so id n sits at level n + 1: id 255 is at level 256,
    // the last one read, and id 256 is the first to be cut.
    std::wstring text = L"<vdr_scene>";
    for (int i = 0; i < 300; ++i)
        text +=
            L"<node type=\"empty\"><attributes><int name=\"Id\" value=\"" + std::to_wstring(i) + L"\"/></attributes>";
    for (int i = 0; i < 300; ++i)
        text += L"</node>";
    // This node follows the whole nest as a direct child of the scene, so it is found only if the
    // skipped levels were closed correctly.
    text += L"<node type=\"empty\"><attributes><int name=\"Id\" value=\"1000\"/></attributes></node></vdr_scene>";
    writeWide("deep.xml", text);
    // Reaching the depth limit is not a failure: the load still reports success.
    EXPECT_TRUE(load("deep.xml"));
    EXPECT_NE(smgr->getSceneNodeFromId(255), nullptr);
    EXPECT_EQ(smgr->getSceneNodeFromId(256), nullptr);
    EXPECT_NE(smgr->getSceneNodeFromId(1000), nullptr) << "reading goes on after the skipped subtree";
}

TEST_F(XmlScene, BrokenFilesLoadNothingHarmful)
{
    // The second case gives its length because of the zero bytes: 14 bytes are the four of the
    // mark, two whole characters, and two bytes of a third.
    const std::string cases[] = {
        std::string("not xml at all"),
        std::string("\xFF\xFE\0\0<\0\0\0v\0\0\0d\0\0", 14),          // truncated inside a unit
        std::string("<vdr_scene><node type=\"empty\"><attributes>"), // truncated document
        std::string(),
    };
    int i = 0;
    for (const std::string& bytes : cases) {
        const std::string name = "broken" + std::to_string(i++) + ".xml";
        app->write(name, bytes);
        // The result is ignored, since these inputs only have to come back from loading without
        // bringing the test down.
        load(name);
    }
    // 1e38 still fits in a 32-bit float, but its square does not, so calculations with this size
    // can reach infinity.
    writeWide("huge.xml", L"<vdr_scene><node type=\"cube\"><attributes><float name=\"Size\" value=\"1e38\"/>"
                          L"</attributes></node></vdr_scene>");
    EXPECT_TRUE(load("huge.xml"));

    // Emptied so that the message below can come only from the missing file.
    log.clear();
    EXPECT_FALSE(load("missing.xml"));
    EXPECT_TRUE(log.has("Unable to open scene file: missing.xml"));
    EXPECT_FALSE(smgr->loadScene(static_cast<io::IReadFile*>(nullptr)));
}
