/*
 * Builds two teams and a ball without presentation, steps them frame by frame and takes them down
 * again. Build must succeed before SetupPlay or Frame is called, since both use the teams
 * directly. The simulation keeps its state in statics and singletons that point into this object,
 * so one built instance at a time can be in play. The clock in lastFrame runs on through play
 * set-ups.
 */
#include "HeadlessTeams.h"

#include <cstdlib>

#include "ai/AIBaseState.h"
#include "ai/AIStateSkeletons.h"
#include "ai/AITimer.h"
#include "match/Ball.h"
#include "match/CoachAI.h"
#include "match/GameRand.h"
#include "match/GameplayManager.h"
#include "match/GameplaySpeedManager.h"
#include "MatchTables.h"
#include "match/Player.h"
#include "match/Tackle.h"
#include "match/Team.h"

HeadlessTeams::~HeadlessTeams()
{
    Destroy();
}

void HeadlessTeams::ResetSimulationStatics()
{
    GameRandScript::Clear();
    GameplayManager::ResetInstance();
    AIBaseState::ResetStatics();
    Player::ResetStatics();
    AIDCheckZoneState::ResetZones();
    AIDCheckManState::ResetLinks();
    AIOffenseState::s_bIsPassPlay = false;
    Tackle::GetInstance()->Reset();
    GameplaySpeedManager::GetInstance()->Reset();
    AITimer::Reset();
    CoachAI::GetInstance()->Reset();
    Team::s_warningList.clear();
}

bool HeadlessTeams::Build(int32_t homeTeam, int32_t awayTeam, int32_t userTeam, std::string& error)
{
    Destroy();
    if (!MatchTables::LoadProject(error))
        return false;
    // The reset replaces the manager's state, so the instance is fetched and given its parameters
    // after it.
    ResetSimulationStatics();
    // The pool is given a pointer to a member of this object; Destroy takes it back.
    PlayerPool::SetModelFactory(&m_factory);
    gm = GameplayManager::GetInstance();
    gm->SetGameParameters(homeTeam, awayTeam, 0, userTeam, GameplayManager::MODE_SINGLE);
    gm->m_playKind = GameplayManager::KIND_SCRIMMAGE;
    gm->m_kickingKind = GameplayManager::KICKING_NONE;
    gm->m_playState = GameplayManager::PLAY_SCRIMMAGE_SETUP;
    ball = std::make_unique<Ball>();
    ball->Load(nullptr);
    AIBaseState::s_pBall = ball.get();
    gm->m_pBall = ball.get();
    home = std::make_unique<Team>(nullptr, homeTeam);
    away = std::make_unique<Team>(nullptr, awayTeam);
    AIBaseState::s_pLocal = home.get();
    AIBaseState::s_pVisitor = away.get();
    gm->m_sides[0].team = home.get();
    gm->m_sides[1].team = away.get();
    for (Team* t : {home.get(), away.get()}) {
        // Loading goes in steps; the call is repeated until it reports that it is done.
        while (!t->GetPool().Load()) {
        }
        t->Init(true);
    }
    return true;
}

void HeadlessTeams::Destroy()
{
    // With nothing built the statics are left alone, so destroying an unused or already emptied
    // object does not disturb another one's match.
    if (!home && !away && !ball)
        return;
    // The fights and timers name players: drop them before the players go.
    AIBaseState::ResetActiveFights();
    AITimer::Reset();
    home.reset();
    away.reset();
    if (gm) {
        gm->m_sides[0].team = nullptr;
        gm->m_sides[1].team = nullptr;
        gm->m_pBall = nullptr;
    }
    ResetSimulationStatics();
    ball.reset();
    PlayerPool::SetModelFactory(nullptr);
}

void HeadlessTeams::ResetBetweenPlays()
{
    home->ResetAIState();
    away->ResetAIState();
    home->GetPool().GetModelCache().ResetCache();
    home->GetPool().ClearPlayersFromPlayList();
    away->GetPool().ClearPlayersFromPlayList();
    away->GetPool().GetModelCache().ResetCache();
}

bool HeadlessTeams::SetupPlay(int32_t homeFormation, int32_t homePlay, int32_t awayFormation, int32_t awayPlay)
{
    ResetBetweenPlays();
    // The manager's play kind must be set before this call, as it decides how the players are
    // placed.
    const bool kick = gm->m_playKind != GameplayManager::KIND_SCRIMMAGE;
    bool ok = home->InitPlay(homeFormation, homePlay, home->IsLocalTeam(), lastFrame);
    // InitPlay stands before the && so that the away side is set up even when the home side
    // failed.
    ok = away->InitPlay(awayFormation, awayPlay, away->IsLocalTeam(), lastFrame) && ok;
    for (Team* t : {home.get(), away.get()}) {
        if (kick)
            t->InstantMoveToSnapPosition();
        else
            t->InitTeamHuddle(true);
    }
    return ok;
}

void HeadlessTeams::Frame(int32_t dt)
{
    // Both frame times equal dt, so there is no slow motion. Three frames of 33 ms from a fresh
    // clock give counter 3 and real time 99.
    const MatchClock clock{dt, static_cast<uint32_t>(dt), lastFrame.frameCounter + 1,
                           lastFrame.realTime + static_cast<uint32_t>(dt)};
    lastFrame = clock;
    home->WarnTeam(clock);
    away->WarnTeam(clock);
    // Cleared once both sides have had their warning pass, so one frame's entries do not reach the
    // next frame's.
    Team::s_warningList.clear();
    // Each pass runs for both teams before the next begins, which keeps the sides at the same
    // stage of the frame. Home goes first, and a fixed order is needed for repeatable matches.
    home->UpdateTeamAI(clock);
    away->UpdateTeamAI(clock);
    home->UpdateTeam(clock);
    away->UpdateTeam(clock);
    home->Animate(clock);
    away->Animate(clock);
}
