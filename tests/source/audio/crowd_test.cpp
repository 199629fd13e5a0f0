#include <gtest/gtest.h>

#include <cstdlib>

#include "ManagerFixture.h"

using namespace audiotest;

namespace
{

//! The crowd's sounds as "_swav" streams: long loops, transition clips of one
//! second, short reactions.
class CrowdTest : public ManagerTest
{
protected:
    void SetUp() override
    {
        const std::vector<unsigned char> loop = Swav(0, 0, std::vector<unsigned char>(8 * 11025, 0x3B));
        const std::vector<unsigned char> clip = Swav(0, 0, std::vector<unsigned char>(11025, 0x3B));
        const std::vector<unsigned char> cheer = Swav(0, 0, std::vector<unsigned char>(2000, 0x3B));
        std::map<int32_t, std::pair<std::string, std::vector<unsigned char>>> files;
        files[41] = {"cwd_quiet.swav", loop};
        files[55] = {"cwd_busy.swav", loop};
        files[50] = {"cwd_to_busy.swav", clip};
        files[58] = {"cwd_to_quiet.swav", clip};
        for (int id : {37, 38, 39, 40, 44, 45, 47, 48, 49, 56, 57, 60})
            files[id] = {"cwd_react" + std::to_string(id) + ".swav", cheer};
        build(files, 61);
    }

    bool plays(int32_t id)
    {
        CSound* s = instance(id);
        return s && s->GetStatus() == CSound::PLAYING;
    }

    //! Frames of 20 ms until the crowd settles (at most 3 s); the time taken.
    int32_t settle()
    {
        int32_t ms = 0;
        for (; ms < 3000 && (mgr->IsCrowdGettingBusy() || mgr->IsCrowdGettingQuiet()); ms += 20)
            step(20);
        return ms;
    }

    //! Ids of reactions playing now.
    std::vector<int32_t> reactions()
    {
        std::vector<int32_t> ids;
        for (int id : {37, 38, 39, 40, 44, 45, 47, 48, 49, 56, 57, 60})
            if (plays(id))
                ids.push_back(id);
        return ids;
    }
};

} // namespace

TEST_F(CrowdTest, CrossFadesFollowTheTransitionClip)
{
    mgr->Quiet(1, 1.0f);
    EXPECT_TRUE(plays(41));
    EXPECT_FALSE(mgr->IsCrowdGettingQuiet()) << "the crowd starts quiet";
    step(20);

    mgr->Busy(1, 1.0f);
    EXPECT_TRUE(mgr->IsCrowdGettingBusy());
    EXPECT_FLOAT_EQ(0.0f, gain(55)) << "the busy loop starts silent";
    // Ignored while a transition clip plays.
    mgr->Quiet(1, 1.0f);
    EXPECT_TRUE(mgr->GetInstances(58).empty());
    // Halfway through the clip (1000 ms): loop and clip at half, quiet loop full.
    step(500);
    EXPECT_NEAR(0.2f, gain(55), 1e-6);
    EXPECT_NEAR(0.2f, gain(50), 1e-6);
    EXPECT_FLOAT_EQ(0.4f, gain(41));
    settle();
    EXPECT_FALSE(mgr->IsCrowdQuiet());
    EXPECT_FLOAT_EQ(0.4f, gain(55));
    step(20);
    step(20);
    EXPECT_TRUE(mgr->GetInstances(41).empty()) << "the quiet loop was stopped";

    // Busy while busy: only the loop's volume and pitch.
    mgr->Busy(1, 1.25f);
    EXPECT_FLOAT_EQ(1.25f, instance(55)->GetPitch());
    EXPECT_TRUE(mgr->GetInstances(50).empty());

    // And back: quiet, busy loop and clip all at half halfway through.
    mgr->Quiet(1, 1.0f);
    EXPECT_TRUE(mgr->IsCrowdGettingQuiet());
    step(500);
    EXPECT_NEAR(0.2f, gain(41), 1e-6);
    EXPECT_NEAR(0.2f, gain(55), 1e-6);
    EXPECT_NEAR(0.2f, gain(58), 1e-6);
    settle();
    EXPECT_TRUE(mgr->IsCrowdQuiet());
    EXPECT_FLOAT_EQ(0.4f, gain(41));
}

TEST_F(CrowdTest, AClipPlayingPastItsLengthHoldsTheFadeAtItsEnd)
{
    // At half pitch the one-second clip plays for two seconds.
    mgr->Busy(1, 0.5f);
    for (int i = 0; i < 75; ++i)
        step(20);
    ASSERT_TRUE(plays(50));
    EXPECT_FLOAT_EQ(0.4f, gain(55));
    EXPECT_FLOAT_EQ(0.0f, gain(50));
    settle();
    EXPECT_FALSE(mgr->IsCrowdQuiet());
}

TEST_F(CrowdTest, ReactionsComeEveryFiveToNineSecondsByTheSituation)
{
    match.playState = 1;
    match.hasQB = true;
    match.qbMode = 1;
    std::srand(7);
    const int first = std::rand(), second = std::rand(), third = std::rand();
    std::srand(7);
    // The first frame only arms the delay, also during a transition.
    mgr->Busy(1, 1.0f);
    step(20);
    const int32_t delay = first % 5 * 1000 + 5000;
    EXPECT_EQ(delay, mgr->GetCrowdReactionDelay());
    int32_t elapsed = 20 + settle();
    ASSERT_TRUE(plays(55));
    while (reactions().empty() && elapsed < 10000) {
        step(20);
        elapsed += 20;
    }
    EXPECT_EQ(delay + 20, elapsed);
    const int32_t passing[5] = {37, 40, 57, 47, 49};
    EXPECT_EQ(std::vector<int32_t>{passing[second % 5]}, reactions());
    EXPECT_EQ(third % 5 * 1000 + 5000, mgr->GetCrowdReactionDelay());

    // After a forward pass, the other table.
    match.forwardPass = true;
    std::srand(3);
    int r = std::rand();
    std::srand(3);
    mgr->UpdateCrowd(mgr->GetCrowdReactionDelay());
    const int32_t other[5] = {57, 44, 49, 38, 48};
    EXPECT_TRUE(plays(other[r % 5]));

    // The busy loop outside a live play: no reaction.
    for (int i = 0; i < 40; ++i)
        step(20);
    match.playState = 3;
    for (int i = 0; i < 5; ++i)
        step(2000);
    EXPECT_TRUE(reactions().empty());

    // The quiet loop: with the play-call screen open, then waiting for the snap.
    mgr->Quiet(1, 1.0f);
    settle();
    match.playCall = true;
    std::srand(11);
    r = std::rand();
    std::srand(11);
    mgr->UpdateCrowd(mgr->GetCrowdReactionDelay());
    const int32_t playCall[4] = {45, 39, 56, 60};
    EXPECT_EQ(std::vector<int32_t>{playCall[r % 4]}, reactions());
}

TEST_F(CrowdTest, ThePauseMenuHoldsTheCrowd)
{
    mgr->Quiet(1, 1.0f);
    match.playState = 5;
    step(20);
    match.pauseMenu = true;
    for (int i = 0; i < 12; ++i)
        step(1000);
    EXPECT_EQ(CSound::PAUSED, instance(41)->GetStatus());
    EXPECT_TRUE(reactions().empty());
    match.pauseMenu = false;
    Printed([&] { mgr->ResumeAllSounds(); });
    EXPECT_TRUE(plays(41));
}
