// The match's events on the application's own event manager, as the program
// wires them: computer-played matches deliver interceptions and counter-pass
// chances with the player they concern.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/Application.h"
#include "match/EvAI.h"
#include "app/EventManager.h"
#include "lib/headlessmatch/HeadlessMatch.h"

namespace
{

struct EventLog : IEventReceiver
{
    void onEvent(IEvent* e, const EventManager*) override
    {
        const EvAI* ai = static_cast<const EvAI*>(e);
        codes.insert(ai->m_code);
        if ((ai->m_code == EvAI::INTERCEPTION || ai->m_code == EvAI::POSSIBLE_INTERCEPTOR) && !ai->m_pPlayer)
            ++withoutPlayer;
    }
    std::set<int32_t> codes;
    int withoutPlayer = 0;
};

TEST(MatchEvents, InterceptionsAndCounterPassChancesReachTheApplicationsEventManager)
{
    EventManager* events = Application::GetInstance()->m_eventManager;
    ASSERT_NE(events, nullptr);
    EventLog log;
    events->attach(EvAI::ID, &log);
    EvAI::SetEventManager(events);
    // Seeded computer-played matches until both have happened.
    for (uint32_t seed = 1;
         seed <= 12 && !(log.codes.count(EvAI::INTERCEPTION) && log.codes.count(EvAI::POSSIBLE_INTERCEPTOR)); ++seed) {
        HeadlessMatch match;
        HeadlessMatchConfig config;
        config.seed = seed;
        config.quarterLength = 0;
        config.dt = 33;
        config.scripted = false;
        std::string error;
        ASSERT_TRUE(match.Run(config, error)) << error;
    }
    EvAI::SetEventManager(nullptr);
    events->detach(EvAI::ID, &log);
    EXPECT_TRUE(log.codes.count(EvAI::INTERCEPTION));
    EXPECT_TRUE(log.codes.count(EvAI::POSSIBLE_INTERCEPTOR));
    EXPECT_TRUE(log.codes.count(EvAI::PASS_PLAY));
    EXPECT_TRUE(log.codes.count(EvAI::CAUGHT));
    EXPECT_EQ(log.withoutPlayer, 0);
}

} // namespace
