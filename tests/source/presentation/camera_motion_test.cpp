// The camera's follow point and eased motion profiles.
#include <gtest/gtest.h>

#include "ai/AIBaseState.h"
#include "match/Ball.h"
#include "presentation/FollowerTarget.h"
#include "match/GameplayManager.h"
#include "presentation/MotionProfile.h"

using vdr::core::vector3df;

namespace
{
struct Point : public ITargetable
{
    vector3df p;
    const vector3df* GetPosition() const override { return &p; }
};

// Setup() comes last because the phase times follow from the distance, speed and acceleration set
// before it.
MotionProfile makeProfile(const vector3df& from, const vector3df& to, float speed, float acceleration)
{
    MotionProfile m;
    m.SetPositions(from, to);
    m.SetSpeed(speed);
    m.SetAcceleration(acceleration);
    m.Setup();
    return m;
}

TEST(MotionProfile, PhaseTimesOfTheCameraExamples)
{
    struct Case
    {
        float distance, speed, acceleration;
        float t1, t2, total;
    };
    // Reaching 1000 at 2000 takes 0.5 and both ramps together cover 500, so 3000 leaves 2500 to
    // cruise: 2.5. Without a cruise, the ramp lasts sqrt(distance / acceleration): sqrt(180 /
    // 2000) = 0.3. The last row therefore peaks at about 1732, above its set speed.
    const Case cases[] = {
        {180, 1000, 2000, 0.3f, 0.3f, 0.6f},                    // the half turn: triangular
        {500, 4500, 2000, 0.5f, 0.5f, 1.0f},                    // a look-at move: triangular
        {3000, 1000, 2000, 0.5f, 3.0f, 3.5f},                   // cruise of 2.5
        {1500, 1000, 2000, 0.8660254f, 0.8660254f, 1.7320508f}, // cruise of exactly 1 is triangular
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        MotionProfile m = makeProfile(vector3df(0, 0, 0), vector3df(c.distance, 0, 0), c.speed, c.acceleration);
        EXPECT_NEAR(m.m_accelerationEnd, c.t1, 1e-5);
        EXPECT_NEAR(m.m_decelerationStart, c.t2, 1e-5);
        EXPECT_NEAR(m.m_totalTime, c.total, 1e-5);
        // Continuous, monotonic, ending on the end.
        float last = -1;
        // The small slack in the comparison allows for float rounding between neighbouring
        // samples; the motion may not run backwards otherwise.
        for (float t = 0; t <= c.total; t += c.total / 64) {
            const float x = m.Update(t).m_currentPosition.X;
            EXPECT_GE(x, last - 1e-3f);
            last = x;
        }
        EXPECT_NEAR(m.Update(c.total).m_currentPosition.X, c.distance, c.distance * 1e-5f);
        EXPECT_NEAR(m.Update(c.total / 2).m_currentPosition.X, c.distance / 2, c.distance * 1e-4f) << "symmetric";
    }
}

TEST(MotionProfile, OutsideTheMotionAndZeroDistance)
{
    MotionProfile m = makeProfile(vector3df(1, 2, 3), vector3df(101, 2, 3), 1000, 2000);
    EXPECT_EQ(m.Update(-0.5f).m_currentPosition, vector3df(1, 2, 3));
    EXPECT_EQ(m.Update(99).m_currentPosition, vector3df(101, 2, 3));

    // With no distance the total time is 0, so Update must give the position without dividing by a
    // phase length.
    MotionProfile still = makeProfile(vector3df(5, 5, 5), vector3df(5, 5, 5), 1000, 2000);
    EXPECT_EQ(still.m_totalTime, 0.0f);
    EXPECT_EQ(still.Update(0).m_currentPosition, vector3df(5, 5, 5));
    EXPECT_EQ(still.Update(0.1f).m_currentPosition, vector3df(5, 5, 5));
}

struct FollowerFixture : public ::testing::Test
{
    // The ball pointer is static and the test's ball is a local, so it is cleared here lest the
    // next test see a dead object.
    ~FollowerFixture() override { AIBaseState::s_pBall = nullptr; }
};

TEST_F(FollowerFixture, SpeedGrowsWithTheSquareOfTheDistanceAndTheStepIsCapped)
{
    struct Case
    {
        float distance;
        int dt;
        float moved;
    };
    // The speed is 0.00006 * distance squared per ms: 300 gives 5.4, so 10 ms move 54. A frame
    // counts for 50 ms at most, so 80 ms move no further than 50. At 1000 the formula would give
    // 60, but the speed stops at 20, hence 200.
    const Case cases[] = {
        {300, 50, 270}, {300, 80, 270}, {300, 10, 54}, {100, 10, 6}, {1000, 10, 200}, {0, 20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance * 1000 + c.dt);
        Point target;
        target.p = vector3df(0, 0, c.distance);
        FollowerTarget f;
        f.SetTarget(&target);
        const MatchClock now{c.dt, static_cast<uint32_t>(c.dt), 1, 0};
        vector3df v;
        // Asked before Update, since the move shortens the distance that the speed depends on.
        f.ComputeDisplacementSpeed(v);
        f.Update(now);
        EXPECT_NEAR(f.GetPosition()->Z, c.moved, 1e-3);
        EXPECT_NEAR(v.Z * static_cast<float>(std::min(c.dt, 50)), c.moved, 1e-3);
    }
}

TEST_F(FollowerFixture, ItSitsOnTheBallDuringAForwardPassAndHoldsWithoutTarget)
{
    Ball ball;
    ball.m_state = Ball::STATE_PASS;
    ball.m_vPosition = vector3df(10, 300, 20);
    AIBaseState::s_pBall = &ball;
    FollowerTarget f;
    f.m_offset = vector3df(0, 1, 0);
    // The clock is all zeros and there is no target, so the point reaches the ball plus the offset
    // at once, not by an eased step.
    f.Update(MatchClock{});
    EXPECT_EQ(*f.GetPosition(), vector3df(10, 301, 20));

    ball.m_state = Ball::STATE_CARRIED;
    const MatchClock now{20, 20, 1, 0};
    f.Update(now);
    EXPECT_EQ(*f.GetPosition(), vector3df(10, 301, 20));
}
} // namespace
