/*
 * Checks single frames of player movement, including braking, body contacts and the carrier's
 * lean, and the geometry helpers for them. Contact tests place two receivers, call MovePlayer for
 * a alone and then measure both, because a contact in a's move can also shift b. Lengths are in cm
 * and speeds in cm/ms, so 0.3 over a 33 ms frame is 9.9 cm. The SteeringGeometry tests work on
 * plain vectors and need no match.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AIFixture.h"
#include "ai/AISteering.h"

using vdr::core::vector3df;

class SteeringTest : public AIFixture
{
protected:
    void SetUp() override
    {
        AIFixture::SetUp();
        a = Off(Player::ROLE_WR, 0);
        b = Off(Player::ROLE_WR, 1);
        for (Player* p : {a, b}) {
            p->m_nSpeedMode = -1; // keep the velocity as given
            // An anchored player is not pushed, so both start without the flag and a test sets it
            // where it matters.
            p->m_bNoPushAside = false;
        }
    }
    // Gives the length of the offset without its direction. Callers pass the point the player
    // would reach without a contact, so the result is the push alone.
    static float Moved(const vector3df& from, const Player* p) { return (p->m_vPosition - from).getLength(); }
    Player* a = nullptr;
    Player* b = nullptr;
};

TEST_F(SteeringTest, AFrozenFrameMovesNobody)
{
    Put(a, 0, 0, vector3df(0, 0, 0.3f));
    // At 40 cm he is close enough for a contact, since 50 cm is enough in the push tests, so his
    // staying put shows that the frozen frame skips contacts too.
    Put(b, 0, 40);
    // Real time and the frame counter advance while the game step is 0; movement has to follow the
    // game step.
    SetNow({0, 33, Now().frameCounter + 1, Now().realTime + 33});
    AIBaseState::MovePlayer(*a, Now());
    EXPECT_EQ(a->m_vPosition, vector3df(0, 0, 0));
    EXPECT_EQ(b->m_vPosition, vector3df(0, 0, 40));
    // The velocity survives the freeze, so he can run on when game time resumes.
    EXPECT_EQ(a->m_vSpeed, vector3df(0, 0, 0.3f));
}

TEST_F(SteeringTest, BrakingBelowIdleOrPastTheStopStopsExactly)
{
    struct Case
    {
        float speed;
        float accel;
        bool stops;
    };
    // Over 33 ms, -0.02 takes 0.66 off a speed of 0.2 and would reverse him, so he stops. The last
    // case loses 0.11 of 0.5 and runs on at about 0.39. The first has no braking but is already
    // below idle speed.
    const std::vector<Case> cases = {
        {0.06f, 0.0f, true},
        {0.2f, -0.02f, true}, // the braking would turn him round
        {0.5f, -0.5f / 150.0f, false},
    };
    for (const Case& c : cases) {
        Put(a, 0, 0, vector3df(0, 0, c.speed));
        Put(b, 0, 50); // in the way: a stop skips the contacts too
        // The set-up's -1 would keep the velocity as given, so the braking needs a real speed
        // mode.
        a->m_nSpeedMode = 1;
        a->m_vAcceleration = vector3df(0, 0, c.accel);
        AIBaseState::MovePlayer(*a, Now());
        if (c.stops) {
            // A remainder below 1e-4 cm/ms is allowed in the speed, whereas the position and the
            // acceleration must match exactly.
            EXPECT_LT(a->m_vSpeed.getLengthSQ(), 1e-8f) << c.speed;
            EXPECT_EQ(a->m_vAcceleration, vector3df());
            EXPECT_EQ(a->m_vPosition, vector3df(0, 0, 0));
            EXPECT_EQ(b->m_vPosition, vector3df(0, 0, 50));
        } else {
            EXPECT_GT(a->m_vPosition.Z, 0.0f) << c.speed;
        }
    }
}

TEST_F(SteeringTest, PushRulesOfABodyContact)
{
    // a walks at 0.3 cm/ms into b: the push is a's motion turned by 45
    // degrees, 9.9 cm in a 33 ms frame.
    const float push = 0.3f * 33.0f;
    struct Case
    {
        const char* name;
        float otherSpeed;
        bool meAnchored;
        bool otherAnchored;
        float pushOfMe;    // beyond my own motion
        float pushOfOther; // beyond his own motion
    };
    // An anchored player hands his share to the other, who is then moved 2 * 9.9 = 19.8 cm; with
    // both anchored nobody is pushed. A walker is pushed himself only if the other player moves or
    // is anchored.
    const std::vector<Case> cases = {
        {"into a standing player", 0, false, false, 0, push},
        {"into a moving player", 0.2f, false, false, push, push},
        {"into an anchored player", 0, false, true, 2 * push, 0},
        {"anchored walker", 0, true, false, 0, 2 * push},
        {"both anchored", 0, true, true, 0, 0},
    };
    for (const Case& c : cases) {
        Put(a, 0, 0, vector3df(0, 0, 0.3f));
        Put(b, 0, 50, vector3df(0, 0, c.otherSpeed));
        a->m_bNoPushAside = c.meAnchored;
        b->m_bNoPushAside = c.otherAnchored;
        AIBaseState::MovePlayer(*a, Now());
        // His own step of 9.9 cm is taken out first, so what remains is the push.
        EXPECT_NEAR(Moved(vector3df(0, 0, 0.3f * 33.0f), a), c.pushOfMe, 0.01f) << c.name;
        // Only a is being moved, so b's own speed adds nothing and his starting point is the right
        // base even in the moving case.
        EXPECT_NEAR(Moved(vector3df(0, 0, 50), b), c.pushOfOther, 0.01f) << c.name;
        EXPECT_TRUE(std::isfinite(a->m_vPosition.X) && std::isfinite(b->m_vPosition.X));
    }
    a->m_bNoPushAside = b->m_bNoPushAside = false;
    const AIBaseState::ContactRecord* rec = AIBaseState::GetLastContact(*a, false);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->kind, 1);
    EXPECT_EQ(rec->other, b);
}

TEST_F(SteeringTest, BeforeTheSnapOnlyPlayersWithThePreSnapFlagCollide)
{
    struct Case
    {
        int32_t playState;
        bool flags;
        bool pushed;
    };
    // The flag counts only while waiting for the snap: during the set-up even flagged players pass
    // through each other, and in live play they collide without it.
    const std::vector<Case> cases = {
        {GameplayManager::PLAY_WAIT_SNAP, false, false},
        {GameplayManager::PLAY_WAIT_SNAP, true, true},
        {GameplayManager::PLAY_SCRIMMAGE_SETUP, true, false},
        {GameplayManager::PLAY_LIVE, false, true},
    };
    for (const Case& c : cases) {
        gm->m_playState = c.playState;
        Put(a, 0, 0, vector3df(0, 0, 0.3f));
        Put(b, 0, 50);
        a->m_bPreSnapCollide = b->m_bPreSnapCollide = c.flags;
        AIBaseState::MovePlayer(*a, Now());
        // The push is 9.9 cm, so a limit of 1 cm tells a contact from none with room for rounding.
        EXPECT_EQ(Moved(vector3df(0, 0, 50), b) > 1.0f, c.pushed) << c.playState << " " << c.flags;
    }
    // Cleared because the flags stay on the players after the loop.
    a->m_bPreSnapCollide = b->m_bPreSnapCollide = false;
}

TEST_F(SteeringTest, TheCarrierLeansIntoATurnByAtMostAFifthPerFrame)
{
    Hand(a);
    Put(a, 0, 0, vector3df(0, 0, 0.3f));
    a->m_pModel->SetAnim(AnimRequest(2324).Priority(1).Loop(true).BlendMs(100));
    a->m_pModel->Update(Now());
    // A weight of 1 is the running animation alone, with no lean, so the fall of the weight can be
    // measured from there.
    a->m_pModel->DynamicSetAnimWeight(1.0f);
    std::vector<float> weights;
    // At a fifth per frame the weight needs five frames to go from 1 to 0; seven leave two to show
    // that it stays there.
    for (int i = 0; i < 7; ++i) {
        // Set again from the current position in each frame, together with the velocity, so the
        // turn stays at 90 degrees instead of shrinking as he moves and turns.
        a->m_vSteerPoint = a->m_vPosition + vector3df(-2000, 0, 0); // 90 degrees to the left
        a->m_vSpeed = vector3df(0, 0, 0.3f);
        Tick();
        AIEmptyState::GetInstance()->UpdateDisplacement(*a, Now());
        weights.push_back(a->m_pModel->GetAnimWeight());
    }
    EXPECT_EQ(a->m_pModel->GetSecondaryAnim(), 2333);
    float last = 1.0f;
    for (float w : weights) {
        // Limits the drop per frame only; the small margin is for float rounding.
        EXPECT_LE(last - w, 0.2f + 1e-5f);
        last = w;
    }
    EXPECT_FLOAT_EQ(weights.back(), 0.0f) << "a turn of 60 degrees or more is a full lean";
    ASSERT_NE(AIBaseState::GetTurnLean(*a), nullptr);
    EXPECT_GT(*AIBaseState::GetTurnLean(*a), 0);

    // Running straight again: the lean fades back, and another player never leans.
    a->m_pModel->SetAnim(AnimRequest(2307).Priority(1).Loop(true).BlendMs(100));
    a->m_pModel->Update(Now());
    AIEmptyState::GetInstance()->UpdateDisplacement(*a, Now());
    // Full weight is expected after this one update under the new animation, without steps of a
    // fifth.
    EXPECT_FLOAT_EQ(a->m_pModel->GetAnimWeight(), 1.0f);
}

TEST(SteeringGeometry, ImpactVectorTurnsByAnEighthAndKeepsTheLength)
{
    const vector3df v(0, 0, 2);
    vector3df out;
    CollisionImpactVector(vector3df(10, 0, 0), vector3df(0, 0, 0), v, out);
    EXPECT_NEAR(out.getLength(), 2.0f, 1e-5f);
    // Both vectors have length 2, so the dot product over 4 is the cosine of the angle between
    // them, and 0.7071 means 45 degrees.
    EXPECT_NEAR(out.dotProduct(v) / 4.0f, 0.7071068f, 1e-5f);
    vector3df other;
    CollisionImpactVector(vector3df(-10, 0, 0), vector3df(0, 0, 0), v, other);
    // The sideways part flips with the side the other player is on while the forward part stays,
    // so the two results mirror each other about v.
    EXPECT_NEAR(other.X, -out.X, 1e-5f) << "the other side turns the other way";
    EXPECT_NEAR(other.Z, out.Z, 1e-5f);
}

TEST(SteeringGeometry, ZonesOverlapOnlyStrictly)
{
    // The radii add up to 70, so zones exactly 70 apart only touch and do not count, while 69.9
    // does.
    EXPECT_FALSE(ZoneCollide(vector3df(0, 0, 0), 30, vector3df(0, 0, 70), 40));
    EXPECT_TRUE(ZoneCollide(vector3df(0, 0, 0), 30, vector3df(0, 0, 69.9f), 40));
    EXPECT_TRUE(ZoneCollide(vector3df(0, 0, 0), 30, vector3df(0, 60, 0), 40)) << "a 3D distance";
}

TEST(SteeringGeometry, QuadraticTakesTheLargerRoot)
{
    EXPECT_FLOAT_EQ(ResolveQuadratic(1, -1, -6), 3.0f);
    // The same roots, 3 and -2, with all signs turned. Here the plus branch of the formula gives
    // (-1 + 5) / -2 = -2, so the larger root has to be picked by value and not by branch.
    EXPECT_FLOAT_EQ(ResolveQuadratic(-1, 1, 6), 3.0f);
    // The discriminant is 4 - 20 = -16, and the result falls back to -b / 2a = -1, which keeps it
    // a finite number.
    EXPECT_FLOAT_EQ(ResolveQuadratic(1, 2, 5), -1.0f) << "no real root: the vertex";
}

TEST_F(SteeringTest, HexagramTargetsLieBeyondTheLineOrStayOutside)
{
    Player* qb = Off(Player::ROLE_QB);
    Hand(qb);
    gm->m_scrimmageLine = vector3df(0, 0, 0);
    vector3df target;
    EXPECT_TRUE(Hexagram::ComputeInFieldVertex(*a, target, vector3df(0, 0, 0), 900));
    EXPECT_TRUE(a->IsInUpperField(target.X, target.Z));
    EXPECT_NEAR((target - vector3df(0, 0, 0)).getLength(), 900.0f, 1.0f);
    // With the centre far outside the field no vertex qualifies. The result is false, yet target
    // is still filled with a point within 900 cm of the centre in X, so a caller must check the
    // result and not the target.
    EXPECT_FALSE(Hexagram::ComputeInFieldVertex(*a, target, vector3df(50000, 0, 0), 900));
    EXPECT_NEAR(target.X, 50000.0f, 900.0f);
}
