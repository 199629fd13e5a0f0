#ifndef QBX_SOUND_IDS_H_INCLUDED
#define QBX_SOUND_IDS_H_INCLUDED

#include <cstdint>

//! Every sound the game plays by name, by resource id of "Res.array": the
//! match and its players, the announcer, the menus and the game states. Where
//! a moment picks one of several recordings at random they are A, B, C, or a
//! table indexed by the draw.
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

// Contacts.
inline constexpr int32_t HIT_SOUNDS[6] = {17, 13, 9, 24, 6, 8};
//! Each quick-time-event outcome of a tackle, from outcome 2 on.
inline constexpr int32_t QTE_OUTCOME_SOUNDS[12] = {20, 19, 18, 15, 5, 10, 4, 2, 26, 11, 12, 7};
//! The second sound of an escape, by outcome base (2, 6, 10), for an even and
//! an odd draw.
inline constexpr int32_t ESCAPE_SOUNDS[3][2] = {{218, 234}, {157, 99}, {300, 636}};
//! A pass rusher engaging his blocker: one of the first two at half volume,
//! then one of each of the three tables.
inline constexpr int32_t ENGAGE_A = 25;
inline constexpr int32_t ENGAGE_B = 21;
inline constexpr int32_t ENGAGE_SECOND_SOUNDS[3] = {3, 0, 16};
inline constexpr int32_t ENGAGE_THIRD_SOUNDS[3] = {17, 13, 9};
inline constexpr int32_t ENGAGE_FOURTH_SOUNDS[4] = {1, 23, 14, 22};

// The crowd around a moment.
inline constexpr int32_t INTERCEPTION_CHEERS[3] = {57, 44, 48};
//! The home crowd's cheers of a long catch and of a won period.
inline constexpr int32_t HOME_CHEERS[4] = {37, 47, 49, 38};
inline constexpr int32_t CATCH_CROWD_SOUNDS[4] = {532, 574, 480, 485};
inline constexpr int32_t TOUCHDOWN_HOME_CROWD[3] = {54, 37, 49};
inline constexpr int32_t TOUCHDOWN_AWAY_CROWD[3] = {51, 43, 52};
//! The quiet crowd's murmur: while a play is called, after half of the downs
//! played without a first down, and before the snap.
inline constexpr int32_t CROWD_MURMURS[4] = {45, 39, 56, 60};
inline constexpr int32_t CROWD_SNAP_MURMURS[4] = {45, 39, 56, 40};
//! The busy crowd's reactions during a live play: while the quarterback may
//! still pass, and otherwise.
inline constexpr int32_t CROWD_PASSING_REACTIONS[5] = {37, 40, 57, 47, 49};
inline constexpr int32_t CROWD_PLAY_REACTIONS[5] = {57, 44, 49, 38, 48};
//! The crowd's two loops and the clips that cross from one to the other; the
//! busy loop also plays under the pre-match presentation.
inline constexpr int32_t CROWD_QUIET_LOOP = 41;
inline constexpr int32_t CROWD_BUSY_LOOP = 55;
inline constexpr int32_t CROWD_TO_BUSY = 50;
inline constexpr int32_t CROWD_TO_QUIET = 58;
//! The carrier reaching the 40, 30, 20 and 10 yard lines, and midfield.
inline constexpr int32_t CARRIER_AT_40 = 625;
inline constexpr int32_t CARRIER_AT_30 = 461;
inline constexpr int32_t CARRIER_AT_20 = 208;
inline constexpr int32_t CARRIER_AT_10 = 504;
inline constexpr int32_t CARRIER_AT_MIDFIELD = 584;

// The announcer. A phrase is said clip after clip; _LEAD and _TAIL are the
// clips before and after a team's name.
inline constexpr int32_t TWO_MINUTE_WARNING = 105;
inline constexpr int32_t FIRST_DOWN_CALL = 285;
inline constexpr int32_t TOUCHDOWN_CALL_A = 174;
inline constexpr int32_t TOUCHDOWN_CALL_B = 483;
inline constexpr int32_t NICE_RETURN = 365;
inline constexpr int32_t NICE_RETURN_LEAD = 275;
inline constexpr int32_t NICE_RETURN_TAIL = 536;
inline constexpr int32_t TIMEOUT_LEAD = 586;
inline constexpr int32_t TIMEOUT_TAIL = 626;
//! The opening of a score, by period, else the general one and those of
//! overtime.
inline constexpr int32_t SCORE_PERIOD_OPENINGS[4] = {402, 530, 620, 409};
inline constexpr int32_t SCORE_OPENING = 635;
inline constexpr int32_t SCORE_OVERTIME_OPENING_A = 265;
inline constexpr int32_t SCORE_OVERTIME_OPENING_B = 561;
//! The teams' entrance: the long phrase, the short one, the occasion of the
//! match by mode (two per mode: day, night), and "against".
inline constexpr int32_t ENTRANCE_OPENING = 608;
inline constexpr int32_t ENTRANCE_MATCHUP = 176;
inline constexpr int32_t ENTRANCE_VERSUS = 187;
inline constexpr int32_t ENTRANCE_CLOSING = 395;
inline constexpr int32_t ENTRANCE_SHORT = 509;
inline constexpr int32_t ENTRANCE_OCCASIONS[6] = {133, 591, 374, 221, 408, 287};
inline constexpr int32_t ENTRANCE_AGAINST = 410;
//! Down and distance: first and 5, 10 or 15; then second to fourth down by
//! yards to go (15 and more share the last clip).
inline constexpr int32_t FIRST_AND_5 = 442;
inline constexpr int32_t FIRST_AND_10 = 137;
inline constexpr int32_t FIRST_AND_15 = 473;
inline constexpr int16_t DOWN_AND_DISTANCE[3][16] = {
    {96, 96, 616, 342, 88, 276, 361, 455, 490, 582, 107, 585, 444, 156, 567, 155},
    {309, 617, 550, 106, 521, 450, 312, 263, 640, 592, 502, 382, 448, 601, 484, 411},
    {336, 87, 339, 219, 175, 260, 418, 126, 433, 167, 570, 355, 531, 520, 583, 283}};
//! A kick-off: the first half's, for the receiving and the kicking team, and
//! the second half's.
inline constexpr int32_t KICKOFF_RECEIVING = 122;
inline constexpr int32_t KICKOFF_KICKING = 268;
inline constexpr int32_t SECOND_HALF_RECEIVING = 458;
inline constexpr int32_t SECOND_HALF_KICKING_LEAD = 138;
inline constexpr int32_t SECOND_HALF_KICKING_TAIL = 372;
//! The user's offence: fourth down by formation category, the categories
//! 0 to 3, and category 4's phrase.
inline constexpr int32_t FOURTH_DOWN_GO = 125;
inline constexpr int32_t FOURTH_DOWN_KICK_A = 251;
inline constexpr int32_t FOURTH_DOWN_KICK_B = 269;
inline constexpr int32_t OFFENCE_FORMATION_CALLS[4] = {330, 204, 108, 573};
inline constexpr int32_t SPECIAL_FORMATION_LEAD = 407;
inline constexpr int32_t SPECIAL_FORMATION_TAIL = 431;
inline constexpr int32_t SPECIAL_FORMATION_SHORT = 185;
//! The user's defence by formation category, for an odd and an even draw,
//! and the blitz.
inline constexpr int32_t DEFENCE_FORMATION_CALLS_ODD[6] = {478, 346, 343, 200, 369, 481};
inline constexpr int32_t DEFENCE_FORMATION_CALLS_EVEN[6] = {165, 90, 112, 308, 403, 560};
inline constexpr int32_t BLITZ_CALLS[4] = {128, 191, 261, 379};
//! The end of a tackle: a return stopped, a carrier stopped behind the line,
//! and the yard line reached (10 to 50, two per variant).
inline constexpr int32_t RETURN_STOPPED_A = 266;
inline constexpr int32_t RETURN_STOPPED_B = 589;
inline constexpr int32_t STOPPED_BEHIND_LINE_A = 580;
inline constexpr int32_t STOPPED_BEHIND_LINE_B = 517;
inline constexpr int16_t YARD_LINE_CALLS[5][4] = {
    {213, 246, 474, 628}, {399, 350, 160, 150}, {92, 235, 118, 163}, {267, 551, 494, 476}, {319, 293, 471, 432}};

//! Per team, by row: the team id, its name, its name closing a phrase, its
//! name as the second team, its introduction, its touchdown and its first
//! down.
inline constexpr int16_t ANNOUNCER_TEAMS[32][7] = {
    {0, 196, 603, 537, 599, 183, 397},  {1, 250, 383, 394, 301, 259, 94},   {2, 236, 211, 104, 116, 513, 148},
    {3, 113, 159, 472, 523, 391, 460},  {4, 119, 368, 392, 629, 130, 385},  {5, 443, 123, 79, 320, 274, 305},
    {6, 81, 289, 375, 345, 577, 245},   {7, 593, 542, 467, 544, 332, 337},  {8, 576, 413, 428, 387, 181, 373},
    {9, 597, 393, 243, 322, 624, 501},  {10, 430, 505, 364, 632, 415, 622}, {11, 396, 553, 203, 565, 590, 499},
    {12, 328, 497, 315, 189, 612, 434}, {13, 596, 453, 563, 527, 441, 463}, {14, 347, 153, 273, 539, 198, 299},
    {15, 164, 180, 139, 140, 290, 552}, {16, 102, 633, 623, 318, 101, 100}, {17, 496, 248, 270, 377, 541, 190},
    {18, 610, 179, 341, 424, 457, 168}, {19, 145, 233, 495, 559, 528, 166}, {20, 207, 462, 98, 349, 588, 604},
    {21, 171, 416, 566, 349, 588, 82},  {22, 91, 526, 193, 310, 370, 634},  {23, 297, 220, 511, 466, 615, 253},
    {24, 120, 412, 384, 425, 329, 147}, {25, 249, 405, 406, 479, 304, 281}, {26, 158, 238, 381, 295, 398, 154},
    {27, 602, 493, 562, 631, 321, 426}, {28, 214, 237, 178, 242, 437, 388}, {29, 421, 524, 103, 131, 340, 549},
    {30, 638, 117, 456, 202, 619, 637}, {31, 121, 307, 414, 575, 264, 324}};
//! The numbers 0 to 78 said as a score: leading and closing a phrase.
inline constexpr int16_t ANNOUNCER_SCORES[79][2] = {
    {144, 506}, {371, 492}, {286, 404}, {594, 459}, {256, 400}, {547, 420}, {240, 419}, {579, 600}, {194, 124},
    {545, 170}, {314, 348}, {217, 110}, {173, 78},  {445, 538}, {333, 135}, {316, 534}, {114, 272}, {447, 613},
    {543, 568}, {529, 227}, {614, 555}, {354, 572}, {469, 489}, {134, 503}, {512, 247}, {262, 85},  {390, 556},
    {331, 515}, {284, 470}, {172, 468}, {362, 449}, {129, 229}, {578, 313}, {325, 151}, {436, 255}, {127, 152},
    {558, 518}, {465, 607}, {338, 605}, {188, 440}, {564, 366}, {226, 571}, {376, 548}, {161, 423}, {215, 205},
    {239, 475}, {344, 231}, {89, 351},  {540, 422}, {146, 525}, {317, 294}, {224, 477}, {254, 557}, {510, 142},
    {201, 298}, {206, 210}, {516, 311}, {439, 519}, {554, 486}, {216, 611}, {522, 452}, {630, 288}, {209, 360},
    {222, 115}, {359, 111}, {244, 606}, {306, 186}, {184, 302}, {581, 454}, {327, 292}, {169, 363}, {435, 93},
    {291, 389}, {212, 609}, {378, 252}, {257, 149}, {598, 296}, {303, 533}, {491, 282}};

// The game states.
inline constexpr int32_t PRESENTATION_CLASH = 73;
inline constexpr int32_t COIN_TOSS = 65;
inline constexpr int32_t COIN_TOSS_RESULT = 71;
inline constexpr int32_t TRY_KICK_A = 401;
inline constexpr int32_t TRY_KICK_B = 358;
inline constexpr int32_t SUMMARY_WIN = 64;
inline constexpr int32_t SUMMARY_LOSS = 68;
inline constexpr int32_t INTERCEPTION_POPUP = 498;

// The menus.
inline constexpr int32_t MENU_SCROLL = 61;
inline constexpr int32_t MENU_SLIDE = 63;
inline constexpr int32_t MENU_SELECT = 72;
inline constexpr int32_t MENU_BACK = 76;
inline constexpr int32_t VOICE_PREVIEW = 546;

// Music.
//! The front end's first music, then one of the other two.
inline constexpr int32_t MUSIC_TITLE = 67;
inline constexpr int32_t MUSIC_MENU_A = 62;
inline constexpr int32_t MUSIC_MENU_B = 75;
//! The pre-match presentation and the half-time statistics.
inline constexpr int32_t MUSIC_PRESENTATION = 66;
//! The play-call screen, one at random.
inline constexpr int32_t MUSIC_PLAY_CALL[4] = {77, 69, 70, 74};
} // namespace SoundId

#endif
