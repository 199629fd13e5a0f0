// Copies of built scenes: equal to a fresh build of the same file (tree,
// materials, buffers, skin joints and bind data, skinning), independent of
// the scene they were copied from, bound skin by skin, and refused for what
// the copy does not cover.

#include "BuildTestSupport.h"
#include "CColladaImage.h"
#include "CColladaSkinnedMesh.h"
#include "CMaterial.h"
#include "ISceneNodeAnimator.h"
#include "SceneCompare.h"
#include "vdrColladaScene.h"

namespace collada_build_test
{
namespace
{

using scene::CColladaSkinnedMesh;
using scene::ISceneNode;

// The quad has four vertices and two one-triangle buffers over the same streams, so one skin spans
// several buffers. Image 0 is a plain picture and image 1 an animated list; through the effects,
// material 0 uses the first and material 1 the second.
const char* const Geometries = R"(
  images [ { id "skinTex" fileName "a.png" }
           { id "flag" kind 1 list { animation { id "flagKeys" samplers [ { input 0 output 1 } ]
               sources [ { count 2 times [0 100] } { count 2 } { count 2 fileNames ["a.png" "b.png"] } ] } } } ]
  effects [ { id "fxSkin" diffuse { kind 1 textures { refs [ { slot 0 } ] } } textureSlots [0] images [0]
              transparency 1 }
            { id "fxFlag" diffuse { kind 1 textures { refs [ { slot 0 } ] } } textureSlots [0] images [1]
              transparency 1 } ]
  materials [ { id "skinMat" effect 0 } { id "flagMat" effect 1 } ]
  geometries [
    { id "quad" mesh { boundingBox [0 0 0 1 1 0]
        buffers [ { positionStream 0 normalStream 1 texCoord0Stream 2 indexCount 3 indices [0 1 2] lastVertex 2 }
                  { positionStream 0 normalStream 1 texCoord0Stream 2 indexCount 3 indices [0 2 3] lastVertex 3 } ]
        streams [ { count 12 values [0 0 0  1 0 0  1 1 0  0 1 0] } { count 12 values [0 0 1  0 0 1  0 0 1  0 0 1] }
                  { count 8 values [0.1 0.2  0.3 0.4  0.5 0.6  0.7 0.8] } ] } }
    { id "tri" mesh { boundingBox [0 0 0 1 1 0]
        buffers [ { positionStream 0 indexCount 3 indices [0 1 2] lastVertex 2 } ]
        streams [ { count 9 values [0 0 0  1 0 0  0 1 0] } ] } } ]
)";

// Joints are named by scope id, hence "knee" where the node's name is "Knee". The weight counts
// split the seven pairs into runs of 1, 2, 2 and 2, one run per vertex, and each pair holds an
// index into the weights: the last vertex takes 0.6 from joint 0 and 0.4 from joint 1. The bind
// shape matrix moves by 3 in z, so it is not the identity and losing it in a copy would show.
const char* const Skin = R"({ type 0 id "skin" skin { source "#quad"
    bindShapeMatrix [1 0 0 0  0 1 0 0  0 0 1 0  0 0 3 1]
    joints ["Hip" "knee"]
    inverseBindMatrices [ { m [1 0 0 0  0 1 0 0  0 0 1 0  0 0 0 1] } { m [1 0 0 0  0 1 0 0  0 0 1 0  -1 0 0 1] } ]
    weights [1 0.5 0.25 0 0.6 0.4]
    weightCounts [1 2 2 2]
    jointWeights [ { joint 0 weight 0 } { joint 1 weight 1 } { joint 1 weight 2 } { joint 0 weight 3 }
                   { joint 1 weight 0 } { joint 0 weight 4 } { joint 1 weight 5 } ] } })";

//! A rig: two joints, a skinned body over both with the skin's material on
//! its two buffers, a static flag with the animated image's material, and
//! whatever the extra records and nodes add.
std::string rig(const std::string& bodyMaterials = "{ index 0 } { index 0 }", const std::string& records = "",
                const std::string& controllers = "", const std::string& nodes = "")
{
    // The arguments are spliced in as text: records at the top level, controllers behind the skin,
    // and nodes behind the flag. References go by id, so added records can be named without
    // disturbing existing indices. By default both body buffers are bound to material 0; passing a
    // single binding leaves the second buffer without one.
    return std::string(R"({ version "0,0,0,257")") + Geometries + records + " controllers [ " + Skin + controllers +
           R"( ]
  visualScenes [ { id "vs" name "Rig" nodes [
    { uid "hip" name "Hip" scopeId "Hip" position [10 0 0] rotation [0 0 0.7071068 0.7071068] scale [1 1 1]
      children [ { uid "knee" name "Knee" scopeId "knee" position [0 2 0] rotation [0 0 0 1] scale [1 2 1] } ] }
    { uid "body" name "Body" rotation [0 0 0 1] scale [1 1 1]
      instances [ { type 2 instance { reference "#skin" materials [ )" +
           bodyMaterials + R"( ] renderingLayer 2 } } ] }
    { uid "flag" name "Flag" position [0 5 0] rotation [0 0 0 1] scale [1 1 1]
      instances [ { type 3 instance { reference "#tri" materials [ { index 1 } ] } } ] } )" +
           nodes + R"( ] } ]
  scene [ { type 6 instance { reference "#vs" } } ]
})";
}

class CloneTest : public BuildTest
{
protected:
    void SetUp() override
    {
        BuildTest::SetUp();
        makePicture("a.png");
        makePicture("b.png", 8, 8);
    }

    //! A scene of the description, as the program builds it.
    CRootSceneNode* build(CColladaDatabase& db) { return db.constructScene(); }

    // Gives null both when the copy is refused and when the result is no scene root, so callers
    // have to check it before use.
    static CRootSceneNode* copyOf(ISceneNode* root, CSkinBindingFactory* binding = nullptr)
    {
        return dynamic_cast<CRootSceneNode*>(collada::cloneScene(root, binding));
    }

    static CColladaSkinnedMesh* skinOf(const CRootSceneNode* root)
    {
        // The first skin is enough, since the rig has only one.
        return root->Skins.empty() ? nullptr : *root->Skins.begin();
    }

    //! The node of the tree whose transformation the joint reads.
    static ISceneNode* jointNode(ISceneNode* node, const core::matrix4* joint)
    {
        // Compares addresses, not values: two trees built from one file have equal matrices, and
        // only the address tells which tree a joint belongs to.
        if (&node->getAbsoluteTransformation() == joint)
            return node;
        for (ISceneNode* child : node->getChildren())
            if (ISceneNode* found = jointNode(child, joint))
                return found;
        // Null means that the joint reads a matrix from outside this tree.
        return nullptr;
    }

    // The order matters. Skinning reads the joints' absolute transformations, so these must be
    // updated after the rotation changes and before the skin is animated and its vertices
    // computed.
    static void bend(CRootSceneNode* root)
    {
        root->getSceneNodeFromName("Knee")->setRotation(core::quaternion(0.f, 0.5f, 0.f));
        root->updateAbsolutePosition(true);
        CColladaSkinnedMesh* skin = skinOf(root);
        skin->OnAnimate(0);
        skin->skin();
    }
};

TEST_F(CloneTest, CopyEqualsAFreshBuildAndSkinsTheSame)
{
    auto db = open("rig.bdae", rig());
    // The copy is taken from the second scene and measured against the first, so damage done to
    // the source by copying cannot hide in the comparison.
    CRootSceneNode* fresh = build(*db);
    CRootSceneNode* shared = build(*db);
    ASSERT_NE(fresh, nullptr);
    CRootSceneNode* copy = copyOf(shared);
    ASSERT_NE(copy, nullptr);
    scene_compare::expectSameTree(copy, fresh);
    // The caller holds the only reference, so one drop must free the whole copy.
    EXPECT_EQ(copy->getReferenceCount(), 1);

    ASSERT_EQ(copy->Materials.size(), fresh->Materials.size());
    // The file has two images, but only the animated list is kept on the root.
    ASSERT_EQ(copy->Images.size(), 1u);
    ASSERT_EQ(copy->Skins.size(), 1u);
    CColladaSkinnedMesh* skin = skinOf(copy);
    CColladaSkinnedMesh* freshSkin = skinOf(fresh);
    CColladaSkinnedMesh* sharedSkin = skinOf(shared);
    ASSERT_NE(skin, sharedSkin);
    // The file's records and the static source are shared; the skin's own
    // vertices are not.
    EXPECT_EQ(skin->getSkin(), freshSkin->getSkin()) << "joints and weights";
    EXPECT_EQ(skin->getSourceMesh(), sharedSkin->getSourceMesh());
    EXPECT_NE(skin->getSkinBufferArrays().Position.Data, sharedSkin->getSkinBufferArrays().Position.Data);
    // The arrays used for drawing must point into the copy's own skin buffer. Pointers carried
    // over from the source would make it draw the other scene's vertices.
    EXPECT_EQ(skin->getVertexArrays().Position.Data, skin->getSkinBufferArrays().Position.Data);
    EXPECT_EQ(skin->getVertexArrays().Normal.Data, skin->getSkinBufferArrays().Normal.Data);
    // The skeleton has to hang on the new root, or the copy would follow the joints of the scene
    // it came from.
    EXPECT_EQ(skin->getSkeletonRoot(), copy);
    EXPECT_EQ(skin->isBindShapeIdentity(), freshSkin->isBindShapeIdentity());
    EXPECT_TRUE(skin->getBindShapeMatrix() == freshSkin->getBindShapeMatrix());
    ASSERT_EQ(skin->getJointCount(), 2u);
    ASSERT_EQ(skin->getMatrixCache().size(), freshSkin->getMatrixCache().size());
    for (u32 i = 0; i < skin->getJointCount(); ++i) {
        // Finds each joint's node in its own tree, then matches the two by scope id, because
        // addresses differ between trees by design.
        ISceneNode* node = jointNode(copy, skin->getMatrixCache()[i].Joint);
        ISceneNode* freshNode = jointNode(fresh, freshSkin->getMatrixCache()[i].Joint);
        ASSERT_NE(node, nullptr) << "joint " << i << " is a node of the copy";
        ASSERT_NE(freshNode, nullptr);
        EXPECT_STREQ(node->getScopeID(), freshNode->getScopeID());
    }

    // The same bend skins both alike, and leaves the scene copied from alone.
    bend(copy);
    bend(fresh);
    scene_compare::expectSameTree(copy, fresh);
    EXPECT_EQ(skinOf(shared)->getVertexArrays().Position.Data, sharedSkin->getSkinBufferArrays().Position.Data);
    // The shared scene has not been skinned, so its four positions are still zero. The quad's
    // other corners are not at the origin, so skinning the copy into this buffer would show here.
    for (u32 i = 0; i < 4; ++i)
        EXPECT_EQ(sharedSkin->getMeshBuffer(0u)->getPosition(i), core::vector3df(0, 0, 0)) << i;

    // Materials and images are the copy's own.
    CMaterial* flag = copy->findMaterial("flagMat");
    ASSERT_NE(flag, nullptr);
    EXPECT_NE(flag, shared->findMaterial("flagMat"));
    // The copied material has to follow the copy's image; a link to the old one would change with
    // the other scene's animation.
    EXPECT_EQ(flag->getImage(), copy->findImage("flag"));
    EXPECT_NE(flag->getImage(), shared->findImage("flag"));
    (*copy->getSceneNodeFromName("Flag")->getChildren().begin())->setMaterialTexture(0, nullptr);
    // The texture was just cleared on the copy's flag node, and the source's material must still
    // have its own.
    EXPECT_NE(shared->findMaterial("flagMat")->getMaterial().getTexture(0), nullptr);

    // The copy keeps the file after the scene it came from has gone.
    shared->drop();
    // With both scenes and the handle gone, only the copy is left to keep the file cached.
    fresh->drop();
    db.reset();
    EXPECT_TRUE(cached("rig.bdae"));
    // Skinning still reads joints and weights from the file's records, so this works only while
    // the copy holds the file.
    bend(copy);
    copy->drop();
    // The last user has gone, so the file leaves the cache.
    EXPECT_FALSE(cached("rig.bdae"));
}

TEST_F(CloneTest, EachSkinOfTheCopyGoesToTheBindingFactory)
{
    struct Binder : CSkinBindingFactory
    {
        // Stores a copy of the struct, so that its fields can be checked after cloneScene has
        // returned.
        void bindSkin(SSkinTexCoords& skin) override { bound.push_back(skin); }
        std::vector<SSkinTexCoords> bound;
    } binder;
    auto db = open("rig.bdae", rig());
    CRootSceneNode* shared = build(*db);
    CRootSceneNode* copy = copyOf(shared, &binder);
    ASSERT_NE(copy, nullptr);
    // One call for the whole skin, not one per buffer: the body has two buffers, and the count
    // covers all four vertices.
    ASSERT_EQ(binder.bound.size(), 1u);
    EXPECT_EQ(binder.bound[0].VertexCount, 4u);
    // Compares the address of the array entry itself, which shows that the factory was given the
    // copy's texture coordinates and not the source's.
    EXPECT_EQ(binder.bound[0].Stream, &skinOf(copy)->getVertexArrays().TexCoord[0]);
    copy->drop();
    shared->drop();
}

TEST_F(CloneTest, ScenesHoldingWhatIsNotCopiedAreRefused)
{
    // Each row adds one thing to a rig that can otherwise be copied, so a refusal can only come
    // from that addition. The last row adds nothing but binds one material for two buffers.
    const struct
    {
        const char* what;
        std::string description;
    } cases[] = {
        {"a camera", rig("{ index 0 } { index 0 }", R"( cameras [ { id "cam" } ])", "",
                         R"({ uid "eye" rotation [0 0 0 1] scale [1 1 1]
                              instances [ { type 1 instance { reference "#cam" } } ] })")},
        {"a light",
         rig("{ index 0 } { index 0 }", R"( lights [ { id "sun" kind 3 color [255 255 255 255] intensity 1 } ])", "",
             R"({ uid "lamp" rotation [0 0 0 1] scale [1 1 1]
                               instances [ { type 4 instance { reference "#sun" } } ] })")},
        {"a morph", rig("{ index 0 } { index 0 }", "",
                        R"( { type 1 id "morph" morph { source "#tri" targets [0] weightCount 1 weights [0.5] } })",
                        R"({ uid "m" rotation [0 0 0 1] scale [1 1 1]
                             instances [ { type 2 instance { reference "#morph" materials [ { index 1 } ] } } ] })")},
        {"a buffer drawn with the mesh's own material", rig("{ index 0 }")},
    };
    for (const auto& c : cases) {
        // Every round writes a new description under the same name, so the root is dropped and the
        // handle closed before the next one starts.
        auto db = open("refused.bdae", c.description);
        CRootSceneNode* root = build(*db);
        // Building these scenes must succeed; only copying them is refused.
        ASSERT_NE(root, nullptr) << c.what;
        EXPECT_EQ(collada::cloneScene(root, nullptr), nullptr) << c.what;
        root->drop();
    }

    auto db = open("rig.bdae", rig());
    CRootSceneNode* root = build(*db);
    // The first child is the hip, an ordinary node: a part of a scene cannot be copied.
    EXPECT_EQ(collada::cloneScene(*root->getChildren().begin(), nullptr), nullptr) << "no scene root";
    EXPECT_EQ(collada::cloneScene(nullptr, nullptr), nullptr);
    scene::ISceneNodeAnimator* animator = collada::createBlender();
    root->getSceneNodeFromName("Hip")->addAnimator(animator);
    // The node keeps its own reference, so the one from creation is given back here.
    animator->drop();
    // The same rig is copied in the tests above, so the animator on the hip is the only reason for
    // null.
    EXPECT_EQ(collada::cloneScene(root, nullptr), nullptr) << "an animator";
    root->drop();
}

} // namespace
} // namespace collada_build_test
