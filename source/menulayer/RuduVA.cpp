/*
 * Runs a stack of screens inside one movie and drives their clips, focus and callbacks.
 * Registering gives a state its menu pointer and binds it to a clip, which starts out hidden. A
 * push or pop then notifies the state losing the top and the one gaining it, plays their labels
 * and moves m_context to the new top's clip. Clips that leave are only marked STATUS_HIDING;
 * Update makes them invisible once their animation has stopped. The lists hold bare pointers, so a
 * state must stay alive as long as it is registered or stacked.
 */
#include "RuduVA.h"

#include <cstdio>
#include <cstring>

#include "player/character.h"
#include "kxswf_log.h"
#include "player/sprite_instance.h"
#include "player/tag_loaders.h"

using namespace kxswf;

RuduVA::State::State(const char* name)
    : m_pMenu(nullptr), m_status(STATUS_NEW), m_bOpeningPending(false), m_openingLabel()
{
    // A name is cut to 63 characters plus the terminator, and null becomes an empty string. Both
    // the clip lookup and GetState compare against this stored copy.
    std::snprintf(m_name, sizeof m_name, "%s", name ? name : "");
}

RuduVA::State::~State()
{
    m_savedFocus = nullptr;
    m_clip = nullptr;
}

RuduVA::RuduVA()
{
    SetEventListener(this);
}

RuduVA::~RuduVA() = default;

bool RuduVA::Bind(State* state)
{
    character* clip = Find(state->m_name);
    if (!clip) {
        if (get_verbose_parse()) {
            std::printf("menu %s not found", state->m_name);
            std::fflush(stdout);
        }
        return false;
    }
    // The clip is stored before Create runs, so an override can already use GetClip. It stays
    // invisible until a push shows it.
    state->m_clip = clip;
    clip->set_visible(false);
    state->Create();
    return true;
}

// Replaces the earlier list and skips null entries. Each m_pMenu is set before binding, so that
// Create can reach the menu.
void RuduVA::RegisterStates(State** states, int count)
{
    m_registered.clear();
    for (int i = 0; i < count; ++i) {
        if (!states[i])
            continue;
        states[i]->m_pMenu = this;
        m_registered.push_back(states[i]);
    }
    // Without a movie the states stay unbound and cannot be pushed.
    if (!m_root.get_ptr()) {
        log_msg("RuduVA::RegisterStates: no movie\n");
        return;
    }
    for (int i = 0; i < m_registered.size(); ++i)
        Bind(m_registered[i]);
    FindCharacters(m_context, "btn", 0);
    for (int i = 0; i < m_foundCount; ++i)
        if (m_found[i]->is(AS_SPRITE))
            m_found[i]->set_member(kx_stringi("enabled"), as_value(true));
}

void RuduVA::RegisterState(State* state)
{
    if (!state)
        return;
    state->m_pMenu = this;
    m_registered.push_back(state);
    if (m_root.get_ptr())
        Bind(state);
}

// The comparison is case-sensitive, and among duplicate names the one registered first wins.
RuduVA::State* RuduVA::GetState(const char* name) const
{
    if (!name)
        return nullptr;
    for (int i = 0; i < m_registered.size(); ++i)
        if (std::strcmp(m_registered[i]->m_name, name) == 0)
            return m_registered[i];
    return nullptr;
}

RuduVA::State* RuduVA::GetCurrentState() const
{
    return m_stack.size() ? m_stack[m_stack.size() - 1] : nullptr;
}

// Searches from the top of the stack down and climbs the parents of c until one is a state's clip,
// so a button inside a covered screen still reaches that screen. A null or unrelated character
// falls back to the top state.
RuduVA::State* RuduVA::GetStateHandler(character* c) const
{
    if (m_stack.size() == 0)
        return nullptr;
    if (c) {
        for (int i = m_stack.size() - 1; i >= 0; --i) {
            character* clip = m_stack[i]->m_clip.get_ptr();
            if (!clip)
                continue;
            for (character* p = c; p; p = p->get_parent())
                if (p == clip)
                    return m_stack[i];
        }
    }
    return GetCurrentState();
}

bool RuduVA::PushMenu(const char* name)
{
    return PushState(name, true, "show");
}

// Fails before anything has changed, so the current screen keeps its place and focus when the name
// is unknown or unbound.
bool RuduVA::PushState(const char* name, bool visible, const char* label)
{
    State* S = GetState(name);
    // A state whose clip the movie lacks cannot be shown.
    if (!S || !S->m_clip.get_ptr())
        return false;
    if (State* T = GetCurrentState()) {
        T->LostFocus();
        // Covered before its opening frame's scripts ran (pushed in the same
        // frame, or never played yet): the covering goto would drop them, so
        // it opens again with them when it comes back on top.
        if (character* clip = T->m_clip.get_ptr())
            if (clip->is(AS_SPRITE)) {
                const sprite_instance* sprite = static_cast<sprite_instance*>(clip);
                if (!sprite->is_loaded() || sprite->has_queued_goto_actions())
                    T->m_bOpeningPending = true;
            }
        // The status decides what Update does later: a clip with a "focus_out" label stays visible
        // beneath the new screen, while one that had to play "hide" is made invisible when it
        // stops.
        if (PlayAnim(T->m_clip.get_ptr(), "focus_out"))
            T->m_status = STATUS_COVERED;
        else if (PlayAnim(T->m_clip.get_ptr(), "hide"))
            T->m_status = STATUS_HIDING;
        // Saved before SetFocusDefault below can move the focus to the new screen; PopState
        // restores it.
        T->m_savedFocus = GetFocus(0);
    }
    m_stack.push_back(S);
    S->m_clip->set_visible(visible);
    // A hidden push leaves its opening to PopState, which replays the stored label when the screen
    // is first uncovered visibly. A null label is stored as "show".
    S->m_bOpeningPending = !visible;
    std::snprintf(S->m_openingLabel, sizeof S->m_openingLabel, "%s", label ? label : "show");
    // Must precede SetFocusDefault, which looks for buttons under m_context.
    m_context = S->m_clip.get_ptr();
    PlayAnim(S->m_clip.get_ptr(), label);
    if (m_inputBehavior & INPUT_STICKY_FOCUS)
        SetFocusDefault();
    S->Show();
    S->GotFocus();
    S->m_status = STATUS_SHOWN;
    return true;
}

void RuduVA::PopMenu()
{
    PopState(true);
}

void RuduVA::PopState(bool visible)
{
    State* T = GetCurrentState();
    if (!T)
        return;
    T->LostFocus();
    T->Hide();
    PlayAnim(T->m_clip.get_ptr(), "hide");
    T->m_status = STATUS_HIDING;
    // Holds if the stack becomes empty; otherwise the uncovered state's clip replaces it below.
    m_context = GetFlashRoot();
    m_stack.remove(m_stack.size() - 1);
    State* U = GetCurrentState();
    if (!U)
        return;
    if (U->m_clip.get_ptr()) {
        U->m_clip->set_visible(visible);
        m_context = U->m_clip.get_ptr();
        // A screen stacked hidden and never shown opens now, with its
        // scripts, instead of coming back.
        const bool opening = U->m_bOpeningPending && visible;
        // With visible false the flag stays set, so the opening still waits for a later pop that
        // shows the clip.
        if (opening) {
            U->m_bOpeningPending = false;
            PlayAnim(U->m_clip.get_ptr(), U->m_openingLabel);
        } else if (!PlayAnim(U->m_clip.get_ptr(), "focus_in")) {
            PlayAnim(U->m_clip.get_ptr(), "show");
        }
    }
    if ((m_inputBehavior & INPUT_STICKY_FOCUS) && U->m_savedFocus.get_ptr()) {
        SetFocus(static_cast<character*>(nullptr), 0);
        SetFocus(U->m_savedFocus.get_ptr(), 0);
    }
    U->GotFocus();
    // Replaces a STATUS_HIDING left from being covered; otherwise Update would hide the clip again
    // once it stopped.
    U->m_status = STATUS_UNCOVERED;
}

// The screen below receives GotFocus and then LostFocus in passing, because the pop completes
// before the push.
void RuduVA::SwitchMenu(const char* name)
{
    PopMenu();
    PushMenu(name);
}

// Unlike PopState, it plays no labels and uncovers no screen on the way down; Update hides each
// clip once it is stopped.
void RuduVA::PopAll()
{
    while (m_stack.size()) {
        State* T = m_stack[m_stack.size() - 1];
        T->Hide();
        T->m_status = STATUS_HIDING;
        m_stack.remove(m_stack.size() - 1);
    }
    m_context = GetFlashRoot();
}

// Picks the first visible, enabled match, or clears the focus when there is none.
void RuduVA::SetFocusDefault()
{
    FindCharacters(m_context, "btn", FILTER_VISIBLE | FILTER_ENABLED);
    SetFocus(m_foundCount ? m_found[0] : nullptr, 0);
}

void RuduVA::Update(int dt, bool catchUp)
{
    RazidaZO::Update(dt, catchUp);
    if (State* current = GetCurrentState())
        current->Update(dt);
    const bool pending = HasPendingClick();
    // Goes through the registered states rather than the stack, since a popped state is no longer
    // stacked while its clip finishes hiding. A pending click postpones the hiding to a later
    // update.
    for (int i = 0; i < m_registered.size(); ++i) {
        State* s = m_registered[i];
        character* clip = s->m_clip.get_ptr();
        if (s->m_status != STATUS_HIDING || !clip)
            continue;
        if (clip->get_play_state() == character::STOP && clip->get_visible() && !pending)
            clip->set_visible(false);
    }
}

void RuduVA::OnEvent(RazidaZO::Event& e)
{
    if (State* s = GetStateHandler(e.m_character))
        s->OnEvent(e);
}

void RuduVA::OnFSCommand(const char* command, const char* argument)
{
    if (State* s = GetCurrentState())
        s->OnFSCommand(command, argument);
}

// With an empty stack there is no state to ask, so the event is accepted.
bool RuduVA::CanHandleEvent(RazidaZO::Event& e)
{
    State* s = GetStateHandler(e.m_character);
    return s ? s->CanHandleEvent(e) : true;
}

// Clearing the lists deletes no state; that is left to whoever created them.
void RuduVA::Unload()
{
    RazidaZO::Unload();
    m_registered.clear();
    m_stack.clear();
}
