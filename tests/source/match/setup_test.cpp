#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "MatchFixture.h"
#include "lib/headlessmatch/SetupDump.h"

namespace
{
const std::string GOLDEN = std::string(QBX_TEST_DATA_DIR) + "/match/setup_golden.txt";

std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
} // namespace

class PlaySetup : public MatchFixture
{
protected:
    //! Sets up a play from the scrimmage line and dumps both sides.
    std::string SetupAndDump(int kind, float lineZ, int hf, int hp, int af, int ap)
    {
        gm->m_playKind = kind;
        gm->m_scrimmageLine = vdr::core::vector3df(0, 0, lineZ);
        const bool kickOrTry = kind != GameplayManager::KIND_SCRIMMAGE;
        ResetBetweenPlays();
        EXPECT_TRUE(home->InitPlay(hf, hp, true, Now()));
        EXPECT_TRUE(away->InitPlay(af, ap, false, Now()));
        if (kickOrTry) {
            home->InstantMoveToSnapPosition();
            away->InstantMoveToSnapPosition();
        } else {
            home->InitTeamHuddle(true);
            away->InitTeamHuddle(true);
        }
        char head[96];
        std::snprintf(head, sizeof head, "== kind %d line %.2f\n", kind, static_cast<double>(lineZ));
        return head + DumpTeamSetup(*home) + DumpTeamSetup(*away);
    }
};

TEST_F(PlaySetup, GoldenDumpOfFormationPlayPairs)
{
    std::string dump;
    // Home attacks (offence 0) with a pass play, then a run play near a
    // sideline-wide set; the away defence answers.
    gm->m_offence = 0;
    gm->m_defence = 1;
    dump += SetupAndDump(GameplayManager::KIND_SCRIMMAGE, -1000.0f, 0, 1, 20, 1);
    dump += SetupAndDump(GameplayManager::KIND_SCRIMMAGE, 3000.0f, 15, 0, 27, 0);
    dump += SetupAndDump(GameplayManager::KIND_SCRIMMAGE, 0.0f, 35, 0, 36, 0);
    // Away attacks; the home side kicks off to it (the receiving side is the
    // offence of a kick-off).
    gm->m_offence = 1;
    gm->m_defence = 0;
    dump += SetupAndDump(GameplayManager::KIND_SCRIMMAGE, -4300.0f, 20, 0, 8, 0);
    dump += SetupAndDump(GameplayManager::KIND_KICKOFF, -1828.8f, 33, 0, 32, 0);

    if (std::getenv("QBX_UPDATE_GOLDEN")) {
        std::ofstream(GOLDEN) << dump;
        GTEST_SKIP() << "wrote " << GOLDEN;
    }
    EXPECT_EQ(dump, readFile(GOLDEN));
}

TEST_F(PlaySetup, SnapPositionsFollowTheGridStepsMirroringAndTheSidelines)
{
    gm->m_offence = 0;
    gm->m_defence = 1;
    gm->m_scrimmageLine = vdr::core::vector3df(100, 0, -1000);
    SetupPlay(0, 1, 20, 1, false);
    const auto& f0 = Arrays::Playbook::members[0];
    for (int i = 0; i < 11; ++i) {
        const Player* p = home->GetPlayListPlayer(i);
        ASSERT_NE(p, nullptr);
        const float across = p->IsLineMan() ? 137.16f : 91.44f;
        const float x = std::fmax(-2440.0f, std::fmin(2440.0f, 100.0f - f0.posts[i].gridX * across));
        EXPECT_FLOAT_EQ(p->m_vSnapPosition.X, x) << i;
        EXPECT_FLOAT_EQ(p->m_vSnapPosition.Z, -1000.0f - (75.0f + f0.posts[i].gridZ * 91.44f)) << i;
    }
    // The center on the ball: 75 cm behind the line for the home side,
    // ahead of it (in z) for the away side.
    EXPECT_FLOAT_EQ(home->GetPlayerOfRole(Player::ROLE_C, 0)->m_vSnapPosition.Z, -1075.0f);
    EXPECT_FLOAT_EQ(away->GetPlayerOfRole(Player::ROLE_LE, 0)->m_vSnapPosition.Z, -925.0f);
    // A lineman two grid steps out stands 274.32 cm from the ball, a back 182.88.
    EXPECT_FLOAT_EQ(std::fabs(home->GetPlayerOfRole(Player::ROLE_OT, 0)->m_vSnapPosition.X - 100.0f), 274.32f);

    // Wide receivers ten steps out on a line near the sideline stand on it.
    gm->m_scrimmageLine = vdr::core::vector3df(-2000, 0, 0);
    SetupPlay(0, 1, 20, 1, false);
    float minX = 0;
    for (int i = 0; i < 11; ++i)
        minX = std::fmin(minX, home->GetPlayListPlayer(i)->m_vSnapPosition.X);
    EXPECT_FLOAT_EQ(minX, -2440.0f);
}

TEST_F(PlaySetup, KickOffSpacingIsFiveYardsForTheSideOnOffenceAndNarrowerForTheOther)
{
    gm->m_playKind = GameplayManager::KIND_KICKOFF;
    // The receiving side is the offence of a kick-off; the grid steps go by that side.
    gm->m_offence = 1;
    gm->m_defence = 0;
    gm->m_scrimmageLine = vdr::core::vector3df(0, 0, -2743.2f);
    ResetBetweenPlays();
    ASSERT_TRUE(home->InitPlay(33, 0, true, Now()));
    ASSERT_TRUE(away->InitPlay(32, 0, false, Now()));
    const auto& kick = Arrays::Playbook::members[33];
    const auto& ret = Arrays::Playbook::members[32];
    for (int i = 0; i < 11; ++i) {
        EXPECT_FLOAT_EQ(home->GetPlayListPlayer(i)->m_vSnapPosition.X,
                        std::fmax(-2440.f, std::fmin(2440.f, -kick.posts[i].gridX * 228.6f)));
        EXPECT_FLOAT_EQ(away->GetPlayListPlayer(i)->m_vSnapPosition.X,
                        std::fmax(-2440.f, std::fmin(2440.f, ret.posts[i].gridX * 457.2f)));
    }
}

TEST_F(PlaySetup, EveryStackEndsWithTheDefaultCommandAndStartsWithTheWalkUp)
{
    gm->m_offence = 0;
    gm->m_defence = 1;
    SetupPlay(0, 1, 20, 1);
    for (Team* t : {home, away}) {
        for (int i = 0; i < 11; ++i) {
            const Player* p = t->GetPlayListPlayer(i);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->m_commands.back()->GetType(), PlayerCmd::TYPE_NONE);
            EXPECT_NE(dynamic_cast<PlayerCmd_PureAI*>(p->m_commands.back()), nullptr);
            EXPECT_NE(dynamic_cast<PlayerCmd_CutScene*>(p->m_commands.front()), nullptr);
            EXPECT_EQ(p->m_commands[1]->GetType(), PlayerCmd::TYPE_SNAP);
        }
    }
    // The quarterback names no receiver before the snap; he passes.
    const Player* qb = home->GetQBPlayer();
    EXPECT_EQ(qb->m_pPassTarget, nullptr);
    EXPECT_EQ(qb->m_nAssignment, Player::ASSIGN_PASSER);
    EXPECT_TRUE(AIOffenseState::s_bIsPassPlay);

    // The fake punt names its receiver: the punter's is the first cornerback.
    SetupPlay(35, 2, 36, 0);
    const Player* punter = home->GetPlayerOfRole(Player::ROLE_P, 0);
    ASSERT_NE(punter, nullptr);
    EXPECT_EQ(punter->m_pPassTarget, home->GetPlayerOfRole(Player::ROLE_CB, 0));
    EXPECT_EQ(punter->m_nAssignment, Player::ASSIGN_PASSER);
    EXPECT_TRUE(AIOffenseState::s_bIsPassPlay);
}

TEST_F(PlaySetup, DefenceGathersOnACircleAndThePuntReturnerStaysDeep)
{
    gm->m_offence = 0;
    gm->m_defence = 1;
    gm->m_scrimmageLine = vdr::core::vector3df(0, 0, 0);
    SetupPlay(35, 0, 36, 0);
    // The away side plays towards -z: its circle is centred 500 cm behind, at +z.
    for (int i = 0; i < 11; ++i) {
        const Player* p = away->GetPlayListPlayer(i);
        if (p->m_nRole == Player::ROLE_PR) {
            EXPECT_EQ(p->m_vPosition, p->m_vSnapPosition);
            continue;
        }
        EXPECT_NEAR(p->m_vPosition.getDistanceFrom(vdr::core::vector3df(0, 0, 500)), 125.0f, 0.01f) << i;
    }
    EXPECT_NEAR(away->GetPlayListPlayer(0)->m_vSteerPoint.Z, 625.0f, 0.01f);
}

// Formation 1 rebuilt post by post, with no commands in play 0, so that every
// receiver role is a candidate for a receiver class.
class EditedFormation : public EditedTablesFixture
{
protected:
    struct Post
    {
        int role, rank, gridX, gridZ;
    };

    void Build(const std::vector<Post>& posts)
    {
        Structs::Formation& f = Arrays::Playbook::members[1];
        ASSERT_EQ(f.postCount, 11u);
        for (int i = 0; i < 11; ++i) {
            Structs::PlayerPost& p = f.posts[i];
            p.role = static_cast<int16_t>(posts[i].role);
            p.rank = static_cast<int16_t>(posts[i].rank);
            p.gridX = static_cast<int16_t>(posts[i].gridX);
            p.gridZ = static_cast<int16_t>(posts[i].gridZ);
            ASSERT_GE(p.playCallCount, 1u);
            p.playCalls[0].commandCount = 0;
        }
    }

    std::vector<int> Classes(Team* t)
    {
        std::vector<int> c;
        for (int i = 0; i < 11; ++i)
            c.push_back(t->GetPlayListPlayer(i)->m_nRouteClass);
        return c;
    }
};

TEST_F(EditedFormation, ReceiverClassesRankReceiversAndDistributeTheRest)
{
    struct Case
    {
        const char* name;
        std::vector<int> roles;
        std::vector<int> ranks;
        std::vector<int> classes;
    };
    const Case cases[] = {
        // Two receivers of ranks 1 and 0 (no backs): rank 0 first; the tight end next.
        {"ranked",
         {3, 1, 1, 2, 2, 5, 0, 0, 4, 11, 11},
         {0, 0, 1, 0, 1, 0, 1, 0, 0, 0, 1},
         {-1, -1, -1, -1, -1, -1, 1, 0, 2, -1, -1}},
        // Two fullbacks: the first takes 3, the second every class left and ends with the last.
        {"fullbacks",
         {3, 1, 1, 2, 2, 5, 6, 6, 0, 11, 11},
         {0, 0, 1, 0, 1, 0, 0, 1, 0, 0, 1},
         {-1, -1, -1, -1, -1, -1, 3, 4, 0, -1, -1}},
        // Leftover candidates: the first ends with 4 (2 and 4 free), the second finds none: 0.
        {"leftovers",
         {3, 1, 1, 2, 2, 5, 6, 0, 0, 17, 17},
         {0, 0, 1, 0, 1, 0, 0, 0, 1, 0, 1},
         {-1, -1, -1, -1, -1, -1, 3, 0, 1, 4, 0}},
    };
    for (const Case& c : cases) {
        std::vector<Post> posts;
        for (int i = 0; i < 11; ++i)
            posts.push_back({c.roles[i], c.ranks[i], i - 5, 0});
        Build(posts);
        ResetBetweenPlays();
        ASSERT_TRUE(home->InitPlay(1, 0, true, Now())) << c.name;
        EXPECT_EQ(Classes(home), c.classes) << c.name;
    }
}

TEST_F(EditedFormation, WideReceiversGatherOnLaddersFromTheOutermost)
{
    // The away side attacks (not mirrored): five receivers right of the ball.
    gm->m_offence = 1;
    gm->m_defence = 0;
    gm->m_scrimmageLine = vdr::core::vector3df(0, 0, 0);
    Build({{3, 0, 0, 0},
           {2, 0, -1, 0},
           {2, 1, 1, 0},
           {1, 0, -2, 0},
           {1, 1, 2, 0},
           {5, 0, 0, 1},
           {0, 0, 5, 0},
           {0, 1, 6, 0},
           {0, 2, 7, 0},
           {0, 3, 8, 0},
           {0, 4, 9, 0}});
    ResetBetweenPlays();
    ASSERT_TRUE(away->InitPlay(1, 0, false, Now()));
    away->InitTeamHuddle(true);
    const float maxX = 2 * 137.16f;
    const float expected[] = {0, maxX + 300, maxX + 200, maxX + 100, maxX};
    for (int i = 6; i < 11; ++i) {
        const Player* wr = away->GetPlayListPlayer(i);
        EXPECT_FLOAT_EQ(wr->m_vPosition.X, expected[i - 6]) << "slot " << i;
        EXPECT_FLOAT_EQ(wr->m_vPosition.Z, wr->m_vSnapPosition.Z + 875.0f);
    }
}
