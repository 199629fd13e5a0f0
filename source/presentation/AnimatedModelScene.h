#ifndef QBX_ANIMATED_MODEL_SCENE_H_INCLUDED
#define QBX_ANIMATED_MODEL_SCENE_H_INCLUDED

#include <map>

#include "AnimatedModel.h"
#include "IAnimationChannels.h"

class DynamicLODSceneNode;
class PlayerTextureController;

namespace vdr
{
namespace collada
{
class CAnimationSet;
}
namespace scene
{
class ISceneNodeAnimator;
}
} // namespace vdr

//! The scenes of a player model: three levels of detail of the player scene
//! under one level node, the 21 animation libraries in one set, per level
//! an animator set per channel mixed by a blender, the channels' timelines
//! shared by the three levels, the dummies of each level and the shadow.
class AnimatedModelScene : public IAnimationChannels
{
public:
    static constexpr int LEVELS = 3;
    static constexpr int LIBRARIES = 21;
    //! The animation libraries, by library index.
    static const char* const s_mixerFilename[LIBRARIES];
    //! The player scenes: medium build levels 0 to 2, then the heavy build.
    static const char* const s_modelsFilename[2 * LEVELS];
    //! The distance key of each level (cm).
    static const int s_modelsDistLOD[LEVELS];

    AnimatedModelScene();
    ~AnimatedModelScene() override;
    AnimatedModelScene(const AnimatedModelScene&) = delete;
    AnimatedModelScene& operator=(const AnimatedModelScene&) = delete;

    //! Builds everything for the body type. A scene or library file that
    //! cannot be loaded is left out with a log line: a level without its
    //! scene is never shown, the timelines run all the same.
    void Build(AnimatedModel::REF_ID body);

    vdr::scene::ITimelineController* GetTimeline(int channel) override;
    void SelectAnimation(int channel, int animId, bool withClip) override;
    void SetEndCallback(int channel, EndCallback callback, void* userData) override;
    void SetWeights(float previous, float main, float secondary) override;
    float GetWeight(int channel) const override;
    const float* GetWeights() const override;
    vdr::scene::ISceneNode* GetDummy(Dummy which) override;
    void SetTexture(vdr::video::ITexture* texture) override;
    void SetNumber(int number) override;
    void SetSkin(int skin) override;
    vdr::scene::ISceneNode* GetRootNode() override;

    DynamicLODSceneNode* GetLODNode() const { return m_pLODNode; }
    vdr::scene::ISceneNode* GetShadow() const { return m_pShadow; }
    vdr::scene::ISceneNode* GetLevelScene(int level) const { return m_pScenes[level]; }
    PlayerTextureController* GetTextureController(int level) const { return m_pTextureControllers[level]; }
    vdr::collada::CAnimationSet* GetAnimationSet() const { return m_pAnimationSet; }

    //! Per level scene root, its "Dummy01", "Dummy_ball_R", "Dummy_front" and
    //! "Dummy_back" (null when absent).
    std::map<vdr::scene::ISceneNode*, vdr::scene::ISceneNode*> m_dummyRoot, m_dummyBall, m_dummyFront, m_dummyBack;

private:
    void InitShadow();

    DynamicLODSceneNode* m_pLODNode = nullptr;
    vdr::scene::ISceneNode* m_pShadow = nullptr;
    vdr::scene::ISceneNode* m_pScenes[LEVELS] = {};
    vdr::collada::CAnimationSet* m_pAnimationSet = nullptr;
    vdr::scene::ISceneNodeAnimator* m_pAnimatorSets[LEVELS][3] = {};
    vdr::scene::ISceneNodeAnimator* m_pBlenders[LEVELS] = {};
    PlayerTextureController* m_pTextureControllers[LEVELS] = {};
    //! Per level the file whose shared scene this model uses, or -1.
    int m_sharedScenes[LEVELS] = {-1, -1, -1};
    //! The blenders' weights as last set (the blenders normalise theirs).
    float m_weights[3] = {0, 0, 0};
};

#endif
