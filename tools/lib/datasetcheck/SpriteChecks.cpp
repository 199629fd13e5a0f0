// The data set's sprite sheets and pictures against what the game draws of
// them: the animations and frames it asks for, their modules inside the
// sheet's picture, the match's controls labelled and as large as a fingertip,
// the pictures drawn at a fixed size.
#include "FileChecks.h"

#include "data/ASprite.h"
#include "data/Arrays.h"
#include "lib/controllabels/ControlLabels.h"
#include "IImage.h"
#include "TouchSizes.h"

#include <cstring>
#include <set>

namespace datacheck
{
namespace
{
// What the game draws of its sprite sheets and pictures, from the code that
// draws them. A sheet: the animations it asks for by number, as ranges
// ("188-190 207"), each of which must exist and show something of the
// sheet's picture with its first frame (buttons are found by that extent);
// those the game means to draw blank need only exist. The play-call sheet
// draws frames by the keys of the play-call tables instead. Every module must
// lie inside the sheet's picture. The controls of the match (what a player
// taps, as the game declares them: MatchControls.h) must show, in every
// frame, what they do: a label or a pictogram on each control they draw,
// never a plain shape (ControlLabels.h).
struct SheetUse
{
    const char* sheet;
    const char* picture;
    const char* anims;
    const char* blank;
    bool playCallKeys;
};

const SheetUse SHEETS[] = {
    // The HUD's sheet: the large, medium and small fonts 0-93, 94-187 and
    // 259-352 (the pop-up text, the game clock and TV roles, the player
    // names; Hud::GetFontInfo), the pop-up 188-190, the pad's base and knob
    // 191-192 (DPadController), the kick gauges 193-200 (GSKick), the score
    // board by quarter 201-205, the pause button 207-208, the play call's
    // titles and buttons 211-217 and sides 410-411 (GSMenuPlayBook), the
    // digits 218-237, downs, goal and inches 253-258, the team marks 374-405,
    // the replay's exit 406-407 (GSActionReplay), the field-half arrows
    // 412-413, the selector arrows 414-421 (GSGameplayHud), the coin call and
    // the kick-off choice 423-426, 428-429, 431-440 (GSPresentation). Its
    // controls: MatchControls.h.
    {controllabels::HUD_SHEET, "font_med.png", "0-205 207-208 211-237 253-352 374-407 410-421 423-426 428-429 431-440",
     "", false},
    // Play and receiver icons, quick-time panels, tutorial icons, results,
    // the TV strip and the cards of the 32 teams. Its controls: MatchControls.h.
    {controllabels::ICONS_SHEET, "maneuver_icons.png", "4-12 14-24 28-58 60 62 64 66 68-107", "", false},
    // The cards of the cover-flow menus.
    {"playbook_module.bsprite", "playbook_module.png", "", "", true},
    // The loading animation, the call to tap, the roster editor's loading (Hud::SetSplashAnim).
    {"splash.bsprite", "splash.png", "1-3", "", false},
    // The team selection's and match-up's logo of each team (TeamSelectionMenu, VsMenu).
    {"exhibition_logos.bsprite", "exhibition_logos.png", "0-31", "", false},
    // The mini logos: each team's and the undecided place's (33), and the
    // blank logo of a week without a game (32) (schedule, standings, bracket,
    // game settings).
    {"mini_logos.bsprite", "mini_logos.png", "0-31 33", "32", false},
    // The loading tip, over each tip picture (Hud::LoadTips).
    {"loading_tip.bsprite", "loading_tip00.png", "1", "", false},
    {"gamepad.bsprite", "gamepad.png", "", "", false},
};

// The pictures the game draws whole or by a fixed rectangle, at that size.
struct PictureUse
{
    const char* pattern;
    int width, height;
};

const PictureUse PICTURES[] = {
    {"tavrolin_logo.png", 480, 320},   // Application: the whole screen
    {"loading_tip%02d.png", 480, 320}, // the loading tip, the help pages
    {"bg_logo_%s.png", 480, 320},      // the hubs' background logo: (0, 0)-(480, 320)
    {"stadium_bg_%s%s.png", 480, 320}, // the play call's background
    {"tl_%s.png", 256, 256},           // GSSummary: (0, 0)-(256, 256)
    {"ts_%s.png", 128, 128},           // the statistics pages: (0, 0)-(128, 128)
    {"roster_%s_%s_%s.png", 100, 160}, // the player page: (0, 0)-(100, 160)
    {"roster_unkwon.png", 100, 160},
    {"tvp_%s_%s_%s.png", 50, 70}, // the TV presentation's head-shots: (0, 0)-(50, 70)
    {"tvp_unkwon.png", 50, 70},
};

// Loads a picture with the loader the engine's video driver uses for its
// extension (the driver itself needs a display, which the checker does not);
// null when it does not decode.
vdr::video::IImage* loadImage(const std::string& name, const std::vector<uint8_t>& bytes)
{
    return controllabels::decodeImage(name, bytes);
}
} // namespace

Picture checkPicture(const std::string& name, const std::vector<uint8_t>& bytes)
{
    Picture p;
    vdr::video::IImage* image = loadImage(name, bytes);
    if (image) {
        p.width = image->getDimension().Width;
        p.height = image->getDimension().Height;
        image->drop();
    } else {
        p.why = bytes.empty() ? "empty" : "does not decode as a picture";
    }
    return p;
}

namespace
{
// True when frame `f` places a module; with a picture, one that shows a
// pixel of it that is not transparent.
bool framePaints(const ASpriteData& sprite, int32_t frame, const vdr::video::IImage* picture)
{
    if (frame < 0 || frame >= sprite.count(ASpriteData::FRAMES))
        return false;
    const ASpriteData::Frame f = sprite.frame(frame);
    if (f.count <= 0)
        return false;
    if (!picture)
        return true;
    for (int32_t i = 0; i < f.count; ++i) {
        const ASpriteData::FModule fm = sprite.fmodule(f.firstFModule + i);
        // A frame placed inside the frame is taken as shown.
        if ((fm.flags & ASpriteData::FM_SUBFRAME) || fm.id >= sprite.count(ASpriteData::MODULES))
            return true;
        const ASpriteData::Module m = sprite.module(fm.id);
        for (int32_t y = m.y; y < m.y + m.height; ++y)
            for (int32_t x = m.x; x < m.x + m.width; ++x)
                if (x >= 0 && y >= 0 && picture->getPixel(x, y).getAlpha() != 0)
                    return true;
    }
    return false;
}

// True when animation `anim` exists and its first frame places a module;
// with a picture, when one of its frames shows a pixel of it that is not
// transparent (an opening may begin with an empty frame).
bool paintsSomething(const ASpriteData& sprite, int32_t anim, const vdr::video::IImage* picture)
{
    if (anim < 0 || anim >= sprite.count(ASpriteData::ANIMS))
        return false;
    const ASpriteData::Anim a = sprite.anim(anim);
    if (a.count <= 0)
        return false;
    if (!picture)
        return framePaints(sprite, sprite.aframe(a.firstAFrame).frame, nullptr);
    for (int32_t i = 0; i < a.count; ++i)
        if (framePaints(sprite, sprite.aframe(a.firstAFrame + i).frame, picture))
            return true;
    return false;
}

// The keys the play-call menus turn into cards: the kind menu's two and every
// group, variant and picture of both play-call tables (-1 lists nothing).
std::set<int32_t> playCallKeys()
{
    std::set<int32_t> keys = {0, 1};
    auto add = [&keys](const Structs::FormationInfo* table, uint32_t count) {
        for (uint32_t i = 0; i < count; ++i)
            for (int32_t key : {table[i].menuFormation, table[i].menuVariant, table[i].playPicture})
                if (key != -1)
                    keys.insert(key);
    };
    add(Arrays::FormationInfoArray::members, Arrays::FormationInfoArray::COUNT);
    add(Arrays::BasicFormationInfoArray::members, Arrays::BasicFormationInfoArray::COUNT);
    return keys;
}

// The modules of a sheet that reach outside its picture, as "module N".
std::string modulesOutside(const ASpriteData& sprite, const Picture& picture)
{
    std::string outside;
    for (int32_t m = 0; m < sprite.count(ASpriteData::MODULES); ++m) {
        const ASpriteData::Module mod = sprite.module(m);
        if (mod.x < 0 || mod.y < 0 || mod.x + mod.width > picture.width || mod.y + mod.height > picture.height)
            outside += (outside.empty() ? "" : " ") + std::to_string(m);
    }
    return outside;
}

// The animations that fail `shows`, as "N N".
template <class Shows>
std::string failingAnims(const std::vector<int32_t>& anims, Shows shows)
{
    std::string failing;
    for (int32_t anim : anims)
        if (!shows(anim))
            failing += (failing.empty() ? "" : " ") + std::to_string(anim);
    return failing;
}

// The same of the ranges ("188-190 207").
template <class Shows>
std::string failingAnims(const char* ranges, Shows shows)
{
    return failingAnims(controllabels::animsOf(ranges), shows);
}
} // namespace

std::string checkSprite(const std::string& folder, const std::vector<uint8_t>& bytes, const char* pattern)
{
    const ASpriteData sprite(bytes.data(), bytes.size());
    const char* why = nullptr;
    if (!sprite.validate(&why))
        return std::string("is no sprite sheet") + (why ? std::string(": ") + why : std::string());
    const SheetUse* use = nullptr;
    for (const SheetUse& s : SHEETS)
        if (std::strcmp(s.sheet, pattern) == 0)
            use = &s;
    if (!use)
        return "";
    std::vector<uint8_t> pictureBytes;
    vdr::video::IImage* picture =
        readAll(folder + use->picture, pictureBytes) ? loadImage(use->picture, pictureBytes) : nullptr;
    std::vector<std::string> faults;
    const std::string lacking =
        failingAnims(use->anims, [&](int32_t a) { return paintsSomething(sprite, a, nullptr); });
    if (!lacking.empty())
        faults.push_back("lacks the animations " + lacking);
    const std::string empty = failingAnims(use->anims, [&](int32_t a) {
        return !paintsSomething(sprite, a, nullptr) || paintsSomething(sprite, a, picture);
    });
    if (picture && !empty.empty())
        faults.push_back("shows nothing of " + std::string(use->picture) + " for the animations " + empty);
    const std::string blank = failingAnims(use->blank, [&](int32_t a) { return paintsSomething(sprite, a, nullptr); });
    if (!blank.empty())
        faults.push_back("lacks the blank animations " + blank);
    std::string cards;
    if (use->playCallKeys)
        for (int32_t key : playCallKeys())
            if (key < 0 || key >= sprite.count(ASpriteData::FRAMES) || sprite.frame(key).count <= 0)
                cards += (cards.empty() ? "" : " ") + std::to_string(key);
    if (!cards.empty())
        faults.push_back("lacks the frames " + cards + " of the play-call keys");
    if (picture) {
        const Picture size{"", picture->getDimension().Width, picture->getDimension().Height};
        const std::string outside = modulesOutside(sprite, size);
        if (!outside.empty())
            faults.push_back("places the modules " + outside + " outside " + use->picture);
        controllabels::Picture pixels;
        const std::vector<int32_t> controls = controllabels::labelledAnims(use->sheet);
        const std::string plain =
            controllabels::pictureOf(picture, pixels)
                ? failingAnims(controls, [&](int32_t a) { return controllabels::animLabelled(sprite, pixels, a); })
                : failingAnims(controls, [](int32_t) { return false; });
        if (!plain.empty())
            faults.push_back("shows no label or pictogram on its controls " + plain + " (a plain shape or none)");
        const std::string away =
            std::strcmp(use->sheet, controllabels::HUD_SHEET) == 0 ? controllabels::buttonsAway(sprite, pixels) : "";
        if (!away.empty())
            faults.push_back("draws the buttons of the button table away from where their touch acts: " + away);
        picture->drop();
    }
    std::string all;
    for (const std::string& f : faults)
        all += (all.empty() ? "" : "; ") + f;
    return all;
}

// A picture the game draws at a fixed size that has another one.
std::string checkPictureSize(const Picture& p, const char* pattern)
{
    for (const PictureUse& use : PICTURES)
        if (std::strcmp(use.pattern, pattern) == 0 && (p.width != use.width || p.height != use.height))
            return "is " + std::to_string(p.width) + " x " + std::to_string(p.height) + ", drawn at " +
                   std::to_string(use.width) + " x " + std::to_string(use.height);
    return "";
}

// The match's sprite controls, each as large as a fingertip (TouchSizes.h),
// from the two sheets that draw them and the button table as loaded. A sheet
// that is missing or unsound is reported with its file.
void checkMatchTouchSizes(const std::string& folder, Report& report)
{
    std::vector<uint8_t> hudBytes, iconBytes;
    if (!readAll(folder + "font_med.bsprite", hudBytes) || !readAll(folder + "maneuver_icons.bsprite", iconBytes))
        return;
    const ASpriteData hud(hudBytes.data(), hudBytes.size()), icons(iconBytes.data(), iconBytes.size());
    if (!hud.validate(nullptr) || !icons.validate(nullptr))
        return;
    for (const std::string& f : touchsizes::smallControls(hud, icons))
        report.faults.push_back(f);
}
} // namespace datacheck
