/*
 * Records the match into a ring of frames, each with the players' poses and animation state, the
 * ball, its shadow and the camera. SaveFrameInfo drives it: it fetches the player lists when the
 * ring is empty, has BuildSnapshot fill the free slot at m_writeIndex, and lets Advance make that
 * slot part of the recording. To avoid looking up animation parts on every frame, a reader per
 * player caches them, and Bind renews it when the player's model changes.
 */
#include "ActionReplay.h"

#include "ai/AIBaseState.h"
#include "AnimatedModel.h"
#include "match/Ball.h"
#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "ISceneNode.h"
#include "ITimelineController.h"
#include "match/Player.h"
#include "match/Team.h"
#include "app/QBXConstants.h"

using vdr::core::quaternion;
using vdr::core::vector3df;

namespace
{
//! Zero positions and identity rotations; no animation, no carrier.
ActionReplay::FrameReplayInfo makeEmptyFrame()
{
    ActionReplay::FrameReplayInfo f;
    for (int i = 0; i < ActionReplay::PLAYERS; ++i) {
        f.position[i] = vector3df(0, 0, 0);
        f.rotation[i] = quaternion(0, 0, 0, 1);
        f.anim[i] = f.anim2[i] = -1;
        f.prevAnim[i] = -1;
        f.prevTime[i] = 0;
        f.time[i] = 0;
        f.weight[i] = f.prevWeight[i] = 0;
    }
    f.ballPosition = f.ballShadowPosition = f.cameraPosition = f.cameraTarget = vector3df(0, 0, 0);
    f.ballRotation = quaternion(0, 0, 0, 1);
    f.ballShadowVisible = false;
    f.carrier = -1;
    return f;
}

const ActionReplay::FrameReplayInfo& emptyFrame()
{
    // Built once, on first use, and then copied into the slots by the constructor.
    static const ActionReplay::FrameReplayInfo EMPTY = makeEmptyFrame();
    return EMPTY;
}
} // namespace

ActionReplay::ActionReplay()
{
    for (FrameReplayInfo& f : m_frames)
        f = emptyFrame();
}

void ActionReplay::SaveGeneralInfo()
{
    // Until both teams exist the list pointers stay as they were.
    if (m_sources.teams[0] && m_sources.teams[1])
        SaveGeneralInfo(m_sources.teams[0]->GetPlayList(), m_sources.teams[1]->GetPlayList());
}

void ActionReplay::SaveGeneralInfo(Player* const* first, Player* const* second)
{
    // Only the pointers are kept, so the lists must outlive the recording, and a player swapped
    // within a list shows up in the next snapshot.
    m_pPlayList1 = first;
    m_pPlayList2 = second;
}

void ActionReplay::ClearFrameArray()
{
    // Equal indexes mean an empty ring, so the old frames need no wiping. The next save fetches
    // the player lists again.
    m_startIndex = m_writeIndex = 0;
    // Drops the cached pointers, so that each model is bound afresh.
    for (ModelReader& r : m_readers)
        r = ModelReader();
}

void ActionReplay::Bind(ModelReader& r, IPlayerModel* model)
{
    // Reset first, so that leaving early below keeps no part of the former model.
    r = ModelReader();
    // Stored even for a model without animation channels; otherwise BuildSnapshot would bind it
    // again on every frame.
    r.model = model;
    r.animated = dynamic_cast<AnimatedModel*>(model);
    IAnimationChannels* channels = r.animated ? r.animated->GetChannels() : nullptr;
    if (!channels)
        return;
    r.previous = channels->GetTimeline(AnimatedModel::BLENDER_PREVIOUS);
    r.main = channels->GetTimeline(AnimatedModel::BLENDER_MAIN);
    r.weights = channels->GetWeights();
    r.node = channels->GetRootNode();
    // The root node is not counted here, because BuildSnapshot tests it separately.
    r.complete = r.previous && r.main && r.weights;
}

// Writes every field on every path, as the slot may still hold an older frame.
void ActionReplay::BuildSnapshot(FrameReplayInfo& out)
{
    // What a part without its source holds: the empty frame's zero
    // positions and identity rotations, as constants.
    const vector3df zero(0, 0, 0);
    const quaternion identity(0, 0, 0, 1);
    out.carrier = -1;
    // The carrier is the ball's holder: one read instead of a query per player.
    const Player* holder = AIBaseState::s_pBall ? AIBaseState::s_pBall->GetHolder() : nullptr;
    Player* const* lists[2] = {m_pPlayList1, m_pPlayList2};
    for (int team = 0; team < 2; ++team) {
        Player* const* list = lists[team];
        for (int slot = 0; slot < QBXConstants::PLAYERS_PER_SIDE; ++slot) {
            // The second team's players follow the first's, so its slot 3 is PLAYERS_PER_SIDE + 3.
            const int i = team * QBXConstants::PLAYERS_PER_SIDE + slot;
            const Player* player = list ? list[slot] : nullptr;
            IPlayerModel* model = player ? player->m_pModel : nullptr;
            if (!model) {
                out.position[i] = zero;
                out.rotation[i] = identity;
                out.anim[i] = out.anim2[i] = out.prevAnim[i] = -1;
                out.time[i] = 0;
                out.prevTime[i] = 0;
                out.weight[i] = out.prevWeight[i] = 0;
                continue;
            }
            ModelReader& r = m_readers[i];
            // Comparing pointers is enough to notice a replaced model.
            if (r.model != model)
                Bind(r, model);
            if (r.complete) {
                // Everything bound: no part to test for.
                const AnimatedModel* animated = r.animated;
                out.anim[i] = static_cast<int16_t>(animated->m_requestedAnim);
                out.anim2[i] = static_cast<int16_t>(animated->m_requestedAnim2);
                out.time[i] = r.main->CurrentTime;
                out.weight[i] = animated->m_requestedWeight;
                out.prevAnim[i] = static_cast<int16_t>(animated->m_previousAnim);
                // Keeps the low 16 bits in a signed field: a time of 40000 is stored as -25536,
                // and casting back to uint16_t restores it.
                out.prevTime[i] = static_cast<int16_t>(static_cast<uint16_t>(r.previous->CurrentTime));
                out.prevWeight[i] = r.weights[0];
            } else if (const AnimatedModel* animated = r.animated) {
                out.anim[i] = static_cast<int16_t>(animated->m_requestedAnim);
                out.anim2[i] = static_cast<int16_t>(animated->m_requestedAnim2);
                out.time[i] = r.main ? r.main->CurrentTime : 0;
                out.weight[i] = animated->m_requestedWeight;
                out.prevAnim[i] = static_cast<int16_t>(animated->m_previousAnim);
                out.prevTime[i] = static_cast<int16_t>(static_cast<uint16_t>(r.previous ? r.previous->CurrentTime : 0));
                out.prevWeight[i] = r.weights ? r.weights[0] : 0.0f;
            } else {
                // A model that is not an AnimatedModel reports a single clip, recorded at full
                // weight with nothing to blend from.
                out.anim[i] = static_cast<int16_t>(model->GetPendingAnim());
                out.anim2[i] = -1;
                out.time[i] = model->GetClipTime();
                out.weight[i] = 1.0f;
                out.prevAnim[i] = -1;
                out.prevTime[i] = 0;
                out.prevWeight[i] = 0;
            }
            if (const vdr::scene::ISceneNode* node = r.node) {
                out.position[i] = node->getPosition();
                out.rotation[i] = node->getRotation();
            } else {
                out.position[i] = zero;
                out.rotation[i] = identity;
            }
            // The player is not null here, since a null one was skipped above, so a missing holder
            // matches nobody and the carrier stays -1.
            if (holder == player)
                out.carrier = static_cast<int16_t>(i);
        }
    }
    out.ballPosition = m_sources.ballNode ? m_sources.ballNode->getAbsolutePosition() : zero;
    out.ballRotation = m_sources.ballNode ? m_sources.ballNode->getRotation() : identity;
    out.ballShadowPosition = m_sources.ballShadow ? m_sources.ballShadow->getAbsolutePosition() : zero;
    out.ballShadowVisible = m_sources.ballShadow && m_sources.ballShadow->isVisible();
    // Asked for on each frame, so a change of camera during play is recorded too.
    vdr::scene::ICameraSceneNode* camera = m_sources.scene ? m_sources.scene->getActiveCamera() : nullptr;
    out.cameraPosition = camera ? camera->getPosition() : zero;
    out.cameraTarget = camera ? camera->getTarget() : zero;
}

// One slot stays free for the next snapshot, so the ring holds SLOTS - 1 frames. With 4 slots the
// start and write indexes would run 0,0 then 0,1 then 0,2 then 0,3 then 1,0 then 2,1 then 3,2 and
// back to 0,3.
void ActionReplay::Advance()
{
    // The snapshot is in slot m_writeIndex already; the oldest goes once 600 are held.
    if (m_writeIndex == m_startIndex) {
        ++m_writeIndex;
    } else if (m_writeIndex == SLOTS - 1) {
        // On reaching the last slot the start is 0, as the sequence above shows, so a plain
        // increment needs no wrap.
        ++m_startIndex;
        m_writeIndex = 0;
    } else if (m_startIndex == m_writeIndex + 1) {
        // The ring is full and the next free slot holds the oldest frame, so both indexes move
        // together.
        m_startIndex = m_startIndex == SLOTS - 1 ? 0 : m_startIndex + 1;
        ++m_writeIndex;
    } else {
        ++m_writeIndex;
    }
}

void ActionReplay::SaveFrameInfo()
{
    if (m_writeIndex == m_startIndex)
        SaveGeneralInfo();
    // Built in its slot: the ring's free slot is never read.
    BuildSnapshot(m_frames[m_writeIndex]);
    // Comes after the snapshot, because it turns the slot just written into a recorded frame.
    Advance();
}
