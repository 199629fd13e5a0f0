/*
 * Names what the state machine has on top as a string, and uses that name as the key under which
 * menu texts and buttons are noted. Texts arrive through an observer, which may be called on any
 * thread; buttons are found by CheckControls walking the clip tree of the layer's current screen.
 * Both paths remember what they have noted in file-level sets that are not emptied here, so a
 * finding comes once however often a screen is seen again. WatchScreenTexts has to be called on
 * the main thread, because the thread that calls it is the one whose texts get a screen name.
 */
#include "ScreenChecks.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <thread>
#include <tuple>

#include "app/Application.h"
#include "DriveEvents.h"
#include "lib/drivefindings/Findings.h"
#include "menus/GSMenu.h"
#include "menus/GSMenuPlayBook.h"
#include "menus/GSMenuRoster.h"
#include "menus/GSPauseMenu.h"
#include "states/GSPresentation.h"
#include "match/GameplayManager.h"
#include "menulayer/RuduVA.h"
#include "app/StateBase.h"
#include "app/StateMachine.h"
#include "player/character.h"
#include "text/edit_text_character.h"
#include "render/kxswf_shape.h"
#include "player/sprite_instance.h"

// ScreenOnTop indexes this with the play book's level, so the order must follow the menu's levels;
// the assertion below checks only the count.
const char* const PLAY_CALL_LEVELS[4] = {"Kind", "Formation", "Variant", "Play"};
static_assert(sizeof PLAY_CALL_LEVELS / sizeof PLAY_CALL_LEVELS[0] == GSMenuPlayBook::MENU_COUNT,
              "a name for every level of the play call");

namespace
{
// Indexed by GSPresentation::GetPhase(), so a name added or moved here renames every phase after
// it.
const char* const PRESENTATION_PHASES[] = {
    "Grab",  "Sprites", "Start", "HelmetsSetup", "Helmets",    "HelmetsEnd", "EntranceSetup", "Entrance", "CoinSetup",
    "Title", "Call",    "Toss",  "Result",       "KickChoice", "KickChosen", "Lost",          "LostOk"};

std::string pathOf(kxswf::character* c)
{
    char path[RazidaZO::PATH_SIZE];
    RazidaZOCharacterPath(c, path, static_cast<int>(sizeof path));
    return path;
}
} // namespace

// The state's class is told from its name, and the casts below rest on that. The layer stays null
// for states without a movie and for a GSMenu still loading, so callers must test it before use.
std::string ScreenOnTop(RuduVA** layer)
{
    *layer = nullptr;
    const StateMachine* sm = Application::GetInstance()->m_stateMachine;
    StateBase* top = sm ? const_cast<StateBase*>(sm->GetTop()) : nullptr;
    const std::string name = StateName(top);
    if (name == "GSMenu") {
        GSMenu* menu = static_cast<GSMenu*>(top);
        if (menu->GetLoadPhase() != 4)
            return name + "/(loading)";
        *layer = &menu->GetMenu();
    } else if (name == "GSMenuRoster") {
        *layer = &static_cast<GSMenuRoster*>(top)->GetMenu();
    } else if (name == "GSPauseMenu") {
        *layer = &GSPauseMenu::Layer();
    } else if (name == "GSMenuPlayBook") {
        // A call's level at rest, named with the user's side.
        const GSMenuPlayBook* book = static_cast<const GSMenuPlayBook*>(top);
        const GameplayManager* gm = GameplayManager::GetInstance();
        const int level = book->GetLevel();
        // The range test also guards the index into PLAY_CALL_LEVELS below. A level that is still
        // sliding or confirming gets no name of its own, so only a screen at rest is named.
        if (book->IsInMotion() || book->m_bSlidingUp || book->m_bSlidingDown || book->m_bConfirming || level < 0 ||
            level >= GSMenuPlayBook::MENU_COUNT)
            return name + "/(moving)";
        // Level 1 with the user defending gives "GSMenuPlayBook/Defence/Formation"; at a kick-off
        // the level is left out and the same call gives "GSMenuPlayBook/Defence/KickOff".
        return name + (gm->m_userSide == gm->m_offence ? "/Offence/" : "/Defence/") +
               (book->m_bKickOff ? "KickOff" : PLAY_CALL_LEVELS[level]);
    } else if (name == "GSPresentation") {
        const int32_t phase = static_cast<const GSPresentation*>(top)->GetPhase();
        const int32_t count = static_cast<int32_t>(sizeof PRESENTATION_PHASES / sizeof PRESENTATION_PHASES[0]);
        return name + "/" + (phase >= 0 && phase < count ? PRESENTATION_PHASES[phase] : "(phase)");
    } else {
        return name;
    }
    // Only the three branches that set the layer come this far; the others have returned, so the
    // pointer is not null here.
    const RuduVA::State* current = (*layer)->GetCurrentState();
    return name + "/" + (current ? current->GetName() : "(none)");
}

// The texts.

namespace
{
std::mutex g_textsLock;
std::set<std::tuple<std::string, std::string, std::string>> g_texts;
std::thread::id g_mainThread;

void textSet(kxswf::character* field, const char* text, bool)
{
    std::string screen = "(loading)";
    // The state machine and the menu layers are read without a lock, so only the main thread may
    // ask for the screen; a text from another thread keeps "(loading)".
    if (std::this_thread::get_id() == g_mainThread) {
        RuduVA* layer = nullptr;
        screen = ScreenOnTop(&layer);
    }
    const std::string path = pathOf(field);
    std::lock_guard<std::mutex> lock(g_textsLock);
    // The same text set again on the same field and screen stops here. The lock is held until the
    // finding is noted, so two threads setting texts take turns.
    if (!g_texts.emplace(screen, path, text).second)
        return;
    drivefindings::SetTextFinding f;
    f.screen = screen;
    f.path = path.empty() ? "(unnamed)" : path;
    f.text = text;
    drivefindings::Note(f);
}
} // namespace

void WatchScreenTexts()
{
    // Stored before the observer is installed, so that the first text already has a thread to be
    // compared with.
    g_mainThread = std::this_thread::get_id();
    RazidaZO::SetTextObserver(&textSet);
}

// The controls.

namespace
{
kxswf::sprite_instance* asSprite(kxswf::character* c)
{
    return c && c->is(kxswf::AS_SPRITE) ? static_cast<kxswf::sprite_instance*>(c) : nullptr;
}

kxswf::edit_text_character* asText(kxswf::character* c)
{
    return c && c->is(kxswf::AS_EDIT_TEXT) ? static_cast<kxswf::edit_text_character*>(c) : nullptr;
}

//! A field shows something when its text holds more than blanks once its
//! markup is left out.
bool textShows(const kxswf::edit_text_character* field)
{
    // "<p> </p>" shows nothing, while "<b>7</b>" shows its 7. The unsigned cast below keeps bytes
    // above 0x7F, as in UTF-8 letters, from turning negative and passing for blanks.
    bool inTag = false;
    for (const char* p = field->m_text.c_str(); *p; ++p) {
        if (*p == '<')
            inTag = true;
        else if (*p == '>')
            inTag = false;
        else if (!inTag && static_cast<unsigned char>(*p) > ' ')
            return true;
    }
    return false;
}

//! A shape draws when one of its styles is more than a clear fill;
//! everything else that is not a sprite or a field (a bitmap, a morph) draws.
bool definitionDraws(kxswf::character* c)
{
    const kxswf::shape_character_def* shape = dynamic_cast<const kxswf::shape_character_def*>(c->get_character_def());
    if (!shape)
        return c->get_character_def() != nullptr;
    // Only a fill of type 0x00 is judged by its alpha; any other type counts as drawn, whatever
    // its colour.
    for (int i = 0; i < shape->get_fill_styles().size(); ++i) {
        const kxswf::fill_style& f = shape->get_fill_styles()[i];
        if (f.get_type() != 0x00 || f.get_color().a > 0)
            return true;
    }
    for (int i = 0; i < shape->get_line_styles().size(); ++i) {
        const kxswf::line_style& l = shape->get_line_styles()[i];
        if (l.get_width() > 0 && l.get_color().a > 0)
            return true;
    }
    return false;
}

//! Whether anything of the character shows: a text, a drawing, a picture
//! the game draws over it.
bool shows(kxswf::character* c)
{
    // Visibility comes first, since a hidden clip hides its callback's picture and its children
    // too. A callback then counts as showing something, because what it draws cannot be read from
    // the clip.
    if (!c->get_visible())
        return false;
    if (c->get_display_callback())
        return true;
    if (const kxswf::edit_text_character* field = asText(c))
        return textShows(field);
    if (kxswf::sprite_instance* sprite = asSprite(c)) {
        kxswf::display_list& list = sprite->get_display_list();
        for (int i = 0; i < list.size(); ++i)
            if (list.get_character(i) && shows(list.get_character(i)))
                return true;
        return false;
    }
    return definitionDraws(c);
}

//! A button shows only its face: the drawing at its lowest depth that is
//! not a text (within it, when that is a clip of its own), with nothing
//! shown beside it.
bool onlyItsFace(kxswf::character* button)
{
    if (button->get_display_callback())
        return false;
    kxswf::sprite_instance* sprite = asSprite(button);
    if (!sprite)
        return true;
    kxswf::display_list& list = sprite->get_display_list();
    kxswf::character* face = nullptr;
    // The first pass picks the face. With a shape at depth 1, an icon at depth 2 and a text at
    // depth 3, the shape is the face; the second pass then finds the icon and the button is not
    // blank. An empty text beside the face would not count.
    for (int i = 0; i < list.size(); ++i) {
        kxswf::character* c = list.get_character(i);
        if (c && c->get_visible() && !asText(c) && (!face || c->get_depth() < face->get_depth()))
            face = c;
    }
    for (int i = 0; i < list.size(); ++i) {
        kxswf::character* c = list.get_character(i);
        if (c && c != face && shows(c))
            return false;
    }
    // A face that is a sprite is searched by the same rule, so a label or a callback inside it
    // also counts. A button without any face left here has nothing to show and is blank.
    return !face || !asSprite(face) || onlyItsFace(face);
}

// Adds matches below the clip, never the clip itself. A hidden child is skipped with all it holds,
// and the search goes on inside a button, so a "btn" within a "btn" is listed as well.
void collectButtons(kxswf::character* c, std::vector<kxswf::character*>& out)
{
    kxswf::sprite_instance* sprite = asSprite(c);
    if (!sprite || !c->get_visible())
        return;
    kxswf::display_list& list = sprite->get_display_list();
    for (int i = 0; i < list.size(); ++i) {
        kxswf::character* child = list.get_character(i);
        if (!child || !child->get_visible())
            continue;
        if (std::strstr(child->get_name().c_str(), "btn"))
            out.push_back(child);
        collectButtons(child, out);
    }
}

std::set<std::string> g_screensChecked;
std::set<std::pair<std::string, std::string>> g_blank;
// The flag is part of the key, so a button first greyed and later offered is noted once for each.
std::set<std::tuple<std::string, std::string, bool>> g_listed;

//! Some of the button lies on the landscape screen.
bool onScreen(kxswf::character* button)
{
    kxswf::rect r;
    button->get_bound(&r);
    // The bounds are in the parent's space and the parent's matrix takes them to the stage,
    // measured in twentieths of a pixel: 480 by 320 pixels are 9600 by 6400. A button that starts
    // exactly at 9600 is off the screen, and so is an empty rectangle.
    if (kxswf::character* parent = button->get_parent())
        parent->get_world_matrix().transform(&r);
    return r.x_max > r.x_min && r.y_max > r.y_min && r.x_max > 0 && r.y_max > 0 && r.x_min < 480 * 20 &&
           r.y_min < 320 * 20;
}

//! The button and every clip above it take touches.
bool enabled(kxswf::character* button)
{
    // A button that is not a sprite has no enabled flag to ask for and counts as taking touches.
    kxswf::sprite_instance* sprite = asSprite(button);
    return !sprite || sprite->is_enabled();
}
} // namespace

void CheckControls(RuduVA& layer, const std::string& screen)
{
    const RuduVA::State* state = layer.GetCurrentState();
    kxswf::character* clip = state ? state->GetClip() : nullptr;
    if (!clip)
        return;
    // The screen shows when its clip and every clip above it do.
    for (kxswf::character* p = clip; p; p = p->get_parent())
        if (!p->get_visible())
            return;
    std::vector<kxswf::character*> buttons;
    collectButtons(clip, buttons);
    // Comes after the visibility tests, so a screen still hidden is not marked as checked and gets
    // its count once it shows.
    if (g_screensChecked.insert(screen).second) {
        drivefindings::ControlsFinding f;
        f.screen = screen;
        f.count = static_cast<int32_t>(buttons.size());
        drivefindings::Note(f);
    }
    using Seen = drivefindings::ControlFinding::Seen;
    auto note = [&screen](const std::string& path, Seen seen) {
        drivefindings::ControlFinding f;
        f.screen = screen;
        f.path = path;
        f.seen = seen;
        drivefindings::Note(f);
    };
    for (kxswf::character* b : buttons) {
        const std::string path = pathOf(b);
        // The name is stored only when the test before it holds. A button that is not blank now
        // can still be noted on a later pass, and one that slides in is listed below once it
        // reaches the screen.
        if (onlyItsFace(b) && g_blank.emplace(screen, path).second)
            note(path, Seen::Blank);
        const bool offered = enabled(b);
        if (onScreen(b) && g_listed.emplace(screen, path, offered).second)
            note(path, offered ? Seen::Offered : Seen::Greyed);
    }
}

bool TakesTouches(RuduVA& layer, const std::string& path)
{
    kxswf::character* c = layer.Find(path.c_str());
    return c && enabled(c);
}
