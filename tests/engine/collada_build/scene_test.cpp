// Whole scenes built from a scene file: the node walk, the finishing steps
// (boxes, camera targets), folding, the static forms and the file lifetime.

#include "BuildTestSupport.h"
#include "CColladaCameraSceneNode.h"
#include "CColladaLightSceneNode.h"
#include "CColladaMeshSceneNode.h"
#include "CForceSceneNode.h"
#include "CSkinnedMeshSceneNode.h"

namespace collada_build_test
{
namespace
{

using scene::ISceneNode;

// Builds whole scenes and checks the resulting node tree from the root down. The walk makes one
// grouping node for each visual scene instance, then for a node record first its instances and
// then its child nodes; cameras, lights, skins and morphs are also entered in lists on the root.
// What needs the finished tree, such as a camera's target, is settled after the walk. Some tests
// keep a database handle, while the static forms leave it to the scene itself to keep its files
// loaded.
const std::string Scene = R"({ version "0,0,0,257"
  cameras [ { id "cam" target "#TOE" } { id "blind" target "" } { id "lost" target "#nobody" } ]
  lights [ { id "sun" kind 3 color [255 255 255 255] intensity 1 } ]
  geometries [ { id "box" )" +
                          meshOf(1) + R"( } ]
  forces [ { id "g" kind 0 } { id "odd" kind 7 } ]
  visualScenes [
    { id "main" name "Main" nodes [
      { uid "hip" name "Hip" position [10 0 0] rotation [0 0 0 1] scale [1 1 1]
        instances [ { type 3 instance { reference "#box" renderingLayer 3 } } ]
        children [
          { uid "knee" name "Knee" rotation [0 0 0 1] scale [1 1 1]
            instances [ { type 1 instance { reference "#cam" } } { type 1 instance { reference "#blind" } }
                        { type 1 instance { reference "#lost" } } ] }
          { uid "toe" name "Toe" rotation [0 0 0 1] scale [1 1 1]
            instances [ { type 4 instance { reference "#sun" } } { type 10 instance { reference "#g" } }
                        { type 10 instance { reference "#odd" } } { type 4 instance { reference "#none" } }
                        { type 5 instance { reference "#sun" } } ] } ] } ] }
    { id "extra" name "Extra" nodes [ { uid "lamp" name "Lamp" rotation [0 0 0 1] scale [1 1 1] } ] } ]
  scene [ { type 6 instance { reference "#extra" } } { type 3 instance { reference "#main" } }
          { type 6 instance { reference "#missing" } } { type 6 instance { reference "#main" } } ]
})";

const char* const Animated = R"({ version "0,0,0,257"
  animations [ { id "move" channel { target "hip" type 1 } samplers [ { input 0 output 1 } ]
                 sources [ { count 2 values [0 100] } { count 2 values [0 0 0 1 1 1] } ] } ]
  visualScenes [ { id "vs" nodes [ { uid "hip" rotation [0 0 0 1] scale [1 1 1] } ] } ]
  scene [ { type 6 instance { reference "#vs" } } ]
})";

std::vector<std::string> names(const std::vector<ISceneNode*>& nodes)
{
    std::vector<std::string> out;
    for (ISceneNode* n : nodes)
        out.push_back(n->getName());
    return out;
}

class SceneTest : public BuildTest
{};

TEST_F(SceneTest, BuildsEveryVisualSceneInstanceWithInstancesBeforeChildNodes)
{
    auto db = open("scene.bdae", Scene);
    CRootSceneNode* root = db->constructScene();
    ASSERT_NE(root, nullptr);

    // Only type-6 scene instances, in file order; a missing scene adds nothing.
    const auto groups = children(root);
    // The scene list reads extra, main as type 3, missing, then main as type 6. The order of the
    // groups follows this list, not that of the visual scenes, where main comes first.
    ASSERT_EQ(names(groups), (std::vector<std::string>{"Extra", "Main"}));
    EXPECT_STREQ(groups[0]->getUID(), "") << "the grouping node has no record";

    ISceneNode* hip = children(groups[1])[0];
    const auto parts = children(hip);
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0]->getType(), scene::ESNT_COLLADA_MESH);
    EXPECT_EQ(parts[0]->getRenderingLayer(), 3);
    EXPECT_EQ(parts[0]->getAutomaticCulling(), scene::EAC_BOX) << "geometry instances keep the node default";
    EXPECT_EQ(names({parts[1], parts[2]}), (std::vector<std::string>{"Knee", "Toe"}));
    EXPECT_STREQ(hip->getUID(), "hip");

    // Lights and forces of their kinds; a force of another kind, a missing
    // record and an instance type without builder give nothing.
    const auto toe = children(parts[2]);
    // Of toe's five instances only sun and g remain: odd has kind 7, none doesn't exist, and type
    // 5 builds nothing though it refers to sun.
    ASSERT_EQ(toe.size(), 2u);
    EXPECT_EQ(toe[0]->getType(), scene::ESNT_LIGHT);
    EXPECT_EQ(toe[1]->getType(), scene::ESNT_COLLADA_FORCE);
    EXPECT_NE(dynamic_cast<particle_system::CGravityForceSceneNode*>(toe[1]), nullptr);

    EXPECT_EQ(root->Lights.size(), 1u);
    const auto cameras = entries(root->Cameras);
    ASSERT_EQ(cameras.size(), 3u);
    // The camera sits under knee, which is built before toe, so the target doesn't exist yet when
    // the camera is made and has to be looked up once the tree is complete.
    EXPECT_EQ(cameras[0]->getTargetNode(), parts[2]) << "the target UID is compared without regard to case";
    EXPECT_EQ(cameras[1]->getTargetNode(), nullptr);
    EXPECT_EQ(cameras[2]->getTargetNode(), nullptr);
    root->drop();
}

TEST_F(SceneTest, RootBoxHoldsTheWorldBoxesOfTheMeshesBelowColladaNodesOnly)
{
    auto db = open("scene.bdae", Scene);
    CRootSceneNode* root = db->constructScene();
    ASSERT_NE(root, nullptr);
    // The mesh reaches from 0 to 1 on each axis and hip stands at x = 10, which gives 10 to 11 in
    // x and 0 to 1 in y and z.
    EXPECT_EQ(root->getBoundingBox().MinEdge, core::vector3df(10, 0, 0));
    EXPECT_EQ(root->getBoundingBox().MaxEdge, core::vector3df(11, 1, 1));

    // A node with lights and forces only finds nothing and keeps the box.
    CSceneNode* hip = dynamic_cast<CSceneNode*>(children(children(root)[1])[0]);
    ASSERT_NE(hip, nullptr);
    CSceneNode* toeNode = dynamic_cast<CSceneNode*>(children(hip)[2]);
    ASSERT_NE(toeNode, nullptr);
    core::aabbox3df box(5, 5, 5, 6, 6, 6);
    // The return value tells whether a mesh was found. On false the box stays as passed in, so a
    // caller can try a subtree without losing what it has gathered.
    EXPECT_FALSE(toeNode->computeBoundingBox(box));
    EXPECT_EQ(box.MinEdge, core::vector3df(5, 5, 5));
    root->drop();

    auto empty = open("empty.bdae", R"({ version "0,0,0,257"
      lights [ { id "sun" kind 1 } ]
      visualScenes [ { id "vs" nodes [ { uid "a" instances [ { type 4 instance { reference "#sun" } } ] } ] } ]
      scene [ { type 6 instance { reference "#vs" } } ] })");
    root = empty->constructScene();
    // With only a light in the scene no mesh sets the box, and the root shows -1 to 1 on each
    // axis.
    EXPECT_EQ(root->getBoundingBox().MinEdge, core::vector3df(-1, -1, -1));
    EXPECT_EQ(root->getBoundingBox().MaxEdge, core::vector3df(1, 1, 1));
    root->drop();
}

TEST_F(SceneTest, FoldingMakesTheOnlyInstanceTheNode)
{
    // Three cases for folding: lone has one instance and a child, pair has two instances, void has
    // one instance whose record doesn't exist. There is no scene list, because the test calls the
    // node and visual scene forms directly.
    auto db = open("fold.bdae", R"({ version "0,0,0,257"
      lights [ { id "sun" kind 1 color [255 255 255 255] intensity 1 params [1 0 0] } ]
      visualScenes [ { id "vs" nodes [
        { uid "lone" name "Lone" position [1 2 3] rotation [0 0 0 1] scale [1 1 1]
          instances [ { type 4 instance { reference "#sun" } } ]
          children [ { uid "below" name "Below" rotation [0 0 0 1] scale [1 1 1] } ] }
        { uid "pair" name "Pair" rotation [0 0 0 1] scale [1 1 1]
          instances [ { type 4 instance { reference "#sun" } } { type 4 instance { reference "#sun" } } ] }
        { uid "void" name "Void" instances [ { type 4 instance { reference "#none" } } ]
          children [ { uid "unbuilt" } ] } ] } ] })");
    // The flag is static and so shared by all handles. It is switched back before the first check,
    // so that a failed assertion can't leave folding on for later tests.
    CColladaDatabase::OptimizeSceneNodes = true;
    CRootSceneNode* root = db->constructNode(db->getNode("lone"));
    // The root passed in collects the lights here; the group isn't attached to it and has to be
    // dropped on its own.
    ISceneNode* group = db->constructVisualScene(0, root);
    CColladaDatabase::OptimizeSceneNodes = false;

    const auto top = children(group);
    ASSERT_EQ(top.size(), 2u) << "a folded node whose instance yields nothing is left out with its children";
    EXPECT_EQ(top[0]->getType(), scene::ESNT_LIGHT);
    // The light stands in for the node and takes over its name, position and children.
    EXPECT_STREQ(top[0]->getName(), "Lone");
    EXPECT_EQ(top[0]->getPosition(), core::vector3df(1, 2, 3));
    EXPECT_EQ(names(children(top[0])), std::vector<std::string>{"Below"});
    EXPECT_EQ(top[1]->getType(), scene::ESNT_COLLADA_NODE);
    EXPECT_EQ(children(top[1]).size(), 2u);
    // One light from lone through constructNode, then one from lone and two from pair through
    // constructVisualScene.
    EXPECT_EQ(root->Lights.size(), 4u);
    group->drop();

    // The single-node form: the subtree under a root of its own.
    ASSERT_EQ(children(root).size(), 1u);
    EXPECT_EQ(children(root)[0]->getType(), scene::ESNT_LIGHT);
    root->drop();
}

TEST_F(SceneTest, StaticFormsKeepTheFilesWhileTheSceneLivesAndAddTheClipAnimator)
{
    writeScene("anim.bdae", Animated);
    writeScene("part.bdae", R"({ version "0,0,0,257" geometries [ { id "box" )" + meshOf(1) + R"( } ] })");
    writeScene("host.bdae", R"({ version "0,0,0,257"
      visualScenes [ { id "vs" nodes [ { uid "n" rotation [0 0 0 1] scale [1 1 1]
        instances [ { type 3 instance { file "part.bdae" reference "#box" } } ] } ] } ]
      scene [ { type 6 instance { reference "#vs" } } ] })");
    // The unloading checks below rest on this: without AutoUnload a file would stay cached after
    // its last handle went.
    ASSERT_TRUE(cache()->AutoUnload);

    CRootSceneNode* root = nullptr;
    // The test keeps no handle, so the objects of the scene alone hold host.bdae and, through the
    // mesh, part.bdae.
    printed([&] { root = CColladaDatabase::constructScene("host.bdae", &CColladaDatabase::DefaultFactory); });
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(cache()->AutoUnload) << "the flag is restored";
    EXPECT_TRUE(cached("host.bdae"));
    EXPECT_TRUE(cached("part.bdae")) << "the other file's mesh holds it";
    EXPECT_EQ(children(children(children(root)[0])[0]).size(), 1u);
    root->drop();
    EXPECT_FALSE(cached("host.bdae")) << "the last object built from it went";
    EXPECT_FALSE(cached("part.bdae"));

    printed([&] { root = CColladaDatabase::constructScene("anim.bdae", &CColladaDatabase::DefaultFactory); });
    ASSERT_NE(root, nullptr);
    // The animation in the file brings one animator; the form with false just below builds the
    // same file without it.
    EXPECT_EQ(root->getAnimators().size(), 1u);
    root->drop();
    printed([&] { root = CColladaDatabase::constructScene("anim.bdae", false, &CColladaDatabase::DefaultFactory); });
    EXPECT_EQ(root->getAnimators().size(), 0u);
    root->drop();

    // The same scene from bytes in memory. The test gives up its file object right after the build
    // and goes on using the scene.
    io::IReadFile* file = collada_test::memoryFile(collada_test::buildImage(Animated).bytes, "mem.bdae");
    root = CColladaDatabase::constructScene(file, true, true, &CColladaDatabase::DefaultFactory);
    file->drop();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getAnimators().size(), 1u);
    root->drop();

    CRootSceneNode* node = nullptr;
    // Unlike a camera's target, hip isn't found when written in capitals.
    printed([&] { node = CColladaDatabase::constructNode("anim.bdae", "HIP", &CColladaDatabase::DefaultFactory); });
    EXPECT_EQ(node, nullptr) << "node records are found by exact UID";
    printed([&] { node = CColladaDatabase::constructNode("anim.bdae", "hip", &CColladaDatabase::DefaultFactory); });
    ASSERT_NE(node, nullptr);
    EXPECT_STREQ(children(node)[0]->getUID(), "hip");
    node->drop();

    printed([&] { root = CColladaDatabase::constructScene("absent.bdae", &CColladaDatabase::DefaultFactory); });
    EXPECT_EQ(root, nullptr);
    // The flag has to be as before on the failing path too.
    EXPECT_TRUE(cache()->AutoUnload);
}

TEST_F(SceneTest, ControllerInstancesGetMeshOrSkinNodesCulledAgainstTheFrustum)
{
    auto db = open("controllers.bdae", R"({ version "0,0,0,257"
      effects [ { id "fx" transparency 1 } ]
      materials [ { id "m0" effect 0 } { id "m1" effect 0 } ]
      geometries [ { id "box" )" + meshOf(1) +
                                           R"( } ]
      controllers [
        { type 1 id "morph" morph { source "#box" targets [0] weightCount 1 weights [0.5] } }
        { type 0 id "skin" skin { source "#box" bindShapeMatrix [1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1] joints ["joint"]
            inverseBindMatrices [ { m [1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1] } ] weights [1] weightCounts [1 1 1]
            jointWeights [ { joint 0 weight 0 } { joint 0 weight 0 } { joint 0 weight 0 } ] } } ]
      visualScenes [ { id "vs" nodes [ { uid "joint" scopeId "joint" rotation [0 0 0 1] scale [1 1 1]
        instances [ { type 2 instance { reference "#morph" materials [ { index 1 } ] renderingLayer 4 } }
                    { type 2 instance { reference "#skin" } } { type 2 instance { reference "#none" } } ] } ] } ]
      scene [ { type 6 instance { reference "#vs" } } ] })");
    CRootSceneNode* root = db->constructScene();
    ASSERT_NE(root, nullptr);
    const auto parts = children(children(children(root)[0])[0]);
    // The third instance refers to a missing controller and adds no node, so only morph and skin
    // remain.
    ASSERT_EQ(parts.size(), 2u);
    auto* morph = dynamic_cast<scene::CColladaMeshSceneNode*>(parts[0]);
    ASSERT_NE(morph, nullptr);
    EXPECT_EQ(morph->getColladaMesh()->getType(), scene::IColladaMesh::ET_MORPH);
    // A plain geometry instance keeps EAC_BOX, as the first test shows; controller instances are
    // given this mode instead.
    EXPECT_EQ(morph->getAutomaticCulling(), scene::EAC_FRUSTUM_BOX);
    EXPECT_EQ(morph->getRenderingLayer(), 4);
    EXPECT_EQ(morph->getColladaMesh()->BufferMaterials[0], db->getMaterial("m1"));
    EXPECT_EQ(root->Morphs.size(), 1u);

    EXPECT_NE(dynamic_cast<CSkinnedMeshSceneNode*>(parts[1]), nullptr);
    EXPECT_EQ(parts[1]->getAutomaticCulling(), scene::EAC_FRUSTUM_BOX);
    EXPECT_EQ(root->Skins.size(), 1u);
    root->drop();
}

TEST_F(SceneTest, InstanceRecordsLeadingOutsideTheFileAreLeftOut)
{
    auto db = open("scene.bdae", Scene);
    // The records are edited in the loaded file before the build. Three offsets are sent outside
    // the data, two with large positive values and one negative: hip's mesh instance, the
    // reference text of knee's first camera and the first scene entry, extra.
    SNode& hip = db->getVisualScene("main")->Nodes[0];
    hip.Instances[0].Instance.setRaw(0x7ffffff0);
    // The camera reference text of the knee leaves the image.
    SInstance& cam = hip.Children[0].Instances[0];
    cam.get<SInstanceRef>()->Reference.setRaw(0x7ffffff0);
    (*db->getScene())[0].Instance.setRaw(-0x7ffffff0);

    CRootSceneNode* root = db->constructScene();
    ASSERT_NE(root, nullptr);
    // A broken record costs only what it leads to: extra goes, but main is still built.
    EXPECT_EQ(names(children(root)), std::vector<std::string>{"Main"});
    const auto parts = children(children(children(root)[0])[0]);
    EXPECT_EQ(names(parts), (std::vector<std::string>{"Knee", "Toe"}));
    // Knee had three cameras; the one with the broken reference is missing and the other two stay.
    EXPECT_EQ(children(parts[0]).size(), 2u);
    root->drop();
}

} // namespace
} // namespace collada_build_test
