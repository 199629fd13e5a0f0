#ifndef VDR_I_REFERENCE_COUNTED_H_INCLUDED
#define VDR_I_REFERENCE_COUNTED_H_INCLUDED

#include "vdrMemory.h"
#include "vdrTypes.h"

namespace vdr
{

//! Intrusive reference count shared by every engine object. It is a public
//! virtual base of the engine interfaces, so that an object built from several
//! interfaces carries one counter. The counter is plain (not atomic): engine
//! objects live on the main thread.
class IReferenceCounted
{
public:
    IReferenceCounted() : ReferenceCounter(1), Reserved(nullptr) {}

    virtual ~IReferenceCounted() {}

    //! Called once, just before the last drop deletes the object.
    virtual void onDelete() {}

    void grab() const { ++ReferenceCounter; }

    //! Releases one reference; deletes the object when none is left and then
    //! returns true.
    bool drop() const
    {
        --ReferenceCounter;
        if (ReferenceCounter != 0)
            return false;
        IReferenceCounted* self = const_cast<IReferenceCounted*>(this);
        self->onDelete();
        delete self;
        return true;
    }

    s32 getReferenceCount() const { return ReferenceCounter; }

private:
    mutable s32 ReferenceCounter;
    //! Reserved word; construction clears it and nothing else uses it.
    void* Reserved;
};

} // namespace vdr

#endif
