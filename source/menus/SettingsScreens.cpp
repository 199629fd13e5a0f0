/*
 * Runs the settings hub and its four editing screens on string commands sent by their movies. In
 * an editing screen, Show copies the stored settings into members and sets the controls to match,
 * and later commands or drags change those members. "SaveSettings" writes them into the
 * GameSettings that GameplayManager holds and asks SaveGame to store them. "PopMenu" comes as a
 * separate command, so m_bSaved carries the player's confirmation from one to the other. A failed
 * save is told after the pop, over the screen that then shows. In the game settings, that same pop
 * can instead create a season or playoff and open its hub.
 */
#include "SettingsScreens.h"

#include <cstdio>
#include <cstring>

#include "app/Application.h"
#include "app/DeviceDetection.h"
#include "GSMenu.h"
#include "match/GameplayManager.h"
#include "IVideoDriver.h"
#include "MainScreens.h"
#include "career/Playoff.h"
#include "career/SaveGame.h"
#include "career/Season.h"
#include "SeasonScreens.h"
#include "Audio/SoundIds.h"
#include "Audio/SoundManager.h"
#include "data/SpriteAnim.h"
#include "data/SpriteManager.h"

namespace
{

// A null `a` matches nothing, so handlers can pass a command or argument straight in; `b` must be
// a real string.
bool is(const char* a, const char* b)
{
    return a && std::strcmp(a, b) == 0;
}

// The live settings and not a copy: a write through this reference takes effect at once for every
// reader, while reaching the save file takes saveSettings().
GameSettings& settings()
{
    return GameplayManager::GetInstance()->m_settings;
}

void saveSettings()
{
    // Without a save service the settings stay changed in memory and nothing is written.
    if (SaveGame* saves = SaveGame::Service())
        saves->SaveGameSettings();
}

// After a screen whose settings the player confirmed has left (its movie
// pops it right after "SaveSettings"): a save that failed is told over what
// shows now, as a competition's is. The pause menu has no notice screen:
// there the log alone says it.
void tellUnsavedSettings(AbstractMenu* screen)
{
    if (dynamic_cast<GSMenu*>(screen->m_pOwner))
        TellUnsaved(screen, GameSettingsFilename);
}

// Unchecked cast, unlike the one in tellUnsavedSettings: call it only for a screen whose owner is
// a GSMenu.
GSMenu* frontEnd(AbstractMenu* screen)
{
    return static_cast<GSMenu*>(screen->m_pOwner);
}

// Steps a choice by one through 0..count-1, wrapping at both ends.
int step(int value, int count, bool up)
{
    // Going down adds count - 1 instead of subtracting 1, which keeps the left side of % from
    // turning negative: with count 3, down from 0 gives (0 + 2) % 3 = 2, and up from 2 gives 3 % 3
    // = 0. The value must already lie in 0..count-1.
    return (value + (up ? 1 : count - 1)) % count;
}

// Asked before a sample starts, so that a press and the release after it do not start the same
// sound twice over.
bool soundPlaying(int id)
{
    return SoundManager::GetInstance()->IsSoundPlaying(id, 0);
}
} // namespace

// Hub.

void SettingsMenu::Show()
{
    static const char* const fields[] = {"MenuTitle.text", "btnGameSettings.text", "btnSoundSettings.text",
                                         "btnOthersSettings.text", "btnRss.text"};
    // Paired by index with the fields above; both lists and the count passed to StandardShow must
    // change together.
    static const int32_t ids[] = {80, 57, 58, 59, 71};
    StandardShow(fields, ids, 5);
}

void SettingsMenu::Update()
{
    // The feed line moves only while this screen is updated; m_feedThread keeps its state between
    // calls.
    if (m_bShowFeed)
        MainMenu::UpdateFeedLine(this, m_feedThread);
}

void SettingsMenu::GotFocus()
{
    if (m_bShowFeed)
        m_pMenu->SetText("RssFeed1.value.text", "");
}

void SettingsMenu::OnFSCommand(const char* command, const char* argument)
{
    // The hub has no confirm step, so leaving it is what saves. The base class still receives the
    // command afterwards and does the actual pop.
    if (is(command, "PopMenu"))
        saveSettings();
    AbstractMenu::OnFSCommand(command, argument);
}

// Game settings.

GameSettingsMenu::GameSettingsMenu(const char* name, StateBase* owner) : AbstractMenu(name, owner)
{
    // String ids 93 to 95 belong to difficulties 0 to 2. The pointers are kept for the life of the
    // screen, not fetched again in Show.
    for (int i = 0; i < 3; ++i)
        m_difficultyNames[i] = MenuText(93 + i);
}

void GameSettingsMenu::Show()
{
    m_pMenu->SetVisible("QuarterLength", true);
    m_pMenu->SetVisible("Difficulty", true);
    // For a new competition the team has already been chosen on an earlier step, so the favourite
    // team row is hidden.
    const bool newCompetition = frontEnd(this)->m_bNewCompetition;
    m_pMenu->SetVisible("FavTeam", !newCompetition);
    m_pMenu->SetText("MenuTitle.text", MenuText(80));
    static const char* const fields[] = {"MenuTitle.text", "QuarterLength.title", "Difficulty.title", "FavTeam.title"};
    static const int32_t ids[] = {57, 97, 98, 99};
    for (int i = 0; i < 4; ++i)
        m_pMenu->SetText(fields[i], MenuText(ids[i]));
    const GameSettings& s = settings();
    // A stored value outside its range is shown as 0, for example a quarter length of 3. This
    // matters beyond display: m_difficulty indexes an array of three names, and step() needs a
    // value already in range. The stored value itself stays as it is until a save.
    m_quarterLength = s.quarterLength >= 0 && s.quarterLength <= 2 ? s.quarterLength : 0;
    m_difficulty = s.difficulty >= 0 && s.difficulty <= 2 ? s.difficulty : 0;
    m_favoriteTeam = s.favoriteTeam >= 0 && s.favoriteTeam <= 31 ? s.favoriteTeam : 0;
    ShowValues();
    m_pMenu->PreloadGlyphs();
    m_pMenu->PlayAnim(m_pMenu->Find("template"), "show");
}

// Writes the two text rows only. The favourite team appears as a logo, which the display callback
// draws from m_favoriteTeam.
void GameSettingsMenu::ShowValues()
{
    m_pMenu->FormatText("QuarterLength.value", "%d %s", GameSettings::GetPeriodLenght(m_quarterLength) / 60000,
                        MenuText(167));
    // A missing name becomes an empty string, since a null must not reach "%s".
    const char* name = m_difficultyNames[m_difficulty];
    m_pMenu->FormatText("Difficulty.value", "%s", name ? name : "");
}

void GameSettingsMenu::SaveSettings()
{
    GameSettings& s = settings();
    s.quarterLength = m_quarterLength;
    s.difficulty = m_difficulty;
    s.favoriteTeam = m_favoriteTeam;
    saveSettings();
}

//! A new season or playoff opens its hub over the game modes, as a running
//! one does when the front end comes back: the steps that made it (the team
//! choice, these settings, a confirmation) leave the stack unseen, so that
//! Back from the hub goes to the game modes instead of into them again.
void GameSettingsMenu::LeaveTheNewCompetitionsSteps()
{
    // Searches from the top for the nearest "GameModeMenu" and pops what lies above it. With the
    // mode screen at index 1 of a stack of four, popping stops at size 2. Complete goes on using
    // this screen after it has been popped here, so a pop must not destroy it.
    RuduVA2* layer = Menu();
    int modes = -1;
    for (int i = layer->GetStackSize() - 1; i >= 0 && modes < 0; --i)
        if (is(layer->GetStackState(i)->GetName(), "GameModeMenu"))
            modes = i;
    // Without a mode screen there is no place to stop, so the stack is left alone.
    if (modes < 0)
        return;
    while (layer->GetStackSize() > modes + 1)
        layer->PopMenu(false);
}

// Reached from "PopMenu" once "SaveSettings" has come. It either starts the competition chosen
// earlier or simply leaves the screen. The settings are stored first, so both paths report on a
// save already made.
void GameSettingsMenu::Complete()
{
    SaveSettings();
    GSMenu* fe = frontEnd(this);
    if (fe->m_bNewCompetition) {
        GameplayManager* gm = GameplayManager::GetInstance();
        // Needs both the mode and its object. The order below counts: the old steps are popped
        // before the hub is pushed, or the hub would be popped with them, and the notice comes
        // last so that it lies over the hub.
        if (fe->m_gameMode == GameplayManager::MODE_SEASON && gm->m_pSeason) {
            gm->m_matchInProgress = false;
            gm->m_pSeason->NewSeason(fe->m_userTeam, true);
            LeaveTheNewCompetitionsSteps();
            PushMenuWithSound("SeasonWeekMenu", true);
            // Its first save failed: the season runs, and the hub says so;
            // so it does, short of that, of the settings.
            if (!TellUnsaved(this, SeasonFilename))
                tellUnsavedSettings(this);
        } else if (fe->m_gameMode == GameplayManager::MODE_PLAYOFF && gm->m_pPlayoff) {
            gm->m_matchInProgress = false;
            gm->m_pPlayoff->NewPlayoff(fe->m_userTeam, true, nullptr);
            LeaveTheNewCompetitionsSteps();
            PushMenuWithSound("PlayoffsMainMenu", true);
            if (!TellUnsaved(this, PlayoffFilename))
                tellUnsavedSettings(this);
        }
        // Cleared so that the next visit to this screen edits settings in the ordinary way, with
        // the favourite team row shown again.
        fe->m_bNewCompetition = false;
    } else {
        PopMenu(true, true, true);
        tellUnsavedSettings(this);
    }
    // The screen object can be shown again; a flag left set would make a later Back count as a
    // confirmation.
    m_bSaved = false;
}

void GameSettingsMenu::OnFSCommand(const char* command, const char* argument)
{
    // Row commands read "<row>.btnHigher" or "<row>.btnLower". For "Difficulty.btnHigher", n is
    // 10, the dot stands at index 10 and the button name starts at index 11.
    static const char* const rows[] = {"QuarterLength", "Difficulty", "FavTeam"};
    for (int r = 0; r < 3; ++r) {
        const std::size_t n = std::strlen(rows[r]);
        // The null test must stay first, as the two after it read the string. Requiring the dot
        // keeps a longer name that merely begins with a row's name from matching.
        if (!command || std::strncmp(command, rows[r], n) != 0 || command[n] != '.')
            continue;
        const bool up = is(command + n + 1, "btnHigher");
        // A known row with another button is not handled here; break lets the command go on to the
        // chain below and so to the base class.
        if (!up && !is(command + n + 1, "btnLower"))
            break;
        int* value = r == 0 ? &m_quarterLength : (r == 1 ? &m_difficulty : &m_favoriteTeam);
        *value = step(*value, r == 2 ? 32 : 3, up);
        PlayMenuSound(SoundId::MENU_SLIDE);
        ShowValues();
        return;
    }
    // Only stores and notes the confirmation; the screen stays until the movie sends "PopMenu",
    // which then goes through Complete.
    if (is(command, "SaveSettings")) {
        SaveSettings();
        m_bSaved = true;
    } else if (is(command, "PopMenu")) {
        if (m_bSaved)
            Complete();
        else
            AbstractMenu::OnFSCommand(command, argument);
        return;
    } else if (is(command, "PopIGMenu")) {
        PlayMenuSound(SoundId::MENU_SELECT);
        Menu()->PopMenu(true);
        m_bSaved = false;
        return;
    } else if (is(command, "EnableBtn")) {
        // Any argument but "True", a null one included, disables both buttons.
        const bool enable = is(argument, "True");
        m_pMenu->SetEnabled(Path("btnOk"), enable);
        m_pMenu->SetEnabled(Path("btnBack"), enable);
        return;
    } else {
        AbstractMenu::OnFSCommand(command, argument);
        return;
    }
    ShowValues();
}

void GameSettingsMenu::RegisterDisplayCallback()
{
    m_pMenu->RegisterDisplayCallback("FavTeam.value", &GameSettingsMenu::CallbackEntry0, this);
}

// Static because the callback is registered as a plain function with the screen passed alongside.
// It reads the working value at each draw, so a changed team needs no further call to show.
void GameSettingsMenu::CallbackEntry0(kxswf::render_state& state, void* screen)
{
    GameSettingsMenu* self = static_cast<GameSettingsMenu*>(screen);
    self->m_logo.Draw(self->m_pDriver, state, self->m_favoriteTeam);
}

// Sound.

// The working values through the stored settings' own rule, at whole
// volume points.
void SoundSettingsMenu::ApplyTemporarySoundSettings()
{
    // Works on a copy, so the preview is heard while the stored settings stay untouched until
    // "SaveSettings". The casts drop the fraction just as ShowValues and the save do, so 57.9 is
    // heard, shown and stored as 57.
    GameSettings preview = settings();
    preview.soundOn = m_bSoundOn;
    preview.musicVolume = static_cast<int32_t>(m_musicVolume);
    preview.sfxVolume = static_cast<int32_t>(m_sfxVolume);
    preview.voiceVolume = static_cast<int32_t>(m_voiceVolume);
    preview.ApplySoundSettingsTo(SoundManager::GetInstance());
}

void SoundSettingsMenu::ShowValues()
{
    m_pMenu->FormatText("Music.value", "%d", static_cast<int>(m_musicVolume));
    m_pMenu->FormatText("Sfx.value", "%d", static_cast<int>(m_sfxVolume));
    m_pMenu->FormatText("Voice.value", "%d", static_cast<int>(m_voiceVolume));
}

void SoundSettingsMenu::Show()
{
    static const char* const fields[] = {"MenuTitle.text", "btSound.title", "btSound.value_off", "btSound.value_on",
                                         "Music.title",    "Sfx.title",     "Voice.title"};
    static const int32_t ids[] = {58, 60, 101, 100, 61, 62, 63};
    m_pMenu->SetText("MenuTitle.text", MenuText(80));
    for (int i = 0; i < 7; ++i)
        m_pMenu->SetText(fields[i], MenuText(ids[i]));
    const GameSettings& s = settings();
    m_bSoundOn = s.soundOn;
    m_musicVolume = static_cast<float>(s.musicVolume);
    m_sfxVolume = static_cast<float>(s.sfxVolume);
    m_voiceVolume = static_cast<float>(s.voiceVolume);
    m_pMenu->GotoFrame(Path("btSound"), m_bSoundOn ? "GotoOnEnd" : "GotoOffEnd", true);
    // A slider's clip is set by frame, with the volume itself as the frame number; OnEvent does
    // the same during a drag.
    m_pMenu->GotoFrame(Path("Music"), static_cast<int>(m_musicVolume), false);
    m_pMenu->GotoFrame(Path("Sfx"), static_cast<int>(m_sfxVolume), false);
    m_pMenu->GotoFrame(Path("Voice"), static_cast<int>(m_voiceVolume), false);
    ShowValues();
    m_pMenu->PreloadGlyphs();
    // Started only while the pause menu is open; "PopMenu" stops it under the same condition, and
    // the two must stay matched.
    if (GameplayManager::GetInstance()->m_pauseMenuOpen)
        PlayMenuSound(SoundId::MUSIC_TITLE);
    m_pMenu->PlayAnim(m_pMenu->Find("template"), "show");
}

// Turns "Menu.Sfx.btnSlider" into "Menu.Sfx". A path that starts with "btnSlider" gives an empty
// name and still true. On false, `out` is left unwritten.
bool SoundSettingsMenu::GetBaseName(const char* path, char* out, int size)
{
    if (!path || size <= 0)
        return false;
    const char* at = std::strstr(path, "btnSlider");
    if (!at)
        return false;
    std::size_t n = static_cast<std::size_t>(at - path);
    if (n > 0 && path[n - 1] == '.')
        --n;
    // One byte more than the name is needed for the terminator; a name that does not fit is
    // refused, not cut short.
    if (n + 1 > static_cast<std::size_t>(size))
        return false;
    std::memcpy(out, path, n);
    out[n] = '\0';
    return true;
}

void SoundSettingsMenu::OnEvent(RazidaZO::Event& e)
{
    const char* path = e.GetCharacterPath();
    if (e.m_type == RazidaZO::Event::EVENT_PRESS || e.m_type == RazidaZO::Event::EVENT_RELEASE) {
        if (std::strstr(path, "Sfx")) {
            if (!soundPlaying(SoundId::MENU_SELECT))
                PlayMenuSound(SoundId::MENU_SELECT);
        } else if (std::strstr(path, "Voice")) {
            if (!soundPlaying(SoundId::VOICE_PREVIEW))
                PlayMenuSound(SoundId::VOICE_PREVIEW);
        }
        // Makes the next drag event record its position only. Otherwise the distance from the end
        // of the last drag would be added to the volume as a jump.
        m_bDragStart = true;
        return;
    }
    if (e.m_type != RazidaZO::Event::EVENT_DRAG || !e.m_character)
        return;
    const kxswf::point world = RazidaZO::LocalToWorld(e.m_character, kxswf::point(e.m_x, e.m_y));
    const float x = world.x / 20.0f, y = world.y / 20.0f;
    if (m_bDragStart) {
        m_bDragStart = false;
        m_lastDragX = x;
        m_lastDragY = y;
        return;
    }
    // Volume follows the horizontal distance since the last event. With the factor of 25/58, a
    // move of 58 in these units changes it by 25 points, and a move of 1 by about 0.43; the
    // volumes are floats so that such small steps add up.
    const float d = (x - m_lastDragX) * m_dragFactor;
    m_lastDragX = x;
    m_lastDragY = y;
    float* volume = std::strstr(path, "Music")   ? &m_musicVolume
                    : std::strstr(path, "Sfx")   ? &m_sfxVolume
                    : std::strstr(path, "Voice") ? &m_voiceVolume
                                                 : nullptr;
    if (!volume)
        return;
    *volume += d;
    *volume = *volume < 0.f ? 0.f : (*volume > 100.f ? 100.f : *volume);
    if (GetBaseName(path, m_sliderPath, static_cast<int>(sizeof m_sliderPath)))
        m_pMenu->GotoFrame(m_sliderPath, static_cast<int>(*volume), false);
    ApplyTemporarySoundSettings();
    ShowValues();
}

void SoundSettingsMenu::OnFSCommand(const char* command, const char* argument)
{
    GameSettings& s = settings();
    if (is(command, "SwitchSound")) {
        // The state flips only when no switch animation is running; "AnimEnd" opens the switch
        // again. Presses in between leave the state as it is, which keeps it in step with the
        // movie.
        if (!m_bInTransition) {
            m_pMenu->GotoFrame(Path("btSound"), m_bSoundOn ? "GotoOff" : "GotoOn", true);
            m_bInTransition = true;
            m_bSoundOn = !m_bSoundOn;
        }
        // Tests the state after the flip: switching on gives a sample, switching off cuts one
        // still playing.
        if (m_bSoundOn) {
            if (!soundPlaying(SoundId::MENU_SELECT))
                PlayMenuSound(SoundId::MENU_SELECT);
        } else {
            SoundManager::GetInstance()->Stop(SoundId::MENU_SELECT, 0);
        }
        ApplyTemporarySoundSettings();
    } else if (is(command, "SaveSettings")) {
        s.soundOn = m_bSoundOn;
        s.musicVolume = static_cast<int32_t>(m_musicVolume);
        s.sfxVolume = static_cast<int32_t>(m_sfxVolume);
        s.voiceVolume = static_cast<int32_t>(m_voiceVolume);
        m_bSaved = true;
        saveSettings();
        ApplyTemporarySoundSettings();
    } else if (is(command, "AnimEnd")) {
        m_bInTransition = false;
    } else if (is(command, "PopMenu")) {
        if (GameplayManager::GetInstance()->m_pauseMenuOpen)
            SoundManager::GetInstance()->Stop(SoundId::MUSIC_TITLE, 0);
        // Goes back to the stored settings, which drops a preview that was not confirmed. After
        // "SaveSettings" they already equal the working values.
        s.ApplySoundSettings(false);
        PlayMenuSound(m_bSaved ? SoundId::MENU_SELECT : SoundId::MENU_BACK);
        Menu()->PopMenu(true);
        if (m_bSaved)
            tellUnsavedSettings(this);
        m_bSaved = false;
    } else {
        AbstractMenu::OnFSCommand(command, argument);
    }
}

// Tutorial and banners.

void OthersSettingsMenu::Show()
{
    m_bSaved = false;
    static const char* const fields[] = {"MenuTitle.text",    "Tutorial.title",  "Tutorial.value_off",
                                         "Tutorial.value_on", "Vibration.title", "Vibration.value_off",
                                         "Vibration.value_on"};
    static const int32_t ids[] = {59, 147, 101, 100, 67, 101, 100};
    m_pMenu->SetText("MenuTitle.text", MenuText(80));
    for (int i = 0; i < 7; ++i)
        m_pMenu->SetText(fields[i], MenuText(ids[i]));
    m_pMenu->SetVisible(Path("Vibration"), DeviceDetection::GetModel() != 1);
    m_bTutorialChanged = false;
    const GameSettings& s = settings();
    // The tutorial counts as on while at least one step has not been shown, and as off once all
    // have.
    m_bTutorialOn = false;
    for (bool shown : s.tutorialStepShown)
        if (!shown)
            m_bTutorialOn = true;
    // The row named Vibration is backed by vibrationOn and drives the banner messages.
    m_bBannerOn = s.vibrationOn;
    m_pMenu->GotoFrame(Path("Tutorial"), m_bTutorialOn ? "GotoOnEnd" : "GotoOffEnd", true);
    m_pMenu->GotoFrame(Path("Vibration"), m_bBannerOn ? "GotoOnEnd" : "GotoOffEnd", true);
    m_pMenu->PreloadGlyphs();
    m_pMenu->PlayAnim(m_pMenu->Find("template"), "show");
}

void OthersSettingsMenu::OnFSCommand(const char* command, const char* argument)
{
    GameSettings& s = settings();
    if (is(command, "SwitchTutorial")) {
        if (!m_bInTransition) {
            m_pMenu->GotoFrame(Path("Tutorial"), m_bTutorialOn ? "GotoOff" : "GotoOn", true);
            // One flag serves both switches of this screen, so while one is animating the other
            // does not flip either.
            m_bInTransition = true;
            m_bTutorialOn = !m_bTutorialOn;
        }
        m_bTutorialChanged = true;
        PlayMenuSound(SoundId::MENU_SLIDE);
    } else if (is(command, "SwitchVibration")) {
        if (!m_bInTransition) {
            m_pMenu->GotoFrame(Path("Vibration"), m_bBannerOn ? "GotoOff" : "GotoOn", true);
            m_bInTransition = true;
            m_bBannerOn = !m_bBannerOn;
            Application::GetInstance()->EnableBannerMessage(m_bBannerOn);
        }
        PlayMenuSound(SoundId::MENU_SLIDE);
    } else if (is(command, "SaveSettings")) {
        // Written only if the tutorial switch was used. With two steps shown and one not, the
        // switch reads on; saving without this test would mark all three as not shown and lose the
        // player's progress.
        if (m_bTutorialChanged)
            for (bool& shown : s.tutorialStepShown)
                shown = !m_bTutorialOn;
        s.vibrationOn = m_bBannerOn;
        saveSettings();
        Application::GetInstance()->EnableBannerMessage(s.vibrationOn);
        m_bSaved = true;
    } else if (is(command, "AnimEnd")) {
        m_bInTransition = false;
    } else if (is(command, "PopMenu")) {
        PopMenu(m_bSaved, true, true);
        // m_bSaved is not cleared here as on the other screens; Show resets it.
        if (m_bSaved)
            tellUnsavedSettings(this);
    } else {
        AbstractMenu::OnFSCommand(command, argument);
    }
}

// News feed.

void RssSettingsMenu::SetWidgetEnable(bool enable)
{
    // The two groups are opposites: while the warning is up only Yes and No respond, otherwise
    // only the switch, Back and OK do.
    m_pMenu->SetEnabled(Path("RSSSwitch"), enable);
    m_pMenu->SetEnabled(Path("btnBack"), enable);
    m_pMenu->SetEnabled(Path("btnOk"), enable);
    m_pMenu->SetEnabled(Path("btnYes"), !enable);
    m_pMenu->SetEnabled(Path("btnNo"), !enable);
}

void RssSettingsMenu::Show2(bool withSwitch)
{
    SetWidgetEnable(true);
    static const char* const fields[] = {"MenuTitle.text",     "RSSSwitch.title", "RSSSwitch.value_off",
                                         "RSSSwitch.value_on", "btnYes.text",     "btnNo.text",
                                         "rss_warning"};
    static const int32_t ids[] = {90, 72, 101, 100, 69, 70, 162};
    for (int i = 0; i < 7; ++i)
        m_pMenu->SetText(fields[i], MenuText(ids[i]));
    // After the warning is answered the texts and buttons are restored but the switch is not
    // reloaded, since that would replace the player's unsaved choice with the stored one.
    if (!withSwitch)
        return;
    m_bFeedOn = settings().rssFeedOn;
    m_pMenu->GotoFrame(Path("RSSSwitch"), m_bFeedOn ? "GotoOnEnd" : "GotoOffEnd", true);
}

void RssSettingsMenu::OnFSCommand(const char* command, const char* argument)
{
    if (is(command, "SwitchRSSFeed")) {
        // Switching off happens at once. Switching on only opens the warning, and m_bFeedOn stays
        // false until "Yes" arrives.
        if (m_bFeedOn) {
            if (!m_bInTransition) {
                m_pMenu->GotoFrame(Path("RSSSwitch"), "GotoOff", true);
                m_bInTransition = true;
                m_bFeedOn = false;
            }
        } else {
            m_pMenu->PlayAnim(m_name, "showPOP");
            SetWidgetEnable(false);
        }
        PlayMenuSound(SoundId::MENU_SLIDE);
    } else if (is(command, "Yes") || is(command, "No")) {
        if (is(command, "Yes") && !m_bFeedOn && !m_bInTransition) {
            m_pMenu->GotoFrame(Path("RSSSwitch"), "GotoOn", true);
            m_bInTransition = true;
            m_bFeedOn = true;
        } else if (is(command, "No") && m_bFeedOn && !m_bInTransition) {
            m_pMenu->GotoFrame(Path("RSSSwitch"), "GotoOff", true);
            m_bFeedOn = false;
        }
        m_pMenu->PlayAnim(m_name, "show");
        Show2(false);
    } else if (is(command, "SaveSettings")) {
        settings().rssFeedOn = m_bFeedOn;
        saveSettings();
        m_bSaved = true;
    } else if (is(command, "PopMenu")) {
        // The base class pops the screen first, so that a notice lands on what shows afterwards;
        // m_bSaved is read before it is cleared for the next visit.
        AbstractMenu::OnFSCommand(command, argument);
        if (m_bSaved)
            tellUnsavedSettings(this);
        m_bSaved = false;
    } else if (is(command, "AnimEnd")) {
        m_bInTransition = false;
    } else {
        AbstractMenu::OnFSCommand(command, argument);
    }
}
