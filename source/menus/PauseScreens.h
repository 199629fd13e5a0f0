// The in-match menu's own screens: the main page with its time-out and
// replay buttons, both teams' match statistics with their logos, and the
// question before leaving the match.
#ifndef QBX_PAUSE_SCREENS_H_INCLUDED
#define QBX_PAUSE_SCREENS_H_INCLUDED

#include "menulayer/AbstractMenu.h"

class GSPauseMenu;
class Team;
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

class PauseMenu : public AbstractMenu
{
public:
    using AbstractMenu::AbstractMenu;
    void Show() override;
    void OnFSCommand(const char* command, const char* argument) override;
    //! The time-out and replay buttons enabled as the match allows.
    void FixEnabledButton();

    //! The rules themselves, from the match manager's state.
    static bool IsTimeoutAllowed();
    static bool IsReplayAllowed();

    bool m_bReplayEnabled = false;
    bool m_bTimeoutEnabled = false;
};

class TeamStatsMenu : public AbstractMenu
{
public:
    using AbstractMenu::AbstractMenu;
    ~TeamStatsMenu() override;
    void Show() override;
    void OnFSCommand(const char* command, const char* argument) override;
    void RegisterDisplayCallback() override;
    static void RenderLogo1(kxswf::render_state& state, void* screen);
    static void RenderLogo2(kxswf::render_state& state, void* screen);

    //! The left share of the possession in percent (the right is the rest);
    //! 0 and 0 when neither side had the ball.
    static void PossessionShares(int32_t left, int32_t right, int* leftShare, int* rightShare);
    //! A side's passing, rushing and total yards as the page shows them: each
    //! a whole number, the total the sum of the two others.
    struct Yards
    {
        int passing = 0, rushing = 0, total = 0;
    };
    static Yards YardsShown(const Team* team);
    //! Both sides' yards as the page shows them, the user's side first.
    static void YardsShownUserFirst(Yards out[2]);

    vdr::video::ITexture* m_pLogo1 = nullptr;
    vdr::video::ITexture* m_pLogo2 = nullptr;

private:
    void RenderLogo(const kxswf::render_state& state, vdr::video::ITexture* logo);
};

class ExitConfirmationMenu : public AbstractMenu
{
public:
    using AbstractMenu::AbstractMenu;
    void Show() override;
    void OnFSCommand(const char* command, const char* argument) override;
};

#endif
