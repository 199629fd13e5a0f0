/*
 * Restarts the step count on entry and reports each event handled.
 */
#include "GSTutorial.h"

void GSTutorial::ctor(const StateMachine*)
{
    m_step = 0;
}

bool GSTutorial::OnEvent(const vdr::SEvent&)
{
    return true;
}
