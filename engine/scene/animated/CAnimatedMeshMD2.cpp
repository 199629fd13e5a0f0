#include "CAnimatedMeshMD2.h"

#include "MeshFileBytes.h"
#include "os.h"
#include "vdrByteOrder.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

namespace vdr
{
namespace scene
{

const SMD2AnimationType MD2AnimationTypeList[EMD2_ANIM_COUNT] = {
    {0, 39, 9},     {40, 45, 10},  {46, 53, 10},  {54, 57, 7},   {58, 61, 7},   {62, 65, 7},    {66, 71, 7},
    {72, 83, 7},    {84, 94, 7},   {95, 111, 10}, {112, 122, 7}, {123, 134, 6}, {135, 153, 10}, {154, 159, 7},
    {160, 168, 10}, {169, 172, 7}, {173, 177, 5}, {178, 183, 7}, {184, 189, 7}, {190, 197, 7},  {198, 198, 5},
};

namespace
{

const u32 MD2_MAGIC = 0x32504449; // "IDP2"
const s32 MD2_VERSION = 8;
const u32 MD2_HEADER_SIZE = 68;
const u32 MD2_FRAME_HEADER_SIZE = 40;
//! The format's own limits; every key frame is expanded to three vertices
//! per triangle, so they also bound what a file can make the loader hold.
const s32 MD2_MAX_VERTICES = 2048;
const s32 MD2_MAX_TRIANGLES = 4096;
const s32 MD2_MAX_FRAMES = 512;
//! A sub-frame is a quarter of a key frame.
const s32 MD2_FRAME_SHIFT = 2;

s32 field(const SMeshFileBytes& f, u32 offset)
{
    return static_cast<s32>(core::le32(f.at(offset)));
}

bool hasNaN(const core::aabbox3df& b)
{
    const f32 c[6] = {b.MinEdge.X, b.MinEdge.Y, b.MinEdge.Z, b.MaxEdge.X, b.MaxEdge.Y, b.MaxEdge.Z};
    for (f32 x : c)
        if (x != x)
            return true;
    return false;
}

s32 clampKey(s32 key, s32 last)
{
    return key < 0 ? 0 : (key > last ? last : key);
}

} // namespace

CAnimatedMeshMD2::CAnimatedMeshMD2()
    : InterpolationBuffer(new (EMH_DEFAULT) CMeshBuffer<video::S3DVertex>()), FrameCount(0), TriangleCount(0),
      CornersSpanFrames(false)
{}

CAnimatedMeshMD2::~CAnimatedMeshMD2()
{
    InterpolationBuffer->drop();
}

bool CAnimatedMeshMD2::loadFile(io::IReadFile* file)
{
    if (!file)
        return false;
    const c8* name = file->getFileName();
    SMeshFileBytes f;
    f.read(file);
    if (f.size() < MD2_HEADER_SIZE || core::le32(f.at(0)) != MD2_MAGIC || field(f, 4) != MD2_VERSION) {
        os::Printer::log("MD2 Loader: Wrong file header", name, ELL_WARNING);
        return false;
    }
    const s32 skinWidth = field(f, 8), skinHeight = field(f, 12), frameSize = field(f, 16);
    const s32 vertexCount = field(f, 24), texCoordCount = field(f, 28), triangleCount = field(f, 32);
    const s32 frameCount = field(f, 40);
    const s32 texCoordOffset = field(f, 48), triangleOffset = field(f, 52), frameOffset = field(f, 56);
    // Counts the header states are checked before any block is sized by them.
    if (skinWidth <= 0 || skinHeight <= 0 || vertexCount < 0 || vertexCount > MD2_MAX_VERTICES || texCoordCount < 0 ||
        triangleCount < 0 || triangleCount > MD2_MAX_TRIANGLES || frameCount < 0 || frameCount > MD2_MAX_FRAMES ||
        (frameCount > 0 && static_cast<s64>(frameSize) < MD2_FRAME_HEADER_SIZE + 4 * static_cast<s64>(vertexCount))) {
        os::Printer::log("MD2 Loader: Wrong file header", name, ELL_WARNING);
        return false;
    }

    // Short blocks keep their whole records; a block with none is an error.
    const u32 texCoords = f.recordsAt(texCoordOffset, texCoordCount, 4);
    if (texCoords == 0) {
        os::Printer::log("MD2 Loader: Error reading TextureCoords.", name, ELL_ERROR);
        return false;
    }
    const u32 triangles = f.recordsAt(triangleOffset, triangleCount, 12);
    if (triangles == 0) {
        os::Printer::log("MD2 Loader: Error reading triangles.", name, ELL_ERROR);
        return false;
    }
    for (u32 t = 0; t < triangles; ++t) {
        const u8* tri = f.at(static_cast<u64>(triangleOffset) + 12u * t);
        for (u32 n = 0; n < 3; ++n) {
            if (core::le16(tri + 2 * n) >= static_cast<u32>(vertexCount) || core::le16(tri + 6 + 2 * n) >= texCoords) {
                os::Printer::log("MD2 Loader: Triangle index out of range.", name, ELL_ERROR);
                return false;
            }
        }
    }
    if (!f.holds(frameOffset, frameCount, frameSize)) {
        os::Printer::log("MD2 Loader: Error reading frames.", name, ELL_ERROR);
        return false;
    }

    // Sized only now that the file is known to hold every frame.
    FrameList.clear();
    FrameList.reallocate(static_cast<u32>(frameCount));
    BoxList.clear();
    BoxList.reallocate(static_cast<u32>(frameCount));
    FrameData.clear();
    FrameCount = frameCount;
    TriangleCount = static_cast<s32>(triangles);

    // Each corner's vertex number, colour and texture coordinates are the
    // same in every frame: worked out once. The colour and texture
    // coordinates are the last bytes of a vertex, kept in that order.
    struct SCorner
    {
        u32 Vertex;
        video::SColor Color;
        core::vector2df TCoords;
    };
    const u32 corners = 3 * triangles;
    const f32 sFactor = 1.0f / static_cast<f32>(skinWidth);
    const f32 tFactor = 1.0f / static_cast<f32>(skinHeight);
    std::vector<SCorner> cornerList(corners);
    // Whether some vertex is on no triangle: then the corners of a frame do
    // not span its whole box.
    std::vector<u8> used(static_cast<u32>(vertexCount), 0);
    u32 usedCount = 0;
    for (u32 t = 0; t < triangles; ++t) {
        const u8* tri = f.at(static_cast<u64>(triangleOffset) + 12u * t);
        for (u32 n = 0; n < 3; ++n) {
            SCorner& corner = cornerList[3 * t + n];
            corner.Vertex = core::le16(tri + 2 * n);
            usedCount += used[corner.Vertex] ^ 1u;
            used[corner.Vertex] = 1;
            const u8* tc = f.at(static_cast<u64>(texCoordOffset) + 4u * core::le16(tri + 6 + 2 * n));
            const f32 s = static_cast<s16>(core::le16(tc));
            const f32 tt = static_cast<s16>(core::le16(tc + 2));
            corner.Color = video::SColor(0xFFFFFFFF);
            corner.TCoords.set((s + 0.5f) * sFactor, (tt + 0.5f) * tFactor);
        }
    }
    CornersSpanFrames = usedCount == static_cast<u32>(vertexCount);

    // Every key frame's vertices in one block, written once each: the
    // storage is taken without constructing its vertices first.
    const u64 frameVertexCount = static_cast<u64>(frameCount) * corners;
    video::S3DVertex* block =
        frameVertexCount ? core::vdrAllocator<video::S3DVertex>().allocate(static_cast<size_t>(frameVertexCount))
                         : nullptr;
    FrameVertices.set_pointer(block, static_cast<u32>(frameVertexCount));

    // One key frame's vertices at a time, then spread over the corners.
    struct SPositionNormal
    {
        core::vector3df Position;
        core::vector3df Normal;
    };
    constexpr size_t POSITION_NORMAL_SIZE = sizeof(SPositionNormal);
    constexpr size_t CORNER_TAIL_SIZE = sizeof(video::S3DVertex) - POSITION_NORMAL_SIZE;
    static_assert(
        POSITION_NORMAL_SIZE == offsetof(video::S3DVertex, Color) &&
            offsetof(video::S3DVertex, Normal) == offsetof(SPositionNormal, Normal) &&
            offsetof(video::S3DVertex, TCoords) - offsetof(video::S3DVertex, Color) == sizeof(video::SColor) &&
            sizeof(video::S3DVertex) == POSITION_NORMAL_SIZE + sizeof(video::SColor) + sizeof(core::vector2df) &&
            offsetof(SCorner, TCoords) - offsetof(SCorner, Color) == sizeof(video::SColor),
        "vertex fields in the order the copies take them");
    std::vector<SPositionNormal> packed(static_cast<u32>(vertexCount));
    // A vertex is its position and normal, then its colour and texture
    // coordinates: two runs of bytes, from the frame and from the corner.
    const auto writeCorners = [&](u8* bytes, u32 from, u32 count) {
        for (u32 c = from; c < from + count; ++c, bytes += sizeof(video::S3DVertex)) {
            std::memcpy(bytes, &packed[cornerList[c].Vertex], POSITION_NORMAL_SIZE);
            std::memcpy(bytes + POSITION_NORMAL_SIZE, &cornerList[c].Color, CORNER_TAIL_SIZE);
        }
    };
    video::S3DVertex* first = frameCount ? core::vdrAllocator<video::S3DVertex>().allocate(corners) : nullptr;
    bool badNormal = false;
    for (s32 i = 0; i < frameCount; ++i) {
        const u8* frame = f.at(static_cast<u64>(frameOffset) + static_cast<u64>(i) * static_cast<u64>(frameSize));
        const core::vector3df scale(core::lef32(frame), core::lef32(frame + 4), core::lef32(frame + 8));
        const core::vector3df translate(core::lef32(frame + 12), core::lef32(frame + 16), core::lef32(frame + 20));

        // Frames named run1, run2 ... form one animation named run.
        const c8* frameName = reinterpret_cast<const c8*>(frame + 24);
        if (frameName[0] != 0) {
            u32 len = 0;
            while (len < 16 && frameName[len] != 0 && !(frameName[len] >= '0' && frameName[len] <= '9'))
                ++len;
            if (!FrameData.empty() && FrameData.getLast().name.size() == len &&
                std::memcmp(FrameData.getLast().name.c_str(), frameName, len) == 0) {
                ++FrameData.getLast().end;
            } else {
                SFrameData data;
                data.name = core::stringc(frameName, len);
                data.begin = i;
                data.end = i;
                data.fps = 7;
                FrameData.push_back(data);
            }
        }

        core::aabbox3df box;
        for (s32 j = 0; j < vertexCount; ++j) {
            const u8* v = frame + MD2_FRAME_HEADER_SIZE + 4 * j;
            // The file's y and z axes are swapped.
            SPositionNormal& pn = packed[static_cast<u32>(j)];
            core::vector3df& p = pn.Position;
            p.X = static_cast<f32>(v[0]) * scale.X + translate.X;
            p.Y = static_cast<f32>(v[2]) * scale.Z + translate.Z;
            p.Z = static_cast<f32>(v[1]) * scale.Y + translate.Y;
            if (v[3] < MD2_NORMAL_COUNT) {
                const f32* row = Q2_VERTEX_NORMAL_TABLE[v[3]];
                pn.Normal.set(row[0], row[2], row[1]);
            } else {
                pn.Normal.set(0.0f, 1.0f, 0.0f);
                badNormal = true;
            }
            if (j == 0)
                box.reset(p);
            else
                box.addInternalPoint(p);
        }
        if (vertexCount != 0)
            BoxList.push_back(box);

        video::S3DVertex* out = block + static_cast<u64>(i) * corners;
        writeCorners(reinterpret_cast<u8*>(out), 0, corners);
        FrameList.push_back(core::array<video::S3DVertex>());
        FrameList.getLast().set_pointer(out, corners, false, false);
    }
    if (badNormal)
        os::Printer::log("MD2 Loader: Normal index out of range, using an upward normal.", name, ELL_WARNING);

    // Without key frames the buffer has no vertices, so it gets no indices
    // either: a draw must not index vertices that are not there. Both are
    // written whole, so their storage is taken unconstructed.
    core::array<u16>& indices = InterpolationBuffer->Indices;
    core::array<video::S3DVertex>& vertices = InterpolationBuffer->Vertices;
    indices.clear();
    vertices.clear();
    if (frameCount != 0) {
        u16* index = core::vdrAllocator<u16>().allocate(corners);
        for (u32 n = 0; n < corners; ++n)
            index[n] = static_cast<u16>(n);
        indices.set_pointer(index, corners);
        // The first key frame's vertices, white as every frame's are.
        std::memcpy(static_cast<void*>(first), block, corners * sizeof(video::S3DVertex));
        vertices.set_pointer(first, corners);
    }
    calculateBoundingBox();
    return true;
}

void CAnimatedMeshMD2::calculateBoundingBox()
{
    core::aabbox3df box(core::vector3df(0.0f, 0.0f, 0.0f));
    if (FrameCount != 0) {
        const u32 key = FrameCount > 1 ? 1 : 0;
        // When the corners use every vertex, the key frame's own box holds
        // the same extremes, unless a coordinate the file made NaN started it.
        if (CornersSpanFrames && key < BoxList.size() && !hasNaN(BoxList[key])) {
            box.addInternalBox(BoxList[key]);
        } else {
            const core::array<video::S3DVertex>& frame = FrameList[key];
            for (u32 k = 0; k < frame.size(); ++k)
                box.addInternalPoint(frame[k].Position);
        }
    }
    InterpolationBuffer->setBoundingBox(box);
}

u32 CAnimatedMeshMD2::getFrameCount() const
{
    return static_cast<u32>(FrameCount) << MD2_FRAME_SHIFT;
}

IMesh* CAnimatedMeshMD2::getMesh(s32 frame, s32 detailLevel, s32 startFrameLoop, s32 endFrameLoop)
{
    (void)detailLevel;
    const u32 count = getFrameCount();
    if (count == 0)
        return this;
    if (static_cast<u32>(frame) > count)
        frame = static_cast<s32>(static_cast<u32>(frame) % count);
    if (startFrameLoop == -1 && endFrameLoop == -1) {
        startFrameLoop = 0;
        endFrameLoop = static_cast<s32>(count);
    }
    updateInterpolationBuffer(frame, startFrameLoop, endFrameLoop);
    return this;
}

void CAnimatedMeshMD2::updateInterpolationBuffer(s32 frame, s32 startFrameLoop, s32 endFrameLoop)
{
    if (FrameCount == 0)
        return;
    s32 first, second;
    f32 div;
    if (startFrameLoop == endFrameLoop) {
        first = second = frame >> MD2_FRAME_SHIFT;
        div = 1.0f;
    } else {
        first = frame >> MD2_FRAME_SHIFT;
        second = first + 1;
        // Past the loop's last key frame the blend heads for its first.
        if (static_cast<u32>(endFrameLoop >> MD2_FRAME_SHIFT) < static_cast<u32>(second))
            second = startFrameLoop >> MD2_FRAME_SHIFT;
        div = static_cast<f32>(frame & ((1 << MD2_FRAME_SHIFT) - 1)) * 0.25f;
    }
    first = clampKey(first, FrameCount - 1);
    second = clampKey(second, FrameCount - 1);

    const core::array<video::S3DVertex>& a = FrameList[static_cast<u32>(first)];
    const core::array<video::S3DVertex>& b = FrameList[static_cast<u32>(second)];
    video::S3DVertex* target = InterpolationBuffer->Vertices.pointer();
    const u32 n = InterpolationBuffer->Vertices.size() < a.size() ? InterpolationBuffer->Vertices.size() : a.size();
    for (u32 k = 0; k < n; ++k) {
        target[k].Position = a[k].Position + (b[k].Position - a[k].Position) * div;
        target[k].Normal = a[k].Normal + (b[k].Normal - a[k].Normal) * div;
    }

    if (static_cast<u32>(first) < BoxList.size() && static_cast<u32>(second) < BoxList.size()) {
        const core::aabbox3df& boxA = BoxList[static_cast<u32>(first)];
        const core::aabbox3df& boxB = BoxList[static_cast<u32>(second)];
        InterpolationBuffer->setBoundingBox(core::aabbox3df(boxB.MinEdge * div + boxA.MinEdge * (1.0f - div),
                                                            boxB.MaxEdge * div + boxA.MaxEdge * (1.0f - div)));
    }
    InterpolationBuffer->setDirty(EBT_VERTEX_AND_INDEX);
}

IMeshBuffer* CAnimatedMeshMD2::getMeshBuffer(u32 nr) const
{
    (void)nr;
    return InterpolationBuffer;
}

IMeshBuffer* CAnimatedMeshMD2::getMeshBuffer(const video::SMaterial& material) const
{
    return material == InterpolationBuffer->Material ? InterpolationBuffer : nullptr;
}

void CAnimatedMeshMD2::setMaterialFlag(video::E_MATERIAL_FLAG flag, bool newvalue)
{
    InterpolationBuffer->Material.setFlag(flag, newvalue);
}

void CAnimatedMeshMD2::getFrameLoop(EMD2_ANIMATION_TYPE type, s32& outBegin, s32& outEnd, s32& outFPS) const
{
    if (static_cast<u32>(type) >= EMD2_ANIM_COUNT)
        return;
    const SMD2AnimationType& a = MD2AnimationTypeList[type];
    outBegin = a.begin << MD2_FRAME_SHIFT;
    outEnd = (a.end << MD2_FRAME_SHIFT) + (1 << MD2_FRAME_SHIFT) - 1;
    outFPS = a.fps << MD2_FRAME_SHIFT;
}

bool CAnimatedMeshMD2::getFrameLoop(const c8* name, s32& outBegin, s32& outEnd, s32& outFPS) const
{
    if (!name)
        return false;
    for (u32 i = 0; i < FrameData.size(); ++i) {
        if (FrameData[i].name == name) {
            outBegin = FrameData[i].begin << MD2_FRAME_SHIFT;
            outEnd = (FrameData[i].end << MD2_FRAME_SHIFT) + (1 << MD2_FRAME_SHIFT) - 1;
            outFPS = FrameData[i].fps << MD2_FRAME_SHIFT;
            return true;
        }
    }
    return false;
}

const c8* CAnimatedMeshMD2::getAnimationName(s32 nr) const
{
    if (static_cast<u32>(nr) >= FrameData.size())
        return nullptr;
    return FrameData[static_cast<u32>(nr)].name.c_str();
}

} // namespace scene
} // namespace vdr
