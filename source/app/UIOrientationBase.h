#ifndef QBX_UI_ORIENTATION_BASE_H_INCLUDED
#define QBX_UI_ORIENTATION_BASE_H_INCLUDED

#include <cstdint>

#include "IUpdatable.h"
#include "Point2D.h"

namespace vdr
{
namespace video
{
class IVideoDriver;
}
namespace scene
{
class ISceneManager;
class ICameraSceneNode;
} // namespace scene
} // namespace vdr

//! The interface orientation: which way the game's screen is turned.
class UIOrientationBase : public IUpdatable
{
public:
    enum UIInterfaceOrientation : int32_t
    {
        ORIENTATION_0 = 0,
        ORIENTATION_1 = 1
    };

    ~UIOrientationBase() override {}

    void update(double dt) override;
    //! Stores the orientation at once.
    virtual void SetUIOrientation(UIInterfaceOrientation o);
    virtual UIInterfaceOrientation GetUIOrientation() const;
    //! Screen to interface coordinates, in place.
    virtual void ConvertCoord(Point2D<short>& p) const = 0;
    //! Interface to screen coordinates, in place.
    virtual void InverseConvertCoord(Point2D<short>& p) const = 0;

    //! Turns the camera's projection a quarter turn, +90 degrees when
    //! positive, -90 otherwise, for a picture in the turned render target's
    //! aspect: a camera of another aspect first takes that one (which
    //! rebuilds its projection from its own values). Null does nothing.
    static void TurnProjection(vdr::scene::ICameraSceneNode* camera, bool positive);

    UIInterfaceOrientation m_orientation = ORIENTATION_0;
    //! Written by the match state: requests wait while it is false.
    bool m_enabled = true;
};

//! The orientation of the handheld: a request is applied by the next update
//! while enabled, turning the driver's 2D orientation and the active camera's
//! projection.
class UIOrientationIPhone : public UIOrientationBase
{
public:
    UIOrientationIPhone();

    void update(double dt) override;
    //! A request, applied by the first update while enabled.
    void SetUIOrientation(UIInterfaceOrientation o) override;
    void ConvertCoord(Point2D<short>& p) const override;
    void InverseConvertCoord(Point2D<short>& p) const override;

    //! Applies o now, on the application's driver and scene manager.
    void _SetUIOrientation(UIInterfaceOrientation o);
    //! Applies o now on these (either may be null, then its part is skipped).
    void _SetUIOrientation(UIInterfaceOrientation o, vdr::video::IVideoDriver* driver, vdr::scene::ISceneManager* smgr);

    int32_t m_requested = 0;
    bool m_pending = false;
};

#endif
