/*
 * Turns a HUD animation or button number into screen coordinates and sends the timed touch through
 * Tap, which checks and logs it; Drag does both itself.
 */
#include "MatchTaps.h"

#include <cstdio>
#include <string>

#include "DriveEvents.h"
#include "MatchDrive.h"
#include "menulayer/RuduVA.h"
#include "ScreenChecks.h"
#include "lib/drivechecks/TapChecks.h"

void Tap(drivefindings::TapKind kind, const char* what, int x, int y)
{
    RuduVA* movie = nullptr;
    // Other kinds leave movie null.
    if (kind == drivefindings::TapKind::Movie)
        ScreenOnTop(&movie);
    drivechecks::CheckTap(kind, what, x, y, Run().state, nullptr, movie);
    TapAt(x, y);
    std::printf("qbxdrive: tap %d %d in %s\n", x, y, Run().state.c_str());
}

void Drag(const GSMenuPlayBook* book, int x, int y, int dx, int dy)
{
    drivechecks::CheckTap(drivefindings::TapKind::Card, "the cards", x, y, Run().state, book);
    Swipe(x, y, dx, dy);
    std::printf("qbxdrive: drag %d %d by %d %d in %s\n", x, y, dx, dy, Run().state.c_str());
}

bool TapAnim(int anim, long period)
{
    int x = 0, y = 0;
    if (!HudAnimCentre(anim, x, y))
        return false;
    // Period must not be zero; with 30, the taps fall at since 29, 59 and so on.
    if (Run().since % period == period - 1)
        Tap(drivefindings::TapKind::Control, ("animation " + std::to_string(anim)).c_str(), x, y);
    // True means the animation has a centre, not that this pass tapped.
    return true;
}

void TapButton(int button, long period)
{
    int x = 0, y = 0;
    // Without a centre the due tap is skipped, and the caller isn't told.
    if (Run().since % period == period - 1 && ButtonCentre(button, x, y))
        Tap(drivefindings::TapKind::Control, ("button " + std::to_string(button)).c_str(), x, y);
}
