#ifndef QBX_SOUND_IDS_H_INCLUDED
#define QBX_SOUND_IDS_H_INCLUDED

#include <cstdint>

//! The sounds the match and its players play, by resource id of "Res.array".
//! Where a moment picks one of several recordings at random they are A, B, C.
namespace SoundId
{
// The ball.
inline constexpr int32_t BALL_BOUNCE = 27;
inline constexpr int32_t FUMBLE = 335;
inline constexpr int32_t SHORT_KICKOFF = 627;
inline constexpr int32_t KICK = 32;
inline constexpr int32_t PUNT_A = 35;
inline constexpr int32_t PUNT_B = 30;

// The referee and the clock.
inline constexpr int32_t WHISTLE = 34;
inline constexpr int32_t PERIOD_END = 28;
inline constexpr int32_t PENALTY_A = 141;
inline constexpr int32_t PENALTY_B = 367;

// The crowd and the announcer around a play.
inline constexpr int32_t START_PLAY_A = 31;
inline constexpr int32_t START_PLAY_B = 36;
inline constexpr int32_t AWAY_SHORT_YARDAGE = 59;
inline constexpr int32_t HOME_CHEER = 37;
inline constexpr int32_t CROWD_BOO_A = 51;
inline constexpr int32_t CROWD_BOO_B = 43;
inline constexpr int32_t GROAN = 52;
inline constexpr int32_t BREAKAWAY_CROWD_A = 356;
inline constexpr int32_t BREAKAWAY_CROWD_B = 83;
inline constexpr int32_t OUT_OF_BOUNDS_A = 535;
inline constexpr int32_t OUT_OF_BOUNDS_B = 84;
inline constexpr int32_t INCOMPLETE_A = 136;
inline constexpr int32_t INCOMPLETE_B = 569;
inline constexpr int32_t INCOMPLETE_C = 326;
inline constexpr int32_t DOWNS_LOST_LONG = 464;
inline constexpr int32_t DOWNS_LOST_SHORT_A = 429;
inline constexpr int32_t DOWNS_LOST_SHORT_B = 353;
inline constexpr int32_t TRY_GOOD_A = 438;
inline constexpr int32_t TRY_GOOD_B = 95;
inline constexpr int32_t TRY_MISSED_A = 199;
inline constexpr int32_t TRY_MISSED_B = 595;
inline constexpr int32_t FIELD_GOAL_GOOD_A = 177;
inline constexpr int32_t FIELD_GOAL_GOOD_B = 507;
inline constexpr int32_t FIELD_GOAL_MISSED_A = 143;
inline constexpr int32_t FIELD_GOAL_MISSED_B = 195;

// The players' moments.
inline constexpr int32_t CATCH_A = 29;
inline constexpr int32_t CATCH_B = 33;
inline constexpr int32_t HANDOFF_A = 279;
inline constexpr int32_t HANDOFF_B = 500;
inline constexpr int32_t INTERCEPTION_A = 132;
inline constexpr int32_t INTERCEPTION_B = 232;
inline constexpr int32_t INTERCEPTION_MISSED_A = 487;
inline constexpr int32_t INTERCEPTION_MISSED_B = 162;
inline constexpr int32_t ESCAPE_RUN = 451;
} // namespace SoundId

#endif
