#ifndef VDR_C_OBJ_MESH_FILE_LOADER_H_INCLUDED
#define VDR_C_OBJ_MESH_FILE_LOADER_H_INCLUDED

#include <map>
#include <memory_resource>
#include <vector>

#include "CMeshBuffer.h"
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

//! Reads Wavefront OBJ files with their MTL libraries: one buffer of shared
//! standard vertices per material and group, polygons cut into fans. A face
//! naming a position, texture coordinate or normal that does not exist is
//! left out; a buffer that fills its 16-bit indices continues in a further
//! buffer with the same material.
class COBJMeshFileLoader : public IMeshLoader
{
public:
    COBJMeshFileLoader(ISceneManager* smgr, io::IFileSystem* fs);
    ~COBJMeshFileLoader() override;

    bool isALoadableFileExtension(const c8* filename) const override;
    IAnimatedMesh* createMesh(io::IReadFile* file) override;

    //! Orders vertices as the vertex map does: positions and normals equal
    //! within 0.000001 per component, colours and texture coordinates exact.
    struct SVertexLess
    {
        bool operator()(const video::S3DVertex& a, const video::S3DVertex& b) const;
    };

private:
    //! The exact origin of a face vertex: the quick way to its index.
    struct SCornerKey
    {
        s32 P, T, N;
        u32 Color;
        bool operator==(const SCornerKey& o) const { return P == o.P && T == o.T && N == o.N && Color == o.Color; }
    };
    //! Corner keys to vertex indices, found through the position number:
    //! faces name nearby positions, so the search stays in cache, and a face
    //! vertex costs no allocation.
    class SCornerTable
    {
    public:
        //! The index of the key, or false.
        bool find(const SCornerKey& key, u32& index) const;
        //! Adds a key that is not there yet; key.P is at least 0.
        void insert(const SCornerKey& key, u32 index);
        //! Forgets every key; the room stays.
        void clear();

    private:
        static constexpr u32 NONE = 0xFFFFFFFFu;
        struct SEntry
        {
            s32 T, N;
            u32 Color;
            u32 Index;
            u32 Next;
        };
        //! Per position number, its latest entry, valid in generation Stamp.
        struct SHead
        {
            u32 Entry;
            u32 Stamp;
        };
        std::vector<SHead> Heads;
        std::vector<SEntry> Entries;
        u32 Stamp = 1;
    };

    struct SObjMtl
    {
        SObjMtl();
        SObjMtl(const SObjMtl& other);
        ~SObjMtl();
        using SVertexMap = std::pmr::map<video::S3DVertex, u32, SVertexLess>;
        //! An empty vertex map in place of the one before.
        void clearVertMap();
        //! The vertex map and its nodes live in one arena and go with it at
        //! once: the map's own destructor would visit every node only to
        //! free it, and its plain values need no destruction.
        std::pmr::monotonic_buffer_resource VertexNodes;
        SVertexMap* VertMap = nullptr;
        SCornerTable CornerMap;
        CMeshBuffer<video::S3DVertex>* Meshbuffer;
        //! Earlier buffers of this material and group that filled up.
        std::vector<CMeshBuffer<video::S3DVertex>*> Full;
        core::stringc Name;
        core::stringc Group;
        s32 Illumination = 0;
        bool RecalculateNormals = false;
    };

    const c8* goFirstWord(const c8* buf, const c8* end, bool acrossNewlines = true);
    const c8* goNextWord(const c8* buf, const c8* end, bool acrossNewlines = true);
    const c8* goNextLine(const c8* buf, const c8* end);
    u32 copyWord(c8* out, const c8* in, u32 outSize, const c8* end);
    const c8* goAndCopyNextWord(c8* out, const c8* in, u32 outSize, const c8* end);
    //! The number of the next word of the line, as fast_atof reads a copy of
    //! the word cut to 255 characters; returns where the number ends in that
    //! word (the next word is found from there as from the word's start).
    const c8* readNumber(const c8* buf, f32& value, const c8* end);
    const c8* readVec3(const c8* buf, core::vector3df& vec, const c8* end);
    const c8* readVec2(const c8* buf, core::vector2df& vec, const c8* end);
    const c8* readColor(const c8* buf, video::SColor& color, const c8* end);
    //! The indices of a face vertex word; wordEnd is set to the blank or the
    //! end that follows the word.
    bool retrieveVertexIndices(const c8* word, s32* idx, const c8* end, u32 vbsize, u32 vtsize, u32 vnsize,
                               const c8*& wordEnd);
    void readMTL(const c8* fileName, const core::stringc& relPath);
    const c8* readTextures(const c8* buf, const c8* end, SObjMtl* material, const core::stringc& relPath);
    SObjMtl* findMtl(const core::stringc& name, const core::stringc& group);
    void cleanUp();

    ISceneManager* SceneManager;
    io::IFileSystem* FileSystem;
    std::vector<SObjMtl*> Materials;
};

} // namespace scene
} // namespace vdr

#endif
