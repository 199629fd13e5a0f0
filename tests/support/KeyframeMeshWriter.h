/*
 * Turns plain structs that describe a keyframe mesh into the bytes of a file. The put helpers
 * write little-endian values at absolute offsets into one growing vector, and both bytes() methods
 * use them to fill headers and data blocks. A test can build a model, by hand or with a Counting
 * helper, call bytes() and then overwrite a header field through the offset enums. Nothing is
 * validated, so a consistent file needs consistent structs.
 */
#ifndef QBX_TEST_KEYFRAME_MESH_WRITER_H_INCLUDED
#define QBX_TEST_KEYFRAME_MESH_WRITER_H_INCLUDED

// Writers of small MD2 and MD3 files for the keyframe mesh suites: whole
// files as bytes, laid out as the formats say, with every header field
// reachable so that a test can damage one.

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace vdrtest
{

// Shifting puts the low byte first on any host: 0x01020304 becomes 04 03 02 01. The vector grows
// with zeros when the bytes don't fit but is never cut, so an earlier field can be patched later.
inline void putU32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    if (b.size() < at + 4)
        b.resize(at + 4);
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
inline void putS32(std::vector<uint8_t>& b, size_t at, int32_t v)
{
    putU32(b, at, static_cast<uint32_t>(v));
}
inline void putF32(std::vector<uint8_t>& b, size_t at, float f)
{
    // The bits go through memcpy because reading a float through an integer pointer is undefined;
    // 1.0f is stored as 00 00 80 3F.
    uint32_t v;
    std::memcpy(&v, &f, 4);
    putU32(b, at, v);
}
inline void putU16(std::vector<uint8_t>& b, size_t at, uint16_t v)
{
    if (b.size() < at + 2)
        b.resize(at + 2);
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}
inline void putName(std::vector<uint8_t>& b, size_t at, const std::string& s, size_t field)
{
    // The whole field is reserved even for a short name, and the bytes after the name keep what
    // they held, zero in a fresh buffer. A name of field or more characters is cut and gets no
    // terminating zero.
    if (b.size() < at + field)
        b.resize(at + field);
    std::memcpy(&b[at], s.data(), s.size() < field ? s.size() : field);
}

struct Md2Frame
{
    std::string name;
    std::array<float, 3> scale{1, 1, 1};
    std::array<float, 3> translate{0, 0, 0};
    //! x, y, z bytes and the normal index.
    std::vector<std::array<uint8_t, 4>> vertices;
};

struct Md2File
{
    int32_t version = 8;
    int32_t skinWidth = 256, skinHeight = 256;
    std::vector<std::array<int16_t, 2>> texCoords{{0, 0}};
    //! Three vertex indices, then three texture coordinate indices.
    std::vector<std::array<uint16_t, 6>> triangles;
    std::vector<Md2Frame> frames;

    //! Header offsets of the fields a test damages.
    enum
    {
        FRAME_SIZE = 16,
        VERTEX_COUNT = 24,
        TEXCOORD_COUNT = 28,
        TRIANGLE_COUNT = 32,
        FRAME_COUNT = 40,
        TEXCOORD_OFFSET = 48,
        TRIANGLE_OFFSET = 52,
        FRAME_OFFSET = 56
    };

    std::vector<uint8_t> bytes() const
    {
        // The first frame decides the vertex count and with it the size of every frame record. No
        // other frame may hold more vertices, or its copies run past its record.
        const uint32_t vertexCount = frames.empty() ? 0 : static_cast<uint32_t>(frames[0].vertices.size());
        // A record is 12 bytes of scale, 12 of translate, 16 of name and 4 per vertex, so three
        // vertices take 52 bytes.
        const uint32_t frameSize = 40 + 4 * vertexCount;
        // The blocks follow the 68-byte header without gaps. With one texture coordinate, one
        // triangle and two frames of three vertices they start at 68, 72 and 84, and the file ends
        // at 188.
        const uint32_t st = 68, tri = st + 4 * static_cast<uint32_t>(texCoords.size());
        const uint32_t fr = tri + 12 * static_cast<uint32_t>(triangles.size());
        std::vector<uint8_t> b(fr + frameSize * frames.size(), 0);
        std::memcpy(&b[0], "IDP2", 4);
        putS32(b, 4, version);
        putS32(b, 8, skinWidth);
        putS32(b, 12, skinHeight);
        putU32(b, FRAME_SIZE, frameSize);
        putU32(b, VERTEX_COUNT, vertexCount);
        putU32(b, TEXCOORD_COUNT, static_cast<uint32_t>(texCoords.size()));
        putU32(b, TRIANGLE_COUNT, static_cast<uint32_t>(triangles.size()));
        putU32(b, FRAME_COUNT, static_cast<uint32_t>(frames.size()));
        putU32(b, TEXCOORD_OFFSET, st);
        putU32(b, TRIANGLE_OFFSET, tri);
        putU32(b, FRAME_OFFSET, fr);
        putU32(b, 64, static_cast<uint32_t>(b.size()));
        for (size_t i = 0; i < texCoords.size(); ++i) {
            putU16(b, st + 4 * i, static_cast<uint16_t>(texCoords[i][0]));
            putU16(b, st + 4 * i + 2, static_cast<uint16_t>(texCoords[i][1]));
        }
        for (size_t i = 0; i < triangles.size(); ++i)
            for (size_t k = 0; k < 6; ++k)
                putU16(b, tri + 12 * i + 2 * k, triangles[i][k]);
        for (size_t f = 0; f < frames.size(); ++f) {
            const size_t at = fr + frameSize * f;
            for (int k = 0; k < 3; ++k) {
                putF32(b, at + 4 * k, frames[f].scale[k]);
                putF32(b, at + 12 + 4 * k, frames[f].translate[k]);
            }
            putName(b, at + 24, frames[f].name, 16);
            for (size_t v = 0; v < frames[f].vertices.size(); ++v)
                std::memcpy(&b[at + 40 + 4 * v], frames[f].vertices[v].data(), 4);
        }
        return b;
    }
};

//! One triangle over three vertices; key frame i is moved to x = i, so the
//! x of an interpolated vertex tells which key frames were blended.
inline Md2File md2Counting(int frameCount)
{
    Md2File m;
    m.triangles.push_back({0, 1, 2, 0, 0, 0});
    for (int i = 0; i < frameCount; ++i) {
        Md2Frame f;
        f.name = "frame" + std::to_string(i);
        f.translate = {static_cast<float>(i), 0, 0};
        // The frames share one local triangle and only translate moves it, so halfway between
        // frames 2 and 3 the first vertex has x = 2.5.
        f.vertices = {{{0, 0, 0, 0}}, {{1, 0, 0, 0}}, {{0, 1, 0, 0}}};
        m.frames.push_back(f);
    }
    return m;
}

struct Md3Tag
{
    std::string name;
    std::array<float, 3> origin{0, 0, 0};
    std::array<std::array<float, 3>, 3> axis{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
};

// The size of texCoords is the vertex count of the surface, so in a valid file each entry of
// frames holds that many vertices and each index is below it.
struct Md3Surface
{
    std::vector<std::string> shaders;
    std::vector<std::array<float, 2>> texCoords;
    //! Per key frame, per vertex: x, y, z in 1/64 units and two normal bytes.
    std::vector<std::vector<std::array<int16_t, 5>>> frames;
    std::vector<int32_t> indices;
};

struct Md3File
{
    std::string ident = "IDP3";
    int32_t version = 15;
    // Goes into the file header as it stands. It isn't taken from tags or from the surfaces, which
    // write their own frame count, so the caller has to keep them equal.
    int32_t frameCount = 1;
    //! Per key frame, the tags of that frame.
    std::vector<std::vector<Md3Tag>> tags;
    std::vector<Md3Surface> surfaces;

    enum
    {
        FRAME_COUNT = 76,
        TAG_COUNT = 80,
        SURFACE_COUNT = 84,
        TAG_OFFSET = 96,
        SURFACE_OFFSET = 100
    };
    //! Offsets inside a surface header.
    enum
    {
        S_VERTEX_COUNT = 80,
        S_TRIANGLE_COUNT = 84,
        S_TRIANGLE_OFFSET = 88,
        S_VERTEX_OFFSET = 100,
        S_END = 104
    };

    std::vector<uint8_t> bytes() const
    {
        std::vector<uint8_t> b(108, 0);
        // Copies exactly four bytes, so ident must have at least four characters.
        std::memcpy(&b[0], ident.data(), 4);
        putS32(b, 4, version);
        // The header has one tag count for all frames, taken from the first, so each frame must
        // list the same number of tags.
        const size_t tagCount = tags.empty() ? 0 : tags[0].size();
        putS32(b, FRAME_COUNT, frameCount);
        putS32(b, TAG_COUNT, static_cast<int32_t>(tagCount));
        putS32(b, SURFACE_COUNT, static_cast<int32_t>(surfaces.size()));
        putS32(b, TAG_OFFSET, 108);
        for (const std::vector<Md3Tag>& frame : tags) {
            for (const Md3Tag& t : frame) {
                const size_t at = b.size();
                b.resize(at + 112, 0);
                putName(b, at, t.name, 64);
                for (int k = 0; k < 3; ++k)
                    putF32(b, at + 64 + 4 * k, t.origin[k]);
                for (int r = 0; r < 3; ++r)
                    for (int c = 0; c < 3; ++c)
                        putF32(b, at + 76 + 12 * r + 4 * c, t.axis[r][c]);
            }
        }
        // Known only once the tags are appended: two frames of two tags take 4 x 112 = 448 bytes
        // after the 108-byte header, so the surfaces start at 556.
        putS32(b, SURFACE_OFFSET, static_cast<int32_t>(b.size()));
        for (const Md3Surface& s : surfaces) {
            const size_t start = b.size();
            const size_t vertexCount = s.texCoords.size();
            // These offsets count from the start of the surface, not of the file. One shader,
            // three vertices, two frames and three indices give 108, 176, 200 and 248, with the
            // end at 260.
            const size_t shaders = 108, st = shaders + 68 * s.shaders.size(), xyz = st + 8 * vertexCount;
            const size_t tri = xyz + 8 * vertexCount * s.frames.size(), end = tri + 4 * s.indices.size();
            b.resize(start + end, 0);
            std::memcpy(&b[start], "IDP3", 4);
            putS32(b, start + 72, static_cast<int32_t>(s.frames.size()));
            putS32(b, start + 76, static_cast<int32_t>(s.shaders.size()));
            putS32(b, start + S_VERTEX_COUNT, static_cast<int32_t>(vertexCount));
            putS32(b, start + S_TRIANGLE_COUNT, static_cast<int32_t>(s.indices.size() / 3));
            putS32(b, start + S_TRIANGLE_OFFSET, static_cast<int32_t>(tri));
            putS32(b, start + 92, static_cast<int32_t>(shaders));
            putS32(b, start + 96, static_cast<int32_t>(st));
            putS32(b, start + S_VERTEX_OFFSET, static_cast<int32_t>(xyz));
            putS32(b, start + S_END, static_cast<int32_t>(end));
            for (size_t i = 0; i < s.shaders.size(); ++i)
                putName(b, start + shaders + 68 * i, s.shaders[i], 64);
            for (size_t i = 0; i < vertexCount; ++i) {
                putF32(b, start + st + 8 * i, s.texCoords[i][0]);
                putF32(b, start + st + 8 * i + 4, s.texCoords[i][1]);
            }
            size_t at = start + xyz;
            for (const auto& frame : s.frames) {
                for (const auto& v : frame) {
                    for (int k = 0; k < 3; ++k)
                        putU16(b, at + 2 * k, static_cast<uint16_t>(v[k]));
                    b[at + 6] = static_cast<uint8_t>(v[3]);
                    b[at + 7] = static_cast<uint8_t>(v[4]);
                    at += 8;
                }
            }
            for (size_t i = 0; i < s.indices.size(); ++i)
                putS32(b, start + tri + 4 * i, s.indices[i]);
        }
        // The end offset can be written only after the last surface has grown the buffer.
        putS32(b, 104, static_cast<int32_t>(b.size()));
        return b;
    }
};

//! frameCount key frames of one triangle whose vertices sit at x = frame
//! (64 units each), and two tags per frame ("tag_a" at x = frame, "tag_b"
//! at z = 2 x frame, both unrotated).
inline Md3File md3Counting(int frameCount)
{
    Md3File m;
    m.frameCount = frameCount;
    Md3Surface s;
    s.shaders = {"skin.tga"};
    s.texCoords = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}};
    s.indices = {0, 1, 2};
    for (int i = 0; i < frameCount; ++i) {
        // One whole coordinate step is 64 units, so frame 3 stores 192. An int16_t holds this up
        // to frame 511, which stores 32704.
        const int16_t x = static_cast<int16_t>(64 * i);
        s.frames.push_back({{{x, 0, 0, 0, 0}}, {{x, 64, 0, 0, 0}}, {{x, 0, 64, 0, 0}}});
        Md3Tag a, bt;
        a.name = "tag_a";
        a.origin = {static_cast<float>(i), 0, 0};
        bt.name = "tag_b";
        bt.origin = {0, static_cast<float>(2 * i), 0};
        m.tags.push_back({a, bt});
    }
    m.surfaces.push_back(s);
    return m;
}

} // namespace vdrtest

#endif
