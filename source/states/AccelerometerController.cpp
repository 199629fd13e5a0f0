/*
 * Turns the tilt of the device into the ball carrier's run direction and nudges that run towards
 * gaps between nearby opponents. Pitch and yaw are measured from the reference that
 * FreezeReference stores, clamped to the maximum tilt and stretched to 90 degrees. update must run
 * before ApplyAI: it picks the carrier and the direction that ApplyAI works from. The results
 * leave through the static fields Player::s_vDirection and Player::s_fDirectionDelta.
 */
#include "AccelerometerController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ai/AIBaseState.h"
#include "app/AccelerometerBase.h"
#include "app/AccelerometerSDL.h"
#include "app/Application.h"
#include "match/Ball.h"
#include "app/Float.h"
#include "match/Player.h"
#include "app/QBXConstants.h"
#include "match/Team.h"
#include "vdrTypes.h"

using vdr::core::sat_cast;
using vdr::core::vector3d;

namespace
{
//! Half the width of the cone that obstacle avoidance looks into (degrees).
constexpr float AVOID_HALF_CONE = 30.0f;
//! Narrowest gap worth running into (degrees).
constexpr float MIN_GAP = 10.0f;
//! How far ahead an opponent's velocity is projected (ms).
constexpr float LOOK_AHEAD = 30.0f;

//! Truncated toward zero, then brought into -180..179.
int wrapDegrees(float relative)
{
    // The relative angles arrive with negatives lifted by 360, so 345 comes back as -15 and 180
    // becomes -180. One subtraction is enough for inputs below 540.
    int v = sat_cast<int>(relative);
    if (v >= 180)
        v -= 360;
    return v;
}

int clampTilt(int v, int maximum)
{
    return v < -maximum ? -maximum : v > maximum ? maximum : v;
}

//! The edge of an interval nearer to 0, truncated: max below 0, else min.
int nearEdge(const Wall& w)
{
    return sat_cast<int>(w.max < 0.0f ? w.max : w.min);
}

bool containsZero(const Wall& w)
{
    return w.min <= 0.0f && 0.0f <= w.max;
}
} // namespace

// out must not be this same wall, because it is overwritten before min and max are tested. A wall
// 0..10 given 5..20 yields 0..20, and given -5..3 yields -5..10.
bool Wall::MergeOrCreateNew(float lo, float hi, Wall& out) const
{
    out = Wall(lo, hi);
    if (min <= lo && lo <= max) {
        out = Wall(min, max > hi ? max : hi);
        return true;
    }
    if (lo < min && min <= hi && hi <= max) {
        out = Wall(lo, max);
        return true;
    }
    return false;
}

bool ByProximity::operator()(const Wall& a, const Wall& b) const
{
    // Two gaps that meet at 0 both contain it, so the containsZero tests would favour whichever is
    // asked about first. Here the lower one, such as -30..0 beside 0..30, goes first in either
    // order of asking.
    if ((a.min == 0.0f && b.max == 0.0f) || (b.min == 0.0f && a.max == 0.0f))
        return a.min < b.min;
    if (containsZero(a))
        return true;
    if (containsZero(b))
        return false;
    return std::abs(nearEdge(a)) < std::abs(nearEdge(b));
}

void sortByProximity(std::vector<Wall>& gaps)
{
    for (std::size_t i = 1; i < gaps.size(); ++i) {
        const Wall g = gaps[i];
        std::size_t j = i;
        // The index bound ends the walk whatever the ordering answers, so two gaps that each claim
        // to come first cannot push it out of the vector.
        while (j > 0 && ByProximity()(g, gaps[j - 1])) {
            gaps[j] = gaps[j - 1];
            --j;
        }
        gaps[j] = g;
    }
}

AccelerometerController* AccelerometerController::GetInstance()
{
    // The accelerometer is read from the application on the first call only, so it has to be in
    // place by then.
    static AccelerometerController instance(Application::GetInstance()->m_accelerometer);
    return &instance;
}

AccelerometerController::AccelerometerController(AccelerometerBase* accelerometer, int maximumTilt)
    : m_accelerometer(accelerometer), m_maximumTilt(maximumTilt)
{}

float AccelerometerController::getX() const
{
    return m_accelerometer ? -100.0f * m_accelerometer->m_y : 0.0f;
}

float AccelerometerController::getY() const
{
    return m_accelerometer ? -100.0f * m_accelerometer->m_z : 0.0f;
}

float AccelerometerController::getZ() const
{
    return m_accelerometer ? 100.0f * m_accelerometer->m_x : 0.0f;
}

float AccelerometerController::getPitch() const
{
    return m_accelerometer ? m_accelerometer->m_pitch * Float::TO_DEGREE_FACTOR - 90.0f : 0.0f;
}

float AccelerometerController::getYaw() const
{
    return m_accelerometer ? m_accelerometer->m_yaw * Float::TO_DEGREE_FACTOR : 0.0f;
}

float AccelerometerController::getRelativePitch() const
{
    const float r = getPitch() - m_pitchReference;
    // With a reference of 20, a reading of 5 gives -15 and is returned as 345.
    return r < 0.0f ? r + 360.0f : r;
}

float AccelerometerController::getRelativeYaw() const
{
    const float r = getYaw() - m_yawReference;
    return r < 0.0f ? r + 360.0f : r;
}

// Makes the present attitude neutral: until the device moves, both relative angles are 0 and
// ControllerDirection gives the zero vector.
void AccelerometerController::FreezeReference()
{
    m_pitchReference = getPitch();
    m_yawReference = getYaw();
}

void AccelerometerController::ApplySetting(int value)
{
    // The sign is dropped and the size held to 30..90, so 0 becomes 30 and -45 becomes 45. The
    // lower bound also keeps the division by m_maximumTilt in ControllerDirection away from zero.
    int v = std::abs(value);
    if (v > 90)
        v = 90;
    if (v < 30)
        v = 30;
    m_maximumTilt = v;
}

void AccelerometerController::ControllerDirection(vector3d<float>& out)
{
    const int p = clampTilt(wrapDegrees(getRelativePitch()), m_maximumTilt);
    const int y = clampTilt(wrapDegrees(getRelativeYaw()), m_maximumTilt);
    // Both axes must be inside the dead zone; once one leaves it, the other keeps its small value
    // as well.
    if (std::abs(p) <= DEAD_ZONE && std::abs(y) <= DEAD_ZONE) {
        out = vector3d<float>(0.0f, 0.0f, 0.0f);
        return;
    }
    // The output holds angles in degrees, not a unit direction. With a maximum of 60 the factor is
    // 1.5, so a tilt of 40 gives 60 and a tilt of 60 or more gives 90.
    const float f = 90.0f / static_cast<float>(m_maximumTilt);
    out = vector3d<float>(static_cast<float>(sat_cast<int>(static_cast<float>(p) * f)), 0.0f,
                          static_cast<float>(sat_cast<int>(static_cast<float>(y) * f)));
}

void AccelerometerController::update(double)
{
    m_steered = AIBaseState::s_pBall ? AIBaseState::s_pBall->GetHolder() : nullptr;
    if (!m_steered)
        return;
    ControllerDirection(m_direction);
    const Team* team = m_steered->GetMyTeam();
    const float d = team ? team->GetDirection() : 1.0f;
    if (m_direction.X == 0.0f && m_direction.Y == 0.0f && m_direction.Z == 0.0f) {
        Player::s_vDirection = vector3d<float>(0.0f, 0.0f, 100.0f * d);
        return;
    }
    // Only the pitch angle in X turns the run; yaw alone leaves it straight ahead. At 30 degrees
    // the result is about (50, 0, 86.6) times d, always of length 100 before d is applied.
    const double theta = static_cast<double>(m_direction.X) * static_cast<double>(Float::PI) / 180.0;
    Player::s_vDirection = vector3d<float>(static_cast<float>(100.0 * d * std::sin(theta)), 0.0f,
                                           static_cast<float>(100.0 * d * std::cos(theta)));
}

void AccelerometerController::ApplyAI(const MatchClock& clock)
{
    if (!m_steered)
        return;
    std::vector<Wall> walls;
    for (Player* opponent : m_steered->GetProximityPlayerList(clock)) {
        if (!opponent)
            continue;
        const vector3d<float> rel = opponent->m_vPosition - m_steered->m_vPosition;
        const float a = AngleBetween2Vector(m_direction, rel);
        if (std::abs(sat_cast<int>(a)) > static_cast<int>(AVOID_HALF_CONE))
            continue;
        const vector3d<float> future = rel + opponent->m_vSpeed * LOOK_AHEAD;
        const float b = a + AngleBetween2Vector(rel, future);
        // A wall spans the opponent's bearing now and his projected one, put in order: a bearing
        // of 5 that shifts by -8 gives -3..5.
        walls.push_back(Wall(a < b ? a : b, a < b ? b : a));
    }
    if (walls.empty())
        return;

    // Walls by their lower bound; the gaps of -30..30 between them.
    std::stable_sort(walls.begin(), walls.end(), ByMinValue());
    // Walls -10..0 and 12..20 leave the gaps -30..-10, 0..12 and 20..30, with lo moving to 0 after
    // the first wall.
    std::vector<Wall> gaps;
    float lo = -AVOID_HALF_CONE;
    for (std::size_t i = 0; i < walls.size(); ++i) {
        const Wall& w = walls[i];
        if (w.min <= lo)
            continue;
        gaps.push_back(Wall(lo, w.min));
        if (i + 1 == walls.size()) {
            if (w.max < AVOID_HALF_CONE)
                gaps.push_back(Wall(w.max, AVOID_HALF_CONE));
        } else {
            const Wall& next = walls[i + 1];
            lo = next.min > w.max ? w.max : next.max;
        }
    }
    if (gaps.empty()) {
        Player::s_fDirectionDelta = 0.0f;
        return;
    }
    sortByProximity(gaps);
    // The nearest gap that is wide enough wins, and the run aims at its middle: 0..12 gives 6,
    // hence 6/90 of the range. If none is wide enough, the delta keeps its previous value.
    for (const Wall& g : gaps) {
        if (g.max - g.min >= MIN_GAP) {
            Player::s_fDirectionDelta = (g.min + g.max) * 0.5f / 90.0f * QBXConstants::ACCELEROMETER_DIRECTION_RANGE;
            return;
        }
    }
}
