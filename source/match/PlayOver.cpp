// The end of a play: result, points, statistics, the next spot, downs and
// distance, the next offence and play kind; the penalties.
#include <algorithm>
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

//! Who threw an incomplete pass: the offence's quarterback, else the ball's
//! last carrier.
Player* IncompletePasser(Team* offence, const Ball& ball)
{
    Player* passer = offence ? offence->GetQBPlayer() : nullptr;
    return passer ? passer : ball.GetLastHolder();
}
} // namespace

void GameplayManager::PlayOver(bool forced, float spot)
{
    PlayOutcome o = PlayOverPrelude();
    if (forced) {
        // A penalty: the same play again, from the penalty's spot.
        o.nextPlayKind = m_playKind;
        o.newSpot = spot;
    } else if (m_pBall) {
        const int32_t ballState = m_pBall->GetState();
        const bool wasLoose = m_ballWasLoose;
        PlayOverRules(o, ballState);
        PlayOverStats(o, ballState, wasLoose);
    }
    PlayOverTail(o, forced);
}

GameplayManager::PlayOutcome GameplayManager::PlayOverPrelude()
{
    const bool kickOff = m_playKind == KIND_KICKOFF;
    // The result stays as it is unless a rule decides it: a penalty's code,
    // or none until the tail. The rating and the play maker are this play's,
    // 0 and nobody where no rule names them: the last play's would pick
    // this one's celebration.
    PlayOutcome o{m_playResult, 0, 0, KIND_SCRIMMAGE, m_offence, NO_SPOT, kickOff || m_playKind == KIND_TRY, false};
    m_pPlayMaker = nullptr;
    m_possessionChanged = false;
    if (kickOff)
        m_timer.StopClock();
    IMatchPresentation::Get()->ResultPopupDisappear(RESULT_POPUP_FADE_MS);
    return o;
}

void GameplayManager::PlayOverRules(PlayOutcome& o, int32_t ballState)
{
    switch (ballState) {
    case Ball::STATE_CARRIED:
    case Ball::STATE_RECOVERED:
        PlayOverCarried(o);
        break;
    case Ball::STATE_LOOSE:
        PlayOverLoose(o);
        break;
    case Ball::STATE_DEFLECTED:
        PlayOverIncomplete(o);
        break;
    case Ball::STATE_KICK_OUT:
        PlayOverKickDead(o);
        break;
    case Ball::STATE_FAIR_CATCH:
        PlayOverFairCatch(o);
        break;
    case Ball::STATE_FIELD_GOAL_GOOD:
    case Ball::STATE_KICK_MISSED:
        PlayOverKickAtGoal(o, ballState == Ball::STATE_KICK_MISSED);
        break;
    case Ball::STATE_TOUCHBACK:
        PlayOverTouchback(o);
        break;
    default:
        break;
    }
    // A try is always followed by a kick-off, the try's defence receiving,
    // whatever became of the ball.
    if (m_playKind == KIND_TRY) {
        o.nextPlayKind = KIND_KICKOFF;
        o.nextOffence = m_defence;
    }
}

void GameplayManager::PlayOverTouchback(PlayOutcome& o)
{
    // A kick downed in the receiving side's end zone: the ball's touchback
    // has already moved the line to that side's 20; it has the ball there,
    // first and ten, whatever down the kick was.
    const Player* holder = m_pBall->GetHolder();
    o.nextOffence = holder && holder->GetMyTeam() ? SideOf(holder->GetMyTeam())
                                                  : (m_playKind == KIND_KICKOFF ? m_offence : m_defence);
    o.result = RESULT_TOUCHBACK;
    o.newSpot = NO_SPOT;
    o.resetDowns = true;
}

float GameplayManager::CarrierSpot(const Player& carrier) const
{
    return m_pBall->IsCarrierDown() ? m_pBall->GetDeadBallSpot() : carrier.m_vPosition.Z;
}

void GameplayManager::PlayOverCarried(PlayOutcome& o)
{
    Player* c = m_pBall->GetHolder();
    if (!c || !c->GetMyTeam()) {
        Logs::warning("[GameplayManager] the play ended with the ball held by nobody: no result");
        return;
    }
    const int32_t side = SideOf(c->GetMyTeam());
    // A turnover stops the clock in the tail, where the ball goes to the
    // other side.
    o.turnover = c->GetMyTeam() != m_sides[m_offence].team;
    m_pPlayMaker = c;
    if (m_playState == PLAY_TOUCHDOWN)
        PlayOverTouchdown(o, *c, side);
    else if (m_playState == PLAY_SAFETY)
        PlayOverSafety(o, side, c->GetMyTeam()->GetDirection());
    else if (!m_ballWasLoose)
        PlayOverDowned(o, *c, side, c->GetMyTeam()->GetDirection());
    else
        PlayOverRecovered(o, *c, side);
}

void GameplayManager::PlayOverTouchdown(PlayOutcome& o, const Player& carrier, int32_t side)
{
    m_timer.StopClock();
    if (m_playKind == KIND_TRY) {
        m_sides[side].score += 2;
        o.result = RESULT_TRY;
    } else {
        m_sides[side].score += 6;
        o.result = RESULT_TOUCHDOWN;
        o.nextPlayKind = KIND_TRY;
        o.nextOffence = side;
    }
    o.rating = 3;
    o.gain = std::round(WholeCentimetres(std::fabs(carrier.GetMyTeam()->GetGoalTouchdownLine() - m_scrimmageLine.Z)) *
                        QBXConstants::CM_TO_YARDS);
    const int r = GameRand() % 3;
    Play(side == 0 ? SoundId::TOUCHDOWN_HOME_CROWD[r] : SoundId::TOUCHDOWN_AWAY_CROWD[r]);
    o.resetDowns = true;
    o.newSpot = NO_SPOT;
}

void GameplayManager::PlayOverSafety(PlayOutcome& o, int32_t side, float direction)
{
    m_timer.StopClock();
    o.gain = 0;
    if (o.turnover) {
        // Down in its own end zone by the side that just won the ball: a touchback.
        o.nextPlayKind = KIND_SCRIMMAGE;
        o.rating = 0;
        m_playState = PLAY_TOUCHBACK;
        o.result = RESULT_TOUCHBACK;
        o.nextOffence = side;
        o.newSpot = -direction * OWN_TWENTY;
        TurnoverCrowd(1 - side);
    } else {
        m_sides[1 - side].score += 2;
        o.nextPlayKind = KIND_KICKOFF;
        o.nextOffence = 1 - side;
        o.result = RESULT_SAFETY;
        o.rating = -2;
        TurnoverCrowd(m_offence);
    }
    o.resetDowns = true;
}

void GameplayManager::PlayOverDowned(PlayOutcome& o, const Player& carrier, int32_t side, float direction)
{
    o.newSpot = YardSpot(CarrierSpot(carrier));
    const float gain = YardsBetween(m_scrimmageLine.Z, o.newSpot, direction);
    if (o.turnover && m_kickingKind == KICKING_PUNT) {
        o.result = RESULT_PUNT;
        o.nextOffence = side;
        o.gain = gain;
        o.resetDowns = true;
    } else if (o.turnover) {
        o.result = RESULT_INTERCEPTION;
        o.rating = 2;
        TurnoverCrowd(m_offence);
        o.nextOffence = m_defence;
        o.resetDowns = true;
    } else {
        if (!carrier.IsInField(0)) {
            m_timer.StopClock();
            Play(GameRand() % 2 == 0 ? SoundId::OUT_OF_BOUNDS_A : SoundId::OUT_OF_BOUNDS_B);
        }
        if (m_playKind == KIND_KICKOFF || m_kickingKind == KICKING_PUNT) {
            o.result = RESULT_KICK_RETURN;
            o.gain = gain;
            o.rating = RunRating(gain);
        } else if (m_playKind == KIND_TRY) {
            o.result = RESULT_TRY;
            m_possessionChanged = true;
            o.rating = -1;
        } else if (m_passThrown) {
            o.gain = gain;
            o.result = RESULT_PASS;
            o.rating = PassRating(gain);
        } else {
            // A passer downed beyond his line gained ground: that is a run,
            // not a sack, which the banner reads as a loss.
            const bool sack = carrier.m_nAssignment == Player::ASSIGN_PASSER && m_pBall->IsCarrierDown() && gain <= 0;
            o.result = sack ? RESULT_SACK : RESULT_RUN;
            o.gain = sack ? std::fabs(gain) : gain;
            o.rating = RunRating(o.gain);
        }
    }
}

void GameplayManager::PlayOverRecovered(PlayOutcome& o, const Player& carrier, int32_t side)
{
    o.newSpot = CarrierSpot(carrier);
    o.nextOffence = side;
    m_ballWasLoose = false;
    if (m_interceptionTried || o.turnover || m_kickingKind == KICKING_PUNT) {
        o.result = RESULT_FUMBLE;
        o.rating = 2;
        o.resetDowns = true;
    } else {
        o.rating = 0;
        o.result = m_playKind == KIND_KICKOFF ? RESULT_KICK_RETURN : RESULT_FUMBLE;
    }
}

void GameplayManager::PlayOverLoose(PlayOutcome& o)
{
    // Loose at the end without having come loose in the play: nothing is decided.
    if (!m_ballWasLoose)
        return;
    o.newSpot = m_pBall->m_vPosition.Z;
    m_ballWasLoose = false;
    // The ball left the field: whoever touched it last has it.
    const Player* last = m_pBall->GetLastHolder();
    o.turnover = !(last && last->GetMyTeam() == m_sides[m_offence].team);
    if (!m_interceptionTried && !o.turnover) {
        o.result = m_playKind == KIND_KICKOFF ? RESULT_KICK_RETURN : RESULT_FUMBLE;
        o.rating = 0;
    } else {
        o.result = RESULT_FUMBLE;
        o.rating = 2;
        if (last && last->GetMyTeam())
            o.nextOffence = SideOf(last->GetMyTeam());
        o.resetDowns = true;
    }
}

void GameplayManager::PlayOverIncomplete(PlayOutcome& o)
{
    m_timer.StopClock();
    if (m_playKind == KIND_TRY) {
        m_possessionChanged = true;
        o.result = RESULT_TRY;
    } else {
        o.result = m_passDeflected ? RESULT_DEFLECTED : RESULT_INCOMPLETE;
    }
    m_pPlayMaker = IncompletePasser(m_sides[m_offence].team, *m_pBall);
    if (!m_pBall->m_bNoReaction) {
        const int r = GameRand() % 6;
        if (r == 0)
            Play(SoundId::INCOMPLETE_A);
        else if (r == 1)
            Play(SoundId::INCOMPLETE_B);
        else if (r == 2 || r == 3)
            Play(SoundId::INCOMPLETE_C);
    }
    o.rating = m_down == 1 ? 0 : (m_distance * QBXConstants::CM_TO_YARDS < 2 ? -1 : -2);
}

void GameplayManager::PlayOverKickDead(PlayOutcome& o)
{
    if (m_playKind == KIND_SCRIMMAGE && m_kickingKind == KICKING_PUNT) {
        o.nextPlayKind = KIND_SCRIMMAGE;
        o.result = RESULT_PUNT;
        o.nextOffence = m_defence;
        o.resetDowns = true;
        o.newSpot = NO_SPOT;
    } else {
        // A kick-off out of bounds: the receiving side's 40-yard line.
        o.newSpot = SideDirection(m_defence) * QBXConstants::TEN_YARDS;
        o.result = RESULT_KICKOFF_DEAD;
    }
}

void GameplayManager::PlayOverFairCatch(PlayOutcome& o)
{
    // The receiving side keeps the ball: on a kick-off that is the offence,
    // and the result the kick-off's.
    const int32_t receiving = m_playKind == KIND_KICKOFF ? m_offence : m_defence;
    o.result = m_playKind == KIND_KICKOFF ? RESULT_KICK_RETURN : RESULT_PUNT;
    o.nextOffence = receiving;
    const float z = m_pBall->m_vPosition.Z;
    o.newSpot = (z >= QBXConstants::FIELD_Z_LOWER_LIMIT && z <= QBXConstants::FIELD_Z_HIGHER_LIMIT)
                    ? z
                    : -SideDirection(receiving) * OWN_TWENTY;
    o.resetDowns = true;
}

void GameplayManager::PlayOverKickAtGoal(PlayOutcome& o, bool missed)
{
    Team* offence = m_sides[m_offence].team;
    Player* kicker = offence ? offence->GetPlayerOfRole(ROLE_KICKER, 0) : nullptr;
    if (m_playKind == KIND_TRY) {
        m_possessionChanged = missed;
        if (!missed)
            m_sides[m_offence].score += 1;
        o.rating = missed ? -1 : 1;
        Play((m_offence == 0) != missed ? SoundId::HOME_CHEER : SoundId::GROAN);
        m_pPlayMaker = kicker;
        o.result = RESULT_KICKED_TRY;
        o.newSpot = NO_SPOT;
    } else if (m_playKind == KIND_SCRIMMAGE && m_kickingKind == KICKING_FIELD_GOAL) {
        m_possessionChanged = missed;
        o.nextOffence = m_defence;
        if (!missed) {
            m_sides[m_offence].score += 3;
            o.nextPlayKind = KIND_KICKOFF;
            o.rating = 1;
            o.newSpot = NO_SPOT;
        } else {
            o.rating = -1;
            o.nextPlayKind = KIND_SCRIMMAGE;
            // The other side takes over at its 20, or at the line of
            // scrimmage when the kick was tried from inside the 20.
            const vector3df twenty(0, 0, SideDirection(m_offence) * OWN_TWENTY);
            const bool behind = offence ? offence->IsTargetCrossLine(m_scrimmageLine, twenty)
                                        : m_scrimmageLine.Z * SideDirection(m_offence) >= OWN_TWENTY;
            o.newSpot = behind ? NO_SPOT : twenty.Z;
        }
        m_pPlayMaker = kicker;
        o.result = RESULT_FIELD_GOAL;
        o.resetDowns = true;
    }
}

void GameplayManager::PlayOverStats(const PlayOutcome& o, int32_t ballState, bool wasLoose)
{
    Team* offence = m_sides[m_offence].team;
    if (ballState == Ball::STATE_DEFLECTED) {
        if (Player* passer = IncompletePasser(offence, *m_pBall))
            passer->PassingStats_IncTentative(false, 0, false);
        return;
    }
    // A play from scrimmage that ended with a carrier, or with a ball that
    // came loose in it and left the field.
    const bool carried = ballState == Ball::STATE_CARRIED || ballState == Ball::STATE_RECOVERED;
    const Player* holder = m_pBall->GetHolder();
    const bool counted = carried ? holder && holder->GetMyTeam() : ballState == Ball::STATE_LOOSE && wasLoose;
    if (!counted || m_playKind == KIND_KICKOFF || m_playKind == KIND_TRY || m_kickingKind != KICKING_NONE || !offence)
        return;
    const float dir = offence->GetDirection();
    if (wasLoose) {
        // Kept: the yards to the touchdown or to the new spot.
        const bool touchdown = carried && m_playState == PLAY_TOUCHDOWN;
        const float kept = o.turnover  ? NO_SPOT
                           : touchdown ? o.gain
                                       : YardsBetween(m_scrimmageLine.Z, YardSpot(o.newSpot), dir);
        FumbledPlayStats(*this, offence, kept);
        return;
    }
    // A turnover is an interception against the passer and for the
    // recoverer only; it is not also counted as a run or a completed pass.
    Player* passer = ScrimmagePasser(offence);
    Player* last = m_pBall->GetLastHolder();
    const bool td = m_playState == PLAY_TOUCHDOWN;
    if (!last) {
        Logs::warning("[GameplayManager] no last carrier: the play's statistics are skipped");
    } else if (o.turnover) {
        if (passer)
            passer->PassingStats_IncInterception();
        last->DefenceStats_IncInterception(td);
    } else if (!m_passThrown) {
        // A sack's yards come off the passing yards, which the team's total
        // adds up with the rushing yards.
        if (o.result == RESULT_SACK)
            last->PassingStats_IncSacked(o.gain);
        else
            last->RushingStats_IncTentative(o.gain, td);
    } else {
        if (passer)
            passer->PassingStats_IncTentative(true, o.gain, td);
        last->ReceivingStats_IncTentative(o.gain, td);
    }
}

float GameplayManager::YardSpot(float z)
{
    constexpr double LAST = 49; // the 1-yard line, in yards from midfield
    // The nearest whole yard; a spot half way between two yard lines goes to
    // the one nearer midfield: for the side with the ball, a half yard lost
    // in the half it attacks and a half yard won in its own.
    const double exact = static_cast<double>(z) / QBXConstants::YARD;
    const double yards = std::copysign(std::ceil(std::fabs(exact) - 0.5), exact);
    return static_cast<float>(std::clamp(yards, -LAST, LAST) * QBXConstants::YARD);
}

bool GameplayManager::PlayOverDowns(PlayOutcome& o, float newSpot, bool forced)
{
    if (o.resetDowns) {
        m_down = 1;
        return false;
    }
    Player* lastCarrier = m_pBall ? m_pBall->GetLastHolder() : nullptr;
    bool firstDown = false;
    if (newSpot != NO_SPOT) {
        // Reached, or passed: the line lies between the old line and the new spot.
        const float d = WholeCentimetres(std::fabs(m_firstDownZ - newSpot));
        const bool toSpot = m_firstDownZ - newSpot <= 0;
        const bool toLine = m_firstDownZ - m_scrimmageLine.Z <= 0;
        firstDown = d == 0 || toSpot != toLine;
    }
    if (firstDown) {
        Team* offence = m_sides[m_offence].team;
        if (offence && offence->GetStats())
            ++offence->GetStats()->spare;
        m_down = 1;
        IMatchSound::Get()->AnnouncerFirstDown(GetTeamID(m_offence));
        if (!m_pPlayMaker)
            m_pPlayMaker = lastCarrier;
        return true;
    }
    if (forced)
        return false;
    ++m_down;
    if (m_down == 5) {
        // Turnover on downs.
        Play(SoundId::GROAN);
        const float toGo = newSpot != NO_SPOT ? std::fabs(m_firstDownZ - newSpot) : m_distance;
        if (toGo * QBXConstants::CM_TO_YARDS > 2)
            Play(SoundId::DOWNS_LOST_LONG);
        else
            Play(GameRand() % 2 == 0 ? SoundId::DOWNS_LOST_SHORT_A : SoundId::DOWNS_LOST_SHORT_B);
        o.rating = -2;
        if (!m_pPlayMaker)
            m_pPlayMaker = lastCarrier;
        m_down = 1;
        m_possessionChanged = true;
        o.nextOffence = m_defence;
    } else if (GameRand() % 2 == 0) {
        Play(SoundId::CROWD_MURMURS[GameRand() % 4]);
    }
    return false;
}

void GameplayManager::PlayOverTail(PlayOutcome& o, bool forced)
{
    // A spot never lies on or beyond a goal line, and is a yard spot.
    float newSpot = o.newSpot;
    if (newSpot != NO_SPOT) {
        if (newSpot <= QBXConstants::FIELD_Z_LOWER_LIMIT)
            newSpot = QBXConstants::FIELD_Z_LOWER_LIMIT + 1;
        else if (newSpot >= QBXConstants::FIELD_Z_HIGHER_LIMIT)
            newSpot = QBXConstants::FIELD_Z_HIGHER_LIMIT - 1;
        newSpot = YardSpot(newSpot);
    }
    // A penalty replays the down, unless it gave a first down.
    const bool firstDown = PlayOverDowns(o, newSpot, forced);
    const bool replayed = forced && !firstDown;

    m_playResult = o.result == RESULT_NONE ? RESULT_OTHER : o.result;
    m_playRating = o.rating;
    m_playGain = o.gain;
    m_nextPlayKind = o.nextPlayKind;
    m_nextOffence = o.nextOffence;
    if (newSpot != NO_SPOT)
        m_scrimmageLine.Z = newSpot;
    else if (m_nextPlayKind == KIND_SCRIMMAGE)
        m_scrimmageLine.Z = YardSpot(m_scrimmageLine.Z); // where the ball's own logic left it (a punt out)
    if (m_nextOffence != m_offence)
        m_timer.StopClock();
    if (m_down == 1 && !replayed)
        InitFirstPlay();
    m_distance = WholeCentimetres(std::fabs(m_firstDownZ - m_scrimmageLine.Z));
    PlayOverAI();

    // Sudden death.
    if (m_quarter > 3 && m_sides[0].score != m_sides[1].score && m_timer.m_gameClock > 0 && !m_periodOver)
        QuarterOver();
}

float GameplayManager::SideDirection(int32_t side) const
{
    const Team* t = m_sides[side].team;
    return t ? t->GetDirection() : (side == 0 ? 1.0f : -1.0f);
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
