#ifndef QBX_ANIMATED_MODEL_H_INCLUDED
#define QBX_ANIMATED_MODEL_H_INCLUDED

#include <cstdint>
#include <list>

#include "IAnimationChannels.h"
#include "match/IPlayerModel.h"

namespace vdr
{
namespace scene
{
class ITimelineController;
}
} // namespace vdr

//! The running cycles of library 9: two without the ball, two of the carrier.
bool IsAnyRunCycle(int animId);
bool IsAnyRunCarrierCycle(int animId);
//! Both ids are running cycles of the same kind.
bool IsRunCycleSwitch(int from, int to);

//! The animation of one player on the field: requests applied one frame
//! later by priority, three weighted channels (the animation fading out, the
//! main one and a secondary one mixed with it), cross-fades, end-of-animation
//! callbacks, root motion and the blinking highlight. It drives its channels
//! through IAnimationChannels: the scene binding or a headless set.
class AnimatedModel : public IPlayerModel
{
public:
    enum REF_ID
    {
        REF_ID_MID = 0,
        REF_ID_FAT = 1
    };
    enum BLENDER_ID
    {
        BLENDER_PREVIOUS = 0,
        BLENDER_MAIN = 1,
        BLENDER_SECONDARY = 2
    };
    //! Phase-kept switch from one carrier cycle to the other fades this long (ms).
    static constexpr int32_t CARRIER_SWITCH_BLEND = 600;

    AnimatedModel();
    ~AnimatedModel() override;
    AnimatedModel(const AnimatedModel&) = delete;
    AnimatedModel& operator=(const AnimatedModel&) = delete;

    //! Takes the channels (owned) and installs the end hooks; once.
    void Bind(IAnimationChannels* channels, REF_ID body);
    IAnimationChannels* GetChannels() const { return m_pChannels; }

    bool SetAnim(const AnimRequest& request) override;
    //! The request's main animation mixed with a secondary one; weight is the
    //! main share.
    bool SetAnim(const AnimRequest& request, int32_t animId2, float weight);
    void DynamicSetAnim2(int32_t animId, AnimPhase phase) override;
    void DynamicSetAnimWeight(float weight) override { m_animWeight = weight; }
    int32_t GetSecondaryAnim() const override { return m_currentAnim2; }
    float GetAnimWeight() const override { return m_animWeight; }
    //! The animation timelines run at this factor times the time scale.
    void SetSpeedFactor(float factor) override { m_animSpeed = factor; }
    float GetSpeedFactor() const override { return m_animSpeed; }
    void ClearRequestAtNextUpdate() override { m_clearRequestNext = true; }
    void SetCurrentAnimation(int animId, BLENDER_ID channel);

    vdr::scene::ITimelineController* GetTimeCtrl() const;
    bool IsLoop() const;
    void setLoop(bool loop);
    void GetBlendingInfo(int& previousAnim, int& previousTime, float& previousWeight) const;
    void ForceBlending(int previousAnim, int previousTime, float previousWeight, bool flag);

    //! False when the function is listed already (even marked removed).
    bool AttachCallback(AnimCallback callback, void* userData);
    //! Removes (or, while dispatching, marks) the first element with the function.
    bool DetachCallback(AnimCallback callback);
    static void GlobalCallback(vdr::scene::ITimelineController* timeline, void* userData);
    void RaiseAnimOverCallback(int animId, bool flag);
    void AnimOver(int channelCode);

    void SetBlinking(bool blinking) override;

    // IPlayerModel
    void Init(int32_t bodyType) override;
    int32_t GetBodyType() const override { return m_body; }
    void SetPlayer(Player* player) override { m_pPlayer = player; }
    void SetRequestedStartTime(int32_t ms) override { m_requestedStartTime = ms; }
    int32_t GetCurrentAnim() const override { return m_currentAnim; }
    int32_t GetPendingAnim() const override { return m_requestedAnim; }
    int32_t GetPriorityFloor() const override { return m_requestedPriority; }
    int32_t GetCurrentPriority() const override { return m_currentPriority; }
    void SetPriorityFloor(int32_t priority) override { m_requestedPriority = priority; }
    void SetCurrentPriority(int32_t priority) override { m_currentPriority = priority; }
    int32_t GetClipLength() const override;
    int32_t GetClipTime() const override;
    void Attach(AnimCallback callback, void* userData) override { AttachCallback(callback, userData); }
    void Detach(AnimCallback callback) override { DetachCallback(callback); }
    void Update(const MatchClock& clock) override;
    void Animate(vdr::core::vector3df& position, const MatchClock& clock) override;
    const vdr::core::vector3df& GetMotion() const override { return m_rootMotionSpeed; }
    void SetMotion(const vdr::core::vector3df& motion) override { m_rootMotionSpeed = motion; }
    void SetNoBlend(bool noBlend) override { m_noBlendNext = noBlend; }
    void SetActionFlag(bool on) override { m_actionFlag = on; }
    void SetTurnEnded(bool on) override { m_turnEnded = on; }
    vdr::core::vector3df GetDummyPosition(Dummy which) const override;
    void SetNumber(int32_t number) override;
    void SetSkin(int32_t skin) override;
    void SetTexture(vdr::video::ITexture* texture) override;
    void SetNodePosition(const vdr::core::vector3df& position) override;
    void SetNodeRotation(const vdr::core::vector3df& degrees) override;
    void SetVisible(bool visible) override;
    void SetParentNode(vdr::scene::ISceneNode* parent) override;

    float m_animSpeed = 1.0f;
    float m_rootMotionScaleX = 1.0f;
    float m_rootMotionScaleZ = 1.0f;
    vdr::core::vector3df m_rootMotionSpeed;
    Player* m_pPlayer = nullptr;
    int m_currentAnim = -1;
    int m_currentAnim2 = -1;
    int m_previousAnim = -1;
    int m_requestedAnim = 0;
    int m_requestedAnim2 = -1;
    int m_requestedStartTime = -1;
    int m_currentPriority = 0;
    int m_requestedPriority = 0;
    float m_animWeight = 1.0f;
    float m_requestedWeight = 1.0f;
    int m_requestedBlendTime = 0;
    int m_blendStart = 0;
    int m_blendDuration = 0;
    int m_blendClock = 0;
    bool m_requestedLoop = false;
    bool m_noBlendNext = true;
    bool m_forceApply = false;
    //! One shot: the next update clears the request priorities first.
    bool m_clearRequestNext = false;
    bool m_rootMotion = false;
    bool m_requestedRootMotion = false;
    bool m_requestedSync = false;
    bool m_dispatching = false;
    vdr::core::vector3df m_lastDummyPos;
    bool m_initialised = false;
    bool m_blinking = false;
    int m_blinkCounter = 0;
    vdr::video::ITexture* m_pOriginalTexture = nullptr;
    bool m_actionFlag = false;
    bool m_turnEnded = false;

private:
    struct AnimOverCallbackStruct
    {
        AnimCallback callback;
        void* userData;
        bool removed;
    };
    //! The user data of a channel's end hook.
    struct TimelineUser
    {
        AnimatedModel* model;
        int channelCode;
    };

    bool Request(const AnimRequest& request, int animId2, float weight);
    void Dispatch(int animId, bool flag);
    //! Starts a clip on a channel: phase kept from elapsed, or the start offset.
    void StartChannel(int channel, int animId, bool sync, float elapsed);
    void LogMissingDummy(const char* what) const;

    IAnimationChannels* m_pChannels = nullptr;
    int32_t m_body = REF_ID_MID;
    std::list<AnimOverCallbackStruct> m_callbacks;
    TimelineUser m_timelineUser[3];
    mutable bool m_missingDummyLogged = false;
};

#endif
