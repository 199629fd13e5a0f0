#ifndef QBX_I_PLAYER_MODEL_H_INCLUDED
#define QBX_I_PLAYER_MODEL_H_INCLUDED

#include <cstdint>

#include "MatchClock.h"

#include "vector3d.h"

class Player;

namespace vdr
{
namespace scene
{
class ISceneNode;
}
namespace video
{
class ITexture;
}
} // namespace vdr

//! Whether a clip started on a channel restarts or keeps the phase of the
//! main clip playing.
enum class AnimPhase
{
    Restart,
    Keep
};

//! One animation request, every setting named at the call:
//! `SetAnim(AnimRequest(id).Priority(1).Loop(true).BlendMs(100))`.
//! Settings left out keep the defaults below: priority 0, played once, no
//! root motion, no cross-fade, restarted.
struct AnimRequest
{
    explicit AnimRequest(int32_t anim) : animId(anim) {}

    AnimRequest& Priority(int32_t value)
    {
        priority = value;
        return *this;
    }
    AnimRequest& Loop(bool on)
    {
        loop = on;
        return *this;
    }
    //! The clip's root travel moves the player.
    AnimRequest& RootMotion(bool on)
    {
        rootMotion = on;
        return *this;
    }
    //! Cross-fade from the animation playing, in ms (0 or less: none).
    AnimRequest& BlendMs(int32_t ms)
    {
        blendMs = ms;
        return *this;
    }
    AnimRequest& Phase(AnimPhase value)
    {
        phase = value;
        return *this;
    }

    int32_t animId;
    int32_t priority = 0;
    bool loop = false;
    bool rootMotion = false;
    int32_t blendMs = 0;
    AnimPhase phase = AnimPhase::Restart;
};

//! What the match asks of a player's animated model. The scene-backed model
//! of the presentation implements it; the headless match has its own.
class IPlayerModel
{
public:
    //! The animation-over callback: (model, animation id, flag, user data);
    //! answering false detaches it.
    typedef bool (*AnimCallback)(IPlayerModel* model, int32_t animId, bool flag, void* userData);

    virtual ~IPlayerModel() {}

    //! Builds the model for a body type: 0 medium, 1 heavy.
    virtual void Init(int32_t bodyType) = 0;
    virtual int32_t GetBodyType() const = 0;
    virtual void SetPlayer(Player* player) = 0;

    //! Requests an animation; refused (false) while the priority window
    //! excludes the priority.
    virtual bool SetAnim(const AnimRequest& request) = 0;
    //! The pending request starts that far (ms) into its clip; a new request
    //! starts at the clip's beginning again.
    virtual void SetRequestedStartTime(int32_t ms) = 0;
    virtual int32_t GetCurrentAnim() const = 0;
    virtual int32_t GetPendingAnim() const = 0;
    virtual int32_t GetPriorityFloor() const = 0;
    virtual int32_t GetCurrentPriority() const = 0;
    virtual void SetPriorityFloor(int32_t priority) = 0;
    virtual void SetCurrentPriority(int32_t priority) = 0;
    //! Clears the priority floor and the current priority.
    void ClearPriorityWindow()
    {
        SetPriorityFloor(0);
        SetCurrentPriority(0);
    }
    //! Length of the current clip and the time reached in it, ms.
    virtual int32_t GetClipLength() const = 0;
    virtual int32_t GetClipTime() const = 0;

    virtual void Attach(AnimCallback callback, void* userData) = 0;
    virtual void Detach(AnimCallback callback) = 0;

    //! Applies the pending request and advances the animation by the frame.
    virtual void Update(const MatchClock& clock) = 0;
    //! The root-motion displacement of the frame, added to the position.
    virtual void Animate(vdr::core::vector3df& position, const MatchClock& clock) = 0;

    //! The root-motion velocity of the current animation, cm/ms.
    virtual const vdr::core::vector3df& GetMotion() const = 0;
    virtual void SetMotion(const vdr::core::vector3df& motion) = 0;
    //! The next change of animation is applied without blending.
    virtual void SetNoBlend(bool noBlend) = 0;
    //! Set when an action starts; set when a turn action ends.
    virtual void SetActionFlag(bool on) = 0;
    virtual void SetTurnEnded(bool on) = 0;

    virtual void SetBlinking(bool blinking) = 0;
    //! The animation speed factor (1.0 normally, 0.9 while a tackle outcome plays).
    virtual void SetSpeedFactor(float factor) = 0;
    virtual float GetSpeedFactor() const = 0;
    //! The secondary (lean) clip blended over the main one, in phase with it
    //! or restarted, and the main clip's weight: 1 pure main, 0 pure secondary.
    virtual void DynamicSetAnim2(int32_t animId, AnimPhase phase) = 0;
    virtual void DynamicSetAnimWeight(float weight) = 0;
    virtual int32_t GetSecondaryAnim() const = 0;
    virtual float GetAnimWeight() const = 0;
    //! The animation request is cleared at the next update.
    virtual void ClearRequestAtNextUpdate() = 0;

    //! The helper nodes of the skeleton, by absolute position.
    enum Dummy
    {
        DUMMY_ROOT = 0,  // "Dummy01"
        DUMMY_FRONT = 1, // "Dummy_front"
        DUMMY_BACK = 2,  // "Dummy_back"
        DUMMY_HAND = 3   // "Dummy_ball_R"
    };
    virtual vdr::core::vector3df GetDummyPosition(Dummy which) const = 0;
    virtual void SetNumber(int32_t number) = 0;
    virtual void SetSkin(int32_t skin) = 0;
    virtual void SetTexture(vdr::video::ITexture* texture) = 0;

    //! The model's root (level-of-detail) node.
    virtual void SetNodePosition(const vdr::core::vector3df& position) = 0;
    virtual void SetNodeRotation(const vdr::core::vector3df& degrees) = 0;
    virtual void SetVisible(bool visible) = 0;
    //! Hangs the root node under a parent, or takes it off with null.
    virtual void SetParentNode(vdr::scene::ISceneNode* parent) = 0;
};

//! Makes the models of a match; the presentation's factory builds scene
//! models, the headless match its own.
class IPlayerModelFactory
{
public:
    virtual ~IPlayerModelFactory() {}
    virtual IPlayerModel* CreateModel() = 0;
};

#endif
