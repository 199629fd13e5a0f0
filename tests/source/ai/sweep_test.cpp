#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <vector>

#include "AIFixture.h"
#include "match/BlockFightSystem.h"
#include "match/GameplaySpeedManager.h"
#include "app/QBXConstants.h"
#include "lib/headlessmatch/SeededQteChooser.h"
#include "match/Tackle.h"
#include "match/WarningCodes.h"

using vdr::core::vector3df;

//! Seeded plays of the real defence, run by the match's own frame with the
//! contact manager, the ball, the timers and the game speed live, against a
//! scripted offence: a ball carrier running down the field, or a passer who
//! throws to one of his receivers running their routes. Then the whistle
//! and the walk back.
//!
//! Each sweep plays seeds 1 to 20; QBX_DEFENCE_SWEEP_PLAYS=N plays 1 to N
//! (scripts/defence_sweep).
class DefenceSweep : public AIFixture
{
protected:
    static constexpr int32_t DT = 33;
    //! 30 s of game time.
    static constexpr int MAX_PLAY_FRAMES = 30000 / DT + 1;
    //! 10 s after the whistle.
    static constexpr int AFTER_WHISTLE_FRAMES = 10000 / DT + 1;

    void TearDown() override
    {
        Tackle::SetChooser(nullptr);
        Tackle::GetInstance()->Reset();
        GameplaySpeedManager::GetInstance()->Reset();
        AIFixture::TearDown();
    }

    static int Plays()
    {
        const char* n = std::getenv("QBX_DEFENCE_SWEEP_PLAYS");
        return n ? std::atoi(n) : 20;
    }

    //! A new match and a scrimmage play of the seed: the real defence starts
    //! with its playbook commands, the offence stands at its snap posts under
    //! the script's control.
    void StartPlay(int seed)
    {
        NewMatch();
        if (HasFatalFailure())
            return;
        gm->m_offence = 0;
        gm->m_defence = 1;
        // Odd seeds: the user defends and his tackles are chosen by the seeded
        // chooser; even seeds: the computer defends and may counter passes.
        gm->m_userSide = seed % 2;
        std::srand(static_cast<unsigned>(seed));
        m_chooser = std::make_unique<SeededQteChooser>(static_cast<uint32_t>(seed));
        Tackle::SetChooser(m_chooser.get());
        const int defencePlays[3][2] = {{20, 0}, {20, 1}, {24, 0}};
        const int* play = defencePlays[seed % 3];
        SetupPlay(0, seed % 2, play[0], play[1]);
        gm->m_scrimmageLine = vector3df(0, 0, 0);
        gm->m_timer.m_gameClock = 900000;
        gm->m_timer.m_running = false;
        gm->m_timer.m_playClockRunning = false;
        for (int i = 0; i < 11; ++i) {
            Player* d = away->GetPlayListPlayer(i);
            d->m_vPosition = d->m_vSnapPosition;
            while (d->GetCmdStackSize() > 1 && (dynamic_cast<PlayerCmd_CutScene*>(d->GetCurrentCmd()) ||
                                                dynamic_cast<PlayerCmd_Snap*>(d->GetCurrentCmd()))) {
                delete d->m_commands.front();
                d->m_commands.pop_front();
            }
            d->GetCurrentCmd()->InitCmd(Now());
        }
        for (int i = 0; i < 11; ++i) {
            Player* o = home->GetPlayListPlayer(i);
            o->m_vPosition = o->m_vSnapPosition;
            o->ResetCmdStack();
            Both(o, AIEmptyState::GetInstance());
        }
        gm->m_playState = GameplayManager::PLAY_LIVE;
        gm->m_previousPlayState = GameplayManager::PLAY_WAIT_SNAP;
        m_timeScale = 1.0f;
    }

    //! One frame of the match as the headless match runs it.
    void Frame()
    {
        const int32_t scaled = vdr::core::sat_cast<int32_t>(std::round(static_cast<float>(DT) * m_timeScale));
        const MatchClock& last = Now();
        m_timeScale = gm->Update(
            {scaled, static_cast<uint32_t>(DT), last.frameCounter + 1, last.realTime + static_cast<uint32_t>(DT)},
            false);
        gm->Animate();
    }

    void CheckInvariants(int seed, int frame)
    {
        for (Team* t : {home, away}) {
            for (int i = 0; i < 11; ++i) {
                const vector3df& p = t->GetPlayListPlayer(i)->m_vPosition;
                const vector3df& v = t->GetPlayListPlayer(i)->m_vSpeed;
                ASSERT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z) && std::isfinite(v.X) &&
                            std::isfinite(v.Z))
                    << "seed " << seed << " frame " << frame;
                ASSERT_GE(p.X, QBXConstants::MIN_REACHABLE_X) << "seed " << seed << " frame " << frame;
                ASSERT_LE(p.X, QBXConstants::MAX_REACHABLE_X) << "seed " << seed << " frame " << frame;
                ASSERT_GE(p.Z, QBXConstants::MIN_REACHABLE_Z) << "seed " << seed << " frame " << frame;
                ASSERT_LE(p.Z, QBXConstants::MAX_REACHABLE_Z) << "seed " << seed << " frame " << frame;
            }
        }
        ASSERT_LE(AITimer::Count(), 22u) << "seed " << seed;
        int fights = 0;
        for (const BlockFightSystem& f : AIBaseState::s_activeFight)
            fights += f.IsInUse() ? 1 : 0;
        ASSERT_LE(fights, 11) << "seed " << seed;
    }

    //! The scripted carrier, whenever no action or contact holds him:
    //! straight down his lane towards the goal of his team.
    static void RunCarrier(Player* carrier, float lane)
    {
        if (carrier->m_action.kind != -1 || carrier->IsInTackleMode() || carrier->m_pContactPartner)
            return;
        const float dir = carrier->GetMyTeam()->GetDirection();
        const vector3df target(lane, 0, carrier->m_vPosition.Z + 1000.0f * dir);
        carrier->m_vSpeed = (target - carrier->m_vPosition).normalize() * 0.45f;
    }

    //! The carrier's side of a tackle contact, which his own tackle state
    //! plays in a whole match. True when it ended one.
    bool EndCarriersTackle(const Player* carrier)
    {
        Tackle* t = Tackle::GetInstance();
        if (t->GetPhase() == Tackle::PHASE_TACKLE && t->m_pOffPlayer == carrier && !t->m_pDefPlayer) {
            t->EndTackle(t->m_pOffPlayer, Now());
            return true;
        }
        return false;
    }

    //! A defender is in the middle of his deflection or interception.
    bool CounterUnderWay() const
    {
        for (int i = 0; i < 11; ++i) {
            const AIBaseState* s = away->GetPlayListPlayer(i)->m_pAIState;
            if (s == AIDSimpleDeflectActionState::GetInstance() || s == AIDSimpleInterceptionActionState::GetInstance())
                return true;
        }
        return false;
    }

    //! The play has ended: dead ball, touchdown, safety or touchback.
    bool PlayEnded() const
    {
        const int32_t s = gm->m_playState;
        return s == GameplayManager::PLAY_DEAD || s == GameplayManager::PLAY_TOUCHDOWN ||
               s == GameplayManager::PLAY_SAFETY || s == GameplayManager::PLAY_TOUCHBACK;
    }

    //! Ten seconds after the whistle every defender is in the play-over state
    //! and the defence stands gathered. After an interception the defence
    //! walks back as the side with the ball, in the offence's after-whistle
    //! state: only the invariants are checked then.
    void CheckGathering(int seed, bool intercepted = false)
    {
        AIDPlayOverState* over = AIDPlayOverState::GetInstance();
        for (int f = 0; f < AFTER_WHISTLE_FRAMES; ++f) {
            Frame();
            CheckInvariants(seed, MAX_PLAY_FRAMES + f);
            if (HasFatalFailure())
                return;
        }
        if (intercepted)
            return;
        ASSERT_TRUE(over->m_bDestinationSet) << "seed " << seed;
        float sum = 0;
        for (int i = 0; i < 11; ++i) {
            const Player* d = away->GetPlayListPlayer(i);
            EXPECT_EQ(d->m_pAIState, over) << "seed " << seed << " slot " << i << " " << typeid(*d->m_pAIState).name();
            // The walk ends standing some 175 cm short of a point close to
            // the gathering point; the crowd walking in pushes a few further.
            const float off = d->m_vPosition.getDistanceFrom(over->m_vGathering);
            EXPECT_LT(off, 400.0f) << "seed " << seed << " slot " << i;
            if (d->m_nPlayOverSpeedMode == 0) {
                EXPECT_LE(d->m_vSteerPoint.getDistanceFromSQ(over->m_vGathering), 2500.0f)
                    << "seed " << seed << " slot " << i << ": he stands for a point within 50 cm of it";
            }
            m_worst = std::max(m_worst, off);
            m_beyond += off > 250.0f ? 1 : 0;
            sum += off;
        }
        const float mean = sum / 11.0f;
        EXPECT_LT(mean, 250.0f) << "seed " << seed;
        m_meanSum += mean;
        m_worstMean = std::max(m_worstMean, mean);
        ++m_gathered;
    }

    //! The gathering figures of the sweep, printed at its end: of the plays
    //! that ended without an interception.
    void PrintGathering(const char* kind) const
    {
        std::printf("%s plays %d, the defence gathered after %d (after an interception it walks back with the "
                    "ball): defence's mean distance to its gathering point %.0f cm (worst play %.0f cm), "
                    "farthest defender %.0f cm, %d of %d beyond 250 cm\n",
                    kind, Plays(), m_gathered, m_gathered ? m_meanSum / static_cast<float>(m_gathered) : 0.0f,
                    m_worstMean, m_worst, m_beyond, 11 * m_gathered);
    }

    std::unique_ptr<SeededQteChooser> m_chooser;
    float m_timeScale = 1.0f;
    int m_gathered = 0;
    float m_meanSum = 0;
    float m_worstMean = 0;
    float m_worst = 0;
    int m_beyond = 0;
};

TEST_F(DefenceSweep, SeededRunPlaysEndAndTheDefenceGathers)
{
    for (int seed = 1; seed <= Plays(); ++seed) {
        StartPlay(seed);
        if (HasFatalFailure())
            return;
        Player* carrier = home->GetPlayerOfRole(Player::ROLE_TB, 0);
        ASSERT_NE(carrier, nullptr);
        Hand(carrier);
        Team::s_warningList.push_back(WARNING_NEW_CARRIER);
        const float lane = static_cast<float>(seed % 5 - 2) * 150.0f;
        int frame = 0;
        for (; frame < MAX_PLAY_FRAMES && !PlayEnded(); ++frame) {
            if (!EndCarriersTackle(carrier))
                RunCarrier(carrier, lane);
            Frame();
            CheckInvariants(seed, frame);
            if (HasFatalFailure())
                return;
        }
        ASSERT_TRUE(PlayEnded()) << "seed " << seed << ": play state " << gm->m_playState << " after 30 s";
        CheckGathering(seed);
        if (HasFatalFailure())
            return;
    }
    PrintGathering("run");
}

TEST_F(DefenceSweep, SeededPassPlaysEndAndTheDefenceGathers)
{
    int caught = 0;
    int intercepted = 0;
    int incomplete = 0;
    int sacked = 0;
    for (int seed = 1; seed <= Plays(); ++seed) {
        StartPlay(seed);
        if (HasFatalFailure())
            return;
        Player* qb = home->GetPlayerOfRole(Player::ROLE_QB, 0);
        ASSERT_NE(qb, nullptr);
        Hand(qb);
        std::vector<Player*> receivers;
        for (int i = 0; i < 11; ++i) {
            Player* o = home->GetPlayListPlayer(i);
            if (o->IsRole(Player::ROLE_WR) || o->IsRole(Player::ROLE_TE))
                receivers.push_back(o);
        }
        ASSERT_FALSE(receivers.empty());
        Player* target = receivers[static_cast<size_t>(seed) % receivers.size()];
        const float dir = home->GetDirection();
        // Each receiver runs straight down the field, drifting to one side.
        std::vector<vector3df> routes;
        for (size_t r = 0; r < receivers.size(); ++r) {
            const float drift = static_cast<float>((seed + static_cast<int>(r)) % 3 - 1) * 0.15f;
            routes.push_back(vector3df(drift, 0, dir).normalize() * 0.42f);
        }
        // From the shotgun, and quickly: nobody blocks for him, so a late
        // throw is a sack.
        qb->m_vPosition = vector3df(0, 0, -700.0f * dir);
        const int throwFrame = (300 + (seed * 37) % 900) / DT;
        bool thrown = false;
        Player* carrier = nullptr;
        float lane = 0;
        int frame = 0;
        for (; frame < MAX_PLAY_FRAMES && !PlayEnded(); ++frame) {
            Player* holder = ball->GetHolder();
            if (!thrown && holder == qb && qb->m_action.kind == -1 && !qb->m_pContactPartner && !ball->m_bBallDead) {
                qb->m_vSpeed = vector3df();
                if (frame >= throwFrame) {
                    ball->ForwardPass(qb, target);
                    Team::s_warningList.push_back(WARNING_BALL_THROWN);
                    thrown = true;
                    // The passer's possible interceptor, as the play screen
                    // hands him over on the AI event.
                    const float t = static_cast<float>(
                        Ball::ComputePassTime(qb->m_vPosition.getDistanceFromSQ(target->m_vPosition)));
                    const vector3df at = target->m_vPosition + target->m_vSpeed * t;
                    Player* nearest = nullptr;
                    for (int i = 0; i < 11; ++i) {
                        Player* d = away->GetPlayListPlayer(i);
                        if (!nearest ||
                            d->m_vPosition.getDistanceFromSQ(at) < nearest->m_vPosition.getDistanceFromSQ(at))
                            nearest = d;
                    }
                    if (nearest && t > 0 && nearest->m_vPosition.getDistanceFrom(at) / t <= 0.8f) {
                        nearest->InitCmdStack();
                        Both(nearest, AIDCounterPassActionState::GetInstance());
                    }
                }
            }
            if (thrown && ball->GetState() == Ball::STATE_PASS) {
                // The receiver goes to the ball.
                const vector3df spot(ball->GetLandingSpot().X, 0, ball->GetLandingSpot().Z);
                const vector3df to = spot - target->m_vPosition;
                target->m_vSpeed = to.getLengthSQ() > 900.0f ? vector3df(to).normalize() * 0.45f : vector3df();
            }
            if (!carrier && holder && holder != qb && ball->GetState() == Ball::STATE_CARRIED) {
                carrier = holder;
                lane = carrier->m_vPosition.X;
                intercepted += carrier->IsOffensif() ? 0 : 1;
            }
            for (size_t r = 0; r < receivers.size(); ++r) {
                Player* o = receivers[r];
                if (o == carrier || (thrown && o == target) || o->m_action.kind != -1)
                    continue;
                o->m_vSpeed = thrown ? vector3df() : routes[r];
            }
            if (carrier) {
                if (!EndCarriersTackle(carrier))
                    RunCarrier(carrier, lane);
            } else {
                EndCarriersTackle(qb);
            }
            Frame();
            if (thrown && ball->GetState() == Ball::STATE_PASS) {
                // He takes the ball when it would land in the next frame,
                // unless a defender's counter is on the way: it knocks the
                // ball away or picks it off 50 ms before the landing.
                const int32_t next = vdr::core::sat_cast<int32_t>(std::round(static_cast<float>(DT) * m_timeScale));
                if (ball->m_nFlightTime - ball->m_nElapsedTime <= next && !CounterUnderWay() &&
                    ball->PlayerGetPossession(target)) {
                    Team::s_warningList.push_back(WARNING_NEW_CARRIER);
                    ++caught;
                }
            }
            CheckInvariants(seed, frame);
            if (HasFatalFailure())
                return;
        }
        ASSERT_TRUE(PlayEnded()) << "seed " << seed << ": play state " << gm->m_playState << " ball "
                                 << ball->GetState() << " after 30 s";
        if (thrown && !carrier)
            ++incomplete;
        // Nobody blocks for him: a play can end before his throw.
        sacked += thrown ? 0 : 1;
        CheckGathering(seed, carrier && !carrier->IsOffensif());
        if (HasFatalFailure())
            return;
    }
    // Over the sample, passes are caught, fall incomplete or are picked off
    // by the defence's own counter.
    if (Plays() >= 20) {
        EXPECT_GT(caught, 0);
        EXPECT_GT(incomplete, 0);
    }
    std::printf("pass plays %d: caught %d, intercepted %d, incomplete %d, brought down before the throw %d\n", Plays(),
                caught, intercepted, incomplete, sacked);
    PrintGathering("pass");
}
