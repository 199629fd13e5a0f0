// Choosing teams from a strip of logos that follows the finger and coasts
// after a fling, and the match-up screen of the next season or playoff game.
#ifndef QBX_TEAM_SCREENS_H_INCLUDED
#define QBX_TEAM_SCREENS_H_INCLUDED

#include <cstdint>
#include <deque>

#include "menulayer/AbstractMenu.h"
#include "app/IEvent.h"

class SpriteAnim;
namespace kxswf
{
struct render_state;
} // namespace kxswf

//! The strip's motion: drag samples make the fling speed; a slow strip
//! settles on the nearest item.
class ScrollingManager
{
public:
    void MoveEvent(int16_t delta, float factor);
    void AddSpeedToQueue(int16_t delta, float factor);
    //! One frame of motion; moves the index as items pass the centre and
    //! returns the offset from the rest position.
    int ManageScrolling(int& index, int count, int itemSize);

    int16_t m_maxQueue = 10;
    bool m_bTouching = false;
    bool m_bScrolling = false;
    int m_offset = 0;
    float m_minSpeed = 2.0f;
    float m_maxSpeed = 30.0f;
    float m_speed = 0.0f;
    std::deque<int16_t> m_speedQueue;
};

class TeamSelectionMenu : public AbstractMenu, public IEventReceiver
{
public:
    enum
    {
        TEAM_COUNT = 32,
        ITEM_SIZE = 176,
        STRIP_BOTTOM = 214,
        //! The crests' row: their top, and their side (the middle crest is
        //! drawn from ITEM_SIZE across, its neighbours beside it).
        CREST_TOP = 81,
        CREST_SIZE = 128,
        //! Pixels a finger may move in the strip and still make a tap.
        TAP_SLOP = 10
    };

    TeamSelectionMenu(const char* name, StateBase* owner);
    ~TeamSelectionMenu() override;
    void Show() override;
    void Hide() override;
    void GotFocus() override;
    void LostFocus() override;
    void Update() override;
    void OnFSCommand(const char* command, const char* argument) override;
    void RegisterDisplayCallback() override;
    void onEvent(IEvent* event, const EventManager* manager) override;
    void SetTitleText();
    void SetSelectionText();
    //! The side a tap at (x, y) chooses: -1 on the crest left of the middle
    //! one, 1 on the crest right of it, 0 elsewhere.
    static int CrestSideAt(int x, int y);
    static void CallbackEntry(kxswf::render_state& state, void* screen);

    bool m_bChoosingOpponent = false;
    int m_team = 0;
    SpriteAnim* m_pLogos = nullptr;
    ScrollingManager m_scroller;

private:
    void Attach(bool on);
    void ReplayShow();

    //! The touch in progress began in the strip; how far it has moved.
    bool m_bTapInStrip = false;
    int m_tapTravel = 0;
};

class VsMenu : public AbstractMenu
{
public:
    VsMenu(const char* name, StateBase* owner);
    ~VsMenu() override;
    void Show() override;
    void OnFSCommand(const char* command, const char* argument) override;
    void RegisterDisplayCallback() override;
    static void CallbackLogo0(kxswf::render_state& state, void* screen);
    static void CallbackLogo1(kxswf::render_state& state, void* screen);
    //! The ending of a day's ordinal in the date line: "st", "nd", "rd" or
    //! "th" (1st, 2nd, 3rd, 4th, 11th to 13th, 21st ...).
    static const char* DayOrdinalSuffix(int day);
    //! The teams the two logos show (-1: none).
    int UserTeam() const;
    int OpponentTeam() const;

    SpriteAnim* m_pLogo = nullptr;

private:
    void DrawLogo(kxswf::render_state& state, int team);
};

#endif
