/*
 * Plays the user's part for the driver: it sends mouse events to the game, finds the points to aim
 * them at, and sets up the run's folders. TapAt and Swipe push the press at once and queue the
 * rest, which PushDueMouse releases; waits are counted in its calls, so it belongs in each pass of
 * the main loop. The functions that find a centre return false and leave x and y alone when there
 * is nothing to tap. ChooseSaveFolder must run before the game reads QBX_SAVE_DIR.
 */
#include "DriveEvents.h"

#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <filesystem>
#include <system_error>
#include <typeinfo>
#include <vector>

#include "data/ASprite.h"
#include "app/Application.h"
#include "data/Arrays.h"
#include "menus/GSMenuPlayBook.h"
#include "presentation/Hud.h"
#include "states/MatchQuery.h"
#include "match/PlayerCmd.h"
#include "presentation/SpinMenu.h"
#include "presentation/SpriteIcon.h"
#include "data/SpriteManager.h"
#include "app/StateBase.h"

std::string StateName(const StateBase* s)
{
    if (!s)
        return "(none)";
    int status = 0;
    // typeid on the object itself gives its actual class, not StateBase. The demangled text is
    // allocated with malloc, so it is copied into name before being freed; on failure the raw name
    // is used and free receives null, which is allowed.
    char* demangled = abi::__cxa_demangle(typeid(*s).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeid(*s).name();
    std::free(demangled);
    return name;
}

void PushMouse(Uint8 type, int x, int y)
{
    SDL_Event ev = {};
    ev.type = type;
    // The game's picture is turned against SDL's window: the point (100, 40) becomes (280, 100). A
    // y above 320 or a negative x would wrap in the unsigned type.
    const Uint16 sdlX = static_cast<Uint16>(320 - y), sdlY = static_cast<Uint16>(x);
    if (type == SDL_MOUSEMOTION) {
        ev.motion.type = type;
        ev.motion.x = sdlX;
        ev.motion.y = sdlY;
    } else {
        ev.button.type = type;
        ev.button.button = SDL_BUTTON_LEFT;
        ev.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        ev.button.x = sdlX;
        ev.button.y = sdlY;
    }
    // SDL copies the event into its queue, so a local one will do.
    SDL_PushEvent(&ev);
}

namespace
{
struct QueuedMouse
{
    // Calls of PushDueMouse left before the event goes out.
    int passes;
    Uint8 type;
    int x, y;
};
std::vector<QueuedMouse> g_queued;
} // namespace

void QueueMouse(int passes, Uint8 type, int x, int y)
{
    g_queued.push_back({passes, type, x, y});
}

bool PushDueMouse()
{
    // Noted before the loop, so the call that sends the last event still returns true and the next
    // one false.
    const bool waiting = !g_queued.empty();
    for (size_t i = 0; i < g_queued.size();) {
        // A count of 2 goes out on the second call from now; counts of 1 and 0 both go out on the
        // next.
        if (--g_queued[i].passes <= 0) {
            PushMouse(g_queued[i].type, g_queued[i].x, g_queued[i].y);
            // Erasing moves the following event to index i, so i must not advance here or that
            // event would miss a count.
            g_queued.erase(g_queued.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    return waiting;
}

void TapAt(int x, int y)
{
    PushMouse(SDL_MOUSEMOTION, x, y);
    PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
    // The release follows on a later pass than the press. Another tap begun before then would put
    // its press ahead of this release.
    QueueMouse(2, SDL_MOUSEBUTTONUP, x, y);
}

void Swipe(int x, int y, int dx, int dy)
{
    PushMouse(SDL_MOUSEMOTION, x, y);
    PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
    // The drag is a single jump to the end point, and the button is let go there two calls after
    // it.
    QueueMouse(2, SDL_MOUSEMOTION, x + dx, y + dy);
    QueueMouse(4, SDL_MOUSEBUTTONUP, x + dx, y + dy);
}

bool PlayInFrontIsPass(const GSMenuPlayBook* book)
{
    const SpinMenu* plays = book ? book->GetMenu(GSMenuPlayBook::MENU_PLAY) : nullptr;
    if (!plays)
        return false;
    // The full play book names the formation by the groups chosen above; the
    // basic one keeps it beside each play.
    const int32_t formation = GSMenuPlayBook::m_mode == 1 ? GSMenuPlayBook::GetFormation() : plays->GetSelectedValue2();
    const int32_t play = GSMenuPlayBook::GetPlaycall(plays->GetSelectedValue());
    // Both values index tables below, so a negative one, or a formation past the end, is answered
    // as no pass.
    if (formation < 0 || formation >= static_cast<int32_t>(Arrays::Playbook::COUNT) || play < 0)
        return false;
    // A pass play: a post of it (the quarterback's) carries a pass command.
    const Structs::Formation& f = Arrays::Playbook::members[formation];
    for (uint32_t k = 0; k < f.postCount; ++k) {
        const Structs::PlayerPost& post = f.posts[k];
        // Posts can hold different numbers of play calls; one without this play is passed over.
        if (static_cast<uint32_t>(play) >= post.playCallCount)
            continue;
        const Structs::PlayCall& call = post.playCalls[play];
        for (uint32_t c = 0; c < call.commandCount; ++c)
            if (call.commands[c].type == PlayerCmd::TYPE_PASS)
                return true;
    }
    return false;
}

bool HudAnimCentre(int anim, int& x, int& y)
{
    SpriteManager* sprites = SpriteManager::GetInstance();
    if (!sprites->IsAllocated(0))
        return false;
    ASprite* sheet = sprites->Grab(0);
    const SpriteRect r = sheet->GetAnimFrameBoundingRect(anim, 0);
    // The rectangle was copied out, so the sheet can be given back here, ahead of the return for
    // an empty rectangle.
    sprites->Drop(0);
    if (r.right <= r.left || r.bottom <= r.top)
        return false;
    x = (r.left + r.right) / 2;
    y = (r.top + r.bottom) / 2;
    return true;
}

bool ButtonCentre(int button, int& x, int& y)
{
    SpriteRect r;
    if (!MatchControls::RowRect(button, r))
        return false;
    x = (r.left + r.right) / 2;
    y = (r.top + r.bottom) / 2;
    return true;
}

bool SnapButtonCentre(int& x, int& y)
{
    // Before the players are in place the button takes a press, but a player
    // sees nothing there to tap.
    const MatchQuery::Pad pad = MatchQuery::PadState();
    if (!pad.snapOffered)
        return false;
    const MatchQuery::Point c = pad.b.rect.centre();
    x = c.x;
    y = c.y;
    return true;
}

namespace
{
std::string g_saveFolder;
//! The fresh folder of the run, removed at its end; empty when the run was
//! given one.
std::string g_ownSaveFolder;

// Uses the error code form of remove_all, since an exception thrown at exit would end the program
// abnormally.
void removeOwnSaveFolder()
{
    std::error_code ec;
    if (!g_ownSaveFolder.empty())
        std::filesystem::remove_all(g_ownSaveFolder, ec);
}
} // namespace

void ChooseSaveFolder()
{
    // The first choice holds for the whole run; later calls change nothing.
    if (!g_saveFolder.empty())
        return;
    std::string folder;
    // A folder given by the user is not noted in g_ownSaveFolder, so it outlives the run.
    if (const char* given = std::getenv("QBXDRIVE_SAVE_DIR"); given && *given) {
        folder = given;
    } else {
        std::error_code ec;
        std::string tmpl = (std::filesystem::temp_directory_path(ec) / "qbxdrive-save-XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters in place. It is not called when
        // there is no temporary folder, as the template would then be relative to the current one.
        if (ec || !mkdtemp(&tmpl[0])) {
            // Never the user's saves: the game's own folder is replaced by one
            // that cannot be written, so every save fails and says so.
            std::printf("qbxdrive: no save folder of its own could be made: saves are off\n");
            setenv("QBX_SAVE_DIR", "/dev/null/qbxdrive", 1);
            g_saveFolder = "/dev/null/qbxdrive";
            return;
        }
        folder = tmpl;
        g_ownSaveFolder = folder;
        std::atexit(removeOwnSaveFolder);
    }
    // The 1 replaces a value the user's environment may already hold.
    setenv("QBX_SAVE_DIR", folder.c_str(), 1);
    g_saveFolder = folder;
    std::printf("qbxdrive: saves in %s\n", folder.c_str());
}

std::string SaveFilePath(const char* name)
{
    // Empty until ChooseSaveFolder has run, so a caller can tell that no folder is set.
    return g_saveFolder.empty() ? std::string() : g_saveFolder + "/" + name;
}

const std::string& ShotsFolder()
{
    // The variable is read at the first call and kept; unset and empty both give an empty string.
    static const std::string folder = [] {
        const char* v = std::getenv("QBXDRIVE_SHOTS");
        return std::string(v ? v : "");
    }();
    return folder;
}
