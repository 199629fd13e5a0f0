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
    TurnProjection(camera, o != ORIENTATION_0);
}

void UIOrientationBase::TurnProjection(vdr::scene::ICameraSceneNode* camera, bool positive)
{
    if (!camera)
        return;
    // The turn lays the render target's width along the screen's height, so
    // the picture takes the turned target's aspect: the camera's own, that of
    // the portrait target, would stretch it across by the square of the
    // target's aspect. A camera that has it already keeps its projection, so
    // that turning twice turns by half a circle.
    vdr::scene::ISceneManager* smgr = camera->getSceneManager();
    if (vdr::video::IVideoDriver* driver = smgr ? smgr->getVideoDriver() : nullptr) {
        const vdr::core::dimension2d<vdr::s32>& size = driver->getCurrentRenderTargetSize();
        if (size.Width > 0 && size.Height > 0) {
            const float turned = static_cast<float>(size.Height) / static_cast<float>(size.Width);
            if (camera->getAspectRatio() != turned)
                camera->setAspectRatio(turned);
        }
    }

    const float s = positive ? 1.0f : -1.0f;
    vdr::core::matrix4 r(vdr::core::matrix4::EM4CONST_NOTHING);
    float* m = r.pointer();
    m[0] = COS_90;
    m[1] = s;
    m[4] = -s;
    m[5] = COS_90;
    m[10] = 1.0f;
    m[15] = 1.0f;
    const vdr::core::matrix4& p = camera->getProjectionMatrix();
    camera->setProjectionMatrix(p.hasIdentityFlag() ? r : r * p, false);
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
