#include "GSMenuRoster.h"

#include <SDL/SDL.h>
#include <SDL/SDL_thread.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/Application.h"
#include "app/EventManager.h"
#include "app/GameEvents.h"
#include "match/GameplayManager.h"
#include "presentation/Hud.h"
#include "MenuLoader.h"
#include "data/PlayerFields.h"
#include "career/Roster.h"
#include "RosterScreens.h"
#include "Audio/SoundIds.h"
#include "app/StateMachine.h"
#include "states/StateRegistry.h"
#include "data/Structs.h"
#include "data/TeamStatInfo.h"

RuduVA* GSMenuRoster::s_pParentRuduVA = nullptr;

namespace
{
const char* text(const char* s)
{
    return s ? s : "";
}

// The records of a team and their count; an unknown team has none.
Structs::Player* rosterOf(int team, int* count)
{
    const TeamStatInfo* info = TeamStatInfos::Get(team);
    *count = info && info->roster && info->rosterCount > 0 ? info->rosterCount : 0;
    return *count ? info->roster : nullptr;
}
} // namespace

GSMenuRoster::GSMenuRoster()
    : m_selectedPlayer(-1), m_selectedRole(0), m_stateCount(0), m_states(nullptr), m_bQuit(false), m_bTouchDown(false),
      m_teamId(0), m_backupCount(0), m_backupTeam(-1), m_backupRole(-1), m_loaderThread(nullptr), m_loadPhase(0)
{
    m_touchPos.x = 0;
    m_touchPos.y = 0;
}

GSMenuRoster::~GSMenuRoster() = default;

void GSMenuRoster::SetParentMenu(RuduVA* parent)
{
    s_pParentRuduVA = parent;
}

GSMenuRoster* GSMenuRoster::Open(RuduVA* parent, int team)
{
    StateMachine* machine = Application::GetInstance()->m_stateMachine;
    if (!machine)
        return nullptr;
    StateBase* state = StateRegistry::Create(StateRegistry::MENU_ROSTER);
    GSMenuRoster* roster = dynamic_cast<GSMenuRoster*>(state);
    if (!roster) {
        delete state;
        return nullptr;
    }
    SetParentMenu(parent);
    machine->_pushState(roster);
    roster->m_teamId = team;
    return roster;
}

void GSMenuRoster::Attach(bool on)
{
    EventManager* events = Application::GetInstance()->m_eventManager;
    if (!events)
        return;
    if (on)
        events->attach(EV_TOUCH_SCREEN_PRESS, this);
    else
        events->detach(EV_TOUCH_SCREEN_PRESS, this);
}

void GSMenuRoster::ctor(const StateMachine*)
{
    m_priorities.reserve(PRIORITY_RESERVE);
    Hud* hud = Hud::GetInstance();
    hud->LoadSplash();
    hud->SetSplashAnim(3);
    PlayMenuSound(SoundId::MENU_SELECT);
    m_loaderThread = StartMenuLoader(&GSMenuRoster::LoadingProcess, this);
    if (!m_loaderThread)
        LoadingProcess(this);
    Attach(true);
}

int GSMenuRoster::LoadingProcess(void* arg)
{
    GSMenuRoster* self = static_cast<GSMenuRoster*>(arg);
    self->m_ruduVA.Load("roster.swf");
    self->m_loadPhase.store(1, std::memory_order_release);
    return 0;
}

void GSMenuRoster::update(StateMachine* sm, const FrameTime& frame)
{
    const int phase = m_loadPhase.load(std::memory_order_acquire);
    if (phase == 1) {
        PostLoading();
        return;
    }
    if (phase != 2)
        return;
    m_ruduVA.Update(static_cast<int>(frame.dt), false);
    RazidaZO::Cursor cursor;
    cursor.m_x = static_cast<float>(m_touchPos.x);
    cursor.m_y = static_cast<float>(m_touchPos.y);
    cursor.m_angle = 0.f;
    cursor.m_pressed = m_bTouchDown ? 1 : 0;
    m_ruduVA.UpdateCursor(cursor, 0);
    if (m_bQuit) {
        StateMachine* machine = sm ? sm : Application::GetInstance()->m_stateMachine;
        // The pop deletes this state.
        if (machine)
            machine->popState();
    }
}

void GSMenuRoster::PostLoading()
{
    GameplayManager::GetInstance()->m_settings.ApplyAllSettings(false);
    RegisterStates();
    if (!m_ruduVA.PushMenu("RosterTreeOff")) {
        // Without its movie the editor could never be left: it leaves at once.
        std::printf("WARNING: %s\n", "roster.swf did not load; the roster editor closes");
        m_bQuit = true;
    }
    RazidaZO::ForceTexturesToVRAM(false);
    Hud::GetInstance()->UnloadSplash();
    m_loadPhase.store(2, std::memory_order_release);
}

void GSMenuRoster::RegisterStates()
{
    m_states = new AbstractMenu*[STATE_COUNT];
    m_states[0] = new RosterTreeOff("RosterTreeOff", this);
    m_states[1] = new RosterTreeDef("RosterTreeDef", this);
    m_states[2] = new RosterPlayers("RosterPlayers", this);
    m_states[3] = new RosterIndividual("RosterIndividual", this);
    m_stateCount = STATE_COUNT;
    RuduVA::State* states[STATE_COUNT];
    for (int i = 0; i < STATE_COUNT; ++i)
        states[i] = m_states[i];
    m_ruduVA.RegisterStates(states, STATE_COUNT);
    for (int i = 0; i < STATE_COUNT; ++i)
        m_states[i]->RegisterDisplayCallback();
}

void GSMenuRoster::draw3D(const StateMachine*)
{
    RazidaZO* layer = GetLoadPhase() == 2 ? &m_ruduVA : s_pParentRuduVA;
    if (!layer)
        return;
    layer->SetViewport(0, 0, 320, 480);
    layer->Render();
}

void GSMenuRoster::drawHUD(const StateMachine* sm)
{
    if (GetLoadPhase() < 2)
        Hud::GetInstance()->UpdateLoadingAnim(false, StateMachine::FrameDt(sm));
}

void GSMenuRoster::pause(const StateMachine*)
{
    Attach(false);
}

void GSMenuRoster::resume(const StateMachine*)
{
    Attach(true);
}

void GSMenuRoster::dtor(const StateMachine*)
{
    Attach(false);
    for (int i = 0; i < m_stateCount; ++i)
        delete m_states[i];
    delete[] m_states;
    m_states = nullptr;
    m_stateCount = 0;
    // The loader works on this state; a state left while it loads (the
    // program ends) waits for it rather than leave it a dead object.
    if (m_loaderThread) {
        SDL_WaitThread(m_loaderThread, nullptr);
        m_loaderThread = nullptr;
    }
    m_ruduVA.Unload();
    s_pParentRuduVA = nullptr;
}

void GSMenuRoster::onEvent(IEvent* event, const EventManager*)
{
    if (!event || event->m_id != EV_TOUCH_SCREEN_PRESS)
        return;
    const EvTouchScreenPress* press = static_cast<const EvTouchScreenPress*>(event);
    m_bTouchDown = press->m_pressed;
    m_touchPos.x = press->m_x;
    m_touchPos.y = press->m_y;
    if (m_loadPhase.load(std::memory_order_acquire) == 2)
        m_ruduVA.TouchEvent(static_cast<float>(press->m_x), static_cast<float>(press->m_y), press->m_pressed, 0);
}

// Records.

int8_t* GSMenuRoster::Field(Structs::Player& record, int field)
{
    return PlayerFields::Field(record, field);
}

int8_t GSMenuRoster::FieldValue(const Structs::Player& record, int field)
{
    return PlayerFields::FieldValue(record, field);
}

Structs::Player* GSMenuRoster::GetRecord(int index) const
{
    int count = 0;
    Structs::Player* roster = rosterOf(m_teamId, &count);
    return index >= 0 && index < count ? &roster[index] : nullptr;
}

int GSMenuRoster::FindRosterWithPriority(int key) const
{
    int count = 0;
    const Structs::Player* roster = rosterOf(m_teamId, &count);
    for (int i = 0; i < count; ++i)
        if (roster[i].rosterOrder == key)
            return i;
    return -1;
}

Structs::Player* GSMenuRoster::RecordOfKey(int key) const
{
    return GetRecord(FindRosterWithPriority(key));
}

void GSMenuRoster::DisplayName(const Structs::Player& record, char* out, int size)
{
    if (!out || size <= 0)
        return;
    const char* first = text(record.firstName);
    const char* last = text(record.lastName);
    const char* dot = std::strchr(last, '.');
    const std::size_t lead = dot ? static_cast<std::size_t>(dot - last) : 0;
    if ((dot && std::strlen(first) >= lead && std::strncmp(last, first, lead) == 0) || !first[0])
        std::snprintf(out, static_cast<std::size_t>(size), "%s", last);
    else
        std::snprintf(out, static_cast<std::size_t>(size), "%c.%s", first[0], last);
}

// Depth chart.

bool GSMenuRoster::FindRostersWithRole(int role)
{
    m_priorities.clear();
    int count = 0;
    const Structs::Player* roster = rosterOf(m_teamId, &count);
    for (int i = 0; i < count; ++i)
        if (roster[i].role == role)
            m_priorities.push_back(roster[i].rosterOrder);
    std::sort(m_priorities.begin(), m_priorities.end());
    return !m_priorities.empty();
}

void GSMenuRoster::BackupTeamStatInfo(int role)
{
    m_backupCount = 0;
    if (!FindRostersWithRole(role))
        return;
    // Each record of the role once, in key order: a key that two records
    // share (a damaged table) still backs up both.
    int count = 0;
    Structs::Player* roster = rosterOf(m_teamId, &count);
    std::vector<int> indices;
    for (int i = 0; i < count; ++i)
        if (roster[i].role == role)
            indices.push_back(i);
    std::stable_sort(indices.begin(), indices.end(),
                     [roster](int a, int b) { return roster[a].rosterOrder < roster[b].rosterOrder; });
    for (int i : indices) {
        if (m_backupCount == MAX_ROLE_PLAYERS)
            break;
        Backup& b = m_backup[m_backupCount++];
        b.m_index = i;
        for (int f = 0; f < FIELD_COUNT; ++f)
            b.m_values[f] = FieldValue(roster[i], f);
    }
    m_backupTeam = m_teamId;
    m_backupRole = role;
}

void GSMenuRoster::SetRosters(int role)
{
    if (!FindRostersWithRole(role))
        return;
    BackupTeamStatInfo(role);
    const int n = static_cast<int>(m_priorities.size());
    char path[RazidaZO::PATH_SIZE];
    for (int k = 1; k <= MAX_ROLE_PLAYERS; ++k) {
        std::snprintf(path, sizeof path, "RosterPlayers.grpCapsuls.btn%d", k);
        const Structs::Player* r = k <= n ? RecordOfKey(m_priorities[k - 1]) : nullptr;
        if (r) {
            char name[64];
            DisplayName(*r, name, sizeof name);
            char field[RazidaZO::PATH_SIZE];
            std::snprintf(field, sizeof field, "RosterPlayers.grpCapsuls.btn%d.number", k);
            m_ruduVA.FormatText(field, "%d", k);
            std::snprintf(field, sizeof field, "RosterPlayers.grpCapsuls.btn%d.stats", k);
            m_ruduVA.FormatText(field, "#%d %s: %d", r->number, name, r->overall);
        }
        m_ruduVA.SetVisible(path, r != nullptr);
    }
}

void GSMenuRoster::RestoreTeamStatInfo(int role)
{
    if (!FindRostersWithRole(role) || role != m_backupRole || m_teamId != m_backupTeam)
        return;
    // Each record gets back its own values in its own place, so a player
    // keeps his roster index (statistics, saved keys and the match's
    // players go by it).
    for (int i = 0; i < m_backupCount; ++i) {
        Structs::Player* r = GetRecord(m_backup[i].m_index);
        if (!r)
            continue;
        for (int f = 0; f < FIELD_COUNT; ++f)
            if (int8_t* value = Field(*r, f))
                *value = m_backup[i].m_values[f];
    }
}

void GSMenuRoster::SetRoster(int role)
{
    if (FindRostersWithRole(role)) {
        if (const Structs::Player* r = RecordOfKey(m_priorities[0])) {
            char name[64];
            DisplayName(*r, name, sizeof name);
            m_ruduVA.FormatText("roster1.btnCenterRoster.info", "#%d %s\n%s", r->number, name, MenuText(8193));
            m_ruduVA.FormatText("roster1.btnCenterRoster.title", "%s", text(Roster::Role2StrDesc(role)));
            m_ruduVA.FormatText("roster1.btnCenterRoster.ovr", "%d", r->overall);
            m_ruduVA.SetText("roster1.btnCenterRoster.type", MenuText(8192));
        }
    }
    const int previous = role > 0 ? role - 1 : Roster::ROLE_COUNT - 1;
    const int next = (role + 1) % Roster::ROLE_COUNT;
    m_ruduVA.FormatText("roster1.btnSliderLeft.text", "%s", text(Roster::Role2Str(previous)));
    m_ruduVA.FormatText("roster1.btnSliderRight.text", "%s", text(Roster::Role2Str(next)));
    m_ruduVA.SetText("roster1.btnOk.text", MenuText(0));
    m_ruduVA.SetText("roster1.btnBack.text", MenuText(1));
}
