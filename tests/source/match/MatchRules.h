#ifndef QBX_TESTS_MATCH_RULES_H_INCLUDED
#define QBX_TESTS_MATCH_RULES_H_INCLUDED

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>

#include "match/Ball.h"
#include "match/GameplayManager.h"
#include "lib/headlessmatch/HeadlessMatch.h"
#include "match/Player.h"
#include "app/QBXConstants.h"
#include "match/Team.h"

namespace matchrules
{
//! The longest a play may stay live, in the frames' real time and in the
//! game time they played: a minute, as the clock rule between two plays'
//! set-ups has it. No choice of a contact waits for longer than a second of
//! real time in a headless match (its chooser answers within 900 ms).
constexpr int32_t LONGEST_PLAY_MS = 60000;

//! Plays one match, scripted or by the behaviour states, and checks the
//! rules that hold in every match; returns the play-by-play. The results
//! seen are counted in the set given. The first team given is the user's.
//! A play that stays live too long fails the match, naming the frame of its
//! snap and the frame it was given up at, and ends it there.
inline std::string PlayChecked(uint32_t seed, int32_t quarterLength, int32_t dt = 33, bool scripted = true,
                               std::set<int32_t>* results = nullptr, int32_t homeTeam = 0, int32_t awayTeam = 1,
                               int32_t difficulty = 0)
{
    HeadlessMatch match;
    HeadlessMatchConfig config;
    config.seed = seed;
    config.quarterLength = quarterLength;
    config.dt = dt;
    config.scripted = scripted;
    config.homeTeam = homeTeam;
    config.awayTeam = awayTeam;
    config.difficulty = difficulty;
    const std::string where = (scripted ? "scripted seed " : "seed ") + std::to_string(seed) + " length " +
                              std::to_string(quarterLength) + " dt " + std::to_string(dt) + " difficulty " +
                              std::to_string(difficulty);

    int32_t lastQuarter = 0;
    int32_t lastClock = INT32_MAX;
    int failures = 0;
    // The live play under way: the frame of its snap, and the real and the
    // game time it has lasted.
    uint32_t liveSince = 0;
    int64_t liveReal = 0;
    int64_t liveGame = 0;
    bool givenUp = false;
    match.onFrame = [&](const HeadlessMatch& m) {
        if (failures > 5)
            return;
        const GameplayManager* gm = GameplayManager::GetInstance();
        if (gm->m_playState != GameplayManager::PLAY_LIVE) {
            liveSince = 0;
        } else {
            if (liveSince == 0) {
                liveSince = m.Frames();
                liveReal = liveGame = 0;
            }
            liveReal += dt;
            liveGame += gm->LastFrame().dtScaled;
            if (liveReal > LONGEST_PLAY_MS || liveGame > LONGEST_PLAY_MS) {
                failures = 6;
                givenUp = true;
                ADD_FAILURE() << where << ": the play snapped at frame " << liveSince << " is still live at frame "
                              << m.Frames() << " (" << liveReal << " ms, " << liveGame << " ms of game time), quarter "
                              << gm->m_quarter + 1 << " clock " << gm->m_timer.m_gameClock;
                match.Stop();
                return;
            }
        }
        const int32_t clock = gm->m_timer.m_gameClock;
        if (gm->m_quarter != lastQuarter)
            lastClock = INT32_MAX;
        if (gm->m_quarter < lastQuarter || clock > lastClock) {
            ++failures;
            ADD_FAILURE() << where << ": quarter " << gm->m_quarter << " clock " << clock << " after " << lastQuarter
                          << " " << lastClock;
        }
        lastQuarter = gm->m_quarter;
        // A period that has run out starts again at the next period's set-up.
        lastClock = gm->m_playState == GameplayManager::PLAY_PERIOD_OVER ? INT32_MAX : std::min(lastClock, clock);
        // 22 players on the field from the first play call on.
        for (int side = 0; side < 2 && gm->m_playKind >= 0; ++side)
            for (int i = 0; i < 11 && failures <= 5; ++i) {
                const Player* p = gm->m_sides[side].team->GetPlayListPlayer(i);
                if (!p || !std::isfinite(p->m_vPosition.X) || !std::isfinite(p->m_vPosition.Z)) {
                    ++failures;
                    ADD_FAILURE() << where << ": side " << side << " slot " << i << " empty or not finite";
                }
            }
    };
    match.onPlay = [&](const HeadlessMatch& m, const PlayRecord& p) {
        const std::string play = where + ": " + p.Line();
        if (results)
            results->insert(p.result);
        // Every play ends within a minute of game time.
        if (!m.Plays().empty() && m.Plays().back().quarter == p.quarter) {
            EXPECT_LE(m.Plays().back().clock - p.clock, 60000) << play;
        }
        EXPECT_GE(p.down, 1) << play;
        EXPECT_LE(p.down, 4) << play;
        if (p.playKind == GameplayManager::KIND_SCRIMMAGE) {
            EXPECT_FLOAT_EQ(p.distance, GameplayManager::WholeCentimetres(std::fabs(p.firstDownZ - p.line))) << play;
            // Something to go, except goal to go from a spot less than a
            // centimetre off the goal line, which the whole centimetres cut to 0.
            const bool goalToGo = std::fabs(p.firstDownZ) == QBXConstants::FIELD_Z_HIGHER_LIMIT;
            EXPECT_TRUE(p.distance > 0 || (goalToGo && std::fabs(p.firstDownZ - p.line) < 1)) << play;
        }
        // Points only at the results that score them.
        for (int side = 0; side < 2; ++side) {
            const int32_t d = p.scoreAfter[side] - p.scoreBefore[side];
            std::set<int32_t> allowed = {0};
            switch (p.result) {
            case GameplayManager::RESULT_TOUCHDOWN:
                allowed = {0, 6};
                break;
            case GameplayManager::RESULT_SAFETY:
            case GameplayManager::RESULT_TRY:
                allowed = {0, 2};
                break;
            case GameplayManager::RESULT_KICKED_TRY:
                allowed = {0, 1};
                break;
            case GameplayManager::RESULT_FIELD_GOAL:
                allowed = {0, 3};
                break;
            default:
                break;
            }
            EXPECT_TRUE(allowed.count(d)) << play << " side " << side << " scored " << d;
        }
        const std::set<int32_t> handOver = {
            GameplayManager::RESULT_INTERCEPTION, GameplayManager::RESULT_FUMBLE,     GameplayManager::RESULT_TOUCHDOWN,
            GameplayManager::RESULT_SAFETY,       GameplayManager::RESULT_TOUCHBACK,  GameplayManager::RESULT_PUNT,
            GameplayManager::RESULT_FIELD_GOAL,   GameplayManager::RESULT_KICKED_TRY, GameplayManager::RESULT_TRY};
        EXPECT_TRUE(p.nextOffence == p.offence || p.possessionChanged || handOver.count(p.result)) << play;
    };

    std::string error;
    EXPECT_TRUE(match.Run(config, error)) << error;
    if (givenUp)
        return where + ": given up\n";
    const GameplayManager* gm = GameplayManager::GetInstance();
    EXPECT_EQ(gm->m_playState, GameplayManager::PLAY_GAME_OVER) << where;
    // Four quarters run down, and one overtime period when tied after them,
    // which the first score ends (sudden death) or which ends tied.
    EXPECT_TRUE(gm->m_quarter == 4 || gm->m_quarter == 5) << where << " quarter " << gm->m_quarter;
    const bool tied = gm->m_sides[0].score == gm->m_sides[1].score;
    EXPECT_TRUE((gm->m_quarter != 4 && !tied) || gm->m_timer.m_gameClock == 0) << where << ": the clock runs down";
    EXPECT_TRUE(gm->m_quarter != 4 || !tied) << where << ": a tie after four quarters goes to overtime";
    EXPECT_GT(match.Plays().size(), 20u) << where;
    // The final score is the sum of the plays' points.
    int32_t sum[2] = {0, 0};
    for (const PlayRecord& p : match.Plays())
        for (int side = 0; side < 2; ++side)
            sum[side] += p.scoreAfter[side] - p.scoreBefore[side];
    EXPECT_EQ(sum[0], gm->m_sides[0].score) << where;
    EXPECT_EQ(sum[1], gm->m_sides[1].score) << where;

    std::string text;
    for (const PlayRecord& p : match.Plays())
        text += p.Line() + "\n";
    char tail[64];
    std::snprintf(tail, sizeof tail, "hash %016llx\n", static_cast<unsigned long long>(match.MatchHash()));
    return text + tail;
}

} // namespace matchrules

#endif
