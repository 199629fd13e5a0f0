#ifndef VDR_I_COLLADA_MESH_H_INCLUDED
#define VDR_I_COLLADA_MESH_H_INCLUDED

#include "IMesh.h"
#include "IObject.h"
#include "vdrArray.h"

namespace vdr
{
namespace scene
{

//! A mesh built from the records of a scene file: static, morphing, skinned
//! or modular skinned. Besides the mesh it carries the object part (record
//! identifier, database copy) and one material record of the file per mesh
//! buffer, which the database fills from an instance's material bindings and
//! the mesh node reads as the material of each buffer.
class IColladaMesh : public IMesh, public collada::IObject
{
public:
    //! The kinds getType answers.
    enum E_TYPE
    {
        ET_STATIC = 0,
        ET_MORPH = 1,
        ET_SKIN = 2,
        ET_MODULAR_SKIN = 3
    };

    //! What a mesh node announces before drawing.
    enum E_PREPARE_BUFFER_STEP
    {
        //! Once per frame in which the node drew one of the mesh's buffers.
        EPBS_FRAME = 0,
        //! The node has pointed the mesh's vertex arrays at a scratch block.
        EPBS_SCRATCH_ARRAYS = 1
    };

    explicit IColladaMesh(const collada::CColladaDatabase& database) : collada::IObject(database) {}

    virtual E_TYPE getType() const = 0;
    using IMesh::getMeshBuffer;
    //! Buffers of scene-file meshes are never looked up by material.
    IMeshBuffer* getMeshBuffer(const video::SMaterial& material) const override
    {
        (void)material;
        return nullptr;
    }
    //! Materials come from the file's records: flags set here change nothing.
    void setMaterialFlag(video::E_MATERIAL_FLAG flag, bool newvalue) override
    {
        (void)flag;
        (void)newvalue;
    }
    virtual void OnAnimate(u32 timeMs) { (void)timeMs; }
    virtual void onPrepareBuffersForRendering(E_PREPARE_BUFFER_STEP step) { (void)step; }

    //! Entry i is the material record of buffer i, null until bound.
    core::array<collada::SMaterial*> BufferMaterials;
};

} // namespace scene
} // namespace vdr

#endif
