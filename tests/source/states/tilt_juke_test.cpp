// The tilt-juke detector step by step: rates around the 100 degrees per
// second limit, the +-180 seam, the lock and a frame without time.
#include <vector>

#include <gtest/gtest.h>

#include "../match/MatchFixture.h"
#include "match/IPlayerModel.h"
#include "states/TiltJuke.h"

namespace
{

struct Step
{
    int dt;
    float angle;
    int wantState;
    float wantReference;
};

void run(TiltJuke& juke, const std::vector<Step>& steps)
{
    for (size_t i = 0; i < steps.size(); ++i) {
        juke.Verify(steps[i].dt, steps[i].angle, nullptr);
        EXPECT_EQ(juke.m_state, steps[i].wantState) << "step " << i;
        EXPECT_FLOAT_EQ(juke.m_reference, steps[i].wantReference) << "step " << i;
    }
}

TEST(TiltJuke, FiresAboveOneHundredDegreesPerSecondAndRearmsNearTheReference)
{
    TiltJuke juke;
    run(juke, {
                  {100, 10, 0, 10},   // exactly 100 deg/s: the reference follows
                  {100, 21, 100, 10}, // 110 deg/s: measuring from 10
                  {100, 40, -2, 10},  // 30 deg in 200 ms: juke, locked
                  {100, 50, -2, 10},  // still 40 away: locked
                  {100, 29, 0, 29},   // back within 19: re-armed on the tilt
              });
}

TEST(TiltJuke, AMeasurementThatSlowsDownFallsBackToIdle)
{
    TiltJuke juke;
    run(juke, {
                  {100, 11, 100, 0}, // 110 deg/s
                  {900, 11, 0, 11},  // 11 deg in 1000 ms: 11 deg/s
              });
}

TEST(TiltJuke, TheSeamIsCrossedTheShortWayAndAFrameWithoutTimeMeasuresNothing)
{
    TiltJuke juke;
    juke.Hold(170);
    // +170 to -170 is 20 degrees: 200 deg/s over 100 ms.
    run(juke, {{100, -170, 100, -190}});

    TiltJuke still;
    still.Hold(0);
    run(still, {{0, 90, 0, 0}});
    still.m_state = 50;
    run(still, {{0, 90, -2, 0}}); // 90 deg in 50 ms
}

} // namespace

namespace
{

// The juke itself: the carrier's juke animation by the side of the tilt.
class TiltJukeCarrier : public ScrimmageFixture
{};

TEST_F(TiltJukeCarrier, TheTiltsSideChoosesTheJukeAnimation)
{
    Player* carrier = home->GetQBPlayer();
    ASSERT_NE(carrier, nullptr);
    for (const auto& [angle, anim] :
         {std::pair<float, int>{40, TiltJuke::ANIM_JUKE_RIGHT}, std::pair<float, int>{-40, TiltJuke::ANIM_JUKE_LEFT}}) {
        carrier->m_action.Clear();
        TiltJuke juke;
        juke.m_state = 100;
        juke.Verify(100, angle, carrier);
        EXPECT_EQ(juke.m_state, TiltJuke::LOCKED);
        EXPECT_EQ(carrier->m_pModel->GetPendingAnim() == anim || carrier->m_pModel->GetCurrentAnim() == anim, true)
            << angle;
    }
}

} // namespace
