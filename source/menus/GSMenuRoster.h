// The roster editor: a game state over the front end or the in-game menu
// that loads "roster.swf" on a loader thread, shows its four screens (the
// offensive and defensive depth trees, the players of a role, one player's
// page) and lets the user reorder a role's depth chart by exchanging the
// players' depth-chart keys, or take the role back as it was when it was
// selected. It draws the menu it was opened from until its own movie is
// ready and pops itself when the user quits.
#ifndef QBX_GS_MENU_ROSTER_H_INCLUDED
#define QBX_GS_MENU_ROSTER_H_INCLUDED

#include <atomic>
#include <cstdint>
#include <vector>

#include "menulayer/AbstractMenu.h"
#include "app/IEvent.h"
#include "data/PlayerFields.h"
#include "app/Point2D.h"
#include "app/StateBase.h"

namespace Structs
{
class Player;
}
struct SDL_Thread;

class GSMenuRoster : public StateBase, public IEventReceiver
{
public:
    enum
    {
        STATE_COUNT = 4,
        //! Players of one role the list shows and the backup keeps.
        MAX_ROLE_PLAYERS = 6,
        PRIORITY_RESERVE = 10,
        //! Fields of a roster record in file order (two of them the names).
        FIELD_COUNT = PlayerFields::FIELD_COUNT,
        FIELD_FIRST_NAME = PlayerFields::FIELD_FIRST_NAME,
        FIELD_LAST_NAME = PlayerFields::FIELD_LAST_NAME
    };

    //! The numeric fields of one roster record as they were when its role
    //! was selected, with the record's place in the team's roster.
    struct Backup
    {
        int m_index = -1;
        int8_t m_values[FIELD_COUNT] = {};
    };

    GSMenuRoster();
    ~GSMenuRoster() override;

    void ctor(const StateMachine* sm) override;
    void dtor(const StateMachine* sm) override;
    void pause(const StateMachine* sm) override;
    void resume(const StateMachine* sm) override;
    void update(StateMachine* sm, const FrameTime& frame) override;
    void draw3D(const StateMachine* sm) override;
    void drawHUD(const StateMachine* sm) override;
    void onEvent(IEvent* event, const EventManager* manager) override;

    //! The menu layer the editor is opened from; drawn while the roster
    //! movie loads. Null: none.
    static void SetParentMenu(RuduVA* parent);
    //! Opens the editor for a team over the application's running state:
    //! the parent menu, a new editor pushed, its team set. Null when no
    //! state machine runs.
    static GSMenuRoster* Open(RuduVA* parent, int team);

    static int LoadingProcess(void* state);
    void PostLoading();
    void RegisterStates();

    // Depth chart of the current team.
    bool FindRostersWithRole(int role);
    void SetRosters(int role);
    void BackupTeamStatInfo(int role);
    void RestoreTeamStatInfo(int role);
    //! Roster index of the team's first record holding the key, or -1.
    int FindRosterWithPriority(int key) const;
    //! The single-player display of a clip "roster1".
    void SetRoster(int role);

    //! Record `index` of the team's roster, or null outside it.
    Structs::Player* GetRecord(int index) const;
    //! The team's first record holding the key, or null.
    Structs::Player* RecordOfKey(int key) const;
    int GetLoadPhase() const { return m_loadPhase.load(std::memory_order_acquire); }
    RuduVA2& GetMenu() { return m_ruduVA; }
    AbstractMenu* GetScreen(int i) const { return i >= 0 && i < m_stateCount ? m_states[i] : nullptr; }

    //! A numeric field of a record by its number in file order; null for
    //! the names and numbers outside the record.
    static int8_t* Field(Structs::Player& record, int field);
    static int8_t FieldValue(const Structs::Player& record, int field);
    //! "F.Last", or the last name alone when it already begins with the
    //! first name's leading part and a dot ("J.Smith" for John).
    static void DisplayName(const Structs::Player& record, char* out, int size);

    int m_selectedPlayer;
    int m_selectedRole;
    int m_stateCount;
    AbstractMenu** m_states;
    RuduVA2 m_ruduVA;
    bool m_bQuit;
    bool m_bTouchDown;
    Point2D<short> m_touchPos;
    int m_teamId;
    std::vector<int> m_priorities;
    Backup m_backup[MAX_ROLE_PLAYERS];
    int m_backupCount;
    int m_backupTeam;
    int m_backupRole;
    SDL_Thread* m_loaderThread;
    std::atomic<int> m_loadPhase;

    static RuduVA* s_pParentRuduVA;

private:
    void Attach(bool on);
};

#endif
