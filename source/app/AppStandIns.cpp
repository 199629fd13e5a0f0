#include "AppStandIns.h"

#include <set>
#include <string>

#include <cmath>

#include "Application.h"
#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "Logs.h"
#include "UIOrientationBase.h"
#include "VideruroDevice.h"
#include "vdrTypes.h"

void LogStandIn(const char* what)
{
    static std::set<std::string> logged;
    if (!logged.insert(what).second)
        return;
    const std::string line = std::string("stand-in: ") + what;
    Logs::info(line.c_str());
}

namespace
{
vdr::scene::ICameraSceneNode* s_matchCameraNode = nullptr;
}

vdr::scene::ICameraSceneNode* GetMatchCameraNode()
{
    // Asked every frame: the log's look-up only once.
    static const bool logged = (LogStandIn("match camera"), true);
    (void)logged;
    return s_matchCameraNode;
}

void SetMatchCameraNode(vdr::scene::ICameraSceneNode* node)
{
    s_matchCameraNode = node;
}

vdr::core::position2d<int> SceneHelper::GetScreenCoordinatesFrom3DPosition(const vdr::core::vector3d<float>& p)
{
    LogStandIn("SceneHelper");
    const Application* app = Application::GetInstance();
    vdr::scene::ISceneManager* smgr = app->m_device ? app->m_device->getSceneManager() : nullptr;
    vdr::video::IVideoDriver* driver = app->m_device ? app->m_device->getVideoDriver() : nullptr;
    vdr::scene::ICameraSceneNode* camera = smgr ? smgr->getActiveCamera() : nullptr;
    if (!driver || !camera)
        return vdr::core::position2d<int>(-1000, -1000);

    // The camera's projection of the point, as the collision manager makes it.
    const vdr::core::rect<vdr::s32>& view = driver->getViewPort();
    const int halfW = (view.LowerRightCorner.X - view.UpperLeftCorner.X) / 2;
    const int halfH = (view.LowerRightCorner.Y - view.UpperLeftCorner.Y) / 2;
    const vdr::core::matrix4 m = camera->getProjectionMatrix() * camera->getViewMatrix();
    const float* e = m.pointer();
    const float tx = p.X * e[0] + p.Y * e[4] + p.Z * e[8] + e[12];
    const float ty = p.X * e[1] + p.Y * e[5] + p.Z * e[9] + e[13];
    const float tw = p.X * e[3] + p.Y * e[7] + p.Z * e[11] + e[15];
    if (tw < 0.0f)
        return vdr::core::position2d<int>(-10000, -10000);
    const float zDiv = tw == 0.0f ? 1.0f : 1.0f / tw;
    vdr::s32 sx = halfW + vdr::core::sat_cast<vdr::s32>(std::floor(static_cast<float>(halfW) * tx * zDiv + 0.5f));
    vdr::s32 sy = halfH - vdr::core::sat_cast<vdr::s32>(std::floor(static_cast<float>(halfH) * ty * zDiv + 0.5f));
    driver->Orientation3D_Internal2ScreenPos(sx, sy);

    // Then into the interface's landscape coordinates.
    Point2D<short> s(static_cast<short>(sx), static_cast<short>(sy));
    if (app->m_orientation)
        app->m_orientation->ConvertCoord(s);
    return vdr::core::position2d<int>(s.x, s.y);
}

void GSMenu::ctor(const StateMachine*)
{
    LogStandIn("GSMenu");
}
