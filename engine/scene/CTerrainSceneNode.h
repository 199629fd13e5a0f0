#ifndef VDR_C_TERRAIN_SCENE_NODE_H_INCLUDED
#define VDR_C_TERRAIN_SCENE_NODE_H_INCLUDED

#include <vector>

#include "CDynamicMeshBuffer.h"
#include "ITerrainSceneNode.h"
#include "SMesh.h"
#include "vdrString.h"

namespace vdr
{
namespace io
{
class IFileSystem;
}
namespace video
{
class IVideoDriver;
}
namespace scene
{

//! The terrain: the untransformed grid in Mesh, the transformed grid that is
//! drawn in RenderBuffer, and the patches with their boxes and levels.
class CTerrainSceneNode : public ITerrainSceneNode
{
public:
    struct STerrainPatch
    {
        s32 CurrentLOD = -1;
        core::aabbox3df BoundingBox{-1.f, -1.f, -1.f, 1.f, 1.f, 1.f};
        core::vector3df Center;
        STerrainPatch* PrevRow = nullptr;
        STerrainPatch* NextRow = nullptr;
        STerrainPatch* PrevColumn = nullptr;
        STerrainPatch* NextColumn = nullptr;
    };

    struct STerrainData
    {
        s32 GridSize = 0;
        core::vector3df Position;
        core::quaternion Rotation;
        core::vector3df RotationPivot;
        core::vector3df Scale;
        core::vector3df Center;
        s32 PatchSize = 0;
        s32 PatchQuads = 0;
        s32 PatchesPerSide = 0;
        s32 LODCount = 0;
        core::aabbox3df BoundingBox{99999.9f, 99999.9f, 99999.9f, -99999.9f, -99999.9f, -99999.9f};
        core::array<f64> LODDistanceSquared;
        //! P * P patches, row after row; neighbours point into it.
        std::vector<STerrainPatch> Patches;
    };

    CTerrainSceneNode(io::IFileSystem* fs, s32 id = -1, s32 maxLOD = 4, E_TERRAIN_PATCH_SIZE patchSize = ETPS_17,
                      const core::vector3df& position = core::vector3df(0.f, 0.f, 0.f),
                      const core::quaternion& rotation = core::quaternion(),
                      const core::vector3df& scale = core::vector3df(1.f, 1.f, 1.f));
    ~CTerrainSceneNode() override;

    bool loadHeightMap(io::IReadFile* file, video::SColor vertexColor = video::SColor(255, 255, 255, 255),
                       s32 smoothFactor = 0) override;
    bool loadHeightMapRAW(io::IReadFile* file, s32 bitsPerPixel = 16,
                          video::SColor vertexColor = video::SColor(255, 255, 255, 255), s32 smoothFactor = 0) override;

    const core::aabbox3df& getBoundingBox() const override { return TerrainData.BoundingBox; }
    const core::aabbox3df& getBoundingBox(s32 patchX, s32 patchZ) const override
    {
        return TerrainData.Patches[static_cast<size_t>(patchX) * TerrainData.PatchesPerSide + patchZ].BoundingBox;
    }
    s32 getPatchesPerSide() const override { return TerrainData.PatchesPerSide; }
    s32 getIndexCount() const override { return RenderIndexCount; }
    IMesh* getMesh() override { return &Mesh; }
    void getMeshBufferForLOD(IDynamicMeshBuffer& mb, s32 LOD = 0) const override;
    s32 getIndicesForPatch(core::array<u32>& indices, s32 patchX, s32 patchZ, s32 LOD = 0) override;
    s32 getCurrentLODOfPatches(core::array<s32>& LODs) const override;
    void setLODOfPatch(s32 patchX, s32 patchZ, s32 LOD = 0) override;
    void setCurrentLODOfPatches(s32 LOD);
    //! Patch i gets entry i; the array holds P * P levels.
    void setCurrentLODOfPatches(const core::array<s32>& LODs);
    void setCameraMovementDelta(f32 delta) override { CameraMovementDelta = delta; }
    void setCameraRotationDelta(f32 delta) override { CameraRotationDelta = delta; }
    void setDynamicSelectorUpdate(bool bVal) override { DynamicSelectorUpdate = bVal; }
    bool overrideLODDistance(s32 LOD, f64 newDistance) override;

    //! Per frame: the levels when the camera moved, then the index list.
    void OnRegisterSceneNode() override;
    //! Draws the visible patches with one call; the vertices are in world
    //! space already.
    void render(void* data) override;
    IDynamicMeshBuffer* getRenderBuffer() override { return RenderBuffer; }
    const core::vector3df& getTerrainCenter() const override { return TerrainData.Center; }
    f32 getHeight(f32 x, f32 z) override;
    void scaleTexture(f32 scale = 1.0f, f32 scale2 = 0.0f) override;

    video::SMaterial& getMaterial(u32 i) override;
    u32 getMaterialCount() const override { return Mesh.getMeshBufferCount(); }

    const core::vector3df& getScale() const override { return TerrainData.Scale; }
    void setScale(const core::vector3df& scale) override;
    const core::quaternion& getRotation() const override { return TerrainData.Rotation; }
    void setRotation(const core::quaternion& rotation) override;
    const core::vector3df& getPosition() const override { return TerrainData.Position; }
    void setPosition(const core::vector3df& position) override;
    ESCENE_NODE_TYPE getType() const override { return ESNT_TERRAIN; }

    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    //! The point the rotation turns about; applied at the next transformation.
    virtual void setRotationPivot(const core::vector3df& pivot);
    //! A copy loaded from the same height map file, with one reference for
    //! the caller and attached to nothing. The new scene manager, else this
    //! node's, supplies the driver that decodes the image.
    virtual ISceneNode* clone(ISceneNode* newParent, ISceneManager* newManager);
    //! Registers the node and picks each patch's level from its distance to
    //! the camera, when the camera moved, turned or zoomed enough.
    virtual void preRenderLODCalculations();
    //! Writes the index list of all visible patches into the render buffer.
    virtual void preRenderIndicesCalculations();

    STerrainData TerrainData;
    SMesh Mesh;
    CDynamicMeshBuffer* RenderBuffer;
    s32 RenderIndexCount;
    bool DynamicSelectorUpdate;
    bool LODDistanceOverridden;
    bool UsePivotAtCenter;
    bool ForceLODRecalculation;
    core::vector3df LastCameraPosition;
    core::vector3df LastCameraAngles;
    f32 LastCameraFOV;
    f32 CameraMovementDelta;
    f32 CameraRotationDelta;
    f32 CameraFOVDelta;
    f32 TextureScale1;
    f32 TextureScale2;
    core::stringc HeightmapFile;
    io::IFileSystem* FileSystem;

protected:
    bool loadHeightMapWith(video::IVideoDriver* driver, io::IReadFile* file, video::SColor vertexColor,
                           s32 smoothFactor);
    //! Builds the grid buffer from S * S heights (row x outer, column z
    //! inner); null when the grid cannot be indexed.
    CDynamicMeshBuffer* buildGrid(const std::vector<f32>& heights, s32 size, video::SColor vertexColor,
                                  s32 smoothFactor) const;
    //! Replaces the terrain by a built grid and derives everything from it.
    void installGrid(CDynamicMeshBuffer* grid, s32 size);
    void smoothTerrain(IDynamicMeshBuffer* mb, s32 smoothFactor) const;
    void calculateNormals(IDynamicMeshBuffer* mb) const;
    void applyTransformation();
    void createPatches();
    void calculatePatchData();
    void calculateDistanceThresholds(bool scalechanged = false);
    f32 gridHeight(s32 x, s32 z) const;

    template <class INDEX_TYPE>
    void preRenderIndicesCalculationsDirect(INDEX_TYPE* indices);
    //! Whether patch (row, column) at a level that is its own has no edge to
    //! stitch onto a coarser neighbour.
    bool isUnstitched(s32 patchX, s32 patchZ, s32 LOD) const;
    //! Writes the indices of such a patch in forEachPatchIndex's order;
    //! returns the end.
    template <class INDEX_TYPE>
    INDEX_TYPE* writeUnstitchedPatch(INDEX_TYPE* out, s32 patchX, s32 patchZ, s32 LOD) const;
    //! The grid index of a patch-local vertex after stitching its edges onto
    //! coarser neighbours.
    u32 getIndex(s32 patchRow, s32 patchColumn, s32 patchIndex, u32 u, u32 v) const;
    //! Calls emit(index) six times per quad of patch (row, column) at a level.
    template <class EMIT>
    void forEachPatchIndex(s32 patchX, s32 patchZ, s32 LOD, EMIT emit) const;
    //! Rebuilds the node's terrain triangle selector from the current levels.
    void refreshTriangleSelector();
};

} // namespace scene
} // namespace vdr

#endif
