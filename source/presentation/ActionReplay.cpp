#include "ActionReplay.h"


#include "AnimatedModel.h"
#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "ISceneNode.h"
#include "ITimelineController.h"
#include "Player.h"
#include "Team.h"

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
    if (m_sources.teams[0] && m_sources.teams[1])
        SaveGeneralInfo(m_sources.teams[0]->GetPlayList(), m_sources.teams[1]->GetPlayList());
}

void ActionReplay::SaveGeneralInfo(Player* const* first, Player* const* second)
{
    m_pPlayList1 = first;
    m_pPlayList2 = second;
}

void ActionReplay::BuildSnapshot(FrameReplayInfo& out) const
{
    out.carrier = -1;
    Player* const* lists[2] = {m_pPlayList1, m_pPlayList2};
    for (int team = 0; team < 2; ++team) {
        for (int slot = 0; slot < 11; ++slot) {
            const int i = team * 11 + slot;
            const Player* player = lists[team] ? lists[team][slot] : nullptr;
            IPlayerModel* model = player ? player->m_pModel : nullptr;
            if (!model)
                continue;
            AnimatedModel* animated = dynamic_cast<AnimatedModel*>(model);
            int prevAnim = -1, prevTime = 0;
            float prevWeight = 0;
            if (animated) {
                animated->GetBlendingInfo(prevAnim, prevTime, prevWeight);
                vdr::scene::ISceneNode* node = animated->GetChannels() ? animated->GetChannels()->GetRootNode() : nullptr;
                if (node) {
                    out.position[i] = node->getPosition();
                    out.rotation[i] = node->getRotation();
                }
                out.anim2[i] = static_cast<int16_t>(animated->m_requestedAnim2);
                vdr::scene::ITimelineController* t = animated->GetTimeCtrl();
                out.time[i] = t ? t->CurrentTime : 0;
                out.weight[i] = animated->m_requestedWeight;
            } else {
                out.anim2[i] = -1;
                out.time[i] = model->GetClipTime();
                out.weight[i] = 1.0f;
            }
            out.anim[i] = static_cast<int16_t>(model->GetPendingAnim());
            out.prevAnim[i] = static_cast<int16_t>(prevAnim);
            out.prevTime[i] = static_cast<int16_t>(static_cast<uint16_t>(prevTime));
            out.prevWeight[i] = prevWeight;
            if (player->IsBallCarrier())
                out.carrier = static_cast<int16_t>(i);
        }
    }
    if (m_sources.ballNode) {
        out.ballPosition = m_sources.ballNode->getAbsolutePosition();
        out.ballRotation = m_sources.ballNode->getRotation();
    }
    if (m_sources.ballShadow) {
        out.ballShadowPosition = m_sources.ballShadow->getAbsolutePosition();
        out.ballShadowVisible = m_sources.ballShadow->isVisible();
    }
    vdr::scene::ICameraSceneNode* camera = m_sources.scene ? m_sources.scene->getActiveCamera() : nullptr;
    if (camera) {
        out.cameraPosition = camera->getPosition();
        out.cameraTarget = camera->getTarget();
    }
}

void ActionReplay::Store(const FrameReplayInfo& snapshot)
{
    if (m_writeIndex == m_startIndex) {
        m_frames[m_writeIndex++] = snapshot;
    } else if (m_writeIndex == SLOTS - 1) {
        m_frames[m_writeIndex] = snapshot;
        ++m_startIndex;
        m_writeIndex = 0;
    } else if (m_startIndex == m_writeIndex + 1) {
        m_startIndex = m_startIndex == SLOTS - 1 ? 0 : m_startIndex + 1;
        m_frames[m_writeIndex++] = snapshot;
    } else {
        m_frames[m_writeIndex++] = snapshot;
    }
}

void ActionReplay::SaveFrameInfo()
{
    if (m_writeIndex == m_startIndex)
        SaveGeneralInfo();
    FrameReplayInfo snapshot = emptyFrame();
    BuildSnapshot(snapshot);
    Store(snapshot);
}
