/*
 * Runs the ball through a play as a state machine. SetupSnap places it with the center; Snap,
 * Toss, the passes and Kick release it with a velocity, and the possession methods give it to a
 * player again. Update then moves it each frame: it tests for a kick catch, applies physics, and
 * handles the carrier, the trail, a stalled ball and slow motion. m_state, m_pHolder and m_pTarget
 * belong together, and each method that changes the state has to set the other two to suit.
 * Clocks, scrimmage line and play kind are shared through GameplayManager.
 */
#include "Ball.h"

#include "ai/AIBaseState.h"
#include "ai/AIStateSkeletons.h"
#include "ai/AITimer.h"
#include "GameRand.h"
#include "GameplayManager.h"
#include "GameplaySpeedManager.h"
#include "IMatchInput.h"
#include "IMatchPresentation.h"
#include "IMatchSound.h"
#include "IPlayerModel.h"
#include "Player.h"
#include "PlayerPool.h"
#include "app/QBXConstants.h"
#include "Tackle.h"
#include "Team.h"
#include "Audio/SoundIds.h"
#include "WarningCodes.h"

using vdr::core::vector3df;

namespace
{
// Distances are kept squared to compare with getDistanceFromSQ without a root: 900 is 30 cm,
// 535121.56 about 731.5 cm (8 yards) and 40000 is 200 cm.
constexpr float SNAP_DRIFT_SQ = 900.0f;
constexpr float SNAP_LONG_SQ = 535121.56f;
constexpr float PASS_GRAB_RANGE_SQ = 40000.0f;
constexpr float OWN_TWENTY_Z = -2743.2f;
constexpr int32_t PENALTY_STALLED_MS = 5000;

GameplayManager* gm()
{
    return GameplayManager::GetInstance();
}

bool humanOnDefence()
{
    const GameplayManager* g = gm();
    return g->m_userSide != g->m_offence;
}

} // namespace

Ball::Ball() = default;

Ball::~Ball()
{
    Unload();
}

// STATE_SNAP_SET is not counted, although the center is the holder then.
bool Ball::IsHeldState(int32_t state)
{
    return state == STATE_CARRIED || state == STATE_RECOVERED || state == STATE_FAIR_CATCH || state == STATE_TOUCHBACK;
}

// Update does nothing until this has run. The m_bLoaded flag pairs each load with one unload, so
// repeated calls and the destructor do no harm.
void Ball::Load(vdr::scene::ISceneNode* root)
{
    if (m_bLoaded)
        return;
    m_pSceneRoot = root;
    IMatchPresentation::Get()->LoadBall(root);
    m_bLoaded = true;
}

void Ball::Unload()
{
    if (!m_bLoaded)
        return;
    IMatchPresentation::Get()->UnloadBall();
    m_bLoaded = false;
}

// Changes the state and nothing else; holder, target and velocity are left to the caller.
void Ball::SwitchState(int32_t state)
{
    if (m_state == state)
        return;
    m_state = state;
}

void Ball::SetupSnap(Player* center, const vector3df& spot, const vector3df& rotation)
{
    m_pHolder = center;
    m_pLastHolder = center;
    m_bPassedOrKicked = false;
    m_bCarrierDown = false;
    m_bBallDead = false;
    SwitchState(STATE_SNAP_SET);
    m_vPosition = spot;
    if (m_vPosition.Y < QBXConstants::BALL_GROUND_Y)
        m_vPosition.Y = QBXConstants::BALL_GROUND_Y;
    m_vVelocity = vector3df();
    m_vRotation = rotation;
    m_vRotationSpeed = vector3df();
    m_bTumbling = false;
    gm()->m_snapSpot = gm()->m_scrimmageLine;
    // Arms slow motion for the new play. UpdateSlowMotion never clears this flag itself, which
    // limits it to one use per snap.
    m_bSlowMotionOn = false;
    m_nSlowMotionTimer = -1;
}

// Only the first call counts: it records the spot and later ones are ignored, until SetupSnap or a
// new possession clears m_bBallDead.
void Ball::TrackForwardProgress()
{
    if (m_bBallDead)
        return;
    m_bBallDead = true;
    m_fDeadBallSpot = m_vPosition.Z;
}

// Covers the per-play flags that SetupSnap does not touch, so a new play needs both.
void Ball::ResetPlayFlags()
{
    m_bTouchbackRequested = false;
    m_bNoReaction = false;
    m_bNoTarget = false;
    m_nPassResult = -1;
    m_nStalledTime = 0;
}

// Sends the ball from the center, who must still be m_pHolder, to the receiver. With no receiver
// the state changes but the velocity stays as it was. A kickoff or a try does not start the game
// clock here; for a kickoff that happens when the ball is taken.
void Ball::Snap(Player* receiver)
{
    GameplayManager* g = gm();
    m_bNoTarget = false;
    g->m_timer.m_playClockRunning = false;
    if (g->m_playKind != GameplayManager::KIND_KICKOFF && g->m_playKind != GameplayManager::KIND_TRY)
        g->m_timer.m_running = true;

    if (Player* center = m_pHolder) {
        // A center more than 30 cm from the ball goes back to his snap position, so the throw
        // starts from the right place. The loop shrinks his speed below the ignored limit without
        // losing its direction; it needs IGNORED_SPEED_LIMIT to be below 1 to end.
        if (center->m_vPosition.getDistanceFromSQ(m_vPosition) > SNAP_DRIFT_SQ) {
            center->m_vPosition = center->m_vSnapPosition;
            while (center->m_vSpeed.getLengthSQ() >= QBXConstants::IGNORED_SPEED_LIMIT_SQ)
                center->m_vSpeed *= QBXConstants::IGNORED_SPEED_LIMIT;
            center->m_vAcceleration = vector3df();
        }
    }
    g->SetHighlightOpponent(nullptr);

    if (m_pHolder && receiver) {
        // The force needs both players, so m_pHolder is cleared only afterwards. The upward part
        // is doubled for a short snap; beyond 8 yards the division leaves 2 / 1.5, about 1.33
        // times.
        m_vVelocity = CalculatePassForce(m_pHolder, receiver, vector3df());
        m_vVelocity.Y *= 2.0f;
        if (receiver->m_vPosition.getDistanceFromSQ(m_vPosition) > SNAP_LONG_SQ)
            m_vVelocity.Y /= 1.5f;
    }
    SwitchState(STATE_SNAPPED);
    m_pTarget = receiver;
    m_pHolder = nullptr;
}

// The test a player must pass to take the ball himself; PlayerGivePossession then does the work
// and can still refuse.
bool Ball::PlayerGetPossession(Player* player)
{
    if (!player || m_state == STATE_CARRIED || m_state == STATE_DEFLECTED)
        return false;
    if (m_state == STATE_PASS) {
        const float dx = player->m_vPosition.X - m_vPosition.X;
        const float dz = player->m_vPosition.Z - m_vPosition.Z;
        // Height is left out of the reach test. A player 150 cm off on both axes is refused, as
        // 22500 + 22500 is more than 40000.
        if (dx * dx + dz * dz > PASS_GRAB_RANGE_SQ)
            return false;
    }
    return PlayerGivePossession(player);
}

// Makes the player the holder and ends any flight. The tests on m_state need the state from before
// the catch, so the switch has to stay below them.
bool Ball::PlayerGivePossession(Player* player)
{
    if (!player)
        return false;
    // A snapped ball is exempt from the field check.
    if (m_state != STATE_SNAPPED && !player->IsInField(0))
        return false;
    GameplayManager* g = gm();
    Team* team = player->GetMyTeam();
    const Team* offence = g->m_sides[g->m_offence].team;
    // A kick taken by the receivers starts the game clock and moves the scrimmage line to the
    // catch. A punting team that gets its own punt changes neither. receivingPunt does not look at
    // the state, so a punt that has come loose counts too.
    const bool ownPunt =
        m_state == STATE_KICKED && g->m_kickingKind == GameplayManager::KICKING_PUNT && team == offence;
    const bool receivingPunt = g->m_kickingKind == GameplayManager::KICKING_PUNT && team != offence;
    if ((m_state == STATE_KICKED && !ownPunt) || receivingPunt) {
        g->m_timer.m_running = true;
        g->m_scrimmageLine.Z = player->m_vPosition.Z;
    }
    if (m_state == STATE_KICKED && humanOnDefence())
        IMatchInput::Get()->SetDefaultStateButtons();
    if (AIBaseState::s_kickStep == 1)
        AIBaseState::s_kickStep = 2;

    m_pHolder = player;
    m_pLastHolder = player;
    m_vVelocity = vector3df();
    m_vRotation = vector3df();
    m_vRotationSpeed = vector3df();
    m_bTumbling = false;
    m_bCarrierDown = false;
    m_bBallDead = false;
    m_pTarget = nullptr;

    // A loose ball becomes RECOVERED, not CARRIED, so the carrier checks in Update do not run for
    // it.
    if (m_state == STATE_LOOSE)
        SwitchState(STATE_RECOVERED);
    else if (m_state != STATE_CARRIED)
        SwitchState(STATE_CARRIED);

    if (player->IsInPlayerTeam() && IMatchInput::Get()->IsControllerActive()) {
        Player::s_pLastUnderHumanAI = player;
        player->m_nStateCountdownB = 300;
    }
    return true;
}

bool Ball::Toss(Player* thrower, Player* receiver, int32_t time)
{
    // The toss aims at where the receiver will be: without one there is no aim.
    if (!thrower || !receiver)
        return false;
    // The horizontal speeds are divided by this time, so it must not be 0.
    if (time <= 0)
        time = 1;
    m_pTarget = receiver;
    m_pHolder = nullptr;
    const vector3df start = thrower->m_vPosition + vector3df(0, QBXConstants::PLAYER_THROW_BALL_Y, 0);
    m_vPosition = start;
    m_fSpinAngle = 0;
    // Leads the receiver by his motion over the flight: at 0.5 cm per time unit and a time of 400,
    // the aim is 200 cm ahead of him.
    vector3df aim = receiver->m_vPosition + receiver->GetMotionVector() * static_cast<float>(time);
    aim.Y = QBXConstants::PLAYER_THROW_BALL_Y * 0.5f;
    m_vLandingSpot = aim;
    m_vFirstReachableSpot = aim;
    m_nFlightTime = time;
    m_nReachTime = time;
    // A toss starts with its elapsed time already at the full flight time, unlike a pass, which
    // starts at 0.
    m_nElapsedTime = time;
    SwitchState(STATE_TOSS);
    const float t = static_cast<float>(time);
    m_vVelocity.X = (aim.X - start.X) / t;
    m_vVelocity.Z = (aim.Z - start.Z) / t;
    // Gravity times the rising time is the launch speed that gravity has used up exactly at the
    // top of the arc.
    m_vVelocity.Y = QBXConstants::BALL_GRAVITY * ComputeRisingTimeDependingOfDeltaHeight(time, aim.Y - start.Y);
    return true;
}

// Throws at a fixed aim so that the ball arrives after the given time. The receiver may be null,
// which sets m_bNoTarget; the passer may not.
vector3df Ball::ForwardPass(Player* passer, Player* receiver, const vector3df& aim, float time)
{
    m_pTarget = receiver;
    m_pHolder = nullptr;
    if (!receiver)
        m_bNoTarget = true;
    const vector3df start = passer->m_vPosition + vector3df(0, QBXConstants::PLAYER_THROW_BALL_Y, 0);
    m_vPosition = start;
    m_fSpinAngle = 0;
    m_nElapsedTime = 0;
    SwitchState(STATE_PASS);
    m_vLandingSpot = aim;
    m_vFirstReachableSpot = aim;
    int32_t it = vdr::core::sat_cast<int32_t>(time);
    // A pass needs a flight time: a zero or negative one would divide by zero.
    if (!(time > 0)) {
        // The negated comparison also sends a NaN here, which time <= 0 would let through.
        time = 1.0f;
        it = 1;
    } else if (it < 1) {
        // A time such as 0.4 still sets the horizontal speed, while the whole-number times use 1.
        it = 1;
    }
    m_nFlightTime = it;
    m_nReachTime = it;
    m_vVelocity.X = (aim.X - start.X) / time;
    m_vVelocity.Z = (aim.Z - start.Z) / time;
    m_vVelocity.Y = QBXConstants::BALL_GRAVITY * ComputeRisingTimeDependingOfDeltaHeight(it, aim.Y - start.Y);
    IMatchPresentation::Get()->SetCameraTarget(this);
    return m_vFirstReachableSpot;
}

// Works out time and aim for the other overload. The receiver is read at once, so he must not be
// null here.
vector3df Ball::ForwardPass(Player* passer, Player* receiver)
{
    const int32_t t = ComputePassTime(passer->m_vPosition.getDistanceFromSQ(receiver->m_vPosition));
    vector3df aim = receiver->m_vPosition + receiver->m_vSpeed * static_cast<float>(t);
    aim.Y = QBXConstants::PLAYER_FIRST_ACCESSIBLE_Y;
    return ForwardPass(passer, receiver, aim, static_cast<float>(t));
}

// The reverse of ForwardPass: the velocity is given and the flight is estimated from it. Position
// and velocity must therefore be set before EstimateLaunch.
void Ball::ForwardPassWithVelocity(Player* passer, Player* receiver, const vector3df& velocity)
{
    m_pTarget = receiver;
    m_pHolder = nullptr;
    if (!receiver)
        m_bNoTarget = true;
    m_vPosition = passer->m_vPosition + vector3df(0, QBXConstants::PLAYER_THROW_BALL_Y, 0);
    m_vVelocity = velocity;
    m_fSpinAngle = 0;
    SwitchState(STATE_PASS);
    EstimateLaunch(m_vPosition, m_vVelocity);
    m_nElapsedTime = 0;
}

void Ball::Kick(Player* kicker, const vector3df& velocity)
{
    GameplayManager* g = gm();
    g->m_timer.m_playClockRunning = false;
    SwitchState(STATE_KICKED);
    m_pTarget = nullptr;
    m_pHolder = nullptr;
    m_vPosition = kicker->m_vPosition + vector3df(0, QBXConstants::PLAYER_KICK_BALL_Y, 0);
    // Every kick but a punt starts from the middle of the field's width, wherever the kicker
    // stands.
    if (g->m_kickingKind != GameplayManager::KICKING_PUNT)
        m_vPosition.X = 0;
    if (m_vPosition.Y < QBXConstants::BALL_GROUND_Y)
        m_vPosition.Y = QBXConstants::BALL_GROUND_Y;
    m_vVelocity = velocity;
    m_fSpinAngle = 0;
    m_bPassedOrKicked = true;
    EstimateLaunch(m_vPosition, m_vVelocity);
    m_nElapsedTime = 0;
    if (g->m_playKind == GameplayManager::KIND_KICKOFF) {
        const float yards = (m_vLandingSpot.Z - m_vPosition.Z) * QBXConstants::CM_TO_YARDS;
        // Squaring makes the test work in both directions of play: 39 yards either way gives 1521
        // and plays the sound, and so does exactly 40.
        if (!(yards * yards > 1600.0f))
            IMatchSound::Get()->PlayEx(SoundId::SHORT_KICKOFF);
    }
    const int r = GameRand();
    // The remainder gives 25 to 38, so the spin about X lies between -0.75 and -1.14.
    m_vRotationSpeed = vector3df(-static_cast<float>(r % 14 + 25) / 33.333332f, 0, 0);
}

// Leaves the ball with neither holder nor target. PlayerGetPossession refuses it in this state.
void Ball::DeflectBall(const vector3df& velocity)
{
    SwitchState(STATE_DEFLECTED);
    m_pTarget = nullptr;
    m_pHolder = nullptr;
    m_vVelocity = velocity;
}

void Ball::DeflectBall()
{
    // Separate variables fix the order of the draws, which C++ leaves open for function arguments.
    // Each axis gets -0.4 to 0.3 in steps of 0.1.
    const int a = GameRand();
    const int b = GameRand();
    const int c = GameRand();
    DeflectBall(vector3df((a % 8) * 0.1f - 0.4f, (b % 8) * 0.1f - 0.4f, (c % 8) * 0.1f - 0.4f));
}

// Turns the ball loose and gives every listed player a new state: one chaser per team goes for the
// ball, the others take their side's play-over state.
void Ball::Drop(Player* /*carrier*/, const vector3df& velocity)
{
    IMatchSound::Get()->PlayEx(SoundId::FUMBLE);
    SwitchState(STATE_LOOSE);
    m_pHolder = nullptr;
    m_nLooseBounces = 2;

    GameplayManager* g = gm();
    for (int side = 0; side < 2; ++side) {
        Team* team = g->m_sides[side].team;
        if (!team)
            continue;
        // The first player is the fallback and is not tested for being free. Another replaces him
        // only if he is nearer and is not down, fighting, tackling, in contact or in an action.
        Player* chosen = team->GetPlayListPlayer(0);
        for (int32_t i = 1; i < PlayerPool::PLAY_LIST_SIZE; ++i) {
            Player* p = team->GetPlayListPlayer(i);
            if (!p)
                continue;
            const bool nearer = !chosen || p->m_vPosition.getDistanceFromSQ(m_vPosition) <
                                               chosen->m_vPosition.getDistanceFromSQ(m_vPosition);
            if (nearer && !p->NeedToGetUp() && p->m_nFightIndex < 0 && !Tackle::IsInTackleMode(p) &&
                !p->m_pContactPartner && p->m_action.kind == -1)
                chosen = p;
        }
        AIBaseState* playOver = team->IsOffensif() ? static_cast<AIBaseState*>(AIOPlayOverState::GetInstance())
                                                   : static_cast<AIBaseState*>(AIDPlayOverState::GetInstance());
        for (int32_t i = 0; i < PlayerPool::PLAY_LIST_SIZE; ++i) {
            Player* p = team->GetPlayListPlayer(i);
            if (!p)
                continue;
            AIBaseState* s = p == chosen ? static_cast<AIBaseState*>(AIFumbleState::GetInstance()) : playOver;
            p->SwitchState(s);
            p->SwitchAIState(s);
        }
    }
    m_vVelocity = velocity;
}

// Puts the ball to rest, at once or after 300 to 1199 ms. A recovered ball, a fair catch and a
// touchback stay as they are.
void Ball::LeaveOnGround(bool delayed)
{
    if (m_state == STATE_RECOVERED || m_state == STATE_FAIR_CATCH || m_state == STATE_TOUCHBACK)
        return;
    if (delayed) {
        const int r = GameRand();
        AITimer::StartTimer(m_pHolder, 300 + r % 900, &Ball::LeaveOnGroundTimerCallback, this);
        return;
    }
    LeaveOnGroundNow(m_pHolder, this);
}

bool Ball::LeaveOnGroundTimerCallback(Player* holder, void* data, const MatchClock&)
{
    return LeaveOnGroundNow(holder, static_cast<Ball*>(data));
}

bool Ball::LeaveOnGroundNow(Player* holder, Ball* ball)
{
    // A holder still on the ground keeps the ball for now. The flag lets Update finish the job
    // once he is up, with a null holder so that this test is skipped.
    if (holder && holder->NeedToGetUp()) {
        ball->m_bGetUpPending = true;
        return false;
    }
    ball->SwitchState(STATE_REST);
    ball->m_pTarget = nullptr;
    ball->m_pHolder = nullptr;
    return false;
}

void Ball::Touchback()
{
    if (m_pHolder)
        ApplyTouchback(m_pHolder->GetMyTeam());
    m_bTouchbackRequested = false;
    SwitchState(STATE_TOUCHBACK);
}

void Ball::ApplyTouchback(const Team* team)
{
    // Own 20-yard line, 30 yards from Z = 0: direction 1 gives -2743.2 and direction -1 gives
    // 2743.2.
    if (team)
        gm()->m_scrimmageLine.Z = OWN_TWENTY_Z * team->GetDirection();
}

void Ball::setReplayInHand(Player* player)
{
    if (m_state != STATE_REPLAY)
        return;
    // Without a player or model the ball is still placed, at its last position.
    if (player && player->m_pModel)
        m_vPosition = player->m_pModel->GetDummyPosition(IPlayerModel::DUMMY_HAND);
    IMatchPresentation::Get()->PlaceBall(m_vPosition, m_vRotation, player);
}

void Ball::Update(const MatchClock& clock)
{
    if (!m_bLoaded)
        return;
    GameplayManager* g = gm();
    IMatchPresentation* pres = IMatchPresentation::Get();
    const int32_t dt = clock.dtScaled;

    m_bCaughtThisFrame = false;
    // Looks one step ahead for a kick that its target can catch, before the physics below could
    // carry the ball past him.
    if (m_state == STATE_KICKED && m_pTarget && Player::IsInField(m_vLandingSpot.X, m_vLandingSpot.Z, 0)) {
        const vector3df p = m_vPosition;
        const vector3df n = p + m_vVelocity * static_cast<float>(dt);
        const vector3df t = m_pTarget->m_vPosition;
        const bool standing = m_pTarget->GetMotionVector().getLengthSQ() < QBXConstants::IGNORED_SPEED_LIMIT_SQ;
        // The product is negative when the step passes the target: from 10 cm before him to 5 cm
        // behind gives -50. It counts only if he stands still.
        const bool passes = (n - t).dotProduct(p - t) < 0 && standing;
        // Falling through the 200 cm height is enough by itself, for instance from 230 to 190 in
        // one step.
        const bool comesDown = n.Y <= 200.0f && p.Y >= 200.0f;
        if (passes || comesDown) {
            m_vVelocity = vector3df();
            if (m_pTarget->m_pModel)
                m_vPosition = m_pTarget->m_pModel->GetDummyPosition(IPlayerModel::DUMMY_HAND);
            m_bCaughtThisFrame = true;
        }
    }

    ApplyBasicPhysic(clock);
    ApplyPlayerInteractionPhysic(clock);

    if (m_state == STATE_CARRIED) {
        if (m_bGetUpPending && m_pHolder && !m_pHolder->NeedToGetUp()) {
            m_bGetUpPending = false;
            LeaveOnGroundNow(nullptr, this);
        }
        // m_bPassedOrKicked also serves as a latch here, so the warning is raised once when the
        // carrier leaves the backfield, not on every frame.
        if (!m_bPassedOrKicked && m_pHolder && !m_pHolder->IsInBackfield() &&
            g->m_playState == GameplayManager::PLAY_LIVE && g->m_playKind != GameplayManager::KIND_KICKOFF &&
            m_pHolder->m_nAssignment != Player::ASSIGN_HANDOFF) {
            Team::s_warningList.push_back(WARNING_LEFT_BACKFIELD);
            m_bPassedOrKicked = true;
            const Team* offence = g->m_sides[g->m_offence].team;
            const Player* qb = offence ? offence->GetPlayerOfRole(Player::ROLE_QB, 0) : nullptr;
            if (qb && qb->m_nAssignment == Player::ASSIGN_HANDOFF)
                pres->HandleCompletePass();
        }
        pres->ShowBallShadow(false, 0, false, vector3df());
    } else {
        pres->ShowBallShadow(true, GetLastDirectionAngle(), m_bTumbling, m_vPosition);
    }

    if ((m_state == STATE_PASS || m_state == STATE_KICKED) && m_bPassedOrKicked) {
        if (!m_bCaughtThisFrame)
            pres->PlayBallTrail(m_vPosition, 10);
    } else {
        pres->ResetBallTrail();
    }

    // The stalled ball: exact height comparison, as a ball at rest is put at
    // exactly the ground height.
    if (g->m_playState == GameplayManager::PLAY_LIVE && m_vPosition.Y == QBXConstants::BALL_GROUND_Y &&
        m_state != STATE_SNAP_SET && m_state != STATE_CARRIED) {
        // Adds up the time of consecutive frames on the ground. The penalty comes once the sum
        // exceeds 5000 ms, and the count then restarts; a frame that fails the test above also
        // clears it.
        m_nStalledTime += static_cast<int32_t>(clock.dt);
        if (m_nStalledTime > PENALTY_STALLED_MS) {
            g->ApplyHackPenalty();
            m_nStalledTime = 0;
        }
    } else {
        m_nStalledTime = 0;
    }

    UpdateSlowMotion(clock);
}

// Slows the game while the user on defence holds the button under a pass. It works only at
// difficulty 0, in a scrimmage play without a kick.
void Ball::UpdateSlowMotion(const MatchClock& clock)
{
    const GameplayManager* g = gm();
    if (g->m_difficulty != 0 || g->m_playKind != GameplayManager::KIND_SCRIMMAGE ||
        g->m_kickingKind != GameplayManager::KICKING_NONE)
        return;
    const int32_t a = IMatchInput::Get()->GetStateButtonA();
    const bool pressed = a == 6 || a == 7;
    GameplaySpeedManager* speed = GameplaySpeedManager::GetInstance();
    if (m_bSlowMotionOn) {
        // Flag on with a negative timer means that this play's slow motion is used up.
        if (m_nSlowMotionTimer < 0)
            return;
        m_nSlowMotionTimer -= static_cast<int32_t>(clock.dt);
        // Goes on only while time is left, the pass is in the air and the button is held;
        // otherwise speed ramps back to normal.
        if (m_nSlowMotionTimer >= 0 && m_state == STATE_PASS && pressed)
            return;
        m_nSlowMotionTimer = -1;
        speed->RampTo(QBXConstants::ANIM_SPEED_NORMAL, QBXConstants::ANIM_SPEED_TRANSITION);
        return;
    }
    if (pressed && m_state == STATE_PASS && humanOnDefence()) {
        // Time left until the ball can be reached, less the counter margins. Slow motion starts
        // only if this is positive and below the maximum delay, so neither too late nor too early.
        const int32_t d =
            m_nReachTime - m_nElapsedTime - 2 * QBXConstants::PASS_COUNTER_DELTA - QBXConstants::PASS_COUNTER_TIME;
        if (d > 0 && d < QBXConstants::PASS_COUNTER_MAX_DELAY) {
            m_bSlowMotionOn = true;
            m_nSlowMotionTimer = 2000;
            speed->RampTo(QBXConstants::ANIM_SPEED_SLOW, QBXConstants::ANIM_SPEED_TRANSITION);
        }
    }
}
