#ifndef VDR_I_ANIMATED_MESH_H_INCLUDED
#define VDR_I_ANIMATED_MESH_H_INCLUDED

#include "IMesh.h"

namespace vdr
{
namespace scene
{

//! Which loader made an animated mesh; the animated mesh node tells some of
//! them apart.
enum E_ANIMATED_MESH_TYPE
{
    EAMT_UNKNOWN = 0,
    EAMT_MD2 = 1,
    EAMT_MD3 = 2,
    //! OBJ meshes; STL meshes answer it too.
    EAMT_OBJ = 3,
    //! Quake 3 levels.
    EAMT_BSP = 4,
    //! 3DS meshes; Ogre meshes answer it too.
    EAMT_3DS = 5,
    EAMT_LMTS = 7,
    EAMT_CSM = 8,
    EAMT_OCT = 9,
    EAMT_SKINNED = 10
};

//! A mesh given as a list of frame meshes.
class IAnimatedMesh : public IMesh
{
public:
    //! A copy of the stored user-property text.
    core::stringc getUserProperty() const override { return UserProperty; }

    virtual u32 getFrameCount() const = 0;
    //! The mesh of a frame (borrowed). Every caller passes detail level 255
    //! and no loop (-1, -1).
    virtual IMesh* getMesh(s32 frame, s32 detailLevel = 255, s32 startFrameLoop = -1, s32 endFrameLoop = -1) = 0;
    virtual E_ANIMATED_MESH_TYPE getMeshType() const { return EAMT_UNKNOWN; }

    //! Empty unless a loader stores one.
    core::stringc UserProperty;
};

} // namespace scene
} // namespace vdr

#endif
