// The statistics branch of the front-end menus: the choice of a table and
// the eight best players of the user's team in it.
#ifndef QBX_STATISTICS_SCREENS_H_INCLUDED
#define QBX_STATISTICS_SCREENS_H_INCLUDED

#include "menulayer/AbstractMenu.h"

struct PlayerStats;
class PlayersStats;

class StatisticsMenu : public AbstractMenu
{
public:
    using AbstractMenu::AbstractMenu;
    void Show() override;
    void OnFSCommand(const char* command, const char* argument) override;
};

class StatInfoMenu : public AbstractMenu
{
public:
    enum
    {
        ROWS = 8,
        COLUMNS = 5
    };
    using AbstractMenu::AbstractMenu;
    void Show() override;
    void PrintEmptyTable();
    //! The rating of a passer, 0 without attempts.
    static float PasserRating(const PlayerStats& s);
    //! The view the tables read: the standalone playoff, the season, or the
    //! season's playoff once the user entered it.
    PlayersStats* Source() const;

    char m_cellName[100] = {};

private:
    void SetCell(int row, int column, const char* text);
};

#endif
