/*
 * Holds what the players' AI states have in common: a table pairing players, contact and lean
 * records, state timers and the movement of a frame. UpdateDisplacement drives that movement:
 * MovePlayer turns acceleration into speed, lets contacts push players apart and then moves the
 * position, after which the running clip is blended with a lean. The pairing table belongs to each
 * state object, while ball, teams, fights and records are static and shared. Records are found by
 * side and slot, and the side depends on s_pLocal, so the teams have to be set before records are
 * used.
 */
#include "AIBaseState.h"

#include <algorithm>
#include <cmath>

#include "AISteering.h"
#include "AIStateRegistry.h"
#include "AIStateSkeletons.h"
#include "match/Ball.h"
#include "match/BlockFightSystem.h"
#include "match/GameplayManager.h"
#include "match/IPlayerModel.h"
#include "match/Player.h"
#include "app/QBXConstants.h"
#include "match/Tackle.h"
#include "match/Team.h"
#include "vdrAssert.h"

using vdr::core::vector3df;

Ball* AIBaseState::s_pBall = nullptr;
vector3df* AIBaseState::s_pScrimmageLine = nullptr;
Team* AIBaseState::s_pLocal = nullptr;
Team* AIBaseState::s_pVisitor = nullptr;
bool AIBaseState::s_bAction = false;
int32_t AIBaseState::s_kickStep = -1;
BlockFightSystem AIBaseState::s_activeFight[AIBaseState::ACTIVE_FIGHT_COUNT];

namespace
{
constexpr int SLOTS = QBXConstants::PLAYERS_PER_SIDE;

// Per side and play-list slot: the two contact runs and the lean countdown.
AIBaseState::ContactRecord s_contacts[2][SLOTS][2];
int32_t s_turnLean[2][SLOTS];

//! Side 0 home, 1 away, and the play-list slot; false off the field.
bool sideAndSlot(const Player& p, int& side, int& slot)
{
    slot = p.m_nPost;
    // A post is a play-list slot, or -1 off the field.
    VDR_ASSERT(slot < SLOTS);
    if (slot < 0 || !p.GetMyTeam())
        return false;
    // Whoever is not on the local team counts as side 1, so with s_pLocal unset both teams would
    // share one set of records.
    side = p.GetMyTeam() == AIBaseState::s_pLocal ? 0 : 1;
    return true;
}

//! The ground heading of a vector in degrees, in [0, 360).
float headingDeg(float x, float z)
{
    // The arguments are swapped against the usual atan2(y, x), so 0 points along +Z and 90 along
    // +X; (-1, 0) gives -90 and becomes 270. A tiny negative angle can round to exactly 360 when
    // shifted, which the last line folds to 0.
    float a = std::atan2(x, z) * 57.29578f;
    if (a < 0)
        a += 360.0f;
    return a >= 360.0f ? 0.0f : a;
}

//! The lean clip of a running clip by the side of the turn; -1 for no lean.
int32_t leanAnim(int32_t main, bool left)
{
    switch (main) {
    case 2323:
        return left ? 2337 : 2338;
    case 2324:
        return left ? 2330 : 2333;
    case 2325:
        return left ? 2326 : 2327;
    case 2334:
        return left ? 2335 : 2336;
    default:
        return -1;
    }
}

//! The tackle's participants hold their velocity once the contact is made.
bool tackleContactHolds(const Player& p)
{
    return p.IsInTackleMode() &&
           (AIDTackleModeState::GetInstance()->m_bContact || AIOTackleModeState::GetInstance()->m_bContact);
}

// Keeps a run of contact frames: hits in frames 10, 11 and 12 leave firstFrame 10 and lastFrame
// 12, and the next in frame 14 starts a new run at 14. Other kinds only overwrite the kind, so the
// last partner and run stay readable.
void noteContact(AIBaseState::ContactRecord* rec, int32_t kind, Player* other, uint32_t frame)
{
    if (!rec)
        return;
    rec->kind = kind;
    if (kind != 1 && kind != 2)
        return;
    rec->other = other;
    if (rec->lastFrame + 1 != frame)
        rec->firstFrame = frame;
    rec->lastFrame = frame;
}

//! The contacts of one frame against one list of neighbours, nearest first.
void collide(Player& p, const std::vector<Player*>& list, bool opponents, const vector3df& m, float dt,
             const MatchClock& clock)
{
    for (Player* other : list) {
        // Stopping here relies on the nearest-first order: players further down the list are out
        // of reach too.
        if (p.m_vPosition.getDistanceFromSQ(other->m_vPosition) > QBXConstants::PLAYER_BOUNDING_CIRCLE_R_SQ)
            break;
        if (other == &p || other == p.m_action.pPartner)
            continue;
        const int32_t kind = p.CollisionType(other, clock);
        noteContact(AIBaseState::GetLastContact(p, opponents), kind, other, clock.frameCounter);
        const bool meAnchored = p.m_bNoPushAside;
        const bool otherAnchored = other->m_bNoPushAside;
        if (kind == 1) {
            vector3df push;
            CollisionImpactVector(other->m_vPosition, p.m_vPosition, m, push);
            push *= dt;
            // Two free players share the separation, but p gives way only when the other is
            // moving; a standing one is just pushed along. If one is anchored, the free one takes
            // both shares, hence the factor 2, and two anchored players stay put.
            if (!meAnchored && !otherAnchored) {
                other->m_vPosition += push;
                if (other->GetMotionVector().getLengthSQ() >= QBXConstants::MAX_IDLE_SPEED_SQ)
                    p.m_vPosition -= push;
            } else if (otherAnchored && !meAnchored) {
                p.m_vPosition -= push * 2.0f;
            } else if (meAnchored && !otherAnchored) {
                other->m_vPosition += push * 2.0f;
            }
        } else if (kind == 2) {
            BlockFightSystem* fight = other->GetFightSystem();
            if (!fight)
                continue;
            vector3df push;
            if (opponents) {
                CollisionImpactVector(p.m_vPosition, fight->m_vFightPoint, -p.m_vSpeed, push);
            } else {
                CollisionImpactVector(p.m_vPosition, fight->m_vFightPoint, -m, push);
                push *= dt;
            }
            if (!meAnchored)
                p.m_vPosition += push;
            else
                fight->m_vFightPoint -= push * 2.0f;
        }
    }
}
} // namespace

// ---------------------------------------------------------------------------
// Construction and the pairing table

AIBaseState::AIBaseState() : m_pGameplay(GameplayManager::GetInstance())
{
    AIBaseState::InitializeODDO();
    // Registered so that ResetStatics reaches the state through ResetAll; the destructor has to
    // take it out again, or the registry would keep a dangling pointer.
    AIStateRegistry::Add(this);
}

AIBaseState::~AIBaseState()
{
    AIStateRegistry::Remove(this);
}

// The table has two halves: a first player in slot 3 uses entry SLOTS + 3, a second player in slot
// 3 uses entry 3. Two players in the same slot therefore do not clash, but a pair must be passed
// in the same order to every link method. Null for no player or one off the field.
AIBaseState::OddoEntry* AIBaseState::Entry(const Player* player, bool first)
{
    if (!player || player->m_nPost < 0)
        return nullptr;
    VDR_ASSERT(player->m_nPost < SLOTS);
    return &m_oddo[first ? SLOTS + player->m_nPost : player->m_nPost];
}

bool AIBaseState::TryToLinkPlayer(Player* a, Player* b, bool force)
{
    OddoEntry* ea = Entry(a, true);
    OddoEntry* eb = Entry(b, false);
    if (!ea || !eb)
        return false;
    const bool free = ea->linkable && !ea->link && eb->linkable && !eb->link;
    if (!free && !force)
        return false;
    ea->link = b;
    eb->link = a;
    return true;
}

// Either player may be null to clear one side only. True when at least one link was cleared; an
// entry that is not linkable keeps its link.
bool AIBaseState::BreakPlayerLink(Player* a, Player* b)
{
    bool cleared = false;
    for (OddoEntry* e : {Entry(a, true), Entry(b, false)}) {
        if (e && e->linkable && e->link) {
            e->link = nullptr;
            cleared = true;
        }
    }
    return cleared;
}

bool AIBaseState::IsPlayerLinked(Player* a, Player* b)
{
    OddoEntry* ea = Entry(a, true);
    OddoEntry* eb = Entry(b, false);
    // With both given, the links have to point at each other, so a pair with one side relinked
    // elsewhere does not count. With one given, a link to anyone is enough.
    if (a && b)
        return ea && eb && ea->linkable && eb->linkable && ea->link == b && eb->link == a;
    if (a)
        return ea && ea->linkable && ea->link;
    if (b)
        return eb && eb->linkable && eb->link;
    return false;
}

// Only the flag changes: a stored link survives but reads as not linked until the flag is set
// again.
void AIBaseState::SetValidFlag(Player* a, Player* b, bool linkable)
{
    for (OddoEntry* e : {Entry(a, true), Entry(b, false)})
        if (e)
            e->linkable = linkable;
}

void AIBaseState::InitializeODDO()
{
    for (OddoEntry& e : m_oddo)
        e = OddoEntry();
}

// ---------------------------------------------------------------------------
// Statics

void AIBaseState::ResetActiveFights()
{
    for (BlockFightSystem& f : s_activeFight)
        f.Reset();
}

void AIBaseState::ResetStatics()
{
    s_pBall = nullptr;
    s_pLocal = nullptr;
    s_pVisitor = nullptr;
    s_bAction = false;
    s_kickStep = -1;
    ResetActiveFights();
    // Records belong to a side and slot, not to a player, so without this the next player in a
    // slot would inherit the old contacts and lean.
    for (auto& side : s_contacts)
        for (auto& slot : side)
            for (ContactRecord& r : slot)
                r = ContactRecord();
    for (auto& side : s_turnLean)
        for (int32_t& t : side)
            t = 0;
    AIStateRegistry::ResetAll();
}

AIBaseState::ContactRecord* AIBaseState::GetLastContact(const Player& player, bool opponent)
{
    int side, slot;
    return sideAndSlot(player, side, slot) ? &s_contacts[side][slot][opponent ? 1 : 0] : nullptr;
}

int32_t* AIBaseState::GetTurnLean(const Player& player)
{
    int side, slot;
    return sideAndSlot(player, side, slot) ? &s_turnLean[side][slot] : nullptr;
}

bool AIBaseState::CanSwitchFromPlayover()
{
    switch (GameplayManager::GetInstance()->m_playState) {
    case GameplayManager::PLAY_LIVE:
    case GameplayManager::PLAY_KICK_SETUP:
    case GameplayManager::PLAY_SCRIMMAGE_SETUP:
    case GameplayManager::PLAY_WAIT_SNAP:
        return true;
    default:
        return false;
    }
}

bool AIBaseState::IsInUpperField(const vector3df& p)
{
    if (s_pBall && s_pBall->GetHolder())
        return s_pBall->GetHolder()->IsInUpperField(p.X, p.Z);
    return Player::IsInField(p.X, p.Z, 0);
}

vector3df AIBaseState::GeneratedRandomSpotInZone(const vector3df& centre, float)
{
    return centre;
}

vector3df AIBaseState::GeneratedRandomSpotInZone(const vector3df& centre, int)
{
    return centre;
}

vector3df AIBaseState::GetActionSpot(const Player&) const
{
    if (s_pBall && s_pBall->GetHolder())
        return *s_pBall->GetHolder()->GetPosition();
    if (s_pScrimmageLine)
        return *s_pScrimmageLine;
    return vector3df(0, 0, 0);
}

Player* AIBaseState::BallHolder()
{
    return s_pBall ? s_pBall->GetHolder() : nullptr;
}

void AIBaseState::RunThenBrake(Player& p, int32_t pace, int32_t heading, const vector3df& target, float toleranceSq,
                               const MatchClock& clock)
{
    if (p.SetRunToSQ(pace, heading, &target, toleranceSq, clock))
        p.SetRunToSQ(1, heading, &target, toleranceSq, clock);
}

void AIBaseState::SwitchBoth(Player& player, AIBaseState* state)
{
    player.SwitchAIState(state);
    player.SwitchState(state);
}

void AIBaseState::SwitchBothMoveFirst(Player& player, AIBaseState* state)
{
    player.SwitchState(state);
    player.SwitchAIState(state);
}

// ---------------------------------------------------------------------------
// State timer

void AIBaseState::InitStateTimer(Player& player)
{
    player.m_nTimeInState = 0;
    player.m_nRealTimeInState = 0;
}

void AIBaseState::UpdateStateTimer(Player& player, const MatchClock& clock)
{
    const int32_t dt = clock.dtScaled;
    player.m_nTimeInState += dt;
    player.m_nRealTimeInState += static_cast<int32_t>(clock.dt);
    // Countdown A stops at 0 while B runs on below it: with 30 left and a step of 50, A becomes 0
    // and B -20.
    player.m_nStateCountdownA -= dt;
    if (player.m_nStateCountdownA < 0)
        player.m_nStateCountdownA = 0;
    player.m_nStateCountdownB -= dt;
}

// ---------------------------------------------------------------------------
// Displacement

void AIBaseState::MovePlayer(Player& p, const MatchClock& clock)
{
    const int32_t idt = clock.dtScaled;
    if (idt <= 0)
        return;
    const float dt = static_cast<float>(idt);
    const bool mayMove = p.m_action.bSteerable;

    // A player who may not be steered keeps his speed here but still goes through the contacts
    // below.
    if (mayMove && !tackleContactHolds(p)) {
        const vector3df v = p.m_vSpeed;
        const vector3df next(v.X + dt * p.m_vAcceleration.X, 0, v.Z + dt * p.m_vAcceleration.Z);
        // The dot product finds a reversal: speed 3 braked to -2 gives -6, so the player is
        // stopped instead of starting to run backwards. Returning skips the contacts and the step.
        if (p.m_nSpeedMode == 1 && (next.getLengthSQ() < QBXConstants::MAX_IDLE_SPEED_SQ || v.dotProduct(next) <= 0)) {
            // Braking below walking pace, or past the stop: an exact stop.
            p.ForceStopMoving();
            return;
        }
        p.SetPlayerSpeed(next);
    }

    const int32_t state = GameplayManager::GetInstance()->m_playState;
    const bool noContacts = state == GameplayManager::PLAY_SCRIMMAGE_SETUP ||
                            (state == GameplayManager::PLAY_WAIT_SNAP && !p.m_bPreSnapCollide);
    if (!noContacts && p.m_action.bCollidable && !p.NeedToGetUp()) {
        // Contacts are started only by a player in motion; one below idle speed can still be
        // pushed by others.
        const vector3df m = p.GetMotionVector();
        if (m.getLengthSQ() > QBXConstants::MAX_IDLE_SPEED_SQ) {
            collide(p, p.GetProximityTeammatePlayerList(clock), false, m, dt, clock);
            collide(p, p.GetProximityPlayerList(clock), true, m, dt, clock);
        }
    }

    // Uses the speed just updated and comes after the contacts, so pushes and step add up.
    if (mayMove)
        p.m_vPosition += p.m_vSpeed * dt;
}

void AIBaseState::DisplaceWithIdle(Player& p, int32_t engagedIdle, int32_t freeIdle, const MatchClock& clock)
{
    const bool engaged = p.m_nFightIndex >= 0 || p.IsInTackleMode();
    p.SetDisplacementAnim(p.m_vSpeed.getLengthSQ(), engaged ? engagedIdle : freeIdle);
    AIBaseState::UpdateDisplacement(p, clock);
}

void AIBaseState::UpdateDisplacement(Player& p, const MatchClock& clock)
{
    if (p.NeedToGetUp())
        return;
    MovePlayer(p, clock);
    IPlayerModel* model = p.m_pModel;
    if (!model)
        return;
    if (int32_t* lean = GetTurnLean(p)) {
        if (*lean > 0)
            *lean = std::max(0, *lean - clock.dtScaled);
    }
    if (p.IsBallCarrier() && !p.IsInTackleMode() && p.m_action.kind == -1) {
        const float a1 = headingDeg(p.m_vSteerPoint.X - p.m_vPosition.X, p.m_vSteerPoint.Z - p.m_vPosition.Z);
        const float a2 = headingDeg(p.m_vSpeed.X, p.m_vSpeed.Z);
        float diff = a2 - a1;
        // Wraps the difference into -180 to 180: a speed heading of 350 and a steer heading of 10
        // give 340, then -20, which picks the left lean.
        if (diff > 180.0f)
            diff -= 360.0f;
        else if (diff < -180.0f)
            diff += 360.0f;
        const int32_t lean = leanAnim(model->GetCurrentAnim(), diff < 0);
        if (lean != -1) {
            const float t = std::fabs(diff);
            if (t > 15.0f) {
                if (int32_t* countdown = GetTurnLean(p))
                    *countdown = 100;
            }
            const float current = model->GetAnimWeight();
            // Weight of the running clip against the lean: 0 degrees off gives 1, 30 gives 0.5, 60
            // or more gives 0. The next line lets it change by at most 0.2 an update, so from 1 to
            // 0.5 it goes 0.8, 0.6, 0.5.
            float w = 1.0f - std::min(t, 60.0f) / 60.0f;
            w = std::min(std::max(w, current - 0.2f), current + 0.2f);
            model->DynamicSetAnim2(lean, AnimPhase::Keep);
            model->DynamicSetAnimWeight(w);
            return;
        }
    }
    model->DynamicSetAnimWeight(1.0f);
}
