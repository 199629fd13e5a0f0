#ifndef VDR_C_3DS_MESH_FILE_LOADER_H_INCLUDED
#define VDR_C_3DS_MESH_FILE_LOADER_H_INCLUDED

#include <vector>

#include "IMeshLoader.h"
#include "MeshLoaderSupport.h"
#include "SMaterial.h"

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

class ISceneManager;

//! Reads 3D Studio files (".3ds"): one buffer of standard vertices per
//! material (more when one fills up), three vertices of its own and a flat
//! normal per triangle. A chunk that is shorter than its header or reaches
//! past its parent, or a text without its zero, ends the load with null.
class C3DSMeshFileLoader : public IMeshLoader
{
public:
    C3DSMeshFileLoader(ISceneManager* smgr, io::IFileSystem* fs);
    ~C3DSMeshFileLoader() override;

    bool isALoadableFileExtension(const c8* filename) const override;
    IAnimatedMesh* createMesh(io::IReadFile* file) override;

private:
    struct ChunkData
    {
        u16 Id = 0;
        u32 Length = 0;
        u64 Start = 0;
        u64 end() const { return Start + Length; }
    };

    struct SMaterialGroup
    {
        core::stringc MaterialName;
        std::vector<u16> Faces;
    };

    struct SCurrentMaterial
    {
        void clear();
        video::SMaterial Material;
        core::stringc Name;
        core::stringc Filename[5];
        f32 Strength[5] = {0, 0, 0, 0, 0};
    };

    bool readChunkData(ChunkData& chunk, u64 parentEnd);
    bool readChunk(const ChunkData& parent, u32 depth);
    bool readObjectChunk(const ChunkData& parent, u32 depth);
    bool readMaterialChunk(const ChunkData& parent);
    bool readFrameChunk(const ChunkData& parent);
    void readTrackChunk(const ChunkData& chunk);
    bool readFloatList(const ChunkData& chunk, u32 components, std::vector<f32>& out, u16& count, const c8* invalid);
    bool readVertices(const ChunkData& chunk);
    bool readIndices(const ChunkData& chunk);
    bool readTextureCoords(const ChunkData& chunk);
    bool readMaterialGroup(const ChunkData& chunk);
    bool readColorChunk(const ChunkData& parent, video::SColor& out);
    bool readPercentageChunk(const ChunkData& parent, f32& out, bool* read = nullptr);
    bool readString(core::stringc& out, u64 end);
    void loadMaterials();
    video::ITexture* findTexture(const core::stringc& name);
    void composeObject();
    void cleanUp();

    ISceneManager* SceneManager;
    io::IFileSystem* FileSystem;
    video::IVideoDriver* Driver = nullptr;
    loader::SByteReader In;
    core::stringc FileName;

    std::vector<f32> Positions;
    std::vector<u16> FaceList;
    std::vector<f32> TCoords;
    u16 PositionCount = 0;
    u16 FaceCount = 0;
    u16 TCoordCount = 0;
    std::vector<SMaterialGroup> MaterialGroups;
    SCurrentMaterial CurrentMaterial;
    std::vector<SCurrentMaterial> Materials;
    //! The place in the mesh's buffer list of each material's buffer.
    std::vector<u32> MaterialSlot;
    SMesh* Mesh = nullptr;
};

} // namespace scene
} // namespace vdr

#endif
