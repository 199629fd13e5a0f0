// A team's play set-up: players for the posts of a formation, their snap and
// gathering positions, their commands, pass targets and receiver classes.
#include "Team.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "data/DataFiles.h"
#include "ai/AIBaseState.h"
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
#include "WarningCodes.h"

using vdr::core::vector3df;

namespace
{
GameplayManager* gm()
{
    return GameplayManager::GetInstance();
}

vector3df clampToField(vector3df p)
{
    if (p.X < QBXConstants::FIELD_X_LOWER_LIMIT)
        p.X = QBXConstants::FIELD_X_LOWER_LIMIT;
    if (p.X > QBXConstants::FIELD_X_HIGHER_LIMIT)
        p.X = QBXConstants::FIELD_X_HIGHER_LIMIT;
    if (p.Z < QBXConstants::FIELD_Z_LOWER_LIMIT_INCLUDE_GOAL)
        p.Z = QBXConstants::FIELD_Z_LOWER_LIMIT_INCLUDE_GOAL;
    if (p.Z > QBXConstants::FIELD_Z_HIGHER_LIMIT_INCLUDE_GOAL)
        p.Z = QBXConstants::FIELD_Z_HIGHER_LIMIT_INCLUDE_GOAL;
    return p;
}

vector3df scrimmageLine()
{
    return AIBaseState::s_pScrimmageLine ? *AIBaseState::s_pScrimmageLine : vector3df();
}

// How far behind his snap position an offence player gathers, by role; InitTeamHuddle subtracts it
// along the direction of play.
float gatheringDistance(int32_t role)
{
    switch (role) {
    case 0:
        return 875.0f;
    case 2:
        return 575.0f;
    case 3:
    case 5:
    case 6:
    case 7:
    case 17:
    case 22:
        return 500.0f;
    case 4:
        return 725.0f;
    default:
        return 650.0f;
    }
}

void logf(const char* format, int a, int b)
{
    char text[160];
    std::snprintf(text, sizeof text, format, a, b);
    Logs::warning(text);
}
} // namespace

// The order matters: formation, mirroring and direction are stored first because the helpers read
// them, then the posts are filled, and only then come pass targets and route classes, which look
// across all slots. An unknown formation returns false with the new formation number already
// stored.
bool Team::InitPlay(int32_t formation, int32_t play, bool mirrored, const MatchClock& clock)
{
    s_warningList.push_back(WARNING_NONE);
    m_nFormation = formation;
    m_nPlay = play;
    m_bMirrored = mirrored;
    // The two signs must agree: a mirrored team attacks towards positive Z, the other towards
    // negative Z, and GetSnapPosition offsets the players to match.
    m_vEndZone.Z = mirrored ? 4600.0f : -4600.0f;
    m_fDirection = mirrored ? 1.0f : -1.0f;
    m_bPlayListFull = false;

    m_pool.SortPlayersPool(&Player::ByUserChoice);
    m_pool.ClearPlayersFromPlayList();

    const vector3df facing(0, m_fDirection > 0 ? 0.0f : 180.0f, 0);
    const bool offence = IsOffensif();
    // Only the offence clears this shared flag, and below only its pass commands set it, so
    // setting up the defence before or after leaves it alone.
    if (offence)
        AIOffenseState::s_bIsPassPlay = false;

    if (formation < 0 || formation >= static_cast<int32_t>(Arrays::Playbook::COUNT)) {
        logf("[Team] formation %d is not in the playbook (team %d)", formation, m_nTeamIndex);
        return false;
    }
    const Structs::Formation& f = Arrays::Playbook::members[formation];
    const int32_t posts = static_cast<int32_t>(
        f.postCount < QBXConstants::PLAYERS_PER_SIDE ? f.postCount : QBXConstants::PLAYERS_PER_SIDE);
    if (f.postCount != QBXConstants::PLAYERS_PER_SIDE)
        logf("[Team] formation %d has %d posts instead of 11", formation, static_cast<int>(f.postCount));

    // Twelve posts are cut to 11 and can still give a full side; ten cannot, however many players
    // are free.
    bool full = posts == PlayerPool::PLAY_LIST_SIZE;
    for (int32_t i = 0; i < posts; ++i) {
        const Structs::PlayerPost& post = f.posts[i];
        // Any free player will do when none fits the post. If that fails too, only this slot is
        // given up and the later posts are still filled.
        if (!m_pool.GrabPlayerTypeFromPool(post, i) && !m_pool.GrabAnyFromPool(i)) {
            logf("[Team] post %d of formation %d stays empty: no free player", i, formation);
            full = false;
            continue;
        }
        Player* p = m_pool.GetPlayListPlayer(i);
        p->m_nRole = post.role;
        p->ResetAll();
        p->ResetCmdStack();
        if (p->m_pModel)
            p->m_pModel->SetNodeRotation(facing);
        p->m_vSnapPosition = GetSnapPosition(f, i);
        p->m_nAssignment = Player::ASSIGN_NONE;
        if (play >= 0 && static_cast<uint32_t>(play) < post.playCallCount) {
            const Structs::PlayCall& call = post.playCalls[play];
            // Loaded from last to first: with three commands k runs 2, 1, 0, so the play's first
            // command is loaded last. Testing before the decrement lets the unsigned k reach 0 and
            // makes a count of 0 load nothing.
            for (uint32_t k = call.commandCount; k-- > 0;) {
                const Structs::Command& c = call.commands[k];
                if (c.type == PlayerCmd::TYPE_PASS && offence)
                    AIOffenseState::s_bIsPassPlay = true;
                const int32_t argc = c.argCount > 0x7fffffffu ? 0x7fffffff : static_cast<int32_t>(c.argCount);
                p->LoadCmd(c.type, c.args, argc, mirrored);
            }
        } else {
            // The player keeps his slot without play commands, and the side can still count as
            // full.
            logf("[Team] play %d is missing from a post of formation %d", play, formation);
        }
        p->PushCmd(new PlayerCmd_PureAI(p));
        p->GetCurrentCmd()->InitCmd(clock);
        if (p->m_pModel)
            p->m_pModel->SetVisible(true);
    }

    // Pass targets: the first player of the preferred receiver's role.
    for (int32_t i = 0; i < PlayerPool::PLAY_LIST_SIZE; ++i) {
        Player* p = m_pool.GetPlayListPlayer(i);
        if (!p || p->m_nPassTargetRole == 0)
            continue;
        // The field holds the role plus one, with 0 for no target, so 1 means role 0. The target
        // may sit in a later slot than the thrower, hence a separate loop; it is null when nobody
        // plays the role.
        const int32_t role = p->m_nPassTargetRole - 1;
        p->SetPlayerToThrowBallTo(GetPlayerOfRole(role, 0));
    }
    AssignRouteClasses();
    m_bPlayListFull = full;
    return full;
}

// Hands out the classes 0 to 4 to players still at -1. Backs take 3 and 4 first, ranked receivers
// then fill up from 0, and the last part depends on the formation and the kind of play. It reads
// roles and post ranks, so the slots must be filled before.
void Team::AssignRouteClasses()
{
    Player* const* list = m_pool.GetPlayList();
    auto candidate = [](const Player* p) { return p && p->m_nRouteClass == -1 && p->IsValidReceiverRole(); };
    bool marks[5] = {false, false, false, false, false};
    int32_t freeClasses = 5;
    int32_t receivers = 0;

    for (int32_t i = 0; i < PlayerPool::PLAY_LIST_SIZE; ++i) {
        Player* p = list[i];
        if (!candidate(p))
            continue;
        if (p->m_nRole == Player::ROLE_FB && !marks[3]) {
            p->m_nRouteClass = 3;
            marks[3] = true;
            --freeClasses;
        } else if (p->m_nRole == Player::ROLE_TB && !marks[4]) {
            p->m_nRouteClass = 4;
            marks[4] = true;
            --freeClasses;
        } else if (p->m_nRole == Player::ROLE_WR) {
            ++receivers;
        }
    }

    if (freeClasses > 0 && !marks[0]) {
        // Stops at a class a back already holds. With both backs placed freeClasses is 3 and k
        // covers 0 to 2; with only ROLE_FB placed it is 4, but k ends at 3 because that class is
        // marked; with only ROLE_TB placed, k may use 3 as well.
        for (int32_t k = 0; k < freeClasses && !marks[k]; ++k) {
            Player* best = nullptr;
            int32_t bestRank = 0;
            for (int32_t i = 0; i < PlayerPool::PLAY_LIST_SIZE; ++i) {
                Player* p = list[i];
                if (!candidate(p))
                    continue;
                // ROLE_TE waits until receivers, lowered with each ROLE_WR placed, reaches 0, so
                // wide receivers are served first. Among the eligible the lowest rank wins, and an
                // equal rank keeps the earlier slot.
                const bool eligible =
                    p->m_nRole == Player::ROLE_WR || (p->m_nRole == Player::ROLE_TE && receivers == 0);
                if (!eligible)
                    continue;
                const int32_t rank = p->GetPostRank();
                if (!best || rank < bestRank) {
                    best = p;
                    bestRank = rank;
                }
            }
            if (best && best->m_nRole == Player::ROLE_WR) {
                best->m_nRouteClass = k;
                marks[k] = true;
                --receivers;
            } else if (best && receivers == 0) {
                best->m_nRouteClass = k;
                marks[k] = true;
            }
        }
    }

    // The null case is not reached below: InitPlay turns away any formation at or past COUNT, so
    // m_nFormation 35 implies that member 35 exists.
    const Structs::Formation* f35 = Arrays::Playbook::COUNT > 35 ? &Arrays::Playbook::members[35] : nullptr;
    const Structs::Formation* f34 = Arrays::Playbook::COUNT > 34 ? &Arrays::Playbook::members[34] : nullptr;
    if (m_nFormation == 35 && m_nPlay == 0) {
        const int32_t n = static_cast<int32_t>(
            f35->postCount < QBXConstants::PLAYERS_PER_SIDE ? f35->postCount : QBXConstants::PLAYERS_PER_SIDE);
        for (int32_t i = 0; i < n; ++i) {
            Player* p = list[i];
            if (!p || p->m_nRouteClass >= 0)
                continue;
            // Slot i was filled from post i, so the post's gridX tells the side: zero or less
            // gives class 1, more gives class 2. Two ROLE_CB players on one side share a class.
            if (p->m_nRole == Player::ROLE_RE)
                p->m_nRouteClass = 0;
            else if (p->m_nRole == Player::ROLE_CB)
                p->m_nRouteClass = f35->posts[i].gridX <= 0 ? 1 : 2;
        }
    } else if (m_nFormation == 34 && m_nPlay == 2) {
        const int32_t n = static_cast<int32_t>(
            f34->postCount < QBXConstants::PLAYERS_PER_SIDE ? f34->postCount : QBXConstants::PLAYERS_PER_SIDE);
        for (int32_t i = 0; i < n; ++i) {
            Player* p = list[i];
            if (p && p->m_nRouteClass < 0 && p->m_nRole == Player::ROLE_K)
                p->m_nRouteClass = 2;
        }
    } else if (gm()->m_playKind != GameplayManager::KIND_KICKOFF) {
        for (int32_t i = 0; i < PlayerPool::PLAY_LIST_SIZE; ++i) {
            Player* p = list[i];
            if (!candidate(p))
                continue;
            bool found = false;
            for (int32_t k = 0; k < 5; ++k) {
                if (!marks[k]) {
                    p->m_nRouteClass = k;
                    marks[k] = true;
                    found = true;
                }
            }
            if (!found)
                p->m_nRouteClass = 0;
        }
    }
}

vector3df Team::GetSnapPosition(const Structs::Formation& formation, int32_t slot) const
{
    if (slot < 0 || static_cast<uint32_t>(slot) >= formation.postCount)
        return clampToField(scrimmageLine());
    const Structs::PlayerPost& post = formation.posts[slot];
    const Player* p = (slot < PlayerPool::PLAY_LIST_SIZE) ? m_pool.GetPlayListPlayer(slot) : nullptr;
    float across, along;
    if (gm()->m_playKind == GameplayManager::KIND_KICKOFF) {
        if (IsOffensif()) {
            across = QBXConstants::FIVE_YARDS;
            along = QBXConstants::FIVE_YARDS;
        } else {
            across = 228.6f;
            along = 201.168f;
        }
    } else {
        across = (p && p->IsLineMan()) ? 137.16f : 91.44f;
        along = post.role == Player::ROLE_PR ? 182.88f : 91.44f;
    }
    // Turns grid steps into field units. Outside a kickoff, a player who is neither a lineman nor
    // ROLE_PR at gridX 2 and gridZ 1 gets X 182.88 and Z 75 + 91.44 = 166.44.
    vector3df offset(static_cast<float>(post.gridX) * across, 0, 75.0f + static_cast<float>(post.gridZ) * along);
    // Negating the whole offset, the fixed 75 included, keeps a mirrored team on its own side of
    // the line.
    if (m_bMirrored)
        offset = vector3df(-offset.X, -offset.Y, -offset.Z);
    return clampToField(scrimmageLine() + offset);
}

vector3df Team::GetHuddleCenter() const
{
    const vector3df line = scrimmageLine();
    return vector3df(line.X, 0, line.Z - 500.0f * m_fDirection);
}

// Needs the snap positions from InitPlay. Without place, players only get a steer point to go to;
// with it they are also moved there and turned. The offence gathers behind its snap positions, the
// defence in a circle.
void Team::InitTeamHuddle(bool place)
{
    const vector3df line = scrimmageLine();
    auto settle = [this, place](Player* p, const vector3df& target) {
        p->m_vSteerPoint = target;
        if (!place)
            return;
        if (p->m_pModel)
            p->m_pModel->SetNoBlend(true);
        p->m_vPosition = target;
        p->RestFacing(m_fDirection);
    };

    if (IsOffensif()) {
        float minX = 0, maxX = 0;
        Player* right[4] = {};
        Player* left[4] = {};
        int32_t nRight = 0, nLeft = 0;
        // Sorted insert into a list of four. When it is full, inserting at 1 moves entries 1 and 2
        // down and drops the old entry 3; a player who sorts after all four is left out.
        auto insert = [](Player** list, int32_t& n, Player* p, auto before) {
            int32_t at = 0;
            while (at < n && !before(list[at], p))
                ++at;
            if (at >= 4)
                return;
            const int32_t last = n < 4 ? n : 3;
            for (int32_t j = last; j > at; --j)
                list[j] = list[j - 1];
            list[at] = p;
            if (n < 4)
                ++n;
        };
        for (int32_t i = 0; i < PlayerPool::PLAY_LIST_SIZE; ++i) {
            Player* p = GetPlayListPlayer(i);
            if (!p)
                continue;
            const float x = p->m_vSnapPosition.X;
            if (p->m_nRole != Player::ROLE_WR) {
                minX = x < minX ? x : minX;
                maxX = x > maxX ? x : maxX;
            } else if (x >= line.X) {
                // Outermost first; an equal value goes after the one listed.
                insert(right, nRight, p,
                       [](Player* listed, Player* q) { return q->m_vSnapPosition.X > listed->m_vSnapPosition.X; });
            } else {
                // Outermost first; an equal value goes before the one listed.
                insert(left, nLeft, p,
                       [](Player* listed, Player* q) { return q->m_vSnapPosition.X <= listed->m_vSnapPosition.X; });
            }
        }
        for (int32_t i = 0; i < PlayerPool::PLAY_LIST_SIZE; ++i) {
            Player* p = GetPlayListPlayer(i);
            if (!p)
                continue;
            float x = p->m_vSnapPosition.X;
            if (p->m_nRole == Player::ROLE_WR) {
                x = 0;
                // Receivers line up from the edge of the other players' span: with maxX 300,
                // right[0] goes to 300 and right[1] to 400. One who was dropped from a full list
                // keeps X 0.
                for (int32_t k = 0; k < nRight; ++k)
                    if (right[k] == p)
                        x = maxX + 100.0f * static_cast<float>(k);
                for (int32_t k = 0; k < nLeft; ++k)
                    if (left[k] == p)
                        x = minX - 100.0f * static_cast<float>(k);
            }
            const vector3df target(x, p->m_vSnapPosition.Y,
                                   p->m_vSnapPosition.Z - m_fDirection * gatheringDistance(p->m_nRole));
            settle(p, clampToField(target));
        }
        return;
    }

    const vector3df centre = GetHuddleCenter();
    for (int32_t i = 0; i < PlayerPool::PLAY_LIST_SIZE; ++i) {
        Player* p = GetPlayListPlayer(i);
        if (!p)
            continue;
        // 32.727272 degrees is a full turn divided by 11, so the slots spread evenly at radius
        // 125. Slot 0 stands at centre.Z + 125, slot 1 about 67.6 lower in X and 105.2 higher in
        // Z. An empty slot leaves a gap.
        const double theta = static_cast<double>(i) * 32.727272 * 3.14159265358979323846 / 180.0;
        const vector3df target(centre.X - 125.0f * static_cast<float>(std::sin(theta)), 0,
                               centre.Z + 125.0f * static_cast<float>(std::cos(theta)));
        settle(p, clampToField(target));
    }
    for (int32_t i = 0; i < PlayerPool::PLAY_LIST_SIZE; ++i) {
        Player* p = GetPlayListPlayer(i);
        // Comes after the circle so that it wins: this player stands at his snap position whatever
        // place says, while his steer point stays on the circle.
        if (p && p->m_nRole == Player::ROLE_PR) {
            p->m_vPosition = p->m_vSnapPosition;
            p->RestFacing(m_fDirection);
        }
    }
}

void Team::InstantMoveToSnapPosition()
{
    for (int32_t i = 0; i < PlayerPool::PLAY_LIST_SIZE; ++i) {
        Player* p = GetPlayListPlayer(i);
        if (!p)
            continue;
        p->m_vPosition = p->m_vSnapPosition;
        p->RestFacing(m_fDirection);
    }
}

// AIBaseState::s_pLocal and the manager's m_userSide must be set first, because they decide which
// half of the stats this team gets.
void Team::Init(bool clear)
{
    MatchStats* stats = gm()->m_pMatchStats;
    // The user's side keeps the first half even when the computer plays it,
    // so that the two teams never share a record.
    m_pStats = stats ? &stats->halves[IsUserSideTeam() ? 0 : 1] : nullptr;
    m_pool.SetTeam(this);
    if (clear && m_pStats) {
        *m_pStats = MatchStatsHalf();
        // Must follow the reset, which would wipe the indices. Records past the end of the roster
        // are marked NO_PLAYER; the index is stored in a byte, so it has to stay below 256.
        const int32_t r = m_pool.GetRosterSize();
        for (int32_t i = 0; i < MatchStatsHalf::PLAYER_COUNT; ++i)
            m_pStats->players[i].rosterIndex = i < r ? static_cast<uint8_t>(i) : PlayerStats::NO_PLAYER;
    }
}

std::string Team::GetTeamTextureName() const
{
    const TeamStatInfo* row = TeamStatInfos::Get(m_nTeamIndex);
    // An unknown team index gives an empty short name, so the result is just "_home.tga" or
    // "_away.tga".
    std::string name = DataFiles::format(IsLocalTeam() ? "%s_home.tga" : "%s_away.tga", row ? row->shortName : "");
    return name;
}

void Team::InitTeamTexture()
{
    if (s_textureHook)
        s_textureHook(*this, true);
}

void Team::UnloadTeamTexture()
{
    // The destructor comes here too, so the hook can be asked to unload a team it never loaded.
    if (s_textureHook)
        s_textureHook(*this, false);
}

bool Team::DBG_InitTeam(int32_t formation, int32_t play, const MatchClock& clock)
{
    const bool full = InitPlay(formation, play, IsLocalTeam(), clock);
    Player* center = nullptr;
    for (int32_t i = 0; i < PlayerPool::PLAY_LIST_SIZE; ++i) {
        Player* p = GetPlayListPlayer(i);
        if (!p)
            continue;
        p->GetCurrentCmd()->InitCmd(clock);
        if (p->m_nRole == Player::ROLE_C) {
            // Moves the line sideways to the centre's snap position. The line is shared, so a team
            // set up afterwards takes its snap positions from the new X, while those already
            // worked out stay put.
            if (AIBaseState::s_pScrimmageLine)
                AIBaseState::s_pScrimmageLine->X = p->m_vSnapPosition.X;
            center = p;
        }
    }
    // Waits for the loop to end so that the ball gets the moved line. A side without a ROLE_C
    // player leaves the ball alone.
    if (center && AIBaseState::s_pBall)
        AIBaseState::s_pBall->SetupSnap(center, scrimmageLine(), vector3df());
    return full;
}
