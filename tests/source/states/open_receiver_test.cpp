// A throw to a receiver whose icon shows him open, as the user makes it, over
// seeded headless matches: the passer holds the ball in his pass state and a
// receiver the icons show open is picked, as a tap on his icon picks him.
#include <gtest/gtest.h>

#include <string>

#include "ai/AIOPassStates.h"
#include "lib/headlessmatch/HeadlessMatch.h"
#include "match/Ball.h"
#include "match/GameplayManager.h"
#include "match/Player.h"
#include "match/PlayerCmd.h"
#include "match/Team.h"
#include "data/Structs.h"
#include "states/GameplayIcons.h"

namespace
{
//! PassResult's chance of a completion for an uncovered receiver: under
//! pressure 1 (2) the first 20 (40) of its draws are drawn again 10 (20)
//! higher (Part of the duel outcomes in StatsComputation).
double CompletionChance(int32_t base, int32_t pressure)
{
    auto below = [](int32_t n) { return n < 0 ? 0.0 : (n > 100 ? 1.0 : n / 100.0); };
    if (pressure == 1)
        return 0.2 * below(base - 10) + below(base - 20);
    if (pressure == 2)
        return 0.4 * below(base - 20) + below(base - 40);
    return below(base);
}

struct Pick
{
    Player* receiver = nullptr;
    double chance = 0;
    int32_t waitMs = -1;
    bool thrown = false;
    bool resolved = false;
};

struct Tally
{
    int throws = 0;
    int caught = 0;
    double expected = 0;
};

void Watch(const HeadlessMatch& match, Pick& pick, Tally& tally)
{
    GameplayManager* g = GameplayManager::GetInstance();
    const Ball* ball = g->m_pBall;
    if (g->m_playState != GameplayManager::PLAY_LIVE) {
        // A pass that reached nobody of his (incomplete, knocked away).
        if (pick.thrown && !pick.resolved) {
            ++tally.throws;
            tally.expected += pick.chance;
        }
        pick = Pick();
        return;
    }
    if (pick.waitMs < 0)
        // The user looks at the icons 0.3 to 2.3 s after the passer has the
        // ball, a little later or sooner every play.
        pick.waitMs = 300 + static_cast<int32_t>(match.Frames() * 7919u % 2000u);
    if (pick.receiver) {
        pick.thrown = pick.thrown || ball->GetState() == Ball::STATE_PASS;
        const Player* holder = ball->GetHolder();
        if (pick.thrown && !pick.resolved && holder) {
            pick.resolved = true;
            ++tally.throws;
            tally.expected += pick.chance;
            tally.caught += holder == pick.receiver ? 1 : 0;
        }
        return;
    }
    Team* offence = g->m_sides[g->m_offence].team;
    Player* qb = offence ? offence->GetQBPlayer() : nullptr;
    if (!qb || ball->GetHolder() != qb || qb->m_pAIState != AIOPassState::GetInstance() || qb->m_pPassTarget ||
        qb->m_nTimeInState < pick.waitMs)
        return;
    PlayerCmd* cmd = qb->GetCurrentCmd();
    if (!cmd || cmd->GetType() != PlayerCmd::TYPE_PASS)
        return;
    for (Player* r : static_cast<PlayerCmd_Pass*>(cmd)->m_receivers) {
        if (GameplayIcons::PassCoverage(*r) != 0 || !qb->m_pRoster || !r->m_pRoster)
            continue;
        const int32_t base = (qb->m_pRoster->passing + r->m_pRoster->catching) / 2;
        pick.receiver = r;
        pick.chance = CompletionChance(base, qb->m_nPressureScore);
        qb->SetPlayerToThrowBallTo(r);
        return;
    }
}
} // namespace

TEST(OpenReceivers, AThrowToAReceiverShownOpenIsCaughtAtLeastAsOftenAsPassResultCompletesOne)
{
    Tally tally;
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        HeadlessMatch match;
        HeadlessMatchConfig config;
        config.seed = seed;
        config.quarterLength = 0;
        config.scripted = false;
        Pick pick;
        match.onFrame = [&](const HeadlessMatch& m) { Watch(m, pick, tally); };
        std::string error;
        ASSERT_TRUE(match.Run(config, error)) << error;
    }
    ASSERT_GE(tally.throws, 60) << "passes thrown to open receivers";
    const double caught = static_cast<double>(tally.caught) / tally.throws;
    const double expected = tally.expected / tally.throws;
    std::printf("open receivers: %d throws, %.1f %% caught, PassResult completes %.1f %%\n", tally.throws, 100 * caught,
                100 * expected);
    EXPECT_GE(caught, expected);
}
