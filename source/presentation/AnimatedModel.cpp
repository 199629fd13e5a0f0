/*
 * Plays one player's animations on three weighted channels and turns their end, their root motion
 * and their textures into calls and positions the match can use. SetAnim only stores a request;
 * Update later starts its clips, runs the cross-fade and writes speeds and weights to the
 * channels. When a clip ends, the timeline's hook comes back through GlobalCallback and AnimOver
 * to the attached callbacks, which may request the next animation. Animate moves the player by the
 * step the root dummy made since the last frame. Until Bind has supplied the channels, methods
 * that need them do nothing or return zero, null or false.
 */
#include "AnimatedModel.h"

#include "match/Player.h"

#include <cmath>
#include <cstdio>

#include "app/Application.h"
#include "ISceneNode.h"
#include "ITimelineController.h"
#include "match/GameplayManager.h"
#include "vdrTypes.h"

using vdr::core::vector3df;
using vdr::scene::ITimelineController;

bool IsAnyRunCycle(int animId)
{
    return animId == 2323 || animId == 2324;
}

bool IsAnyRunCarrierCycle(int animId)
{
    return animId == 2325 || animId == 2334;
}

bool IsRunCycleSwitch(int from, int to)
{
    // A mixed pair fails: 2323 to 2324 is a switch, 2323 to 2325 is not.
    return (IsAnyRunCycle(from) && IsAnyRunCycle(to)) || (IsAnyRunCarrierCycle(from) && IsAnyRunCarrierCycle(to));
}

AnimatedModel::AnimatedModel()
{
    // The codes are the channel index plus one, so AnimOver sees 1 for the fading channel and 2
    // for the main one. The hooks keep the address of these elements, so the model must stay where
    // it was built.
    for (int i = 0; i < 3; ++i)
        m_timelineUser[i] = {this, i + 1};
}

AnimatedModel::~AnimatedModel()
{
    // The callbacks go without being called; the channels take the scenes
    // down before the texture controllers their meshes draw from.
    m_callbacks.clear();
    delete m_pChannels;
}

void AnimatedModel::Bind(IAnimationChannels* channels, REF_ID body)
{
    // Channels refused here are not taken over: they still belong to the caller.
    if (m_initialised || !channels)
        return;
    m_pChannels = channels;
    m_body = body;
    channels->GetTimeline(BLENDER_MAIN)->setLoop(true);
    m_currentPriority = m_requestedPriority = 0;
    channels->SetEndCallback(BLENDER_PREVIOUS, &AnimatedModel::GlobalCallback, &m_timelineUser[BLENDER_PREVIOUS]);
    channels->SetEndCallback(BLENDER_MAIN, &AnimatedModel::GlobalCallback, &m_timelineUser[BLENDER_MAIN]);
    m_initialised = true;
}

// Stores a request for the next Update, or refuses it when its priority is below that of the
// playing animation or of a request already waiting. Equal priority wins, so the later of two
// equal requests in a frame replaces the earlier.
bool AnimatedModel::Request(const AnimRequest& request, int animId2, float weight)
{
    const int animId = request.animId;
    if (animId == -1 || request.priority < m_currentPriority || request.priority < m_requestedPriority)
        return false;
    bool sync = request.phase == AnimPhase::Keep;
    int blendMs = request.blendMs;
    // This direction overrides the caller's blend time; the way back, 2325 to 2334, keeps the
    // phase too but fades as long as the request says.
    if (animId == 2325 && m_currentAnim == 2334) {
        sync = true;
        blendMs = CARRIER_SWITCH_BLEND;
    } else if (!sync && IsRunCycleSwitch(m_currentAnim, animId)) {
        sync = true;
    }
    m_requestedAnim = animId;
    m_requestedPriority = request.priority;
    m_requestedLoop = request.loop;
    m_requestedRootMotion = request.rootMotion;
    m_requestedBlendTime = blendMs;
    m_requestedSync = sync;
    // Each accepted request wipes the start offset, so SetRequestedStartTime has to be called
    // after SetAnim.
    m_requestedStartTime = -1;
    m_requestedAnim2 = animId2;
    m_requestedWeight = weight;
    return true;
}

bool AnimatedModel::SetAnim(const AnimRequest& request)
{
    return Request(request, -1, 1.0f);
}

bool AnimatedModel::SetAnim(const AnimRequest& request, int32_t animId2, float weight)
{
    return Request(request, animId2, weight);
}

// The clip is selected before its start is read, since times on a timeline are absolute. With
// sync, a clip starting at 5000 and 320 ms elapsed in the old one begins at 5320. Sync wins over
// the requested start offset.
void AnimatedModel::StartChannel(int channel, int animId, bool sync, float elapsed)
{
    m_pChannels->SelectAnimation(channel, animId, true);
    ITimelineController* t = m_pChannels->GetTimeline(channel);
    t->setLoop(m_requestedLoop);
    const int start = t->getCurrentClipStart();
    if (sync)
        t->jumpTo(vdr::core::sat_cast<int>(static_cast<float>(start) + elapsed));
    else if (m_requestedStartTime != -1)
        t->jumpTo(start + m_requestedStartTime);
}

void AnimatedModel::Update(const MatchClock& clock)
{
    if (!m_pChannels)
        return;
    // Only the priorities are cleared: an animation still waiting is applied below, with priority
    // 0.
    if (m_clearRequestNext) {
        m_clearRequestNext = false;
        m_requestedPriority = 0;
        m_currentPriority = 0;
    }
    ITimelineController* mainTl = m_pChannels->GetTimeline(BLENDER_MAIN);
    // Asking for the animation that already plays does not restart it unless m_forceApply is set.
    // A new model has current -1 and requested 0, so its first Update starts animation 0 even
    // without a request.
    if (m_requestedAnim != m_currentAnim || m_forceApply) {
        int blend = m_requestedBlendTime;
        // A blend of -1 means no fade: the new clip has full weight in this same Update. This
        // holds between two root motion animations, whatever blend time was asked.
        if ((m_rootMotion && m_requestedRootMotion) || m_noBlendNext) {
            blend = -1;
            m_noBlendNext = false;
        }
        bool moves;
        if (m_currentAnim == -1)
            moves = false;
        else if (m_blendDuration <= 0)
            moves = true;
        else
            // A fade that has only just begun keeps the older animation fading out.
            moves = m_pChannels->GetWeight(BLENDER_MAIN) >= 0.05f;
        // Read before StartChannel selects another clip on this timeline, as the phase to keep
        // would be lost afterwards.
        const float elapsed = static_cast<float>(mainTl->CurrentTime - mainTl->getCurrentClipStart());
        if (moves) {
            m_previousAnim = m_currentAnim;
            m_pChannels->SelectAnimation(BLENDER_PREVIOUS, m_currentAnim, true);
            ITimelineController* prevTl = m_pChannels->GetTimeline(BLENDER_PREVIOUS);
            // Both channels hold the same clip here, so the absolute time can be copied and the
            // pose carries on unbroken.
            prevTl->jumpTo(mainTl->CurrentTime);
            prevTl->setLoop(mainTl->getLoop());
        }
        StartChannel(BLENDER_MAIN, m_requestedAnim, m_requestedSync, elapsed);
        if (m_requestedAnim2 != -1) {
            ITimelineController* secTl = m_pChannels->GetTimeline(BLENDER_SECONDARY);
            const float elapsed2 = static_cast<float>(secTl->CurrentTime - secTl->getCurrentClipStart());
            StartChannel(BLENDER_SECONDARY, m_requestedAnim2, m_requestedSync, elapsed2);
        }
        m_currentAnim2 = m_requestedAnim2;
        m_currentAnim = m_requestedAnim;
        m_currentPriority = m_requestedPriority;
        m_animWeight = m_requestedWeight;
        m_forceApply = false;
        m_requestedPriority = 0;
        m_blendDuration = blend;
        m_rootMotion = m_requestedRootMotion;
        // The new clip's first step is measured from the origin, not from where the old clip left
        // the dummy.
        m_lastDummyPos = vector3df(0, 0, 0);
        // The animation's first step goes the way its player runs, not the
        // way the model moved last.
        if (m_rootMotion && m_pPlayer)
            m_rootMotionSpeed = m_pPlayer->m_vSpeed;
        // Real time only gives the starting value; the clock then advances by dtScaled, so a fade
        // slows and stops with the match time.
        if (blend > 0)
            m_blendStart = m_blendClock = static_cast<int>(clock.realTime);
    }

    const float scale = m_animSpeed * Application::GetInstance()->m_timeScale;
    for (int c = 0; c < 3; ++c)
        m_pChannels->GetTimeline(c)->setScale(scale);

    const float w = m_animWeight;
    if (m_blendDuration > 0) {
        float t;
        // A 100 ms fade with 40 ms frames gives t = 0, 0.4, 0.8 and then 1, which ends it.
        if (m_blendClock - m_blendStart < m_blendDuration) {
            t = static_cast<float>(m_blendClock - m_blendStart) / static_cast<float>(m_blendDuration);
        } else {
            t = 1.0f;
            m_blendDuration = -1;
        }
        // The three weights add up to 1: with w = 0.75 and t = 0.4 they are 0.6, 0.3 and 0.1.
        m_pChannels->SetWeights(1.0f - t, w * t, (1.0f - w) * t);
        m_blendClock += clock.dtScaled;
    } else {
        m_pChannels->SetWeights(0.0f, w, 1.0f - w);
    }

    if (m_blinking) {
        // The period is ten updates, not a length of time: five with no texture, then five with
        // the original.
        m_pChannels->SetTexture(m_blinkCounter < 5 ? nullptr : m_pOriginalTexture);
        m_blinkCounter = (m_blinkCounter + 1) % 10;
    }
}

// Changes the secondary clip at once, without priority or fade, and leaves the weight alone. With
// Keep it takes the main clip's phase: main 250 ms into its clip puts a secondary clip starting at
// 4000 to 4250.
void AnimatedModel::DynamicSetAnim2(int32_t animId, AnimPhase phase)
{
    if (!m_pChannels)
        return;
    m_currentAnim2 = animId;
    if (animId == -1)
        return;
    m_pChannels->SelectAnimation(BLENDER_SECONDARY, animId, true);
    if (phase == AnimPhase::Keep) {
        ITimelineController* mainTl = m_pChannels->GetTimeline(BLENDER_MAIN);
        ITimelineController* secTl = m_pChannels->GetTimeline(BLENDER_SECONDARY);
        secTl->jumpTo(secTl->getCurrentClipStart() + mainTl->CurrentTime - mainTl->getCurrentClipStart());
    }
}

void AnimatedModel::SetCurrentAnimation(int animId, BLENDER_ID channel)
{
    if (m_pChannels && animId != -1)
        m_pChannels->SelectAnimation(channel, animId, true);
}

ITimelineController* AnimatedModel::GetTimeCtrl() const
{
    return m_pChannels ? m_pChannels->GetTimeline(BLENDER_MAIN) : nullptr;
}

bool AnimatedModel::IsLoop() const
{
    return m_pChannels && m_pChannels->GetTimeline(BLENDER_MAIN)->getLoop();
}

void AnimatedModel::setLoop(bool loop)
{
    if (m_pChannels)
        m_pChannels->GetTimeline(BLENDER_MAIN)->setLoop(loop);
}

int32_t AnimatedModel::GetClipLength() const
{
    return m_pChannels && m_currentAnim != -1 ? m_pChannels->GetTimeline(BLENDER_MAIN)->getCurrentClipLength() : 0;
}

int32_t AnimatedModel::GetClipTime() const
{
    if (!m_pChannels || m_currentAnim == -1)
        return 0;
    ITimelineController* t = m_pChannels->GetTimeline(BLENDER_MAIN);
    return t->CurrentTime - t->getCurrentClipStart();
}

// The time is absolute on the timeline, unlike GetClipTime, which is what ForceBlending expects
// back.
void AnimatedModel::GetBlendingInfo(int& previousAnim, int& previousTime, float& previousWeight) const
{
    previousAnim = m_previousAnim;
    previousTime = m_pChannels ? m_pChannels->GetTimeline(BLENDER_PREVIOUS)->CurrentTime : 0;
    previousWeight = m_pChannels ? m_pChannels->GetWeight(BLENDER_PREVIOUS) : 0.0f;
}

// Poses a given moment of a fade. The clip must already be on the previous channel, as its id is
// ignored here, and the next Update sets the weights anew.
void AnimatedModel::ForceBlending(int, int previousTime, float p, bool)
{
    if (!m_pChannels)
        return;
    m_pChannels->GetTimeline(BLENDER_PREVIOUS)->jumpTo(previousTime);
    m_pChannels->SetWeights(p, (1.0f - p) * m_animWeight, (1.0f - p) * (1.0f - m_animWeight));
}

bool AnimatedModel::AttachCallback(AnimCallback callback, void* userData)
{
    // The function alone is the key: the same function with other user data is refused.
    for (const AnimOverCallbackStruct& c : m_callbacks)
        if (c.callback == callback)
            return false;
    m_callbacks.push_back({callback, userData, false});
    return true;
}

bool AnimatedModel::DetachCallback(AnimCallback callback)
{
    for (auto it = m_callbacks.begin(); it != m_callbacks.end(); ++it) {
        if (it->callback != callback)
            continue;
        // Dispatch holds iterators into the list while it runs, so elements are only marked then
        // and erased at its end.
        if (m_dispatching)
            it->removed = true;
        else
            m_callbacks.erase(it);
        return true;
    }
    return false;
}

void AnimatedModel::Dispatch(int animId, bool flag)
{
    const bool nested = m_dispatching;
    m_dispatching = true;
    for (auto it = m_callbacks.begin(); it != m_callbacks.end();) {
        // The successor is read first: an element appended by the callback of
        // the last one waits for the next pass.
        auto next = std::next(it);
        // A callback that returns false is detached.
        if (!it->removed && !it->callback(this, animId, flag, it->userData))
            it->removed = true;
        it = next;
    }
    // A callback may raise another pass; only the outermost one erases, as the outer loops still
    // stand on their elements.
    if (nested)
        return;
    m_dispatching = false;
    m_callbacks.remove_if([](const AnimOverCallbackStruct& c) { return c.removed; });
}

void AnimatedModel::AnimOver(int channelCode)
{
    if (channelCode == 1 || !m_pChannels)
        return;
    const bool loop = m_pChannels->GetTimeline(BLENDER_MAIN)->getLoop();
    // Dropped before the callbacks run, so that one of them can request a follow-up of lower
    // priority than the clip that ended. A looping clip keeps its priority.
    if (!loop)
        m_currentPriority = m_requestedPriority = 0;
    Dispatch(channelCode == 2 ? m_currentAnim : m_currentAnim2, false);
}

void AnimatedModel::GlobalCallback(ITimelineController*, void* userData)
{
    const TimelineUser* user = static_cast<const TimelineUser*>(userData);
    if (user && user->model)
        user->model->AnimOver(user->channelCode);
}

void AnimatedModel::RaiseAnimOverCallback(int animId, bool flag)
{
    Dispatch(animId, flag);
}

void AnimatedModel::LogMissingDummy(const char* what) const
{
    // One message per model, whichever dummy is missing, since the callers may ask every frame.
    if (m_missingDummyLogged)
        return;
    m_missingDummyLogged = true;
    std::fprintf(stderr, "AnimatedModel: the player scene has no \"%s\"\n", what);
}

void AnimatedModel::Animate(vector3df& position, const MatchClock& clock)
{
    if (m_currentAnim == -1 || !m_rootMotion) {
        m_rootMotionSpeed = vector3df(0, 0, 0);
        return;
    }
    const int dt = clock.dtScaled;
    // Leaving before m_lastDummyPos is updated keeps a paused frame's step for the next one, and
    // avoids dividing by zero below.
    if (dt == 0 || !m_pChannels)
        return;
    vdr::scene::ISceneNode* root = m_pChannels->GetDummy(IAnimationChannels::DUMMY_ROOT);
    if (!root) {
        // No level shown yet, or a scene without its root dummy: no root motion this frame.
        if (m_pChannels->GetRootNode() && m_initialised)
            LogMissingDummy("Dummy01");
        return;
    }
    const vector3df p = root->getPosition();
    const float dx = (p.X - m_lastDummyPos.X) * m_rootMotionScaleX;
    const float dz = (p.Z - m_lastDummyPos.Z) * m_rootMotionScaleZ;
    m_lastDummyPos = p;
    // The dummy steps forward along the player's heading.
    const vector3df v = m_pPlayer ? m_pPlayer->m_vSpeed : m_rootMotionSpeed;
    // Heading 0 is +Z and 90 is +X. For a speed along +X, c = 0 and s = -1, so a dummy step of dz
    // = 2 becomes wx = 2, wz = 0. A zero speed counts as heading 0.
    double heading = std::atan2(static_cast<double>(v.X), static_cast<double>(v.Z)) * 180.0 / 3.14159265358979323846;
    if (heading < 0)
        heading += 360.0;
    const double a = -heading * 3.14159265358979323846 / 180.0;
    const float c = static_cast<float>(std::cos(a));
    const float s = static_cast<float>(std::sin(a));
    const float wx = c * dx - s * dz;
    const float wz = s * dx + c * dz;
    position.X += wx;
    position.Z += wz;
    // Distance per unit of scaled time; without a player it also serves as the next frame's
    // heading.
    m_rootMotionSpeed = vector3df(wx, 0, wz) / static_cast<float>(dt);
}

vector3df AnimatedModel::GetDummyPosition(Dummy which) const
{
    // Both tables are indexed by the Dummy value, so their order must follow that enum.
    static const IAnimationChannels::Dummy MAP[4] = {IAnimationChannels::DUMMY_ROOT, IAnimationChannels::DUMMY_FRONT,
                                                     IAnimationChannels::DUMMY_BACK, IAnimationChannels::DUMMY_BALL};
    static const char* const NAMES[4] = {"Dummy01", "Dummy_front", "Dummy_back", "Dummy_ball_R"};
    if (!m_pChannels)
        return vector3df(0, 0, 0);
    if (vdr::scene::ISceneNode* dummy = m_pChannels->GetDummy(MAP[which]))
        return dummy->getAbsolutePosition();
    vdr::scene::ISceneNode* root = m_pChannels->GetRootNode();
    if (root)
        LogMissingDummy(NAMES[which]);
    // The default point: the model's own place.
    return root ? root->getAbsolutePosition() : vector3df(0, 0, 0);
}

void AnimatedModel::SetTexture(vdr::video::ITexture* texture)
{
    // The first texture that is not null is the one blinking returns to; later ones reach only the
    // channels.
    if (!m_pOriginalTexture)
        m_pOriginalTexture = texture;
    if (m_pChannels)
        m_pChannels->SetTexture(texture);
}

void AnimatedModel::SetBlinking(bool blinking)
{
    if (blinking) {
        m_blinking = true;
        m_blinkCounter = 0;
    } else {
        m_blinking = false;
        SetTexture(m_pOriginalTexture);
    }
}

void AnimatedModel::SetNumber(int32_t number)
{
    if (m_pChannels)
        m_pChannels->SetNumber(number);
}

void AnimatedModel::SetSkin(int32_t skin)
{
    if (m_pChannels)
        m_pChannels->SetSkin(skin);
}

void AnimatedModel::SetNodePosition(const vector3df& position)
{
    if (vdr::scene::ISceneNode* root = m_pChannels ? m_pChannels->GetRootNode() : nullptr)
        root->setPosition(position);
}

void AnimatedModel::SetNodeRotation(const vector3df& degrees)
{
    if (vdr::scene::ISceneNode* root = m_pChannels ? m_pChannels->GetRootNode() : nullptr) {
        vdr::core::quaternion q;
        q.set(degrees * vdr::core::DEGTORAD);
        root->setRotation(q);
    }
}

void AnimatedModel::SetVisible(bool visible)
{
    if (vdr::scene::ISceneNode* root = m_pChannels ? m_pChannels->GetRootNode() : nullptr)
        root->setVisible(visible);
}

void AnimatedModel::SetParentNode(vdr::scene::ISceneNode* parent)
{
    vdr::scene::ISceneNode* root = m_pChannels ? m_pChannels->GetRootNode() : nullptr;
    if (!root)
        return;
    // A null parent takes the model out of the scene graph.
    if (parent)
        parent->addChild(root);
    else
        root->remove();
}
