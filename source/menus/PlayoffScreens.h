// The playoff branch of the front-end menus: new or saved playoff, the round
// hub, and the bracket in three views.
#ifndef QBX_PLAYOFF_SCREENS_H_INCLUDED
#define QBX_PLAYOFF_SCREENS_H_INCLUDED

#include "menulayer/AbstractMenu.h"
#include "MiniLogo.h"
#include "SeasonScreens.h"

class Playoff;

class PlayoffsMenu : public AbstractMenu
{
public:
    using AbstractMenu::AbstractMenu;
    void Show() override;
    void OnFSCommand(const char* command, const char* argument) override;
};

class PlayoffsMainMenu : public CompetitionHubMenu
{
public:
    using CompetitionHubMenu::CompetitionHubMenu;
    void Show() override;
    void OnFSCommand(const char* command, const char* argument) override;
    static void DeleteSaveGame(void* screen);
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
