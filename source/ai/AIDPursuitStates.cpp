/*
 * Takes a defender from chasing the ball carrier at a distance, through close pursuit, into the
 * tackle, with a separate diving tackle at the end. In the two pursuit states UpdateAI gives a run
 * order or changes the state, and UpdateDisplacement picks the animation before the base class
 * moves the player. The far state passes him to the close one when the carrier is near enough, and
 * the close one sends him back when the gap grows. The tackle state's contact flag links its
 * update, animation callback and exit, so that the last two do not both end the same contact.
 */
#include "AIDPursuitStates.h"

#include <cmath>

#include "AIStateSkeletons.h"
#include "data/Arrays.h"
#include "match/Ball.h"
#include "match/GameplayManager.h"
#include "match/IMatchInput.h"
#include "match/IPlayerModel.h"
#include "match/Player.h"
#include "app/QBXConstants.h"
#include "match/Tackle.h"
#include "TackleAnims.h"
#include "TackleModeShared.h"
#include "match/Team.h"
#include "vdrTypes.h"
#include "match/WarningCodes.h"

using vdr::core::vector3df;

namespace
{
const int16_t DefaultTackleDefAnims[8] = {4870, 4870, 4874, 4872, 4880, 4878, 4876, 4870};

//! The carrier has been hit: the ball tracks his forward progress.
bool carrierHit()
{
    return AIBaseState::s_pBall && AIBaseState::s_pBall->m_bBallDead;
}

// Asks for a holder as well as the carried state, because the pursuit code uses BallHolder()
// without a null test once this has returned true.
bool carried()
{
    return AIBaseState::s_pBall && AIBaseState::s_pBall->GetState() == Ball::STATE_CARRIED &&
           AIBaseState::s_pBall->GetHolder();
}

//! The carrier's position one frame ahead.
vector3df oneFrameAhead(const Player& carrier, const MatchClock& clock)
{
    return carrier.m_vPosition + carrier.m_vSpeed * static_cast<float>(clock.dtScaled);
}

// Orders a run to his own position. The tolerance is a squared distance, 2500 for 50 cm, so he is
// already within it.
void stayHere(Player& p, int32_t pace, const MatchClock& clock)
{
    const vector3df here = p.m_vPosition;
    p.SetRunToSQ(pace, 0, &here, 2500.0f, clock);
}

float carrierDirection(const Player& carrier)
{
    return carrier.GetMyTeam() ? carrier.GetMyTeam()->GetDirection() : 1.0f;
}
} // namespace

int32_t AIDTackleModeState::s_mod2 = 0;

// ---------------------------------------------------------------------------
// Pursuit at a distance

QBX_AI_STATE_GET_INSTANCE(AIDStopBallCarrierState)

bool AIDStopBallCarrierState::IsAmongFirstPursuers(Player& carrier, const Player& player, const MatchClock& clock)
{
    // The result depends on the order of the carrier's list. The third eligible man raises count
    // to 3 and passes; the fourth raises it to 4 and is refused before the identity test.
    int32_t count = 0;
    for (const Player* o : carrier.GetProximityPlayerList(clock)) {
        // Skipped men take no place among the three. A player who is himself fighting, tackling or
        // a lineman is skipped too, and so gets false.
        if (o->m_nFightIndex >= 0 || o->IsInTackleMode() || o->IsLineMan())
            continue;
        if (++count > 3)
            return false;
        if (o == &player)
            return true;
    }
    return false;
}

void AIDStopBallCarrierState::UpdateAI(Player& p, const MatchClock& clock)
{
    if (p.m_pGameplay->m_playState == GameplayManager::PLAY_DEAD) {
        p.InitCmdStack();
        return;
    }
    if (!carried())
        return;
    Player* c = BallHolder();
    if (c == &p) {
        p.GoForTouchdown();
        return;
    }
    if (p.m_nFightIndex >= 0 || p.IsInTackleMode() || p.m_pContactPartner)
        return;
    int32_t pace = 5;
    if (carrierHit()) {
        // 62500 is 250 cm squared: a man nearer than that to the hit carrier, with no action
        // playing, gives up the pursuit, while the others come on at pace 3 instead of 5.
        if (p.m_action.kind == -1 && p.m_vPosition.getDistanceFromSQ(c->m_vPosition) < 62500.0f) {
            SwitchBoth(p, AIDPlayOverState::GetInstance());
            return;
        }
        pace = 3;
    }
    const auto& all = c->GetFullProximityPlayerList(clock);
    // The first man in the full list goes for the meeting point even when the carrier has passed
    // him. The empty test has to come before front().
    if ((!all.empty() && all.front() == &p) || !p.IsPassTarget(c->m_vPosition)) {
        if (p.IsCloseEnoughForInteraction(c)) {
            SwitchBoth(p, AIDTackleRunnerState::GetInstance());
        } else {
            const vector3df meet = p.GetMeetPoint(c, clock);
            p.SetRunToSQ(pace, 0, &meet, 2500.0f, clock);
        }
        return;
    }
    // The carrier has passed him by now. More than 600 cm apart along z, in either direction, he
    // stops but keeps this state, so he takes up the chase again if the gap closes.
    if (std::fabs(vdr::core::sat_cast<int32_t>(c->m_vPosition.Z - p.m_vPosition.Z)) > 600) {
        stayHere(p, 1, clock);
        return;
    }
    if (!IsAmongFirstPursuers(*c, p, clock)) {
        SwitchBoth(p, AIOPlayOverState::GetInstance());
        return;
    }
    const vector3df ahead = oneFrameAhead(*c, clock);
    p.SetRunToSQ(pace, 0, &ahead, 2500.0f, clock);
}

void AIDStopBallCarrierState::Update(Player& p, const MatchClock& clock)
{
    p.TryToApplyControllerMovement(clock);
}

void AIDStopBallCarrierState::UpdateDisplacement(Player& p, const MatchClock& clock)
{
    const bool engaged = p.m_nFightIndex >= 0 || p.IsInTackleMode();
    if (carried())
        p.TryToHit(BallHolder(), clock);
    p.SetDisplacementAnim(p.m_vSpeed.getLengthSQ(), engaged ? 2340 : 2315);
    AIBaseState::UpdateDisplacement(p, clock);
}

bool AIDStopBallCarrierState::TryToWarnPlayerOf(Player& p, int code, const MatchClock& clock)
{
    if (HandlePossessionOrWhistle(p, code))
        return true;
    return AIDefenseState::TryToWarnPlayerOf(p, code, clock);
}

// ---------------------------------------------------------------------------
// Close pursuit

QBX_AI_STATE_GET_INSTANCE(AIDTackleRunnerState)

void AIDTackleRunnerState::UpdateAI(Player& p, const MatchClock& clock)
{
    if (p.m_pGameplay->m_playState == GameplayManager::PLAY_DEAD) {
        p.InitCmdStack();
        return;
    }
    // No distance is tested here, unlike in the far pursuit: a hit carrier ends close pursuit at
    // once.
    if (carrierHit()) {
        SwitchBoth(p, AIDPlayOverState::GetInstance());
        return;
    }
    if (p.IsInTeamWithBallControl()) {
        p.ClearWarning();
        TryToWarnPlayerOf(p, WARNING_POSSESSION_CHANGED, clock);
    }
    // carried() has to stand first, since it proves s_pBall non-null for the test after it.
    if (!carried() || s_pBall->IsCarrierDown() || p.m_nFightIndex >= 0 || p.IsInTackleMode())
        return;
    Player* c = BallHolder();
    if (p.m_vPosition.getDistanceFromSQ(c->m_vPosition) > QBXConstants::INTERACTION_STOP_RANGE_SQ) {
        SwitchBoth(p, AIDStopBallCarrierState::GetInstance());
        return;
    }
    if (p.TryToHit(c, clock))
        return;
    const int32_t pace = carrierHit() ? 3 : 5;
    const bool tackled = c->IsInTackleMode();
    const float cdir = carrierDirection(*c);
    if (!p.IsPassTarget(c->m_vPosition)) {
        if (!tackled) {
            const vector3df meet = p.GetMeetPoint(c, clock);
            Tackle::GetInstance()->TackleProspect(&p, meet, clock);
            p.SetRunToSQ(pace, 0, &meet, 2500.0f, clock);
            return;
        }
        // The carrier is already in a tackle, so the defender cuts off the way 500 cm ahead of
        // him: a carrier at z 1000 with direction -1 gives z 500. Within 200 cm of that point
        // (40000 squared) he stands.
        const vector3df ahead = c->m_vPosition + vector3df(0, 0, 500.0f * cdir);
        if (p.m_vPosition.getDistanceFromSQ(ahead) < 40000.0f)
            stayHere(p, 1, clock);
        else
            p.SetRunToSQ(pace, 0, &ahead, 2500.0f, clock);
        return;
    }
    // A surplus pursuer waits here at pace 0 and keeps the state, where the far pursuit sends him
    // to play-over.
    if (!AIDStopBallCarrierState::IsAmongFirstPursuers(*c, p, clock)) {
        stayHere(p, 0, clock);
        return;
    }
    if (!tackled) {
        const vector3df ahead = oneFrameAhead(*c, clock);
        p.SetRunToSQ(pace, 0, &ahead, 2500.0f, clock);
        return;
    }
    // He closes in from behind on the side he is already on. With the carrier at x 100, z 2000,
    // direction 1 and the defender at x 130, the target is x 150, z 1920. Equal x counts as the
    // positive side.
    const float side = p.m_vPosition.X >= c->m_vPosition.X ? 50.0f : -50.0f;
    const vector3df beside(c->m_vPosition.X + side, 0, c->m_vPosition.Z - 80.0f * cdir);
    p.SetRunToSQ(pace, 0, &beside, 2500.0f, clock);
}

void AIDTackleRunnerState::Update(Player& p, const MatchClock& clock)
{
    p.TryToApplyControllerMovement(clock);
}

void AIDTackleRunnerState::UpdateDisplacement(Player& p, const MatchClock& clock)
{
    // The stance of his role is used only while he is free. The bounds test protects the table
    // index, and a role outside the table gets 2315.
    int32_t idle = 2340;
    if (p.m_nFightIndex < 0 && !p.IsInTackleMode()) {
        const int32_t role = p.GetRole();
        idle = (role >= 0 && role < static_cast<int32_t>(Arrays::AnimationStances::COUNT))
                   ? Arrays::AnimationStances::members[role].animation
                   : 2315;
    }
    p.SetDisplacementAnim(p.m_vSpeed.getLengthSQ(), idle);
    AIBaseState::UpdateDisplacement(p, clock);
}

bool AIDTackleRunnerState::TryToWarnPlayerOf(Player& p, int code, const MatchClock& clock)
{
    if (HandlePossessionOrWhistle(p, code))
        return true;
    return AIDefenseState::TryToWarnPlayerOf(p, code, clock);
}

// ---------------------------------------------------------------------------
// Tackle mode

QBX_AI_STATE_GET_INSTANCE(AIDTackleModeState)

void AIDTackleModeState::ResetForMatch()
{
    AIDefenseState::ResetForMatch();
    m_bContact = false;
    s_mod2 = 0;
}

int32_t AIDTackleModeState::ChooseAnimation(int32_t outcome, int32_t sector)
{
    return TackleModeShared::PickAnimation(DefaultTackleDefAnims, DefenceTackleAnim, s_mod2, outcome, sector);
}

void AIDTackleModeState::UpdateAI(Player& p, const MatchClock& clock)
{
    Tackle* tackle = Tackle::GetInstance();
    if (p.m_nTimeInState == 0)
        p.m_bNoPushAside = true;
    p.SetRunToSQ(-1, 0, &tackle->m_vContactPoint, QBXConstants::TACKLE_MODE_ANIM_DISTANCE_SQ, clock);
    if (!m_bContact && tackle->IsReadyToPlay(&p)) {
        m_bContact = true;
        p.ForceStopMoving();
        const int32_t outcome = tackle->m_choiceResult;
        const int32_t anim = ChooseAnimation(outcome, tackle->m_impactSector);
        // A made tackle is outcome 0 or an odd one from 3 to 13: 5 vibrates, 4 does not.
        const bool made = outcome == 0 || (outcome >= 3 && outcome <= 13 && outcome % 2 == 1);
        if (made && m_pGameplay->m_settings.vibrationOn)
            IMatchInput::Get()->Vibrate();
        p.StartTackleQTE(anim);
        if (p.m_pModel)
            p.m_pModel->Attach(&AIDTackleModeState::AnimCallback, this);
    }
    TackleModeShared::PinWhileFrozen(p, clock);
}

bool AIDTackleModeState::AnimCallback(IPlayerModel*, int32_t, bool, void* userData)
{
    auto* self = static_cast<AIDTackleModeState*>(userData);
    if (self && self->m_bContact) {
        // Cleared before EndTackle: should that call take the player out of this state, AIDTor
        // finds no contact and does not end it a second time.
        self->m_bContact = false;
        Tackle* tackle = Tackle::GetInstance();
        if (tackle->m_pDefPlayer && tackle->GetPhase() == Tackle::PHASE_TACKLE)
            // Called back from the model's update inside the match's frame.
            tackle->EndTackle(tackle->m_pDefPlayer, GameplayManager::GetInstance()->LastFrame());
    }
    return false;
}

void AIDTackleModeState::AIDTor(Player& p)
{
    if (m_bContact) {
        if (p.m_pModel)
            p.m_pModel->Detach(&AIDTackleModeState::AnimCallback);
        m_bContact = false;
        if (p.IsInTackleMode()) {
            // A state's exit takes no frame: the tackle ends in the match's frame.
            Tackle* tackle = Tackle::GetInstance();
            tackle->EndTackle(tackle->m_pDefPlayer, GameplayManager::GetInstance()->LastFrame());
        }
    }
    p.m_bNoPushAside = false;
}

bool AIDTackleModeState::TryToWarnPlayerOf(Player& p, int code, const MatchClock& clock)
{
    // The tackle is ended first, then the whistle is handled. Every code is reported as dealt
    // with, so none reaches the general defence rules from here.
    if (code == WARNING_PLAY_OVER && p.IsInTackleMode())
        Tackle::GetInstance()->EndTackle(&p, clock);
    HandlePossessionOrWhistle(p, code);
    return true;
}

// ---------------------------------------------------------------------------
// Diving tackle

QBX_AI_STATE_GET_INSTANCE(AIDActiveTacklingState)

void AIDActiveTacklingState::UpdateAI(Player& p, const MatchClock&)
{
    if (p.m_action.kind != -1)
        return;
    p.m_nGetUpMark = -2;
    SwitchBoth(p, AIGetUpState::GetInstance());
}

bool AIDActiveTacklingState::StartActiveTackle(const MatchClock& clock)
{
    Player* p = Player::GetCurrentUnderHumanAI();
    if (!p || p->m_action.kind != -1 || p->m_nFightIndex >= 0 || p->IsInTackleMode() || p->m_pContactPartner ||
        p->IsInCatchingMode() || p->NeedToGetUp())
        return false;
    // His running direction, taken before the dive changes it.
    const vector3df run(p->m_vSpeed.X, 0, p->m_vSpeed.Z);
    p->StartBasicAction(5, true, 2, 0, true);
    Player* carrier = BallHolder();
    if (carrier && carrier != p) {
        const vector3df meet = p->GetMeetPoint(carrier, clock);
        const vector3df to(meet.X - p->m_vPosition.X, 0, meet.Z - p->m_vPosition.Z);
        const float d2 = to.getLengthSQ();
        const float runLength = run.getLength();
        bool inLine = false;
        // Guards the division below: a man standing still or already at the meeting point leaves
        // inLine false, and the carrier stays up.
        if (runLength > 0 && d2 > 0) {
            // The angle between his run and the way to the meeting point must be under 16 degrees,
            // a cosine above about 0.961. A run of (0.1, 0, 0.5) with the point at (0, 0, 175)
            // gives 87.5 / (175 x 0.51) = 0.98, which is in line.
            const float cosine = to.dotProduct(run) / (std::sqrt(d2) * runLength);
            inLine = cosine > std::cos(16.0f * 3.14159265f / 180.0f);
        }
        if (d2 >= 150.0f * 150.0f && d2 <= 200.0f * 200.0f && inLine) {
            // The fall's fields are filled in before the switch, so that the carrier enters the
            // state with them in place.
            AIOActiveTacklingState* fall = AIOActiveTacklingState::GetInstance();
            fall->m_nStartDelay = 266;
            fall->m_nAnimation = 2571;
            fall->m_bGoesDown = true;
            fall->m_bStarted = false;
            SwitchBoth(*carrier, fall);
        }
    }
    // The diver changes state whether or not the carrier falls, and a dive that misses also
    // returns true.
    SwitchBoth(*p, GetInstance());
    return true;
}
