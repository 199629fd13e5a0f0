#ifndef QBX_GS_SPLASH_H_INCLUDED
#define QBX_GS_SPLASH_H_INCLUDED

#include "app/StateBase.h"

//! Follows the intro movie: loads and applies the user's settings when it is
//! entered and switches to the front-end menu on its first update.
class GSSplash : public StateBase
{
public:
    void ctor(const StateMachine* sm) override;
    void update(StateMachine* sm, const FrameTime& frame) override;
};

#endif
