#ifndef VDR_C_OGRE_MESH_FILE_LOADER_H_INCLUDED
#define VDR_C_OGRE_MESH_FILE_LOADER_H_INCLUDED

#include <vector>

#include "IMeshLoader.h"
#include "MeshLoaderSupport.h"
#include "SMaterial.h"
#include "vdrArray.h"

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

class IMeshBuffer;

//! Reads Ogre binary meshes (versions 1.30 and 1.40, either byte order) with
//! the material script beside them: one buffer per sub-mesh. A chunk shorter
//! than its header or reaching past its parent, a string without its line
//! feed, or counts beyond the data give null with a log line.
class COgreMeshFileLoader : public IMeshLoader
{
public:
    COgreMeshFileLoader(io::IFileSystem* fs, video::IVideoDriver* driver);
    ~COgreMeshFileLoader() override;

    bool isALoadableFileExtension(const c8* filename) const override;
    IAnimatedMesh* createMesh(io::IReadFile* file) override;

    struct ChunkData
    {
        u16 Id = 0;
        u32 Length = 0;
        u64 Start = 0;
        u64 end() const { return Start + Length; }
    };

    struct OgreVertexElement
    {
        u16 Source, Type, Semantic, Offset, Index;
    };

    struct OgreVertexBuffer
    {
        u16 BindIndex = 0;
        u16 VertexSize = 0;
        //! VertexSize x VertexCount floats; empty without a data chunk.
        std::vector<f32> Data;
    };

    struct OgreGeometry
    {
        s32 VertexCount = 0;
        core::array<OgreVertexElement> Elements;
        std::vector<OgreVertexBuffer> Buffers;
    };

    struct OgreTextureAlias
    {
        core::stringc AliasName;
        core::stringc TextureName;
    };

    struct OgreSubMesh
    {
        core::stringc MaterialName;
        bool UsesSharedVertices = false;
        core::array<s32> Indices;
        OgreGeometry Geometry;
        u16 Operation = 0;
        core::array<OgreTextureAlias> TextureAliases;
        bool WideIndices = false;
    };

    struct OgreMesh
    {
        bool Skeletal = false;
        OgreGeometry Geometry;
        std::vector<OgreSubMesh> SubMeshes;
        core::vector3df BoundsMin, BoundsMax;
        f32 BoundsRadius = 0.f;
    };

    struct OgrePass
    {
        video::SMaterial Material;
        core::stringc TextureFile, TextureType, TextureMipMaps, TextureAlpha, TextureAlias;
        bool AmbientFromVertexColour = false, DiffuseFromVertexColour = false, SpecularFromVertexColour = false,
             EmissiveFromVertexColour = false;
        bool ColourWrite = true;
        u32 MaxLights = 8;
        f32 PointSize = 1.0f;
        bool PointSprites = false;
        u32 PointSizeMin = 0, PointSizeMax = 0;
    };

    struct OgreTechnique
    {
        core::stringc Name;
        std::vector<OgrePass> Passes;
    };

    struct OgreMaterial
    {
        core::stringc Name;
        bool ReceiveShadows = true;
        bool TransparencyCastsShadows = false;
        std::vector<OgreTechnique> Techniques;
    };

    //! The materials of every script read so far, in order.
    const std::vector<OgreMaterial>& getMaterials() const { return MaterialRecords; }
    //! The mesh records of the last load.
    const std::vector<OgreMesh>& getMeshRecords() const { return MeshRecords; }

private:
    // Binary reading.
    bool readChunk();
    bool readObjectChunk(const ChunkData& data, OgreMesh& mesh);
    bool readGeometry(const ChunkData& data, OgreGeometry& geometry);
    bool readVertexDeclaration(const ChunkData& data, OgreGeometry& geometry);
    bool readVertexBuffer(const ChunkData& data, OgreGeometry& geometry);
    bool readSubMesh(const ChunkData& data, OgreSubMesh& subMesh);
    bool readChunkData(ChunkData& data, u64 parentEnd);
    bool readString(core::stringc& out);

    // Material scripts.
    void loadMaterials(io::IReadFile* file);
    void readTechnique(OgreMaterial& mat);
    void readPass(OgreTechnique& technique);
    bool readColor(video::SColor& col, bool* allZero = nullptr);
    void getMaterialToken(core::stringc& token, bool noNewLine = false);

    // Assembly.
    bool composeObject(const OgreMesh& mesh);
    IMeshBuffer* composeMeshBuffer(const core::array<s32>& indices, const OgreGeometry& geom);
    IMeshBuffer* composeMeshBufferLightMap(const core::array<s32>& indices, const OgreGeometry& geom);
    void composeMeshBufferMaterial(IMeshBuffer* mb, const core::stringc& materialName);
    void setCurrentlyLoadingPath(io::IReadFile* file);
    void clearMeshes();
    core::stringc getTextureFileName(const core::stringc& texture, const core::stringc& model) const;

    io::IFileSystem* FileSystem;
    video::IVideoDriver* Driver;
    core::stringc VersionText;
    bool SwapBytes = false;
    std::vector<OgreMesh> MeshRecords;
    core::stringc LoadingFolder;
    std::vector<OgreMaterial> MaterialRecords;
    SMesh* BuildMesh = nullptr;
    u32 TexCoordSets = 0;

    loader::SByteReader In;
    //! The script being parsed and the position in it.
    std::vector<u8> Script;
    size_t ScriptPos = 0;
};

} // namespace scene
} // namespace vdr

#endif
