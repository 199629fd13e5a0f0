#ifndef VDR_C_MY3D_MESH_FILE_LOADER_H_INCLUDED
#define VDR_C_MY3D_MESH_FILE_LOADER_H_INCLUDED

#include "CMeshBuffer.h"
#include "IMeshLoader.h"
#include "MeshLoaderSupport.h"
#include "vdrArray.h"

namespace vdr
{
namespace io
{
class IFileSystem;
}
namespace video
{
class ITexture;
}
namespace scene
{

class ISceneManager;
class ISceneNode;

//! Reads MY3D files into light-mapped buffers, one per material (more when
//! one fills up), with light maps embedded raw, as runs or RLE-packed. Any
//! structural damage gives null with a log line; the buffers made before it
//! are released at once.
class CMY3DMeshFileLoader : public IMeshLoader
{
public:
    CMY3DMeshFileLoader(ISceneManager* smgr, io::IFileSystem* fs);
    ~CMY3DMeshFileLoader() override;

    bool isALoadableFileExtension(const c8* filename) const override;
    IAnimatedMesh* createMesh(io::IReadFile* file) override;
    //! Always empty.
    const core::array<ISceneNode*>& getChildNodes() const { return ChildNodes; }

    //! The 336-byte material header as read.
    struct SMyMaterialHeader
    {
        core::stringc Name;
        u32 Index = 0;
        video::SColor AmbientColor, DiffuseColor, EmissiveColor, SpecularColor;
        f32 Transparency = 0.f;
        u32 TextureCount = 0;
    };

    struct SMyMaterialEntry
    {
        SMyMaterialHeader Header;
        core::stringc Texture1FileName = "null";
        core::stringc Texture2FileName = "null";
        video::ITexture* Texture1 = nullptr;
        video::ITexture* Texture2 = nullptr;
        video::E_MATERIAL_TYPE MaterialType = video::EMT_SOLID;
    };

private:
    struct SMeshBufferEntry
    {
        u32 MaterialIndex;
        CMeshBuffer<video::S3DVertex2TCoords>* MeshBuffer;
    };

    IAnimatedMesh* load(io::IReadFile* file);
    bool readMaterial(const core::stringc& filePath, const core::stringc& texturePath, u16& id);
    bool readMesh(u16& id);
    video::ITexture* readEmbeddedLightmap(core::stringc& name);
    SMyMaterialEntry* getMaterialEntryByIndex(u32 matInd);
    CMeshBuffer<video::S3DVertex2TCoords>* getMeshBufferByMaterialIndex(u32 matInd);
    void dropBuffers();
    //! Logs why the file is refused, with its name.
    void fail(const c8* message) const;

    ISceneManager* SceneManager;
    io::IFileSystem* FileSystem;
    loader::SByteReader In;
    //! The file being read, named by every refusal.
    core::stringc FileName;
    core::array<SMyMaterialEntry> MaterialEntry;
    core::array<SMeshBufferEntry> MeshBufferEntry;
    core::array<ISceneNode*> ChildNodes;
};

} // namespace scene
} // namespace vdr

#endif
