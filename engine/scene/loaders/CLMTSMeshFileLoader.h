#ifndef VDR_C_LMTS_MESH_FILE_LOADER_H_INCLUDED
#define VDR_C_LMTS_MESH_FILE_LOADER_H_INCLUDED

#include <vector>

#include "IMeshLoader.h"
#include "SMesh.h"
#include "vdrArray.h"
#include "vdrString.h"

namespace vdr
{
namespace io
{
class IAttributes;
class IFileSystem;
} // namespace io
namespace video
{
class IVideoDriver;
}
namespace scene
{

//! Reads LMTS files: one light-mapped buffer per subset (more when a subset
//! exceeds 16-bit indices), textures looked up under "LMTS_TexturePath". A
//! subset whose triangles run past the triangle data, or a table that runs
//! past the file, gives null with a log line.
class CLMTSMeshFileLoader : public IMeshLoader
{
public:
    CLMTSMeshFileLoader(io::IFileSystem* fs, video::IVideoDriver* driver, io::IAttributes* parameters);
    ~CLMTSMeshFileLoader() override;

    bool isALoadableFileExtension(const c8* filename) const override;
    IAnimatedMesh* createMesh(io::IReadFile* file) override;

private:
    struct SLMTSHeader
    {
        u32 MagicID = 0;
        u16 TextureCount = 0;
        u16 SubsetCount = 0;
        u32 TriangleCount = 0;
    };
    struct SLMTSTextureInfoEntry
    {
        core::stringc Filename;
        u16 Flags = 0;
    };
    struct SLMTSSubsetInfoEntry
    {
        u32 Offset = 0;
        u32 Count = 0;
        u16 TextID1 = 0;
        u16 TextID2 = 0;
    };
    struct SLMTSTriangleDataEntry
    {
        f32 X, Y, Z, U1, V1, U2, V2;
    };

    void constructMesh(SMesh* mesh);
    void loadTextures(SMesh* mesh, u32 numTextures, u32 numLightMaps, const core::array<u32>& textureIDs);
    void cleanup();

    SLMTSHeader Header;
    std::vector<SLMTSTextureInfoEntry> Textures;
    std::vector<SLMTSSubsetInfoEntry> Subsets;
    std::vector<SLMTSTriangleDataEntry> Triangles;
    //! The buffers of each subset, in order.
    std::vector<std::vector<IMeshBuffer*>> SubsetBuffers;
    io::IAttributes* Parameters;
    video::IVideoDriver* Driver;
    io::IFileSystem* FileSystem;
};

} // namespace scene
} // namespace vdr

#endif
