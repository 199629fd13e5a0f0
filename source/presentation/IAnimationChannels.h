#ifndef QBX_I_ANIMATION_CHANNELS_H_INCLUDED
#define QBX_I_ANIMATION_CHANNELS_H_INCLUDED

#include "vector3d.h"

namespace vdr
{
namespace scene
{
class ISceneNode;
class ITimelineController;
} // namespace scene
namespace video
{
class ITexture;
}
} // namespace vdr

//! What the player model's animation core drives: three channels (previous,
//! main, secondary), each with one timeline shared by every level of detail,
//! their blend weights, and the body the animation moves. The scene binding
//! plays the channels on animator sets and blenders; a headless match plays
//! them on timelines alone.
class IAnimationChannels
{
public:
    //! The end-of-clip hook a timeline calls: (timeline, user data).
    typedef void (*EndCallback)(vdr::scene::ITimelineController* timeline, void* userData);

    enum Dummy
    {
        DUMMY_ROOT = 0,  // "Dummy01"
        DUMMY_BALL = 1,  // "Dummy_ball_R"
        DUMMY_FRONT = 2, // "Dummy_front"
        DUMMY_BACK = 3   // "Dummy_back"
    };

    virtual ~IAnimationChannels() {}

    virtual vdr::scene::ITimelineController* GetTimeline(int channel) = 0;
    //! Selects the library of the animation id (id >> 8) on the channel of
    //! every level; with a clip, also its clip (id & 0xFF) on the shared
    //! timeline, which restarts at the clip's start.
    virtual void SelectAnimation(int channel, int animId, bool withClip) = 0;
    virtual void SetEndCallback(int channel, EndCallback callback, void* userData) = 0;
    //! The same three weights go to every level.
    virtual void SetWeights(float previous, float main, float secondary) = 0;
    //! Level 0's weight of a channel.
    virtual float GetWeight(int channel) const = 0;
    //! Level 0's three weights, where they stay for the channels' life.
    virtual const float* GetWeights() const = 0;

    //! The dummy of the level shown; null when that level has none or no
    //! level is shown yet.
    virtual vdr::scene::ISceneNode* GetDummy(Dummy which) = 0;
    //! Texture layer 0 of the body (the shadow keeps its own).
    virtual void SetTexture(vdr::video::ITexture* texture) = 0;
    virtual void SetNumber(int number) = 0;
    virtual void SetSkin(int skin) = 0;

    //! The root of the body in the match scene (null headless).
    virtual vdr::scene::ISceneNode* GetRootNode() = 0;
};

#endif
