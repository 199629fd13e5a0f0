#ifndef QBX_HEADLESS_PLAYER_MODEL_H_INCLUDED
#define QBX_HEADLESS_PLAYER_MODEL_H_INCLUDED

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "match/IPlayerModel.h"

//! What the headless model knows of an animation clip.
struct HeadlessClip
{
    int32_t length = 1000;
    bool loop = false;
    //! Root travel over the whole clip, cm, along the model's facing.
    float rootTravel = 0;
    //! Time of the clip's animation event, ms; -1 none.
    int32_t eventTime = -1;
};

//! The clip manifest: one line per animation id, "id length loop travel event";
//! '#' starts a comment. Ids it does not list take the default clip.
class HeadlessClipTable
{
public:
    //! Reads a manifest; false with a message for a line it cannot read.
    bool Load(const std::string& path, std::string& error);
    const HeadlessClip& Find(int32_t animId) const;
    void SetDefaultLength(int32_t ms) { m_default.length = ms; }

    //! The manifest of the project's tests, loaded on first use.
    static const HeadlessClipTable& Project();

private:
    std::map<int32_t, HeadlessClip> m_clips;
    HeadlessClip m_default;
};

//! A player model without scene or animation files: it keeps the requested
//! clip, advances it with the scaled frame time, moves the player by the
//! clip's root travel and calls the animation-over callbacks the way the
//! scene-backed model does (at every wrap of a looping clip, once at the end
//! of a one-shot; a callback may detach itself while they run).
class HeadlessPlayerModel : public IPlayerModel
{
public:
    explicit HeadlessPlayerModel(const HeadlessClipTable* clips = nullptr);

    void Init(int32_t bodyType) override { m_bodyType = bodyType; }
    int32_t GetBodyType() const override { return m_bodyType; }
    void SetPlayer(Player* player) override { m_pPlayer = player; }

    bool SetAnim(const AnimRequest& request) override;
    void SetRequestedStartTime(int32_t ms) override { m_pendingStart = ms; }
    int32_t GetRequestedStartTime() const { return m_pendingStart; }
    int32_t GetCurrentAnim() const override { return m_current; }
    int32_t GetPendingAnim() const override { return m_pending; }
    int32_t GetPriorityFloor() const override { return m_priorityFloor; }
    int32_t GetCurrentPriority() const override { return m_currentPriority; }
    void SetPriorityFloor(int32_t p) override { m_priorityFloor = p; }
    void SetCurrentPriority(int32_t p) override { m_currentPriority = p; }
    int32_t GetClipLength() const override;
    int32_t GetClipTime() const override { return m_time; }

    void Attach(AnimCallback callback, void* userData) override;
    void Detach(AnimCallback callback) override;

    void Update(const MatchClock& clock) override;
    void Animate(vdr::core::vector3df& position, const MatchClock& clock) override;

    const vdr::core::vector3df& GetMotion() const override { return m_motion; }
    void SetMotion(const vdr::core::vector3df& motion) override { m_motion = motion; }
    void SetNoBlend(bool noBlend) override { m_noBlend = noBlend; }
    void SetActionFlag(bool on) override { m_actionFlag = on; }
    void SetTurnEnded(bool on) override { m_turnEnded = on; }
    bool GetActionFlag() const { return m_actionFlag; }
    bool GetTurnEnded() const { return m_turnEnded; }

    void SetBlinking(bool blinking) override { m_blinking = blinking; }
    //! Kept for the match to read; the headless clock does not run slower.
    void SetSpeedFactor(float factor) override { m_speedFactor = factor; }
    float GetSpeedFactor() const override { return m_speedFactor; }
    void DynamicSetAnim2(int32_t animId, AnimPhase) override { m_secondaryAnim = animId; }
    void DynamicSetAnimWeight(float weight) override { m_animWeight = weight; }
    int32_t GetSecondaryAnim() const override { return m_secondaryAnim; }
    float GetAnimWeight() const override { return m_animWeight; }
    void ClearRequestAtNextUpdate() override { SetCurrentPriority(0); }
    vdr::core::vector3df GetDummyPosition(Dummy which) const override;
    void SetNumber(int32_t) override {}
    void SetSkin(int32_t) override {}
    void SetTexture(vdr::video::ITexture*) override {}

    void SetNodePosition(const vdr::core::vector3df& position) override { m_nodePosition = position; }
    void SetNodeRotation(const vdr::core::vector3df& degrees) override { m_nodeRotation = degrees; }
    void SetVisible(bool visible) override { m_visible = visible; }
    void SetParentNode(vdr::scene::ISceneNode* parent) override { m_parent = parent; }

    bool IsBlinking() const { return m_blinking; }
    bool IsVisible() const { return m_visible; }
    bool IsLooping() const { return m_loop; }
    const vdr::core::vector3df& GetNodePosition() const { return m_nodePosition; }
    const vdr::core::vector3df& GetNodeRotation() const { return m_nodeRotation; }
    //! How many callbacks are attached.
    size_t GetCallbackCount() const { return m_callbacks.size(); }

private:
    void FireEnd();

    const HeadlessClipTable* m_clips;
    Player* m_pPlayer = nullptr;
    int32_t m_bodyType = 0;
    int32_t m_current = -1;
    int32_t m_pending = -1;
    bool m_pendingLoop = false;
    bool m_pendingRoot = false;
    int32_t m_pendingPriority = 0;
    int32_t m_pendingStart = -1;
    bool m_loop = false;
    bool m_rootMotion = false;
    bool m_ended = false;
    int32_t m_time = 0;
    int32_t m_frameAdvance = 0;
    int32_t m_priorityFloor = 0;
    int32_t m_currentPriority = 0;
    std::vector<std::pair<AnimCallback, void*>> m_callbacks;
    vdr::core::vector3df m_motion;
    vdr::core::vector3df m_nodePosition;
    vdr::core::vector3df m_nodeRotation;
    bool m_noBlend = false;
    bool m_actionFlag = false;
    bool m_turnEnded = false;
    bool m_blinking = false;
    bool m_visible = true;
    float m_speedFactor = 1.0f;
    int32_t m_secondaryAnim = -1;
    float m_animWeight = 1.0f;
    vdr::scene::ISceneNode* m_parent = nullptr;
};

//! Makes headless models over the project's clip manifest.
class HeadlessPlayerModelFactory : public IPlayerModelFactory
{
public:
    IPlayerModel* CreateModel() override { return new HeadlessPlayerModel(); }
};

#endif
