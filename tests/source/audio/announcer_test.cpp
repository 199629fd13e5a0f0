/*
 * Checks which voice clips the sound manager's announcer picks, in which order it says them and
 * when it stays silent. The tests seed std::rand so that the manager's random choice is known,
 * make a call, then look either at the queued phrase or at the clips that are playing. Phrases
 * advance only while frames are stepped, so queue checks can follow a call directly, while
 * playback checks need the loop of 20 ms steps. Many expectations depend on the calls before them,
 * because the announcer remembers the last formation and side.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "ManagerFixture.h"

using namespace audiotest;

namespace
{

//! Every id from 78 to 640 is a voice clip of 200 ms.
class AnnouncerTest : public ManagerTest
{
protected:
    void SetUp() override
    {
        // 2205 bytes hold 4410 nibbles, one sample each, which last 200 ms at 22050 Hz.
        const std::vector<unsigned char> clip = Swav(0, 0, std::vector<unsigned char>(2205, 0x3B));
        std::map<int32_t, std::pair<std::string, std::vector<unsigned char>>> files;
        for (int id = 78; id <= 640; ++id)
            files[id] = {"vfx_" + std::to_string(id) + ".swav", clip};
        // The count is one more than the last id, so that 640 exists; ids below 78 get names that
        // are no sound.
        build(files, 641);
    }

    std::vector<int32_t> queue()
    {
        // A negative length counts as empty, so the end pointer never lies before the start.
        return std::vector<int32_t>(mgr->GetQueue(), mgr->GetQueue() + std::max(0, mgr->GetQueueLength()));
    }

    //! A seed whose first draw is odd (or even).
    static unsigned SeedFor(bool odd)
    {
        for (unsigned seed = 1;; ++seed) {
            std::srand(seed);
            if (((std::rand() & 1) != 0) == odd) {
                // Testing the seed used up its first draw; seeding again hands that same draw to
                // the next caller of std::rand. Nothing that draws may run between this and the
                // call under test.
                std::srand(seed);
                return seed;
            }
        }
    }

    //! The voice clips playing now.
    std::vector<int32_t> voices()
    {
        std::vector<int32_t> ids;
        for (int id = 78; id <= 640; ++id)
            if (CSound* s = instance(id); s && s->GetStatus() == CSound::PLAYING)
                ids.push_back(id);
        return ids;
    }
};

} // namespace

TEST_F(AnnouncerTest, ScoreCalls)
{
    SeedFor(true);
    EXPECT_TRUE(mgr->AnnouncerScore(3, 21, 7, 14, 1, false));
    // The opening clip, then team 3 (113) with its score and team 7 (593) with its score. The
    // fifth argument and the draw's parity choose the opening.
    EXPECT_EQ((std::vector<int32_t>{530, 113, 354, 593, 135}), queue());
    EXPECT_EQ(0, mgr->GetQueuePosition());
    SeedFor(false);
    EXPECT_TRUE(mgr->AnnouncerScore(3, 90, 7, 3, 2, false));
    EXPECT_EQ((std::vector<int32_t>{635, 113, 491, 593, 459}), queue()) << "scores above 78 count as 78";
    SeedFor(true);
    EXPECT_TRUE(mgr->AnnouncerScore(3, 0, 7, 0, 3, true));
    EXPECT_EQ(265, queue()[0]);
    SeedFor(false);
    EXPECT_TRUE(mgr->AnnouncerScore(3, 0, 7, 0, 3, true));
    EXPECT_EQ(561, queue()[0]);
    // Each set has one argument that is refused: 4 and -1 as the fifth, 32 as the first, -1 as the
    // second.
    for (auto args : {std::vector<int>{3, 1, 7, 1, 4}, {3, 1, 7, 1, -1}, {32, 1, 7, 1, 0}, {3, -1, 7, 1, 0}}) {
        mgr->StopAllSounds();
        EXPECT_FALSE(mgr->AnnouncerScore(args[0], args[1], args[2], args[3], args[4], false));
        EXPECT_EQ(-1, mgr->GetQueuePosition());
    }
}

TEST_F(AnnouncerTest, SnapCallsByDownDistanceAndFormation)
{
    struct Case
    {
        int down, yards, category;
        bool hasBall;
        std::vector<int32_t> phrase;
        // Index in the queue at which speaking starts; 1 means that the first slot is skipped.
        int position;
    };
    // Team 5: name 443. Each case changes the formation or side, so the
    // team's clips are said; the defence counts no blitzers.
    const Case cases[] = {
        {1, 10, 0, true, {137, 443, 330}, 0}, {1, 7, 1, true, {137, 443, 204}, 1}, {3, 1, 3, false, {617, 443, 0}, 0},
        {4, 2, 2, true, {339, 443, 125}, 0},  {4, 20, 7, false, {283}, 0},         {2, 0, -1, true, {96}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.down << " and " << c.yards << ", category " << c.category);
        // Seeding twice with the same number lets the test read the draw the manager is about to
        // get.
        std::srand(5);
        const bool odd = std::rand() & 1;
        std::srand(5);
        mgr->AnnouncerStartPlay(4, 0, c.down, c.yards, 5, c.hasBall, c.category);
        std::vector<int32_t> phrase = c.phrase;
        // The 0 in the table is a placeholder: on defence the third clip depends on the draw. The
        // single-clip row is left alone.
        if (!c.hasBall && phrase.size() == 3)
            phrase[2] = odd ? 200 : 308;
        std::vector<int32_t> got = queue();
        // A skipped slot is never said, so its content is not compared.
        if (c.position == 1)
            got[0] = phrase[0];
        EXPECT_EQ(phrase, got);
        EXPECT_EQ(c.position, mgr->GetQueuePosition());
    }
    // The same formation and side again: the down-and-distance clip alone,
    // and a 1st and 7 says nothing at all.
    mgr->AnnouncerStartPlay(4, 0, 2, 3, 5, true, -1);
    // The last row of the table left category -1 with the ball, so this call changes neither.
    // Reordering the rows would break it.
    EXPECT_EQ(std::vector<int32_t>{342}, queue());
    mgr->AnnouncerStartPlay(4, 0, 1, 7, 5, true, -1);
    EXPECT_EQ(-1, mgr->GetQueuePosition());
    // An unlisted team says nothing.
    mgr->AnnouncerStartPlay(4, 0, 1, 10, 99, true, 2);
    EXPECT_EQ(-1, mgr->GetQueuePosition());
}

TEST_F(AnnouncerTest, OffensiveCategoryFourAndBlitzers)
{
    SeedFor(true);
    mgr->AnnouncerStartPlay(4, 0, 2, 5, 5, true, 4);
    EXPECT_EQ((std::vector<int32_t>{276, 407, 443, 431}), queue());
    // The even draw ends with 185 rather than a clip of the previous phrase.
    mgr->AnnouncerStartPlay(4, 0, 2, 5, 5, false, 0);
    // The defence call in between changes the side, so the next call counts as a change again.
    // Seeding comes after it so that its own draws cannot shift the parity.
    SeedFor(false);
    mgr->AnnouncerStartPlay(4, 0, 2, 5, 5, true, 4);
    EXPECT_EQ((std::vector<int32_t>{276, 185}), queue());
    // More players in mode 5 than linemen on the defence: a blitz clip.
    match.linemen = 3;
    match.modeFive = 4;
    std::srand(9);
    // The first draw picks between 346 and 90, the second one of the four blitz clips, so the
    // order of these two matters.
    const int side = std::rand(), pick = std::rand();
    std::srand(9);
    mgr->AnnouncerStartPlay(4, 0, 3, 8, 5, false, 1);
    const int32_t blitz[4] = {128, 191, 261, 379};
    EXPECT_EQ((std::vector<int32_t>{640, 443, (side & 1) ? 346 : 90, blitz[pick % 4]}), queue());
    // Kick-offs.
    mgr->AnnouncerStartPlay(2, 0, 0, 0, 5, false, 0);
    EXPECT_EQ((std::vector<int32_t>{443, 268}), queue());
    mgr->AnnouncerStartPlay(2, 2, 0, 0, 5, false, 0);
    EXPECT_EQ((std::vector<int32_t>{138, 443, 372}), queue());
}

TEST_F(AnnouncerTest, PhrasesAreSaidInOrderAndRetriedBehindAnotherClip)
{
    mgr->AnnouncerTwoMinWarning(3);
    // This call plays its clip at once instead of queueing it, so the timeout phrase below has to
    // wait for it.
    ASSERT_EQ(std::vector<int32_t>{105}, voices());
    SeedFor(true);
    mgr->AnnouncerCallTimeout(3);
    EXPECT_EQ((std::vector<int32_t>{113, 626}), queue());
    std::vector<int32_t> heard;
    // 60 frames of 20 ms are 1200 ms, twice the length of the three clips together, which leaves
    // room for the gaps between them.
    for (int i = 0; i < 60; ++i) {
        step(20);
        const std::vector<int32_t> now = voices();
        ASSERT_LE(now.size(), 1u) << "two clips at once";
        // Notes a clip only when it differs from the last one, since each clip spans about ten
        // frames.
        if (!now.empty() && (heard.empty() || heard.back() != now[0]))
            heard.push_back(now[0]);
    }
    EXPECT_EQ((std::vector<int32_t>{105, 113, 626}), heard);
    EXPECT_FALSE(mgr->IsQueuePlaying());

    // A direct call during a phrase is refused and drops the rest of it.
    SeedFor(false);
    mgr->AnnouncerCallTimeout(3);
    step(20);
    ASSERT_EQ(std::vector<int32_t>{586}, voices());
    mgr->AnnouncerTwoMinWarning(3);
    EXPECT_EQ(-1, mgr->GetQueuePosition());
    // 600 ms outlast the clip that was playing, so anything still queued would have started by
    // now.
    for (int i = 0; i < 30; ++i)
        step(20);
    EXPECT_TRUE(mgr->GetInstances(159).empty());
    // The pause menu holds the queue where it stands.
    mgr->AnnouncerCallTimeout(3);
    Printed([&] { mgr->PauseAllSounds(); });
    step(20);
    EXPECT_TRUE(voices().empty());
    // Silence alone could also mean a dropped phrase; position 0 shows that it is still waiting.
    EXPECT_EQ(0, mgr->GetQueuePosition());
    Printed([&] { mgr->ResumeAllSounds(); });
    step(20);
    // The generator was not seeded for this call, so only the number of clips is checked.
    EXPECT_EQ(1u, voices().size());
}

TEST_F(AnnouncerTest, SingleCallsAndTheEndOfATackle)
{
    struct Case
    {
        bool variant;
        float z;
        // Expected clip for an odd and an even first draw; -1 stands for silence.
        int32_t odd, even;
    };
    match.hasCarrier = true;
    match.carrier.pastScrimmage = true;
    match.carrier.pastMidfield = true;
    for (const Case& c : {Case{false, -960.0f, 399, 350}, Case{true, 960.0f, 160, 150}, Case{true, 2750.0f, 494, 476},
                          Case{true, -3700.0f, 471, 432}, Case{false, 1006.0f, -1, -1}, Case{false, 50.0f, 213, 246}}) {
        for (bool odd : {true, false}) {
            mgr->StopAllSounds();
            // 400 ms of idle frames let the stopped clips go before the next call.
            for (int i = 0; i < 20; ++i)
                step(20);
            match.carrier.z = c.z;
            // Seeded after the idle frames, because update can draw from the same generator.
            SeedFor(odd);
            mgr->PlaySoundEndTackle(c.variant);
            const int32_t want = odd ? c.odd : c.even;
            EXPECT_EQ(want < 0 ? std::vector<int32_t>{} : std::vector<int32_t>{want}, voices()) << c.z;
        }
    }
    // A passer still in his passing phase; no carrier at all.
    mgr->StopAllSounds();
    step(20);
    match.carrier.mode = 1;
    SeedFor(false);
    mgr->PlaySoundEndTackle(false);
    // Position, flag and parity are those of the table's last pass, which gave 246; only the
    // carrier's mode differs.
    EXPECT_EQ(std::vector<int32_t>{589}, voices());
    mgr->StopAllSounds();
    step(20);
    match.hasCarrier = false;
    mgr->PlaySoundEndTackle(true);
    EXPECT_TRUE(voices().empty());

    // Touchdown by r % 3, first downs by parity.
    std::srand(21);
    // The call's first draw is this same r, so r % 3 selects the expected clip.
    const int r = std::rand();
    std::srand(21);
    mgr->AnnouncerTouchdown(8);
    const int32_t touchdown[3] = {174, 483, 181};
    EXPECT_EQ(std::vector<int32_t>{touchdown[r % 3]}, voices());
    mgr->StopAllSounds();
    step(20);
    SeedFor(true);
    mgr->AnnouncerFirstDown(8);
    EXPECT_EQ(std::vector<int32_t>{373}, voices());
    mgr->StopAllSounds();
    step(20);
    SeedFor(false);
    mgr->AnnouncerNiceKickReturn(8);
    // 576 is the clip for team 8 and returns in the entrance phrases below. These calls queue
    // whole phrases, so the queue is compared rather than the playing clips.
    EXPECT_EQ((std::vector<int32_t>{275, 576, 536}), queue());
    SeedFor(true);
    mgr->AnnouncerEntranceTeams(8, 9, false, 2, false);
    EXPECT_EQ((std::vector<int32_t>{387, 287, 576, 243}), queue());
    SeedFor(false);
    mgr->AnnouncerEntranceTeams(8, 9, true, 0, false);
    EXPECT_EQ((std::vector<int32_t>{576, 410, 393}), queue());
    SeedFor(true);
    mgr->AnnouncerEntranceTeams(8, 9, true, 0, true);
    EXPECT_EQ((std::vector<int32_t>{608, 176, 576, 187, 393, 395}), queue());
}
