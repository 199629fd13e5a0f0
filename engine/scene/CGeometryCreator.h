#ifndef VDR_C_GEOMETRY_CREATOR_H_INCLUDED
#define VDR_C_GEOMETRY_CREATOR_H_INCLUDED

#include "SColor.h"
#include "dimension2d.h"
#include "vdrTypes.h"

namespace vdr
{
namespace video
{
class IImage;
class IVideoDriver;
struct SMaterial;
} // namespace video
namespace scene
{

class IMesh;

//! Procedural meshes from a few numbers. Every builder returns a new mesh of
//! standard-vertex buffers with one reference for the caller, and never null.
class CGeometryCreator
{
public:
    //! A sphere of segments around × rings (each at least 2, their product
    //! kept to 32,767) with a seam column and the two poles.
    static IMesh* createSphereMesh(f32 radius, u32 polyCountX, u32 polyCountY);
    //! A cone standing on the XZ plane, its apex at (oblique, length, 0). A
    //! tesselation of 0 is taken as 1, one beyond 32,767 as 32,767.
    static IMesh* createConeMesh(f32 radius, f32 length, u32 tesselation, const video::SColor& colorTop,
                                 const video::SColor& colorBottom, f32 oblique = 0.0f);
    //! An open or top-closed cylinder along +y. A tesselation of 0 is taken as
    //! 1, one beyond 16,383 as 16,383.
    static IMesh* createCylinderMesh(f32 radius, f32 length, u32 tesselation, const video::SColor& color,
                                     bool closeTop = true, f32 oblique = 0.0f);
    //! A cylinder buffer with a cone buffer on top, along +y from 0 to height.
    static IMesh* createArrowMesh(u32 tesselationCylinder, u32 tesselationCone, f32 height, f32 cylinderHeight,
                                  f32 width0, f32 width1, video::SColor vtxColor0, video::SColor vtxColor1);
    //! A terrain cut into tiles of at most maxVtxBlockSize vertices, heights
    //! from the height map's grey level, each tile textured with its piece of
    //! the colour image (added to the driver as "terrain<time>_<n>"). Tiles
    //! share their border vertices unless debugBorders leaves gaps. Null for
    //! a missing image, and (with a log line) for tile sizes that do not
    //! advance or exceed 16-bit indices.
    static IMesh* createTerrainMesh(video::IImage* texture, video::IImage* heightmap,
                                    const core::dimension2d<f32>& stretchSize, f32 maxHeight,
                                    video::IVideoDriver* driver, const core::dimension2d<s32>& maxVtxBlockSize,
                                    bool debugBorders = false);
    //! A plane of tileCount tiles centred on the origin, flat or with sine
    //! hills, texture coordinates repeated textureRepeatCount times. Null
    //! (with a log line) without tiles or beyond 16-bit indices.
    static IMesh* createHillPlaneMesh(const core::dimension2d<f32>& tileSize, const core::dimension2d<u32>& tileCount,
                                      video::SMaterial* material, f32 hillHeight,
                                      const core::dimension2d<f32>& countHills,
                                      const core::dimension2d<f32>& textureRepeatCount);
};

} // namespace scene
} // namespace vdr

#endif
