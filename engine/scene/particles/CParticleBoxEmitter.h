/*
 * Emits particles at random points of an axis-aligned box and saves or restores that box with the
 * common emitter settings. On each due call the base class runs beginEmission once, then place for
 * every new particle, so place can rely on the extent computed just before.
 */
#ifndef VDR_C_PARTICLE_BOX_EMITTER_H_INCLUDED
#define VDR_C_PARTICLE_BOX_EMITTER_H_INCLUDED

#include "CParticleEmitterBase.h"
#include "IParticleShapeEmitters.h"

namespace vdr
{
namespace scene
{

//! Particles born anywhere inside a box; a box read from attributes is
//! centred on the origin.
class CParticleBoxEmitter : public CParticleShapeEmitter<IParticleBoxEmitter>
{
public:
    CParticleBoxEmitter(const core::aabbox3df& box,
                        const core::vector3df& direction = core::vector3df(0.0f, 0.03f, 0.0f), u32 minPPS = 20,
                        u32 maxPPS = 40, video::SColor minStartColor = video::SColor(255, 0, 0, 0),
                        video::SColor maxStartColor = video::SColor(255, 255, 255, 255), u32 lifeTimeMin = 2000,
                        u32 lifeTimeMax = 4000, s32 maxAngleDegrees = 0)
        : CParticleShapeEmitter(direction, minPPS, maxPPS, minStartColor, maxStartColor, lifeTimeMin, lifeTimeMax,
                                maxAngleDegrees),
          Box(box)
    {}

    void setBox(const core::aabbox3df& box) override { Box = box; }
    const core::aabbox3df& getBox() const override { return Box; }

    //! "Box" is half the extent, first.
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override
    {
        (void)options;
        // The centre is not stored: the box (-10, 0, -10) to (5, 30, 10) writes (7.5, 15, 10) and
        // is read back as (-7.5, -15, -10) to (7.5, 15, 10).
        out->addVector3d("Box", (Box.MaxEdge - Box.MinEdge) * 0.5f);
        writeCommon(out);
    }
    using IParticleEmitter::deserializeAttributes;
    s32 deserializeAttributes(s32 startIndex, io::IAttributes* in,
                              io::SAttributeReadWriteOptions* options = nullptr) override
    {
        (void)startIndex;
        (void)options;
        // Each axis is corrected alone, so (2, 0, 3) becomes (2, 1, 3).
        core::vector3df b = in->getAttributeAsVector3d("Box");
        // Also catches NaN: only a positive half extent is kept.
        for (f32* c : {&b.X, &b.Y, &b.Z})
            if (!(*c > 0.0f))
                *c = 1.0f;
        Box.MaxEdge = b;
        Box.MinEdge = -b;
        return readCommon(in);
    }
    E_PARTICLE_EMITTER_TYPE getType() const override { return EPET_BOX; }

protected:
    void beginEmission() override { Extent = Box.MaxEdge - Box.MinEdge; }
    void place(core::vector3df& p) override
    {
        // A draw of 47 with extent 15 leaves 2, so a minimum edge of -10 gives -8. A flat axis has
        // extent 0 and stays on its edge.
        p.X = Box.MinEdge.X + ParticleEmission::drawWithin(Extent.X);
        p.Y = Box.MinEdge.Y + ParticleEmission::drawWithin(Extent.Y);
        p.Z = Box.MinEdge.Z + ParticleEmission::drawWithin(Extent.Z);
    }

private:
    core::aabbox3df Box;
    core::vector3df Extent;
};

} // namespace scene
} // namespace vdr

#endif
