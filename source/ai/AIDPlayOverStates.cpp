/*
 * Handles defenders after a hit and once the play is over. The first UpdateAI in the play-over
 * state picks a shared gathering point, gives the player a spot around it and may schedule a
 * faster pace; Update then brings him there in two stages, and UpdateDisplacement fits his speed
 * to the chosen pace. The gathering point is computed once and kept until ResetTeamDestination, so
 * the whole side walks to the same place. TeamDestination serves the offence too.
 */
#include "AIDPlayOverStates.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "AIStateSkeletons.h"
#include "AITimer.h"
#include "match/Ball.h"
#include "match/GameRand.h"
#include "match/GameplayManager.h"
#include "match/IMatchPresentation.h"
#include "match/Player.h"
#include "match/PlayerPool.h"
#include "app/QBXConstants.h"
#include "match/Team.h"
#include "vdrTypes.h"
#include "match/WarningCodes.h"

using vdr::core::vector3df;

// Counts the calls of GetDispersion over all players; its parity decides which spots are mirrored.
int32_t AIDPlayOverState::s_nDispersion = 0;

// ---------------------------------------------------------------------------
// Hit

QBX_AI_STATE_GET_INSTANCE(AIDHitState)

void AIDHitState::UpdateAI(Player& p, const MatchClock&)
{
    // Set once on entry and released in AIDTor, so the two must stay paired.
    if (p.m_nTimeInState == 0)
        p.m_bNoPushAside = true;
}

void AIDHitState::AIDTor(Player& p)
{
    p.m_bNoPushAside = false;
    // The kick-coverage GiveUp refuses a player with a contact partner, so a partner left set
    // would keep him from giving up.
    p.m_pContactPartner = nullptr;
}

bool AIDHitState::TryToWarnPlayerOf(Player& p, int code, const MatchClock& clock)
{
    if (code == WARNING_POSSESSION_CHANGED)
        return HandlePossessionOrWhistle(p, code);
    // The whistle is reported as not handled and changes nothing, so the hit can play out. A
    // change of possession above does go through the common handler.
    if (code == WARNING_PLAY_OVER)
        return false;
    return AIDefenseState::TryToWarnPlayerOf(p, code, clock);
}

// ---------------------------------------------------------------------------
// Play over

QBX_AI_STATE_GET_INSTANCE(AIDPlayOverState)

void AIDPlayOverState::ResetForMatch()
{
    AIDefenseState::ResetForMatch();
    ResetTeamDestination();
    s_nDispersion = 0;
}

void AIDPlayOverState::ResetTeamDestination()
{
    // Clearing the flag is what makes the next player entering the state compute a new point; the
    // zero vector alone would be taken as a valid place.
    m_bDestinationSet = false;
    m_vGathering = vector3df();
}

void AIDPlayOverState::SetTeamDestination()
{
    m_vGathering = TeamDestination(*m_pGameplay, PlayOverSide::Defence);
    m_bDestinationSet = true;
}

vector3df AIDPlayOverState::TeamDestination(const GameplayManager& g, PlayOverSide side)
{
    // Five yards inside the end lines, in whole centimetres.
    static const float lowerLimit = static_cast<float>(
        vdr::core::sat_cast<int32_t>(QBXConstants::FIELD_Z_LOWER_LIMIT_INCLUDE_GOAL + QBXConstants::FIVE_YARDS));
    static const float HigherLimit = static_cast<float>(
        vdr::core::sat_cast<int32_t>(QBXConstants::FIELD_Z_HIGHER_LIMIT_INCLUDE_GOAL - QBXConstants::FIVE_YARDS));
    const bool defence = side == PlayOverSide::Defence;
    const Team* team = g.m_sides[defence ? g.m_defence : g.m_offence].team;
    const float dir = team ? team->GetDirection() : 1.0f;

    // The ball's Z is clamped before the later shifts; without a ball the middle of the field is
    // used.
    float z = s_pBall ? std::min(std::max(s_pBall->m_vPosition.Z, lowerLimit), HigherLimit) : 0.0f;
    float x = 0;
    int32_t n = 0;
    for (int32_t i = 0; team && i < PlayerPool::PLAY_LIST_SIZE; ++i) {
        if (const Player* p = team->GetPlayListPlayer(i)) {
            x += p->m_vPosition.X;
            ++n;
        }
    }
    // The offence averages over its eleven places, an empty one counting as 0.
    if (!defence)
        n = QBXConstants::PLAYERS_PER_SIDE;
    // The test guards against dividing by zero when the defence has no listed player. With ten
    // players whose X values add up to 2200, the defence gets 220 and the offence 200.
    x = n ? x / static_cast<float>(n) : 0.0f;
    // After an incomplete or deflected pass the ball lies far from the next play, so the scrimmage
    // line replaces its Z. After the kicks and tries both sides gather on the middle axis, and the
    // defence at midfield as well.
    switch (g.m_playResult) {
    case GameplayManager::RESULT_INCOMPLETE:
    case GameplayManager::RESULT_DEFLECTED:
        z = s_pScrimmageLine ? s_pScrimmageLine->Z : g.m_scrimmageLine.Z;
        break;
    case GameplayManager::RESULT_KICKOFF_DEAD:
    case GameplayManager::RESULT_FIELD_GOAL:
    case GameplayManager::RESULT_KICKED_TRY:
    case GameplayManager::RESULT_TRY:
        x = 0;
        if (defence)
            z = 0;
        break;
    default:
        break;
    }
    // The point moves 7 m back against the team's direction: with direction 1 a Z of 1000 becomes
    // 300.
    z -= 700.0f * dir;
    // Tested after the shift, for the defence only. With direction 1 a Z of 4800 becomes 4100, is
    // cut to 4000, and the point also moves a quarter of the field's width sideways.
    if (defence && (z < -4000.0f || z > 4000.0f)) {
        z = z < 0 ? -4000.0f : 4000.0f;
        x -= QBXConstants::FIELD_SIZE_X / 4.0f;
    }
    return vector3df(x, 0, z);
}

vector3df AIDPlayOverState::GetDispersion(const Player& p, const vector3df& centre)
{
    // The result is an offset to be added to the centre: 3 m towards the side the player comes
    // from, with every second call mirrored in Z. A direction of (0.6, 0.8) gives (180, 240) or
    // (180, -240). Y is the player's own height, which fits because the gathering point has Y 0.
    vector3df v = p.m_vPosition - centre;
    v.normalize();
    vector3df out(v.X * 300.0f, p.m_vPosition.Y, v.Z * 300.0f);
    if (s_nDispersion % 2 != 0)
        out.Z = -out.Z;
    ++s_nDispersion;
    return out;
}

vector3df AIDPlayOverState::GetDispersionDirection(const Player&, const vdr::core::position2d<int32_t>& screen)
{
    // Screen y grows downwards: up on the screen is the positive side.
    const float dx = static_cast<float>(screen.X - 240);
    const float dy = static_cast<float>(160 - screen.Y);
    float angle = std::atan2(dy, dx) * 180.0f / 3.14159265f;
    if (angle < 0)
        angle += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which would give sector 8; the cap
    // keeps it in 7. The point (340, 120) gives dx 100 and dy 40, about 22 degrees, so sector 0:
    // 2000 along X and 200 along Z, both times the camera direction.
    const int32_t sector = std::min(vdr::core::sat_cast<int32_t>(angle / 45.0f), 7);
    // Sectors 0, 3, 4 and 7 lie nearer the horizontal axis; 0, 1, 6 and 7 on
    // the right; 0 to 3 in the upper half.
    const bool horizontal = sector == 0 || sector == 3 || sector == 4 || sector == 7;
    const float sideX = (sector <= 1 || sector >= 6) ? 1.0f : -1.0f;
    const float sideZ = sector <= 3 ? 1.0f : -1.0f;
    const float camera = IMatchPresentation::Get()->GetCameraDirection();
    const float x = (horizontal ? 2000.0f : 200.0f) * sideX * camera;
    const float z = (horizontal ? 200.0f : 2000.0f) * sideZ * camera;
    return vector3df(x, 0, z);
}

bool AIDPlayOverState::TimerCallBack(Player* p, void* data, const MatchClock& clock)
{
    // The pointer carries the speed mode itself, not an address, so it must not be dereferenced or
    // freed.
    p->m_nPlayOverSpeedMode = static_cast<int32_t>(reinterpret_cast<intptr_t>(data));
    p->SetRunToSQ(p->m_nPlayOverSpeedMode, 0, &p->m_vSteerPoint, 2500.0f, clock);
    return false;
}

void AIDPlayOverState::UpdateAI(Player& p, const MatchClock& clock)
{
    if (p.m_nTimeInState == 0) {
        // Getting up comes before anything else, then the play maker's celebration. Only a player
        // who stays in this state needs a destination and a timer.
        if (p.NeedToGetUp()) {
            SwitchBoth(p, AIGetUpState::GetInstance());
            return;
        }
        GameplayManager* g = m_pGameplay;
        if (g->m_playRating != 0 && g->m_pPlayMaker == &p && g->m_playState != GameplayManager::PLAY_LIVE) {
            SwitchBoth(p, AIEmotionState::GetInstance());
            return;
        }
        if (!m_bDestinationSet)
            SetTeamDestination();
        p.m_vSteerPoint = m_vGathering + GetDispersion(p, m_vGathering);
        p.m_nPlayOverSpeedMode = 2;
        p.SetRunToSQ(2, 0, &p.m_vSteerPoint, 2500.0f, clock);
        const float d2 =
            static_cast<float>(vdr::core::sat_cast<int64_t>(p.m_vPosition.getDistanceFromSQ(p.m_vSteerPoint)));
        void* faster = reinterpret_cast<void*>(intptr_t{3});
        // Beyond 10 m, four in five switch to mode 3 at once, and Update uses it from its next
        // run. Between about 2.45 m and 10 m, half of them change only when the timer fires after
        // 500 to 1499 ms. Nearer players keep mode 2.
        if (d2 > 1000000.0f) {
            if (GameRand() % 100 < 80) {
                p.m_nPlayOverSpeedMode = 3;
                AITimer::StartTimer(&p, GameRand() % 1000, &AIDPlayOverState::TimerCallBack, faster);
            }
        } else if (d2 > 60000.0f) {
            if (GameRand() % 100 < 50)
                AITimer::StartTimer(&p, 500 + GameRand() % 1000, &AIDPlayOverState::TimerCallBack, faster);
        }
    }
    // Checked on later updates too, since a player may go down while walking to his spot.
    if (p.NeedToGetUp())
        SwitchBoth(p, AIGetUpState::GetInstance());
}

void AIDPlayOverState::Update(Player& p, const MatchClock& clock)
{
    // The steer point is chosen in UpdateAI at time 0; before that it may still hold an old
    // target.
    if (p.m_nTimeInState == 0)
        return;
    // More than 50 cm from the gathering point means he is still heading for a dispersed spot. On
    // arrival he gets a new one 0 to 49 cm off on each axis. An offset of (30, 30) gives 1800 and
    // leads to the final stage; (40, 40) gives 3200, so he draws again on arrival.
    if (p.m_vSteerPoint.getDistanceFromSQ(m_vGathering) > 2500.0f) {
        if (p.SetRunToSQ(p.m_nPlayOverSpeedMode, 0, &p.m_vSteerPoint, 2500.0f, clock)) {
            const float jx = static_cast<float>(GameRand() % 50);
            const float jz = static_cast<float>(GameRand() % 50);
            p.m_vSteerPoint = m_vGathering + vector3df(jx, 0, jz);
            p.m_nPlayOverSpeedMode = 2;
            p.SetRunToSQ(2, 0, &p.m_vSteerPoint, 2500.0f, clock);
        }
    } else if (p.m_nPlayOverSpeedMode != 0) {
        // The last stage accepts 175 cm, as several players share nearly the same spot. Mode 0
        // then stops the run orders from this method.
        if (p.SetRunToSQ(p.m_nPlayOverSpeedMode, 0, &p.m_vSteerPoint, 30625.0f, clock)) {
            p.m_nPlayOverSpeedMode = 0;
            p.SetRunToSQ(0, 0, &p.m_vSteerPoint, 2500.0f, clock);
        }
    }
}

void AIDPlayOverState::UpdateDisplacement(Player& p, const MatchClock& clock)
{
    namespace C = QBXConstants;
    const float s = p.GetMotionVector().getLengthSQ();
    auto rescale = [&p](float low, float high) {
        // The factor runs from 0.30 to 0.98, so the players differ in pace and stay inside the
        // range: limits of 100 and 200 give 130 to 198.
        const float k = static_cast<float>(GameRand() % 35 + 15) / 50.0f;
        const float speed = low + (high - low) * k;
        // A standing player has no direction to scale and is left alone.
        if (p.m_vSpeed.getLengthSQ() > 0)
            p.m_vSpeed.setLength(speed);
    };
    switch (p.m_nPlayOverSpeedMode) {
    case 4:
        if (s < C::MAX_JOG_SPEED_SQ || s > C::MAX_RUN_SPEED_SQ)
            rescale(C::MAX_JOG_SPEED, C::MAX_RUN_SPEED);
        break;
    case 3:
        if (s < C::MAX_WALK_SPEED_SQ || s > C::MAX_JOG_SPEED_SQ)
            rescale(C::MAX_WALK_SPEED, C::MAX_JOG_SPEED);
        break;
    default:
        // The other modes, 0 and 2 among them, only slow a player who is too fast; a slow one is
        // not sped up.
        if (s > C::MAX_WALK_SPEED_SQ)
            rescale(C::MAX_IDLE_SPEED, C::MAX_WALK_SPEED);
        break;
    }
    // The speed is read again because rescale may have changed it; the animation has to match the
    // new value.
    p.SetDisplacementAnim(p.m_vSpeed.getLengthSQ(), 2315);
    AIBaseState::UpdateDisplacement(p, clock);
}

bool AIDPlayOverState::IsAIStateSwitchable(AIBaseState* next, Player&)
{
    // Until CanSwitchFromPlayover allows it, only the offence's snap state and getting up may
    // replace this one, so late chase or block requests cannot restart a finished play.
    return CanSwitchFromPlayover() || next == AIOSnapState::GetInstance() || next == AIGetUpState::GetInstance();
}

bool AIDPlayOverState::IsStateSwitchable(AIBaseState* next, Player& p)
{
    return IsAIStateSwitchable(next, p);
}
