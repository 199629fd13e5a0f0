#include "CAnimatedMeshMD2.h"

#include "MeshFileBytes.h"
#include "os.h"
#include "vdrByteOrder.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

//! A decoded frame vertex: the first bytes of every vertex of its corners.
struct SPositionNormal
{
    core::vector3df Position;
    core::vector3df Normal;
};

//! The colours and texture coordinates of four corners where they lie among
//! the 36 words of their four vertices. Only six of the nine 16-byte pieces
//! hold any (pieces 1, 2, 3, 4, 6 and 8); they are kept here in that order,
//! their other words 0.
struct SCornerTails
{
    alignas(16) u32 Words[24];
};

//! Where the tail of corner k of four starts in SCornerTails::Words: its
//! colour, s and t are the three words from there.
const u32 CORNER_TAIL_AT[4] = {2, 11, 16, 21};

#if defined(__SSE2__)
//! Four vertices (36 bytes each) as nine 16-byte stores: each position and
//! normal record (24 bytes) shifted to where its vertex starts, joined with
//! the tails.
inline void writeFourCorners(u8* out, const u8* r0, const u8* r1, const u8* r2, const u8* r3, const SCornerTails& tails)
{
    const auto load = [](const u8* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
    const auto load8 = [](const u8* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); };
    const auto piece = [&tails](u32 n) {
        return _mm_load_si128(reinterpret_cast<const __m128i*>(&tails.Words[4 * n]));
    };
    const auto store = [out](u32 piece, __m128i v) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16 * piece), v);
    };
    const __m128i a0 = load(r0), b0 = load8(r0 + 16);
    const __m128i a1 = load(r1), b1 = load8(r1 + 16);
    const __m128i a2 = load(r2), b2 = load8(r2 + 16);
    const __m128i a3 = load(r3), b3 = load8(r3 + 16);
    store(0, a0);
    store(1, _mm_or_si128(b0, piece(0)));
    store(2, _mm_or_si128(_mm_slli_si128(a1, 4), piece(1)));
    store(3, _mm_or_si128(_mm_or_si128(_mm_srli_si128(a1, 12), _mm_slli_si128(b1, 4)), piece(2)));
    store(4, _mm_or_si128(_mm_slli_si128(a2, 8), piece(3)));
    store(5, _mm_or_si128(_mm_srli_si128(a2, 8), _mm_slli_si128(b2, 8)));
    store(6, _mm_or_si128(_mm_slli_si128(a3, 12), piece(4)));
    store(7, _mm_or_si128(_mm_srli_si128(a3, 4), _mm_slli_si128(b3, 12)));
    store(8, _mm_or_si128(_mm_srli_si128(b3, 4), piece(5)));
}
#endif

//! The normal of every packed index in the mesh's axes (the file's y and z
//! swapped); an index past the table gets an upward normal.
struct SNormalRows
{
    f32 Row[256][3];
};

const SNormalRows& normalRows()
{
    static const SNormalRows rows = [] {
        SNormalRows r;
        for (u32 i = 0; i < 256; ++i) {
            const f32 up[3] = {0.0f, 1.0f, 0.0f};
            const f32* t = i < MD2_NORMAL_COUNT ? Q2_VERTEX_NORMAL_TABLE[i] : up;
            r.Row[i][0] = t[0];
            r.Row[i][1] = i < MD2_NORMAL_COUNT ? t[2] : t[1];
            r.Row[i][2] = i < MD2_NORMAL_COUNT ? t[1] : t[2];
        }
        return r;
    }();
    return rows;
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
    if (f.size() < MD2_HEADER_SIZE) {
        os::Printer::log("MD2 Loader: file cut short", name, ELL_ERROR);
        return false;
    }
    if (core::le32(f.at(0)) != MD2_MAGIC || field(f, 4) != MD2_VERSION) {
        os::Printer::log("MD2 Loader: Wrong file header", name, ELL_WARNING);
        return false;
    }
    // The header says where the file ends; one that stops before is cut.
    if (static_cast<u64>(static_cast<u32>(field(f, 64))) > f.size()) {
        os::Printer::log("MD2 Loader: file cut short", name, ELL_ERROR);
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

    // Every block the header names lies whole in the file.
    const u32 texCoords = f.recordsAt(texCoordOffset, texCoordCount, 4);
    if (texCoords == 0 || !f.holds(texCoordOffset, texCoordCount, 4)) {
        os::Printer::log("MD2 Loader: Error reading TextureCoords.", name, ELL_ERROR);
        return false;
    }
    const u32 triangles = f.recordsAt(triangleOffset, triangleCount, 12);
    if (triangles == 0 || !f.holds(triangleOffset, triangleCount, 12)) {
        os::Printer::log("MD2 Loader: Error reading triangles.", name, ELL_ERROR);
        return false;
    }

    // Each corner's vertex number, colour and texture coordinates are the
    // same in every frame: checked and worked out once, in one pass over the
    // triangles. The colour and texture coordinates go straight to where the
    // vertex writes take them.
    const u32 corners = 3 * triangles;
    const f32 sFactor = 1.0f / static_cast<f32>(skinWidth);
    const f32 tFactor = 1.0f / static_cast<f32>(skinHeight);
    // Where each corner's vertex record lies among a frame's records.
    std::vector<u32> cornerRecord(corners);
    std::vector<SCornerTails> tails((corners + 3) / 4, SCornerTails{});
    // Whether some vertex is on no triangle: then the corners of a frame do
    // not span its whole box.
    std::vector<u8> used(static_cast<u32>(vertexCount), 0);
    u32 usedCount = 0;
    for (u32 c = 0; c < corners; ++c) {
        const u8* tri = f.at(static_cast<u64>(triangleOffset) + 12u * (c / 3));
        const u32 n = c % 3;
        const u32 vertex = core::le16(tri + 2 * n);
        const u32 texCoord = core::le16(tri + 6 + 2 * n);
        if (vertex >= static_cast<u32>(vertexCount) || texCoord >= texCoords) {
            os::Printer::log("MD2 Loader: Triangle index out of range.", name, ELL_ERROR);
            return false;
        }
        cornerRecord[c] = vertex * static_cast<u32>(sizeof(SPositionNormal));
        usedCount += used[vertex] ^ 1u;
        used[vertex] = 1;
        const u8* tc = f.at(static_cast<u64>(texCoordOffset) + 4u * texCoord);
        const f32 s = static_cast<s16>(core::le16(tc));
        const f32 tt = static_cast<s16>(core::le16(tc + 2));
        const video::SColor white(0xFFFFFFFF);
        const core::vector2df tcoords((s + 0.5f) * sFactor, (tt + 0.5f) * tFactor);
        u32* tail = &tails[c / 4].Words[CORNER_TAIL_AT[c % 4]];
        std::memcpy(tail, &white, 4);
        std::memcpy(tail + 1, &tcoords.X, 4);
        std::memcpy(tail + 2, &tcoords.Y, 4);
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
    CornersSpanFrames = usedCount == static_cast<u32>(vertexCount);

    // Every key frame's vertices in one block, written once each: the
    // storage is taken without constructing its vertices first. Each frame
    // starts a multiple of four vertices (144 bytes) from the block's start,
    // so that the 16-byte stores of every frame fall on 16-byte boundaries.
    const u32 frameStride = (corners + 3) & ~3u;
    const u64 frameVertexCount = static_cast<u64>(frameCount) * frameStride;
    video::S3DVertex* block =
        frameVertexCount ? core::vdrAllocator<video::S3DVertex>().allocate(static_cast<size_t>(frameVertexCount))
                         : nullptr;
    FrameVertices.set_pointer(block, static_cast<u32>(frameVertexCount));

    // One key frame's vertices at a time, then spread over the corners.
    constexpr size_t POSITION_NORMAL_SIZE = sizeof(SPositionNormal);
    constexpr size_t CORNER_TAIL_SIZE = sizeof(video::S3DVertex) - POSITION_NORMAL_SIZE;
    static_assert(
        POSITION_NORMAL_SIZE == offsetof(video::S3DVertex, Color) &&
            offsetof(video::S3DVertex, Normal) == offsetof(SPositionNormal, Normal) &&
            offsetof(video::S3DVertex, TCoords) - offsetof(video::S3DVertex, Color) == sizeof(video::SColor) &&
            sizeof(video::S3DVertex) == POSITION_NORMAL_SIZE + sizeof(video::SColor) + sizeof(core::vector2df) &&
            sizeof(video::SColor) == 4 && sizeof(core::vector2df) == 8,
        "vertex fields in the order the copies take them");
    std::vector<SPositionNormal> packed(static_cast<u32>(vertexCount));
    // A vertex is its position and normal, then its colour and texture
    // coordinates: from the frame's record and from the corner's tail. Four
    // corners at a time where the pieces can be built whole.
    const auto writeCorners = [&](u8* bytes) {
        u32 c = 0;
        const u8* records = reinterpret_cast<const u8*>(packed.data());
#if defined(__SSE2__)
        for (; c + 4 <= corners; c += 4, bytes += 4 * sizeof(video::S3DVertex)) {
            const u32* k = &cornerRecord[c];
            writeFourCorners(bytes, records + k[0], records + k[1], records + k[2], records + k[3], tails[c / 4]);
        }
#endif
        for (; c < corners; ++c, bytes += sizeof(video::S3DVertex)) {
            std::memcpy(bytes, records + cornerRecord[c], POSITION_NORMAL_SIZE);
            std::memcpy(bytes + POSITION_NORMAL_SIZE, &tails[c / 4].Words[CORNER_TAIL_AT[c % 4]], CORNER_TAIL_SIZE);
        }
    };
    // The interpolation buffer's vertices, a copy of key frame 0 once that is
    // written (taken beside the other blocks of the load).
    video::S3DVertex* first = frameCount ? core::vdrAllocator<video::S3DVertex>().allocate(corners) : nullptr;
    const SNormalRows& rows = normalRows();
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

        // The file's y and z axes are swapped.
        core::aabbox3df box;
        for (s32 j = 0; j < vertexCount; ++j) {
            const u8 normal = frame[MD2_FRAME_HEADER_SIZE + 4 * j + 3];
            std::memcpy(&packed[static_cast<u32>(j)].Normal, rows.Row[normal], sizeof(core::vector3df));
            badNormal |= normal >= MD2_NORMAL_COUNT;
        }
#if defined(__SSE2__)
        if (vertexCount != 0) {
            const __m128 scale4 = _mm_setr_ps(scale.X, scale.Z, scale.Y, 0.0f);
            const __m128 translate4 = _mm_setr_ps(translate.X, translate.Z, translate.Y, 0.0f);
            const auto position = [&](s32 j) {
                u32 bytes;
                std::memcpy(&bytes, frame + MD2_FRAME_HEADER_SIZE + 4 * j, 4);
                const __m128i zero = _mm_setzero_si128();
                const __m128i xyzn =
                    _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(bytes)), zero), zero);
                const __m128i xzy = _mm_shuffle_epi32(xyzn, _MM_SHUFFLE(3, 1, 2, 0));
                const __m128 p = _mm_add_ps(_mm_mul_ps(_mm_cvtepi32_ps(xzy), scale4), translate4);
                // Three floats of the four: the fourth is the normal's.
                _mm_storel_pi(reinterpret_cast<__m64*>(&packed[static_cast<u32>(j)].Position.X), p);
                _mm_store_ss(&packed[static_cast<u32>(j)].Position.Z, _mm_movehl_ps(p, p));
                return p;
            };
            // minps and maxps keep their second operand unless the first is
            // below or above it: a box grown point by point, NaN and all.
            __m128 low = position(0), high = low;
            for (s32 j = 1; j < vertexCount; ++j) {
                const __m128 p = position(j);
                low = _mm_min_ps(p, low);
                high = _mm_max_ps(p, high);
            }
            alignas(16) f32 l[4], h[4];
            _mm_store_ps(l, low);
            _mm_store_ps(h, high);
            box.MinEdge.set(l[0], l[1], l[2]);
            box.MaxEdge.set(h[0], h[1], h[2]);
        }
#else
        for (s32 j = 0; j < vertexCount; ++j) {
            const u8* v = frame + MD2_FRAME_HEADER_SIZE + 4 * j;
            core::vector3df& p = packed[static_cast<u32>(j)].Position;
            p.X = static_cast<f32>(v[0]) * scale.X + translate.X;
            p.Y = static_cast<f32>(v[2]) * scale.Z + translate.Z;
            p.Z = static_cast<f32>(v[1]) * scale.Y + translate.Y;
            if (j == 0)
                box.reset(p);
            else
                box.addInternalPoint(p);
        }
#endif
        if (vertexCount != 0)
            BoxList.push_back(box);

        video::S3DVertex* out = block + static_cast<u64>(i) * frameStride;
        writeCorners(reinterpret_cast<u8*>(out));
        // The few vertices between frames are never drawn; zero, not left
        // as whatever the storage held.
        std::memset(static_cast<void*>(out + corners), 0, (frameStride - corners) * sizeof(video::S3DVertex));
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
