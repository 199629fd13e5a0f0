// The season branch of the front-end menus: new or saved season, the week
// hub, the user's schedule three weeks to a page, and the division
// standings.
#ifndef QBX_SEASON_SCREENS_H_INCLUDED
#define QBX_SEASON_SCREENS_H_INCLUDED

#include <cstdint>
#include <functional>

#include "menulayer/AbstractMenu.h"
#include "MiniLogo.h"

namespace kxswf
{
struct render_state;
} // namespace kxswf
namespace vdr
{
namespace video
{
class ITexture;
} // namespace video
} // namespace vdr

//! What the competitions' and the settings' screens tell on the notice
//! screen when a save cannot be read or written (string ids).
enum : int32_t
{
    TEXT_SEASON_UNREAD = 102,
    TEXT_PLAYOFF_UNREAD = 103,
    TEXT_SEASON_UNSAVED = 104,
    TEXT_PLAYOFF_UNSAVED = 105,
    TEXT_SETTINGS_UNSAVED = 106
};

//! The hub of a running competition: the user team's background logo
//! behind the screen, and saving and quitting to the main menu (a save that
//! fails keeps the player on the hub and tells him).
class CompetitionHubMenu : public AbstractMenu
{
public:
    using AbstractMenu::AbstractMenu;
    ~CompetitionHubMenu() override;
    void Hide() override;
    void RegisterDisplayCallback() override;
    static void CallbackEntry0(kxswf::render_state& state, void* screen);

    vdr::video::ITexture* m_pBgLogo = nullptr;
    bool m_bSaveNeeded = false;

protected:
    //! Loads "bg_logo_<team>.png" unless a logo is loaded.
    void LoadBackground(int team);
    void ReleaseBackground();
    //! Every screen leaves; the main menu shows.
    void QuitToMainMenu();
    //! Save & Quit's save: made when the hub asks for it (`needed`) or when
    //! the last save of the file failed. True when nothing was to be written
    //! or the save succeeded.
    static bool SaveBeforeQuitting(bool needed, const char* file, const std::function<bool()>& save);
};

//! Tells on the notice screen, over the screen on top, that the last save of
//! the file (SeasonFilename, PlayoffFilename or GameSettingsFilename) failed,
//! so that the file holds an older state or none; false, with nothing shown,
//! when that save succeeded.
bool TellUnsaved(AbstractMenu* over, const char* file);

//! Greys the screen's Load button while there is no save to load (none was
//! made, or the one there was refused and set aside), and offers it again
//! once there is.
void OfferLoad(AbstractMenu* screen, bool saved);

//! The question before a new competition replaces a saved one: "Yes" goes
//! to team selection after the callback deletes the save, "No" back to the
//! asking screen.
void AskNewCompetition(AbstractMenu* asker, void (*deleteSave)(void*));

class SeasonMenu : public AbstractMenu
{
public:
    using AbstractMenu::AbstractMenu;
    void Show() override;
    void OnFSCommand(const char* command, const char* argument) override;
};

class SeasonWeekMenu : public CompetitionHubMenu
{
public:
    using CompetitionHubMenu::CompetitionHubMenu;
    void Show() override;
    void OnFSCommand(const char* command, const char* argument) override;
    static void DeleteSaveGame(void* screen);
};

class ScheduleMenu : public AbstractMenu
{
public:
    using AbstractMenu::AbstractMenu;
    void Show() override;
    void OnFSCommand(const char* command, const char* argument) override;
    void RegisterDisplayCallback() override;
    //! The logo of row n (1 to 4) of the page: the opponent or the blank.
    int RowLogo(int row) const;
    void FillRows();

    int m_firstWeek = 0;
    MiniLogo m_logo;
};

class StandingsMenu : public AbstractMenu
{
public:
    StandingsMenu(const char* name, StateBase* owner);
    void Show() override;
    void OnFSCommand(const char* command, const char* argument) override;
    void RegisterDisplayCallback() override;
    void SetNewDivisionValue();
    //! The team of rank i of the shown division, or -1.
    int RankTeam(int rank) const;

    MiniLogo m_logo;
    int m_conference = 0;
    int m_division = 0;
    const char* m_divisionNames[4] = {};
};

#endif
