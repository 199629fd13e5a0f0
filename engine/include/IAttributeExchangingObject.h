#ifndef VDR_I_ATTRIBUTE_EXCHANGING_OBJECT_H_INCLUDED
#define VDR_I_ATTRIBUTE_EXCHANGING_OBJECT_H_INCLUDED

#include "IReferenceCounted.h"

namespace vdr
{
namespace io
{

class IAttributes;

//! Values of SAttributeReadWriteOptions::Flags.
enum E_ATTRIBUTE_READ_WRITE_FLAGS
{
    //! Attributes for the scene editor: the nodes then also exchange their
    //! camera offset and rendering layer.
    EARWF_FOR_EDITOR = 2
};

//! How an object writes or reads its attributes.
struct SAttributeReadWriteOptions
{
    s32 Flags;
};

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
