#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "MatchFixture.h"

// The play set-up and the players' passes over playbooks that no sound data
// set holds: random roles (beyond the table too), grids, command types and
// argument counts. Nothing may read out of bounds or reach an empty slot.
class HostileData : public EditedTablesFixture
{};

TEST_F(HostileData, RandomPlaybooksNeverBreakTheSetUpOrTheFrame)
{
    std::mt19937 gen(11);
    std::uniform_int_distribution<int> role(-3, 40), grid(-40, 40), type(-3, 25), formation(0, 37), play(0, 4);
    testing::internal::CaptureStdout();
    for (int round = 0; round < 40; ++round) {
        for (uint32_t f = 0; f < Arrays::Playbook::COUNT; ++f) {
            Structs::Formation& form = Arrays::Playbook::members[f];
            for (uint32_t i = 0; i < form.postCount; ++i) {
                Structs::PlayerPost& post = form.posts[i];
                post.role = static_cast<int16_t>(role(gen));
                post.rank = static_cast<int16_t>(role(gen) % 4);
                post.gridX = static_cast<int16_t>(grid(gen));
                post.gridZ = static_cast<int16_t>(grid(gen));
                for (uint32_t c = 0; c < post.playCallCount; ++c)
                    for (uint32_t k = 0; k < post.playCalls[c].commandCount; ++k) {
                        Structs::Command& cmd = post.playCalls[c].commands[k];
                        cmd.type = static_cast<int16_t>(type(gen));
                        if (cmd.argCount > 0 && gen() % 2)
                            --cmd.argCount;
                    }
            }
        }
        gm->m_playKind = static_cast<int>(gen() % 3);
        gm->m_offence = static_cast<int>(gen() % 2);
        gm->m_playState = static_cast<int>(gen() % 11);
        gm->m_scrimmageLine =
            vdr::core::vector3df(static_cast<float>(grid(gen) * 60), 0, static_cast<float>(grid(gen) * 140));
        ResetBetweenPlays();
        // Every post of an eleven-post formation gets a player, whatever
        // its role; the list is full exactly then.
        const auto setUp = [&](Team* team, bool mirrored) {
            const int f = formation(gen);
            const bool full = team->InitPlay(f, play(gen), mirrored, Now());
            EXPECT_EQ(full, Arrays::Playbook::members[f].postCount == 11) << "formation " << f;
            EXPECT_EQ(full, team->IsPlayListFull());
            team->InitTeamHuddle(true);
        };
        setUp(home, true);
        setUp(away, false);
        for (int frame = 0; frame < 20; ++frame) {
            if (frame == 5)
                Team::s_warningList = {0, 1, 4, 5};
            Frame();
        }
        // No slot of a full list is empty after the frames, and every player
        // stands somewhere.
        for (Team* team : {home, away}) {
            if (!team->IsPlayListFull())
                continue;
            for (int32_t slot = 0; slot < PlayerPool::PLAY_LIST_SIZE; ++slot) {
                const Player* p = team->GetPlayListPlayer(slot);
                ASSERT_NE(p, nullptr) << "round " << round << " slot " << slot;
                EXPECT_TRUE(std::isfinite(p->m_vPosition.X) && std::isfinite(p->m_vPosition.Z))
                    << "round " << round << " slot " << slot;
            }
        }
    }
    testing::internal::GetCapturedStdout();
}
