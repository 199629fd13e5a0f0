#include "AIBaseState.h"
#include "Ball.h"
#include "GameRand.h"
#include "GameplayManager.h"
#include "IMatchHost.h"
#include "IMatchPresentation.h"
#include "IMatchSound.h"
#include "MatchClock.h"
#include "Player.h"
#include "Playoff.h"
#include "Season.h"
#include "Tackle.h"
#include "Team.h"

namespace
{
constexpr int32_t TWO_MINUTES_MS = 120000;
constexpr int32_t SOUND_PERIOD_END = 28;
constexpr int32_t SOUND_PLAY_END = 34;
constexpr int32_t RESULT_KICK_RETURN = 10;
constexpr float CM_PER_YARD = 91.44f;
constexpr int32_t WARNING_PLAY_OVER = 5;
constexpr int32_t SOUND_CROWD_A = 356;
constexpr int32_t SOUND_CROWD_B = 83;

bool IsLiveOrOver(int32_t state)
{
    return state == GameplayManager::PLAY_LIVE || state == GameplayManager::PLAY_PERIOD_OVER ||
           state == GameplayManager::PLAY_GAME_OVER;
}
} // namespace

void GameplayManager::UpdateClock()
{
    Tackle* tackle = Tackle::GetInstance();
    if (m_playState != PLAY_LIVE && tackle->GetPhase() == Tackle::PHASE_TACKLE) {
        // Read both first: ending the first participant's tackle may clear them.
        Player* first = tackle->m_pDefPlayer;
        Player* second = tackle->m_pOffPlayer;
        if (first)
            tackle->EndTackle(first);
        if (second)
            tackle->EndTackle(second);
    }

    m_timer.Update();

    const int32_t clock = m_timer.m_gameClock;
    if (clock > 0 || m_periodOver) {
        const int64_t before = static_cast<int64_t>(clock) + MatchClock::GetDt();
        if (before >= TWO_MINUTES_MS && clock <= TWO_MINUTES_MS && m_twoMinuteWarning == 1)
            m_twoMinuteWarning = 2;
        else if (m_timer.m_playClock <= 0 && m_timer.m_playClockRunning && clock > 0)
            ApplyDelayedPenalty();
    }

    if (m_timer.m_gameClock <= 0 && !m_periodOver) {
        // The play under way runs out, and a try is always played.
        if (!IsLiveOrOver(m_playState) && m_nextPlayKind != KIND_TRY && m_playKind != KIND_TRY) {
            IMatchSound::Get()->PlayEx(SOUND_PERIOD_END);
            QuarterOver();
        }
    }

    if (m_twoMinuteWarning == 2 && m_playState != PLAY_LIVE && m_playState != PLAY_DEAD) {
        IMatchPresentation::Get()->SetTextPopupVisible(true, false, true);
        IMatchSound::Get()->AnnouncerTwoMinWarning(m_homeTeamId);
        m_timer.StartTimeout();
        if (m_playState == PLAY_WAIT_SNAP && !m_playCallOpen) {
            IMatchHost::Get()->SetPendingRequest(1);
            m_userTimeoutCalled = false;
            m_cpuTimeoutCalled = false;
        }
        m_twoMinuteWarning = 0;
    }

    if (m_playState == PLAY_LIVE && m_previousPlayState != PLAY_LIVE) {
        IMatchSound::Get()->Busy(1, 1.0f);
        // The user's post at the snap, kept for the selection of the next play.
        if (m_pActivePlayer && m_previousPlayState == PLAY_WAIT_SNAP) {
            m_lastActiveRole = m_pActivePlayer->GetRole();
            m_lastActiveRank = m_pActivePlayer->GetPostRank();
        }
    }

    if (m_previousPlayState == PLAY_LIVE && m_playState != PLAY_LIVE && !m_playCallOpen &&
        m_playState != PLAY_PERIOD_OVER && m_playState != PLAY_GAME_OVER) {
        IMatchSound::Get()->PlayEx(SOUND_PLAY_END);
        if (m_playResult == RESULT_KICK_RETURN && static_cast<int32_t>(m_playGain / CM_PER_YARD) > 30)
            IMatchSound::Get()->AnnouncerNiceKickReturn(GetTeamID(m_offence));
    }

    if (m_playState == PLAY_TOUCHDOWN && m_previousPlayState == PLAY_LIVE && m_playKind != KIND_TRY)
        IMatchSound::Get()->AnnouncerTouchdown(GetTeamID(m_offence));

    Player* holder = m_pBall ? m_pBall->GetHolder() : nullptr;
    if (holder && holder->IsPassOtherTeam() && GameRand() % 30000 == 0)
        IMatchSound::Get()->PlayEx(GameRand() % 2 == 0 ? SOUND_CROWD_A : SOUND_CROWD_B);
}

void GameplayManager::SetupQuarter()
{
    m_periodOver = false;
    m_timer.StartPeriod(GameSettings::GetPeriodLenght(m_settings.quarterLength));
    if (m_timer.m_periodLength <= 0)
        m_timer.StartPeriod(GameSettings::GetPeriodLenght(GameSettings().quarterLength));

    if (m_quarter == 0 || m_quarter == 2) {
        m_userTimeouts = 3;
        m_cpuTimeouts = 3;
    } else if (m_quarter >= 4) {
        m_userTimeouts = 1;
        m_cpuTimeouts = 1;
    }

    if ((m_quarter == 1 || m_quarter == 3) && m_settings.quarterLength != 0)
        m_twoMinuteWarning = 1;

    if (m_quarter != 1 && m_quarter != 3) {
        // Quarter 0 and even overtime periods: the coin-toss side kicks off;
        // quarter 2 and odd overtime periods: it receives.
        const bool tossSideKicks = m_quarter == 0 || (m_quarter >= 4 && m_quarter % 2 == 0);
        m_defence = tossSideKicks ? m_coinTossSide : 1 - m_coinTossSide;
        m_offence = 1 - m_defence;
        m_nextPlayKind = KIND_KICKOFF;
        m_nextOffence = m_offence;
    }

    AIBaseState::s_bAction = false;
    m_playState = PLAY_DEAD;
}

void GameplayManager::QuarterOver()
{
    m_periodOver = true;
    PlayOverAI();
    IMatchHost::Get()->SetPendingRequest(-1);
    m_timer.StopClock();
    m_timer.StopPlayClock();
    m_playState = PLAY_PERIOD_OVER;
    IMatchPresentation::Get()->HideSelectors();

    bool nextPeriod = m_quarter < 3;
    if (!nextPeriod && m_sides[0].score == m_sides[1].score) {
        const bool playoff =
            m_gameMode == MODE_PLAYOFF || (m_gameMode == MODE_SEASON && m_pSeason->m_week >= Season::WEEK_COUNT);
        nextPeriod = m_quarter != 4 || playoff;
    }

    if (nextPeriod) {
        if (m_maySave) {
            m_playKind = m_nextPlayKind;
            if (m_nextOffence != m_offence) {
                m_offence = m_nextOffence;
                m_defence = 1 - m_nextOffence;
            }
            if (m_gameMode == MODE_SEASON)
                m_pSeason->SaveSeason();
            else if (m_gameMode == MODE_PLAYOFF)
                m_pPlayoff->SavePlayoff();
        }
        ++m_quarter;
        m_maySave = false;
        return;
    }

    ++m_quarter;
    m_playState = PLAY_GAME_OVER;
    m_matchInProgress = false;
    if (m_gameMode == MODE_SEASON)
        m_pSeason->ApplyMatchResult();
    else if (m_gameMode == MODE_PLAYOFF)
        m_pPlayoff->ApplyMatchResult();
    m_maySave = false;
}

void GameplayManager::PlayOverAI()
{
    Team* home = m_sides[0].team;
    Team* away = m_sides[1].team;
    if (home)
        home->ResetAllCommands();
    if (away)
        away->ResetAllCommands();
    Team::s_warningList.push_back(WARNING_PLAY_OVER);
    if (home)
        home->WarnTeam();
    if (away)
        away->WarnTeam();
    Team::s_warningList.clear();
    AIBaseState::ResetActiveFights();
    if (m_pBall)
        m_pBall->LeaveOnGround(true);
}
