// Setting up each play: the hand-over, scrimmage plays, kick-offs and tries,
// the first-down line, the reset between plays and the user's players.
#include <algorithm>
#include <cmath>

#include "ai/AIBaseState.h"
#include "ai/AIStateSkeletons.h"
#include "ai/AITimer.h"
#include "Ball.h"
#include "GameplayManager.h"
#include "GameplaySpeedManager.h"
#include "IMatchInput.h"
#include "IMatchPresentation.h"
#include "IMatchSound.h"
#include "app/Logs.h"
#include "Player.h"
#include "PlayerCmd.h"
#include "career/Playoff.h"
#include "app/QBXConstants.h"
#include "career/Season.h"
#include "Tackle.h"
#include "Team.h"
#include "vdrTypes.h"

using vdr::core::vector3df;

namespace
{
// Field distances here are centimetres along Z, with midfield at 0 and 91.44 to the yard: 3 x
// 91.44 = 274.32.
constexpr float THREE_YARDS = 274.32f;
// 38 yards, measured back from the line of scrimmage.
constexpr float RETURNER_DEPTH = 3474.72f;
constexpr float KICKOFF_RECEIVERS = QBXConstants::FIVE_YARDS;
// 20 yards from midfield, on the kicking side's own half.
constexpr float KICKOFF_TEE = 1828.8f;
// 47 yards from midfield, towards the goal the offence attacks.
constexpr float TRY_LINE = 4297.68f;
constexpr float TEE_HEIGHT = 20.0f;
constexpr int32_t ANNOUNCE_KICKOFF = 2;

} // namespace

int32_t GameplayManager::YardsToGo() const
{
    const float yards = m_distance * QBXConstants::CM_TO_YARDS;
    return yards > 0.95f ? vdr::core::sat_cast<int32_t>(std::round(yards)) : 0;
}

int32_t GameplayManager::UserFormationCategory() const
{
    const Team* user = m_sides[m_userSide].team;
    if (!user)
        return 0;
    return m_userSide == m_offence ? user->GetOFormationCategory() : user->GetDFormationCategory();
}

// The kicking side has to be m_defence, because SetupKickOff takes its kickers from there; if that
// side holds the offence the roles are switched first. m_nextOffence is copied only after the
// switch, so PrepareNextPlay finds nothing left to hand over.
void GameplayManager::SetCoinFlipResult(int32_t kickingSide, int32_t choice)
{
    m_coinTossChoice = choice;
    m_coinTossSide = kickingSide;
    m_down = 1;
    if (kickingSide == m_offence)
        SwitchOffenceTeam();
    m_nextPlayKind = KIND_KICKOFF;
    m_nextOffence = m_offence;
    InitFirstPlay();
}

void GameplayManager::ResetAI()
{
    for (Side& side : m_sides)
        if (side.team)
            side.team->ResetAIState();
}

// Brings the pending play kind and offence into force before saving, so the save is made with the
// next play's values. Outside season and playoff mode it returns false, yet the hand-over has been
// done by then.
bool GameplayManager::SaveCurrentGame()
{
    if (!m_maySave)
        return false;
    PrepareNextPlay();
    if (m_gameMode == MODE_SEASON && m_pSeason)
        return m_pSeason->SaveSeason() != 0;
    if (m_gameMode == MODE_PLAYOFF && m_pPlayoff)
        return m_pPlayoff->SavePlayoff() != 0;
    return false;
}

// Commits what the last play decided: until this runs, m_nextPlayKind and m_nextOffence are only
// pending. SetupPlay branches on m_playKind, so the hand-over has to come before it.
void GameplayManager::PrepareNextPlay()
{
    m_playKind = m_nextPlayKind;
    if (m_nextOffence != m_offence)
        SwitchOffenceTeam();
    m_maySave = true;
}

void GameplayManager::InitFirstPlay()
{
    m_down = 1;
    // The side is m_nextOffence, not m_offence, because the hand-over may still be pending.
    // Without a team, side 0 is taken to play towards positive Z and side 1 towards negative Z.
    const Team* next = m_sides[m_nextOffence].team;
    const float direction = next ? next->GetDirection() : (m_nextOffence == 0 ? 1.0f : -1.0f);
    m_firstDownZ = m_scrimmageLine.Z + direction * QBXConstants::TEN_YARDS;
    // Near the goal the line stops at the field limit, and the distance is measured afterwards
    // from the stopped line. With the ball 5 yards short of the limit, m_distance becomes 5 yards
    // rather than 10.
    if (m_firstDownZ <= QBXConstants::FIELD_Z_LOWER_LIMIT)
        m_firstDownZ = QBXConstants::FIELD_Z_LOWER_LIMIT;
    else if (m_firstDownZ >= QBXConstants::FIELD_Z_HIGHER_LIMIT)
        m_firstDownZ = QBXConstants::FIELD_Z_HIGHER_LIMIT;
    m_distance = WholeCentimetres(std::fabs(m_firstDownZ - m_scrimmageLine.Z));
}

bool GameplayManager::InitSidePlay(int32_t side, int32_t formation, int32_t play, const MatchClock& clock)
{
    Team* team = m_sides[side].team;
    if (!team)
        return false;
    return team->InitPlay(formation, play, team->IsLocalTeam(), clock);
}

void GameplayManager::SetupPlay(int32_t userFormation, int32_t userPlay, int32_t cpuFormation, int32_t cpuPlay,
                                const MatchClock& clock)
{
    // The reset empties both play lists and the AI states, so it has to precede the set-up calls
    // that fill them for the new play.
    ResetPlay();
    m_kickingKind = KICKING_NONE;
    if (m_playKind == KIND_KICKOFF)
        return SetupKickOff(userFormation, userPlay, cpuFormation, cpuPlay, clock);
    if (m_playKind == KIND_TRY)
        return SetupPuntAfterGoal(userFormation, userPlay, cpuFormation, cpuPlay, clock);
    // A finished period or game keeps its state; overwriting it here would lose the fact that play
    // has ended.
    if (m_playState != PLAY_PERIOD_OVER && m_playState != PLAY_GAME_OVER)
        m_playState = PLAY_SCRIMMAGE_SETUP;
    m_playKind = KIND_SCRIMMAGE;

    const int32_t order[2][3] = {{m_userSide, userFormation, userPlay}, {m_cpuSide, cpuFormation, cpuPlay}};
    for (const auto& o : order) {
        InitSidePlay(o[0], o[1], o[2], clock);
        if (Team* t = m_sides[o[0]].team)
            t->InitTeamHuddle(true);
    }

    Team* offence = m_sides[m_offence].team;
    Team* defence = m_sides[m_defence].team;
    // The kind of kick follows from the assignment, not the role: a man in the kicker role with
    // ASSIGN_PUNTER makes it a punt. The punter role is looked at only when there is no kicker,
    // and without either the play stays KICKING_NONE. This has to follow InitSidePlay, which loads
    // the chosen play.
    if (offence) {
        Player* kicker = offence->GetPlayerOfRole(ROLE_KICKER, 0);
        if (!kicker)
            kicker = offence->GetPlayerOfRole(ROLE_PUNTER, 0);
        if (kicker && kicker->m_nAssignment == Player::ASSIGN_KICKER)
            m_kickingKind = KICKING_FIELD_GOAL;
        else if (kicker && kicker->m_nAssignment == Player::ASSIGN_PUNTER)
            m_kickingKind = KICKING_PUNT;
    }

    if (m_kickingKind == KICKING_PUNT && IsUserSide(m_defence) && defence)
        PlaceDeepReturner(*defence);

    InitActivablePlayerList();

    Player* center = offence ? offence->GetPlayerOfRoleAndRank(ROLE_CENTER, 0) : nullptr;
    // The line takes its X from the center's steer point so that the ball lies in front of him;
    // its Z, where the last play left it, is not touched. The ball is placed only after X is set.
    if (center && m_pBall) {
        m_scrimmageLine.X = center->m_vSteerPoint.X;
        m_pBall->SetupSnap(center, m_scrimmageLine, vector3df());
    } else {
        Logs::warning("[GameplayManager] the offence's formation has no center of rank 0: no snap set up");
    }
    IMatchPresentation::Get()->ShowScrimmageLine(true, m_scrimmageLine.Z);
    IMatchPresentation::Get()->ShowFirstDownLine(true, m_firstDownZ);
    m_passThrown = false;
}

// Gives a punt defence without a returner one man deep. The first strong safety is preferred; if
// he stands within three yards of the line he is left there and the second is tried, then the
// first cornerback. If none is found, nobody is moved.
void GameplayManager::PlaceDeepReturner(Team& defence)
{
    if (defence.GetPlayerOfRole(ROLE_PUNT_RETURNER, 0) || defence.GetPlayerOfRole(ROLE_KICK_RETURNER, 0))
        return;
    Player* returner = defence.GetPlayerOfRoleAndRank(ROLE_STRONG_SAFETY, 0);
    if (returner && std::fabs(returner->m_vPosition.Z - m_scrimmageLine.Z) < THREE_YARDS)
        returner = defence.GetPlayerOfRoleAndRank(ROLE_STRONG_SAFETY, 1);
    if (!returner)
        returner = defence.GetPlayerOfRoleAndRank(ROLE_CORNERBACK, 0);
    if (!returner)
        return;
    // The defence faces along its own direction, so subtracting moves the spot behind it. With the
    // line at Z 0 and direction 1 he stands at -3474.72; a spot past the end zone is pulled back
    // to its limit.
    const float direction = defence.GetDirection();
    vector3df spot(std::clamp(m_scrimmageLine.X, QBXConstants::FIELD_X_LOWER_LIMIT, QBXConstants::FIELD_X_HIGHER_LIMIT),
                   m_scrimmageLine.Y,
                   std::clamp(m_scrimmageLine.Z - direction * RETURNER_DEPTH,
                              QBXConstants::FIELD_Z_LOWER_LIMIT_INCLUDE_GOAL,
                              QBXConstants::FIELD_Z_HIGHER_LIMIT_INCLUDE_GOAL));
    // Both points are set, so he already stands where he is meant to go and does not walk there.
    returner->m_vSteerPoint = spot;
    returner->m_vPosition = spot;
    returner->RestFacing(direction);
    returner->m_vAcceleration = vector3df();
    returner->m_vSpeed.Y = 0;
    // An empty command is marked complete so that it does not hold up the commands queued behind
    // it; UpdatePlayerAI drops a finished front command when another follows.
    if (PlayerCmd* cmd = returner->GetCurrentCmd())
        if (cmd->GetType() == PlayerCmd::TYPE_NONE)
            cmd->SetComplete(true);
}

// Here m_defence kicks and m_offence receives. m_scrimmageLine is set separately for each side
// just before its play is set up, and the kickers' line has to come last because the ball takes
// its Z from it.
void GameplayManager::SetupKickOff(int32_t userFormation, int32_t userPlay, int32_t cpuFormation, int32_t cpuPlay,
                                   const MatchClock& clock)
{
    m_down = 1;
    if (m_playState != PLAY_PERIOD_OVER && m_playState != PLAY_GAME_OVER)
        m_playState = PLAY_KICK_SETUP;
    // A clock still at the full period length means that nothing has been played in this quarter,
    // so kick-offs after a score are not announced here.
    if (m_timer.m_gameClock == m_timer.m_periodLength && m_quarter != 4)
        IMatchSound::Get()->AnnouncerStartPlay(ANNOUNCE_KICKOFF, m_quarter, m_down, YardsToGo(), GetTeamID(m_userSide),
                                               m_userSide == m_offence, UserFormationCategory());

    // The calls arrive sorted by user and opponent, while this set-up goes by offence and defence;
    // the lambda translates between the two.
    auto choice = [&](int32_t side, int32_t& f, int32_t& p) {
        f = side == m_userSide ? userFormation : cpuFormation;
        p = side == m_userSide ? userPlay : cpuPlay;
    };
    const Team* kicking = m_sides[m_defence].team;
    const float kickDir = kicking ? kicking->GetDirection() : (m_defence == 0 ? 1.0f : -1.0f);
    int32_t f, p;

    // With kickDir 1 the receivers are set up from five yards on the negative side of midfield and
    // the kickers, below, from Z -1828.8.
    m_scrimmageLine = vector3df(0, 0, -kickDir * KICKOFF_RECEIVERS);
    choice(m_offence, f, p);
    InitSidePlay(m_offence, f, p, clock);
    if (Team* t = m_sides[m_offence].team)
        t->InstantMoveToSnapPosition();

    m_scrimmageLine = vector3df(0, 0, -kickDir * KICKOFF_TEE);
    choice(m_defence, f, p);
    InitSidePlay(m_defence, f, p, clock);
    if (Team* t = m_sides[m_defence].team)
        t->InstantMoveToSnapPosition();

    InitActivablePlayerList();

    Player* kicker = kicking ? kicking->GetPlayerOfRole(ROLE_KICKER, 0) : nullptr;
    if (kicker && m_pBall)
        m_pBall->SetupSnap(kicker, vector3df(0, TEE_HEIGHT, m_scrimmageLine.Z), vector3df(90, 0, 0));
    else
        Logs::warning("[GameplayManager] the kicking formation has no kicker: no ball on the tee");
    IMatchPresentation::Get()->ShowScrimmageLine(false, 0);
    IMatchPresentation::Get()->ShowFirstDownLine(false, 0);
    m_passThrown = false;
}

// Sets up the try after a touchdown, not a punt. m_playKind stays KIND_TRY, which
// Player::IsTeamWithBallControl relies on while the ball is in the air.
void GameplayManager::SetupPuntAfterGoal(int32_t userFormation, int32_t userPlay, int32_t cpuFormation, int32_t cpuPlay,
                                         const MatchClock& clock)
{
    m_down = 1;
    Team* offence = m_sides[m_offence].team;
    const float direction = offence ? offence->GetDirection() : (m_offence == 0 ? 1.0f : -1.0f);
    m_scrimmageLine = vector3df(0, 0, direction * TRY_LINE);
    for (int32_t side : {m_defence, m_offence}) {
        const bool user = side == m_userSide;
        InitSidePlay(side, user ? userFormation : cpuFormation, user ? userPlay : cpuPlay, clock);
        if (Team* t = m_sides[side].team)
            t->InstantMoveToSnapPosition();
    }
    InitActivablePlayerList();

    Player* kicker = offence ? offence->GetPlayerOfRole(ROLE_KICKER, 0) : nullptr;
    // A try counts as a kick only if the loaded play gives the kicker his kicking assignment; a
    // try by run or pass leaves KICKING_NONE.
    m_kickingKind = kicker && kicker->m_nAssignment == Player::ASSIGN_KICKER ? KICKING_FIELD_GOAL : KICKING_NONE;

    Player* center = offence ? offence->GetPlayerOfRoleAndRank(ROLE_CENTER, 0) : nullptr;
    if (center && m_pBall) {
        m_scrimmageLine.X = center->m_vSteerPoint.X;
        m_pBall->SetupSnap(center, m_scrimmageLine, vector3df());
    } else {
        Logs::warning("[GameplayManager] the try formation has no center of rank 0: no snap set up");
    }
    if (m_playState != PLAY_PERIOD_OVER && m_playState != PLAY_GAME_OVER)
        m_playState = PLAY_KICK_SETUP;
    IMatchPresentation::Get()->ShowScrimmageLine(true, m_scrimmageLine.Z);
    IMatchPresentation::Get()->ShowFirstDownLine(false, 0);
    m_passThrown = false;
}

// Chooses whom the user steers on defence and whom he can change to. With the user on offence both
// stay empty. It depends on m_playKind and on filled play lists, so it runs after both sides are
// set up.
void GameplayManager::InitActivablePlayerList()
{
    m_pActivePlayer = nullptr;
    m_activablePlayers.clear();
    if (!IsUserSide(m_defence))
        return;
    Team* user = m_sides[m_userSide].team;
    if (!user)
        return;
    // On a kick-off the kicker is the user's man and the list stays empty, so it offers nobody to
    // change to.
    if (m_playKind == KIND_KICKOFF) {
        m_pActivePlayer = user->GetPlayerOfRole(ROLE_KICKER, 0);
        return;
    }
    // -2 in either field means that no earlier choice is remembered. A remembered role and rank
    // missing from this formation yields no player, and the loop below then falls back to the
    // first lineman or end in play-list order.
    if (m_lastActiveRole != -2 && m_lastActiveRank != -2)
        m_pActivePlayer = user->GetPlayerOfRoleAndRank(m_lastActiveRole, m_lastActiveRank);
    for (int32_t i = 0; i < QBXConstants::PLAYERS_PER_SIDE; ++i) {
        Player* p = user->GetPlayListPlayer(i);
        if (!p)
            continue;
        m_activablePlayers.push_back(p);
        if (!m_pActivePlayer &&
            (p->IsRole(ROLE_DEFENSIVE_LINEMAN) || p->IsRole(ROLE_LEFT_END) || p->IsRole(ROLE_RIGHT_END)))
            m_pActivePlayer = p;
    }
    // The sort is stable, so players the comparison treats as equal keep their play-list order
    // from one set-up to the next.
    std::stable_sort(m_activablePlayers.begin(), m_activablePlayers.end(), Player::ByDefenseLine);
}

void GameplayManager::ResetPlay()
{
    GameplaySpeedManager* speed = GameplaySpeedManager::GetInstance();
    if (speed->m_current != QBXConstants::ANIM_SPEED_NORMAL && speed->m_target != 1.0f) {
        // No ramp time: the next step sets normal speed at once.
        speed->m_start = speed->m_current;
        speed->m_target = 1.0f;
        speed->m_duration = 0;
        speed->m_remaining = 0;
    }
    m_playResult = RESULT_NONE;
    SetHighlightOpponent(nullptr);
    IMatchInput::Get()->ResetPosition();
    m_interceptionTried = false;
    // A play that ended in the end zone with the ball picked up leaves the
    // flag set: each play starts with the ball never loose.
    m_ballWasLoose = false;
    m_pFumbler = nullptr;
    m_snapFlag = false;
    m_passDeflected = false;
    m_offenceSnapReady = false;

    Team* home = m_sides[0].team;
    Team* away = m_sides[1].team;
    if (home)
        home->ResetAIState();
    if (away)
        away->ResetAIState();
    if (home)
        home->GetPool().GetModelCache().ResetCache();
    if (home)
        home->GetPool().ClearPlayersFromPlayList();
    if (away)
        away->GetPool().ClearPlayersFromPlayList();
    if (away)
        away->GetPool().GetModelCache().ResetCache();

    // With no last steered player, IsUnderHumanAI is false for everyone until one is chosen again.
    Player::s_pLastUnderHumanAI = nullptr;
    IMatchInput::Get()->InitController();
    Tackle::GetInstance()->ResetAll();
    AITimer::Reset();
    AIBaseState::ResetActiveFights();
    AIBaseState::s_bAction = false;
    // The behaviour states are shared objects that outlive a play, so what they remember has to be
    // cleared separately from the players.
    ResetPlayStates();
    IMatchPresentation::Get()->SetDirectionArrowFlag(false);

    if (m_pBall) {
        // A holder left from the last play is parted from the ball before its flags are reset and
        // before the set-up puts it down for the new play.
        if (Player* holder = m_pBall->GetHolder())
            Ball::LeaveOnGroundNow(holder, m_pBall);
        m_pBall->ResetPlayFlags();
    }
}
