#ifndef VDR_I_PARTICLE_MESH_EMITTER_H_INCLUDED
#define VDR_I_PARTICLE_MESH_EMITTER_H_INCLUDED

#include "IMesh.h"
#include "IParticleEmitter.h"

namespace vdr
{
namespace scene
{

//! Particles born on the vertices of a mesh (borrowed: the owner keeps it
//! alive while the emitter uses it), from every vertex in each pass or from
//! one random vertex per pass.
class IParticleMeshEmitter : public IParticleEmitter
{
public:
    virtual void setMesh(IMesh* mesh) = 0;
    //! Start velocities along the vertex normals, scaled by the reciprocal of
    //! the modifier, instead of the direction.
    virtual void setUseNormalDirection(bool useNormalDirection = true) = 0;
    virtual void setNormalDirectionModifier(f32 normalDirectionModifier) = 0;
    virtual void setEveryMeshVertex(bool everyMeshVertex = true) = 0;
    virtual const IMesh* getMesh() const = 0;
    virtual bool isUsingNormalDirection() const = 0;
    virtual f32 getNormalDirectionModifier() const = 0;
    virtual bool getEveryMeshVertex() const = 0;
};

} // namespace scene
} // namespace vdr

#endif
