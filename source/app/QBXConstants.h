/*
 * Holds compile-time values only, declared inline constexpr so that any number of source files can
 * include them and share one definition. With lengths in cm and times in ms, a speed times a
 * duration gives cm directly: 0.6 cm/ms over 500 ms is 300 cm. The field limits and yard distances
 * are computed from the detail values, but the _SQ twins are literals of their own, so a range or
 * speed and its square must be changed together.
 */
#ifndef QBX_QBX_CONSTANTS_H_INCLUDED
#define QBX_QBX_CONSTANTS_H_INCLUDED

#include <cstdint>

//! The game's named gameplay constants. Lengths in cm along the world axes
//! (x across the field, y up, z along it, origin at midfield), speeds in cm/ms,
//! accelerations in cm/ms², durations in ms, chances in percent, angles in
//! degrees. A name ending in _SQ holds the square of its twin, for comparisons
//! with squared distances and speeds.
namespace QBXConstants
{

// Field geometry.
inline constexpr float FIELD_SIZE_X = 4880.0f;
inline constexpr float FIELD_SIZE_Z = 9144.0f;
// This is 120 times YARD where FIELD_SIZE_Z is 100 times YARD, so it reaches 10 yards further at
// each end.
inline constexpr float FIELD_SIZE_Z_INCLUDE_GOAL = 10972.8f;
// Lies between the two z limits below, 428 cm beyond 4572 and 486.4 cm short of 5486.4.
inline constexpr float ENDZONE_ZVALUE = 5000.0f;
inline constexpr float FIELD_GOAL_MIN_Y = 305.0f;
inline constexpr float FIELD_GOAL_SIZE_X = 590.0f;
// Half of FIELD_GOAL_SIZE_X, written as its own literal; a new width needs both lines changed.
inline constexpr float FIELD_GOAL_X_HIGHER_LIMIT = 295.0f;

// Derived field limits: each rule is evaluated in double precision from the
// exact decimal values and only then stored as a float, so 5486.4 is the float
// nearest to 5486.4 and not half of the stored 10972.8.
namespace detail
{
inline constexpr double YARD = 91.44;
// These repeat the literals of the field sizes above instead of reading the floats, so a change of
// field size must be made in both places.
inline constexpr double HALF_X = 4880.0 / 2.0;
inline constexpr double HALF_Z = 9144.0 / 2.0;
inline constexpr double HALF_Z_GOAL = 10972.8 / 2.0;
} // namespace detail

inline constexpr float FIELD_X_LOWER_LIMIT = static_cast<float>(-detail::HALF_X);
inline constexpr float FIELD_X_HIGHER_LIMIT = static_cast<float>(detail::HALF_X);
inline constexpr float FIELD_Z_LOWER_LIMIT = static_cast<float>(-detail::HALF_Z);
inline constexpr float FIELD_Z_HIGHER_LIMIT = static_cast<float>(detail::HALF_Z);
inline constexpr float FIELD_Z_LOWER_LIMIT_INCLUDE_GOAL = static_cast<float>(-detail::HALF_Z_GOAL);
inline constexpr float FIELD_Z_HIGHER_LIMIT_INCLUDE_GOAL = static_cast<float>(detail::HALF_Z_GOAL);
// 2440 + 7 * 91.44 = 3080.08, seven yards outside the sideline limit.
inline constexpr float MAX_REACHABLE_X = static_cast<float>(detail::HALF_X + 7 * detail::YARD);
// Negating a float is exact, so the lower limits mirror the upper ones without a rounding
// difference.
inline constexpr float MIN_REACHABLE_X = -MAX_REACHABLE_X;
// Counted from the longer field length: 5486.4 + 640.08 = 6126.48.
inline constexpr float MAX_REACHABLE_Z = static_cast<float>(detail::HALF_Z_GOAL + 7 * detail::YARD);
inline constexpr float MIN_REACHABLE_Z = -MAX_REACHABLE_Z;
// Five yards of margin instead of seven, giving 2897.2 in x and 5943.6 in z, so the camera target
// stops two yards short of the reachable limits.
inline constexpr float MAX_CAMERA_TARGET_X = static_cast<float>(detail::HALF_X + 5 * detail::YARD);
inline constexpr float MIN_CAMERA_TARGET_X = -MAX_CAMERA_TARGET_X;
inline constexpr float MAX_CAMERA_TARGET_Z = static_cast<float>(detail::HALF_Z_GOAL + 5 * detail::YARD);
inline constexpr float MIN_CAMERA_TARGET_Z = -MAX_CAMERA_TARGET_Z;
// Follows the camera limit, so changing the camera margin in z moves this value too.
inline constexpr float NET_Z_POSITION = MAX_CAMERA_TARGET_Z;
inline constexpr float FIELD_GOAL_X_LOWER_LIMIT = -FIELD_GOAL_X_HIGHER_LIMIT;

// Yards. Distances in yards are read as cm times CM_TO_YARDS (the rounded
// factor the rules use, not 1 / YARD); spots on whole yard lines are whole
// multiples of YARD.
inline constexpr double YARD = detail::YARD;
inline constexpr float FIVE_YARDS = static_cast<float>(5 * detail::YARD);
inline constexpr float TEN_YARDS = static_cast<float>(10 * detail::YARD);
// Slightly more than 1 / 91.44, so measured distances come out a little long: 914.4 cm gives about
// 10.0035 yards, which matters when a result is compared with a whole number.
inline constexpr float CM_TO_YARDS = 0.01094f;
// An exact float comparison works here because the cast to float rounds away the tiny error of the
// double product.
static_assert(FIVE_YARDS == 457.2f && TEN_YARDS == 914.4f);

// The players of a side on the field.
inline constexpr int32_t PLAYERS_PER_SIDE = 11;

// Ranges.
inline constexpr float INTERACTION_RANGE = 600.0f;
// Lets a test skip the square root: offsets of 300 and 400 cm give 90000 + 160000 = 250000, which
// is below 360000 and so in range.
inline constexpr float INTERACTION_RANGE_SQ = 360000.0f;
inline constexpr float INTERACTION_STOP_RANGE = 700.0f;
// Wider than INTERACTION_RANGE, which leaves a band between the two: at 650 cm the square is
// 422500, outside the first range but still inside this one.
inline constexpr float INTERACTION_STOP_RANGE_SQ = 490000.0f;
inline constexpr float TACKLE_RANGE = 100.0f;
inline constexpr float TACKLE_RANGE_SQ = 10000.0f;
inline constexpr float QB_SACK_RANGE = 200.0f;
inline constexpr float QB_SACK_RANGE_SQ = 40000.0f;
inline constexpr float BLOCK_RANGE = 100.0f;
inline constexpr float BLOCK_RANGE_SQ = 10000.0f;
// Shorter than the sum of two bounding radii, 70 + 70 = 140, so the circles of two players at this
// distance overlap.
inline constexpr float PLAYER_DISTANCE_IN_BLOCK = 63.0f;
inline constexpr float PLAYER_BOUNDING_CIRCLE_R = 70.0f;
inline constexpr float PLAYER_BOUNDING_CIRCLE_R_SQ = 4900.0f;
inline constexpr float HANDOFF_RANGE = 180.0f;
inline constexpr float HANDOFF_RANGE_SQ = 32400.0f;
inline constexpr float TACKLE_MODE_ANIM_DISTANCE = 200.0f;
inline constexpr float TACKLE_MODE_ANIM_DISTANCE_SQ = 40000.0f;
inline constexpr float TACKLE_MODE_RANGE = 450.0f;
inline constexpr float TACKLE_MODE_RANGE_SQ = 202500.0f;
inline constexpr float TACKLE_MODE_DELTA = 25.0f;
inline constexpr float TACKLE_MODE_RANGE_DELTA = 50.0f;
inline constexpr float DIRECTION_MODE_DISTANCE = 200.0f;
inline constexpr float DIRECTION_MODE_DISTANCE_SQ = 40000.0f;
inline constexpr float DIRECTION_MODE_DISTANCE_2X = 400.0f;
inline constexpr float DIRECTION_MODE_DISTANCE_2X_SQ = 160000.0f;
inline constexpr float PRESSURE_HIGH_MAX_DIST = 350.0f;
inline constexpr float PRESSURE_HIGH_MAX_DIST_SQ = 122500.0f;
inline constexpr float PRESSURE_MEDIUM_MAX_DIST = 450.0f;
// The high limit must stay below the medium one for the bands to make sense: 400 cm squares to
// 160000, above 122500 but below 202500. The coverage limits below follow the same order.
inline constexpr float PRESSURE_MEDIUM_MAX_DIST_SQ = 202500.0f;
inline constexpr float COVERAGE_HIGH_MAX_DIST = 150.0f;
inline constexpr float COVERAGE_HIGH_MAX_DIST_SQ = 22500.0f;
inline constexpr float COVERAGE_MEDIUM_MAX_DIST = 250.0f;
inline constexpr float COVERAGE_MEDIUM_MAX_DIST_SQ = 62500.0f;
inline constexpr float SPOON_HIT_MIN_DIST = 75.0f;
inline constexpr float SPOON_HIT_MIN_DIST_SQ = 5625.0f;
inline constexpr float SPOON_HIT_MAX_DIST = 130.0f;
// Together with the minimum this bounds a ring: 100 cm squares to 10000, between 5625 and 16900,
// while 60 cm squares to 3600 and is too close.
inline constexpr float SPOON_HIT_MAX_DIST_SQ = 16900.0f;
inline constexpr float D_CATCH_DISTANCE_TO_SWITCH = 300.0f;
inline constexpr float D_CATCH_DISTANCE_TO_SWITCH_SQ = 90000.0f;
inline constexpr float MAX_CATCH_DISTANCE_RADIUS_DEF = 100.0f;
inline constexpr float MAX_CATCH_DISTANCE_RADIUS_DEF_SQ = 10000.0f;
inline constexpr float MAX_CATCH_DISTANCE_RADIUS_OFF = 100.0f;
inline constexpr float MAX_CATCH_DISTANCE_RADIUS_OFF_SQ = 10000.0f;
inline constexpr float MAX_CATCH_DISTANCE_RADIUS_KICKOFF = 120.0f;
inline constexpr float MAX_CATCH_DISTANCE_RADIUS_KICKOFF_SQ = 14400.0f;
inline constexpr float LOS_PROXIMITY_TO_SWITCH_STATE = 100.0f;
inline constexpr float WAYPOINT_DISTANCE = 100.0f;
inline constexpr float HOLE_PADING = 60.0f;
inline constexpr float HOLE_SMALL_WIDTH = 180.0f;
inline constexpr float MEET_POINT_PRECISION = 1.0f;
inline constexpr float SELECT_PLAYER_BY_TOUCH_DIST = 650.0f;

// Speeds.
inline constexpr float IGNORED_SPEED_LIMIT = 0.0001f;
// Compare this with a squared speed only; against a plain speed it would be ten thousand times too
// small.
inline constexpr float IGNORED_SPEED_LIMIT_SQ = 1e-8f;
// The idle, walk, jog and run limits rise in that order, 0.07, 0.14, 0.35 and 0.6, and must keep
// doing so for each band to have a width. One cm/ms is 10 m/s, so the run limit is 6 m/s.
inline constexpr float MAX_IDLE_SPEED = 0.07f;
inline constexpr float MAX_IDLE_SPEED_SQ = 0.0049f;
inline constexpr float MAX_WALK_SPEED = 0.14f;
inline constexpr float MAX_WALK_SPEED_SQ = 0.0196f;
inline constexpr float MAX_JOG_SPEED = 0.35f;
inline constexpr float MAX_JOG_SPEED_SQ = 0.1225f;
inline constexpr float MAX_RUN_SPEED = 0.6f;
inline constexpr float MAX_RUN_SPEED_SQ = 0.36f;
inline constexpr float AVERAGE_SPEED = 0.45f;
inline constexpr float SPOON_HIT_MIN_SPEED = 0.3f;
inline constexpr float SPOON_HIT_MIN_SPEED_SQ = 0.09f;
inline constexpr float PLAYER_SPEED_MULTIPLIER = 0.19f;
inline constexpr float PLAYER_SPEED_MULTIPLIER_SQ = 0.0361f;
inline constexpr float PLAYER_SPEED_BY_STEP = 1.9f;
// Just above MAX_IDLE_SPEED, so a speed of 0.072 is under this limit yet already over the idle
// one.
inline constexpr float MIN_SPEED_TO_STOP = 0.075f;
inline constexpr float MIN_SPEED_TO_STOP_SQ = 0.005625f;
inline constexpr float MAX_SPEED_FIRST_REBOND = 0.6f;

// Game speed.
inline constexpr float ANIM_SPEED_NORMAL = 1.0f;
inline constexpr float ANIM_SPEED_SLOW = 0.2f;
inline constexpr float ANIM_SPEED_STOP = 0.0f;
inline constexpr int32_t ANIM_SPEED_TRANSITION = 175;

// Ball physics and heights.
inline constexpr float BALL_GRAVITY = 0.00098f;
// Equal to BALL_GRAVITY but set separately. 0.00098 cm/ms² is 980 cm/s², so a free fall of 200 cm
// from rest takes about 639 ms.
inline constexpr float KICK_GRAVITY = 0.00098f;
inline constexpr float KICK_MODIFIER = 1.0f;
inline constexpr float BALL_GROUND_Y = 0.6f;
inline constexpr float PLAYER_THROW_BALL_Y = 200.0f;
inline constexpr float PLAYER_KICK_BALL_Y = 0.0f;
inline constexpr float PLAYER_FIRST_ACCESSIBLE_Y = 170.0f;
inline constexpr int32_t MIN_REBOND_FACTOR = 30;
inline constexpr int32_t MAX_REBOND_FACTOR = 40;
// The maximum less the minimum, 40 - 30, as a literal; it must follow when either bound changes.
// The same holds for the first rebound's three values.
inline constexpr int32_t DIFF_REBOND_FACTOR = 10;
inline constexpr int32_t MIN_FIRST_REBOND_FACTOR = 30;
inline constexpr int32_t MAX_FIRST_REBOND_FACTOR = 40;
inline constexpr int32_t DIFF_FIRST_REBOND_FACTOR = 10;
inline constexpr float BALL_WIND_FRICTION = 0.1f;
inline constexpr float BALL_WIND_EFFECTIVEHEIGHT = 300.0f;

// Timings and chances of the computer's decisions.
inline constexpr int32_t MAX_PASS_TIMER_EASY = 5000;
inline constexpr int32_t MAX_PASS_TIMER_MEDIUM = 4000;
// The timers shrink from easy to hard while the percentages below grow, so the two sets run in
// opposite directions.
inline constexpr int32_t MAX_PASS_TIMER_HARD = 3000;
inline constexpr int32_t CPU_TRY_COUNTER_PASS_PC_EASY = 50;
inline constexpr int32_t CPU_TRY_COUNTER_PASS_PC_MEDIUM = 70;
inline constexpr int32_t CPU_TRY_COUNTER_PASS_PC_HARD = 90;
inline constexpr int32_t PASS_COUNTER_TIME = 199;
inline constexpr int32_t PASS_COUNTER_DELTA = 50;
inline constexpr int32_t PASS_COUNTER_MAX_DELAY = 400;
inline constexpr float PASS_COUNTER_HIGH_FLOOR = 200.0f;
inline constexpr int32_t D_CATCH_TIME_LEFT_TO_SWITCH = 350;
inline constexpr int32_t D_CATCH_MAN_OR_BALL_PC = 80;
inline constexpr int32_t PLAYBOOK_COMMAND_POURCENTAGE_DELTA = 10;

// Input.
inline constexpr float ACCELEROMETER_DIRECTION_RANGE = 90.0f;

} // namespace QBXConstants

#endif
