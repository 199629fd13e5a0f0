#ifndef VDR_C_B3D_MESH_FILE_LOADER_H_INCLUDED
#define VDR_C_B3D_MESH_FILE_LOADER_H_INCLUDED

#include <vector>

#include "CSkinnedMesh.h"
#include "IMeshLoader.h"
#include "MeshFileBytes.h"
#include "S3DVertex.h"
#include "SMaterial.h"
#include "vdrArray.h"
#include "vdrString.h"

namespace vdr
{
namespace io
{
class IReadFile;
}
namespace scene
{

class ISceneManager;

//! Reads B3D files: a tree of little-endian chunks under "BB3D" whose
//! textures and brushes become materials, nodes joints, meshes skinned mesh
//! buffers, bones weights and key chunks joint keys.
class CB3DMeshFileLoader : public IMeshLoader
{
public:
    explicit CB3DMeshFileLoader(ISceneManager* smgr);

    //! True when ".b3d" occurs anywhere in the name.
    bool isALoadableFileExtension(const c8* fileName) const override;
    //! The finalised skinned mesh with one reference for the caller, or null.
    IAnimatedMesh* createMesh(io::IReadFile* file) override;

    struct SB3dTexture
    {
        core::stringc FileName;
        s32 Flags = 0;
        s32 Blend = 0;
        f32 PositionU = 0.f;
        f32 PositionV = 0.f;
        f32 ScaleU = 0.f;
        f32 ScaleV = 0.f;
        f32 Rotation = 0.f;
    };

    struct SB3dMaterial
    {
        video::SMaterial Material;
        f32 Red = 1.f;
        f32 Green = 1.f;
        f32 Blue = 1.f;
        f32 Alpha = 1.f;
        f32 Shininess = 0.f;
        s32 Blend = 1;
        s32 EffectFlags = 0;
        //! Indices into the texture table, -1 for none. Indices, because a
        //! later texture chunk may grow the table.
        s32 Textures[video::MATERIAL_MAX_TEXTURES] = {-1, -1, -1, -1};
    };

private:
    struct B3dOpenChunk
    {
        c8 Tag[4];
        //! Content length + 8.
        s32 Length;
        //! File position of the header.
        s32 Start;
    };

    bool load();
    bool readChunkNODE(ISkinnedMesh::SJoint* inJoint);
    bool readChunkMESH(ISkinnedMesh::SJoint* inJoint);
    bool readChunkVRTS(ISkinnedMesh::SJoint* inJoint);
    bool readChunkTRIS(SSkinMeshBuffer* meshBuffer, u32 meshBufferID, s32 vertices_Start);
    bool readChunkBONE(ISkinnedMesh::SJoint* inJoint);
    bool readChunkKEYS(ISkinnedMesh::SJoint* inJoint);
    //! Appends a bone weight on a file vertex; false (logged) when the
    //! vertex is not in the file.
    bool addWeight(ISkinnedMesh::SJoint* joint, s32 globalVertexID, f32 strength);
    bool readChunkANIM();
    bool readChunkTEXS();
    bool readChunkBRUS();
    void loadTextures(SB3dMaterial& material) const;

    //! Reading from the file's bytes; every read fails at the end of the data.
    bool readBytes(void* out, u32 count);
    bool readInt(s32& out);
    bool readFloats(f32* out, u32 count);
    bool readString(core::stringc& out);
    //! Reads a chunk header and opens it; false when the chunk is not whole
    //! inside its parent.
    bool readChunkHeader();
    bool insideChunk() const;
    void skipChunk(const c8* message);
    void popChunk() { B3dChunkStack.erase(B3dChunkStack.size() - 1); }
    //! A brush id of a mesh or triangle chunk: -1 or an index of the table.
    bool checkBrush(s32 id);
    void computeNormals(SSkinMeshBuffer* buffer, u32 bufferIndex, s32 vertexStart);
    void clearTables();

    ISceneManager* B3dSceneManager;
    CSkinnedMesh* B3dMesh;
    io::IReadFile* B3dFile;
    //! The file's bytes, read once; Pos is the read position in them.
    CFileBlock Data;
    u32 Pos;
    core::array<B3dOpenChunk> B3dChunkStack;
    core::array<SB3dTexture> B3dTextures;
    core::array<SB3dMaterial> B3dMaterials;
    core::array<video::S3DVertex2TCoords> B3dBaseVertices;
    core::array<s32> B3dVertexLinks;
    core::array<s32> B3dBufferLinks;
    //! The file vertices the buffer read last was copied from lie in
    //! [B3dSourceFirst, B3dSourceEnd).
    u32 B3dSourceFirst = 0;
    u32 B3dSourceEnd = 0;
    bool B3dNormalsInFile;
    bool B3dWarnExtraTextures;
    u32 NodeDepth;
};

} // namespace scene
} // namespace vdr

#endif
