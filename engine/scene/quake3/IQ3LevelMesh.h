#ifndef VDR_I_Q3_LEVEL_MESH_H_INCLUDED
#define VDR_I_Q3_LEVEL_MESH_H_INCLUDED

#include "IAnimatedMesh.h"
#include "IQ3Shader.h"

namespace vdr
{
namespace scene
{

//! A level as a mesh of one frame owning three meshes (0 plain geometry,
//! 1 faces with shaders, 2 unused), with its shader table and entity list.
class IQ3LevelMesh : public IAnimatedMesh
{
public:
    //! Drops mesh index (0 to 2); getMesh then gives null for it.
    virtual void releaseMesh(s32 index) = 0;

    //! The first table entry of that name, loading the script file that
    //! should hold it the first time; fileNameIsValid tells that the name is
    //! itself the path of a script.
    virtual const quake3::SShader* getShader(const c8* filename, bool fileNameIsValid = true) = 0;
    //! The entry of the low 16 bits of index, or null past the table.
    virtual const quake3::SShader* getShader(u32 index) const = 0;

    //! The entities, sorted by class name.
    virtual core::array<quake3::SShader>& getEntityList() = 0;
};

} // namespace scene
} // namespace vdr

#endif
