#include <gtest/gtest.h>

#include "SeasonFixture.h"
#include "match/GameplayManager.h"
#include "Audio/SoundManager.h"
#include "match/Timer.h"

namespace
{
TEST(GameSettingsTest, PeriodLengths)
{
    const struct
    {
        int32_t choice, ms;
    } cases[] = {{0, 120000}, {1, 300000}, {2, 480000}, {3, -1}, {-1, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(GameSettings::GetPeriodLenght(c.choice), c.ms) << c.choice;
}

TEST(GameSettingsTest, SoundVolumesFollowTheSwitchAndTheCrowdFollowsTheEffects)
{
    SoundManager sound;
    GameSettings s;
    s.musicVolume = 40;
    s.sfxVolume = 55;
    s.voiceVolume = 90;
    s.ApplySoundSettingsTo(&sound);
    EXPECT_FLOAT_EQ(sound.GetVolumeOf(SoundManager::CATEGORY_MUSIC), 0.40f);
    EXPECT_FLOAT_EQ(sound.GetVolumeOf(SoundManager::CATEGORY_EFFECTS), 0.55f);
    EXPECT_FLOAT_EQ(sound.GetVolumeOf(SoundManager::CATEGORY_CROWD), 0.55f);
    EXPECT_FLOAT_EQ(sound.GetVolumeOf(SoundManager::CATEGORY_VOICE), 0.90f);
    // Off: nothing of the stored volumes is applied; they stay for later.
    s.soundOn = false;
    s.musicVolume = 10;
    s.ApplySoundSettingsTo(&sound);
    EXPECT_FLOAT_EQ(sound.GetVolumeOf(SoundManager::CATEGORY_MUSIC), 0.40f);
    s.ApplySoundSettingsTo(nullptr);
}

TEST(MatchTimerTest, ClocksRunDownToZeroAndStopOnRequest)
{
    Timer t;
    t.StartPeriod(120000);
    EXPECT_EQ(t.m_gameClock, 120000);
    EXPECT_EQ(t.Step(500), 0); // stopped until the first snap
    t.StartClock();
    EXPECT_EQ(t.Step(500), 500);
    EXPECT_EQ(t.Step(-40), 0); // a frame never gives time back
    t.m_gameClock = 20;
    EXPECT_EQ(t.Step(33), 20);
    EXPECT_EQ(t.m_gameClock, 0);
    t.m_gameClock = 1000;
    t.m_enabled = false;
    EXPECT_EQ(t.Step(33), 0);

    // Play clock: 40 s for scrimmage plays only; a time-out sets 60 s and the
    // next play call only ends it.
    t.OpenPlayCall(GameplayManager::KIND_KICKOFF);
    EXPECT_FALSE(t.m_playClockRunning);
    t.OpenPlayCall(GameplayManager::KIND_SCRIMMAGE);
    EXPECT_TRUE(t.m_playClockRunning);
    EXPECT_EQ(t.m_playClock, Timer::PLAY_CLOCK_MS);
    t.Step(39990);
    t.Step(33);
    EXPECT_EQ(t.m_playClock, 0);
    t.m_enabled = true;
    t.StartClock();
    t.StartTimeout();
    EXPECT_FALSE(t.m_running);
    EXPECT_TRUE(t.m_timeoutActive);
    EXPECT_EQ(t.m_playClock, Timer::TIMEOUT_MS);
    t.OpenPlayCall(GameplayManager::KIND_SCRIMMAGE);
    EXPECT_FALSE(t.m_timeoutActive);
    EXPECT_EQ(t.m_playClock, Timer::TIMEOUT_MS);
}

using TimerPossessionTest = SeasonFixture;

TEST_F(TimerPossessionTest, GameTimeGoesToTheStatisticsHalfOfTheSideWithTheBall)
{
    // No team holds the ball here: the away side has it, the user's half is
    // the first one whichever side the user plays.
    gm->m_userSide = 1;
    gm->m_timer.StartPeriod(120000);
    gm->m_timer.StartClock();
    const MatchClock now{33, 33, 1, 0};
    gm->m_timer.Update(now);
    EXPECT_EQ(gm->m_pMatchStats->halves[0].possessionTime, 33);
    EXPECT_EQ(gm->m_pMatchStats->halves[1].possessionTime, 0);
}
} // namespace
