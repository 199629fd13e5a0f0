#ifndef VDR_C_Q3_LEVEL_MESH_H_INCLUDED
#define VDR_C_Q3_LEVEL_MESH_H_INCLUDED

#include "CMeshBuffer.h"
#include "IQ3Shader.h"
#include "IReadFile.h"
#include "S3DVertex.h"
#include "SColor.h"

namespace vdr
{
namespace scene
{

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

//! A level file ("IBSP" 46): its records, its entity list and the
//! tesselation of its patches.
class CQ3LevelMesh : public IReferenceCounted
{
public:
    CQ3LevelMesh();
    ~CQ3LevelMesh() override;

    //! Reads the level's lumps; false for a null or foreign file and for a
    //! directory that points outside the file.
    bool loadFile(io::IReadFile* file);

    //! The entities sorted by class name.
    core::array<quake3::SShader>& getEntityList();
    void ReleaseEntity();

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

private:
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

    quake3::SScriptParser Parser;
    SBezier Bezier;
    s32 PatchTesselation;
};

} // namespace scene
} // namespace vdr

#endif
