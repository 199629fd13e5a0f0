// The end of a play: result, points, statistics, the next spot, downs and
// distance, the next offence and play kind; the penalties.
#include <cmath>
#include <cstdio>

#include "ai/AIBaseState.h"
#include "Ball.h"
#include "GameRand.h"
#include "GameplayManager.h"
#include "IMatchPresentation.h"
#include "IMatchSound.h"
#include "app/Logs.h"
#include "Player.h"
#include "PlayerStats.h"
#include "app/QBXConstants.h"
#include "Team.h"
#include "vdrTypes.h"
#include "Audio/SoundIds.h"
#include "WarningCodes.h"

using vdr::core::vector3df;

namespace
{
constexpr float OWN_TWENTY = 2743.2f;
constexpr float OWN_FIVE = 4114.8f;
constexpr float GOAL_LINE = QBXConstants::FIELD_Z_HIGHER_LIMIT;
constexpr int32_t RESULT_POPUP_FADE_MS = 300;

// Sound ids of the resource table.

//! A run or a return: 40 yards and more rate 2, 25 1, 10 0, 5 -1, less -2.
int32_t RunRating(float gain)
{
    return gain >= 40 ? 2 : gain >= 25 ? 1 : gain >= 10 ? 0 : gain >= 5 ? -1 : -2;
}

//! A completed pass: 15 yards and more rate 2, 5 1, 0 0, -1 -1, less -2.
int32_t PassRating(float gain)
{
    return gain >= 15 ? 2 : gain >= 5 ? 1 : gain >= 0 ? 0 : gain >= -1 ? -1 : -2;
}

//! Who is charged with a play's passes: the quarterback, else the holder,
//! else the punter.
Player* ScrimmagePasser(Team* offence)
{
    Player* passer = offence->GetPlayerOfRole(GameplayManager::ROLE_QUARTERBACK, 0);
    if (!passer)
        passer = offence->GetPlayerOfRole(GameplayManager::ROLE_HOLDER, 0);
    if (!passer)
        passer = offence->GetPlayerOfRole(GameplayManager::ROLE_PUNTER, 0);
    return passer;
}

//! The statistics of a play from scrimmage on which the ball came loose. A
//! fumble by the offence counts as its run or its completed pass, to where
//! the play left the ball when the offence kept it (the ground the next spot
//! shows), to where it came loose when the other side recovered; it is no
//! interception. A fumble by the defence follows its interception, which
//! counts as one.
void FumbledPlayStats(GameplayManager& g, Team* offence, float keptYards)
{
    Player* fumbler = g.m_pFumbler;
    if (!fumbler || !offence) {
        Logs::warning("[GameplayManager] a loose ball without its fumbler: the play's statistics are skipped");
        return;
    }
    Player* passer = ScrimmagePasser(offence);
    if (fumbler->GetMyTeam() != offence) {
        if (g.m_passThrown && passer)
            passer->PassingStats_IncInterception();
        fumbler->DefenceStats_IncInterception(false);
        return;
    }
    const float yards = keptYards != GameplayManager::NO_SPOT
                            ? keptYards
                            : GameplayManager::YardsBetween(g.m_scrimmageLine.Z, GameplayManager::YardSpot(g.m_fumbleZ),
                                                            offence->GetDirection());
    if (!g.m_passThrown) {
        fumbler->RushingStats_IncTentative(yards, false);
        return;
    }
    if (passer)
        passer->PassingStats_IncTentative(true, yards, false);
    fumbler->ReceivingStats_IncTentative(yards, false);
}

void Play(int32_t sound)
{
    IMatchSound::Get()->PlayEx(sound);
}

//! The crowd when a side gains the ball: the home crowd cheers its own side.
void TurnoverCrowd(int32_t losingSide)
{
    if (losingSide == 0)
        Play(GameRand() % 2 == 0 ? SoundId::CROWD_BOO_A : SoundId::CROWD_BOO_B);
    else
        Play(SoundId::HOME_CHEER);
}
} // namespace

void GameplayManager::PlayOver(bool forced, float spot)
{
    Team* offence = m_sides[m_offence].team;
    Ball* ball = m_pBall;
    const bool kickOff = m_playKind == KIND_KICKOFF;
    const bool isTry = m_playKind == KIND_TRY;
    auto sideOf = [this](const Team* t) { return t == m_sides[0].team ? 0 : 1; };
    auto directionOf = [this](int32_t side) {
        const Team* t = m_sides[side].team;
        return t ? t->GetDirection() : (side == 0 ? 1.0f : -1.0f);
    };

    m_playGain = 0;
    m_nextOffence = m_offence;
    bool resetDowns = kickOff || isTry;
    m_possessionChanged = false;
    if (kickOff)
        m_timer.StopClock();
    m_nextPlayKind = KIND_SCRIMMAGE;
    float newSpot = NO_SPOT;
    IMatchPresentation::Get()->ResultPopupDisappear(RESULT_POPUP_FADE_MS);

    if (forced) {
        m_nextPlayKind = m_playKind;
        m_nextOffence = m_offence;
        newSpot = spot;
    } else if (ball) {
        const int32_t state = ball->GetState();
        if (state == Ball::STATE_CARRIED || state == Ball::STATE_RECOVERED) {
            Player* c = ball->GetHolder();
            const bool wasLoose = m_ballWasLoose;
            if (!c || !c->GetMyTeam()) {
                Logs::warning("[GameplayManager] the play ended with the ball held by nobody: no result");
            } else {
                const int32_t cSide = sideOf(c->GetMyTeam());
                const float cDir = c->GetMyTeam()->GetDirection();
                const bool turnover = c->GetMyTeam() != offence;
                m_pPlayMaker = c;
                if (turnover)
                    m_timer.StopClock();
                auto gainTo = [&](float z) { return YardsBetween(m_scrimmageLine.Z, z, cDir); };

                if (m_playState == PLAY_TOUCHDOWN) {
                    m_timer.StopClock();
                    if (isTry) {
                        m_sides[cSide].score += 2;
                        m_playResult = RESULT_TRY;
                        m_nextPlayKind = KIND_KICKOFF;
                        m_nextOffence = m_defence;
                    } else {
                        m_sides[cSide].score += 6;
                        m_playResult = RESULT_TOUCHDOWN;
                        m_nextPlayKind = KIND_TRY;
                        m_nextOffence = cSide;
                    }
                    m_playRating = 3;
                    m_playGain = std::round(
                        WholeCentimetres(std::fabs(c->GetMyTeam()->GetGoalTouchdownLine() - m_scrimmageLine.Z)) *
                        QBXConstants::CM_TO_YARDS);
                    const int r = GameRand() % 3;
                    Play(cSide == 0 ? SoundId::TOUCHDOWN_HOME_CROWD[r] : SoundId::TOUCHDOWN_AWAY_CROWD[r]);
                    resetDowns = true;
                    newSpot = NO_SPOT;
                } else if (m_playState == PLAY_SAFETY) {
                    m_timer.StopClock();
                    m_playGain = 0;
                    if (turnover) {
                        // Down in its own end zone by the side that just won the ball.
                        m_nextPlayKind = KIND_SCRIMMAGE;
                        m_playRating = 0;
                        m_playState = PLAY_TOUCHBACK;
                        m_playResult = RESULT_TOUCHBACK;
                        m_nextOffence = cSide;
                        newSpot = -cDir * OWN_TWENTY;
                        if (cSide == 1)
                            Play(GameRand() % 2 == 0 ? SoundId::CROWD_BOO_A : SoundId::CROWD_BOO_B);
                        else
                            Play(SoundId::HOME_CHEER);
                    } else {
                        m_sides[1 - cSide].score += 2;
                        m_nextPlayKind = KIND_KICKOFF;
                        m_nextOffence = isTry ? m_defence : 1 - cSide;
                        m_playResult = RESULT_SAFETY;
                        m_playRating = -2;
                        TurnoverCrowd(m_offence);
                    }
                    resetDowns = true;
                } else if (!m_ballWasLoose) {
                    newSpot = YardSpot(ball->IsCarrierDown() ? ball->GetDeadBallSpot() : c->m_vPosition.Z);
                    if (turnover && m_kickingKind == KICKING_PUNT) {
                        m_playResult = RESULT_PUNT;
                        m_nextOffence = cSide;
                        m_playGain = gainTo(newSpot);
                        resetDowns = true;
                    } else if (turnover) {
                        m_playResult = RESULT_INTERCEPTION;
                        m_playRating = 2;
                        TurnoverCrowd(m_offence);
                        m_nextOffence = m_defence;
                        resetDowns = true;
                    } else {
                        if (!c->IsInField(0)) {
                            m_timer.StopClock();
                            Play(GameRand() % 2 == 0 ? SoundId::OUT_OF_BOUNDS_A : SoundId::OUT_OF_BOUNDS_B);
                        }
                        if (kickOff || m_kickingKind == KICKING_PUNT) {
                            m_playResult = RESULT_KICK_RETURN;
                            m_playGain = gainTo(newSpot);
                            m_playRating = RunRating(m_playGain);
                        } else if (isTry) {
                            m_nextPlayKind = KIND_KICKOFF;
                            m_playResult = RESULT_TRY;
                            m_nextOffence = m_defence;
                            m_possessionChanged = true;
                            m_playRating = -1;
                        } else {
                            m_playGain = gainTo(newSpot);
                            if (m_passThrown) {
                                m_playResult = RESULT_PASS;
                                m_playRating = PassRating(m_playGain);
                            } else {
                                // A passer downed beyond his line gained ground: that is
                                // a run, not a sack, which the banner reads as a loss.
                                if (c->m_nAssignment == Player::ASSIGN_PASSER && ball->IsCarrierDown() &&
                                    m_playGain <= 0) {
                                    m_playResult = RESULT_SACK;
                                    m_playGain = std::fabs(m_playGain);
                                } else {
                                    m_playResult = RESULT_RUN;
                                }
                                m_playRating = RunRating(m_playGain);
                            }
                        }
                    }
                    if (isTry) {
                        m_nextPlayKind = KIND_KICKOFF;
                        m_nextOffence = m_defence;
                    }
                } else {
                    newSpot = c->m_vPosition.Z;
                    m_nextOffence = cSide;
                    m_ballWasLoose = false;
                    if (m_interceptionTried || turnover || m_kickingKind == KICKING_PUNT) {
                        m_playResult = RESULT_FUMBLE;
                        m_playRating = 2;
                        resetDowns = true;
                    } else {
                        m_playRating = 0;
                        m_playResult = kickOff ? RESULT_KICK_RETURN : RESULT_FUMBLE;
                    }
                }

                // The statistics of a play from scrimmage. A turnover is an
                // interception against the passer and for the recoverer only;
                // it is not also counted as a run or a completed pass.
                const bool scrimmageStats = !kickOff && !isTry && m_kickingKind == KICKING_NONE && offence;
                if (scrimmageStats && wasLoose) {
                    // Kept: the yards to the touchdown or to the new spot.
                    const float kept =
                        turnover ? NO_SPOT
                        : m_playState == PLAY_TOUCHDOWN
                            ? m_playGain
                            : YardsBetween(m_scrimmageLine.Z, YardSpot(newSpot), offence->GetDirection());
                    FumbledPlayStats(*this, offence, kept);
                } else if (scrimmageStats) {
                    Player* passer = ScrimmagePasser(offence);
                    Player* last = ball->GetLastHolder();
                    const bool td = m_playState == PLAY_TOUCHDOWN;
                    if (!last) {
                        Logs::warning("[GameplayManager] no last carrier: the play's statistics are skipped");
                    } else if (turnover) {
                        if (passer)
                            passer->PassingStats_IncInterception();
                        last->DefenceStats_IncInterception(td);
                    } else if (!m_passThrown) {
                        // A sack's yards come off the passing yards, which the
                        // team's total adds up with the rushing yards.
                        if (m_playResult == RESULT_SACK)
                            last->PassingStats_IncSacked(m_playGain);
                        else
                            last->RushingStats_IncTentative(m_playGain, td);
                    } else {
                        if (passer)
                            passer->PassingStats_IncTentative(true, m_playGain, td);
                        last->ReceivingStats_IncTentative(m_playGain, td);
                    }
                }
            }
        } else if (state == Ball::STATE_LOOSE) {
            if (m_ballWasLoose) {
                newSpot = ball->m_vPosition.Z;
                m_ballWasLoose = false;
                Player* last = ball->GetLastHolder();
                // The ball left the field: whoever touched it last has it.
                if (!kickOff && !isTry && m_kickingKind == KICKING_NONE && offence)
                    FumbledPlayStats(*this, offence,
                                     last && last->GetMyTeam() == offence
                                         ? YardsBetween(m_scrimmageLine.Z, YardSpot(newSpot), offence->GetDirection())
                                         : NO_SPOT);
                if (!m_interceptionTried && last && last->GetMyTeam() == offence) {
                    m_playResult = kickOff ? RESULT_KICK_RETURN : RESULT_FUMBLE;
                    m_playRating = 0;
                } else {
                    m_playResult = RESULT_FUMBLE;
                    m_playRating = 2;
                    if (last && last->GetMyTeam())
                        m_nextOffence = sideOf(last->GetMyTeam());
                    resetDowns = true;
                }
            }
        } else if (state == Ball::STATE_DEFLECTED) {
            m_timer.StopClock();
            Player* passer = offence ? offence->GetQBPlayer() : nullptr;
            if (!passer)
                passer = ball->GetLastHolder();
            if (passer)
                passer->PassingStats_IncTentative(false, 0, false);
            if (isTry) {
                m_possessionChanged = true;
                m_playResult = RESULT_TRY;
                m_nextOffence = m_defence;
                m_nextPlayKind = KIND_KICKOFF;
            } else {
                m_playResult = m_passDeflected ? RESULT_DEFLECTED : RESULT_INCOMPLETE;
            }
            m_pPlayMaker = passer;
            if (!ball->m_bNoReaction) {
                const int r = GameRand() % 6;
                if (r == 0)
                    Play(SoundId::INCOMPLETE_A);
                else if (r == 1)
                    Play(SoundId::INCOMPLETE_B);
                else if (r == 2 || r == 3)
                    Play(SoundId::INCOMPLETE_C);
            }
            m_playRating = m_down == 1 ? 0 : (m_distance * QBXConstants::CM_TO_YARDS < 2 ? -1 : -2);
        } else if (state == Ball::STATE_KICK_OUT) {
            if (m_playKind == KIND_SCRIMMAGE && m_kickingKind == KICKING_PUNT) {
                m_nextPlayKind = KIND_SCRIMMAGE;
                m_playResult = RESULT_PUNT;
                m_nextOffence = m_defence;
                resetDowns = true;
                newSpot = NO_SPOT;
            } else {
                newSpot = directionOf(m_defence) * QBXConstants::TEN_YARDS;
                m_playResult = RESULT_KICKOFF_DEAD;
            }
        } else if (state == Ball::STATE_FAIR_CATCH) {
            // The receiving side keeps the ball: on a kick-off that is the offence.
            const int32_t receiving = kickOff ? m_offence : m_defence;
            m_playResult = RESULT_PUNT;
            m_nextOffence = receiving;
            const float z = ball->m_vPosition.Z;
            newSpot = (z >= QBXConstants::FIELD_Z_LOWER_LIMIT && z <= QBXConstants::FIELD_Z_HIGHER_LIMIT)
                          ? z
                          : -directionOf(receiving) * OWN_TWENTY;
            resetDowns = true;
        } else if (state == Ball::STATE_FIELD_GOAL_GOOD || state == Ball::STATE_KICK_MISSED) {
            const bool missed = state == Ball::STATE_KICK_MISSED;
            Player* kicker = offence ? offence->GetPlayerOfRole(ROLE_KICKER, 0) : nullptr;
            if (isTry) {
                m_possessionChanged = missed;
                if (!missed)
                    m_sides[m_offence].score += 1;
                m_playRating = missed ? -1 : 1;
                Play((m_offence == 0) != missed ? SoundId::HOME_CHEER : SoundId::GROAN);
                m_pPlayMaker = kicker;
                m_playResult = RESULT_KICKED_TRY;
                m_nextPlayKind = KIND_KICKOFF;
                m_nextOffence = m_defence;
                newSpot = NO_SPOT;
                resetDowns = true;
            } else if (m_playKind == KIND_SCRIMMAGE && m_kickingKind == KICKING_FIELD_GOAL) {
                m_possessionChanged = missed;
                m_nextOffence = m_defence;
                if (!missed) {
                    m_sides[m_offence].score += 3;
                    m_nextPlayKind = KIND_KICKOFF;
                    m_playRating = 1;
                    newSpot = NO_SPOT;
                } else {
                    m_playRating = -1;
                    m_nextPlayKind = KIND_SCRIMMAGE;
                    // The other side takes over at its 20, or at the line of
                    // scrimmage when the kick was tried from inside the 20.
                    const vector3df twenty(0, 0, directionOf(m_offence) * OWN_TWENTY);
                    const bool behind = offence ? offence->IsTargetCrossLine(m_scrimmageLine, twenty)
                                                : m_scrimmageLine.Z * directionOf(m_offence) >= OWN_TWENTY;
                    newSpot = behind ? NO_SPOT : twenty.Z;
                }
                m_pPlayMaker = kicker;
                m_playResult = RESULT_FIELD_GOAL;
                resetDowns = true;
            }
        } else if (state == Ball::STATE_TOUCHBACK) {
            m_playResult = RESULT_TOUCHBACK;
            newSpot = NO_SPOT;
        }
    }

    // A try is always followed by a kick-off, whatever became of the ball.
    if (!forced && isTry && m_nextPlayKind == KIND_SCRIMMAGE) {
        m_nextPlayKind = KIND_KICKOFF;
        m_nextOffence = m_defence;
    }

    // Tail: the spot, downs and distance.
    if (newSpot != NO_SPOT) {
        if (newSpot <= QBXConstants::FIELD_Z_LOWER_LIMIT)
            newSpot = QBXConstants::FIELD_Z_LOWER_LIMIT + 1;
        else if (newSpot >= QBXConstants::FIELD_Z_HIGHER_LIMIT)
            newSpot = QBXConstants::FIELD_Z_HIGHER_LIMIT - 1;
        newSpot = YardSpot(newSpot);
    }
    Player* lastCarrier = ball ? ball->GetLastHolder() : nullptr;
    if (resetDowns) {
        m_down = 1;
    } else {
        bool firstDown = false;
        if (newSpot != NO_SPOT) {
            const float d = WholeCentimetres(std::fabs(m_firstDownZ - newSpot));
            const bool toSpot = m_firstDownZ - newSpot <= 0;
            const bool toLine = m_firstDownZ - m_scrimmageLine.Z <= 0;
            firstDown = d == 0 || toSpot != toLine;
        }
        if (firstDown) {
            if (offence && offence->GetStats())
                ++offence->GetStats()->spare;
            m_down = 1;
            if (m_playResult != RESULT_TOUCHBACK)
                IMatchSound::Get()->AnnouncerFirstDown(GetTeamID(m_offence));
            if (!m_pPlayMaker)
                m_pPlayMaker = lastCarrier;
            forced = false;
        } else if (!forced) {
            ++m_down;
            if (m_down == 5) {
                Play(SoundId::GROAN);
                if (m_playState != PLAY_TOUCHBACK) {
                    const float toGo = newSpot != NO_SPOT ? std::fabs(m_firstDownZ - newSpot) : m_distance;
                    if (toGo * QBXConstants::CM_TO_YARDS > 2)
                        Play(SoundId::DOWNS_LOST_LONG);
                    else
                        Play(GameRand() % 2 == 0 ? SoundId::DOWNS_LOST_SHORT_A : SoundId::DOWNS_LOST_SHORT_B);
                }
                m_playRating = -2;
                if (!m_pPlayMaker)
                    m_pPlayMaker = lastCarrier;
                m_down = 1;
                m_possessionChanged = true;
                m_nextOffence = m_defence;
            } else if (GameRand() % 2 == 0) {
                Play(SoundId::CROWD_MURMURS[GameRand() % 4]);
            }
        }
    }
    if (newSpot != NO_SPOT)
        m_scrimmageLine.Z = newSpot;
    else if (m_nextPlayKind == KIND_SCRIMMAGE)
        m_scrimmageLine.Z = YardSpot(m_scrimmageLine.Z); // where the ball's own logic left it (a punt out)
    if (m_nextOffence != m_offence)
        m_timer.StopClock();
    if (m_down == 1 && !forced)
        InitFirstPlay();
    m_distance = WholeCentimetres(std::fabs(m_firstDownZ - m_scrimmageLine.Z));
    if (m_playResult == RESULT_NONE)
        m_playResult = RESULT_OTHER;
    PlayOverAI();

    // Sudden death.
    if (m_quarter > 3 && m_sides[0].score != m_sides[1].score && m_timer.m_gameClock > 0 && !m_periodOver)
        QuarterOver();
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
        home->WarnTeam(m_frame);
    if (away)
        away->WarnTeam(m_frame);
    Team::s_warningList.clear();
    AIBaseState::ResetActiveFights();
    if (m_pBall)
        m_pBall->LeaveOnGround(true);
}

float GameplayManager::Apply5YardsPenalty(const Team* team, int32_t sign) const
{
    const float s = static_cast<float>(sign);
    const vector3df five(0, 0, s * OWN_FIVE);
    // The line stands at or beyond the team's 5-yard line: a full 5 yards;
    // nearer its goal: half the distance to the goal line.
    const bool room = team ? team->IsTargetCrossLine(m_scrimmageLine, five) : m_scrimmageLine.Z * s <= five.Z * s;
    if (room)
        return m_scrimmageLine.Z + s * QBXConstants::FIVE_YARDS;
    return (m_scrimmageLine.Z + s * GOAL_LINE) * 0.5f;
}

void GameplayManager::ApplyPenalty(Team* penalised, int32_t code)
{
    Play(SoundId::WHISTLE);
    if (GameRand() % 2 == 0) {
        Play(SoundId::CROWD_BOO_A);
        Play(SoundId::PENALTY_A);
    } else {
        Play(SoundId::CROWD_BOO_B);
        Play(SoundId::PENALTY_B);
    }
    m_timer.StopClock();
    m_timer.StopPlayClock();
    IMatchPresentation::Get()->ClearReplay();

    float spot;
    if (code == RESULT_STALLED_BALL) {
        spot = m_snapSpot.Z;
        if (m_playState == PLAY_LIVE && m_pBall)
            m_pBall->LeaveOnGround(false);
    } else {
        if (!penalised)
            Logs::warning("[GameplayManager] penalty against no team: taken against the home side's direction");
        const float direction = penalised ? penalised->GetDirection() : 1.0f;
        spot = Apply5YardsPenalty(penalised, direction > 0 ? -1 : 1);
    }
    m_playResult = code;
    m_playState = PLAY_DEAD;
    PlayOver(true, spot);
}

void GameplayManager::ApplyDelayedPenalty()
{
    ApplyPenalty(m_sides[m_offence].team, RESULT_DELAY_OF_GAME);
}

void GameplayManager::ApplyHackPenalty()
{
    ApplyPenalty(m_sides[m_offence].team, RESULT_STALLED_BALL);
}

void GameplayManager::CheckOffsidePenalty(bool userOnly)
{
    Team* defence = m_sides[m_defence].team;
    if (!defence)
        return;
    bool offside = false;
    if (userOnly) {
        Player* p = m_pActivePlayer;
        offside = IsUserSide(m_defence) && p && p->GetMyTeam() == defence && p->IsPassTarget(m_scrimmageLine) &&
                  p->IsUnderHumanAI();
    } else {
        for (int32_t i = 0; i < QBXConstants::PLAYERS_PER_SIDE && !offside; ++i) {
            const Player* p = defence->GetPlayListPlayer(i);
            offside = p && p->IsPassTarget(m_scrimmageLine);
        }
    }
    if (offside)
        ApplyPenalty(defence, RESULT_OFFSIDE);
}
