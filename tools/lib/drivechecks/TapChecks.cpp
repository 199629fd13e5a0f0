#include "TapChecks.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include "data/ASprite.h"
#include "app/program/AppPath.h"
#include "lib/controllabels/ControlLabels.h"
#include "menus/GSMenuPlayBook.h"
#include "ISceneNode.h"
#include "menulayer/RazidaZO.h"
#include "presentation/SceneHelper.h"
#include "presentation/SpinMenu.h"
#include "data/SpriteManager.h"

namespace drivechecks
{
using drivefindings::Meets;
using drivefindings::Note;
using drivefindings::TapFinding;
using drivefindings::TapKind;

namespace
{
using Painted = PaintedSprite;

//! The frame being painted, and the one on screen (painted in the last pass).
std::vector<Painted> g_painting, g_onScreen;

void painted(const ASprite& sheet, int32_t anim, int32_t aframe, int32_t x, int32_t y, uint32_t flags, float scale,
             uint8_t alpha)
{
    g_painting.push_back({&sheet, anim, aframe, x, y, flags, scale, alpha});
}

//! The sprite manager's slot that holds the sheet now, -1 for none.
int32_t slotOf(const ASprite* sheet)
{
    SpriteManager* sprites = SpriteManager::GetInstance();
    for (int32_t slot = 0; slot < SpriteManager::SLOT_COUNT; ++slot) {
        if (!sprites->IsAllocated(slot))
            continue;
        const bool held = sprites->Grab(slot) == sheet;
        sprites->Drop(slot);
        if (held)
            return slot;
    }
    return -1;
}

//! The sheet file's name without its extension ("font_med").
std::string baseName(int32_t slot)
{
    const char* sheet = SpriteManager::SpriteFileName[slot].sheet;
    const char* dot = std::strchr(sheet + 1, '.');
    return dot ? std::string(sheet, static_cast<std::size_t>(dot - sheet)) : std::string(sheet);
}

//! The slot's picture as the game reads it from its folder, decoded once.
const controllabels::Picture& pictureOf(int32_t slot)
{
    static std::map<int32_t, controllabels::Picture> pictures;
    auto found = pictures.find(slot);
    if (found == pictures.end()) {
        const char* named = SpriteManager::SpriteFileName[slot].image;
        const std::string file = named ? std::string(named) : baseName(slot) + ".png";
        controllabels::Picture picture;
        if (!controllabels::loadPicture(std::string(g_appPath) + file, picture))
            std::printf("qbxdrive: the picture %s of the sheet in slot %d does not decode\n", file.c_str(),
                        static_cast<int>(slot));
        found = pictures.emplace(slot, std::move(picture)).first;
    }
    return found->second;
}

//! A painted frame composed and measured, once per slot, animation, frame and flags.
const controllabels::MeasuredFrame& measured(int32_t slot, const ASprite& sheet, const Painted& p)
{
    typedef std::tuple<int32_t, int32_t, int32_t, uint32_t> Key;
    static std::map<Key, std::unique_ptr<controllabels::MeasuredFrame>> frames;
    const Key key(slot, p.anim, p.aframe, p.flags);
    auto found = frames.find(key);
    if (found == frames.end()) {
        controllabels::Composed composed =
            controllabels::composeAFrame(sheet.data(), pictureOf(slot), p.anim, p.aframe, p.flags);
        found = frames.emplace(key, std::make_unique<controllabels::MeasuredFrame>(std::move(composed))).first;
    }
    return *found->second;
}

//! The frames of the frame on screen, measured, in painting order; the names
//! of their sheets.
std::vector<controllabels::OnScreen> onScreen()
{
    SpriteManager* sprites = SpriteManager::GetInstance();
    std::vector<controllabels::OnScreen> screen;
    for (const Painted& p : g_onScreen) {
        const int32_t slot = slotOf(p.sheet);
        if (slot < 0 || !(p.scale > 0.0f))
            continue;
        const ASprite* sheet = sprites->Grab(slot);
        controllabels::OnScreen on;
        on.sheet = SpriteManager::SpriteFileName[slot].sheet;
        on.anim = p.anim;
        on.x = p.x;
        on.y = p.y;
        on.scale = p.scale;
        on.faint = p.alpha < 128;
        on.frame = &measured(slot, *sheet, p);
        sprites->Drop(slot);
        screen.push_back(on);
    }
    return screen;
}

//! The play call's current level shows a card of its cover flow at (x, y).
bool onCard(const GSMenuPlayBook* book, int x, int y)
{
    SpinMenu* menu = book ? book->GetMenu(book->GetLevel()) : nullptr;
    vdr::scene::ISceneNode* node = menu ? menu->GetCollideNode(x, y) : nullptr;
    return node && (node->getID() & SpinMenu::CARD_ID) && SceneHelper::IsNodeChildOf(menu->GetCurrentLayout(), node);
}
} // namespace

void NoteFrameShown(const std::string& state)
{
    g_onScreen.swap(g_painting);
    g_painting.clear();
    // The slots of the frame's sheets, looked up once a frame: a sheet is
    // named by its slot, whose file is fixed.
    static std::map<std::string, std::set<std::pair<int32_t, int32_t>>> noted;
    std::set<std::pair<int32_t, int32_t>>& seen = noted[state];
    std::vector<std::pair<const ASprite*, int32_t>> slots;
    for (const Painted& p : g_onScreen) {
        auto found = std::find_if(slots.begin(), slots.end(), [&p](const auto& s) { return s.first == p.sheet; });
        if (found == slots.end())
            found = slots.insert(slots.end(), {p.sheet, slotOf(p.sheet)});
        if (found->second < 0 || !seen.emplace(found->second, p.anim).second)
            continue;
        drivefindings::PaintedFinding f;
        f.state = state;
        f.sheet = SpriteManager::SpriteFileName[found->second].sheet;
        f.anim = p.anim;
        Note(f);
    }
}

void WatchPaintedSprites()
{
    ASprite::SetPaintListener(&painted);
}

const std::vector<PaintedSprite>& SpritesOnScreen()
{
    return g_onScreen;
}

void CheckTap(TapKind kind, const std::string& what, int x, int y, const std::string& state, const GSMenuPlayBook* book,
              const RazidaZO* movie)
{
    TapFinding f;
    f.kind = kind;
    f.x = x;
    f.y = y;
    f.state = state;
    f.what = what;
    if (kind == TapKind::Movie) {
        // What the menu layer would hand the touch to, on the movie as shown.
        kxswf::character* target = movie ? movie->TouchTargetAt(static_cast<float>(x), static_cast<float>(y)) : nullptr;
        f.meets = target ? Meets::OnButton : Meets::NoButton;
        if (target) {
            char path[RazidaZO::PATH_SIZE];
            RazidaZOCharacterPath(target, path, static_cast<int>(sizeof path));
            f.sheet = path[0] ? path : "(unnamed)";
        }
        Note(f);
        return;
    }
    if (kind == TapKind::Card) {
        f.meets = onCard(book, x, y) ? Meets::OnCard : Meets::NoCard;
        Note(f);
        return;
    }
    // What a control is comes from where the game takes its touch, not from
    // what it shows.
    const std::vector<controllabels::OnScreen> screen = onScreen();
    const controllabels::TapMeets meets = controllabels::tapMeets(screen, x, y);
    const int32_t met = meets.control >= 0 ? meets.control : kind == TapKind::Control ? meets.drawn : -1;
    if (met >= 0) {
        const controllabels::OnScreen& p = screen[static_cast<std::size_t>(met)];
        f.sheet = p.sheet;
        f.anim = p.anim;
    }
    if (kind == TapKind::Screen)
        f.meets = meets.control >= 0 ? Meets::OnControl : Meets::Clear;
    else if (meets.control >= 0)
        f.meets = meets.labelled ? Meets::Labelled : Meets::NotLabelled;
    else
        f.meets = meets.drawn >= 0 ? Meets::NoControl : Meets::NothingDrawn;
    Note(f);
}

} // namespace drivechecks
