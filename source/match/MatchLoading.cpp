/*
 * Loads a match in small steps, sets up its starting state and takes it down again. The caller
 * repeats Load until it returns true, which leaves the scene, ball, teams and stadium in place;
 * SetupNewGame then starts a fresh match or continues a saved one with them. Unload releases
 * everything in an order that lets nothing outlive what it points to. The manager owns the ball
 * and the teams, while the AI states share plain pointers to them, which are set and cleared here.
 */
#include <cstdio>

#include "ai/AIBaseState.h"
#include "ai/AITimer.h"
#include "Ball.h"
#include "GameRand.h"
#include "GameplayManager.h"
#include "IMatchHost.h"
#include "IMatchPresentation.h"
#include "app/Logs.h"
#include "PlayerPool.h"
#include "career/Playoff.h"
#include "career/Season.h"
#include "Team.h"

namespace
{
//! The playoff round of the final.
constexpr int32_t FINAL_ROUND = 3;
//! The season's week once its regular part is over.
constexpr int32_t SEASON_OVER_WEEK = 17;
constexpr int32_t TIMEOUTS_PER_HALF = 3;

//! Creates the side's team if missing and loads one part of its pool; true
//! once the pool is loaded.
bool loadTeamStep(GameplayManager& g, int32_t side, int32_t teamId, const MatchClock& frame)
{
    // A reference to the side's own pointer, so the new team is stored there and the next call
    // goes on loading the same one.
    Team*& team = g.m_sides[side].team;
    if (!team)
        team = new Team(g.m_pSceneRoot, teamId);
    if (team->GetPool().Load())
        return true;
    IMatchPresentation::Get()->UpdateLoadingAnim(frame);
    return false;
}
} // namespace

// Does one step per call, so that the loading animation can move in between. Steps 2 and 3 repeat
// until their team's pool is loaded. If both pools finish at the first try, the sixth call returns
// true and resets the step for the next match.
bool GameplayManager::Load(const MatchClock& frame)
{
    IMatchPresentation* pres = IMatchPresentation::Get();
    switch (m_loadStep) {
    case 0:
        if (!m_pSceneRoot)
            m_pSceneRoot = pres->CreateSceneRoot();
        if (!m_pCamera)
            m_pCamera = pres->CreateCamera();
        ++m_loadStep;
        return false;
    case 1:
        LoadBall();
        pres->UpdateLoadingAnim(frame);
        ++m_loadStep;
        return false;
    case 2:
        if (loadTeamStep(*this, 0, m_homeTeamId, frame))
            ++m_loadStep;
        return false;
    case 3:
        if (loadTeamStep(*this, 1, m_awayTeamId, frame))
            ++m_loadStep;
        return false;
    case 4:
        // The index that was really loaded is written back, so a random or unknown choice becomes
        // a definite stadium.
        m_stadiumChoice = LoadStadium(m_stadiumChoice);
        ++m_loadStep;
        return false;
    default:
        m_loadStep = 0;
        return true;
    }
}

// May be called again: an existing ball is kept and a loaded one is not loaded twice.
void GameplayManager::LoadBall()
{
    if (!m_pBall)
        m_pBall = new Ball();
    if (!m_pBall->IsLoaded())
        m_pBall->Load(m_pSceneRoot);
    AIBaseState::s_pBall = m_pBall;
}

void GameplayManager::UnloadBall()
{
    // The shared pointer is cleared only if it names this ball, and before the delete, so no AI
    // state is left with a dangling one.
    if (AIBaseState::s_pBall == m_pBall)
        AIBaseState::s_pBall = nullptr;
    delete m_pBall;
    m_pBall = nullptr;
}

int32_t GameplayManager::LoadStadium(int32_t index)
{
    IMatchPresentation* pres = IMatchPresentation::Get();
    if (index != STADIUM_RANDOM && !GetStadiumName(index)) {
        char text[96];
        std::snprintf(text, sizeof text, "[GameplayManager] stadium %d does not exist: a random one is loaded",
                      static_cast<int>(index));
        Logs::warning(text);
        index = STADIUM_RANDOM;
    }
    if (!m_pStadium)
        m_pStadium = pres->CreateStadium();
    // A stadium already loaded under this index is not loaded again.
    if (m_loadedStadium != index) {
        if (index == STADIUM_RANDOM)
            index = GameRand() % STADIUM_COUNT;
        m_loadedStadium = index;
        char file[64];
        std::snprintf(file, sizeof file, "stadium_%s.bdae", GetStadiumName(index));
        if (!pres->LoadStadium(m_pStadium, file, m_pSceneRoot)) {
            // A failed load is only logged: the match goes on, and the index still counts as
            // loaded.
            char text[128];
            std::snprintf(text, sizeof text, "[GameplayManager] cannot load the stadium \"%s\"", file);
            Logs::warning(text);
        }
    }
    return m_loadedStadium;
}

void GameplayManager::UnloadStadium()
{
    IMatchPresentation::Get()->DeleteStadium(m_pStadium);
    m_pStadium = nullptr;
    m_loadedStadium = -1;
}

bool GameplayManager::IsPlayoffGame() const
{
    if (m_gameMode == MODE_PLAYOFF)
        return true;
    return m_gameMode == MODE_SEASON && m_pSeason && m_pSeason->m_week == SEASON_OVER_WEEK && m_pSeason->m_inPlayoff;
}

// In a season the result points into the season object itself, so the caller must not delete it or
// keep it longer than the season. Null means that this is not a playoff game. The season test has
// to match the one in IsPlayoffGame.
Playoff* GameplayManager::GetPlayoff() const
{
    if (m_gameMode == MODE_SEASON && m_pSeason && m_pSeason->m_week == SEASON_OVER_WEEK && m_pSeason->m_inPlayoff)
        return &m_pSeason->m_playoff;
    if (m_gameMode == MODE_PLAYOFF)
        return m_pPlayoff;
    return nullptr;
}

void GameplayManager::SetupNewGame()
{
    IMatchPresentation* pres = IMatchPresentation::Get();
    // Nothing the behaviour states kept from an earlier match survives.
    AIBaseState::ResetStatics();
    AITimer::Reset();
    // Set again after the reset above, and before the teams are initialised.
    AIBaseState::s_pBall = m_pBall;

    const bool afresh = !m_resumeFromSave;
    if (afresh) {
        m_playKind = -1;
        m_kickingKind = -1;
    }
    pres->ResetCamera(m_pCamera);
    m_pActivePlayer = nullptr;
    m_timer.m_enabled = true;
    if (afresh) {
        int32_t period = GameSettings::GetPeriodLenght(m_settings.quarterLength);
        if (period <= 0)
            period = GameSettings::GetPeriodLenght(GameSettings().quarterLength);
        m_periodOver = false;
        m_quarter = 0;
        m_timer.StartPeriod(period);
        // The same rule as SetupQuarter uses for quarter 0: the side that won the toss kicks off.
        m_defence = m_coinTossSide;
        m_offence = 1 - m_coinTossSide;
        m_nextOffence = m_offence;
        m_nextPlayKind = KIND_KICKOFF;
        AIBaseState::s_bAction = false;
        m_showUserOffenceTV = true;
        m_showCpuOffenceTV = true;
        m_sides[0].score = 0;
        m_sides[1].score = 0;
        m_userTimeouts = TIMEOUTS_PER_HALF;
        m_cpuTimeouts = TIMEOUTS_PER_HALF;
        m_playState = PLAY_DEAD;
    }
    m_periodOver = false;
    pres->LoadPopups();

    const Playoff* playoff = GetPlayoff();
    m_isCrowncup = playoff && playoff->m_round >= FINAL_ROUND;

    AIBaseState::s_pLocal = m_sides[0].team;
    AIBaseState::s_pVisitor = m_sides[1].team;
    for (Side& side : m_sides) {
        if (!side.team)
            continue;
        side.team->Init(afresh);
        side.team->DBG_InitTeam(1, 0, m_frame);
        side.team->InitTeamTexture();
    }
    m_playResult = RESULT_NONE;
    // A fresh match waits in the state none, while a resumed one goes straight to a dead ball, as
    // if between two plays.
    if (afresh) {
        m_playState = PLAY_NONE;
        m_previousPlayState = PLAY_NONE;
    } else {
        m_playState = PLAY_DEAD;
        m_previousPlayState = PLAY_DEAD;
        m_resumed = true;
    }
    m_matchInProgress = true;
    m_firstPlayCall = true;
    m_maySave = true;
    // Placeholders until UpdateClock stores the active player's role and rank at a snap.
    m_lastActiveRole = -2;
    m_lastActiveRank = -2;
}

void GameplayManager::Unload()
{
    m_userTimeoutCalled = false;
    m_cpuTimeoutCalled = false;
    // The ball stands for a loaded match: without one there is nothing to take down, so a second
    // call ends here.
    if (!m_pBall)
        return;
    IMatchPresentation* pres = IMatchPresentation::Get();
    pres->BeginUnload();
    IMatchHost::Get()->UnloadPlayBook();
    // These two work on the play that was under way, so they run while the ball and the teams
    // still exist.
    PlayOverAI();
    ResetPlay();

    UnloadBall();
    UnloadStadium();
    IMatchHost::Get()->UnloadPauseMenu();
    // The timers and the contact records name players: gone before the teams.
    AITimer::Reset();
    AIBaseState::ResetStatics();
    m_pActivePlayer = nullptr;
    m_pHighlightedOpponent = nullptr;
    m_pPlayMaker = nullptr;
    m_activablePlayers.clear();
    for (Side& side : m_sides) {
        delete side.team;
        side.team = nullptr;
    }
    pres->DeleteCamera(m_pCamera);
    m_pCamera = nullptr;

    // The scene root goes after the ball, stadium, teams and camera that were created for it.
    pres->ReleaseScene(m_pSceneRoot);
    m_pSceneRoot = nullptr;
    pres->ClearReplay();
}
