#ifndef VDR_I_TERRAIN_SCENE_NODE_H_INCLUDED
#define VDR_I_TERRAIN_SCENE_NODE_H_INCLUDED

#include "IDynamicMeshBuffer.h"
#include "IMesh.h"
#include "ISceneNode.h"
#include "SColor.h"
#include "vdrArray.h"

namespace vdr
{
namespace io
{
class IReadFile;
}
namespace scene
{

//! Vertices along a patch side.
enum E_TERRAIN_PATCH_SIZE
{
    ETPS_9 = 9,
    ETPS_17 = 17,
    ETPS_33 = 33,
    ETPS_65 = 65,
    ETPS_129 = 129
};

//! A square height map turned into a grid of vertices, divided into square
//! patches. Grid vertex (row x, column z) is entry x * S + z of the vertex
//! lists; patch (row r, column c) covers grid rows r * Q to (r + 1) * Q and
//! the same columns.
class ITerrainSceneNode : public ISceneNode
{
public:
    ITerrainSceneNode(s32 id, const core::vector3df& position, const core::quaternion& rotation,
                      const core::vector3df& scale)
        : ISceneNode(id, position, rotation, scale)
    {}

    using ISceneNode::getBoundingBox;
    //! The box of patch (row, column); no range check.
    virtual const core::aabbox3df& getBoundingBox(s32 patchX, s32 patchZ) const = 0;
    //! The number of patches along a grid side (0 before a load).
    virtual s32 getPatchesPerSide() const = 0;
    //! The number of indices of the current frame.
    virtual s32 getIndexCount() const = 0;
    virtual IMesh* getMesh() = 0;
    virtual IDynamicMeshBuffer* getRenderBuffer() = 0;
    //! Copies the untransformed grid into an empty buffer of vertex type 1
    //! and appends the index list of every patch at one level.
    virtual void getMeshBufferForLOD(IDynamicMeshBuffer& mb, s32 LOD = 0) const = 0;
    //! The indices of one patch at a level (-1: its current level, stitched
    //! against its neighbours). The count written, -1 for arguments out of
    //! range, -2 for a hidden patch.
    virtual s32 getIndicesForPatch(core::array<u32>& indices, s32 patchX, s32 patchZ, s32 LOD = 0) = 0;
    //! Clears the array and appends every patch's level; returns P * P.
    virtual s32 getCurrentLODOfPatches(core::array<s32>& LODs) const = 0;
    //! Sets the level of patch (row, column); no range check.
    virtual void setLODOfPatch(s32 patchX, s32 patchZ, s32 LOD = 0) = 0;
    virtual const core::vector3df& getTerrainCenter() const = 0;
    //! The terrain height under a world point; -999999.9 outside the grid.
    virtual f32 getHeight(f32 x, f32 z) = 0;
    virtual void setCameraMovementDelta(f32 delta) = 0;
    virtual void setCameraRotationDelta(f32 delta) = 0;
    //! Rebuild the node's terrain triangle selector after every index list.
    virtual void setDynamicSelectorUpdate(bool bVal) = 0;
    //! Freezes the automatic thresholds; false for a level out of range.
    virtual bool overrideLODDistance(s32 LOD, f64 newDistance) = 0;
    virtual void scaleTexture(f32 scale = 1.0f, f32 scale2 = 0.0f) = 0;
    //! Builds the terrain from an image; false (the node unchanged) when it
    //! cannot be read.
    virtual bool loadHeightMap(io::IReadFile* file, video::SColor vertexColor = video::SColor(255, 255, 255, 255),
                               s32 smoothFactor = 0) = 0;
    //! Builds the terrain from square raw samples: 8-bit unsigned, 16-bit
    //! little-endian unsigned or 32-bit little-endian float. False (the node
    //! unchanged) for other widths and short files.
    virtual bool loadHeightMapRAW(io::IReadFile* file, s32 bitsPerPixel = 16,
                                  video::SColor vertexColor = video::SColor(255, 255, 255, 255),
                                  s32 smoothFactor = 0) = 0;
};

} // namespace scene
} // namespace vdr

#endif
