// The settings branch of the menus: the hub, the game settings (also the
// last step before a new season or playoff), sound with live preview, the
// tutorial and banner switches, and the news-feed switch. Each edits a
// working copy that only "SaveSettings" writes to the game settings.
#ifndef QBX_SETTINGS_SCREENS_H_INCLUDED
#define QBX_SETTINGS_SCREENS_H_INCLUDED

#include "menulayer/AbstractMenu.h"
#include "MainScreens.h"
#include "MiniLogo.h"

class SpriteAnim;
namespace kxswf
{
struct render_state;
} // namespace kxswf

class SettingsMenu : public AbstractMenu
{
public:
    using AbstractMenu::AbstractMenu;
    void Show() override;
    void Update() override;
    void GotFocus() override;
    void OnFSCommand(const char* command, const char* argument) override;

    bool m_bShowFeed = true;
    FeedThread m_feedThread;
};

class GameSettingsMenu : public AbstractMenu
{
public:
    GameSettingsMenu(const char* name, StateBase* owner);
    void Show() override;
    void OnFSCommand(const char* command, const char* argument) override;
    void RegisterDisplayCallback() override;
    void SaveSettings();
    static void CallbackEntry0(kxswf::render_state& state, void* screen);

    MiniLogo m_logo;
    int m_quarterLength = 0;
    const char* m_difficultyNames[3] = {};
    int m_difficulty = 0;
    int m_favoriteTeam = 0;
    bool m_bSaved = false;

private:
    void ShowValues();
    void Complete();
    void LeaveTheNewCompetitionsSteps();
};

class SoundSettingsMenu : public AbstractMenu
{
public:
    using AbstractMenu::AbstractMenu;
    void Show() override;
    void OnEvent(RazidaZO::Event& e) override;
    void OnFSCommand(const char* command, const char* argument) override;
    void ApplyTemporarySoundSettings();
    //! The slider clip of a dragged part's path: the path up to "btnSlider",
    //! without the separator before it; false when it has no "btnSlider".
    static bool GetBaseName(const char* path, char* out, int size);

    bool m_bSaved = false;
    char m_sliderPath[RazidaZO::PATH_SIZE] = {};
    bool m_bSoundOn = true;
    float m_musicVolume = 0.f;
    float m_sfxVolume = 0.f;
    float m_voiceVolume = 0.f;
    bool m_bDragStart = true;
    float m_lastDragX = 0.f;
    float m_lastDragY = 0.f;
    float m_dragFactor = 25.0f / 58.0f;

private:
    void ShowValues();
};

class OthersSettingsMenu : public AbstractMenu
{
public:
    using AbstractMenu::AbstractMenu;
    void Show() override;
    void OnFSCommand(const char* command, const char* argument) override;

    bool m_bTutorialChanged = false;
    bool m_bTutorialOn = false;
    bool m_bBannerOn = false;
    bool m_bSaved = false;
};

class RssSettingsMenu : public AbstractMenu
{
public:
    using AbstractMenu::AbstractMenu;
    void Show() override { Show2(true); }
    void Show2(bool withSwitch);
    void SetWidgetEnable(bool enable);
    void OnFSCommand(const char* command, const char* argument) override;

    bool m_bFeedOn = false;
    //! "SaveSettings" came: the pop that follows tells a failed save.
    bool m_bSaved = false;
};

#endif
