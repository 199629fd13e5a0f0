/*
 * Assembles a player's drawable model: up to three scene copies under one LOD node, each driven by
 * a blender over three animator sets, plus a flat shadow quad. Build comes first and draws on two
 * caches, one animation set and a table of reference-counted scenes, which the live models share;
 * the destructor hands those uses back. Playback calls then fan out over the levels: library
 * choice and weights go to each of them, while time runs on level 0's timelines, which the other
 * levels are pointed at. The cache counters are plain ints, so building and destroying models
 * belong on one thread.
 */
#include "AnimatedModelScene.h"

#include <cstdio>

#include "FieldMesh.h"
#include "ILODSceneNode.h"
#include "IMeshSceneNode.h"
#include "ISceneNodeAnimator.h"
#include "IVideoDriver.h"
#include "PlayerTextureController.h"
#include "QBXColladaFactory.h"
#include "SceneHelper.h"
#include "vdrColladaScene.h"

using namespace vdr;
using scene::ISceneNode;

// Libraries are added to the set in this order, and SelectAnimation takes a library index straight
// from the animation id, so reordering or inserting a name changes what existing ids play.
const char* const AnimatedModelScene::s_mixerFilename[LIBRARIES] = {"mix_active_spin.bdae",
                                                                    "mix_catch_360.bdae",
                                                                    "mix_catch_curl_low.bdae",
                                                                    "mix_catch_jump_onehand.bdae",
                                                                    "mix_catch_leaping.bdae",
                                                                    "mix_catch_regular.bdae",
                                                                    "mix_gesture_touchdown.bdae",
                                                                    "mix_qb.bdae",
                                                                    "mix_qb_sack.bdae",
                                                                    "mix_run_no_dummy.bdae",
                                                                    "mix_run_with_dummy.bdae",
                                                                    "mix_scrimmage.bdae",
                                                                    "mix_spin.bdae",
                                                                    "mix_spin2.bdae",
                                                                    "mix_step.bdae",
                                                                    "mix_step2.bdae",
                                                                    "mix_transitions_stances.bdae",
                                                                    "mix_truck.bdae",
                                                                    "mix_truck2.bdae",
                                                                    "mix_wrap_up_spoon.bdae",
                                                                    "mis_tackle_1m.bdae"};

// Build adds LEVELS to the level for the fat body, so fat level 1 is index 3 + 1 = 4,
// model_reference_fat_250. The same index addresses s_sharedScenes.
const char* const AnimatedModelScene::s_modelsFilename[2 * LEVELS] = {
    "model_reference_mid_100.bdae", "model_reference_mid_250.bdae", "model_reference_mid_400.bdae",
    "model_reference_fat_100.bdae", "model_reference_fat_250.bdae", "model_reference_fat_400.bdae"};

// Given to AddLOD as each level's key, in the same level order as the file names, so the _100
// files carry the largest key.
const int AnimatedModelScene::s_modelsDistLOD[LEVELS] = {1000000, 850, 300};

namespace
{
const char* const SHADOW_TEXTURE = "shadow.tga";

// Every player plays the same libraries, and a compiled set is only read by
// the animators over it: the models alive share one set instead of each
// loading and compiling its own. The set's one reference goes with the last
// of them.
collada::CAnimationSet* s_sharedSet = nullptr;
// Goes up with each grab and down with each drop of the shared set.
int s_sharedSetUsers = 0;

// The first caller pays for loading the libraries; later ones only raise the count. Each call
// needs one matching dropSharedAnimationSet, which the destructor makes through m_pAnimationSet.
collada::CAnimationSet* grabSharedAnimationSet()
{
    if (!s_sharedSet) {
        s_sharedSet = collada::createAnimationSet();
        // A library that fails to load is reported and skipped; the set is still compiled from the
        // rest and handed out.
        for (const char* file : AnimatedModelScene::s_mixerFilename)
            if (!collada::addAnimationLibrary(s_sharedSet, file, collada::getDefaultFactory()))
                std::printf("AnimatedModel: the animation library \"%s\" could not be loaded\n", file);
        // Compiling waits until the last library is in, and comes before Build creates animator
        // sets over the set.
        collada::compileAnimationSet(s_sharedSet);
    }
    ++s_sharedSetUsers;
    return s_sharedSet;
}

void dropSharedAnimationSet(collada::CAnimationSet* set)
{
    // A model destroyed without Build never took a set and arrives here with null.
    if (!set)
        return;
    // The short circuit lowers the count only for the shared set; a different set is dropped at
    // once. With two models alive, the first drop goes from 2 to 1 and keeps the set, the second
    // reaches 0 and releases it.
    if (set != s_sharedSet || --s_sharedSetUsers == 0) {
        // Clearing the pointer makes the next grab load the libraries again instead of returning a
        // released set.
        if (set == s_sharedSet)
            s_sharedSet = nullptr;
        collada::dropAnimationSet(set);
    }
}

// Every model of a body builds the same three scenes: each file's scene is
// built once, kept as it was built, and every model gets a copy of it, with
// its own nodes, materials and skins (whose jerseys it rewrites). The scene
// goes with the last model alive that used it, and its file with it.
struct SharedScene
{
    ISceneNode* root = nullptr;
    int users = 0;
};
SharedScene s_sharedScenes[2 * AnimatedModelScene::LEVELS];

//! The file's scene as built, one use more; null when it cannot be built.
ISceneNode* grabSharedScene(int file)
{
    SharedScene& shared = s_sharedScenes[file];
    // A failed build leaves root null, so the next model that asks tries the file again.
    if (!shared.root)
        shared.root =
            collada::constructScene(AnimatedModelScene::s_modelsFilename[file], false, collada::getDefaultFactory());
    // A use is counted only when there is a scene to use, which keeps the count equal to the drops
    // that will follow.
    if (shared.root)
        ++shared.users;
    return shared.root;
}

void dropSharedScene(int file)
{
    SharedScene& shared = s_sharedScenes[file];
    if (shared.root && --shared.users == 0) {
        shared.root->drop();
        shared.root = nullptr;
    }
}

//! The player scene of the file for a model whose skins go to factory: a
//! copy of the shared one, or, when the copy is refused, built from the
//! file. Null when the file cannot be built; sharedUse tells whether a use
//! of the shared scene was taken.
ISceneNode* buildPlayerScene(int file, QBXColladaFactory& factory, bool& sharedUse)
{
    ISceneNode* shared = grabSharedScene(file);
    // Noted before the copy is tried, because the use stays taken even when the copy is refused
    // and the scene comes from the file.
    sharedUse = shared != nullptr;
    if (!shared)
        return nullptr;
    // On either path the caller owns the returned root and has to drop it.
    ISceneNode* root = collada::cloneScene(shared, &factory);
    return root ? root
                : collada::constructScene(AnimatedModelScene::s_modelsFilename[file], false, factory.getFactory());
}
} // namespace

AnimatedModelScene::AnimatedModelScene() {}

// Releases users before what they use: animators, the LOD node with its scenes, texture
// controllers, then the shared set and scenes. Null and -1 entries are passed over, so a model
// that was never built, or that lacks a level, goes the same way.
AnimatedModelScene::~AnimatedModelScene()
{
    for (int level = 0; level < LEVELS; ++level) {
        for (scene::ISceneNodeAnimator*& set : m_pAnimatorSets[level]) {
            if (set)
                set->drop();
            set = nullptr;
        }
        if (m_pBlenders[level])
            m_pBlenders[level]->drop();
        m_pBlenders[level] = nullptr;
    }
    if (m_pLODNode) {
        // The children leave first, then the node leaves its parent, and the reference from new is
        // given up last because the earlier calls still need the pointer.
        m_pLODNode->removeAll();
        m_pLODNode->remove();
        m_pLODNode->drop();
    }
    // The skinned meshes draw from the controllers' copies: the controllers
    // go after the scenes that hold those meshes.
    for (PlayerTextureController*& c : m_pTextureControllers) {
        delete c;
        c = nullptr;
    }
    dropSharedAnimationSet(m_pAnimationSet);
    for (int file : m_sharedScenes)
        if (file >= 0)
            dropSharedScene(file);
}

// Works once per object: an existing LOD node ends a second call, so the body type is fixed by the
// first. Scenes come before animators because the blenders are attached to the scene roots.
void AnimatedModelScene::Build(AnimatedModel::REF_ID body)
{
    if (m_pLODNode)
        return;
    m_pLODNode =
        new DynamicLODSceneNode(-1, core::vector3df(0, 0, 0), core::quaternion(0, 0, 0, 1), core::vector3df(1, 1, 1));
    const int row = body == AnimatedModel::REF_ID_FAT ? LEVELS : 0;
    for (int level = 0; level < LEVELS; ++level) {
        // Created even if the scene then fails to build. The factory is local to this pass, while
        // the controller stays in the member array until the destructor deletes it.
        m_pTextureControllers[level] = new PlayerTextureController();
        QBXColladaFactory factory(m_pTextureControllers[level]);
        const char* file = s_modelsFilename[row + level];
        bool sharedUse = false;
        ISceneNode* root = buildPlayerScene(row + level, factory, sharedUse);
        // Stored before the root is tested, so the use is given back even when no scene came out
        // for this level.
        if (sharedUse)
            m_sharedScenes[level] = row + level;
        // A failed level keeps a null m_pScenes entry and gets no dummy entries; its animators are
        // still created further down.
        if (!root) {
            std::printf("AnimatedModel: the player scene \"%s\" could not be built\n", file);
            continue;
        }
        SceneHelper::CleanNode(root);
        SceneHelper::SetLightFlag(root, false);
        SceneHelper::SetColladaMaterialType(root, video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF);
        m_pLODNode->AddLOD(root, static_cast<float>(s_modelsDistLOD[level]));
        // The LOD node holds the root from here on, so the creation reference goes and m_pScenes
        // keeps an unowned pointer.
        root->drop();
        m_pScenes[level] = root;
        static const char* const DUMMIES[4] = {"Dummy01", "Dummy_ball_R", "Dummy_front", "Dummy_back"};
        ISceneNode* dummies[4];
        // Results come back in the order of DUMMIES, and the four maps below are filled by that
        // position, so both orders must change together.
        SceneHelper::FindNodesByName(root, DUMMIES, 4, dummies);
        m_dummyRoot[root] = dummies[0];
        m_dummyBall[root] = dummies[1];
        m_dummyFront[root] = dummies[2];
        m_dummyBack[root] = dummies[3];
    }

    m_pAnimationSet = grabSharedAnimationSet();

    for (int level = 0; level < LEVELS; ++level) {
        m_pBlenders[level] = collada::createBlender();
        for (int channel = 0; channel < 3; ++channel) {
            // The order of adding ties blender weight i to channel i, which SetWeights and
            // GetWeight rely on.
            m_pAnimatorSets[level][channel] = collada::createAnimatorSet(m_pAnimationSet);
            collada::addBlendedAnimator(m_pBlenders[level], m_pAnimatorSets[level][channel]);
        }
        collada::compileBlender(m_pBlenders[level]);
        if (ISceneNode* root = m_pScenes[level]) {
            // Clears animators that came with the scene, leaving the blender as the one that
            // drives this level.
            root->removeAnimators();
            root->addAnimator(m_pBlenders[level]);
        }
    }
    // One timeline per channel, level 0's, for all three levels.
    for (int level = 1; level < LEVELS; ++level)
        for (int channel = 0; channel < 3; ++channel)
            m_pAnimatorSets[level][channel]->setTimelineCtrl(m_pAnimatorSets[0][channel]->getTimelineCtrl());

    InitShadow();
}

// Makes a 200 by 140 quad, 8 units above the origin of the LOD node it hangs under, so that node
// has to exist first.
void AnimatedModelScene::InitShadow()
{
    FieldMeshBuffer* buffer = new FieldMeshBuffer();
    const video::SColor white(255, 255, 255, 255);
    const float corners[4][2] = {{100, -70}, {100, 70}, {-100, 70}, {-100, -70}};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i)
        buffer->m_vertices.push_back(
            video::S3DVertex(corners[i][0], 8, corners[i][1], 0, 1, 0, white, uv[i][0], uv[i][1]));
    // Triangles 0-3-2 and 0-2-1 share the diagonal 0-2. Corner order and index order together
    // decide which side faces up.
    buffer->m_indices = {0, 3, 2, 0, 2, 1};
    scene::IMeshSceneNode* shadow = AddFieldMeshNode(buffer, m_pLODNode);
    if (!shadow)
        return;
    m_pShadow = shadow;
    shadow->setName("Shadow");
    SceneHelper::SetMipMapsFlag(false);
    shadow->setMaterialFlag(video::EMF_LIGHTING, false);
    shadow->setMaterialType(video::EMT_TRANSPARENT_ALPHA_CHANNEL);
    video::IVideoDriver* driver = SceneHelper::GetDriver();
    shadow->setMaterialTexture(0, driver ? driver->getTexture(SHADOW_TEXTURE) : nullptr);
}

// Level 0's controller stands for the whole channel, since Build gives it to the other levels.
// Null before Build; channel must be 0 to 2.
scene::ITimelineController* AnimatedModelScene::GetTimeline(int channel)
{
    return m_pAnimatorSets[0][channel] ? m_pAnimatorSets[0][channel]->getTimelineCtrl() : nullptr;
}

// The id packs the library in bits 8 to 15 and the clip in bits 0 to 7: 2325 is 0x0915, library 9
// (mix_run_no_dummy), clip 21. Each level must switch library to show the same motion, but the
// clip is set once, through level 0, because the timeline is common.
void AnimatedModelScene::SelectAnimation(int channel, int animId, bool withClip)
{
    const int library = (animId >> 8) & 0xFF;
    for (int level = 0; level < LEVELS; ++level)
        collada::setCurrentAnimation(m_pAnimatorSets[level][channel], library);
    if (withClip && m_pAnimatorSets[0][channel]) {
        scene::ITimelineController* t = m_pAnimatorSets[0][channel]->getTimelineCtrl();
        // A clip the library lacks leaves the library's first one playing.
        if (t && (animId & 0xFF) < t->getClipCount())
            m_pAnimatorSets[0][channel]->setAnimationClip(animId & 0xFF);
    }
}

void AnimatedModelScene::SetEndCallback(int channel, EndCallback callback, void* userData)
{
    collada::setTimelineEndCallback(GetTimeline(channel), callback, userData);
}

// Writes straight into each blender's weight array and keeps a copy, which GetWeights returns
// while the blender has fewer than three children.
void AnimatedModelScene::SetWeights(float previous, float main, float secondary)
{
    m_weights[0] = previous;
    m_weights[1] = main;
    m_weights[2] = secondary;
    for (scene::ISceneNodeAnimator* blender : m_pBlenders) {
        s32 count = 0;
        f32* w = collada::getBlendWeights(blender, count);
        for (s32 i = 0; i < count && i < 3; ++i)
            w[i] = m_weights[i];
    }
}

// Level 0 answers for all levels, as SetWeights gives them the same values. The pointer may lead
// into the blender's memory, so don't keep it beyond the model's life.
const float* AnimatedModelScene::GetWeights() const
{
    // The blender's own (normalised at each step) once it has its three children.
    s32 count = 0;
    const f32* w = collada::getBlendWeights(m_pBlenders[0], count);
    return count >= 3 ? w : m_weights;
}

float AnimatedModelScene::GetWeight(int channel) const
{
    return GetWeights()[channel];
}

// Answers for the level shown at this moment, so the node can change when the level does: ask
// again rather than keep it.
ISceneNode* AnimatedModelScene::GetDummy(Dummy which)
{
    ISceneNode* shown = m_pLODNode ? m_pLODNode->GetCurrentModel() : nullptr;
    if (!shown)
        return nullptr;
    // Indexed by the Dummy value, so this order has to follow that enum.
    std::map<ISceneNode*, ISceneNode*>* maps[4] = {&m_dummyRoot, &m_dummyBall, &m_dummyFront, &m_dummyBack};
    auto it = maps[which]->find(shown);
    return it == maps[which]->end() ? nullptr : it->second;
}

void AnimatedModelScene::SetTexture(video::ITexture* texture)
{
    if (!m_pLODNode)
        return;
    SceneHelper::SetTexture(m_pLODNode, texture);
    video::IVideoDriver* driver = SceneHelper::GetDriver();
    // The shadow hangs under the LOD node that was just retextured, so its own texture is set
    // again afterwards.
    if (m_pShadow)
        m_pShadow->setMaterialTexture(0, driver ? driver->getTexture(SHADOW_TEXTURE) : nullptr);
}

// Hidden levels get the number too, so a change of level doesn't bring up an old one.
void AnimatedModelScene::SetNumber(int number)
{
    for (PlayerTextureController* c : m_pTextureControllers)
        if (c)
            c->SetNumber(number);
}

void AnimatedModelScene::SetSkin(int skin)
{
    for (PlayerTextureController* c : m_pTextureControllers)
        if (c)
            c->SetSkin(skin);
}

ISceneNode* AnimatedModelScene::GetRootNode()
{
    return m_pLODNode;
}

// Any nonzero body type selects the fat build. Build runs before Bind, so Bind receives scenes
// whose timelines and dummies are already in place.
void AnimatedModel::Init(int32_t bodyType)
{
    if (m_initialised)
        return;
    const REF_ID body = bodyType ? REF_ID_FAT : REF_ID_MID;
    AnimatedModelScene* scenes = new AnimatedModelScene();
    scenes->Build(body);
    Bind(scenes, body);
}
