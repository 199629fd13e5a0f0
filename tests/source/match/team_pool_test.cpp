/*
 * Checks how a team fills the eleven slots of its play list from its player pool, and how it
 * answers questions about its formation, its side and its warnings. Most tests first shape the
 * roster roles or the playbook, then either call InitPlay for a whole set-up or grab players slot
 * by slot, and read the outcome back through GetPlayListPlayer. Tests that grab by hand first
 * clear the play list and reset the model cache. The playbook is static data that outlives a test,
 * so a test that writes to it puts the old value back itself.
 */
#include <gtest/gtest.h>

#include "MatchFixture.h"
#include "match/WarningCodes.h"

class PoolTest : public MatchFixture
{
protected:
    // Asks for the same role once per slot and stops at the first refusal, so the length of the
    // answer is the number of grabs that worked. The roles come from the roster rows of the
    // players found, which shows the substitutes and not the role asked for.
    std::vector<int> GrabbedRoles(PlayerPool& pool, int role, int count)
    {
        std::vector<int> roles;
        for (int slot = 0; slot < count; ++slot) {
            if (!pool.GrabRoleFromPool(role, slot, 0))
                break;
            roles.push_back(pool.GetPlayListPlayer(slot)->m_pRoster->role);
        }
        return roles;
    }
};

TEST_F(PoolTest, SubstitutionChainFillsOffensiveGuardsFromRelatedRoles)
{
    // Two guards, then one player of each role the chain reaches; kickers fill
    // the rest of the squad and stand outside every chain.
    RosterRoles roles(HOME, {18, 2, 2, 3, 1, 4, 7, 6, 0}, 17);
    PlayerPool& pool = home->GetPool();
    pool.ClearPlayersFromPlayList();
    pool.GetModelCache().ResetCache();
    // Eleven grabs are asked for but eight succeed: the two guards, then one player for each of 3,
    // 1, 4, 7, 6 and 0. The ninth, for slot 8, is refused although punters and kickers are still
    // free.
    EXPECT_EQ(GrabbedRoles(pool, 2, 11), (std::vector<int>{2, 2, 3, 1, 4, 7, 6, 0}));
    // Nobody is left in either loop: the grab gives up instead of searching forever.
    EXPECT_FALSE(pool.GrabRoleFromPool(2, 9, 0));
    // A refused grab must leave its slot empty.
    EXPECT_EQ(pool.GetPlayListPlayer(9), nullptr);
    // Quarterback, kicker and punter have no substitutes.
    EXPECT_EQ(PlayerPool::NextSubstituteRole(5), -1);
    EXPECT_EQ(PlayerPool::NextSubstituteRole(17), -1);
    // Role 22 leads to 5, and 5 itself answers -1, so this chain ends after one step.
    EXPECT_EQ(PlayerPool::NextSubstituteRole(22), 5);
    EXPECT_EQ(PlayerPool::NextSubstituteRole(23), -1);
}

TEST_F(PoolTest, ReturnerPostsOfRankMinusOneAndZeroAskForTheSameReturner)
{
    // Entries 0 and 1 get role 0, entry 2 gets role 19 and the rest get 11, so entry 2 is the one
    // returner.
    RosterRoles roles(HOME, {0, 0, 19}, 11);
    roles[2].returnerOrder = 1;
    PlayerPool& pool = home->GetPool();
    pool.ClearPlayersFromPlayList();
    pool.GetModelCache().ResetCache();
    Structs::PlayerPost pr;
    pr.role = 20;
    pr.rank = -1;
    Structs::PlayerPost kr;
    kr.role = 19;
    kr.rank = 0;
    ASSERT_TRUE(pool.GrabPlayerTypeFromPool(pr, 0));
    EXPECT_EQ(pool.GetPlayListPlayer(0)->m_nRosterIndex, 2);
    // Rank 0 asks for the returner whom rank -1 has just taken. He is already in slot 0, so the
    // grab falls back to a substitute of role 0, the one with roster index 0.
    ASSERT_TRUE(pool.GrabPlayerTypeFromPool(kr, 1));
    EXPECT_EQ(pool.GetPlayListPlayer(1)->m_pRoster->role, 0);
    EXPECT_EQ(pool.GetPlayListPlayer(1)->m_nRosterIndex, 0);
}

TEST_F(PoolTest, StagedLoadAnswersTrueOnlyOnTheTwentyFifthCall)
{
    // A pool of its own starts the count of Load calls from nothing, whatever the fixture has done
    // with the teams' pools.
    PlayerPool pool(nullptr);
    std::vector<int> trueCalls;
    // Going on to call 30 also catches a Load that stays true, or turns true again, after the 25th
    // call.
    for (int call = 1; call <= 30; ++call)
        if (pool.Load())
            trueCalls.push_back(call);
    EXPECT_EQ(trueCalls, std::vector<int>{25});
}

namespace
{
//! A pass command that counts, as it goes, the receivers it names that the
//! pool no longer holds (a deleted player's slot is empty). It then forgets
//! them all, so that the command it is does not mark freed players.
class WatchedPass : public PlayerCmd_Pass
{
public:
    // The command keeps references only, so the pool object and both counters must still exist
    // when it is deleted.
    WatchedPass(Player* passer, const PlayerPool& pool, int& gone, int& missing)
        : PlayerCmd_Pass(passer), m_pool(pool), m_gone(gone), m_missing(missing)
    {}
    // Runs before the base destructor, while m_receivers still exists and can be emptied ahead of
    // the base class's own work on it.
    ~WatchedPass() override
    {
        int missing = 0;
        for (const Player* r : m_receivers) {
            // Only addresses are compared. A receiver that has left the pool may already be freed,
            // so r must not be dereferenced here.
            bool held = false;
            for (int32_t i = 0; i < PlayerPool::POOL_SIZE; ++i)
                held = held || m_pool.GetPoolPlayer(i) == r;
            missing += !held;
        }
        // With nobody missing the list stays as it is, and the base destructor does its normal
        // marking on live players.
        if (missing > 0)
            m_receivers.clear();
        m_missing += missing;
        // Proves that the destructor ran at all; a command that was leaked would also report zero
        // missing receivers.
        ++m_gone;
    }

private:
    // Refers to the pool object and not to the unique_ptr, which is already null while reset()
    // deletes the pool.
    const PlayerPool& m_pool;
    int& m_gone;
    int& m_missing;
};
} // namespace

TEST_F(PoolTest, APassCommandNamingPlayersBeforeItsPasserGoesWithThePoolSafely)
{
    // The squad's order follows the depth chart, so a quarterback may stand
    // after his receivers; his pass command marks them when it is deleted,
    // which must be while the pool still holds every one of them.
    auto pool = std::make_unique<PlayerPool>(nullptr);
    int gone = 0, missing = 0;
    // The passer takes the last entry and the receivers the first three, so deleting the players
    // one by one from the front would free the receivers first.
    Player* passer = pool->GetPoolPlayer(PlayerPool::POOL_SIZE - 1);
    auto* pass = new WatchedPass(passer, *pool, gone, missing);
    for (int i = 0; i < 3; ++i)
        pass->m_receivers.push_back(pool->GetPoolPlayer(i));
    passer->PushCmd(pass);
    // The pool is destroyed here by hand so that the counters can be read afterwards. They are
    // declared after the pool, so at the end of the scope they would be gone before the command
    // writes to them.
    pool.reset();
    EXPECT_EQ(gone, 1) << "the pass command went with the pool";
    EXPECT_EQ(missing, 0) << "receivers deleted before their passer's pass command";
}

TEST_F(PoolTest, SortOrdersTheSquadByRosterOrderAndLeavesTheSpareEntries)
{
    const TeamStatInfo* row = TeamStatInfos::Get(HOME);
    const int r = row->rosterCount;
    RosterRoles roles(HOME, {}, 0);
    // The keys run 0, 2, 4, 1, 3 and then repeat, so roster entries 0, 5 and 10 share key 0 and
    // must come out in that order.
    for (int i = 0; i < r; ++i)
        roles[i].rosterOrder = static_cast<int8_t>((i * 7) % 5); // many equal keys
    PlayerPool& pool = home->GetPool();
    // The spare entries are noted by address before the set-up, to show later that each is the
    // same object in the same place.
    std::vector<Player*> spare;
    for (int i = r; i < PlayerPool::POOL_SIZE; ++i)
        spare.push_back(pool.GetPoolPlayer(i));
    home->InitPlay(0, 0, true, Now());
    // Comparing neighbours is enough to prove the whole range ordered.
    for (int i = 0; i + 1 < r; ++i) {
        const Player* a = pool.GetPoolPlayer(i);
        const Player* b = pool.GetPoolPlayer(i + 1);
        ASSERT_LE(a->m_pRoster->rosterOrder, b->m_pRoster->rosterOrder);
        if (a->m_pRoster->rosterOrder == b->m_pRoster->rosterOrder) {
            EXPECT_LT(a->m_nRosterIndex, b->m_nRosterIndex) << "equal keys keep their order";
        }
    }
    for (int i = r; i < PlayerPool::POOL_SIZE; ++i) {
        EXPECT_EQ(pool.GetPoolPlayer(i), spare[i - r]);
        EXPECT_EQ(pool.GetPoolPlayer(i)->m_nRosterIndex, -1);
        // A spare entry has no roster row, so a sort that read its key through m_pRoster would
        // follow a null pointer.
        EXPECT_EQ(pool.GetPoolPlayer(i)->m_pRoster, nullptr);
        EXPECT_FALSE(pool.GetPoolPlayer(i)->m_bInPlayList);
    }
}

TEST_F(PoolTest, PostsNoSubstituteCanFillTakeAnyFreeSquadPlayer)
{
    // Every player of the squad is a punter: the chains find nobody, so each
    // post takes the next free squad player.
    RosterRoles roles(HOME, {}, 18);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(home->InitPlay(0, 0, true, Now()));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("no free player in any substitute role"), std::string::npos);
    // Each player takes on the role of his post in m_nRole, although his roster row still says 18.
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(home->GetPlayListPlayer(i)->m_nRole, Arrays::Playbook::members[0].posts[i].role);
}

TEST_F(PoolTest, AFormationOfFewerThanElevenPostsFailsTheSetUpAndTheFrameSkipsTheGap)
{
    Structs::Formation& f = Arrays::Playbook::members[0];
    // The formation is changed in place, so its count is kept and put back right after the set-up,
    // before any check or later set-up can depend on it.
    const uint32_t saved = f.postCount;
    f.postCount = 9;
    testing::internal::CaptureStdout();
    const bool ok = home->InitPlay(0, 0, true, Now());
    const std::string out = testing::internal::GetCapturedStdout();
    f.postCount = saved;
    EXPECT_FALSE(ok);
    EXPECT_FALSE(home->IsPlayListFull());
    EXPECT_NE(out.find("formation 0 has 9 posts"), std::string::npos);
    // Nine posts fill slots 0 to 8 at most, which leaves 9 and 10 null.
    EXPECT_EQ(home->GetPlayListPlayer(9), nullptr);
    EXPECT_EQ(home->GetPlayListPlayer(10), nullptr);
    ASSERT_TRUE(away->InitPlay(20, 0, false, Now()));
    Team::s_warningList.push_back(WARNING_PLAY_OVER);
    // The frame has to step over the null slots while a play-over warning is waiting, and the
    // incomplete team must still not report its play as over.
    Frame();
    EXPECT_FALSE(home->DBG_IsPlayOver());
}

class TeamTest : public MatchFixture
{};

TEST_F(TeamTest, FormationFamiliesAndCategories)
{
    struct Case
    {
        int formation, play;
        const char* family;
        int oCategory, dCategory;
    };
    // The rows sit mostly on the edges of the index ranges, such as 14 and 20 or 33 and 34.
    // Formation 35 appears twice because its family also depends on the play: play 0 is a punt,
    // play 1 is not. A category of -1 means none on that side of the ball.
    const Case cases[] = {
        {0, 0, "single", 0, -1}, {7, 0, "single", 0, -1},   {8, 0, "iform", 1, -1},  {14, 0, "shotgun", 2, -1},
        {20, 0, "43", -1, 0},    {23, 0, "ogoal", 3, -1},   {24, 0, "34", -1, 1},    {28, 0, "nickel", -1, 2},
        {29, 0, "dime", -1, 3},  {30, 0, "quarter", -1, 4}, {31, 0, "dgoal", -1, 5}, {32, 0, "", -1, -1},
        {33, 0, "", -1, -1},     {34, 0, "patfg", 5, -1},   {35, 0, "punt", 4, -1},  {35, 1, "special", -1, -1},
    };
    for (const Case& c : cases) {
        ResetBetweenPlays();
        home->InitPlay(c.formation, c.play, true, Now());
        // As a std::string the family is compared by its characters, not by pointer. Families
        // without a question of their own below, such as "34" or "dime", must get false from every
        // named one and are told apart by category.
        const std::string f = c.family;
        EXPECT_EQ(home->IsSingleBackFormation(), f == "single") << c.formation;
        EXPECT_EQ(home->IsIFormFormation(), f == "iform") << c.formation;
        EXPECT_EQ(home->IsShotGunFormation(), f == "shotgun") << c.formation;
        EXPECT_EQ(home->Is43Formation(), f == "43") << c.formation;
        EXPECT_EQ(home->IsNickelFormation(), f == "nickel") << c.formation;
        EXPECT_EQ(home->IsPuntFormation(), f == "punt") << c.formation << "/" << c.play;
        EXPECT_EQ(home->IsPATFGFormation(), f == "patfg") << c.formation;
        EXPECT_EQ(home->IsSpecialTeamFormation(), c.formation > 33) << c.formation;
        EXPECT_EQ(home->GetOFormationCategory(), c.oCategory) << c.formation << "/" << c.play;
        EXPECT_EQ(home->GetDFormationCategory(), c.dCategory) << c.formation;
    }
    // A negative index belongs to no family.
    home->InitPlay(-1, 0, true, Now());
    EXPECT_FALSE(home->IsSingleBackFormation());
    EXPECT_EQ(home->GetOFormationCategory(), -1);
}

TEST_F(TeamTest, RunFormationByThePlayKindOfPostZero)
{
    // The cases write to play calls 0 to 2, so fewer than three would run past the array.
    ASSERT_GE(Arrays::Playbook::members[35].posts[0].playCallCount, 3u);
    Structs::PlayCall* calls = Arrays::Playbook::members[35].posts[0].playCalls;
    const int8_t saved[3] = {calls[0].playKind, calls[1].playKind, calls[2].playKind};
    struct Case
    {
        int kind, play;
        bool run;
    };
    // Kinds 3 and 4 are tried as runs, while 6 and 7 also depend on the play number: 7 is a run in
    // play 0 but not in 1, and 6 in play 2 but not in 0.
    const Case cases[] = {{3, 0, true}, {4, 1, true},  {7, 0, true},  {7, 1, false},
                          {6, 2, true}, {6, 0, false}, {0, 0, false}, {10, 2, false}};
    for (const Case& c : cases) {
        calls[c.play].playKind = static_cast<int8_t>(c.kind);
        EXPECT_EQ(Team::IsRunFormation(35, c.play), c.run) << "kind " << c.kind << " play " << c.play;
        // Restored in each round, which is reached even after a failed check because EXPECT does
        // not leave the loop.
        calls[c.play].playKind = saved[c.play];
    }
    // A formation or play index beyond the playbook answers false.
    EXPECT_FALSE(Team::IsRunFormation(99, 0));
    EXPECT_FALSE(Team::IsRunFormation(35, 1000));
}

TEST_F(TeamTest, SidesLinesAndLookups)
{
    gm->m_offence = 1;
    EXPECT_FALSE(home->IsOffensif());
    EXPECT_TRUE(away->IsOffensif());
    gm->m_offence = 0;
    EXPECT_TRUE(home->IsOffensif());
    EXPECT_FALSE(away->IsOffensif());
    EXPECT_TRUE(home->IsPlayerTeam());
    EXPECT_EQ(home->GetOppositeTeam(), away);
    EXPECT_EQ(away->GetOppositeTeam(), home);

    SetupPlay(0, 0, 20, 0);
    const vdr::core::vector3df line(0, 0, 100);
    // A target exactly on the line, at Z 100, counts as across for both teams. One unit further,
    // at 101, it is across for home alone, which plays towards positive Z.
    EXPECT_TRUE(home->IsTargetCrossLine(vdr::core::vector3df(5, 0, 100), line));
    EXPECT_TRUE(away->IsTargetCrossLine(vdr::core::vector3df(5, 0, 100), line));
    EXPECT_TRUE(home->IsTargetCrossLine(vdr::core::vector3df(0, 0, 101), line));
    EXPECT_FALSE(away->IsTargetCrossLine(vdr::core::vector3df(0, 0, 101), line));
    EXPECT_FLOAT_EQ(home->GetGoalTouchdownLine(), 4572.0f);
    EXPECT_FLOAT_EQ(away->GetGoalTouchdownLine(), -4572.0f);
    EXPECT_FLOAT_EQ(home->GetEndZone().Z, 4600.0f);

    // The second argument counts from zero among players of the same role, so 1 means the second
    // guard; the formation has a single centre, and index 1 gives null for him.
    Player* second = home->GetPlayerOfRole(Player::ROLE_OG, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, home->GetPlayerOfRole(Player::ROLE_OG, 0));
    EXPECT_EQ(home->GetPlayerOfRole(Player::ROLE_C, 1), nullptr);
    EXPECT_EQ(home->GetPlayerOfRoleAndRank(Player::ROLE_OG, 1), second);
}

TEST_F(TeamTest, AWarningRaisedTwiceInAFrameReachesEveryPlayerTwiceInOrder)
{
    SetupPlay(0, 0, 20, 0);
    Team::s_warningList = {2, 3, 2};
    home->WarnTeam(Now());
    for (int i = 0; i < 11; ++i) {
        // Each warning goes in at the front, so the queue grows from 2 to 3, 2 and then 2, 3, 2.
        // The last index holds the oldest, and the repeated code is not merged.
        const auto& q = home->GetPlayListPlayer(i)->GetWarnings();
        // The placeholder -1 of the set-up is ignored; newest at the front.
        ASSERT_EQ(q.size(), 3u) << i;
        EXPECT_EQ(q[2].code, 2);
        EXPECT_EQ(q[1].code, 3);
        EXPECT_EQ(q[0].code, 2);
    }
}

TEST_F(PoolTest, ASquadOfFewerThanElevenFreePlayersFailsTheSetUp)
{
    // Only five squad entries count as players; the rest look like spares.
    PlayerPool& pool = home->GetPool();
    std::vector<int> saved;
    for (int i = 0; i < pool.GetRosterSize(); ++i) {
        // Every index is saved, also those of the five players left alone, so that the loop at the
        // end can use the same positions.
        saved.push_back(pool.GetPoolPlayer(i)->m_nRosterIndex);
        if (i >= 5)
            pool.GetPoolPlayer(i)->m_nRosterIndex = -1;
    }
    testing::internal::CaptureStdout();
    ResetBetweenPlays();
    const bool ok = home->InitPlay(0, 0, true, Now());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(ok);
    EXPECT_NE(out.find("stays empty: no free player"), std::string::npos);
    int filled = 0;
    for (int i = 0; i < 11; ++i)
        filled += home->GetPlayListPlayer(i) != nullptr;
    EXPECT_EQ(filled, 5);
    ASSERT_TRUE(away->InitPlay(20, 0, false, Now()));
    // A frame must also run with more than half of the home play list empty.
    Frame();
    for (int i = 0; i < pool.GetRosterSize(); ++i)
        pool.GetPoolPlayer(i)->m_nRosterIndex = saved[static_cast<size_t>(i)];
}
