/*
 * Answers false for every posted event, so the device goes on to hand the event to a scene
 * manager.
 */
#include "CDeviceStandIns.h"

namespace vdr
{
namespace gui
{

CGUIEnvironment::CGUIEnvironment(io::IFileSystem*, video::IVideoDriver*, IOSOperator*) : UserReceiver(nullptr)
{
}

bool CGUIEnvironment::postEventFromUser(const SEvent&)
{
    return false;
}

void CGUIEnvironment::setUserEventReceiver(IEventReceiver* evr)
{
    UserReceiver = evr;
}

} // namespace gui
} // namespace vdr
