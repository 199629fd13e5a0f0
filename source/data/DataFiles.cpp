#include "DataFiles.h"

#include "GameplayManager.h"

#include "StringManager.h"
#include "TeamStatInfo.h"

#include <cstdio>
#include <cstring>

namespace DataFiles
{
namespace
{
using V = Values;
using K = Kind;

const Entry ENTRIES[] = {
    // Tables and their named constants.
    {"Gameplay_pyarray.bin", V::None, K::Table, "PyDataArrays"},
    {"Menu_pyarray.bin", V::None, K::Table, "PyDataArrays"},
    {"Playbook_pyarray.bin", V::None, K::Table, "PyDataArrays"},
    {"Playbook2_pyarray.bin", V::None, K::Table, "PyDataArrays"},
    {"Schedule_pyarray.bin", V::None, K::Table, "PyDataArrays"},
    {"Stats_pyarray.bin", V::None, K::Table, "PyDataArrays"},
    {"Res_pyarray.bin", V::None, K::Table, "PyDataArrays"},
    {"Res_pycst.bin", V::None, K::Constants, "PyDataConstants"},
    {"Gameplay_pycst.bin", V::None, K::Constants, "PyDataConstants"},
    {"Animation_pycst.bin", V::None, K::Constants, "PyDataConstants"},
    {"Menu_pycst.bin", V::None, K::Constants, "PyDataConstants"},
    {"System_pycst.bin", V::None, K::Constants, "PyDataConstants"},
    {"Schedule_pycst.bin", V::None, K::Constants, "PyDataConstants"},
    {"Localization_pycst.bin", V::None, K::Constants, "PyDataConstants"},
    {"Playbook_pycst.bin", V::None, K::Constants, "PyDataConstants"},
    {"spr_font_med_pycst.bin", V::None, K::Constants, "PyDataConstants"},
    {"spr_loading_tip_pycst.bin", V::None, K::Constants, "PyDataConstants"},
    {"spr_mini_logos_pycst.bin", V::None, K::Constants, "PyDataConstants"},
    {"spr_splash_pycst.bin", V::None, K::Constants, "PyDataConstants"},
    {"spr_exhibition_logos_pycst.bin", V::None, K::Constants, "PyDataConstants"},
    {"spr_playbook_module_pycst.bin", V::None, K::Constants, "PyDataConstants"},
    {"spr_maneuver_icons_pycst.bin", V::None, K::Constants, "PyDataConstants"},
    // String sheets: "<sheet>.<language>".
    {"menu.%s", V::Languages, K::Strings, "StringManager::loadPackSheet"},
    {"role.%s", V::Languages, K::Strings, "StringManager::loadPackSheet"},
    {"misc.%s", V::Languages, K::Strings, "StringManager::loadPackSheet"},
    // Sprite sheets.
    {"font_med.bsprite", V::None, K::Sprite, "SpriteManager"},
    {"maneuver_icons.bsprite", V::None, K::Sprite, "SpriteManager"},
    {"playbook_module.bsprite", V::None, K::Sprite, "SpriteManager"},
    {"splash.bsprite", V::None, K::Sprite, "SpriteManager"},
    {"exhibition_logos.bsprite", V::None, K::Sprite, "SpriteManager"},
    {"mini_logos.bsprite", V::None, K::Sprite, "SpriteManager"},
    {"loading_tip.bsprite", V::None, K::Sprite, "Hud::LoadTips"},
    {"gamepad.bsprite", V::None, K::Sprite, "GamePad"},
    // The sheets' pictures: the sheet's base name with ".png" (ASprite::loadPicture).
    {"font_med.png", V::None, K::Picture, "SpriteManager"},
    {"maneuver_icons.png", V::None, K::Picture, "SpriteManager"},
    {"playbook_module.png", V::None, K::Picture, "SpriteManager"},
    {"splash.png", V::None, K::Picture, "SpriteManager"},
    {"exhibition_logos.png", V::None, K::Picture, "SpriteManager"},
    {"mini_logos.png", V::None, K::Picture, "SpriteManager"},
    {"gamepad.png", V::None, K::Picture, "GamePad"},
    // Pictures.
    {"tavrolin_logo.png", V::None, K::Picture, "Application"},
    {"loading_tip%02d.png", V::Tips, K::Picture, "Hud::LoadTips"},
    {"tvp_unkwon.png", V::None, K::Picture, "HudPopups"},
    {"%s_home.tga", V::Teams, K::Picture, "Team::GetTeamTextureName"},
    {"%s_away.tga", V::Teams, K::Picture, "Team::GetTeamTextureName"},
    {"stadium_logo_%s.tga", V::Teams, K::Picture, "Stadium::LogoName"},
    {"blue_indicator_circle.tga", V::None, K::Picture, "Stadium"},
    {"blue_indicator_circle2.tga", V::None, K::Picture, "Stadium"},
    {"neutral_indicator_circle.tga", V::None, K::Picture, "Stadium"},
    {"target.tga", V::None, K::Picture, "Stadium"},
    {"arrow.tga", V::None, K::Picture, "Stadium"},
    {"arrow2.tga", V::None, K::Picture, "Stadium"},
    {"shadow.tga", V::None, K::Picture, "Stadium"},
    {"redArrowHead.tga", V::None, K::Picture, "Stadium::route arrows"},
    {"blueArrowHead.tga", V::None, K::Picture, "Stadium::route arrows"},
    // Scenes: the stadiums, the player models, the animation libraries, the cover flow.
    {"stadium_%s.bdae", V::Stadiums, K::Scene, "GameplayManager::LoadStadium"},
    {"model_reference_mid_100.bdae", V::None, K::Scene, "AnimatedModelScene"},
    {"model_reference_mid_250.bdae", V::None, K::Scene, "AnimatedModelScene"},
    {"model_reference_mid_400.bdae", V::None, K::Scene, "AnimatedModelScene"},
    {"model_reference_fat_100.bdae", V::None, K::Scene, "AnimatedModelScene"},
    {"model_reference_fat_250.bdae", V::None, K::Scene, "AnimatedModelScene"},
    {"model_reference_fat_400.bdae", V::None, K::Scene, "AnimatedModelScene"},
    {"mix_active_spin.bdae", V::None, K::Scene, "AnimatedModelScene"},
    {"mix_catch_360.bdae", V::None, K::Scene, "AnimatedModelScene"},
    {"mix_catch_curl_low.bdae", V::None, K::Scene, "AnimatedModelScene"},
    {"mix_catch_jump_onehand.bdae", V::None, K::Scene, "AnimatedModelScene"},
    {"mix_catch_leaping.bdae", V::None, K::Scene, "AnimatedModelScene"},
    {"mix_catch_regular.bdae", V::None, K::Scene, "AnimatedModelScene"},
    {"mix_gesture_touchdown.bdae", V::None, K::Scene, "AnimatedModelScene"},
    {"mix_qb.bdae", V::None, K::Scene, "AnimatedModelScene"},
    {"mix_qb_sack.bdae", V::None, K::Scene, "AnimatedModelScene"},
    {"mix_run_no_dummy.bdae", V::None, K::Scene, "AnimatedModelScene"},
    {"mix_run_with_dummy.bdae", V::None, K::Scene, "AnimatedModelScene"},
    {"mix_scrimmage.bdae", V::None, K::Scene, "AnimatedModelScene"},
    {"mix_spin.bdae", V::None, K::Scene, "AnimatedModelScene"},
    {"mix_spin2.bdae", V::None, K::Scene, "AnimatedModelScene"},
    {"mix_step.bdae", V::None, K::Scene, "AnimatedModelScene"},
    {"mix_step2.bdae", V::None, K::Scene, "AnimatedModelScene"},
    {"mix_transitions_stances.bdae", V::None, K::Scene, "AnimatedModelScene"},
    {"mix_truck.bdae", V::None, K::Scene, "AnimatedModelScene"},
    {"mix_truck2.bdae", V::None, K::Scene, "AnimatedModelScene"},
    {"mix_wrap_up_spoon.bdae", V::None, K::Scene, "AnimatedModelScene"},
    {"mis_tackle_1m.bdae", V::None, K::Scene, "AnimatedModelScene"},
    {"playbook_coverflow.bdae", V::None, K::Scene, "SpinMenu"},
    {"playbook_coverflow_2.bdae", V::None, K::Scene, "SpinMenu"},
    {"playbook_coverflow_3.bdae", V::None, K::Scene, "SpinMenu"},
    // The resource list, the intro movie.
    {"Res.array", V::None, K::ResourceList, "FileManager"},
    {"intro.m4v", V::None, K::Movie, "GSMoviePlayer"},
};

constexpr std::size_t ENTRY_COUNT = sizeof(ENTRIES) / sizeof(ENTRIES[0]);
} // namespace

const char* const WRITTEN[] = {"screenshot-%03d.png", nullptr};

const char* const SOUND_SUFFIXES[] = {"_wav", "_swav", nullptr};

const Entry* entries(std::size_t& count)
{
    count = ENTRY_COUNT;
    return ENTRIES;
}

const Entry* find(const char* pattern)
{
    if (!pattern)
        return nullptr;
    for (const Entry& e : ENTRIES)
        if (std::strcmp(e.pattern, pattern) == 0)
            return &e;
    return nullptr;
}

// Only the list's own patterns are expanded, so a name cannot be formed
// outside it (and no format text comes from elsewhere).
std::string format(const char* pattern, int value)
{
    if (!find(pattern))
        return std::string();
    char name[128];
    const int n = std::snprintf(name, sizeof name, pattern, value);
    return n > 0 && static_cast<std::size_t>(n) < sizeof name ? std::string(name) : std::string();
}

std::string format(const char* pattern, const char* value)
{
    if (!find(pattern))
        return std::string();
    char name[128];
    const int n = std::snprintf(name, sizeof name, pattern, value ? value : "");
    return n > 0 && static_cast<std::size_t>(n) < sizeof name ? std::string(name) : std::string();
}

std::vector<std::string> expand(const Entry& entry)
{
    std::vector<std::string> names;
    switch (entry.values) {
    case Values::None:
        names.emplace_back(entry.pattern);
        break;
    case Values::Teams:
        for (int t = 0; t < TeamStatInfos::COUNT; ++t) {
            const TeamStatInfo* row = TeamStatInfos::Get(t);
            if (row && row->shortName)
                names.push_back(format(entry.pattern, row->shortName));
        }
        break;
    case Values::Languages:
        for (int l = 0; l < StringManager::NUM_LANGUAGES; ++l)
            names.push_back(format(entry.pattern, StringManager::LANGUAGES[l]));
        break;
    case Values::Tips:
        for (int t = 0; t < TIP_COUNT; ++t)
            names.push_back(format(entry.pattern, t));
        break;
    case Values::Stadiums:
        for (int s = 0; s < GameplayManager::STADIUM_COUNT; ++s)
            names.push_back(format(entry.pattern, GameplayManager::GetStadiumName(s)));
        break;
    }
    return names;
}
} // namespace DataFiles
