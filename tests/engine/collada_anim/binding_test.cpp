// Binding the channels of a scene-file animator to the objects of a scene,
// applying the tracks to them, and letting them go again.

#include "AnimTestSupport.h"
#include "CAnimationTracks.h"
#include "CColladaFactory.h"
#include "CColladaLightSceneNode.h"
#include "CColladaMorphingMesh.h"
#include "CColladaImage.h"
#include "CMaterial.h"
#include "CRootSceneNode.h"
#include "CSceneNodeAnimator.h"

namespace anim_test
{
namespace
{

using namespace collada;

std::string sceneBody()
{
    // Several tests rest on the unusual targets here: "KNEE" differs in case from the uid "knee",
    // "ghost" names no node, and "tracks.bdae" is the UID of the scene root. "odd" has one key and
    // no values, so it is only good for binding, not for evaluation.
    return "animations [" + animation("hipPos", "hip", 1, "0 1000", "0 0 0 10 20 30") +
           animation("kneeRot", "KNEE", 5, "0 1000", "0 0 0 1 0 1 0 0") +
           animation("kneeScale", "knee", 10, "0 1000", "1 1 1 3 3 3") +
           animation("kneeVis", "knee", 23, "0 500", "1 0") +
           animation("ghostPos", "ghost", 1, "0 1000", "0 0 0 1 1 1") +
           animation("matDiffuse", "mat", 24, "0 1000", "255 0 0 255 0 0 255 255") +
           animation("matOffset", "mat", 15, "0 1000", "0 1") +
           animation("sunColor", "sun", 19, "0 1000", "0 0 0 255 255 255") +
           animation("morphW", "morph", 17, "0 1000", "0 1") + animation("odd", "hip", 14, "0", "") +
           animation("rootVis", "tracks.bdae", 23, "0", "1") + R"(]
  lights [ { id "sun" kind 3 color [255 255 255 255] intensity 1 } ]
  images [ { id "flag" kind 1 list { animation { id "flagAnim" channel { target "flag" type 18 }
             samplers [ { input 0 output 1 } ]
             sources [ { count 2 times [0 100] } { count 2 } { count 2 fileNames ["a.png" "b.png"] } ] } } } ]
  effects [ { id "fx" diffuse { color [255 255 255 255] } transparency 1 } ]
  materials [ { id "mat" effect 0 image -1 secondImage -1 color [1 2 3 4] } ]
  geometries [ { id "box" mesh { boundingBox [0 0 0 1 1 1]
      buffers [ { positionStream 0 indexCount 3 indices [0 1 2] firstVertex 0 lastVertex 2 } ]
      streams [ { type 6 count 9 values [0 0 0 1 0 0 0 1 0] } ] } } ]
  controllers [ { type 1 id "morph" morph { source "#box" targets [0] weightCount 1 weights [0.25] } } ]
  visualScenes [ { id "vs" nodes [
      { uid "hip" position [0 0 0] rotation [0 0 0 1] scale [1 1 1] visibility 1
        children [ { uid "knee" rotation [0 0 0 1] scale [1 1 1] visibility 1 } ] } ] } ])";
}

//! A scene built by hand from the file's records: root, hip, knee, the
//! light, the material and the morphing mesh, filed in the root.
class BindingTest : public ::testing::Test
{
protected:
    BindingTest() : file(sceneBody()), db(*file.db)
    {
        root = new (EMH_DEFAULT) CRootSceneNode(db);
        // The nodes are built from the file's own records, hip from the first node of the visual
        // scene and knee from hip's first child, so their uids are the ones the channels name.
        SNode* hipRecord = &db.getVisualScene(0)->Nodes[0];
        hip = new (EMH_DEFAULT) CSceneNode(db, hipRecord);
        knee = new (EMH_DEFAULT) CSceneNode(db, &hipRecord->Children[0]);
        root->addChild(hip);
        hip->addChild(knee);
        // The parents hold references now. Giving up the creator's reference leaves hip owned by
        // the root and knee owned by hip alone, which the test that removes the knee depends on.
        hip->drop();
        knee->drop();

        sun = new (EMH_DEFAULT) CLightSceneNode(db, db.getLight(0));
        root->addChild(sun);
        // Being a child node is not the whole setup: the light is also filed in the root's own
        // list, next to the material and the morphing mesh, which are no nodes of the tree.
        root->Lights.push_back(sun);
        sun->drop();

        material = new (EMH_DEFAULT) CMaterial(db, db.getMaterial(0));
        material->prepareMaterial(root);
        root->Materials.push_back(material);

        morph = new (EMH_DEFAULT) CColladaMorphingMesh(db, db.getController(0));
        root->Morphs.push_back(morph);
    }

    ~BindingTest() override
    {
        // Hip, knee and sun lost their creation references in the constructor and go with the
        // root. The morphing mesh still has its own, so it is dropped separately, after the root
        // that lists it.
        root->drop();
        morph->drop();
    }

    //! A clip animator holding the tracks of the named animations ("flag"
    //! is the image list's).
    CSceneNodeAnimator* animator(std::initializer_list<const char*> ids)
    {
        // The caller owns the returned animator and has to drop it. Bindings are numbered in the
        // order of the ids passed in, so getBinding(1) belongs to the second name.
        CSceneNodeAnimator* a = db.getFactory()->createAnimator(db, db.getAnimationClipLibrary());
        for (const char* id : ids) {
            // The flag animation lies inside the image's file list and not in the animation
            // library, so it is reached through the image.
            SAnimation* record =
                std::string(id) == "flag" ? &db.getImage("flag")->getFileList()->Animation : db.getAnimation(id);
            // Type 14 has no track class: a float track stands in for it.
            CAnimationTrack* track = std::string(id) == "odd" ? new (EMH_DEFAULT) animation_track::CFloat(*record)
                                                              : db.constructAnimation(record);
            EXPECT_NE(track, nullptr) << id;
            a->addAnimationTrack(track);
            // The animator took a reference of its own when the track was added, so the one from
            // construction is given up here.
            track->drop();
        }
        return a;
    }

    // Has to stay declared before db: members are initialised in declaration order, and db refers
    // to the database that this object holds.
    AnimFile file;
    const CColladaDatabase& db;
    CRootSceneNode* root;
    CSceneNode* hip;
    CSceneNode* knee;
    CLightSceneNode* sun;
    CMaterial* material;
    CColladaMorphingMesh* morph;
};

bool holds(const scene::ISceneNode::AnimatorList& list, scene::ISceneNodeAnimator* a)
{
    // Compares addresses, so a different animator with the same tracks does not count; an empty
    // list gives false.
    for (scene::ISceneNodeAnimator* entry : list)
        if (entry == a)
            return true;
    return false;
}

TEST_F(BindingTest, AttachingBindsEveryChannelKindToItsObject)
{
    // The numbers used below follow this list: 0 is hipPos, 4 is ghostPos, 5 is matDiffuse and 9
    // is flag.
    CSceneNodeAnimator* a = animator({"hipPos", "kneeRot", "kneeScale", "kneeVis", "ghostPos", "matDiffuse",
                                      "matOffset", "sunColor", "morphW", "flag"});
    // No texture matrix exists yet and the change mask is cleared next, so the matrix and the mask
    // bit found later can only come from attaching the animator.
    ASSERT_EQ(material->getMaterial().TextureLayer[0].TextureMatrix, nullptr);
    material->getMaterial().ChangeMask = 0;
    root->addAnimator(a);
    EXPECT_EQ(a->getBoundNode(), root);

    EXPECT_EQ(a->getBinding(0).Target, &hip->getPosition());
    EXPECT_EQ(a->getBinding(1).Target, &knee->getRotation()); // "KNEE": node ids ignore case
    EXPECT_EQ(a->getBinding(2).Target, &knee->getScale());
    // A visibility track drives the node as a whole, not one of its fields. Targets are untyped
    // pointers, so the cast to the interface matters: a base part of an object may have another
    // address than the object itself.
    EXPECT_EQ(a->getBinding(3).Target, static_cast<scene::ISceneNode*>(knee));
    EXPECT_EQ(a->getBinding(4).Target, nullptr); // no node "ghost"; the others bind all the same
    EXPECT_TRUE(hip->isAnimated(scene::ESNAF_POSITION));
    // Only the parts with a track are flagged: hip has a position track here and no rotation
    // track.
    EXPECT_FALSE(hip->isAnimated(scene::ESNAF_ROTATION));
    EXPECT_TRUE(knee->isAnimated(scene::ESNAF_ROTATION | scene::ESNAF_SCALE));
    EXPECT_TRUE(holds(hip->getBindedAnimators(), a));
    EXPECT_EQ(knee->getBindedAnimators().size(), 1u); // recorded once for three channels

    video::SMaterial& m = material->getMaterial();
    EXPECT_EQ(a->getBinding(5).Target, &m.DiffuseColor);
    ASSERT_NE(m.TextureLayer[0].TextureMatrix, nullptr); // a matrix of its own for the offset
    EXPECT_EQ(a->getBinding(6).Target, m.TextureLayer[0].TextureMatrix);
    EXPECT_TRUE(m.ChangeMask & 0x10);
    EXPECT_EQ(a->getBinding(7).Target, &sun->getLightData().DiffuseColor);
    // The channel has subIndex 0 but binds weight 1, so the two numbers are not interchangeable.
    EXPECT_EQ(a->getBinding(8).Target, &morph->getWeights()[1]);

    // The image list's image was not in the scene: built and filed in the root.
    CImage* flag = root->findImage("flag");
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(a->getBinding(9).Target, flag->getTextureTarget());
    a->drop();
}

TEST_F(BindingTest, UnboundChannelKindKeepsItsTargetOnRebind)
{
    CSceneNodeAnimator* a = animator({"odd", "hipPos"});
    root->addAnimator(a);
    int mark = 0;
    // Both targets are changed by hand before binding again. Binding knows no object for type 14
    // and leaves channel 0 alone, so the mark survives, while the emptied channel 1 gets the hip's
    // position back.
    a->setTarget(0, &mark);
    a->setTarget(1, nullptr);
    a->forceBind();
    EXPECT_EQ(a->getBinding(0).Target, &mark);
    EXPECT_EQ(a->getBinding(1).Target, &hip->getPosition());
    a->drop();
}

TEST_F(BindingTest, AnimatingTheRootAppliesTheTracksAtTheTimelineTime)
{
    CSceneNodeAnimator* a = animator({"hipPos", "kneeVis", "ghostPos", "sunColor", "morphW", "matDiffuse"});
    root->addAnimator(a);
    // The root holds the animator from here on, so the pointer stays usable below without the
    // test's own reference.
    a->drop();
    root->OnAnimate(10000); // latches the timeline at 0
    EXPECT_TRUE(knee->isVisible());
    // 500 ms after the latch is halfway through the tracks of 1000 ms: the hip is at half of (10,
    // 20, 30), and light and weight are at 0.5. The visibility track has its second key, 0,
    // exactly at 500, so the knee disappears. The channel for "ghost" has no target and is passed
    // over.
    root->OnAnimate(10500);
    EXPECT_EQ(a->getTimelineCtrl()->CurrentTime, 500);
    EXPECT_EQ(hip->getPosition(), core::vector3df(5, 10, 15));
    EXPECT_FALSE(knee->isVisible());
    EXPECT_NEAR(sun->getLightData().DiffuseColor.r, 0.5f, 1e-5f);
    EXPECT_NEAR(morph->getWeights()[1], 0.5f, 1e-6f);
    // Red falls from 255 to 0 while blue rises from 0 to 255. Both are at 127.5, cut to 127 or
    // 0x7F; green stays 0 and alpha 255.
    EXPECT_EQ(material->getMaterial().DiffuseColor.color, 0xFF7F007Fu);
}

TEST_F(BindingTest, ANodeGoingAwayClearsTheTargetsIntoIt)
{
    CSceneNodeAnimator* a = animator({"hipPos", "kneeRot", "kneeScale"});
    root->addAnimator(a);
    hip->removeChild(knee); // the knee's last reference: it ends and lets the animator go
    EXPECT_EQ(a->getBinding(0).Target, &hip->getPosition());
    EXPECT_EQ(a->getBinding(1).Target, nullptr);
    EXPECT_EQ(a->getBinding(2).Target, nullptr);
    root->OnAnimate(0);
    root->OnAnimate(100); // nothing writes into the freed node
    // The remaining track still runs: 100 of 1000 ms is a tenth of (10, 20, 30).
    EXPECT_EQ(hip->getPosition(), core::vector3df(1, 2, 3));
    a->drop();
}

TEST_F(BindingTest, UnbindAllLetsEveryNodeGo)
{
    // The first channel drives the root itself (its UID is the file name).
    CSceneNodeAnimator* a = animator({"rootVis", "hipPos", "kneeRot"});
    root->addAnimator(a);
    EXPECT_EQ(a->getBinding(0).Target, static_cast<scene::ISceneNode*>(root));
    // Root, hip and knee each hold a reference for their binding, one per node however many
    // channels drive it. Unbinding gives back these three, and the test's own reference keeps the
    // animator alive for the second bind.
    const s32 held = a->getReferenceCount();
    a->onUnbindAll();
    EXPECT_EQ(a->getBoundNode(), nullptr);
    EXPECT_TRUE(root->getBindedAnimators().empty());
    EXPECT_FALSE(holds(hip->getBindedAnimators(), a));
    EXPECT_TRUE(knee->getBindedAnimators().empty());
    EXPECT_EQ(a->getReferenceCount(), held - 3);
    for (s32 i = 0; i < 3; ++i)
        EXPECT_EQ(a->getBinding(i).Target, nullptr) << i;

    // Attached again to the same node, it binds again.
    a->onBind(root);
    EXPECT_EQ(a->getBinding(2).Target, &knee->getRotation());
    a->drop();
}

TEST_F(BindingTest, CompatibleTargetsMatchByIdAndTypeOrMorphIndexFirstOneOnly)
{
    // This animator is never attached, so its targets start out null. The position track is there
    // twice so that bindings 0 and 1 both match the same channel, and only the first may receive
    // the buffer.
    CSceneNodeAnimator* a = animator({"hipPos", "hipPos", "morphW"});
    const SChannel& position = *db.getAnimation("hipPos")->Channel.get();
    const SChannel& weight = *db.getAnimation("morphW")->Channel.get();
    const SChannel& rotation = *db.getAnimation("kneeRot")->Channel.get();

    core::vector3df buffer;
    EXPECT_TRUE(a->hasCompatibleTarget(position));
    EXPECT_TRUE(a->setCompatibleTarget(position, &buffer));
    EXPECT_EQ(a->getBinding(0).Target, &buffer);
    EXPECT_EQ(a->getBinding(1).Target, nullptr);
    // The rotation channel has another id and another type than the tracks held here, so the query
    // and the setter both answer false.
    EXPECT_FALSE(a->hasCompatibleTarget(rotation));
    EXPECT_FALSE(a->setCompatibleTarget(rotation, &buffer));

    f32 w = 0;
    EXPECT_TRUE(a->setCompatibleTarget(weight, &w));
    EXPECT_EQ(a->getBinding(2).Target, &w);

    a->setTarget("hip", nullptr); // the first channel of that id only
    EXPECT_EQ(a->getBinding(0).Target, nullptr);
    a->drop();
}

TEST_F(BindingTest, ReadsOutsideTheChannelListAnswerNothing)
{
    CSceneNodeAnimator* a = animator({"hipPos", "matOffset"});
    EXPECT_EQ(a->getTargetCount(), 2);
    // Sizes are in bytes: a position is three floats, 12 bytes, and the offset is one float, which
    // makes 16 together.
    EXPECT_EQ(a->getTargetSize(0), 12);
    EXPECT_EQ(a->getTargetsSize(), 16);
    EXPECT_STREQ(a->getBindURI(1), "mat");
    // Two tracks make 0 and 1 the valid numbers. Reading at 2, -1 or 5 has to give null instead of
    // reaching past the list.
    EXPECT_EQ(a->getAnimationTrack(2), nullptr);
    EXPECT_EQ(a->getAnimationTrackEx(-1), nullptr);
    EXPECT_EQ(a->getBindURI(5), nullptr);
    a->setTarget(9, &a); // ignored
    a->drop();
}

} // namespace
} // namespace anim_test
