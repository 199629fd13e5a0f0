#include "Shots.h"

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "app/Application.h"
#include "DriveEvents.h"
#include "DriveRaster.h"
#include "lib/drivefindings/Findings.h"
#include "MatchDrive.h"
#include "states/MatchQuery.h"

namespace
{
//! The names written so far.
std::set<std::string> g_shot;
//! A frame asked for whose moment is checked on the next pass, once it has
//! been drawn ("" none).
std::string g_checking;
//! The frame about to be drawn is written as a named frame.
bool g_capturing = false;

//! The match's named frame, with what it shows (the close-up's camera mode,
//! the count of the receiver icons; -1 for neither).
void noteShot(const std::string& name, bool written = true, int32_t cameraMode = -1, int32_t icons = -1)
{
    drivefindings::ShotFinding f;
    f.name = name;
    f.outcome = written ? drivefindings::ShotFinding::Outcome::Written : drivefindings::ShotFinding::Outcome::Failed;
    f.cameraMode = cameraMode;
    f.icons = icons;
    drivefindings::Note(f);
}

//! Asks for the frame about to be drawn as NAME.png, drawn in full; false
//! when that file is one the run reads.
bool capture(const std::string& name)
{
    const std::string path = ShotsFolder() + "/" + name + ".png";
    if (!FramePathFree(path))
        return false;
    Application::GetInstance()->CaptureFrameAs(path);
    g_capturing = true;
    return true;
}
} // namespace

void BeginShotFrame()
{
    g_capturing = false;
}

bool FrameAsked()
{
    return g_capturing;
}

bool ShotsWanted()
{
    return !ShotsFolder().empty();
}

void Shoot(const char* name)
{
    if (!ShotsWanted() || g_capturing || !g_shot.insert(name).second)
        return;
    noteShot(name, capture(name));
}

void ShootChecked(const char* name)
{
    if (!ShotsWanted() || g_capturing || !g_checking.empty() || !g_shot.insert(name).second)
        return;
    if (!capture(name)) {
        noteShot(name, false);
        return;
    }
    g_checking = name;
}

void CheckShot()
{
    if (g_checking.empty())
        return;
    const std::string name = g_checking;
    g_checking.clear();
    if (name == "tackle_closeup") {
        const int mode = MatchQuery::CurrentPlay().cameraMode;
        noteShot(name, true, mode);
        if (mode != CAM_CLOSE_UP_A && mode != CAM_CLOSE_UP_B)
            g_shot.erase(name);
        return;
    }
    const std::vector<MatchQuery::ReceiverIcon> shown = MatchQuery::ReceiverIcons().shown;
    noteShot(name, true, -1, static_cast<int32_t>(shown.size()));
    for (const MatchQuery::ReceiverIcon& icon : shown) {
        drivefindings::ReceiverIconFinding f;
        f.rect = {icon.rect.left, icon.rect.top, icon.rect.right, icon.rect.bottom};
        drivefindings::Note(f);
    }
    if (shown.empty())
        g_shot.erase(name);
}

void ShootLoading(long since)
{
    if (!ShotsWanted())
        return;
    if (since == 1)
        g_capturing = true;
    if (since == 2 && g_shot.insert("loading").second)
        noteShot("loading", WriteShownFrame(ShotsFolder() + "/loading.png"));
}
