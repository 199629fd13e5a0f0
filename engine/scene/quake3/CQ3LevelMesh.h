#ifndef VDR_C_Q3_LEVEL_MESH_H_INCLUDED
#define VDR_C_Q3_LEVEL_MESH_H_INCLUDED

#include "CMeshBuffer.h"
#include "IQ3LevelMesh.h"
#include "IQ3Shader.h"
#include "IReadFile.h"
#include "S3DVertex.h"
#include "SColor.h"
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
class ITexture;
} // namespace video
namespace scene
{

class ISceneManager;
struct SMesh;

//! Room for more elements, growing the storage geometrically so that
//! appending face after face to one buffer stays linear.
template <class T>
inline void reserveMore(core::array<T>& a, u32 more)
{
    const u32 needed = a.size() + more;
    if (needed > a.allocated_size())
        a.reallocate(needed > 2 * a.allocated_size() ? needed : 2 * a.allocated_size());
}

//! A lump directory entry of a level file: bytes from the file's start.
struct tBSPLump
{
    s32 offset;
    s32 length;
};

//! Texture and effect records: a name bounded to its 64 bytes.
struct tBSPTexture
{
    c8 strName[65];
    s32 flags;
    s32 contents;
};

struct tBSPVertex
{
    f32 vPosition[3];
    f32 vTextureCoord[2];
    f32 vLightmapCoord[2];
    f32 vNormal[3];
    u8 color[4];
};

struct tBSPFace
{
    s32 textureID;
    s32 effect;
    s32 type;
    s32 vertexIndex;
    s32 numOfVerts;
    s32 meshVertIndex;
    s32 numMeshVerts;
    s32 lightmapID;
    s32 size[2];
    s32 lMapCorner[2];
    f32 vNormal[3];
};

struct tBSPLightmap
{
    u8 imageBits[128][128][3];
};

enum eLumps
{
    kEntities = 0,
    kTextures,
    kPlanes,
    kNodes,
    kLeafs,
    kLeafFaces,
    kLeafBrushes,
    kModels,
    kBrushes,
    kBrushSides,
    kVertices,
    kMeshVerts,
    kShaders,
    kFaces,
    kLightmaps,
    kLightVolumes,
    kVisData,
    kMaxLumps
};

enum eBSPFaceType
{
    Polygon = 1,
    Patch = 2,
    Mesh = 3,
    Billboard = 4
};

//! Sizes of the records in the file, read field by field.
enum
{
    BSP_HEADER_SIZE = 8 + kMaxLumps * 8,
    BSP_TEXTURE_SIZE = 72,
    BSP_VERTEX_SIZE = 44,
    BSP_MESHVERT_SIZE = 4,
    BSP_FACE_SIZE = 104,
    BSP_LIGHTMAP_SIZE = 128 * 128 * 3
};
static_assert(sizeof(tBSPLightmap) == BSP_LIGHTMAP_SIZE, "lightmaps are copied as raw bytes");

//! A level file ("IBSP" 46) as a mesh: its records, the three meshes of
//! lightmapped buffers built from its faces (patches tesselated), its shader
//! table and its entity list.
class CQ3LevelMesh : public IQ3LevelMesh
{
public:
    //! The shader table starts with "noshader" and "scripts/common.shader".
    //! Without a scene manager there is no driver: no textures are resolved.
    explicit CQ3LevelMesh(io::IFileSystem* fs = nullptr, ISceneManager* smgr = nullptr);
    ~CQ3LevelMesh() override;

    //! Reads the level's lumps and builds the meshes; false for a null or
    //! foreign file and for a directory that points outside the file.
    //! With olderConstruction the level is built the earlier way: no
    //! shaders, every polygon and patch in mesh 0 as separate triangles and
    //! fixed-step patches, textures found by record name alone.
    bool loadFile(io::IReadFile* file, bool olderConstruction = false);

    // IMesh: the buffers show only through the three meshes.
    u32 getMeshBufferCount() const override { return 0; }
    IMeshBuffer* getMeshBuffer(u32) const override { return nullptr; }
    IMeshBuffer* getMeshBuffer(const video::SMaterial&) const override { return nullptr; }
    //! Mesh 0's box; the zero box while there is no mesh 0.
    const core::aabbox3df& getBoundingBox() const override;
    void setBoundingBox(const core::aabbox3df& box) override;
    void setMaterialFlag(video::E_MATERIAL_FLAG, bool) override {}

    // IAnimatedMesh
    u32 getFrameCount() const override { return 1; }
    //! Mesh frame (0 to 2), borrowed; null for any other index.
    IMesh* getMesh(s32 frame, s32 detailLevel = 255, s32 startFrameLoop = -1, s32 endFrameLoop = -1) override;
    E_ANIMATED_MESH_TYPE getMeshType() const override { return EAMT_BSP; }

    // IQ3LevelMesh
    void releaseMesh(s32 index) override;
    const quake3::SShader* getShader(const c8* filename, bool fileNameIsValid = true) override;
    const quake3::SShader* getShader(u32 index) const override;
    core::array<quake3::SShader>& getEntityList() override;

    void setHardwareMappingHint(E_HARDWARE_MAPPING, E_BUFFER_TYPE = EBT_VERTEX_AND_INDEX) {}
    void setDirty(E_BUFFER_TYPE = EBT_VERTEX_AND_INDEX) {}

    void ReleaseEntity();
    void ReleaseShader();

    //! A texture-table entry: the texture (borrowed) and its shader index.
    struct STexShader
    {
        video::ITexture* Texture = nullptr;
        s32 ShaderIndex = -1;
    };
    const core::array<STexShader>& getTextureTable() const { return TextureTable; }
    const core::array<video::ITexture*>& getLightmapTextures() const { return LightmapTextures; }

    //! Sets material for a face: level defaults, the face's texture and
    //! lightmap, the shader's culling and the blend of its first two stages.
    //! Returns the face's shader value: the shader index in bits 0-15 (-1
    //! without texture), bit 16 for at most two stages, bit 17 when a stage
    //! left the type solid.
    s32 setShaderMaterial(video::SMaterial& material, const tBSPFace& face) const;

    //! Faces the build left out because their records were inconsistent.
    u32 getSkippedFaceCount() const { return SkippedFaces; }

    const core::stringc& getLevelName() const { return LevelName; }
    const tBSPLump* getLumps() const { return Lumps; }
    const core::array<tBSPTexture>& getTextures() const { return Textures; }
    const core::array<tBSPLightmap>& getLightmaps() const { return Lightmaps; }
    const core::array<tBSPVertex>& getVertices() const { return Vertices; }
    const core::array<tBSPFace>& getFaces() const { return Faces; }
    const core::array<s32>& getMeshVerts() const { return MeshVerts; }
    const core::array<core::stringc>& getEffectNames() const { return EffectNames; }

    //! A vertex in double precision for the patch arithmetic.
    struct S3DVertex2TCoords_64
    {
        core::vector3d<f64> Pos;
        core::vector3d<f64> Normal;
        video::SColorf Color;
        core::vector2d<f64> TCoords;
        core::vector2d<f64> TCoords2;

        S3DVertex2TCoords_64 getInterpolated_quadratic(const S3DVertex2TCoords_64& v2, const S3DVertex2TCoords_64& v3,
                                                       f64 d) const;
        void copyto(video::S3DVertex2TCoords& dest) const;
    };

    //! One biquadratic piece: its 3 x 3 control vertices, row after row.
    struct SBezier
    {
        CMeshBuffer<video::S3DVertex2TCoords>* target = nullptr;
        S3DVertex2TCoords_64 control[9];
        core::array<S3DVertex2TCoords_64> column[3];

        void tesselate(s32 level);
    };

    void copy(S3DVertex2TCoords_64* dest, const tBSPVertex* source, bool vertexColor) const;

    //! Appends the tesselated patch of face faceIndex to meshBuffer. False
    //! when the face's control grid lies outside the vertex lump or the patch
    //! would not fit the buffer's 16-bit indices: nothing is appended then.
    bool createCurvedSurface2(CMeshBuffer<video::S3DVertex2TCoords>* meshBuffer, s32 faceIndex, s32 patchTesselation,
                              bool storevertexcolor);

    //! Patch steps the level build does not use: fixed thirds straight from
    //! the file vertices as separate quads, and the control grid itself as
    //! quads. Both refuse (false) a grid outside the vertex lump or one that
    //! would not fit 16-bit indices.
    bool createCurvedSurface(CMeshBuffer<video::S3DVertex2TCoords>* meshBuffer, s32 faceIndex);
    bool createCurvedSurface3(CMeshBuffer<video::S3DVertex2TCoords>* meshBuffer, s32 faceIndex, s32 patchTesselation,
                              bool storevertexcolor);

    //! A file vertex as drawn: y and z swapped, positions on whole units.
    static void copy(video::S3DVertex2TCoords* dest, const tBSPVertex* source, bool vertexColor);

    s32 getPatchTesselation() const { return PatchTesselation; }

    //! Parses text with the script tokenizer, handing each block to callback.
    typedef void (CQ3LevelMesh::*tParserCallback)(quake3::SVarGroupList*& grouplist);
    void parser_parse(const void* data, u32 size, tParserCallback callback);

    void scriptcallback_entity(quake3::SVarGroupList*& grouplist);
    void scriptcallback_shader(quake3::SVarGroupList*& grouplist);

private:
    void InitShader();
    void loadTextures2();
    void constructMesh2();
    //! The earlier build: one buffer per lightmap and texture pair in mesh 0,
    //! each polygon as separate white triangles, patches in fixed thirds.
    void constructMesh();
    //! Textures and lightmaps of the buffers constructMesh built.
    void loadTextures();
    //! The lightmap texture of record over its bytes, named after the level
    //! and number.
    video::ITexture* createLightmapTexture(u32 record, u32 number);
    //! The vertices constructMesh adds for a face.
    u32 olderFaceVertexCount(const tBSPFace& face) const;
    void logSkippedFaces() const;
    void cleanMeshes();
    void calcBoundingBoxes();
    void releaseMeshes();
    //! Whether the face's records lie inside the level's lumps and tables.
    bool isFaceValid(const tBSPFace& face) const;
    //! The vertices the face adds to a buffer.
    u32 faceVertexCount(const tBSPFace& face) const;

    bool readLump(io::IReadFile* file, const tBSPLump& lump, u32 recordSize, core::array<u8>& bytes, u32& count);
    bool loadTextures(tBSPLump* l, io::IReadFile* file);
    bool loadLightmaps(tBSPLump* l, io::IReadFile* file);
    bool loadVerts(tBSPLump* l, io::IReadFile* file);
    bool loadFaces(tBSPLump* l, io::IReadFile* file);
    bool loadMeshVerts(tBSPLump* l, io::IReadFile* file);
    bool loadShaders(tBSPLump* l, io::IReadFile* file);
    bool loadEntities(tBSPLump* l, io::IReadFile* file);

    void clearRecords();
    //! The face's w x h control grid when it lies inside the vertex lump.
    const tBSPFace* patchFace(s32 faceIndex) const;

    core::stringc LevelName;
    tBSPLump Lumps[kMaxLumps];
    core::array<tBSPTexture> Textures;
    core::array<tBSPLightmap> Lightmaps;
    core::array<tBSPVertex> Vertices;
    core::array<tBSPFace> Faces;
    core::array<s32> MeshVerts;
    core::array<core::stringc> EffectNames;
    core::array<quake3::SShader> Entity;

    //! Entries live at fixed addresses: callers keep them while the table
    //! grows.
    core::array<quake3::SShader*> Shaders;
    core::array<core::stringc> ShaderFiles;
    core::array<STexShader> TextureTable;
    core::array<video::ITexture*> LightmapTextures;
    SMesh* Meshes[3];
    //! For each buffer of mesh 0 that constructMesh built, its pair of
    //! lightmap and texture, (lightmap + 1) * (texture count + 1) + texture + 1.
    core::array<u32> BufferSlots;

    io::IFileSystem* FileSystem;
    ISceneManager* SceneManager;
    video::IVideoDriver* Driver;

    quake3::SScriptParser Parser;
    SBezier Bezier;
    s32 PatchTesselation;
    u32 SkippedFaces;
};

} // namespace scene
} // namespace vdr

#endif
