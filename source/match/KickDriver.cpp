/*
 * Takes one kick from lining up the kicker to a ball in flight with a returner sent to it. Begin
 * reads the play from the GameplayManager and fixes the kicker, aim row and delay; Update then
 * moves m_step forward, at most one step per call. Power and direction come from random draws or
 * from the kick screen, and become a velocity only when the foot meets the ball. m_kickAnim ties
 * the clip that was started to the contact test. The play state is read afresh on each update, so
 * a play that ends early stops the kick before its launch.
 */
#include "KickDriver.h"

#include <cmath>
#include <cstdlib>

#include "ai/AIStateSkeletons.h"
#include "Ball.h"
#include "GameRand.h"
#include "GameplayManager.h"
#include "IMatchInput.h"
#include "IMatchPresentation.h"
#include "IMatchSound.h"
#include "IPlayerModel.h"
#include "app/Logs.h"
#include "Player.h"
#include "PlayerPool.h"
#include "app/QBXConstants.h"
#include "data/Structs.h"
#include "Team.h"
#include "Audio/SoundIds.h"
#include "WarningCodes.h"

using vdr::core::vector3df;

namespace
{
constexpr float PI = 3.14159265358979f;
constexpr float DEG = PI / 180.0f;
//! The launch rises 56 degrees above the heading.
constexpr float ELEVATION = 56.0f * DEG;
constexpr int32_t RETURNER_MARGIN = 300;
constexpr int32_t RETURNER_SPEED_MODE = 5;
constexpr int32_t SELECTOR_LANDING = 3;

GameplayManager* gm()
{
    return GameplayManager::GetInstance();
}

float ratio(int value)
{
    return static_cast<float>(value) / 100.0f;
}
} // namespace

// Indexed by Kind, so the rows must stay in enum order. Before the accuracy error, a kick-off at
// full direction swings 16 degrees in aim row 0 and 23 in row 2; a punt gets 25 in each row, so
// difficulty does not change its aim.
const KickDriver::KickInfo KickDriver::s_KickInfo[4] = {
    {1.7f, 2.75f, {16, 20, 23}}, // kick-off
    {1.35f, 1.8f, {10, 13, 15}}, // try
    {1.6f, 2.4f, {9, 11, 13}},   // field goal
    {1.5f, 2.4f, {25, 25, 25}},  // punt
};

int32_t KickDriver::StanceAnim(int32_t kind)
{
    return kind == KICK_PUNT ? 2317 : 2314;
}

int32_t KickDriver::KickAnim(int32_t kind)
{
    switch (kind) {
    case KICK_OFF:
        return 2609;
    case KICK_PUNT:
        return 2610;
    default:
        return 2611;
    }
}

int32_t KickDriver::ContactTime(int32_t kind)
{
    // Milliseconds into the clip KickAnim gives for the same kind; FootMeetsBall compares them
    // with the model's clip time, so a new clip there needs a new time here.
    switch (kind) {
    case KICK_OFF:
        return 1733;
    case KICK_PUNT:
        return 733;
    default:
        return 924;
    }
}

float KickDriver::MaxAngle() const
{
    // Indexes without a clamp because Begin keeps both values in range; the static LaunchVelocity
    // takes them from any caller and clamps them itself.
    return s_KickInfo[m_kind].maxAngle[m_aimRow];
}

bool KickDriver::Begin()
{
    GameplayManager* g = gm();
    Ball* ball = g->m_pBall;
    // Cleared before the checks, so after a failed Begin Finished() is true and Update does
    // nothing, while the other members keep the previous kick's values.
    m_bActive = false;
    if (!ball)
        return false;

    int32_t kind = KICK_OFF;
    // The try is tested first and wins over whatever m_kickingKind holds; a play matching none of
    // the three stays a kick-off.
    if (g->m_playKind == GameplayManager::KIND_TRY)
        kind = KICK_TRY;
    else if (g->m_kickingKind == GameplayManager::KICKING_FIELD_GOAL)
        kind = KICK_FIELD_GOAL;
    else if (g->m_kickingKind == GameplayManager::KICKING_PUNT)
        kind = KICK_PUNT;
    // On a kick-off the kicking team is the one held as the defence. Launch uses the same split to
    // find the receivers.
    const int32_t kickingSide = kind == KICK_OFF ? g->m_defence : g->m_offence;
    const Team* kicking = g->m_sides[kickingSide].team;
    Player* kicker = nullptr;
    if (kind == KICK_OFF)
        kicker = ball->GetHolder();
    else if (kicking)
        kicker = kicking->GetPlayerOfRole(kind == KICK_PUNT ? Player::ROLE_P : Player::ROLE_K, 0);
    if (!kicker || !kicking) {
        Logs::warning("[KickDriver] the kicking play has no kicker: no kick");
        return false;
    }

    m_kind = kind;
    m_pKicker = kicker;
    m_pReturner = nullptr;
    m_bComputer = !g->IsUserSide(kickingSide);
    m_side = kicking->GetDirection();
    m_elapsed = 0;
    const int32_t difficulty = g->m_difficulty < 0 ? 0 : g->m_difficulty > 2 ? 2 : g->m_difficulty;
    // The rows run opposite ways: at difficulty 2 the human aims with the widest row and the
    // computer with the narrowest, so the same direction value strays further for the human.
    m_aimRow = m_bComputer ? 2 - difficulty : difficulty;
    m_step = STEP_TUTORIAL;
    m_power = 0;
    m_direction = 0;
    m_vLaunch = vector3df();
    Place();
    m_bActive = true;
    return true;
}

void KickDriver::Place()
{
    GameplayManager* g = gm();
    Ball* ball = g->m_pBall;
    Player& k = *m_pKicker;
    const float d = m_side;
    if (m_kind == KICK_TRY || m_kind == KICK_FIELD_GOAL) {
        const Team* kicking = g->m_sides[g->m_offence].team;
        Player* holder = kicking ? kicking->GetPlayerOfRole(Player::ROLE_H, 0) : nullptr;
        // Without a holder the kicker lines up on the ball instead.
        float z = ball->m_vPosition.Z;
        if (holder) {
            holder->m_vPosition.X = -70.0f * d;
            z = holder->m_vPosition.Z;
        }
        // Multiplying by d mirrors the spot for a team playing the other way: with the holder at z
        // 1000 the kicker stands at (239, 0, 529) for d = 1 and at (-239, 0, 1471) for d = -1.
        k.m_vPosition = vector3df(239.0f * d, 0, z - 471.0f * d);
    } else if (m_kind == KICK_OFF) {
        const vector3df& b = ball->m_vPosition;
        k.m_vPosition = vector3df(b.X + 239.0f * d, b.Y, b.Z - 471.0f * d);
    }
    const int32_t stance = StanceAnim(m_kind);
    if (k.m_pModel) {
        // The window goes first, since a leftover priority could refuse the stance; without
        // blending he takes it at once.
        k.m_pModel->ClearPriorityWindow();
        k.m_pModel->SetNoBlend(true);
        k.m_pModel->SetAnim(AnimRequest(stance).Priority(10).Loop(true));
    }
    m_kickAnim = stance;
    // 2000 to 3999 ms for a try or field goal, 400 to 999 ms otherwise. It is drawn for a human
    // kicker too, though only the computer waits for it.
    m_delay = m_kind == KICK_TRY || m_kind == KICK_FIELD_GOAL ? 2000 + GameRand() % 2000 : 400 + GameRand() % 600;
    k.HoldHere(0, 4);
    AIBaseState::s_kickStep = 0;
}

void KickDriver::PickComputerKick()
{
    const int r = GameRand() % 100;
    if (r < 5) {
        m_power = ratio(60 + GameRand() % 30);
        m_direction = ratio(60 + GameRand() % 30);
    } else {
        // The usual kick has power 0.75 to 0.99 and direction 0 to 0.24; the poor one above has
        // 0.60 to 0.89 for both. In a 16 degree row that is at most 3.84 degrees off line against
        // 14.24, before the accuracy error.
        m_power = ratio(75 + GameRand() % 25);
        m_direction = ratio(GameRand() % 25);
    }
    if (GameRand() % 2 == 0)
        m_direction = -m_direction;
}

void KickDriver::SetHumanKick(float power, float direction)
{
    // Accepted once per kick, at any step before STEP_START, so a late call cannot change a kick
    // under way.
    if (!m_bActive || m_step >= STEP_START)
        return;
    m_power = power < 0 ? 0 : power > 1 ? 1 : power;
    m_direction = direction < -1 ? -1 : direction > 1 ? 1 : direction;
    m_step = STEP_START;
}

bool KickDriver::Finished() const
{
    return !m_bActive || m_step == STEP_DONE || PlayOver();
}

bool KickDriver::PlayOver()
{
    switch (gm()->m_playState) {
    case GameplayManager::PLAY_DEAD:
    case GameplayManager::PLAY_TOUCHDOWN:
    case GameplayManager::PLAY_SAFETY:
    case GameplayManager::PLAY_PERIOD_OVER:
    case GameplayManager::PLAY_GAME_OVER:
        return true;
    default:
        return false;
    }
}

void KickDriver::StartKick()
{
    Player& k = *m_pKicker;
    // A punt starts no clip here and m_kickAnim stays on the stance, because the punter must first
    // receive the ball; Update starts his clip.
    if (m_kind != KICK_PUNT) {
        m_kickAnim = KickAnim(m_kind);
        k.StartBasicAction(m_kickAnim, true, 10, 0, true);
    }
    if (m_kind != KICK_OFF)
        AIBaseState::s_bAction = true;
    m_step = STEP_CONTACT;
    Team::s_warningList.push_back(WARNING_KICK_STARTED);
    AIBaseState::s_kickStep = 0;
    IMatchInput::Get()->FreezeReference();
}

bool KickDriver::FootMeetsBall() const
{
    const IPlayerModel* model = m_pKicker->m_pModel;
    if (!model)
        return true;
    const int32_t pending = model->GetPendingAnim();
    const int32_t request = pending >= 0 ? pending : model->GetCurrentAnim();
    // Some other clip has replaced the kick, so its contact time would never come; the ball is
    // launched now instead of waiting forever.
    if (request != m_kickAnim)
        return true;
    // A model that keeps its last request after applying it (the scene
    // model) reports it as pending for good: the clip runs once the request
    // is the current animation.
    const bool applied = pending < 0 || pending == model->GetCurrentAnim();
    // While the kick is requested but not yet current, the clip time still belongs to the old
    // clip. A looping stance past 1733 ms would otherwise launch a kick-off too early.
    return applied && model->GetClipTime() >= ContactTime(m_kind);
}

void KickDriver::Update(const MatchClock& clock)
{
    if (Finished())
        return;
    GameplayManager* g = gm();
    Ball* ball = g->m_pBall;
    switch (m_step) {
    case STEP_TUTORIAL:
        if (!IMatchPresentation::Get()->IsTutorialStepShown())
            m_step = STEP_READY;
        break;
    case STEP_READY:
        if (m_bComputer && m_elapsed >= m_delay) {
            PickComputerKick();
            m_step = STEP_START;
        }
        break;
    case STEP_START:
        StartKick();
        break;
    case STEP_CONTACT:
        // Contact is not tested while the punter's action kind is -1; the break leaves that to a
        // later frame, after his kick has started.
        if (m_kind == KICK_PUNT && m_pKicker->m_action.kind == -1) {
            // The punter kicks once he has the snap in his hands.
            if (ball->GetHolder()) {
                m_kickAnim = KickAnim(KICK_PUNT);
                m_pKicker->StartBasicAction(m_kickAnim, true, 10, 0, true);
            }
            break;
        }
        if (FootMeetsBall()) {
            IMatchSound* sound = IMatchSound::Get();
            if (m_kind == KICK_PUNT) {
                if (!sound->IsPlaying(SoundId::PUNT_A) && !sound->IsPlaying(SoundId::PUNT_B))
                    sound->PlayEx(GameRand() % 2 == 0 ? SoundId::PUNT_A : SoundId::PUNT_B);
            } else if (!sound->IsPlaying(SoundId::KICK)) {
                sound->PlayEx(SoundId::KICK);
            }
            Launch();
            m_step = STEP_DONE;
        }
        break;
    default:
        break;
    }
    // Counts from Begin, through the tutorial step as well, so time spent there uses up the
    // computer's delay.
    m_elapsed += clock.dtScaled;
}

vector3df KickDriver::LaunchVelocity(int32_t kind, int32_t aimRow, float power, float direction, int32_t accuracy,
                                     int32_t kickPower, float side)
{
    const KickInfo& info = s_KickInfo[kind < 0 || kind > 3 ? 0 : kind];
    const float maxAngle = info.maxAngle[aimRow < 0 || aimRow > 2 ? 0 : aimRow];
    // The error widens the largest angle by up to 10 - a/10 degrees; a
    // perfect accuracy rating (100 and more) has none.
    const int32_t spread = 1000 - 10 * accuracy;
    // With accuracy 80 the spread is 200 and the error 0 to 1.99 degrees. At 100 or more this draw
    // is skipped, so the random sequence is one number shorter.
    const float error = spread > 0 ? static_cast<float>(GameRand() % spread) / 100.0f : 0.0f;
    const float sign = GameRand() % 2 ? 1.0f : -1.0f;
    // The sign can also narrow the angle: a maximum of 20, an error of 1.5 taken off and a
    // direction of 0.5 give 9.25 degrees. A direction of 0 goes straight whatever the error.
    const float yaw = direction * (maxAngle + sign * error) * DEG;
    vector3df dir(-side * std::sin(yaw), std::cos(yaw) * std::sin(ELEVATION),
                  side * std::cos(yaw) * std::cos(ELEVATION));
    dir.normalize();
    // A kick-off at power 0.8 with a rating of 90 gives 1.7 + 1.05 * 0.8 * 0.9 = 2.456 before the
    // modifier. Without a roster the rating is 0 and power has no effect.
    const float speed =
        (info.minSpeed + (info.maxSpeed - info.minSpeed) * power * static_cast<float>(kickPower) / 100.0f) *
        QBXConstants::KICK_MODIFIER;
    return dir * speed;
}

void KickDriver::Launch()
{
    GameplayManager* g = gm();
    Ball* ball = g->m_pBall;
    Player& k = *m_pKicker;
    m_vLaunch = LaunchVelocity(m_kind, m_aimRow, m_power, m_direction, k.m_pRoster ? k.m_pRoster->kickAccuracy : 0,
                               k.m_pRoster ? k.m_pRoster->kickPower : 0, m_side);

    if (m_kind == KICK_PUNT) {
        // Must run before the returner is chosen below, or this switch would overwrite his catch
        // state. The punting side is the offence and takes AIDPuntState; the receivers take
        // AIOPuntState.
        for (int32_t side = 0; side < 2; ++side) {
            const Team* t = g->m_sides[side].team;
            for (int32_t i = 0; t && i < PlayerPool::PLAY_LIST_SIZE; ++i) {
                Player* p = t->GetPlayListPlayer(i);
                if (!p)
                    continue;
                p->InitCmdStack();
                AIBaseState* s = p->IsOffensif() ? static_cast<AIBaseState*>(AIDPuntState::GetInstance())
                                                 : static_cast<AIBaseState*>(AIOPuntState::GetInstance());
                AIBaseState::SwitchBoth(*p, s);
            }
        }
        Team::s_warningList.push_back(WARNING_PUNT);
    }

    AIBaseState::s_kickStep = 1;
    ball->Kick(&k, m_vLaunch);
    IMatchPresentation* pres = IMatchPresentation::Get();
    pres->ShowScrimmageLine(false, 0);
    pres->ShowFirstDownLine(false, 0);

    if (m_kind == KICK_OFF || m_kind == KICK_PUNT) {
        // Read only after ball->Kick has been given the launch velocity; the landing spot and
        // flight time decide who fields the ball.
        const vector3df landing = ball->GetLandingSpot();
        const Team* receiving = g->m_sides[m_kind == KICK_OFF ? g->m_offence : g->m_defence].team;
        m_pReturner = ChooseReturner(receiving, m_kind == KICK_PUNT ? Player::ROLE_PR : Player::ROLE_KR, landing,
                                     ball->m_nFlightTime);
        if (m_pReturner) {
            m_pReturner->InitCmdStack();
            AIBaseState::SwitchBoth(*m_pReturner, AIOCatchKickState::GetInstance());
            ball->m_pTarget = m_pReturner;
            pres->ShowSelector(SELECTOR_LANDING, true, landing);
        }
        // After the human's kick-off his control passes to the kicking
        // player nearest the landing point across the field.
        if (m_kind == KICK_OFF && !m_bComputer) {
            const Team* kicking = g->m_sides[g->m_defence].team;
            Player* nearest = nullptr;
            int32_t best = 0;
            for (int32_t i = 0; kicking && i < PlayerPool::PLAY_LIST_SIZE; ++i) {
                Player* p = kicking->GetPlayListPlayer(i);
                if (!p)
                    continue;
                // Only the sideways distance counts, cut to whole units, so 120.9 and 120.2 tie
                // and the earlier slot keeps the ball's pursuit.
                const int32_t dx = std::abs(vdr::core::sat_cast<int32_t>(p->m_vPosition.X - landing.X));
                if (!nearest || dx < best) {
                    nearest = p;
                    best = dx;
                }
            }
            if (nearest)
                g->SetActivePlayer(nearest);
        }
    }
    IMatchInput::Get()->SetDefaultStateButtons();
    IMatchInput::Get()->SetInternDPadVisibility(true);
}

Player* KickDriver::ChooseReturner(const Team* receiving, int32_t role, const vector3df& landing, int32_t flightTime)
{
    if (!receiving)
        return nullptr;
    for (int32_t rank = 0; rank < 2; ++rank) {
        Player* p = receiving->GetPlayerOfRoleAndRank(role, rank);
        // For a flight of 3000 ms the returner must get there within 2700.
        if (p && p->IsPointReachableIn(landing, flightTime - RETURNER_MARGIN, RETURNER_SPEED_MODE))
            return p;
    }
    // This fallback does not ask whether the player arrives in time. Squared distances give the
    // same order as real ones, and the result is null when the play list is empty, which Launch
    // checks for.
    Player* nearest = nullptr;
    for (int32_t i = 0; i < PlayerPool::PLAY_LIST_SIZE; ++i) {
        Player* p = receiving->GetPlayListPlayer(i);
        if (p &&
            (!nearest || p->m_vPosition.getDistanceFromSQ(landing) < nearest->m_vPosition.getDistanceFromSQ(landing)))
            nearest = p;
    }
    return nearest;
}
