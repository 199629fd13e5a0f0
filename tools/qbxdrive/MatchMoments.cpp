#include "MatchMoments.h"

#include "Hud.h"
#include "IMatchPresentation.h"
#include "MatchPresentation.h"
#include "Tutorial.h"

namespace
{
//! Frames a pop-up stays open (or opening) before it is framed.
constexpr int OPEN_FRAMES = 4;

struct Moment
{
    const char* name;
    int frames;
};

Moment g_moments[] = {
    {"touchdown", 0}, {"play_result", 0}, {"first_down", 0}, {"quick_time", 0}, {"tv_presentation", 0}};
} // namespace

const char* MomentOnScreen()
{
    const Hud* hud = Hud::GetInstance();
    MatchPresentation* presentation = dynamic_cast<MatchPresentation*>(IMatchPresentation::Get());
    auto popupOpen = [](int32_t state) { return state == Hud::POPUP_OPENING || state == Hud::POPUP_SHOWN; };
    const bool open[] = {presentation && presentation->GetTouchdownAnim().IsShown(), popupOpen(hud->m_textPopupState),
                         popupOpen(hud->m_firstDownPopupState), hud->m_qteState == 2, hud->IsTVPresVisible()};
    const char* due = nullptr;
    for (int i = 0; i < static_cast<int>(sizeof g_moments / sizeof g_moments[0]); ++i) {
        g_moments[i].frames = open[i] ? g_moments[i].frames + 1 : 0;
        if (!due && g_moments[i].frames >= OPEN_FRAMES)
            due = g_moments[i].name;
    }
    return due;
}
