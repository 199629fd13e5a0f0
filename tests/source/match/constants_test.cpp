/*
 * Checks the match constants and the gameplay manager's plain state, without running a frame of
 * play. The constant tests hold no state: they compare derived limits with exact float literals,
 * tie each listed distance or speed to its stored square, and pin some types at compile time. The
 * manager tests work on a singleton, so the one that changes it resets the instance before and
 * after itself. The last test uses only static lookups and needs no instance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

#include "match/GameplayManager.h"
#include "app/QBXConstants.h"

namespace QC = QBXConstants;

// The comparisons are exact on purpose: a stored limit must be the very float that its decimal
// literal gives. A limit derived from an already rounded float can miss that by the last bit, and
// a tolerance would hide it.
TEST(QBXConstants, DerivedLimitsAreTheDoubleRulesStoredAsFloats)
{
    // Half of the stored float of 10972.8 is not the float nearest to 5486.4.
    EXPECT_EQ(QC::FIELD_Z_HIGHER_LIMIT_INCLUDE_GOAL, 5486.4f);
    EXPECT_EQ(QC::FIELD_X_HIGHER_LIMIT, 2440.0f);
    EXPECT_EQ(QC::FIELD_Z_HIGHER_LIMIT, 4572.0f);
    EXPECT_EQ(QC::MAX_REACHABLE_X, 3080.08f);
    EXPECT_EQ(QC::MAX_REACHABLE_Z, 6126.48f);
    EXPECT_EQ(QC::MAX_CAMERA_TARGET_X, 2897.2f);
    EXPECT_EQ(QC::MAX_CAMERA_TARGET_Z, 5943.6f);
    // The net shares its Z with the camera's far bound, 5943.6, while the reachable bound is
    // 6126.48. That leaves about 182.88 units behind the net where a position still counts as
    // reachable.
    EXPECT_EQ(QC::NET_Z_POSITION, QC::MAX_CAMERA_TARGET_Z);
    EXPECT_GT(QC::MAX_REACHABLE_Z, QC::NET_Z_POSITION);

    // Each row is a lower and a higher bound, and the field is symmetric about its origin.
    // Negating a float only flips its sign, so exact equality holds here too. Change both ends of
    // a pair together.
    const float pairs[][2] = {
        {QC::FIELD_X_LOWER_LIMIT, QC::FIELD_X_HIGHER_LIMIT},
        {QC::FIELD_Z_LOWER_LIMIT, QC::FIELD_Z_HIGHER_LIMIT},
        {QC::FIELD_Z_LOWER_LIMIT_INCLUDE_GOAL, QC::FIELD_Z_HIGHER_LIMIT_INCLUDE_GOAL},
        {QC::MIN_REACHABLE_X, QC::MAX_REACHABLE_X},
        {QC::MIN_REACHABLE_Z, QC::MAX_REACHABLE_Z},
        {QC::MIN_CAMERA_TARGET_X, QC::MAX_CAMERA_TARGET_X},
        {QC::MIN_CAMERA_TARGET_Z, QC::MAX_CAMERA_TARGET_Z},
        {QC::FIELD_GOAL_X_LOWER_LIMIT, QC::FIELD_GOAL_X_HIGHER_LIMIT},
    };
    for (const auto& p : pairs)
        EXPECT_EQ(p[0], -p[1]);
}

// Code that compares squared distances never sees the plain constant, so editing one without its
// twin would make two checks of the same range disagree. This table catches that; a new pair needs
// its own row.
TEST(QBXConstants, SquaredTwinsAreSquaresToFloatPrecision)
{
    const float twins[][2] = {
        {QC::INTERACTION_RANGE, QC::INTERACTION_RANGE_SQ},
        {QC::INTERACTION_STOP_RANGE, QC::INTERACTION_STOP_RANGE_SQ},
        {QC::TACKLE_RANGE, QC::TACKLE_RANGE_SQ},
        {QC::QB_SACK_RANGE, QC::QB_SACK_RANGE_SQ},
        {QC::BLOCK_RANGE, QC::BLOCK_RANGE_SQ},
        {QC::PLAYER_BOUNDING_CIRCLE_R, QC::PLAYER_BOUNDING_CIRCLE_R_SQ},
        {QC::HANDOFF_RANGE, QC::HANDOFF_RANGE_SQ},
        {QC::TACKLE_MODE_ANIM_DISTANCE, QC::TACKLE_MODE_ANIM_DISTANCE_SQ},
        {QC::TACKLE_MODE_RANGE, QC::TACKLE_MODE_RANGE_SQ},
        {QC::DIRECTION_MODE_DISTANCE, QC::DIRECTION_MODE_DISTANCE_SQ},
        {QC::DIRECTION_MODE_DISTANCE_2X, QC::DIRECTION_MODE_DISTANCE_2X_SQ},
        {QC::PRESSURE_HIGH_MAX_DIST, QC::PRESSURE_HIGH_MAX_DIST_SQ},
        {QC::PRESSURE_MEDIUM_MAX_DIST, QC::PRESSURE_MEDIUM_MAX_DIST_SQ},
        {QC::COVERAGE_HIGH_MAX_DIST, QC::COVERAGE_HIGH_MAX_DIST_SQ},
        {QC::COVERAGE_MEDIUM_MAX_DIST, QC::COVERAGE_MEDIUM_MAX_DIST_SQ},
        {QC::SPOON_HIT_MIN_DIST, QC::SPOON_HIT_MIN_DIST_SQ},
        {QC::SPOON_HIT_MAX_DIST, QC::SPOON_HIT_MAX_DIST_SQ},
        {QC::D_CATCH_DISTANCE_TO_SWITCH, QC::D_CATCH_DISTANCE_TO_SWITCH_SQ},
        {QC::MAX_CATCH_DISTANCE_RADIUS_DEF, QC::MAX_CATCH_DISTANCE_RADIUS_DEF_SQ},
        {QC::MAX_CATCH_DISTANCE_RADIUS_OFF, QC::MAX_CATCH_DISTANCE_RADIUS_OFF_SQ},
        {QC::MAX_CATCH_DISTANCE_RADIUS_KICKOFF, QC::MAX_CATCH_DISTANCE_RADIUS_KICKOFF_SQ},
        {QC::IGNORED_SPEED_LIMIT, QC::IGNORED_SPEED_LIMIT_SQ},
        {QC::MAX_IDLE_SPEED, QC::MAX_IDLE_SPEED_SQ},
        {QC::MAX_WALK_SPEED, QC::MAX_WALK_SPEED_SQ},
        {QC::MAX_JOG_SPEED, QC::MAX_JOG_SPEED_SQ},
        {QC::MAX_RUN_SPEED, QC::MAX_RUN_SPEED_SQ},
        {QC::SPOON_HIT_MIN_SPEED, QC::SPOON_HIT_MIN_SPEED_SQ},
        {QC::PLAYER_SPEED_MULTIPLIER, QC::PLAYER_SPEED_MULTIPLIER_SQ},
        {QC::MIN_SPEED_TO_STOP, QC::MIN_SPEED_TO_STOP_SQ},
    };
    // The tolerance is relative, one millionth of the square: a range of 30 would need its twin
    // within 0.0009 of 900. A fixed tolerance would be too loose for tiny speeds and too strict
    // for long distances. The plain value is printed because the rows carry no names.
    for (const auto& t : twins)
        EXPECT_NEAR(t[0] * t[0], t[1], t[1] * 1e-6f) << t[0];
    // The stored squared threshold of standing still lies just below 1e-8.
    EXPECT_LE(static_cast<double>(QC::IGNORED_SPEED_LIMIT_SQ), 1e-8);
}

TEST(QBXConstants, TimingsAndChancesAreIntegers)
{
    // decltype keeps the const of the variable, so the expected type must spell it out. The type
    // matters because integer constants divide and round differently from floats in any expression
    // that uses them.
    static_assert(std::is_same_v<decltype(QC::ANIM_SPEED_TRANSITION), const int32_t>);
    static_assert(std::is_same_v<decltype(QC::DIFF_REBOND_FACTOR), const int32_t>);
    static_assert(std::is_same_v<decltype(QC::MAX_PASS_TIMER_HARD), const int32_t>);
    static_assert(std::is_same_v<decltype(QC::PASS_COUNTER_MAX_DELAY), const int32_t>);
    static_assert(std::is_same_v<decltype(QC::PLAYBOOK_COMMAND_POURCENTAGE_DELTA), const int32_t>);
    // The one float in this group; the others must stay integers.
    static_assert(std::is_same_v<decltype(QC::PASS_COUNTER_HIGH_FLOOR), const float>);
    SUCCEED();
}

TEST(GameplayManagerState, ConstructorDefaultsAndSideAssignment)
{
    // Constructor defaults can only be seen on a fresh instance, not on one that an earlier test
    // in the same process has changed.
    GameplayManager::ResetInstance();
    GameplayManager* gm = GameplayManager::GetInstance();
    EXPECT_EQ(gm, GameplayManager::GetInstance());
    EXPECT_EQ(gm->m_playState, -1);
    EXPECT_EQ(gm->m_playKind, -1);
    EXPECT_EQ(gm->m_lastActiveRole, -2);
    // The same length that period setting 1 gives in the lookup test below.
    EXPECT_EQ(gm->m_timer.m_periodLength, 300000);
    EXPECT_TRUE(gm->m_timer.m_enabled);
    EXPECT_FALSE(gm->m_timer.m_running);
    EXPECT_EQ(gm->m_stadiumChoice, -1);
    EXPECT_EQ(gm->m_loadedStadium, -1);
    EXPECT_FLOAT_EQ(gm->m_timeScaleFactor, 1.0f);
    ASSERT_NE(gm->m_pMatchStats, nullptr);
    // Reads far into the second half's table, so the statistics must be cleared throughout and not
    // just at their start.
    EXPECT_EQ(gm->m_pMatchStats->halves[1].players[59].rosterIndex, 0);

    // Set before the call because SetGameParameters takes the difficulty over from the settings.
    gm->m_settings.difficulty = 2;
    // The fourth argument is the user's team. Team 9 was given for side 1, so the user gets side 1
    // and the offence, and the computer gets side 0.
    gm->SetGameParameters(4, 9, 7, 9, GameplayManager::MODE_SEASON);
    EXPECT_EQ(gm->m_userSide, 1);
    EXPECT_EQ(gm->m_cpuSide, 0);
    EXPECT_EQ(gm->m_offence, 1);
    EXPECT_EQ(gm->m_defence, 0);
    EXPECT_EQ(gm->m_difficulty, 2);
    EXPECT_EQ(gm->GetTeamID(0), 4);
    EXPECT_EQ(gm->GetTeamID(1), 9);

    // A second call on the same instance must work the sides out again: team 4 is side 0, and
    // nothing of the former assignment may remain.
    gm->SetGameParameters(4, 9, 0, 4, GameplayManager::MODE_SINGLE);
    EXPECT_EQ(gm->m_userSide, 0);
    EXPECT_EQ(gm->m_offence, 0);
    GameplayManager::ResetInstance();
}

TEST(GameplayManagerState, StadiumNamesAndQuarterLengths)
{
    EXPECT_STREQ(GameplayManager::GetStadiumName(0), "alpha_day");
    EXPECT_STREQ(GameplayManager::GetStadiumName(5), "beta_night");
    // An index outside the names gives null rather than a default name, so a caller has to test
    // the result before using it as a string.
    EXPECT_EQ(GameplayManager::GetStadiumName(6), nullptr);
    EXPECT_EQ(GameplayManager::GetStadiumName(7), nullptr);
    EXPECT_EQ(GameplayManager::GetStadiumName(-1), nullptr);

    EXPECT_EQ(GameSettings::GetPeriodLenght(0), 120000);
    EXPECT_EQ(GameSettings::GetPeriodLenght(1), 300000);
    EXPECT_EQ(GameSettings::GetPeriodLenght(2), 480000);
    // Out of range settings answer -1, which must not reach a timer as a length.
    EXPECT_EQ(GameSettings::GetPeriodLenght(3), -1);
    EXPECT_EQ(GameSettings::GetPeriodLenght(-1), -1);
}
