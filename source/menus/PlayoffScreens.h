// The playoff branch of the front-end menus: new or saved playoff, the round
// hub, and the bracket in three views.
#ifndef QBX_PLAYOFF_SCREENS_H_INCLUDED
#define QBX_PLAYOFF_SCREENS_H_INCLUDED

#include "AbstractMenu.h"
#include "MiniLogo.h"

class Playoff;

class PlayoffsMenu : public AbstractMenu
{
public:
    using AbstractMenu::AbstractMenu;
    void Show() override;
    void OnFSCommand(const char* command, const char* argument) override;
};

class PlayoffsMainMenu : public AbstractMenu
{
public:
    using AbstractMenu::AbstractMenu;
    ~PlayoffsMainMenu() override;
    void Show() override;
    void Hide() override;
    void OnFSCommand(const char* command, const char* argument) override;
    void RegisterDisplayCallback() override;
    static void CallbackEntry0(kxswf::render_state& state, void* screen);
    static void DeleteSaveGame(void* screen);

    vdr::video::ITexture* m_pBgLogo = nullptr;
    bool m_bSaveNeeded = false;

private:
    void ReleaseBackground();
};

class PlayoffTableMenu : public AbstractMenu
{
public:
    using AbstractMenu::AbstractMenu;
    void Show() override;
    void OnFSCommand(const char* command, const char* argument) override;
    void RegisterDisplayCallback() override;
    static void Callback(kxswf::render_state& state, void* screen);
    //! The team holding the bracket place of a clip named "C<c>R<r>T<t>",
    //! or the undecided logo for a place not decided or not in the bracket.
    static int BracketHolder(const Playoff& p, const char* clipName);

    int m_group = 0;
    MiniLogo m_logo;
};

#endif
