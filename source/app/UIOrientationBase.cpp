#include "UIOrientationBase.h"

#include "Application.h"
#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "VideruroDevice.h"
#include "matrix4.h"

namespace
{
constexpr short SCREEN_SHORT = 320;
constexpr short SCREEN_LONG = 480;
//! The float cosine of 90 degrees.
constexpr float COS_90 = -4.371139e-8f;
} // namespace

void UIOrientationBase::update(double) {}

void UIOrientationBase::SetUIOrientation(UIInterfaceOrientation o)
{
    m_orientation = o;
}

UIOrientationBase::UIInterfaceOrientation UIOrientationBase::GetUIOrientation() const
{
    return m_orientation;
}

UIOrientationIPhone::UIOrientationIPhone() {}

void UIOrientationIPhone::SetUIOrientation(UIInterfaceOrientation o)
{
    m_requested = o;
    m_pending = true;
}

void UIOrientationIPhone::update(double)
{
    if (!m_pending || !m_enabled)
        return;
    _SetUIOrientation(static_cast<UIInterfaceOrientation>(m_requested));
    m_pending = false;
}

void UIOrientationIPhone::_SetUIOrientation(UIInterfaceOrientation o)
{
    vdr::VideruroDevice* device = Application::GetInstance()->m_device;
    _SetUIOrientation(o, device ? device->getVideoDriver() : nullptr, device ? device->getSceneManager() : nullptr);
}

void UIOrientationIPhone::_SetUIOrientation(UIInterfaceOrientation o, vdr::video::IVideoDriver* driver,
                                            vdr::scene::ISceneManager* smgr)
{
    UIOrientationBase::SetUIOrientation(o);
    if (driver) {
        if (o == ORIENTATION_0)
            driver->setOrthoOrientation(vdr::video::EOO_270);
        else if (o == ORIENTATION_1)
            driver->setOrthoOrientation(vdr::video::EOO_90);
    }
    vdr::scene::ICameraSceneNode* camera = smgr ? smgr->getActiveCamera() : nullptr;
    if (!camera)
        return;

    // Re-setting the camera's own values rebuilds its projection without any
    // earlier turn.
    camera->setFOV(camera->getFOV());
    camera->setNearValue(camera->getNearValue());
    camera->setFarValue(camera->getFarValue());

    const float s = o == ORIENTATION_0 ? -1.0f : 1.0f;
    vdr::core::matrix4 r;
    r.makeIdentity();
    float* m = r.pointer();
    m[0] = COS_90;
    m[1] = s;
    m[4] = -s;
    m[5] = COS_90;
    camera->setProjectionMatrix(r * camera->getProjectionMatrix(), false);
}

void UIOrientationIPhone::ConvertCoord(Point2D<short>& p) const
{
    const short x = p.x, y = p.y;
    if (m_orientation == ORIENTATION_1) {
        p.x = static_cast<short>(SCREEN_LONG - y);
        p.y = x;
    } else {
        p.x = y;
        p.y = static_cast<short>(SCREEN_SHORT - x);
    }
}

void UIOrientationIPhone::InverseConvertCoord(Point2D<short>& p) const
{
    const short x = p.x, y = p.y;
    if (m_orientation == ORIENTATION_1) {
        p.x = y;
        p.y = static_cast<short>(SCREEN_LONG - x);
    } else {
        p.x = static_cast<short>(SCREEN_SHORT - y);
        p.y = x;
    }
}
