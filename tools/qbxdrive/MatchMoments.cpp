#include "MatchMoments.h"

#include "presentation/Hud.h"
#include "match/IMatchPresentation.h"
#include "states/MatchPresentation.h"
#include "presentation/Tutorial.h"

namespace
{
struct Moment
{
    const char* name;
    //! Frames it stays open (or opening) before it is framed: the HUD's text
    //! pop-ups as soon as they open, as their animations may end within a
    //! frame (the frame still shows the pop-up); the touchdown banner once it
    //! has slid in (its movie moves a frame an update, four of them sliding).
    int wait;
    int frames;
};

Moment g_moments[] = {
    {"touchdown", 6, 0}, {"play_result", 1, 0}, {"first_down", 1, 0}, {"quick_time", 4, 0}, {"tv_presentation", 4, 0}};

bool popupOpen(int32_t state)
{
    return state == Hud::POPUP_OPENING || state == Hud::POPUP_SHOWN;
}
} // namespace

const char* MomentOnScreen()
{
    const Hud* hud = Hud::GetInstance();
    MatchPresentation* presentation = dynamic_cast<MatchPresentation*>(IMatchPresentation::Get());
    const bool open[] = {presentation && presentation->GetTouchdownAnim().IsShown(), popupOpen(hud->m_textPopupState),
                         popupOpen(hud->m_firstDownPopupState), hud->m_qteState == 2, hud->IsTVPresVisible()};
    const char* due = nullptr;
    for (int i = 0; i < static_cast<int>(sizeof g_moments / sizeof g_moments[0]); ++i) {
        g_moments[i].frames = open[i] ? g_moments[i].frames + 1 : 0;
        if (!due && g_moments[i].frames >= g_moments[i].wait)
            due = g_moments[i].name;
    }
    return due;
}
