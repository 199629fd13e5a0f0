#ifndef VDR_I_PARTICLE_AFFECTOR_H_INCLUDED
#define VDR_I_PARTICLE_AFFECTOR_H_INCLUDED

#include "IAttributeExchangingObject.h"
#include "SParticle.h"

namespace vdr
{
namespace scene
{

enum E_PARTICLE_AFFECTOR_TYPE
{
    EPAT_NONE = 0,
    EPAT_ATTRACT = 1,
    EPAT_FADE_OUT = 2,
    EPAT_GRAVITY = 3,
    EPAT_ROTATE = 4,
    EPAT_SIZE = 5,
    EPAT_SPIN = 6,
    EPAT_COUNT = 7
};

const c8* const ParticleAffectorTypeNames[] = {"None",   "Attract", "FadeOut", "Gravity",
                                               "Rotate", "Size",    "Spin",    nullptr};

//! Changes the live particles of a system at each update; does nothing while
//! disabled.
class IParticleAffector : public virtual io::IAttributeExchangingObject
{
public:
    IParticleAffector() : Enabled(true) {}

    //! The particles are the system's live ones, changed in place.
    virtual void affect(u32 now, SParticle* particlearray, u32 count) = 0;

    virtual void setEnabled(bool enabled) { Enabled = enabled; }
    virtual bool getEnabled() const { return Enabled; }

    using io::IAttributeExchangingObject::deserializeAttributes;
    //! Reads from consecutive indices; the index after the last one read.
    virtual s32 deserializeAttributes(s32 startIndex, io::IAttributes* in,
                                      io::SAttributeReadWriteOptions* options = nullptr)
    {
        (void)startIndex;
        (void)in;
        (void)options;
        return 0;
    }

    virtual E_PARTICLE_AFFECTOR_TYPE getType() const = 0;

protected:
    bool Enabled;
};

} // namespace scene
} // namespace vdr

#endif
