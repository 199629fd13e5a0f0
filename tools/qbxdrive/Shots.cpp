#include "Shots.h"

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "app/Application.h"
#include "DriveEvents.h"
#include "DriveRaster.h"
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

//! Asks for the frame about to be drawn as NAME.png, drawn in full.
void capture(const std::string& name)
{
    Application::GetInstance()->CaptureFrameAs(ShotsFolder() + "/" + name + ".png");
    g_capturing = true;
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
    capture(name);
    std::printf("qbxdrive: frame %s\n", name);
}

void ShootChecked(const char* name)
{
    if (!ShotsWanted() || g_capturing || !g_checking.empty() || !g_shot.insert(name).second)
        return;
    capture(name);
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
        std::printf("qbxdrive: frame %s in camera mode %d\n", name.c_str(), mode);
        if (mode != CAM_CLOSE_UP_A && mode != CAM_CLOSE_UP_B)
            g_shot.erase(name);
        return;
    }
    const std::vector<MatchQuery::ReceiverIcon> shown = MatchQuery::ReceiverIcons().shown;
    std::printf("qbxdrive: frame %s with %zu receiver icons\n", name.c_str(), shown.size());
    for (const MatchQuery::ReceiverIcon& icon : shown)
        std::printf("qbxdrive: receiver icon %d %d %d %d\n", icon.rect.left, icon.rect.top, icon.rect.right,
                    icon.rect.bottom);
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
        std::printf("qbxdrive: frame loading%s\n", WriteShownFrame(ShotsFolder() + "/loading.png") ? "" : " failed");
}
