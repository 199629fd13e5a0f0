// A throw to a receiver whose icon shows him open, as the user makes it, over
// seeded headless matches: the passer holds the ball in his pass state and a
// receiver the icons show open is picked, as a tap on his icon picks him.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/AIDBallStates.h"
#include "ai/AIOPassStates.h"
#include "app/Application.h"
#include "app/EventManager.h"
#include "match/EvAI.h"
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
    //! The passer's time in state at which the tap throws; -1 once it has.
    int32_t tapAt = -1;
    bool thrown = false;
    bool resolved = false;
};

struct Tally
{
    int throws = 0;
    int caught = 0;
    double expected = 0;
};

//! How the user throws: `lagMs` after he sees a receiver open (the tap then
//! throws to him, whatever his icon shows by then), to the first receiver
//! shown open or to each in turn. The tally is kept per kind of route: the
//! running back's out of the backfield into the flat, and the others.
struct User
{
    int32_t lagMs = 0;
    bool eachInTurn = false;
    Tally flat;
    Tally others;
    Tally& Of(const Player& r) { return r.IsRole(Player::ROLE_TB) || r.IsRole(Player::ROLE_FB) ? flat : others; }
};

void Close(User& user, const Pick& pick, bool caught)
{
    Tally& tally = user.Of(*pick.receiver);
    ++tally.throws;
    tally.expected += pick.chance;
    tally.caught += caught ? 1 : 0;
}

void Watch(const HeadlessMatch& match, Pick& pick, User& user)
{
    GameplayManager* g = GameplayManager::GetInstance();
    const Ball* ball = g->m_pBall;
    if (g->m_playState != GameplayManager::PLAY_LIVE) {
        // A pass that reached nobody of his (incomplete, knocked away).
        if (pick.thrown && !pick.resolved)
            Close(user, pick, false);
        pick = Pick();
        return;
    }
    if (pick.waitMs < 0)
        // The user looks at the icons 0.3 to 2.3 s after the passer has the
        // ball, a little later or sooner every play.
        pick.waitMs = 300 + static_cast<int32_t>(match.Frames() * 7919u % 2000u);
    Team* offence = g->m_sides[g->m_offence].team;
    Player* qb = offence ? offence->GetQBPlayer() : nullptr;
    const bool canThrow =
        qb && ball->GetHolder() == qb && qb->m_pAIState == AIOPassState::GetInstance() && !qb->m_pPassTarget;
    if (pick.receiver) {
        if (pick.tapAt >= 0) {
            if (canThrow && qb->m_nTimeInState >= pick.tapAt) {
                pick.tapAt = -1;
                qb->SetPlayerToThrowBallTo(pick.receiver);
            }
            return;
        }
        pick.thrown = pick.thrown || ball->GetState() == Ball::STATE_PASS;
        const Player* holder = ball->GetHolder();
        if (pick.thrown && !pick.resolved && holder) {
            pick.resolved = true;
            Close(user, pick, holder == pick.receiver);
        }
        return;
    }
    if (!canThrow || qb->m_nTimeInState < pick.waitMs)
        return;
    PlayerCmd* cmd = qb->GetCurrentCmd();
    if (!cmd || cmd->GetType() != PlayerCmd::TYPE_PASS)
        return;
    std::vector<Player*> open;
    for (Player* r : static_cast<PlayerCmd_Pass*>(cmd)->m_receivers)
        if (GameplayIcons::PassCoverage(*r) == 0 && qb->m_pRoster && r->m_pRoster)
            open.push_back(r);
    if (open.empty())
        return;
    Player* r = user.eachInTurn ? open[match.Frames() % open.size()] : open.front();
    const int32_t base = (qb->m_pRoster->passing + r->m_pRoster->catching) / 2;
    pick.receiver = r;
    pick.chance = CompletionChance(base, qb->m_nPressureScore);
    pick.tapAt = qb->m_nTimeInState + user.lagMs;
    if (user.lagMs == 0) {
        pick.tapAt = -1;
        qb->SetPlayerToThrowBallTo(r);
    }
}

void Play(uint32_t seeds, User& user)
{
    for (uint32_t seed = 1; seed <= seeds; ++seed) {
        HeadlessMatch match;
        HeadlessMatchConfig config;
        config.seed = seed;
        config.quarterLength = 0;
        config.scripted = false;
        Pick pick;
        match.onFrame = [&](const HeadlessMatch& m) { Watch(m, pick, user); };
        std::string error;
        ASSERT_TRUE(match.Run(config, error)) << error;
    }
}

//! The match screen's answer to a defender warned that he can reach a pass:
//! he goes to counter it.
struct Counters : IEventReceiver
{
    void onEvent(IEvent* e, const EventManager*) override
    {
        const EvAI* ai = static_cast<const EvAI*>(e);
        if (ai->m_code == EvAI::POSSIBLE_INTERCEPTOR && ai->m_pPlayer)
            AIDCounterPassActionState::Engage(*ai->m_pPlayer);
    }
};
} // namespace

TEST(OpenReceivers, AThrowToAReceiverShownOpenIsCaughtAtLeastAsOftenAsPassResultCompletesOne)
{
    User user;
    Play(6, user);
    Tally tally = user.flat;
    tally.throws += user.others.throws;
    tally.caught += user.others.caught;
    tally.expected += user.others.expected;
    ASSERT_GE(tally.throws, 60) << "passes thrown to open receivers";
    const double caught = static_cast<double>(tally.caught) / tally.throws;
    const double expected = tally.expected / tally.throws;
    std::printf("open receivers: %d throws, %.1f %% caught, PassResult completes %.1f %%\n", tally.throws, 100 * caught,
                100 * expected);
    EXPECT_GE(caught, expected);
}

// As the user meets it: the defence counters the passes it can reach, as on
// the match screen, and the tap comes a while after he has seen the receiver
// open. Every kind of route holds: the short route of a back out into the
// flat as much as the receivers' routes downfield.
TEST(OpenReceivers, AReceiverShownOpenATapLaterIsStillCaughtOnEveryKindOfRoute)
{
    EventManager* events = Application::GetInstance()->m_eventManager;
    ASSERT_NE(events, nullptr);
    Counters counters;
    events->attach(EvAI::ID, &counters);
    EvAI::SetEventManager(events);
    User user;
    user.lagMs = 300;
    user.eachInTurn = true;
    Play(8, user);
    EvAI::SetEventManager(nullptr);
    events->detach(EvAI::ID, &counters);

    const struct
    {
        const char* route;
        const Tally& tally;
    } routes[] = {{"a back into the flat", user.flat}, {"a receiver downfield", user.others}};
    for (const auto& r : routes) {
        ASSERT_GE(r.tally.throws, 20) << r.route;
        const double caught = static_cast<double>(r.tally.caught) / r.tally.throws;
        const double expected = r.tally.expected / r.tally.throws;
        std::printf("%s: %d throws, %.1f %% caught, PassResult completes %.1f %%\n", r.route, r.tally.throws,
                    100 * caught, 100 * expected);
        EXPECT_GE(caught, expected) << r.route;
    }
}
