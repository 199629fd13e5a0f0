// Replay recording: the ring of 601 slots and what a snapshot takes from the
// players' models, the ball and the camera.
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <vector>

#include "ai/AIBaseState.h"
#include "presentation/ActionReplay.h"
#include "presentation/AnimatedModel.h"
#include "match/Ball.h"
#include "presentation/HeadlessAnimationChannels.h"
#include "ICameraSceneNode.h"
#include "match/GameplayManager.h"
#include "match/Player.h"
#include "SceneNodeFixture.h"

using vdr::core::vector3df;

namespace
{
// The write index names the slot the next save will fill and the start index the oldest frame
// kept. With 601 slots and one left out of the range, 600 frames can be replayed.
TEST(ActionReplay, TheRingKeepsTheLatest600)
{
    auto replay = std::make_unique<ActionReplay>();
    replay->SaveFrameInfo();
    EXPECT_EQ(replay->GetStartIndex(), 0);
    EXPECT_EQ(replay->GetWriteIndex(), 1);
    for (int i = 1; i < 600; ++i)
        replay->SaveFrameInfo();
    EXPECT_EQ(replay->GetWriteIndex(), 600);
    EXPECT_EQ(replay->GetStartIndex(), 0);
    replay->SaveFrameInfo(); // the 601st
    // The 601st save fills slot 600, so the write index wraps to 0. The start moves to 1 in the
    // same call, because slot 0 is the next to be overwritten.
    EXPECT_EQ(replay->GetStartIndex(), 1);
    EXPECT_EQ(replay->GetWriteIndex(), 0);
    replay->SaveFrameInfo();
    EXPECT_EQ(replay->GetStartIndex(), 2);
    EXPECT_EQ(replay->GetWriteIndex(), 1);
    // 599 more saves carry the write index from 1 to 600 and the start from 2 to 601, which wraps
    // to 0.
    for (int i = 0; i < 599; ++i)
        replay->SaveFrameInfo();
    EXPECT_EQ(replay->GetWriteIndex(), 600);
    EXPECT_EQ(replay->GetStartIndex(), 0) << "the start wraps after slot 600";

    // Clearing must reset both indexes: the write index stood at 600, yet the next save lands in
    // slot 0 again.
    replay->ClearFrameArray();
    replay->SaveFrameInfo();
    EXPECT_EQ(replay->GetStartIndex(), 0);
    EXPECT_EQ(replay->GetWriteIndex(), 1);
}

// Frame entries are indexed 0 to 21 across both teams: the first list fills 0 to 10, the second 11
// to 21.
TEST(ActionReplay, ASnapshotTakesTheModelsTheCarrierTheBallAndTheCamera)
{
    std::vector<std::unique_ptr<Player>> players;
    std::vector<std::unique_ptr<AnimatedModel>> models;
    Player* lists[2][11];
    for (int i = 0; i < 22; ++i) {
        players.push_back(std::make_unique<Player>());
        models.push_back(std::make_unique<AnimatedModel>());
        auto* channels = new HeadlessAnimationChannels([](int32_t, int32_t) { return 1000; });
        models.back()->Bind(channels, AnimatedModel::REF_ID_MID);
        models.back()->SetAnim(AnimRequest(0x0203).Priority(1).Loop(true));
        // Only player 5 mixes in a second clip, so his entries must differ from the -1 and 1.0
        // that player 0 shows. The request has the same priority as the pending one and therefore
        // replaces it.
        if (i == 5)
            models.back()->SetAnim(AnimRequest(0x0204).Priority(1).Loop(true), 0x0301, 0.25f);
        // A request waits for the next update, so without this call the snapshot would not find
        // the requested clips playing.
        models.back()->Update(MatchClock{});
        players.back()->m_pModel = models.back().get();
        lists[i / 11][i % 11] = players.back().get();
    }
    Ball ball;
    // Member 3 of the second list holds the ball, which makes the expected carrier 1 * 11 + 3 =
    // 14.
    ball.m_pHolder = lists[1][3];
    AIBaseState::s_pBall = &ball;

    scenefx::SceneManagerHolder h;
    vdr::scene::ICameraSceneNode* camera = h.smgr->addCameraSceneNode(nullptr, vector3df(1, 2, 3), vector3df(4, 5, 6));
    h.smgr->setActiveCamera(camera);
    scenefx::TypedNode* ballNode = scenefx::addTyped(h.smgr->getRootSceneNode(), "ball");
    ballNode->setPosition(vector3df(7, 8, 9));
    // No scene update runs in this test, so the node's absolute position is brought up to date by
    // hand.
    ballNode->updateAbsolutePosition();

    auto replay = std::make_unique<ActionReplay>();
    ActionReplay::Sources sources;
    sources.ballNode = ballNode;
    sources.scene = h.smgr;
    replay->SetSources(sources);
    replay->SaveGeneralInfo(lists[0], lists[1]);
    replay->SaveFrameInfo();
    const ActionReplay::FrameReplayInfo& f = replay->GetFrame(0);
    EXPECT_EQ(f.carrier, 14);
    EXPECT_EQ(f.anim[0], 0x0203);
    EXPECT_EQ(f.anim2[0], -1);
    EXPECT_FLOAT_EQ(f.weight[0], 1.0f);
    EXPECT_EQ(f.anim[5], 0x0204);
    EXPECT_EQ(f.anim2[5], 0x0301);
    EXPECT_FLOAT_EQ(f.weight[5], 0.25f);
    EXPECT_EQ(f.time[0], 3 * 10000) << "the main timeline's own time";
    EXPECT_EQ(f.ballPosition, vector3df(7, 8, 9));
    EXPECT_EQ(f.cameraPosition, vector3df(1, 2, 3));
    EXPECT_EQ(f.cameraTarget, vector3df(4, 5, 6));

    ball.m_pHolder = nullptr;
    replay->SaveFrameInfo();
    EXPECT_EQ(replay->GetFrame(1).carrier, -1);
    // The static pointer outlives this test, so it is cleared before the local ball goes away.
    AIBaseState::s_pBall = nullptr;
    // The models vector is declared after the players and is destroyed first, so the players let
    // go of their models here.
    for (auto& p : players)
        p->m_pModel = nullptr;
}

//! Headless channels whose scene is the given node.
struct NodeChannels : HeadlessAnimationChannels
{
    explicit NodeChannels(vdr::scene::ISceneNode* node)
        : HeadlessAnimationChannels([](int32_t, int32_t) { return 1000; }), node(node)
    {}
    vdr::scene::ISceneNode* GetRootNode() override { return node; }
    vdr::scene::ISceneNode* node;
};

// Both models live at the same address, so a node remembered by model pointer alone would still
// give the first match's position.
TEST(ActionReplay, ANewMatchsModelInTheLastOnesPlaceIsReadThroughItsOwnScene)
{
    scenefx::SceneManagerHolder h;
    scenefx::TypedNode* before = scenefx::addTyped(h.smgr->getRootSceneNode(), "before");
    scenefx::TypedNode* after = scenefx::addTyped(h.smgr->getRootSceneNode(), "after");
    before->setPosition(vector3df(1, 0, 0));
    after->setPosition(vector3df(2, 0, 0));
    Player player;
    Player* list[11] = {&player};
    for (int i = 1; i < 11; ++i)
        list[i] = nullptr;
    auto replay = std::make_unique<ActionReplay>();
    replay->SaveGeneralInfo(list, nullptr);

    // The next match's model is made where the last one's was.
    alignas(AnimatedModel) unsigned char place[sizeof(AnimatedModel)];
    AnimatedModel* model = new (place) AnimatedModel();
    model->Bind(new NodeChannels(before), AnimatedModel::REF_ID_MID);
    player.m_pModel = model;
    replay->SaveFrameInfo();
    EXPECT_EQ(replay->GetFrame(0).position[0], vector3df(1, 0, 0));
    // Placement new needs an explicit destructor call before the storage is used for the second
    // model.
    model->~AnimatedModel();
    model = new (place) AnimatedModel();
    model->Bind(new NodeChannels(after), AnimatedModel::REF_ID_MID);

    // Clearing between the matches also puts the next snapshot back in slot 0, where the old
    // position (1, 0, 0) was stored.
    replay->ClearFrameArray();
    replay->SaveFrameInfo();
    EXPECT_EQ(replay->GetFrame(0).position[0], vector3df(2, 0, 0));
    player.m_pModel = nullptr;
    model->~AnimatedModel();
}
} // namespace
