#ifndef VDR_I_OS_OPERATOR_H_INCLUDED
#define VDR_I_OS_OPERATOR_H_INCLUDED

#include "IReferenceCounted.h"
#include "vdrTypes.h"

namespace vdr
{

//! Operating-system services of the GUI; this platform has none, so the
//! device's operator stays null.
class IOSOperator : public virtual IReferenceCounted
{
public:
    virtual ~IOSOperator() {}

    //! Puts narrow text on the system clipboard.
    virtual void setClipboardText(const c8* text) = 0;
    //! The clipboard's narrow text, or null when it is empty.
    virtual const c8* getClipboardText() const = 0;
};

} // namespace vdr

#endif
