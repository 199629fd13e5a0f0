#ifndef VDR_I_ANIMATED_MESH_MD3_H_INCLUDED
#define VDR_I_ANIMATED_MESH_MD3_H_INCLUDED

#include "IAnimatedMesh.h"
#include "quaternion.h"
#include "vdrArray.h"
#include "vdrString.h"
#include "vector3d.h"

#include <cstring>

namespace vdr
{
namespace scene
{

//! The MD3 file header, decoded field by field.
struct SMD3Header
{
    c8 headerID[4];
    s32 Version;
    c8 fileName[64];
    s32 flags;
    s32 numFrames;
    s32 numTags;
    s32 numMeshes;
    s32 numMaxSkins;
    s32 frameStart;
    s32 tagStart;
    s32 surfaceStart;
    s32 fileSize;
};

//! One surface's header; offsets count from the surface's start.
struct SMD3MeshHeader
{
    c8 meshID[4];
    c8 meshName[64];
    s32 flags;
    s32 numFrames;
    s32 numShader;
    s32 numVertices;
    s32 numTriangles;
    s32 offset_triangles;
    s32 offset_shaders;
    s32 offset_st;
    s32 vertexStart;
    s32 offset_end;
};

//! A compressed vertex: position in 1/64 units and the normal as two angles.
struct SMD3Vertex
{
    s16 position[3];
    u8 normal[2];
};

struct SMD3TexCoord
{
    f32 u;
    f32 v;
};

//! One surface as read.
struct SMD3MeshBuffer : public IReferenceCounted
{
    SMD3MeshHeader MeshHeader;
    core::array<core::stringc> Shader;
    core::array<s32> Indices;
    core::array<SMD3Vertex> Vertices;
    core::array<SMD3TexCoord> Tex;
};

//! A named attachment frame: position and rotation.
struct SMD3QuaterionTag
{
    SMD3QuaterionTag() {}
    explicit SMD3QuaterionTag(const core::stringc& name) : Name(name) {}
    SMD3QuaterionTag(const core::stringc& name, const core::vector3df& position, const core::quaternion& rotation)
        : Name(name), position(position), rotation(rotation)
    {}

    //! Tags are the same tag when their names are.
    bool operator==(const SMD3QuaterionTag& other) const { return Name == other.Name; }

    core::stringc Name;
    core::vector3df position;
    core::quaternion rotation;
};

//! Tags in order; reference counted so that nodes can share a list.
struct SMD3QuaterionTagList : public virtual IReferenceCounted
{
    //! The first tag with exactly that name, or null.
    SMD3QuaterionTag* get(const core::stringc& name)
    {
        for (u32 i = 0; i < Container.size(); ++i)
            if (Container[i].Name == name)
                return &Container[i];
        return nullptr;
    }
    u32 size() const { return Container.size(); }
    void set_used(u32 n) { Container.set_used(n); }
    SMD3QuaterionTag& operator[](u32 i) { return Container[i]; }
    const SMD3QuaterionTag& operator[](u32 i) const { return Container[i]; }
    void push_back(const SMD3QuaterionTag& t) { Container.push_back(t); }

    core::array<SMD3QuaterionTag> Container;
};

//! The MD3 file as read: header, surfaces and the tags of every key frame.
struct SMD3Mesh : public IReferenceCounted
{
    SMD3Mesh() { std::memset(&MD3Header, 0, sizeof(MD3Header)); }
    ~SMD3Mesh() override
    {
        for (u32 i = 0; i < Buffer.size(); ++i)
            Buffer[i]->drop();
    }

    core::stringc Name;
    core::array<SMD3MeshBuffer*> Buffer;
    SMD3QuaterionTagList TagList;
    SMD3Header MD3Header;
};

//! A mesh read from an MD3 file: surfaces and tags blended between two key
//! frames per request, with 2^shift sub-frames per key frame.
class IAnimatedMeshMD3 : public IAnimatedMesh
{
public:
    //! loopMode 0 holds at the loop's ends; any other value wraps.
    virtual void setInterpolationShift(u32 shift, u32 loopMode) = 0;
    //! The tags of the request's frame; valid until the next request.
    virtual SMD3QuaterionTagList* getTagList(s32 frame, s32 detailLevel, s32 startFrameLoop, s32 endFrameLoop) = 0;
    virtual SMD3Mesh* getOriginalMesh() = 0;
};

} // namespace scene
} // namespace vdr

#endif
