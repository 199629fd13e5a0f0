// The match camera in a headless match: the mode table's rows by ball
// control and their mirror, the kick-off substitution, the eased transition,
// the close-up, the half-turn orbit, the touchdown curve and a missing target.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/Arrays.h"
#include "match/Ball.h"
#include "CCameraSceneNode.h"
#include "presentation/Camera.h"
#include "lib/qbxdata_writer/Description.h"
#include "match/GameplayManager.h"
#include "lib/headlessmatch/HeadlessTeams.h"
#include "match/Player.h"
#include "match/Team.h"

using vdr::core::vector3df;

namespace
{
// Hands out the address of p, so a test moves the target by writing to p.
struct TargetPoint : public ITargetable
{
    vector3df p;
    const vector3df* GetPosition() const override { return &p; }
};

// The eye's x is ten times the row number, so the node's x tells which row was used: row 16 puts
// it 160 beside the target, row 17 puts it 170.
void setRow(int row, float eyeZ, float lookZ, float fov = 40, float speed = 1000, float acceleration = 2000)
{
    Structs::CameraMode& m = Arrays::CameraModes::members[row];
    m.acceleration = acceleration;
    m.fov = fov;
    m.eye.x = 10.0f * static_cast<float>(row);
    m.eye.y = 500;
    m.eye.z = eyeZ;
    m.speed = speed;
    m.lookAt.x = 0;
    m.lookAt.y = 0;
    m.lookAt.z = lookZ;
}

// The camera rows of the game's own table description.
void loadCameraRows()
{
    const std::string file = std::string(QBX_SOURCE_DIR) + "/data/tables/tables.txt";
    qbxdata::Tables tables;
    std::string error;
    ASSERT_TRUE(qbxdata::loadDescription(file, tables, error)) << error;
    ASSERT_EQ(tables.cameras.size(), 34u) << file;
    for (int row = 0; row < 34; ++row) {
        const qbxdata::Camera& c = tables.cameras[static_cast<size_t>(row)];
        Structs::CameraMode& m = Arrays::CameraModes::members[row];
        m.acceleration = c.acceleration;
        m.fov = c.fov;
        m.speed = c.speed;
        m.eye.x = c.eye[0];
        m.eye.y = c.eye[1];
        m.eye.z = c.eye[2];
        m.lookAt.x = c.lookAt[0];
        m.lookAt.y = c.lookAt[1];
        m.lookAt.z = c.lookAt[2];
    }
}

class CameraFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(match.Build(0, 1, 0, error)) << error;
        gm = match.gm;
        gm->m_offence = gm->m_userSide; // the user's team holds the ball
        ASSERT_TRUE(gm->IsPlayerHaveBallControl());
        // home attacks towards -z: the mirror sign is +1
        match.home->InitPlay(0, 0, false, match.lastFrame);
        for (int row = 0; row < 34; ++row)
            setRow(row, -1000.0f - static_cast<float>(row), 200);
        node = new vdr::scene::CCameraSceneNode(-1, vector3df(0, 0, 0), vector3df(0, 0, 100));
        camera.m_pCameraNode = node;
        target.p = vector3df(100, 0, 300);
        camera.SetTarget(&target);
    }
    void TearDown() override
    {
        // The camera outlives TearDown as a member of the fixture, so its pointer is cleared
        // before the node's last use here and the drop.
        camera.m_pCameraNode = nullptr;
        node->drop();
        match.Destroy();
    }
    void frame(int dt = 20)
    {
        // The frame number rises on every call, whatever dt is, so no two updates in a test carry
        // the same one. The clock's last value goes up by 20 a frame even when dt differs.
        ++frameNo;
        const MatchClock now{dt, static_cast<uint32_t>(dt), frameNo, 1000 + frameNo * 20};
        camera.Update(now);
    }

    HeadlessTeams match;
    GameplayManager* gm = nullptr;
    Camera camera;
    vdr::scene::CCameraSceneNode* node = nullptr;
    TargetPoint target;
    uint32_t frameNo = 0;
};

TEST_F(CameraFixture, ModesUseTheirRowByBallControlAndMirrorOnlyZ)
{
    struct Case
    {
        bool userHasBall;
        bool attacksPlusZ;
        float eyeX, eyeZ, lookZ;
    };
    // Row 16 with the ball, 17 without; z offsets turn with the followed team.
    const Case cases[] = {
        {true, false, 160, 300 - 1016, 500}, {false, false, 170, 300 - 1017, 500}, {true, true, 160, 300 + 1016, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.eyeX + c.eyeZ);
        gm->m_offence = c.userHasBall ? gm->m_userSide : 1 - gm->m_userSide;
        match.home->InitPlay(0, 0, c.attacksPlusZ, match.lastFrame);
        match.away->InitPlay(0, 0, !c.attacksPlusZ, match.lastFrame);
        camera.ResetAll();
        // The target is set again after the reset, so that no case depends on what ResetAll keeps.
        camera.SetTarget(&target);
        camera.SetMode(16, false, true);
        EXPECT_EQ(camera.m_state, Camera::STATE_FOLLOW);
        // Set after SetMode, so that the mirror follows home's direction even in the case where
        // the other side has the ball.
        camera.m_pFollowedTeam = match.home.get();
        frame();
        // The follow point was snapped onto the still target.
        EXPECT_NEAR(node->getPosition().X, 100 + c.eyeX, 1e-3f);
        EXPECT_NEAR(node->getPosition().Y, 500, 1e-3f);
        EXPECT_NEAR(node->getPosition().Z, c.eyeZ, 1e-2f);
        EXPECT_NEAR(node->getTarget().Z, c.lookZ, 1e-2f);
    }
}

// The substitution is made when the mode is set and stored in m_mode, so it takes a new SetMode
// call after the play kind changes to get mode 0.
TEST_F(CameraFixture, ModeZeroDuringAKickOffIsModeFour)
{
    gm->m_playKind = GameplayManager::KIND_KICKOFF;
    camera.SetMode(0, false, true);
    EXPECT_EQ(camera.m_mode, 4);
    gm->m_playKind = GameplayManager::KIND_SCRIMMAGE;
    camera.SetMode(0, false, true);
    EXPECT_EQ(camera.m_mode, 0);
}

TEST_F(CameraFixture, EasedTransitionBetweenModesEndsOnTheNewPlacementAndFollows)
{
    setRow(6, -2000, 0, 60);
    // Two ints select the overload that eases from the first mode to the second; the overload with
    // two flags sets one mode. m_mode already names the new mode while the transition is still
    // running.
    camera.SetMode(16, 6);
    EXPECT_EQ(camera.m_state, Camera::STATE_TRANSITION);
    EXPECT_EQ(camera.m_mode, 6);
    int frames = 0;
    // The frame limit keeps a transition that never ends from hanging the test; the state check
    // below then fails instead.
    while (camera.m_state == Camera::STATE_TRANSITION && frames < 500) {
        frame();
        ++frames;
    }
    EXPECT_EQ(camera.m_state, Camera::STATE_FOLLOW);
    EXPECT_EQ(camera.m_previousState, Camera::STATE_TRANSITION);
    EXPECT_NEAR(node->getPosition().Z, 300 - 2000, 1e-2f);
    EXPECT_NEAR(node->getPosition().X, 160, 1e-2f);
    EXPECT_NEAR(camera.m_fov, Camera::FovFromDegrees(60), 1e-5f);
    // The longest of the three profiles sets the length (fov: 20 degrees at 100/s).
    EXPECT_GT(camera.m_elapsed, camera.m_fovProfile.m_totalTime);
}

// The snap waits for the 16 -> 22 transition to reach follow, and the coach
// view toggles ease the same way: with the rows of the game's own tables each
// must end within a second at the game's longest frame, whichever way the
// followed team attacks (a 40 s play clock runs meanwhile).
TEST_F(CameraFixture, TheTablesSnapAndCoachTransitionsEndWithinASecond)
{
    ASSERT_NO_FATAL_FAILURE(loadCameraRows());
    const int transitions[][2] = {{16, 22}, {16, 6}, {6, 16}, {16, 8}};
    for (const bool userHasBall : {true, false})
        for (const bool attacksPlusZ : {true, false})
            for (const auto& t : transitions) {
                SCOPED_TRACE(std::to_string(t[0]) + "->" + std::to_string(t[1]) +
                             (userHasBall ? " with the ball" : " without") + (attacksPlusZ ? " +z" : " -z"));
                gm->m_offence = userHasBall ? gm->m_userSide : 1 - gm->m_userSide;
                match.home->InitPlay(0, 0, attacksPlusZ, match.lastFrame);
                match.away->InitPlay(0, 0, !attacksPlusZ, match.lastFrame);
                camera.ResetAll();
                camera.SetTarget(&target);
                camera.SetMode(t[0], false, true);
                // One frame at the starting mode places the node before the transition begins.
                frame(67);
                camera.SetMode(t[0], t[1]);
                int frames = 0;
                while (camera.m_state == Camera::STATE_TRANSITION && frames < 1000) {
                    frame(67);
                    ++frames;
                }
                EXPECT_EQ(camera.m_state, Camera::STATE_FOLLOW);
                // At 67 ms a frame this allows 14 frames (938 ms); a fifteenth would make 1005.
                EXPECT_LE(frames * 67, 1000);
            }
}

// Every mode of the game's tables views the play from behind the followed
// team: the eye on the side of its own goal, the look-at point ahead of it
// and of the eye, towards the goal it attacks. Mode 16 sits behind the
// quarterback before the snap.
TEST_F(CameraFixture, TheTablesViewEveryModeFromBehindTheFollowedTeam)
{
    ASSERT_NO_FATAL_FAILURE(loadCameraRows());
    for (const bool attacksPlusZ : {true, false})
        for (const bool userHasBall : {true, false})
            for (int mode = 0; mode < 34; mode += 2) {
                SCOPED_TRACE("mode " + std::to_string(mode) + (userHasBall ? " with the ball" : " without") +
                             (attacksPlusZ ? " +z" : " -z"));
                gm->m_offence = userHasBall ? gm->m_userSide : 1 - gm->m_userSide;
                // Keeps mode 0 from being replaced by mode 4.
                gm->m_playKind = GameplayManager::KIND_SCRIMMAGE;
                match.home->InitPlay(0, 0, attacksPlusZ, match.lastFrame);
                match.away->InitPlay(0, 0, !attacksPlusZ, match.lastFrame);
                camera.ResetAll();
                camera.SetTarget(&target);
                camera.SetMode(mode, false, true);
                camera.m_pFollowedTeam = match.home.get();
                frame();
                // Turns z differences into distances ahead of the target in the direction of
                // attack. As the mirror sign is +1 when home attacks -z, a table row passes with a
                // positive eye z and a negative look-at z, the reverse of the rows made by setRow.
                const float attack = attacksPlusZ ? 1.0f : -1.0f;
                const float eyeAhead = (node->getPosition().Z - target.p.Z) * attack;
                const float lookAhead = (node->getTarget().Z - target.p.Z) * attack;
                EXPECT_LT(eyeAhead, 0.0f);
                EXPECT_GT(lookAhead, 0.0f);
                EXPECT_GT(node->getPosition().Y, node->getTarget().Y);
            }
}

TEST_F(CameraFixture, CloseUpStepsOneHundredCentimetresAFrameAndStopsOnTheDestination)
{
    setRow(2, -250, 0);
    // The close-up takes its destination from the row of the current mode, so the mode is set
    // directly, without SetMode placing the camera first.
    camera.m_mode = 2;
    node->setPosition(vector3df(20, 500, 300));
    node->setTarget(vector3df(0, 0, 300));
    camera.StartCloseUp(false);
    // Destination eye (120, 500, 300 - 250), look-at (100, 0, 300).
    frame(5);
    EXPECT_NEAR(node->getPosition().getDistanceFrom(vector3df(20, 500, 300)), 100, 1e-3f);
    EXPECT_EQ(node->getTarget(), vector3df(100, 0, 300)) << "the look-at landed on its destination";
    EXPECT_EQ(camera.m_state, Camera::STATE_CLOSE_UP);
    // The eye has sqrt(100² + 250²), about 269, to go: two frames of 100 and a last one of 69 that
    // lands on the destination. The step is per frame, so 5 ms and 60 ms move it equally far.
    frame(60);
    frame(60);
    EXPECT_EQ(node->getPosition(), vector3df(120, 500, 50));
    EXPECT_EQ(camera.m_state, Camera::STATE_IDLE);
}

TEST_F(CameraFixture, RotationTurnsTheEyeHalfRoundTheLookAtInSixTenthsOfASecond)
{
    node->setPosition(vector3df(100, 400, 0));
    node->setTarget(vector3df(100, 0, 300)); // on the target: look-at distance 0
    camera.StartRotate();
    int frames = 0;
    while (camera.m_state == Camera::STATE_ROTATE && frames < 100) {
        frame(20);
        ++frames;
    }
    EXPECT_EQ(frames, 31) << "0.62 s is the first elapsed time past 0.6";
    EXPECT_NEAR(node->getPosition().X, 100, 1e-2f);
    EXPECT_NEAR(node->getPosition().Z, 600, 1e-2f);
    EXPECT_EQ(node->getPosition().Y, 400);
}

TEST_F(CameraFixture, TouchdownCurveOnWholeCentimetresThenIdle)
{
    node->setPosition(vector3df(10.5f, 300, -20.25f));
    camera.StartTouchdown();
    // Without a scorer the direction is +1.
    frame(0);
    EXPECT_EQ(node->getPosition(), vector3df(460, 300, 439)) << "E + (450, 0, 460), truncated";
    const vector3df end = CalculateBSpline(camera.m_touchdownPoints, 1000, 1000);
    // Truncation goes towards zero, so x is -439.5 cut to -439, not -440; z is 819.75 cut to 819.
    EXPECT_EQ(end, vector3df(std::trunc(10.5f - 450), 300, std::trunc(-20.25f + 840)));
    // This makes 21 frames, 1050 ms in total, enough for the point at 1000 ms to have been placed.
    for (int t = 0; t <= 1000; t += 50)
        frame(50);
    EXPECT_EQ(node->getPosition(), end);
    frame(50);
    EXPECT_EQ(camera.m_state, Camera::STATE_IDLE);
    EXPECT_EQ(node->getPosition(), end) << "past 1000 ms the node stays";
}

TEST_F(CameraFixture, WithoutATargetTheCameraHoldsItsPose)
{
    node->setPosition(vector3df(1, 2, 3));
    camera.SetTarget(nullptr);
    camera.SetMode(16, true, false);
    // Without a target there is no placement to ease towards, so the call must not enter the
    // transition state.
    camera.SetMode(16, 6);
    EXPECT_NE(camera.m_state, Camera::STATE_TRANSITION);
    // Both starts take one bool, so a member pointer runs them through the same check: the state
    // may change, the node may not move.
    for (void (Camera::*start)(bool) : {&Camera::StartFollow, &Camera::StartCloseUp}) {
        (camera.*start)(false);
        frame();
        EXPECT_EQ(node->getPosition(), vector3df(1, 2, 3));
    }
    camera.StartRotate();
    frame();
    EXPECT_EQ(node->getPosition(), vector3df(1, 2, 3));
}

TEST_F(CameraFixture, TheBallsHolderStandsInForTheBallForOneFrame)
{
    Player* holder = match.home->GetPlayListPlayer(0);
    ASSERT_NE(holder, nullptr);
    match.ball->m_pHolder = holder;
    camera.SetTarget(match.ball.get());
    camera.SetMode(16, false, true);
    frame();
    // The holder is only looked at for the frame's placement; the stored target must still be the
    // ball afterwards.
    EXPECT_EQ(camera.GetTarget(), match.ball.get());
    const vector3df at = *holder->GetPosition();
    // The row's look-at x is 0, so the node's look-at x is the holder's own x.
    EXPECT_NEAR(node->getTarget().X, at.X, 1e-3f);
    // Taken back before TearDown, so that the match is destroyed with no holder set by the test.
    match.ball->m_pHolder = nullptr;
}
} // namespace
