// What the match hands the instant replay to record: a frame of each moment
// it moved on, in the live play and in the dead ball's tail, and none while
// it stood still.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/GameplayManager.h"
#include "match/GameplaySpeedManager.h"
#include "lib/headlessmatch/HeadlessMatch.h"
#include "match/NullMatchSeams.h"

namespace
{

//! Every frame the match asks to record: its play state and scaled time.
class RecordedFrames : public NullMatchPresentation
{
public:
    struct Frame
    {
        int32_t state, dtScaled;
    };
    void SaveReplayFrame() override
    {
        const GameplayManager* g = GameplayManager::GetInstance();
        frames.push_back({g->m_playState, g->LastFrame().dtScaled});
    }
    std::vector<Frame> frames;
};

// Headless plays stopped for a second, as a tutorial page stops the game,
// once in the middle of each live play and once in each dead ball's tail:
// nothing is recorded while the game stands, so the replay never holds a
// picture still, and each tail still ends after its 1500 ms of play.
TEST(ReplayCapture, AStoppedGameAddsNoFrameAndTheDeadBallsTailStillEnds)
{
    RecordedFrames recorded;
    IMatchPresentation::Set(&recorded);
    GameplaySpeedManager* speed = GameplaySpeedManager::GetInstance();
    constexpr int32_t DT = 33, HOLD_FRAMES = 30;
    int32_t lastState = -1, inState = 0, held = 0, stops = 0;
    HeadlessMatch match;
    match.onFrame = [&](const HeadlessMatch&) {
        const int32_t state = GameplayManager::GetInstance()->m_playState;
        inState = state == lastState ? inState + 1 : 0;
        lastState = state;
        const bool live = state == GameplayManager::PLAY_LIVE && inState == 10;
        const bool tail = state == GameplayManager::PLAY_DEAD && inState == 5;
        if (held == 0 && (live || tail)) {
            held = HOLD_FRAMES;
            ++stops;
        }
        if (held > 0) {
            speed->m_current = speed->m_target = 0.0f;
            speed->m_remaining = 0;
            if (--held == 0)
                speed->Reset();
        }
    };
    HeadlessMatchConfig config;
    config.dt = DT;
    config.maxFrames = 4000;
    std::string error;
    ASSERT_TRUE(match.Run(config, error)) << error;
    speed->Reset();
    IMatchPresentation::Set(nullptr);

    ASSERT_GE(stops, 4) << "the match stopped too seldom to tell";
    int live = 0, stood = 0, longestTail = 0, tail = 0;
    for (const RecordedFrames::Frame& f : recorded.frames) {
        if (f.dtScaled <= 0)
            ++stood;
        if (f.state == GameplayManager::PLAY_LIVE)
            ++live;
        tail = f.state == GameplayManager::PLAY_DEAD ? tail + 1 : 0;
        longestTail = std::max(longestTail, tail);
    }
    EXPECT_GT(live, 100);
    EXPECT_EQ(stood, 0) << "frames recorded while the match stood still";
    EXPECT_GT(longestTail, 0);
    EXPECT_LE(longestTail, 1500 / DT + 1) << "a dead ball's tail outlasted its 1500 ms of play";
}

} // namespace
