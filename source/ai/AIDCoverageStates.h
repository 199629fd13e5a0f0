#ifndef QBX_AID_COVERAGE_STATES_H_INCLUDED
#define QBX_AID_COVERAGE_STATES_H_INCLUDED

#include <cstdint>

#include "AIDefenseState.h"
#include "app/QBXConstants.h"

//! The defence's snap step, run by the offence's snap state for every player
//! of the side without the ball: the first man-coverage defender builds the
//! man pairing once per play.
class AIDSnapState : public AIDefenseState
{
public:
    static AIDSnapState* GetInstance();
    void UpdateAI(Player& player, const MatchClock& clock) override;
    void Update(Player& player, const MatchClock& clock) override;
    //! The play reset: the pairing may run again.
    void ResetSnapFlag() { m_bAssignmentDone = false; }
    void ResetForMatch() override;

    bool m_bAssignmentDone = false;
};

//! Man coverage. The pairing table: entries 0-10 are the defence's slots
//! (flag: man coverage; link: the receiver covered), entries 11-21 the
//! offence's (flag: eligible receiver; link: his defender). Receivers are the
//! first argument of the pairing operations, defenders the second.
class AIDCheckManState : public AIDefenseState
{
public:
    static AIDCheckManState* GetInstance();

    void UpdateAI(Player& player, const MatchClock& clock) override;
    void Update(Player& player, const MatchClock& clock) override;
    void UpdateDisplacement(Player& player, const MatchClock& clock) override;
    bool TryToWarnPlayerOf(Player& player, int code, const MatchClock& clock) override;
    vdr::core::vector3df GetActionSpot(const Player& player) const override;
    //! Flags from the current play: man defenders and eligible receivers.
    void InitializeODDO() override;

    //! The play reset: every defender entry linkable and free, every receiver free.
    void ResetODDO();
    //! Pairs the man defenders with the receivers, left and right alternately.
    void AssignCheckMan();
    int32_t GetCheckManCount() const;
    int32_t GetRemainingCheckManCount() const;
    static bool IsPossiblyValid(const Player& player);
    //! Slot of the leftmost (Next) or rightmost (Last) flagged, unlinked
    //! defender or receiver of the role (-1 any role); -1 when none.
    int32_t GetNextDPlayerId(int32_t role) const { return Search(false, role, true); }
    int32_t GetLastDPlayerId(int32_t role) const { return Search(false, role, false); }
    int32_t GetNextOPlayerId(int32_t role) const { return Search(true, role, true); }
    int32_t GetLastOPlayerId(int32_t role) const { return Search(true, role, false); }

    //! Gives the defender the receiver to cover (his own entry only).
    static void AssignToMan(Player* defender, Player* receiver);
    //! The defender linked to an offence slot's receiver; null when none.
    static Player* GetLinkedDefender(int32_t slot);
    //! The table cleared, as at construction.
    static void ResetLinks();

private:
    int32_t Search(bool receivers, int32_t role, bool leftmost) const;
    //! The receiver of a man defender's entry; null without one.
    Player* LinkedReceiver(const Player& defender) const;
};

//! Zone coverage: a circular zone per defence slot, guarded, watched and
//! left for a deep receiver.
class AIDCheckZoneState : public AIDefenseState
{
public:
    static AIDCheckZoneState* GetInstance();

    void UpdateAI(Player& player, const MatchClock& clock) override;
    void Update(Player& player, const MatchClock& clock) override;
    void UpdateDisplacement(Player& player, const MatchClock& clock) override;
    void AIDTor(Player& player) override;
    bool TryToWarnPlayerOf(Player& player, int code, const MatchClock& clock) override;
    vdr::core::vector3df GetActionSpot(const Player& player) const override;
    void ResetForMatch() override;

    //! The play reset: every zone and receiver record cleared.
    static void InitList();
    //! Registers the zone of the player's current zone command.
    static void AddPlayerCheckzoneToArray(Player* player);
    static void ClearPlayerCheckzone(Player& player);
    //! At most every 300 ms of real time: the receiver records and the counts.
    static void UpdateReceiverList(Player& player, uint32_t time);
    //! The two zone defenders recorded for an offence slot; false when none.
    static bool GetZoneDefenders(int32_t slot, Player*& first, Player*& second);
    //! The match reset: the records, the safety line and the counts.
    static void ResetZones();

    struct Zone
    {
        vdr::core::vector3df centre;
        float radiusSq = 0;
        Player* watched = nullptr;
        Player* followed = nullptr;
        bool active = false;
    };
    struct Receiver
    {
        Player* defenders[2] = {nullptr, nullptr};
        bool deep = false;
        bool valid = false;
    };
    static Zone s_zones[QBXConstants::PLAYERS_PER_SIDE];
    static Receiver s_receivers[QBXConstants::PLAYERS_PER_SIDE];
    static vdr::core::vector3df s_vSafetyLine;
    static int s_nSafetyCount;
    static int s_nPassSafetyLineCount;
    static int s_nExtraSafetyNeeded;

private:
    static uint32_t s_nextReceiverUpdate;
};

#endif
