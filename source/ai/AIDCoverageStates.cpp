/*
 * Runs the defence's coverage from the snap, either man to man or by zone. The first man defender
 * to act in the snap state makes AIDCheckManState pair the whole side in the m_oddo table; a man
 * defender left without a receiver moves on to AIDCheckZoneState. Zone data sits in static arrays
 * indexed by the player's slot, and one timed refresh of the receiver flags serves the whole side.
 * Both coverages answer warnings through the same method, which can send a player on to the catch
 * or stop-carrier state.
 */
#include "AIDCoverageStates.h"

#include "AIStateSkeletons.h"
#include "match/Ball.h"
#include "match/GameplayManager.h"
#include "match/Player.h"
#include "match/PlayerCmd.h"
#include "match/PlayerPool.h"
#include "match/Team.h"
#include "app/QBXConstants.h"
#include "match/WarningCodes.h"

using vdr::core::vector3df;

namespace
{
// Receiver entries start at SLOTS in the pairing table, where AIBaseState puts them at 11, and the
// zone arrays are indexed by slot too. The value has to agree with ODDO_SIZE / 2 and
// PLAYERS_PER_SIDE.
constexpr int SLOTS = PlayerPool::PLAY_LIST_SIZE;

Team* sideTeam(bool offence)
{
    const GameplayManager* g = GameplayManager::GetInstance();
    return g->m_sides[offence ? g->m_offence : g->m_defence].team;
}

Player* slotPlayer(bool offence, int32_t slot)
{
    const Team* t = sideTeam(offence);
    return (t && slot >= 0 && slot < SLOTS) ? t->GetPlayListPlayer(slot) : nullptr;
}

bool slotOk(int32_t slot)
{
    return slot >= 0 && slot < SLOTS;
}
} // namespace

// ---------------------------------------------------------------------------
// Snap

QBX_AI_STATE_GET_INSTANCE(AIDSnapState)

void AIDSnapState::ResetForMatch()
{
    AIDefenseState::ResetForMatch();
    m_bAssignmentDone = false;
}

void AIDSnapState::UpdateAI(Player& player, const MatchClock&)
{
    // The flag is shared: the first man defender's first frame pairs everybody, and the others
    // skip it. A second run would wipe the links, since AssignCheckMan starts by rebuilding the
    // table.
    if (player.m_nAssignment == Player::ASSIGN_MAN && player.m_nTimeInState == 0 && !m_bAssignmentDone) {
        m_bAssignmentDone = true;
        AIDCheckManState::GetInstance()->AssignCheckMan();
    }
}

void AIDSnapState::Update(Player& player, const MatchClock& clock)
{
    player.TryToApplyControllerMovement(clock);
}

// ---------------------------------------------------------------------------
// Man coverage

QBX_AI_STATE_GET_INSTANCE(AIDCheckManState)

bool AIDCheckManState::IsPossiblyValid(const Player& p)
{
    const int32_t r = p.GetRole();
    return r == Player::ROLE_WR || r == Player::ROLE_TE || r == Player::ROLE_FB || r == Player::ROLE_TB;
}

// Rebuilds the table from the players now in the slots: defenders in 0 to SLOTS - 1, receivers
// after them. ResetLinks calls the base version instead, which leaves every flag false.
void AIDCheckManState::InitializeODDO()
{
    for (int32_t i = 0; i < SLOTS; ++i) {
        const Player* d = slotPlayer(false, i);
        const Player* r = slotPlayer(true, i);
        m_oddo[i] = OddoEntry();
        m_oddo[i].linkable = d && d->m_nAssignment == Player::ASSIGN_MAN;
        m_oddo[SLOTS + i] = OddoEntry();
        m_oddo[SLOTS + i].linkable = r && IsPossiblyValid(*r);
    }
}

void AIDCheckManState::ResetODDO()
{
    for (int32_t i = 0; i < SLOTS; ++i) {
        m_oddo[i].linkable = true;
        m_oddo[i].link = nullptr;
        m_oddo[SLOTS + i].link = nullptr;
    }
}

void AIDCheckManState::ResetLinks()
{
    GetInstance()->AIBaseState::InitializeODDO();
}

// Fills in the defender's half alone, so GetLinkedDefender, which reads the receiver's half, does
// not learn of the pair here. A null receiver leaves him linkable without a link, and UpdateAI
// then sends him to zone coverage.
void AIDCheckManState::AssignToMan(Player* defender, Player* receiver)
{
    if (!defender || !slotOk(defender->m_nPost))
        return;
    OddoEntry& e = GetInstance()->m_oddo[defender->m_nPost];
    e.link = receiver;
    e.linkable = true;
}

Player* AIDCheckManState::GetLinkedDefender(int32_t slot)
{
    if (!slotOk(slot))
        return nullptr;
    const OddoEntry& e = GetInstance()->m_oddo[SLOTS + slot];
    return e.linkable ? e.link : nullptr;
}

int32_t AIDCheckManState::GetCheckManCount() const
{
    int32_t n = 0;
    for (int32_t i = 0; i < SLOTS; ++i)
        n += m_oddo[i].linkable ? 1 : 0;
    return n;
}

int32_t AIDCheckManState::GetRemainingCheckManCount() const
{
    int32_t n = 0;
    for (int32_t i = 0; i < SLOTS; ++i)
        n += (m_oddo[i].linkable && !m_oddo[i].link) ? 1 : 0;
    return n;
}

// Finds the linkable player without a link who stood farthest to one side at the snap; role -1
// accepts any role, and -1 comes back when nobody fits. With X values 10, 40 and 40 in slots 0 to
// 2, leftmost gives slot 0, otherwise slot 2.
int32_t AIDCheckManState::Search(bool receivers, int32_t role, bool leftmost) const
{
    int32_t best = -1;
    float bestX = 0;
    for (int32_t i = 0; i < SLOTS; ++i) {
        const OddoEntry& e = m_oddo[receivers ? SLOTS + i : i];
        const Player* p = slotPlayer(receivers, i);
        if (!p || !e.linkable || e.link || (role != -1 && p->GetRole() != role))
            continue;
        const float x = p->m_vSnapPosition.X;
        // Ties: the lower slot on the left, the higher slot on the right.
        if (best == -1 || (leftmost ? x < bestX : x >= bestX)) {
            best = i;
            bestX = x;
        }
    }
    return best;
}

// Covers one outside receiver from each side first, then spends the remaining defenders role by
// role. Suppose five man defenders face two ROLE_WR and one each of ROLE_TE, ROLE_TB and ROLE_FB:
// if each link succeeds, the first two take the ROLE_WR players and the loop takes the rest in
// that order.
void AIDCheckManState::AssignCheckMan()
{
    InitializeODDO();
    const int32_t n = GetCheckManCount();
    if (n == 0)
        return;
    auto link = [this](int32_t r, int32_t d) {
        return r != -1 && d != -1 && TryToLinkPlayer(slotPlayer(true, r), slotPlayer(false, d), false);
    };
    // Set once a ROLE_WR search comes back empty, so the loop further down can start at ROLE_TE.
    bool wrExhausted = false;
    auto receiver = [&](bool leftmost) {
        int32_t r = Search(true, Player::ROLE_WR, leftmost);
        if (r == -1) {
            r = Search(true, Player::ROLE_TE, leftmost);
            wrExhausted = true;
        }
        return r;
    };

    int32_t r = receiver(true);
    if (link(r, GetNextDPlayerId(-1))) {
        r = receiver(false);
        link(r, GetLastDPlayerId(-1));
    }
    if (n <= 2)
        return;
    const int32_t roles[4] = {Player::ROLE_WR, Player::ROLE_TE, Player::ROLE_TB, Player::ROLE_FB};
    for (int32_t k = wrExhausted ? 1 : 0; k < 4; ++k) {
        // Sides alternate within a role, starting again on the left for the next one. Each link
        // made takes a receiver and a defender out of the searches, which brings the loop to its
        // end.
        for (bool left = true;; left = !left) {
            if (GetRemainingCheckManCount() == 0)
                return;
            const int32_t rr = Search(true, roles[k], left);
            if (rr == -1)
                break;
            link(rr, Search(false, -1, left));
        }
    }
}

Player* AIDCheckManState::LinkedReceiver(const Player& defender) const
{
    if (!slotOk(defender.m_nPost))
        return nullptr;
    return m_oddo[defender.m_nPost].link;
}

vector3df AIDCheckManState::GetActionSpot(const Player& player) const
{
    if (const Player* r = LinkedReceiver(player))
        return r->m_vPosition;
    return AIDefenseState::GetActionSpot(player);
}

void AIDCheckManState::UpdateAI(Player& p, const MatchClock& clock)
{
    if (p.m_pGameplay->m_playState == GameplayManager::PLAY_DEAD) {
        p.InitCmdStack();
        return;
    }
    if (!slotOk(p.m_nPost) || !m_oddo[p.m_nPost].linkable)
        return;
    Player* r = LinkedReceiver(p);
    if (!r) {
        SwitchBoth(p, AIDCheckZoneState::GetInstance());
        return;
    }
    if (!r->IsBallCarrier()) {
        Player* h = BallHolder();
        // 16000 is a squared distance, about 126 units. Within it the ball's holder comes before
        // the assigned receiver.
        if (h && p.m_vPosition.getDistanceFromSQ(h->m_vPosition) < 16000.0f) {
            const vector3df meet = p.GetMeetPoint(h, clock);
            if (p.TryToHit(h, clock))
                return;
            RunThenBrake(p, 5, 0, meet, 2500.0f, clock);
            return;
        }
        if (!r->IsInBackfield()) {
            p.Follow(r, clock);
            return;
        }
        // While the receiver stays in the backfield, the defender matches his X but keeps his own
        // Z, so he shadows him without closing in.
        RunThenBrake(p, 5, 5, vector3df(r->m_vPosition.X, 0, p.m_vPosition.Z), 2500.0f, clock);
        return;
    }
    if (p.TryToHit(r, clock))
        return;
    // 25000 is a squared distance, about 158 units. Farther away than that, the target is his own
    // position, so he holds his ground until the carrier comes nearer.
    vector3df target = p.m_vPosition;
    if (p.m_vPosition.getDistanceFromSQ(r->m_vPosition) < 25000.0f)
        target = p.GetMeetPoint(r, clock);
    RunThenBrake(p, 5, 5, target, 2500.0f, clock);
}

void AIDCheckManState::Update(Player& p, const MatchClock& clock)
{
    HitHolderThenPad(p, clock);
}

void AIDCheckManState::UpdateDisplacement(Player& p, const MatchClock& clock)
{
    DisplaceWithIdle(p, 2340, 2316, clock);
}

bool AIDCheckManState::TryToWarnPlayerOf(Player& p, int code, const MatchClock& clock)
{
    switch (code) {
    case WARNING_BALL_THROWN:
        SwitchBoth(p, AIDCatchState::GetInstance());
        return true;
    case WARNING_NEW_CARRIER:
    case WARNING_LEFT_BACKFIELD:
        SwitchBoth(p, AIDStopBallCarrierState::GetInstance());
        return true;
    case WARNING_POSSESSION_CHANGED:
    case WARNING_PLAY_OVER:
        return HandlePossessionOrWhistle(p, code);
    default:
        return AIDefenseState::TryToWarnPlayerOf(p, code, clock);
    }
}

// ---------------------------------------------------------------------------
// Zone coverage

AIDCheckZoneState::Zone AIDCheckZoneState::s_zones[QBXConstants::PLAYERS_PER_SIDE];
AIDCheckZoneState::Receiver AIDCheckZoneState::s_receivers[QBXConstants::PLAYERS_PER_SIDE];
vector3df AIDCheckZoneState::s_vSafetyLine;
int AIDCheckZoneState::s_nSafetyCount = 0;
int AIDCheckZoneState::s_nPassSafetyLineCount = 0;
int AIDCheckZoneState::s_nExtraSafetyNeeded = 0;
uint32_t AIDCheckZoneState::s_nextReceiverUpdate = 0;

QBX_AI_STATE_GET_INSTANCE(AIDCheckZoneState)

void AIDCheckZoneState::InitList()
{
    for (Zone& z : s_zones)
        z = Zone();
    for (Receiver& r : s_receivers)
        r = Receiver();
}

void AIDCheckZoneState::ResetZones()
{
    InitList();
    s_vSafetyLine = vector3df();
    s_nSafetyCount = 0;
    s_nPassSafetyLineCount = 0;
    s_nExtraSafetyNeeded = 0;
    s_nextReceiverUpdate = 0;
}

void AIDCheckZoneState::ResetForMatch()
{
    AIDefenseState::ResetForMatch();
    ResetZones();
}

void AIDCheckZoneState::AddPlayerCheckzoneToArray(Player* player)
{
    if (!player || !slotOk(player->m_nPost))
        return;
    PlayerCmd* cmd = player->GetCurrentCmd();
    // The type check is what makes the cast below valid. Any other command leaves the slot's old
    // zone as it was.
    if (!cmd || cmd->GetType() != PlayerCmd::TYPE_CHECK_ZONE)
        return;
    const auto* zone = static_cast<PlayerCmd_CheckZone*>(cmd);
    Zone& z = s_zones[player->m_nPost];
    z.active = true;
    z.centre = zone->m_vCentre;
    z.radiusSq = zone->m_fRadiusSq;
}

// Removes the player from both sides of the records: his own zone entry, and the defender places
// he holds with the receivers, so GetZoneDefenders stops returning him.
void AIDCheckZoneState::ClearPlayerCheckzone(Player& player)
{
    if (!slotOk(player.m_nPost))
        return;
    Zone& z = s_zones[player.m_nPost];
    z.active = false;
    z.watched = nullptr;
    z.followed = nullptr;
    for (Receiver& r : s_receivers)
        for (Player*& d : r.defenders)
            if (d == &player)
                d = nullptr;
}

bool AIDCheckZoneState::GetZoneDefenders(int32_t slot, Player*& first, Player*& second)
{
    if (!slotOk(slot))
        return false;
    first = s_receivers[slot].defenders[0];
    second = s_receivers[slot].defenders[1];
    return first || second;
}

void AIDCheckZoneState::UpdateReceiverList(Player& player, uint32_t time)
{
    // Zone defenders all call this, but the work is done at most once per 300 ms, by whoever comes
    // first.
    if (time < s_nextReceiverUpdate)
        return;
    s_nextReceiverUpdate = time + 300;
    s_nPassSafetyLineCount = 0;
    s_nExtraSafetyNeeded = 0;
    const Team* other = player.GetOppositeTeam();
    if (!other)
        return;
    for (int32_t i = 0; i < SLOTS; ++i) {
        Receiver& rec = s_receivers[i];
        const Player* r = other->GetPlayListPlayer(i);
        // A receiver whose second defender place is filled is passed over: he keeps his old flags
        // and does not count as deep.
        if (!r || rec.defenders[1])
            continue;
        rec.valid = r->IsValidReceiver();
        if (!rec.valid)
            continue;
        rec.deep = r->IsPassTarget(s_vSafetyLine);
        // Counts the deep receivers beyond the number of safeties. With one safety and three deep
        // receivers the count runs 1, 2, 3, so two extra are needed.
        if (rec.deep && ++s_nPassSafetyLineCount > s_nSafetyCount)
            ++s_nExtraSafetyNeeded;
    }
}

vector3df AIDCheckZoneState::GetActionSpot(const Player& player) const
{
    if (slotOk(player.m_nPost) && s_zones[player.m_nPost].active) {
        const Zone& z = s_zones[player.m_nPost];
        if (z.followed)
            return z.followed->m_vPosition;
        if (z.watched)
            return z.watched->m_vPosition;
    }
    return AIDefenseState::GetActionSpot(player);
}

void AIDCheckZoneState::UpdateAI(Player& p, const MatchClock& clock)
{
    if (p.m_pGameplay->m_playState == GameplayManager::PLAY_DEAD) {
        p.InitCmdStack();
        return;
    }
    UpdateReceiverList(p, clock.realTime);
    if (!slotOk(p.m_nPost))
        return;
    Zone& z = s_zones[p.m_nPost];
    // Without a zone he gets a circle of 400 units around where he stands, 160000 being 400
    // squared. Looking for receivers starts on a later call.
    if (!z.active) {
        z.active = true;
        z.centre = p.m_vPosition;
        z.radiusSq = 160000.0f;
        return;
    }
    // Following outranks the zone: it goes on outside the area until the entry is cleared.
    if (z.followed) {
        p.Follow(z.followed, clock);
        return;
    }
    RunThenBrake(p, 4, 5, z.centre, 2500.0f, clock);
    if (z.watched) {
        if (z.watched->IsInZone(z.centre, z.radiusSq))
            p.Watch(z.watched, clock);
        else
            z.watched = nullptr;
        return;
    }
    const Team* other = p.GetOppositeTeam();
    if (!other)
        return;
    for (int32_t i = 0; i < SLOTS; ++i) {
        Player* o = other->GetPlayListPlayer(i);
        if (!o)
            continue;
        const bool deep = o->IsPassTarget(s_vSafetyLine);
        // The first slot found inside the zone ends the search. A deep target is followed from
        // then on, while another is just watched and dropped once he leaves the zone.
        if (o->IsInZone(z.centre, z.radiusSq)) {
            if (deep) {
                z.followed = o;
                p.Follow(o, clock);
            } else {
                z.watched = o;
                p.Watch(o, clock);
            }
            return;
        }
        if (p.GetRole() == Player::ROLE_CB && deep) {
            z.followed = o;
            p.Follow(o, clock);
        }
    }
}

void AIDCheckZoneState::Update(Player& p, const MatchClock& clock)
{
    HitHolderThenPad(p, clock);
}

void AIDCheckZoneState::UpdateDisplacement(Player& p, const MatchClock& clock)
{
    DisplaceWithIdle(p, 2340, 2316, clock);
}

// Clearing the entry on exit keeps a later return from picking up the old area, and no receiver
// stays marked as covered by a player who has left.
void AIDCheckZoneState::AIDTor(Player& p)
{
    if (p.GetRole() == Player::ROLE_FS || p.GetRole() == Player::ROLE_SS)
        --s_nSafetyCount;
    ClearPlayerCheckzone(p);
}

bool AIDCheckZoneState::TryToWarnPlayerOf(Player& p, int code, const MatchClock& clock)
{
    // The same reactions as man coverage.
    return AIDCheckManState::GetInstance()->AIDCheckManState::TryToWarnPlayerOf(p, code, clock);
}
