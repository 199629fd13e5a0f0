#ifndef QBX_IUPDATABLE_H_INCLUDED
#define QBX_IUPDATABLE_H_INCLUDED

#include "FrameTime.h"

//! An object updated once per running frame, in registration order.
class IUpdatable
{
public:
    virtual ~IUpdatable() {}
    //! dt: the frame time in milliseconds.
    virtual void update(double dt) = 0;
    //! The whole frame, as the application measured it. Objects that need no
    //! more than the unscaled frame time keep this default.
    virtual void updateFrame(const FrameTime& frame) { update(static_cast<double>(frame.dt)); }
};

#endif
