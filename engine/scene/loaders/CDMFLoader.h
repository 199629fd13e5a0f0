#ifndef VDR_C_DMF_LOADER_H_INCLUDED
#define VDR_C_DMF_LOADER_H_INCLUDED

#include <vector>

#include "IMeshLoader.h"
#include "vdrString.h"

namespace vdr
{
namespace io
{
class IFileSystem;
}
namespace scene
{

class ISceneManager;

//! Reads DeleD maps (".dmf", a line-oriented text format) into one buffer
//! per material (more when one fills up), with textures or plain colours in
//! layer 0 and light maps in layer 1, and sets the scene's ambient light. A
//! map whose counts or fields point past its lines gives null with a log
//! line; a face with a bad material or vertex index is left out.
class CDMFLoader : public IMeshLoader
{
public:
    CDMFLoader(ISceneManager* smgr, io::IFileSystem* filesys);

    bool isALoadableFileExtension(const c8* filename) const override;
    IAnimatedMesh* createMesh(io::IReadFile* file) override;

private:
    ISceneManager* SceneMgr;
    io::IFileSystem* FileSystem;
};

// The map's parsed parts.
struct dmfHeader
{
    core::stringc dmfName;
    f32 dmfVersion = 0;
    u32 dmfAmbient = 0;
    f32 dmfShadow = 0;
    s32 numObjects = 0, numMaterials = 0, numVertices = 0, numFaces = 0, numLights = 0, numWatVertices = 0,
        numWatFaces = 0;
};

struct dmfMaterial
{
    s32 materialID = 0, textureLayers = 0, textureFlag = 0, lightmapFlag = 0, textureBlend = 0;
    core::stringc textureName, lightmapName;
};

struct dmfVert
{
    f32 pos[3] = {0, 0, 0};
    f32 tc[2] = {0, 0};
    f32 lc[2] = {0, 0};
};

struct dmfFace
{
    s32 firstVert = 0, numVerts = 0, materialID = 0;
};

struct dmfLight
{
    f32 pos[3] = {0, 0, 0};
    f32 diffuse[4] = {0, 0, 0, 0};
    f32 specular[4] = {0, 0, 0, 0};
    f32 radius = 0;
};

struct dmfWaterPlane
{
    s32 waterID = 0, numFaces = 0, firstFace = 0, tileNum[2] = {40, 40};
    f32 waveHeight = 3.0f, waveSpeed = 300.0f, waveLength = 80.0f;
};

typedef std::vector<core::stringc> StringList;

//! Pieces between the separator's first character, each trimmed; a last
//! empty piece after a final separator is not kept.
std::vector<core::stringc> SubdivideString(const core::stringc& str, const core::stringc& separator);
//! The hexadecimal number at the start of the text, 0 for none.
u32 axtoi(const c8* hexStg);

// Each returns 1 when read, 0 when the map is refused (wrong first field or
// version below 0.91) and -1 when its lines or fields run out.
s32 GetDMFHeader(const StringList& RawFile, dmfHeader& header);
s32 GetDMFMaterials(const StringList& RawFile, std::vector<dmfMaterial>& materials, s32 num_material,
                    bool keepLightmapFolders);
s32 GetDMFVerticesFaces(const StringList& RawFile, std::vector<dmfVert>& vertices, std::vector<dmfFace>& faces);
s32 GetDMFLights(const StringList& RawFile, std::vector<dmfLight>& lights);
s32 GetDMFWaterPlanes(const StringList& RawFile, std::vector<dmfWaterPlane>& planes, std::vector<dmfVert>& vertices,
                      std::vector<dmfFace>& faces);
s32 GetDMFWaterMaterials(const StringList& RawFile, std::vector<dmfMaterial>& materials, s32 num_material);

} // namespace scene
} // namespace vdr

#endif
