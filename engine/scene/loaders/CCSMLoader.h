#ifndef VDR_C_CSM_LOADER_H_INCLUDED
#define VDR_C_CSM_LOADER_H_INCLUDED

#include <memory>
#include <vector>

#include "IMeshLoader.h"
#include "MeshLoaderSupport.h"
#include "SColor.h"
#include "vector2d.h"

namespace vdr
{
namespace io
{
class IFileSystem;
}
namespace scene
{

class ISceneManager;

//! Reads the numbers and texts of a CSM file held in memory; a value beyond
//! the end reads as zero. Whether the data that counts announce are there
//! at all is asked with has().
class BinaryFileReader
{
public:
    explicit BinaryFileReader(loader::SByteReader& in) : In(in) {}
    virtual ~BinaryFileReader() {}
    //! Reads what is there of count bytes, zeros for the rest.
    virtual s32 readBuffer(void* buffer, s32 count);

    s32 readLong();
    f32 readFloat();
    u8 readByte();
    void readString(core::stringc& str);
    void readVec3f(core::vector3df* v);
    void readVec2f(core::vector2df* v);
    void readColorRGB(struct color_rgb_t* color);
    //! Whether count records of the given size can still be there.
    bool has(s64 count, u64 size) const { return count <= 0 || In.has(static_cast<u64>(count), size); }
    //! Whether a read ran past the end of the file (a text without its zero
    //! counts): the file is cut short.
    bool ranShort() const { return Short; }

private:
    loader::SByteReader& In;
    bool Short = false;
};

struct color_rgb_t
{
    s32 red = 0, green = 0, blue = 0;
    video::SColor toSColor() const { return video::SColor(255, red & 0xFF, green & 0xFF, blue & 0xFF); }
};

class Header
{
public:
    enum E_CSM_VERSION
    {
        VERSION_4 = 4,
        VERSION_4_1 = 5
    };
    virtual ~Header() {}
    bool load(BinaryFileReader* pReader);
    s32 getVersion() const { return version; }

private:
    s32 version = 0;
};

class Group
{
public:
    virtual ~Group() {}
    bool load(BinaryFileReader* pReader);
    void clear();
    s32 flags = 0, parentGroup = 0;
    core::stringc props;
    color_rgb_t color;
};

class VisGroup
{
public:
    virtual ~VisGroup() {}
    bool load(BinaryFileReader* pReader);
    void clear();
    core::stringc name;
    s32 flags = 0;
    color_rgb_t color;
};

class LightMap
{
public:
    virtual ~LightMap() {}
    bool load(BinaryFileReader* pReader);
    void clear();
    s32 width = 0, height = 0;
    std::vector<u8> pixelData;
};

struct Triangle
{
    s32 a, b, c;
};

struct Line
{
    s32 a, b;
};

class Vertex
{
public:
    virtual ~Vertex() {}
    bool load(BinaryFileReader* pReader);
    void clear();
    core::vector3df position, normal;
    color_rgb_t color;
    core::vector3df textureCoord, lightMapCoord;
};

class Surface
{
public:
    virtual ~Surface() {}
    bool load(BinaryFileReader* pReader);
    void clear();
    s32 flags = 0;
    core::stringc textureName;
    s32 lightMapId = 0;
    f32 uvOffset[2] = {0, 0}, uvScale[2] = {0, 0}, uvRotation = 0;
    std::vector<std::unique_ptr<Vertex>> vertices;
    std::vector<Triangle> triangles;
    std::vector<Line> lines;
};

class Mesh
{
public:
    virtual ~Mesh() {}
    bool load(BinaryFileReader* pReader, bool bReadVisGroups);
    void clear();
    s32 flags = 0, groupId = 0;
    core::stringc props;
    color_rgb_t color;
    core::vector3df position;
    s32 visgroupId = 0;
    std::vector<std::unique_ptr<Surface>> surfaces;
};

class Entity
{
public:
    virtual ~Entity() {}
    bool load(BinaryFileReader* pReader);
    void clear();
    s32 visgroupId = 0, groupId = 0;
    core::stringc props;
    core::vector3df position;
};

class CameraData
{
public:
    virtual ~CameraData() {}
    bool load(BinaryFileReader* pReader);
    void clear();
    core::vector3df position;
    f32 pitch = 0, yaw = 0;
};

//! The whole map as read.
class CSMFile
{
public:
    virtual ~CSMFile() { clear(); }
    //! False when a count or light map announces more than the file holds.
    bool load(BinaryFileReader* pReader);
    void clear();

    Header header;
    std::vector<std::unique_ptr<Group>> groups;
    std::vector<std::unique_ptr<VisGroup>> visgroups;
    std::vector<std::unique_ptr<LightMap>> lightmaps;
    std::vector<std::unique_ptr<Mesh>> meshes;
    std::vector<std::unique_ptr<Entity>> entities;
    CameraData cameraData;
};

//! Reads Cartography Shop maps (".csm", versions 4 and 4.1): one light-mapped
//! buffer per surface (more when a surface exceeds 16-bit indices).
class CCSMLoader : public IMeshLoader
{
public:
    CCSMLoader(ISceneManager* manager, io::IFileSystem* fs);

    bool isALoadableFileExtension(const c8* filename) const override;
    IAnimatedMesh* createMesh(io::IReadFile* file) override;

private:
    SMesh* createCSMMesh(io::IReadFile* file);
    SMesh* createVideruroMesh(const CSMFile* csmFile, core::stringc textureRoot, const c8* lmprefix);

    io::IFileSystem* FileSystem;
    ISceneManager* SceneManager;
};

} // namespace scene
} // namespace vdr

#endif
