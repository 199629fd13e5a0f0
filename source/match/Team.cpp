/*
 * Works out which side a team is on and what it is running, and passes each frame's work on to its
 * players. Sides are read afresh at every call from the shared AIBaseState pointers and the
 * GameplayManager, so those must be set before the answers mean anything. The frame and reset
 * passes walk the play list slots that InitPlay fills, while GetPlayerOfRoleInAllTeam searches the
 * whole roster. Line tests depend on m_fDirection, which InitPlay also sets.
 */
#include "Team.h"

#include <cmath>
#include <cstdio>

#include "ai/AIBaseState.h"
#include "ai/AIEmptyState.h"
#include "ai/AIStateSkeletons.h"
#include "data/Arrays.h"
#include "Ball.h"
#include "GameplayManager.h"
#include "IPlayerModel.h"
#include "app/Logs.h"
#include "Player.h"
#include "PlayerCmd.h"
#include "PlayerStats.h"
#include "app/QBXConstants.h"
#include "data/Structs.h"
#include "data/TeamStatInfo.h"
#include "app/SeamRegistry.h"

using vdr::core::vector3df;

std::vector<int32_t> Team::s_warningList;
Team::TextureHook Team::s_textureHook = nullptr;

namespace
{
GameplayManager* gm()
{
    return GameplayManager::GetInstance();
}

vector3df scrimmageLine()
{
    return AIBaseState::s_pScrimmageLine ? *AIBaseState::s_pScrimmageLine : vector3df();
}

const Structs::Formation* formationAt(int32_t f)
{
    if (f < 0 || f >= static_cast<int32_t>(Arrays::Playbook::COUNT))
        return nullptr;
    return &Arrays::Playbook::members[f];
}

} // namespace

Team::Team(vdr::scene::ISceneNode* parent, int32_t teamIndex)
    : m_pool(parent), m_nTeamIndex(teamIndex), m_vEndZone(0, 0, QBXConstants::ENDZONE_ZVALUE)
{}

Team::~Team()
{
    // Runs before the members are destroyed, so the hook can still read the pool and the team
    // index.
    UnloadTeamTexture();
}

// ---------------------------------------------------------------------------
// Side

bool Team::IsLocalTeam() const
{
    return AIBaseState::s_pLocal == this;
}

Team* Team::GetOppositeTeam() const
{
    return IsLocalTeam() ? AIBaseState::s_pVisitor : AIBaseState::s_pLocal;
}

bool Team::IsOffensif() const
{
    // An offence of 0 is the local team and any other value the visitors, so exactly one of the
    // two sides attacks.
    const int32_t offence = gm()->m_offence;
    return IsLocalTeam() ? offence == 0 : offence != 0;
}

bool Team::IsPlayerTeam() const
{
    // With the computer on both sides (the headless match) neither team is the user's.
    return gm()->m_userControlled && IsUserSideTeam();
}

bool Team::IsUserSideTeam() const
{
    const int32_t user = gm()->m_userSide;
    return IsLocalTeam() ? user == 0 : user != 0;
}

bool Team::HasBallControl() const
{
    const Ball* ball = AIBaseState::s_pBall;
    // A loose ball has no holder, so both teams then answer false.
    return ball && ball->GetHolder() && ball->GetHolder()->GetMyTeam() == this;
}

// ---------------------------------------------------------------------------
// Per frame. A play whose set-up failed is refused by the match, but a
// slot left empty is skipped rather than reached.

void Team::WarnTeam(const MatchClock& clock)
{
    // Two passes, so that each player has been given the whole list before the first one is asked
    // to react. The list is not cleared here, since it is shared with the other team.
    for (int32_t code : s_warningList)
        for (int32_t i = 0; i < PlayerPool::PLAY_LIST_SIZE; ++i)
            if (Player* p = GetPlayListPlayer(i))
                p->AddWarning(code);
    for (int32_t i = 0; i < PlayerPool::PLAY_LIST_SIZE; ++i)
        if (Player* p = GetPlayListPlayer(i))
            p->TryToWarnPlayerOf(clock);
}

void Team::UpdateTeamAI(const MatchClock& clock)
{
    for (int32_t i = 0; i < PlayerPool::PLAY_LIST_SIZE; ++i)
        if (Player* p = GetPlayListPlayer(i))
            p->UpdatePlayerAI(clock);
}

void Team::UpdateTeam(const MatchClock& clock)
{
    for (int32_t i = 0; i < PlayerPool::PLAY_LIST_SIZE; ++i)
        if (Player* p = GetPlayListPlayer(i))
            p->UpdatePlayer(clock);
}

void Team::Animate(const MatchClock& clock)
{
    for (int32_t i = 0; i < PlayerPool::PLAY_LIST_SIZE; ++i)
        if (Player* p = GetPlayListPlayer(i))
            p->Animate(clock);
}

void Team::ResetAllCommands()
{
    for (int32_t i = 0; i < PlayerPool::PLAY_LIST_SIZE; ++i)
        if (Player* p = GetPlayListPlayer(i))
            p->InitCmdStack();
}

void Team::ResetAIState()
{
    for (int32_t i = 0; i < PlayerPool::PLAY_LIST_SIZE; ++i) {
        Player* p = GetPlayListPlayer(i);
        if (!p)
            continue;
        p->SwitchState(AIEmptyState::GetInstance());
        p->SwitchAIState(AIEmptyState::GetInstance());
    }
}

bool Team::DBG_IsPlayOver() const
{
    // An empty slot or an empty stack counts as not over; each player must be down to exactly one
    // command.
    for (int32_t i = 0; i < PlayerPool::PLAY_LIST_SIZE; ++i)
        if (!GetPlayListPlayer(i) || GetPlayListPlayer(i)->GetCmdStackSize() != 1)
            return false;
    return true;
}

// ---------------------------------------------------------------------------
// Formation queries

int32_t Team::GetOFormationCategory() const
{
    if (InRange(0, 7))
        return 0;
    if (InRange(8, 13))
        return 1;
    if (InRange(14, 19))
        return 2;
    if (m_nFormation == 23)
        return 3;
    if (m_nFormation == 34)
        return 5;
    // Formation 35 counts as category 4 only with play 0; with play 1 it falls through to -1.
    if (IsPuntFormation())
        return 4;
    return -1;
}

int32_t Team::GetDFormationCategory() const
{
    if (InRange(20, 22))
        return 0;
    if (InRange(24, 26))
        return 1;
    if (InRange(27, 28))
        return 2;
    if (m_nFormation == 29)
        return 3;
    if (m_nFormation == 30)
        return 4;
    if (m_nFormation == 31)
        return 5;
    return -1;
}

bool Team::IsRunFormation(int32_t formation, int32_t play)
{
    const Structs::Formation* f = formationAt(formation);
    if (!f || f->postCount == 0 || play < 0 || static_cast<uint32_t>(play) >= f->posts[0].playCallCount)
        return false;
    // The first post's call speaks for the whole team. Kinds 3 and 4 count as runs in any play,
    // kind 7 only as play 0 and kind 6 only as play 2.
    const int32_t kind = f->posts[0].playCalls[play].playKind;
    return kind == 3 || kind == 4 || (kind == 7 && play == 0) || (kind == 6 && play == 2);
}

// ---------------------------------------------------------------------------
// Lookups

Player* Team::GetPlayerOfRole(int32_t role, int32_t n) const
{
    for (int32_t i = 0; i < PlayerPool::PLAY_LIST_SIZE; ++i) {
        Player* p = GetPlayListPlayer(i);
        // n drops only on a role match, because && stops before it otherwise: n = 1 passes over
        // the first match and returns the second, in slot order.
        if (p && p->m_nRole == role && n-- == 0)
            return p;
    }
    return nullptr;
}

Player* Team::GetPlayerOfRoleAndRank(int32_t role, int32_t rank) const
{
    for (int32_t i = 0; i < PlayerPool::PLAY_LIST_SIZE; ++i) {
        Player* p = GetPlayListPlayer(i);
        if (p && p->m_nRole == role && p->GetPostRank() == rank)
            return p;
    }
    return nullptr;
}

Player* Team::GetPlayerOfRoleInAllTeam(int32_t role, int32_t n) const
{
    const int32_t r = m_pool.GetRosterSize();
    for (int32_t i = 0; i < r; ++i) {
        Player* p = m_pool.GetPoolPlayer(i);
        // Compares the roster's role, not m_nRole, which InitPlay overwrites with the role of the
        // post.
        if (p->m_pRoster && p->m_pRoster->role == role && n-- == 0)
            return p;
    }
    return nullptr;
}

float Team::GetGoalTouchdownLine() const
{
    return m_fDirection * QBXConstants::FIELD_Z_HIGHER_LIMIT;
}

bool Team::IsTargetCrossLine(const vector3df& target, const vector3df& line) const
{
    // Standing level with the line counts as crossed in both directions. With a positive
    // direction, the line at 100 and the target at 120, d is -20 and the answer is true.
    const float d = line.Z - target.Z;
    return m_fDirection > 0 ? d <= 0 : d >= 0;
}

bool Team::IsTargetCrossScrimmageLine(const vector3df& target) const
{
    return IsTargetCrossLine(target, scrimmageLine());
}

namespace
{
// The condition holds while no texture hook is installed.
const SeamRegistration s_seam("team shirts", [] { return Team::GetTextureHook() == nullptr; });
} // namespace
