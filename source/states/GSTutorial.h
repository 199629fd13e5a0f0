#ifndef QBX_GS_TUTORIAL_H_INCLUDED
#define QBX_GS_TUTORIAL_H_INCLUDED

#include <cstdint>

#include "IEventReceiver.h"
#include "app/StateBase.h"

//! A development state that shows nothing and absorbs every engine event.
class GSTutorial : public StateBase, public vdr::IEventReceiver
{
public:
    void ctor(const StateMachine* sm) override;
    bool OnEvent(const vdr::SEvent& event) override;

    int32_t m_step = -1;
};

#endif
