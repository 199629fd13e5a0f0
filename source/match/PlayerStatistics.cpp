// A player's statistics counters, his pressure and coverage scores, the pass
// and block-fight outcomes, and the meet point of a pursuit.
#include "Player.h"

#include <algorithm>

#include "ai/AIBaseState.h"
#include "ai/AIStateSkeletons.h"
#include "GameRand.h"
#include "GameplayManager.h"
#include "IPlayerModel.h"
#include "PlayerStats.h"
#include "app/QBXConstants.h"
#include "StatsComputation.h"
#include "data/Structs.h"
#include "Team.h"
#include "vdrTypes.h"

using vdr::core::vector3df;

// ---------------------------------------------------------------------------
// Counters. The yards of a play count as they were gained, a loss too, so
// that a player's and a team's yards are the sums of the gains shown.

void Player::PassingStats_IncTentative(bool completed, float yards, bool touchdown)
{
    if (!m_pStats)
        return;
    ++m_pStats->passAttempts;
    if (completed)
        ++m_pStats->completions;
    m_pStats->passingYards += yards;
    if (touchdown)
        ++m_pStats->passingTouchdowns;
}

void Player::PassingStats_IncInterception()
{
    if (!m_pStats)
        return;
    // An interception is itself an attempt, so calling PassingStats_IncTentative for the same pass
    // as well would count it twice.
    ++m_pStats->passAttempts;
    ++m_pStats->interceptionsThrown;
}

void Player::PassingStats_IncSacked(float yardsLost)
{
    if (!m_pStats)
        return;
    // The loss is also kept in sackYards, so that PlayersStats::MergeStats can give it back: after
    // 250 yards and a sack of 8, this holds 242, sackYards 8, and the merge adds 250.
    m_pStats->passingYards -= yardsLost;
    MatchStatsHalf* half = m_pTeam ? m_pTeam->GetStats() : nullptr;
    // Without a team, or with an index outside 0..59, only the passing yards change.
    if (half && m_nRosterIndex >= 0 && m_nRosterIndex < MatchStatsHalf::PLAYER_COUNT)
        half->sackYards[m_nRosterIndex] += yardsLost;
}

void Player::RushingStats_IncTentative(float yards, bool touchdown)
{
    if (!m_pStats)
        return;
    ++m_pStats->rushingAttempts;
    m_pStats->rushingYards += yards;
    if (touchdown)
        ++m_pStats->rushingTouchdowns;
}

void Player::ReceivingStats_IncTentative(float yards, bool touchdown)
{
    if (!m_pStats)
        return;
    ++m_pStats->receptions;
    m_pStats->receivingYards += yards;
    if (touchdown)
        ++m_pStats->receivingTouchdowns;
}

void Player::DefenceStats_IncTackle()
{
    if (m_pStats)
        ++m_pStats->tackles;
}

void Player::DefenceStats_IncSack()
{
    if (m_pStats)
        ++m_pStats->sacks;
}

void Player::DefenceStats_IncInterception(bool)
{
    if (m_pStats)
        ++m_pStats->interceptions;
}

// ---------------------------------------------------------------------------
// Scores

namespace
{
//! An opponent held by a fight or a tackle does not count for the scores.
bool isHeld(const Player* p)
{
    return p->IsBlocked();
}
} // namespace

// Scores the first opponent in the list who is neither held nor screened; PassResult reads the
// score from the passer.
void Player::UpdatePressureScore(const MatchClock& clock)
{
    m_nPressureScore = 0;
    for (Player* other : GetProximityPlayerList(clock)) {
        if (isHeld(other))
            continue;
        const float d = m_vPosition.getDistanceFromSQ(other->m_vPosition);
        // Stopping here counts on the list running from nearest to farthest; otherwise a closer
        // opponent later in it would be missed.
        if (d >= QBXConstants::PRESSURE_MEDIUM_MAX_DIST_SQ)
            return;
        if (IsSomeoneBetweenUs(other, clock))
            continue;
        m_nPressureScore = d < QBXConstants::PRESSURE_HIGH_MAX_DIST_SQ ? 2 : 1;
        return;
    }
}

// The first opponent not held settles the score alone, even if he is screened or too far away to
// score.
void Player::UpdateCoverageScore(const MatchClock& clock)
{
    m_nCoverageScore = 0;
    for (Player* other : GetProximityPlayerList(clock)) {
        if (isHeld(other))
            continue;
        const float d = m_vPosition.getDistanceFromSQ(other->m_vPosition);
        if (d < QBXConstants::COVERAGE_HIGH_MAX_DIST_SQ)
            m_nCoverageScore = 2;
        else if (d < QBXConstants::COVERAGE_MEDIUM_MAX_DIST_SQ)
            m_nCoverageScore = 1;
        return;
    }
}

bool Player::BlitzingQB(const MatchClock& clock)
{
    if (IsTeamWithBallControl(m_pTeam))
        return false;
    Team* other = GetOppositeTeam();
    Player* qb = other ? other->GetQBPlayer() : nullptr;
    if (!qb)
        return false;
    const vector3df toQB = qb->m_vPosition - m_vPosition;
    // A positive dot product means moving towards the quarterback; standing still gives 0 and
    // fails.
    return toQB.getLengthSQ() < QBXConstants::PRESSURE_HIGH_MAX_DIST_SQ && GetMotionVector().dotProduct(toQB) > 0 &&
           !IsSomeoneBetweenUs(qb, clock);
}

// ---------------------------------------------------------------------------
// Duel outcomes

int32_t StatsComputation::PassResult(const Player* passer, const Player* receiver)
{
    // A missing player or roster entry rates 0. Ratings of 70 and 50 give a base of 60, the
    // completion chance in percent when nothing interferes.
    const int32_t passing = passer && passer->m_pRoster ? passer->m_pRoster->passing : 0;
    const int32_t catching = receiver && receiver->m_pRoster ? receiver->m_pRoster->catching : 0;
    const int32_t base = vdr::core::sat_cast<int32_t>(static_cast<float>(passing + catching) * 0.5f);

    int32_t cover = 0;
    if (receiver) {
        auto rating = [](const Player* d, bool second) {
            if (!d || !d->m_pRoster)
                return 0;
            return static_cast<int>(second ? d->m_pRoster->coverageB : d->m_pRoster->coverageA);
        };
        const int32_t post = receiver->m_nPost;
        // The best rating among the man defender and the two zone defenders counts, the second
        // zone defender by coverageB.
        cover = std::max(cover, rating(AIDCheckManState::GetLinkedDefender(post), false));
        Player* z1 = nullptr;
        Player* z2 = nullptr;
        if (AIDCheckZoneState::GetZoneDefenders(post, z1, z2)) {
            cover = std::max(cover, rating(z1, false));
            cover = std::max(cover, rating(z2, true));
        }
    }

    const int32_t score = receiver ? receiver->m_nCoverageScore : 0;
    if (score == 1 || score == 2) {
        // With base 60, cover 70 and score 1, adj is -20: rolls 0-19 give interference, 20-79 a
        // deflection, and 80-99 go on to the completion roll. An adj of 0 or more skips the
        // contest.
        const int32_t adj = score == 1 ? base - 10 - cover : base - 30 - cover;
        const int32_t k = score == 1 ? 20 : 10;
        if (adj < 0) {
            const int32_t r = GameRand() % 100;
            if (r < -adj)
                return PASS_INTERFERENCE;
            if (r < 100 - k)
                return PASS_DEFLECTION;
        }
    }
    int32_t r = GameRand() % 100;
    const int32_t pressure = passer ? passer->m_nPressureScore : 0;
    // Low rolls complete the pass, so pressure redraws them from a higher range. With base 60,
    // pressure 1 redraws 0-19 into 10-109, and the chance falls from 60 to 50 percent; pressure 2
    // redraws 0-39 into 20-119, leaving 36.
    if (pressure == 1 && r <= 19)
        r = GameRand() % 100 + 10;
    else if (pressure == 2 && r <= 39)
        r = GameRand() % 100 + 20;
    return r < base ? PASS_COMPLETION : PASS_INCOMPLETION;
}

int32_t StatsComputation::BlockFightResult(int32_t first, int32_t second)
{
    const GameplayManager* g = GameplayManager::GetInstance();
    // The bonus goes to the user's side, so first must be the offence's rating and second the
    // defence's.
    const int32_t bonus = g->m_difficulty == 0 ? 10 : (g->m_difficulty == 1 ? 5 : 0);
    if (g->m_userSide == g->m_offence)
        first += bonus;
    else
        second += bonus;
    const int32_t r = GameRand() % 100;
    const int32_t diff = first - second;
    int32_t lose, win;
    // Both bounds are inclusive and tested in turn: for a diff of -20, rolls 0-24 let the first
    // win, 25-59 the second, and 60-99 decide nothing. A diff of exactly -10 falls in the next
    // band.
    if (diff < -10) {
        lose = 24;
        win = 59;
    } else if (diff <= -6) {
        lose = 29;
        win = 44;
    } else if (diff <= -1) {
        lose = 34;
        win = 34;
    } else if (diff <= 4) {
        lose = 39;
        win = 29;
    } else if (diff <= 9) {
        lose = 49;
        win = 24;
    } else {
        lose = 64;
        win = 19;
    }
    if (r <= lose)
        return FIGHT_FIRST_WINS;
    if (r <= win)
        return FIGHT_SECOND_WINS;
    return FIGHT_UNDECIDED;
}

// ---------------------------------------------------------------------------
// Meet point

vector3df Player::GetMeetPoint(Player* runner, const MatchClock& clock)
{
    const vector3df P = runner->m_vPosition;
    if (!IsInField(P.X, P.Z, 0))
        return P;
    const vector3df V = runner->GetMotionVector();
    const vector3df S = runner->m_vSpeed;

    // tx and tz are the times until his present motion takes him to a sideline or to the end zone;
    // an axis without motion stays at BIG.
    const float BIG = 10000000.0f;
    float tx = BIG;
    if (V.X != 0) {
        const float limit = V.X < 0 ? QBXConstants::FIELD_X_LOWER_LIMIT : QBXConstants::FIELD_X_HIGHER_LIMIT;
        tx = (limit - P.X) / V.X;
    }
    float tz = BIG;
    bool tzValid = true;
    if (V.Z != 0) {
        const float endZ = runner->m_pTeam ? runner->m_pTeam->GetEndZone().Z : QBXConstants::ENDZONE_ZVALUE;
        tz = (endZ - P.Z) / V.Z;
        tzValid = tz > 0;
    }
    const float T0 = (tzValid && tz < tx) ? tz : tx;
    if (T0 <= 0.1f)
        return P + V * static_cast<float>(clock.dtScaled);
    float T = T0;
    float step;
    // Without motion there is no such time, so the search is capped and takes fixed steps of
    // 10000.
    if (T > 1000000.0f) {
        T = 1000000.0f;
        step = 10000.0f;
    } else {
        step = T / 100.0f;
    }

    const float k = GetMotionVector().getLengthSQ();
    const vector3df D = P - m_vPosition;
    auto reachable = [&](float t) {
        if (t <= 0)
            return false;
        // The velocity this player needs to be at the runner's place after t. For a standing
        // runner 300 away and an own speed of 3, t = 100 needs exactly 3 and fails the strict
        // test.
        const vector3df need = (D + S * t) / t;
        return k > need.getLengthSQ();
    };

    float t = step;
    while (t <= T && !reachable(t))
        t += step;
    // Brackets the first sample that passed. In the same example that is t = 10000, so the halving
    // starts from 0 and 10000 and closes in on 100. If none passed, hi lies just beyond T.
    float lo = std::max(t - step, 0.0f);
    float hi = t;
    float result = hi;
    for (;;) {
        const float width = hi - lo;
        const float mid = (lo + hi) / 2.0f;
        const bool ok = reachable(mid);
        if (ok)
            hi = mid;
        else
            lo = mid;
        if (width < QBXConstants::MEET_POINT_PRECISION) {
            result = ok ? mid : hi;
            break;
        }
    }
    return P + V * result;
}

bool Player::IsPointReachableIn(const vector3df& point, int32_t time, int32_t speedMode)
{
    // The mode is swapped only for the GetCurrentMaxSpeed call and put back before any return; -2
    // asks about the present mode.
    const int32_t saved = m_nSpeedMode;
    if (speedMode != -2)
        m_nSpeedMode = speedMode;
    const float max = GetCurrentMaxSpeed();
    m_nSpeedMode = saved;
    if (max == 0.0f)
        return false;
    const float need = time > 0 ? point.getDistanceFrom(m_vPosition) / static_cast<float>(time) : 0.0f;
    return max > need;
}
