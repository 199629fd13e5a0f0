#ifndef VDR_I_ATTRIBUTE_EXCHANGING_OBJECT_H_INCLUDED
#define VDR_I_ATTRIBUTE_EXCHANGING_OBJECT_H_INCLUDED

#include "IReferenceCounted.h"

namespace vdr
{
namespace io
{

class IAttributes;
struct SAttributeReadWriteOptions;

//! An object that can write its state into an attribute set and read it back.
class IAttributeExchangingObject : public virtual IReferenceCounted
{
public:
    virtual void serializeAttributes(IAttributes* out, SAttributeReadWriteOptions* options = nullptr) const
    {
        (void)out;
        (void)options;
    }

    virtual void deserializeAttributes(IAttributes* in, SAttributeReadWriteOptions* options = nullptr)
    {
        (void)in;
        (void)options;
    }

    virtual ~IAttributeExchangingObject() {}
};

} // namespace io
} // namespace vdr

#endif
