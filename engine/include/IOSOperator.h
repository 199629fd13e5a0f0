#ifndef VDR_I_OS_OPERATOR_H_INCLUDED
#define VDR_I_OS_OPERATOR_H_INCLUDED

#include "IReferenceCounted.h"

namespace vdr
{

//! Operating-system services of the GUI; this platform has none, so the
//! device's operator stays null.
class IOSOperator : public virtual IReferenceCounted
{
public:
    virtual ~IOSOperator() {}
};

} // namespace vdr

#endif
