// The accelerometer's angles and its drag emulation, the interface
// orientation's coordinates and deferred requests, and the tilt controller:
// angles to directions, settings, the carrier's run, obstacle avoidance.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "states/AccelerometerController.h"
#include "app/AccelerometerSDL.h"
#include "app/DeviceDetection.h"
#include "app/EventManager.h"
#include "app/Float.h"
#include "app/GameEvents.h"
#include "MatchWorld.h"
#include "app/UIOrientationBase.h"

namespace
{
using vdr::core::vector3d;

struct Reading
{
    float x, y, z;
};

// EXPECT_FLOAT_EQ allows for rounding and takes -0 and 0 as equal, which matters for readings made
// by negating an offset of 0.
void expectReading(const AccelerometerBase& a, Reading r)
{
    EXPECT_FLOAT_EQ(a.m_x, r.x);
    EXPECT_FLOAT_EQ(a.m_y, r.y);
    EXPECT_FLOAT_EQ(a.m_z, r.z);
}

// The reading (0, 0, -1) comes up twice and gives opposite pitches, because its sign is taken from
// the pitch before it. The order of the calls is therefore part of the test: the reading between
// them exists to make the previous pitch positive.
TEST(Accelerometer, AnglesKeepTheirSideWhenTheDivisorVanishes)
{
    AccelerometerBase a;
    EXPECT_FLOAT_EQ(a.m_pitch, -Float::HALF_PI) << "(0, 0, 0) at start";
    EXPECT_FLOAT_EQ(a.m_yaw, -Float::HALF_PI);

    a.moved(0.0f, 0.0f, -1.0f);
    EXPECT_FLOAT_EQ(a.m_pitch, -Float::HALF_PI) << "previous pitch not above 0";
    EXPECT_FLOAT_EQ(a.m_yaw, Float::PI);
    EXPECT_FLOAT_EQ(a.m_prevYaw, -Float::HALF_PI);

    a.moved(0.0f, 0.5f, 0.5f); // pitch atan2(0.5, 0.5)
    EXPECT_FLOAT_EQ(a.m_pitch, Float::PI / 4);
    a.moved(0.0f, 0.0f, -1.0f);
    EXPECT_FLOAT_EQ(a.m_pitch, Float::HALF_PI) << "previous pitch above 0";
    EXPECT_FLOAT_EQ(a.m_prevPitch, Float::PI / 4);
}

// Events are raised straight into a manager of the fixture's own, without an application. It is
// declared before accel, which holds its address, so it is built first and destroyed last.
class DragTest : public ::testing::Test
{
protected:
    void button(int32_t b, bool pressed, int16_t x, int16_t y)
    {
        EvMouseButton e(b, pressed, x, y);
        events.raise(e);
    }
    void move(int16_t x, int16_t y)
    {
        EvMouseMove e(x, y);
        events.raise(e);
    }

    EventManager events;
    AccelerometerSDL accel{&events};
};

TEST_F(DragTest, MiddleButtonDragTiltsTheDevice)
{
    struct Case
    {
        int16_t dx, dy;
        Reading r;
    };
    const Case cases[] = {
        {0, 0, {0.0f, 0.0f, -1.0f}},    {50, 0, {0.0f, -0.5f, -0.5f}},   {150, 0, {0.0f, -1.0f, 0.0f}},
        {-150, 0, {0.0f, 1.0f, 0.0f}},  {0, 50, {-0.5f, 0.0f, -0.5f}},   {0, -300, {1.0f, 0.0f, 0.0f}},
        {60, 80, {-0.8f, -0.6f, 0.0f}}, {30, 40, {-0.4f, -0.3f, -0.5f}}, {200, 200, {-1.0f, -1.0f, 0.0f}},
    };
    button(1, true, 200, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        // Offsets count from the point of the press, not from the last move, so the cases do not
        // build on one another.
        move(static_cast<int16_t>(200 + c.dx), static_cast<int16_t>(100 + c.dy));
        expectReading(accel, c.r);
    }
    // Letting go puts the device back flat, wherever the pointer is at that moment.
    button(1, false, 0, 0);
    expectReading(accel, {0.0f, 0.0f, -1.0f});
    move(250, 100); // no drag under way
    expectReading(accel, {0.0f, 0.0f, -1.0f});
}

TEST_F(DragTest, OtherButtonsNeitherStartNorEndADrag)
{
    // A reading that shows up both mistakes: a drag started by another button would change it on
    // the move, and a drag ended by one would set it to (0, 0, -1).
    accel.moved(0.25f, 0.25f, 0.25f);
    for (int32_t b : {0, 2}) {
        button(b, true, 0, 0);
        move(50, 0);
        button(b, false, 0, 0);
    }
    expectReading(accel, {0.25f, 0.25f, 0.25f});

    // setWide replaces the reading at once, in both directions, without any drag.
    accel.setWide(true);
    expectReading(accel, {-0.5f, 0.0f, 0.0f});
    EXPECT_TRUE(accel.m_wide);
    accel.setWide(false);
    expectReading(accel, {0.0f, -0.5f, 0.0f});
}

// --- orientation ---

TEST(Orientation, ConversionRoundTripsOverTheWholeScreen)
{
    // Both axes run to 480 because either one can be the long side, depending on the orientation.
    // Mismatches are counted so that a broken conversion gives one failure and not thousands.
    UIOrientationIPhone o;
    for (auto which : {UIOrientationBase::ORIENTATION_0, UIOrientationBase::ORIENTATION_1}) {
        o.m_orientation = which;
        int mismatches = 0;
        for (short x = 0; x <= 480; ++x)
            for (short y = 0; y <= 480; ++y) {
                Point2D<short> p(x, y);
                o.ConvertCoord(p);
                o.InverseConvertCoord(p);
                mismatches += p != Point2D<short>(x, y);
            }
        EXPECT_EQ(mismatches, 0) << "orientation " << which;
    }
    // A round trip would also succeed if both conversions did nothing, so fixed points settle the
    // direction: (10, 20) becomes (20, 320 - 10) in one orientation and (480 - 20, 10) in the
    // other.
    Point2D<short> p(10, 20);
    o.m_orientation = UIOrientationBase::ORIENTATION_0;
    o.ConvertCoord(p);
    EXPECT_EQ(p, Point2D<short>(20, 310));
    o.m_orientation = UIOrientationBase::ORIENTATION_1;
    p = Point2D<short>(10, 20);
    o.ConvertCoord(p);
    EXPECT_EQ(p, Point2D<short>(460, 10));
}

// Being enabled is not enough and neither is an update alone: the request is kept through the
// disabled update and takes effect at the first update after enabling.
TEST(Orientation, RequestWaitsWhileDisabledUntilEnabledAndUpdated)
{
    UIOrientationIPhone o;
    o.m_enabled = false;
    o.SetUIOrientation(UIOrientationBase::ORIENTATION_1);
    o.update(16);
    EXPECT_EQ(o.GetUIOrientation(), UIOrientationBase::ORIENTATION_0);
    o.m_enabled = true;
    EXPECT_EQ(o.GetUIOrientation(), UIOrientationBase::ORIENTATION_0) << "not before the update";
    o.update(16);
    EXPECT_EQ(o.GetUIOrientation(), UIOrientationBase::ORIENTATION_1);
    EXPECT_FALSE(o.m_pending);
    EXPECT_EQ(DeviceDetection::GetModel(), -1);
}

// --- tilt controller ---

class TiltTest : public ::testing::Test
{
protected:
    // The direction starts at (7, 7, 7), which no tilt in these tests gives, so an update that
    // should leave it alone can be checked. Both Player values are static and would otherwise
    // carry over from an earlier test.
    TiltTest()
    {
        // Pitch -90 and yaw 0 degrees: references then give relative angles exactly.
        accel.m_pitch = 0.0f;
        accel.m_yaw = 0.0f;
        Player::s_vDirection = vector3d<float>(7.0f, 7.0f, 7.0f);
        Player::s_fDirectionDelta = 0.0f;
    }
    // The ball pointer is static, while the ball belongs to a MatchWorld that is gone by now.
    ~TiltTest() override { AIBaseState::s_pBall = nullptr; }

    // Sets the references so that the controller sees exactly these relative angles: for a pitch
    // of 30 the reference is -120, and -90 - (-120) is 30. The output starts at ones so that a
    // component left unwritten is noticed.
    vector3d<float> direction(float relativePitch, float relativeYaw)
    {
        tilt.m_pitchReference = -90.0f - relativePitch;
        tilt.m_yawReference = -relativeYaw;
        vector3d<float> out(1.0f, 1.0f, 1.0f);
        tilt.ControllerDirection(out);
        return out;
    }

    // The controller keeps the address of accel, so accel has to be declared first.
    AccelerometerBase accel;
    AccelerometerController tilt{&accel};
};

// An angle of 180 or more counts as negative, below 10 either way gives 0, and the rest is scaled
// so that the maximum tilt gives 90, then limited to 90. With a maximum of 60, 30 gives 30 * 90 /
// 60 = 45, and 350 is -10 and gives -15. At 73 and 77 the full tilt gives 89, so these rows also
// hold the rounding in place.
TEST_F(TiltTest, RelativeAnglesMapToDirectionsWithADeadZone)
{
    struct Case
    {
        int maximum;
        float pitch, yaw;
        float x, z;
    };
    const Case cases[] = {
        {60, 30, 0, 45, 0}, {60, 350, 0, -15, 0}, {60, 200, 0, -90, 0},   {60, 9, 9, 0, 0},    {60, 9, 351, 0, 0},
        {60, 10, 0, 15, 0}, {60, 0, 40, 0, 60},   {60, 60, 300, 90, -90}, {73, 73, 0, 89, 0},  {73, 287, 0, -89, 0},
        {77, 77, 0, 89, 0}, {77, 283, 0, -89, 0}, {30, 20, 0, 60, 0},     {90, 179, 0, 90, 0}, {90, 180, 0, -90, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "max " << c.maximum << " pitch " << c.pitch << " yaw " << c.yaw);
        tilt.m_maximumTilt = c.maximum;
        const vector3d<float> d = direction(c.pitch, c.yaw);
        EXPECT_EQ(d.X, c.x);
        EXPECT_EQ(d.Y, 0.0f);
        EXPECT_EQ(d.Z, c.z);
    }
}

// The sign is dropped before the limits apply: -45 becomes 45, -100 becomes 100 and then 90, and 0
// is raised to 30.
TEST_F(TiltTest, SettingKeepsTheMaximumTiltBetween30And90)
{
    const int cases[][2] = {{-100, 90}, {10, 30}, {45, 45}, {-45, 45}, {90, 90}, {91, 90}, {-30, 30}, {0, 30}};
    for (const auto& c : cases) {
        tilt.ApplySetting(c[0]);
        EXPECT_EQ(tilt.m_maximumTilt, c[1]) << c[0];
    }
}

// Exact zeros are expected because the reference is the very position just read. The getters use
// other axes than the reading: getX gives 40 from the -0.4 on y, getY 70 from the -0.7 on z, and
// getZ 30 from the 0.3 on x.
TEST_F(TiltTest, FrozenReferenceMakesTheCurrentPositionNeutral)
{
    accel.moved(0.3f, -0.4f, -0.7f);
    tilt.FreezeReference();
    EXPECT_EQ(tilt.getRelativePitch(), 0.0f);
    EXPECT_EQ(tilt.getRelativeYaw(), 0.0f);
    vector3d<float> out(1.0f, 1.0f, 1.0f);
    tilt.ControllerDirection(out);
    EXPECT_EQ(out, vector3d<float>(0.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(tilt.getX(), 40.0f);
    EXPECT_FLOAT_EQ(tilt.getY(), 70.0f);
    EXPECT_FLOAT_EQ(tilt.getZ(), 30.0f);
}

TEST_F(TiltTest, UpdateSteersTheBallCarrierTowardsHisEndZone)
{
    MatchWorld world;
    ASSERT_TRUE(world.built);
    // Set again once the world is built, so that the two checks below start from a known value.
    Player::s_vDirection = vector3d<float>(7.0f, 7.0f, 7.0f);
    AIBaseState::s_pBall = nullptr;
    tilt.update(16);
    EXPECT_EQ(Player::s_vDirection, vector3d<float>(7.0f, 7.0f, 7.0f)) << "no ball: nothing changes";
    AIBaseState::s_pBall = world.ball;
    world.GiveBall(nullptr);
    tilt.update(16);
    EXPECT_EQ(Player::s_vDirection, vector3d<float>(7.0f, 7.0f, 7.0f)) << "no holder: nothing changes";

    Player* carrier = world.Away(0);
    ASSERT_EQ(carrier->GetMyTeam()->GetDirection(), -1.0f) << "the away team attacks towards falling z";
    world.GiveBall(carrier);
    // In the neutral position the carrier runs straight at his end zone at length 100, and so
    // towards falling z for this team. A tilt turns that heading: pitch 30 gives 45 degrees, and X
    // and Z both become about -70.7.
    tilt.m_pitchReference = -90.0f; // neutral
    tilt.update(16);
    EXPECT_EQ(tilt.m_steered, carrier);
    EXPECT_EQ(Player::s_vDirection, vector3d<float>(0.0f, 0.0f, -100.0f));

    tilt.m_pitchReference = -120.0f; // pitch 30: x 45 degrees
    tilt.update(16);
    EXPECT_FLOAT_EQ(Player::s_vDirection.X, static_cast<float>(-100.0 * std::sin(45.0 * Float::PI / 180.0)));
    EXPECT_EQ(Player::s_vDirection.Y, 0.0f);
    EXPECT_FLOAT_EQ(Player::s_vDirection.Z, static_cast<float>(-100.0 * std::cos(45.0 * Float::PI / 180.0)));
}

// The output is filled in either case, with the joined interval or with the new one unchanged. An
// interval that reaches past the wall on both sides, 5 to 25, is not merged although it overlaps.
TEST(TiltWalls, MergeGrowsOnlyOverlapsFromBelowOrWithin)
{
    const Wall wall(10.0f, 20.0f);
    struct Case
    {
        float lo, hi;
        bool merged;
        float min, max;
    };
    const Case cases[] = {{15, 25, true, 10, 25}, {15, 18, true, 10, 20},  {5, 15, true, 5, 20},
                          {5, 25, false, 5, 25},  {25, 30, false, 25, 30}, {0, 5, false, 0, 5}};
    for (const Case& c : cases) {
        Wall out;
        EXPECT_EQ(wall.MergeOrCreateNew(c.lo, c.hi, out), c.merged) << c.lo << ".." << c.hi;
        EXPECT_EQ(out.min, c.min);
        EXPECT_EQ(out.max, c.max);
    }
}

TEST(TiltWalls, GapsSortByNearnessToStraightOn)
{
    // The lower bounds all differ, so comparing them alone identifies the intervals. Of those
    // without 0, the nearer edges are 8, 8, 20 and 25, which puts {20, 30} ahead of {-30, -25}.
    std::vector<Wall> gaps = {{20, 30}, {-30, -25}, {-5, 5}, {-12, -8}, {8, 9}, {0, 4}, {-3, 0}};
    sortByProximity(gaps);
    std::vector<float> mins;
    for (const Wall& g : gaps)
        mins.push_back(g.min);
    // Those containing 0 first, then by the edge nearer to 0; equal edges
    // (-8 and 8) keep their order. The ordering holds both ways for two
    // intervals that contain 0, so where they end depends on the sort: an
    // insertion sort settles it without undefined behaviour.
    EXPECT_EQ(mins, (std::vector<float>{-3, 0, -5, -12, 8, 20, -30}));
}

class AvoidTest : public TiltTest
{
protected:
    // The carrier at the middle of the field, every other player far away
    // but the one opponent the tests place near him.
    AvoidTest()
    {
        // ASSERT_TRUE cannot be used in a constructor, since it returns from the function, so a
        // failure here is recorded and the constructor goes on.
        EXPECT_TRUE(world.built);
        carrier = world.Home(0);
        opponent = world.Away(0);
        world.ScatterFar();
        world.Put(carrier, vector3d<float>(0.0f, 0.0f, 0.0f));
        world.GiveBall(carrier);
        tilt.m_pitchReference = -90.0f;
        // ApplyAI works for the player that update has taken, so this comes after GiveBall.
        // Heading and delta are set afterwards, to give the tests a known start.
        tilt.update(16); // takes the holder
        tilt.m_direction = vector3d<float>(0.0f, 0.0f, 1.0f);
        Player::s_fDirectionDelta = 0.0f;
    }
    // As a member of the derived class the world is destroyed before the base destructor runs,
    // which then clears the static ball pointer.
    MatchWorld world;
    Player* carrier = nullptr;
    Player* opponent = nullptr;
};

TEST_F(AvoidTest, RunsIntoTheWidestNearGapAroundAnOpponent)
{
    world.Put(opponent, vector3d<float>(0.0f, 0.0f, 500.0f)); // straight ahead, standing
    tilt.ApplyAI(world.match.lastFrame);
    EXPECT_FLOAT_EQ(Player::s_fDirectionDelta, -15.0f) << "middle of [-30, 0]";

    // 11.3 degrees right, moving right.
    world.Put(opponent, vector3d<float>(100.0f, 0.0f, 500.0f), vector3d<float>(1.0f, 0.0f, 0.0f));
    tilt.ApplyAI(world.match.lastFrame);
    const float a = static_cast<float>(std::atan2(100.0, 500.0) * 180.0 / 3.14159265358979);
    EXPECT_NEAR(Player::s_fDirectionDelta, (-30.0f + a) / 2.0f, 1e-3f);

    // A value that neither case above produces. It must survive, because with nobody in the cone
    // the old delta is kept and not set to 0.
    Player::s_fDirectionDelta = 3.0f;
    world.Put(opponent, vector3d<float>(500.0f, 0.0f, 100.0f)); // 79 degrees: outside the cone
    tilt.ApplyAI(world.match.lastFrame);
    EXPECT_EQ(Player::s_fDirectionDelta, 3.0f);
}

// Headings turn from +z towards +x, so +x is at 90 degrees. From 315 to 45 the plain difference is
// -270, which wraps to 90. For opposite headings both 180 and -180 are right, hence the absolute
// value.
TEST(TiltAngles, AngleBetweenHeadingsIsSignedAndWrapped)
{
    EXPECT_FLOAT_EQ(AngleBetween2Vector({0, 0, 1}, {1, 0, 0}), 90.0f);
    EXPECT_FLOAT_EQ(AngleBetween2Vector({1, 0, 0}, {0, 0, 1}), -90.0f);
    EXPECT_FLOAT_EQ(AngleBetween2Vector({-1, 0, 1}, {1, 0, 1}), 90.0f) << "across the 0/360 seam";
    EXPECT_FLOAT_EQ(AngleBetween2Vector({1, 0, 1}, {-1, 0, 1}), -90.0f);
    EXPECT_NEAR(std::fabs(AngleBetween2Vector({0, 0, 1}, {0, 0, -1})), 180.0f, 1e-4f);
}

} // namespace
