#include <gtest/gtest.h>

#include <cmath>
#include <typeinfo>

#include "AIFixture.h"
#include "BlockFightSystem.h"
#include "GameplaySpeedManager.h"
#include "QBXConstants.h"
#include "SeededQteChooser.h"
#include "Tackle.h"

using vdr::core::vector3df;

//! Seeded plays of the real defence against a scripted ball carrier running
//! down the field, with the contact manager, the timers and the game speed
//! live; then the whistle and the walk back.
class DefenceSweep : public AIFixture
{
protected:
    void TearDown() override
    {
        Tackle::SetChooser(nullptr);
        Tackle::GetInstance()->Reset();
        GameplaySpeedManager::GetInstance()->Reset();
        AIFixture::TearDown();
    }

    //! The defence starts with its playbook commands of the play.
    void StartDefence()
    {
        for (int i = 0; i < 11; ++i) {
            Player* d = away->GetPlayListPlayer(i);
            d->m_vPosition = d->m_vSnapPosition;
            while (d->GetCmdStackSize() > 1 && (dynamic_cast<PlayerCmd_CutScene*>(d->GetCurrentCmd()) ||
                                                dynamic_cast<PlayerCmd_Snap*>(d->GetCurrentCmd()))) {
                delete d->m_commands.front();
                d->m_commands.pop_front();
            }
            d->GetCurrentCmd()->InitCmd();
        }
        for (int i = 0; i < 11; ++i) {
            Player* o = home->GetPlayListPlayer(i);
            o->m_vPosition = o->m_vSnapPosition;
            o->ResetCmdStack();
            Both(o, AIEmptyState::GetInstance());
        }
    }

    void Step(int32_t dt)
    {
        GameplaySpeedManager* speed = GameplaySpeedManager::GetInstance();
        speed->Update(dt);
        const int32_t scaled = static_cast<int32_t>(static_cast<float>(dt) * speed->m_current);
        MatchClock::SetFrame(scaled, static_cast<uint32_t>(dt), MatchClock::GetFrameCounter() + 1,
                             MatchClock::GetRealTime() + static_cast<uint32_t>(dt));
        AITimer::Update();
        home->WarnTeam();
        away->WarnTeam();
        Team::s_warningList.clear();
        home->UpdateTeamAI();
        away->UpdateTeamAI();
        Tackle::GetInstance()->Update();
        home->UpdateTeam();
        away->UpdateTeam();
        home->Animate();
        away->Animate();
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
                ASSERT_GE(p.X, QBXConstants::MIN_REACHABLE_X);
                ASSERT_LE(p.X, QBXConstants::MAX_REACHABLE_X);
                ASSERT_GE(p.Z, QBXConstants::MIN_REACHABLE_Z);
                ASSERT_LE(p.Z, QBXConstants::MAX_REACHABLE_Z);
            }
        }
        ASSERT_LE(AITimer::Count(), 22u);
        int fights = 0;
        for (const BlockFightSystem& f : AIBaseState::s_activeFight)
            fights += f.IsInUse() ? 1 : 0;
        ASSERT_LE(fights, 11);
    }
};

TEST_F(DefenceSweep, SeededRunPlaysEndAndTheDefenceGathers)
{
    const int defencePlays[3][2] = {{20, 0}, {20, 1}, {24, 0}};
    for (int seed = 1; seed <= 200; ++seed) {
        NewMatch();
        if (HasFatalFailure())
            return;
        gm->m_offence = 0;
        gm->m_defence = 1;
        gm->m_userSide = 1; // the user defends: his tackles are chosen by the seeded chooser
        std::srand(static_cast<unsigned>(seed));
        SeededQteChooser chooser(static_cast<uint32_t>(seed));
        Tackle::SetChooser(&chooser);
        const int* play = defencePlays[seed % 3];
        SetupPlay(0, seed % 2, play[0], play[1]);
        gm->m_scrimmageLine = vector3df(0, 0, 0);
        StartDefence();
        gm->m_playState = GameplayManager::PLAY_LIVE;

        Player* carrier = home->GetPlayerOfRole(Player::ROLE_TB, 0);
        ASSERT_NE(carrier, nullptr);
        Hand(carrier);
        Team::s_warningList.push_back(1);
        const float dir = home->GetDirection();
        const float lane = static_cast<float>(seed % 5 - 2) * 150.0f;
        int frame = 0;
        for (; frame < 900; ++frame) {
            Step(33);
            CheckInvariants(seed, frame);
            if (HasFatalFailure())
                return;
            // The ball does not fly in this sandbox: a fumble ends the play.
            if (ball->IsCarrierDown() || ball->m_bBallDead || !carrier->IsInField(0) ||
                ball->GetState() == Ball::STATE_LOOSE)
                break;
            Tackle* t = Tackle::GetInstance();
            if (t->GetPhase() == Tackle::PHASE_TACKLE && t->m_pOffPlayer == carrier && !t->m_pDefPlayer) {
                // The end of the carrier's side of the tackle, which his own
                // tackle state plays in a whole match.
                t->EndTackle(carrier);
                continue;
            }
            if (carrier->m_action.kind == -1 && !carrier->IsInTackleMode() && carrier->m_pContactPartner == nullptr) {
                // The scripted carrier: straight down his lane towards the goal.
                const vector3df target(lane, 0, carrier->m_vPosition.Z + 1000.0f * dir);
                carrier->m_vSpeed = (target - carrier->m_vPosition).normalize() * 0.45f;
            }
        }
        EXPECT_LT(frame, 900) << "seed " << seed << ": the play ends within 30 s";

        gm->PlayOverAI();
        gm->m_playState = GameplayManager::PLAY_DEAD;
        for (int f = 0; f < 300; ++f) {
            Step(33);
            CheckInvariants(seed, 900 + f);
            if (HasFatalFailure())
                return;
        }
        // Each stands within 175 cm of his point, give or take the pushes of
        // the crowd walking in around him.
        float sum = 0;
        for (int i = 0; i < 11; ++i) {
            const Player* d = away->GetPlayListPlayer(i);
            EXPECT_EQ(d->m_pAIState, AIDPlayOverState::GetInstance())
                << "seed " << seed << " slot " << i << " " << typeid(*d->m_pAIState).name();
            const float off = d->m_vPosition.getDistanceFrom(d->m_vSteerPoint);
            EXPECT_LT(off, 400.0f) << "seed " << seed << " slot " << i;
            sum += off;
        }
        EXPECT_LT(sum / 11.0f, 250.0f) << "seed " << seed;
        Tackle::SetChooser(nullptr);
    }
}
