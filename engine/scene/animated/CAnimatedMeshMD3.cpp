/*
 * Decodes an MD3 file into surfaces and tags for each key frame, then blends two key frames into
 * one output mesh and tag list on request. loadModelFile fills Mesh and makes one output buffer
 * per surface, whose texture coordinates and indices stay fixed. getMesh turns a sub-frame number
 * into two key frames and a weight; buildVertexArray and buildTagArray then overwrite positions,
 * normals and tags in place. getTagList goes through getMesh, so tags and mesh belong to the same
 * request. Both results are members of the object, so the next differing request changes what an
 * earlier caller still holds.
 */
#include "CAnimatedMeshMD3.h"

#include "MeshFileBytes.h"
#include "os.h"
#include "vdrByteOrder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vdr
{
namespace scene
{

namespace
{

const u32 MD3_HEADER_SIZE = 108;
const u32 MD3_TAG_SIZE = 112;
const u32 MD3_SURFACE_HEADER_SIZE = 108;
const u32 MD3_SHADER_SIZE = 68;
const u32 MD3_NAME_SIZE = 64;
//! Interpolated buffers index their vertices with 16 bits.
const s32 MD3_MAX_VERTICES = 65536;
//! Sub-frames per key frame are 2^shift; larger shifts overflow the frame
//! numbers.
const u32 MD3_MAX_SHIFT = 16;

// Reads the value as signed, so a count or offset of 2^31 or more comes out negative and is caught
// by the tests for values below zero.
s32 field(const u8* p, u32 offset)
{
    return static_cast<s32>(core::le32(p + offset));
}

//! The characters of a fixed-size name field before its first NUL.
core::stringc fixedName(const u8* p)
{
    // A name that fills all 64 bytes has no NUL, so the length test has to come before the byte is
    // read.
    u32 len = 0;
    while (len < MD3_NAME_SIZE && p[len] != 0)
        ++len;
    return core::stringc(reinterpret_cast<const c8*>(p), len);
}

bool refuse(const c8* text, const c8* name)
{
    os::Printer::log(text, name, ELL_ERROR);
    return false;
}

} // namespace

CAnimatedMeshMD3::CAnimatedMeshMD3()
    : Mesh(new (EMH_DEFAULT) SMD3Mesh()), IPolShift(0), LoopMode(0), CacheFrame(-1), CacheStart(-1), CacheEnd(-1),
      Built(false)
{
    MeshIPol.setBoundingBox(core::aabbox3df(core::vector3df(0.0f, 0.0f, 0.0f)));
}

CAnimatedMeshMD3::~CAnimatedMeshMD3()
{
    if (Mesh)
        Mesh->drop();
}

bool CAnimatedMeshMD3::loadModelFile(u32 modelIndex, io::IReadFile* file)
{
    (void)modelIndex;
    if (!file)
        return false;
    const c8* name = file->getFileName();
    SMeshFileBytes f;
    f.read(file);
    if (f.size() < MD3_HEADER_SIZE)
        return refuse("MD3 Loader: file cut short", name);
    if (std::memcmp(f.at(0), "IDP3", 4) != 0) {
        os::Printer::log("MD3 Loader: invalid header", ELL_INFORMATION);
        return false;
    }
    SMD3Header& h = Mesh->MD3Header;
    const u8* p = f.at(0);
    std::memcpy(h.headerID, p, 4);
    h.Version = field(p, 4);
    std::memcpy(h.fileName, p + 8, sizeof(h.fileName));
    h.flags = field(p, 72);
    h.numFrames = field(p, 76);
    h.numTags = field(p, 80);
    h.numMeshes = field(p, 84);
    h.numMaxSkins = field(p, 88);
    h.frameStart = field(p, 92);
    h.tagStart = field(p, 96);
    h.surfaceStart = field(p, 100);
    h.fileSize = field(p, 104);
    Mesh->Name = name ? name : "";
    // The header says where the file ends; one that stops before is cut.
    if (h.fileSize < 0 || static_cast<u64>(h.fileSize) > f.size())
        return refuse("MD3 Loader: file cut short", name);

    // The tag count is multiplied in 64 bits, so that two large factors cannot wrap to a small
    // product that passes the test.
    if (h.numFrames < 0 || h.numTags < 0 || h.numMeshes < 0 ||
        !f.holds(h.tagStart, static_cast<s64>(h.numFrames) * h.numTags, MD3_TAG_SIZE))
        return refuse("MD3 Loader: Header or tags outside the file.", name);

    // Tags lie key frame after key frame, and buildTagArray relies on that order: with 3 tags per
    // frame, tag 1 of frame 2 is entry 2 * 3 + 1 = 7.
    const u32 tagCount = static_cast<u32>(h.numFrames) * static_cast<u32>(h.numTags);
    Mesh->TagList.Container.reallocate(tagCount);
    for (u32 i = 0; i < tagCount; ++i) {
        const u8* t = f.at(static_cast<u64>(h.tagStart) + static_cast<u64>(i) * MD3_TAG_SIZE);
        // Component c of axis r; the nine floats follow 64 bytes of name and 12 of position, so
        // axis(2, 1) is read at 76 + 24 + 4 = 104.
        const auto axis = [t](u32 r, u32 c) { return core::lef32(t + 76 + 12 * r + 4 * c); };
        // Only the third axis enters the rotation. An axis of (0, 0, 1) gives (0, 0, 0, 2), which
        // normalizes to no turn at all; an axis near (0, 0, -1) gives almost zero and cannot be
        // normalized.
        core::quaternion rotation(axis(2, 1), 0.0f, -axis(2, 0), 1.0f + axis(2, 2));
        const f32 n = rotation.dotProduct(rotation);
        // Written as a negated comparison so that a NaN from the file also takes the fixed
        // rotation.
        if (!(n > 1e-12f))
            rotation.set(1.0f, 0.0f, 0.0f, 0.0f); // the third axis points down z: half a turn about x
        else
            rotation.normalize();
        // Position y and z are read in swapped order, matching the swap made for vertices in
        // buildVertexArray.
        Mesh->TagList.push_back(SMD3QuaterionTag(
            fixedName(t), core::vector3df(core::lef32(t + 64), core::lef32(t + 72), core::lef32(t + 68)), rotation));
    }

    // Kept in 64 bits because the end offset of each surface is added to it.
    s64 start = h.surfaceStart;
    for (s32 m = 0; m < h.numMeshes; ++m) {
        if (!f.holds(start, 1, MD3_SURFACE_HEADER_SIZE))
            return refuse("MD3 Loader: Surface outside the file.", name);
        const u8* s = f.at(static_cast<u64>(start));
        SMD3MeshBuffer* buffer = new (EMH_DEFAULT) SMD3MeshBuffer();
        Mesh->Buffer.push_back(buffer); // owned from here, also on failure
        SMD3MeshHeader& mh = buffer->MeshHeader;
        std::memcpy(mh.meshID, s, 4);
        std::memcpy(mh.meshName, s + 4, sizeof(mh.meshName));
        mh.flags = field(s, 68);
        mh.numFrames = field(s, 72);
        mh.numShader = field(s, 76);
        mh.numVertices = field(s, 80);
        mh.numTriangles = field(s, 84);
        mh.offset_triangles = field(s, 88);
        mh.offset_shaders = field(s, 92);
        mh.offset_st = field(s, 96);
        mh.vertexStart = field(s, 100);
        mh.offset_end = field(s, 104);

        // Each block must lie in the file and, but for the last surface, in
        // the surface's own extent, so that surfaces cannot overlap and
        // decode the same bytes over and over.
        const bool last = m + 1 == h.numMeshes;
        const s64 extent = last ? static_cast<s64>(f.size()) - start : mh.offset_end;
        const auto inside = [&](s32 offset, s64 count, u32 size) {
            if (offset < 0 || count < 0 || !f.holds(start + offset, count, size))
                return false;
            return static_cast<s64>(offset) + count * static_cast<s64>(size) <= extent;
        };
        // The vertex limit lets createMeshBuffer narrow indices to 16 bits. An end offset of at
        // least one header size makes every surface but the last move the start forward, so a huge
        // surface count runs into the end of the file instead of reading one place repeatedly.
        if (mh.numVertices < 0 || mh.numVertices > MD3_MAX_VERTICES || mh.numTriangles < 0 || mh.numShader < 0 ||
            (!last && mh.offset_end < static_cast<s32>(MD3_SURFACE_HEADER_SIZE)) ||
            !inside(mh.offset_shaders, mh.numShader, MD3_SHADER_SIZE) || !inside(mh.offset_st, mh.numVertices, 8) ||
            !inside(mh.vertexStart, static_cast<s64>(mh.numVertices) * h.numFrames, 8) ||
            !inside(mh.offset_triangles, mh.numTriangles, 12))
            return refuse("MD3 Loader: Surface block outside the file.", name);

        for (s32 i = 0; i < mh.numShader; ++i)
            buffer->Shader.push_back(fixedName(s + mh.offset_shaders + i * MD3_SHADER_SIZE));

        buffer->Tex.set_used(static_cast<u32>(mh.numVertices));
        for (s32 i = 0; i < mh.numVertices; ++i) {
            const u8* tc = s + mh.offset_st + 8 * i;
            buffer->Tex[static_cast<u32>(i)] = SMD3TexCoord{core::lef32(tc), core::lef32(tc + 4)};
        }

        // Sized by the file header's frame count, not the surface's own, because getMesh chooses
        // key frames by the header's count. Vertex i of key frame k is entry k * numVertices + i.
        const u32 vertexCount = static_cast<u32>(mh.numVertices) * static_cast<u32>(h.numFrames);
        buffer->Vertices.set_used(vertexCount);
        for (u32 i = 0; i < vertexCount; ++i) {
            const u8* v = s + mh.vertexStart + 8 * static_cast<u64>(i);
            SMD3Vertex& out = buffer->Vertices[i];
            // Positions stay in the file's 16-bit units here; buildVertexArray scales them when it
            // blends.
            for (u32 c = 0; c < 3; ++c)
                out.position[c] = static_cast<s16>(core::le16(v + 2 * c));
            out.normal[0] = v[6];
            out.normal[1] = v[7];
        }

        buffer->Indices.set_used(static_cast<u32>(mh.numTriangles) * 3);
        for (u32 i = 0; i < buffer->Indices.size(); ++i) {
            const s32 index = field(s + mh.offset_triangles, 4 * i);
            if (index < 0 || index >= mh.numVertices)
                return refuse("MD3 Loader: Triangle index out of range.", name);
            buffer->Indices[i] = index;
        }
        start += mh.offset_end;
    }

    // Output buffers are made only once every surface has been accepted, and in the same order,
    // since buildVertexArray pairs source and output by index.
    for (u32 i = 0; i < Mesh->Buffer.size(); ++i) {
        CMeshBuffer<video::S3DVertex>* b = createMeshBuffer(Mesh->Buffer[i]);
        MeshIPol.addMeshBuffer(b);
        b->drop();
    }
    // Gives the output list its size and its tag names. buildTagArray writes only positions and
    // rotations, so the names keep coming from key frame 0; without key frames the list stays
    // empty.
    for (s32 i = 0; i < h.numTags && i < static_cast<s32>(Mesh->TagList.size()); ++i)
        TagListIPol.push_back(Mesh->TagList[static_cast<u32>(i)]);
    return true;
}

// The caller receives the creation reference and has to drop it. Positions and normals are
// placeholders until buildVertexArray fills them.
CMeshBuffer<video::S3DVertex>* CAnimatedMeshMD3::createMeshBuffer(const SMD3MeshBuffer* source)
{
    CMeshBuffer<video::S3DVertex>* b = new (EMH_DEFAULT) CMeshBuffer<video::S3DVertex>();
    const u32 n = static_cast<u32>(source->MeshHeader.numVertices);
    b->Vertices.set_used(n);
    for (u32 i = 0; i < n; ++i) {
        b->Vertices[i] =
            video::S3DVertex(core::vector3df(0.0f, 0.0f, 0.0f), core::vector3df(0.0f, 0.0f, 0.0f),
                             video::SColor(0xFFFFFFFF), core::vector2df(source->Tex[i].u, source->Tex[i].v));
    }
    b->Indices.set_used(source->Indices.size());
    for (u32 i = 0; i < source->Indices.size(); ++i)
        b->Indices[i] = static_cast<u16>(source->Indices[i]);
    return b;
}

// A shift of 2 means 4 sub-frames per key frame. Loop mode 0 holds the last key frame of the loop;
// any other value blends from it back to the first.
void CAnimatedMeshMD3::setInterpolationShift(u32 shift, u32 loopMode)
{
    IPolShift = std::min(shift, MD3_MAX_SHIFT);
    LoopMode = loopMode;
}

u32 CAnimatedMeshMD3::getFrameCount() const
{
    return static_cast<u32>(Mesh->MD3Header.numFrames) << IPolShift;
}

// getMesh is called for its effect on TagListIPol; its returned mesh is not needed here.
SMD3QuaterionTagList* CAnimatedMeshMD3::getTagList(s32 frame, s32 detailLevel, s32 startFrameLoop, s32 endFrameLoop)
{
    if (!Mesh)
        return nullptr;
    getMesh(frame, detailLevel, startFrameLoop, endFrameLoop);
    return &TagListIPol;
}

IMesh* CAnimatedMeshMD3::getMesh(s32 frame, s32 detailLevel, s32 startFrameLoop, s32 endFrameLoop)
{
    (void)detailLevel;
    if (!Mesh)
        return nullptr;
    if (Built && frame == CacheFrame && startFrameLoop == CacheStart && endFrameLoop == CacheEnd)
        return &MeshIPol;

    const s32 frameCount = Mesh->MD3Header.numFrames;
    if (frameCount > 0) {
        const s64 step = s64(1) << IPolShift;
        // In 64 bits, so that frames near the ends of the range do not wrap.
        const s64 f = s64(frame) - (step >> 1);
        // The mask keeps the weight in 0 to 1 for negative positions too. With shift 2, frame 9
        // becomes 9 - 2 = 7: weight 3/4 from key frame 1 to 2. Frame 0 becomes -2: weight 1/2 from
        // key frame -1, which the loop handling below brings into range.
        const f32 t = static_cast<f32>(f & (step - 1)) * (1.0f / static_cast<f32>(step));
        s32 frameA = static_cast<s32>(f >> IPolShift);
        const s32 last = frameCount - 1;
        // Loop frames past the last key frame are held at it.
        const s32 loopEnd = std::min(endFrameLoop < 0 ? last : endFrameLoop >> IPolShift, last);
        // Holding the start at or below the end leaves both within 0 to last, so neither mode can
        // index outside the stored frames.
        const s32 loopStart = std::min(std::max(0, startFrameLoop >> IPolShift), loopEnd);
        s32 frameB;
        // At the end of the loop both key frames are the same, so the weight has no effect and the
        // pose is held.
        if (LoopMode == 0) {
            frameA = std::min(std::max(frameA, loopStart), loopEnd);
            frameB = std::min(frameA + 1, loopEnd);
        } else {
            if (frameA < loopStart)
                frameA = loopEnd;
            frameA = std::min(frameA, loopEnd);
            frameB = frameA < loopEnd ? frameA + 1 : loopStart;
        }
        for (u32 i = 0; i < Mesh->Buffer.size(); ++i)
            buildVertexArray(i, frameA, frameB, t);
        buildTagArray(frameA, frameB, t);
    }

    core::aabbox3df box(core::vector3df(0.0f, 0.0f, 0.0f));
    for (u32 i = 0; i < MeshIPol.getMeshBufferCount(); ++i) {
        // Starting from the first buffer's box keeps the origin out of the result unless the mesh
        // reaches it; a mesh without buffers keeps the single point.
        if (i == 0)
            box = MeshIPol.getMeshBuffer(0)->getBoundingBox();
        else
            box.addInternalBox(MeshIPol.getMeshBuffer(i)->getBoundingBox());
    }
    MeshIPol.setBoundingBox(box);

    CacheFrame = frame;
    CacheStart = startFrameLoop;
    CacheEnd = endFrameLoop;
    Built = true;
    return &MeshIPol;
}

// Both frames must be valid key frames, as getMesh ensures. Texture coordinates, colours and
// indices are left as they were.
void CAnimatedMeshMD3::buildVertexArray(u32 meshIndex, s32 frameA, s32 frameB, f32 t)
{
    const SMD3MeshBuffer* source = Mesh->Buffer[meshIndex];
    CMeshBuffer<video::S3DVertex>* dest = static_cast<CMeshBuffer<video::S3DVertex>*>(MeshIPol.MeshBuffers[meshIndex]);
    const u32 n = static_cast<u32>(source->MeshHeader.numVertices);
    const u32 baseA = static_cast<u32>(frameA) * n;
    const u32 baseB = static_cast<u32>(frameB) * n;
    const f32 scale = 0.015625f; // 1/64
    // Each normal byte is an angle, with 255 standing for a full turn. Bytes 0 and 0 give (0, 1,
    // 0), already in the swapped axes.
    const auto normalOf = [](const SMD3Vertex& v) {
        const f32 a0 = static_cast<f32>(v.normal[0] + v.normal[0]) * 3.1415927f / 255.0f;
        const f32 a1 = static_cast<f32>(v.normal[1] + v.normal[1]) * 3.1415927f / 255.0f;
        return core::vector3df(std::sin(a0) * std::cos(a1), std::cos(a0), std::sin(a0) * std::sin(a1));
    };
    for (u32 i = 0; i < n; ++i) {
        const SMD3Vertex& a = source->Vertices[baseA + i];
        const SMD3Vertex& b = source->Vertices[baseB + i];
        video::S3DVertex& v = dest->Vertices[i];
        // With a = 64, b = 128 and t = 0.5 this gives (64 + 32) / 64 = 1.5.
        const auto lerp = [t, scale, &a, &b](u32 c) {
            return (static_cast<f32>(a.position[c]) + static_cast<f32>(b.position[c] - a.position[c]) * t) * scale;
        };
        // The file's y and z axes are swapped.
        v.Position.set(lerp(0), lerp(2), lerp(1));
        const core::vector3df na = normalOf(a);
        v.Normal = na + (normalOf(b) - na) * t;
    }
    // getMesh merges these buffer boxes afterwards, so each must match the new positions first.
    dest->recalculateBoundingBox();
}

void CAnimatedMeshMD3::buildTagArray(s32 frameA, s32 frameB, f32 t)
{
    const u32 tags = static_cast<u32>(Mesh->MD3Header.numTags);
    for (u32 i = 0; i < tags && i < TagListIPol.size(); ++i) {
        const SMD3QuaterionTag& a = Mesh->TagList[static_cast<u32>(frameA) * tags + i];
        const SMD3QuaterionTag& b = Mesh->TagList[static_cast<u32>(frameB) * tags + i];
        SMD3QuaterionTag& d = TagListIPol[i];
        d.position = a.position + (b.position - a.position) * t;
        d.rotation.slerp(a.rotation, b.rotation, t);
    }
}

IMeshBuffer* CAnimatedMeshMD3::getMeshBuffer(u32 nr) const
{
    (void)nr;
    return nullptr;
}

IMeshBuffer* CAnimatedMeshMD3::getMeshBuffer(const video::SMaterial& material) const
{
    (void)material;
    return nullptr;
}

// Flags are neither stored nor passed on to the interpolated buffers.
void CAnimatedMeshMD3::setMaterialFlag(video::E_MATERIAL_FLAG flag, bool newvalue)
{
    (void)flag;
    (void)newvalue;
}

} // namespace scene
} // namespace vdr
