#ifndef VDR_I_GUI_ENVIRONMENT_H_INCLUDED
#define VDR_I_GUI_ENVIRONMENT_H_INCLUDED

#include "IEventReceiver.h"
#include "IReferenceCounted.h"

namespace vdr
{
namespace gui
{

//! The GUI environment: it sees every event the game did not absorb.
class IGUIEnvironment : public virtual IReferenceCounted
{
public:
    //! True when a GUI element absorbed the event.
    virtual bool postEventFromUser(const SEvent& event) = 0;
    //! The receiver to which GUI elements send their GUI events.
    virtual void setUserEventReceiver(IEventReceiver* evr) = 0;
    virtual ~IGUIEnvironment() {}
};

} // namespace gui
} // namespace vdr

#endif
