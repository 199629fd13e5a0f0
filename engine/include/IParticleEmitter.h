#ifndef VDR_I_PARTICLE_EMITTER_H_INCLUDED
#define VDR_I_PARTICLE_EMITTER_H_INCLUDED

#include "IAttributeExchangingObject.h"
#include "SParticle.h"

namespace vdr
{
namespace scene
{

//! Emitter kinds; 7 is written for a particle system without emitter.
enum E_PARTICLE_EMITTER_TYPE
{
    EPET_POINT = 0,
    EPET_ANIMATED_MESH = 1,
    EPET_BOX = 2,
    EPET_CYLINDER = 3,
    EPET_MESH = 4,
    EPET_RING = 5,
    EPET_SPHERE = 6,
    EPET_COUNT = 7
};

const c8* const ParticleEmitterTypeNames[] = {"Point", "AnimatedMesh", "Box",    "Cylinder",
                                              "Mesh",  "Ring",         "Sphere", nullptr};

//! Decides how many particles are born at each update and how.
class IParticleEmitter : public virtual io::IAttributeExchangingObject
{
public:
    //! The number of new particles; outArray then points at that many
    //! records the emitter owns until its next call. 0 leaves it untouched.
    virtual s32 emitt(u32 now, u32 timeSinceLastCall, SParticle*& outArray) = 0;

    virtual void setDirection(const core::vector3df& newDirection) = 0;
    virtual void setMinParticlesPerSecond(u32 minPPS) = 0;
    virtual void setMaxParticlesPerSecond(u32 maxPPS) = 0;
    virtual void setMinStartColor(const video::SColor& color) = 0;
    virtual void setMaxStartColor(const video::SColor& color) = 0;
    virtual const core::vector3df& getDirection() const = 0;
    virtual u32 getMinParticlesPerSecond() const = 0;
    virtual u32 getMaxParticlesPerSecond() const = 0;
    virtual const video::SColor& getMinStartColor() const = 0;
    virtual const video::SColor& getMaxStartColor() const = 0;

    using io::IAttributeExchangingObject::deserializeAttributes;
    //! Reads the emitter's own attributes; the index of the last one.
    virtual s32 deserializeAttributes(s32 startIndex, io::IAttributes* in,
                                      io::SAttributeReadWriteOptions* options = nullptr)
    {
        (void)startIndex;
        (void)in;
        (void)options;
        return 0;
    }

    virtual E_PARTICLE_EMITTER_TYPE getType() const { return EPET_POINT; }
};

} // namespace scene
} // namespace vdr

#endif
