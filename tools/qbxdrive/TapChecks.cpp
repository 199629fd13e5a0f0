#include "TapChecks.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "ASprite.h"
#include "AppPath.h"
#include "ControlLabels.h"
#include "GSMenuPlayBook.h"
#include "ISceneNode.h"
#include "SceneHelper.h"
#include "SpinMenu.h"
#include "SpriteManager.h"

extern "C" void __real_SDL_GL_SwapBuffers(void);

namespace
{
using Painted = PaintedSprite;

//! The frame being painted, and the one on screen (painted before the last swap).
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

struct Hit
{
    std::string sheet;
    int32_t anim = -1;
    bool labelled = false;
};

//! The topmost painted frame of the frame on screen that shows a drawn pixel
//! within 3 pixels of (x, y), with the verdict on the part there; no sheet
//! for none.
Hit under(int x, int y)
{
    SpriteManager* sprites = SpriteManager::GetInstance();
    for (auto it = g_onScreen.rbegin(); it != g_onScreen.rend(); ++it) {
        const Painted& p = *it;
        if (p.alpha < 128 || !(p.scale > 0.0f))
            continue;
        const int32_t slot = slotOf(p.sheet);
        if (slot < 0)
            continue;
        const ASprite* sheet = sprites->Grab(slot);
        const controllabels::MeasuredFrame& frame = measured(slot, *sheet, p);
        sprites->Drop(slot);
        const int32_t u = static_cast<int32_t>(std::floor((x - p.x) / p.scale));
        const int32_t v = static_cast<int32_t>(std::floor((y - p.y) / p.scale));
        const int32_t part = frame.partAt(u, v);
        if (part < 0)
            continue;
        return {SpriteManager::SpriteFileName[slot].sheet, p.anim, frame.parts()[part].labelled};
    }
    return {};
}

//! The play call's current level shows a card of its cover flow at (x, y).
bool onCard(const GSMenuPlayBook* book, int x, int y)
{
    SpinMenu* menu = book ? book->GetMenu(book->GetLevel()) : nullptr;
    vdr::scene::ISceneNode* node = menu ? menu->GetCollideNode(x, y) : nullptr;
    return node && (node->getID() & SpinMenu::CARD_ID) && SceneHelper::IsNodeChildOf(menu->GetCurrentLayout(), node);
}
} // namespace

// Every frame the game presents ends with a buffer swap: what was painted
// since the last one is what the screen shows now.
extern "C" void __wrap_SDL_GL_SwapBuffers(void)
{
    __real_SDL_GL_SwapBuffers();
    g_onScreen.swap(g_painting);
    g_painting.clear();
}

void WatchPaintedSprites()
{
    ASprite::SetPaintListener(&painted);
}

const std::vector<PaintedSprite>& SpritesOnScreen()
{
    return g_onScreen;
}

void CheckTap(TapKind kind, const std::string& what, int x, int y, const std::string& state, const GSMenuPlayBook* book)
{
    if (kind == TapKind::Movie)
        return;
    std::string verdict;
    if (kind == TapKind::Card) {
        verdict = onCard(book, x, y) ? "on a card" : "on no card";
    } else {
        const Hit hit = under(x, y);
        const std::string on = "on " + hit.sheet + " animation " + std::to_string(hit.anim);
        if (kind == TapKind::Control)
            verdict = hit.sheet.empty() ? "on nothing drawn" : on + (hit.labelled ? ", labelled" : ", not labelled");
        else
            verdict = hit.labelled ? on + ", a control" : "clear of the controls";
    }
    static const char* const KINDS[] = {"control", "card", "screen"};
    std::printf("qbxdrive: tapped %s %d %d in %s for %s: %s\n", KINDS[static_cast<int>(kind)], x, y, state.c_str(),
                what.c_str(), verdict.c_str());
}
