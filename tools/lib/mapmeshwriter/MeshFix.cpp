/*
 * Builds one unit box as a byte string in five map formats, plus two small TGA images to go with
 * it. write picks a format's writer, which appends its fields in file order from the shared FACES
 * and TC tables, puts a wrong value in the one place Options::Kind selects, and passes the result
 * through cut last. Texel colours come from lightmapTexel wherever a light map is written, so
 * embedded maps and the TGA agree. Nothing is kept between calls. A damage kind that a writer does
 * not test for, such as an unterminated name in CSM, yields the undamaged bytes.
 */
#include "MeshFix.h"

#include "lib/lefields/LeFields.h"
#include "scene/loaders/rle.h"

namespace meshfix
{

namespace
{

//! Little-endian fields appended to a byte string (LeFields.h), and the
//! formats' names and texts.
struct Bytes : lefields::Writer<std::string>
{
    //! A zero-padded field; without a zero when the text fills it.
    void name(const std::string& text, size_t size)
    {
        // The field comes out at exactly size bytes whatever the text: "box" in 16 bytes is three
        // letters and 13 zeros, while 64 letters in 64 bytes leave no zero, which the name damage
        // relies on.
        std::string field = text.substr(0, size);
        field.resize(size, '\0');
        out += field;
    }
    // A string of any length ended by a zero byte, with no padding; an empty text is that single
    // zero.
    void text(const std::string& t)
    {
        out += t;
        out.push_back('\0');
    }
    size_t size() const { return out.size(); }
};

// A corner's position and texture coordinates. Light-map coordinates have no members here: the
// writers derive them from u and v, as they are or halved.
struct Corner
{
    float x, y, z, u, v;
};

// The six faces of the unit box, four corners each, counter-clockwise seen
// from outside, texture corners (0,0) (1,0) (1,1) (0,1).
const float FACES[6][4][3] = {
    {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}},
    {{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}}, {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}},
    {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, {{0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}}};
// Indexed by the same k as the corners in FACES, so reordering one table without the other would
// turn the texture on the faces.
const float TC[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

Corner corner(int face, int k)
{
    return {FACES[face][k][0], FACES[face][k][1], FACES[face][k][2], TC[k][0], TC[k][1]};
}

//! The eight box corners and the index of a face corner among them.
int cornerIndex(int face, int k)
{
    // Reads the coordinates as binary digits, x highest: (1, 0, 1) gives 4 + 0 + 1 = 5. writeDMF
    // and writeMY3D must list their eight vertices in this same order, with x as i >> 2, y as (i
    // >> 1) & 1 and z as i & 1.
    const float* p = FACES[face][k];
    return static_cast<int>(p[0]) * 4 + static_cast<int>(p[1]) * 2 + static_cast<int>(p[2]);
}

void cut(std::string& s, const Options& o)
{
    // Only shortens: a TruncateAt at or past the end leaves the string whole. It has to run after
    // the last field is written, since it works on the finished length.
    if (o.Kind == DAMAGE_TRUNCATE && o.TruncateAt < s.size())
        s.resize(o.TruncateAt);
}

std::string writeOCT(const Options& o)
{
    const bool lightmap = o.Variant != 1;
    Bytes b;
    // The header holds the counts of what follows: 24 vertices, 6 faces, one texture, one or no
    // light map, one light. Bad-count damage changes the number only; six face records are still
    // written.
    b.u32(24);
    b.u32(o.Kind == DAMAGE_BAD_COUNT ? 0x7FFFFFFF : 6);
    b.u32(1);
    b.u32(lightmap ? 1 : 0);
    b.u32(1);
    for (int f = 0; f < 6; ++f)
        for (int k = 0; k < 4; ++k) {
            // Vertices are not shared between faces, so each face can have its own texture
            // corners. The same coordinate pair goes out twice ahead of the position, 28 bytes a
            // vertex.
            const Corner c = corner(f, k);
            b.f32(c.u);
            b.f32(c.v);
            b.f32(c.u);
            b.f32(c.v);
            b.f32(c.x);
            b.f32(c.y);
            b.f32(c.z);
        }
    for (int f = 0; f < 6; ++f) {
        // A face is a run of four vertices starting at 4 * f, so face 2 starts at vertex 8. The
        // bad index 1000 lies past the 24 vertices. Without a light map the fourth field is
        // 0xFFFFFFFF instead of 0.
        b.u32(o.Kind == DAMAGE_BAD_INDEX && f == 0 ? 1000 : 4 * f);
        b.u32(4);
        b.u32(0);
        b.u32(lightmap ? 0 : 0xFFFFFFFF);
        b.name("", 16);
    }
    b.u32(o.Kind == DAMAGE_BAD_ID ? 5 : 0);
    b.name(o.Kind == DAMAGE_NAME_WITHOUT_NUL ? std::string(64, 'a') : TEXTURE_NAME, 64);
    if (lightmap) {
        b.u32(0);
        // y is the inner loop, so texels go out column by column, unlike in the other writers.
        // Each takes three bytes, lowest first: blue, green, red.
        for (uint32_t x = 0; x < 128; ++x)
            for (uint32_t y = 0; y < 128; ++y) {
                const uint32_t c = lightmapTexel(x, y);
                b.u8(c);
                b.u8(c >> 8);
                b.u8(c >> 16);
            }
    }
    // One light at (1, 2, 3), colour (1, 0.5, 0.25), intensity 255.
    for (float f : {1.f, 2.f, 3.f, 1.f, 0.5f, 0.25f})
        b.f32(f);
    b.u32(255);
    cut(b.out, o);
    return b.out;
}

std::string writeCSM(const Options& o)
{
    Bytes b;
    b.u32(5);
    b.u32(0); // groups
    b.u32(0); // visibility groups
    b.u32(1); // light maps
    if (o.Kind == DAMAGE_BAD_ID) {
        // A light map whose size overflows 32 bits.
        b.u32(0x40000000);
        // No texels follow these two sizes, so the mesh count comes straight after them.
        b.u32(0x40000000);
    } else {
        b.u32(2);
        b.u32(2);
        for (uint32_t y = 0; y < 2; ++y)
            for (uint32_t x = 0; x < 2; ++x)
                b.u32(lightmapTexel(x, y));
    }
    b.u32(1); // meshes
    b.u32(0);
    b.u32(0);
    b.text("");
    for (int i = 0; i < 3; ++i)
        b.u32(0);
    for (int i = 0; i < 3; ++i)
        b.f32(0);
    b.u32(0); // visibility group
    b.u32(1); // surfaces
    b.u32(0);
    b.text(TEXTURE_NAME);
    b.u32(1); // light map 1
    for (int i = 0; i < 5; ++i)
        b.f32(0);
    // The damaged count is 0x7FFFFFFF, the largest signed 32-bit value; 24 vertices are written
    // either way.
    b.u32(o.Kind == DAMAGE_BAD_COUNT ? 0x80000000u - 1 : 24);
    b.u32(12);
    b.u32(0);
    for (int f = 0; f < 6; ++f)
        for (int k = 0; k < 4; ++k) {
            // Fifteen four-byte fields a vertex. The second coordinate pair is half the first, so
            // a reader that mixes the two up gives visibly different numbers.
            const Corner c = corner(f, k);
            for (float v : {c.x, c.y, c.z, 0.f, 0.f, 0.f})
                b.f32(v);
            for (uint32_t v : {128u, 128u, 128u})
                b.u32(v);
            for (float v : {c.u, c.v, 0.f, c.u * 0.5f, c.v * 0.5f, 0.f})
                b.f32(v);
        }
    for (int f = 0; f < 6; ++f) {
        b.u32(o.Kind == DAMAGE_BAD_INDEX && f == 0 ? 100 : 4 * f);
        b.u32(4 * f + 1);
        b.u32(4 * f + 2);
        // Each quad becomes two triangles that share its first corner and keep its winding: face 1
        // gives 4, 5, 6 and 4, 6, 7.
        b.u32(4 * f);
        b.u32(4 * f + 2);
        b.u32(4 * f + 3);
    }
    b.u32(0); // entities
    for (int i = 0; i < 5; ++i)
        b.f32(0);
    cut(b.out, o);
    return b.out;
}

std::string writeDMF(const Options& o)
{
    // The format is text, so numbers go out as decimal strings and the damage works on lines.
    // Variant 1 drops the light map, 2 changes the material's flag to 4, and 3 states version 1.0.
    std::string s = "DeleD Map File\n";
    s += o.Variant == 3 ? "version 1.0;\n" : "version 1.1;\n";
    s += "box;FF808080;25\n1\n";
    std::string material = "0;mat;a;1;b;0,boxtex.tga,";
    material += o.Variant == 2 ? "4" : "0";
    material += ";c;d";
    if (o.Variant != 1)
        material += ";0,boxlm.tga";
    s += material + "\n1\ncube;0;1;a;b;c;d;e\n8\n";
    // Vertex 5 becomes "1;0;1", matching what cornerIndex returns for that corner.
    for (int i = 0; i < 8; ++i)
        s += std::to_string(i >> 2) + ";" + std::to_string((i >> 1) & 1) + ";" + std::to_string(i & 1) + "\n";
    s += o.Kind == DAMAGE_BAD_COUNT ? "1000\n" : "6\n";
    for (int f = 0; f < 6; ++f) {
        std::string line = "4;" + std::string(o.Kind == DAMAGE_BAD_ID && f == 0 ? "5" : "0");
        for (int k = 0; k < 4; ++k)
            line += ";" + std::to_string(o.Kind == DAMAGE_BAD_INDEX && f == 0 && k == 0 ? 99 : cornerIndex(f, k));
        // This text format has no fixed-size name, so the name damage is used for a first face
        // line that stops after its corner indexes.
        if (o.Kind == DAMAGE_NAME_WITHOUT_NUL && f == 0) {
            s += line + "\n"; // a face line without its coordinates
            continue;
        }
        for (int k = 0; k < 4; ++k)
            line += ";" + std::to_string(static_cast<int>(TC[k][0])) + ";" + std::to_string(static_cast<int>(TC[k][1]));
        // std::to_string prints a float with six decimals, so these read "0.500000", while the
        // pairs before them are cast to int and read "0" or "1".
        for (int k = 0; k < 4; ++k)
            line += ";" + std::to_string(TC[k][0] * 0.5f) + ";" + std::to_string(TC[k][1] * 0.5f);
        s += line + "\n";
    }
    s += "0\n";
    cut(s, o);
    return s;
}

std::string writeMY3D(const Options& o)
{
    Bytes b;
    b.u32(0x4D593344);
    b.u16(3);
    b.u16(0);
    b.u16(0x1000);
    b.name("", 32);
    b.u32(1);
    b.u32(1);
    b.u16(0x2000);
    b.u16(0x2100);
    // Variants 1 and 4 name a second texture, 2 has an alpha material with no light map, and 0 and
    // 3 embed a packed one. 3 and 4 also set the transparency.
    const bool alpha = o.Variant == 2;
    const bool twoTextures = o.Variant == 1 || o.Variant == 4;
    const bool transparent = o.Variant == 3 || o.Variant == 4;
    b.name(o.Kind == DAMAGE_NAME_WITHOUT_NUL ? std::string(256, 'b') : (alpha ? "AlphaChannel-box" : "box"), 256);
    b.u32(0);
    for (uint32_t c : {0x40u, 0x40u, 0x40u, 0xFFu, 0x80u, 0x40u, 0x20u, 0xFFu, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u})
        b.u32(c);
    b.u32(0);
    b.f32(transparent ? 0.25f : 0.f);
    b.u32(alpha ? 1 : 2);
    b.u16(0x2101);
    b.name(TEXTURE_NAME, 256);
    if (twoTextures) {
        b.u16(0x2101);
        b.name(LIGHTMAP_NAME, 256);
    } else if (!alpha) {
        // An embedded light map, RLE-packed.
        b.u16(0x2500);
        b.u16(0x2501);
        b.name("boxlm", 256);
        b.u32(0x20524C45);
        b.u32(0x5F32345F);
        b.u32(16);
        b.u32(16);
        std::string raw;
        for (uint32_t y = 0; y < 16; ++y)
            for (uint32_t x = 0; x < 16; ++x) {
                const uint32_t c = lightmapTexel(x, y);
                // Red goes first here, the reverse of the byte order in writeOCT.
                raw.push_back(static_cast<char>(c >> 16));
                raw.push_back(static_cast<char>(c >> 8));
                raw.push_back(static_cast<char>(c));
            }
        // Packing can make data longer, so the buffer has room for twice the input plus 16: 1552
        // bytes for the 768 raw ones. Only the first n bytes are appended below.
        std::vector<uint8_t> packed(raw.size() * 2 + 16);
        const int32_t n =
            vdr::core::rle_encode(reinterpret_cast<const uint8_t*>(raw.data()), static_cast<int32_t>(raw.size()),
                                  packed.data(), static_cast<int32_t>(packed.size()));
        b.u16(0x2502);
        b.u32(static_cast<uint32_t>(n));
        // Bad-count damage claims 769 unpacked bytes for 768. It sits in the embedded map, so
        // variants 1, 2 and 4 come out undamaged by it.
        b.u32(static_cast<uint32_t>(raw.size()) + (o.Kind == DAMAGE_BAD_COUNT ? 1 : 0));
        b.out.append(reinterpret_cast<const char*>(packed.data()), static_cast<size_t>(n));
    }
    b.u16(o.Kind == DAMAGE_BAD_ID ? 0x3001 : 0x3000);
    b.u16(0x3100);
    b.name("boxmesh", 256);
    b.u32(0);
    b.u32(2);
    b.u16(0x3101);
    b.u32(8);
    for (int i = 0; i < 8; ++i) {
        b.f32(static_cast<float>(i >> 2));
        b.f32(static_cast<float>((i >> 1) & 1));
        b.f32(static_cast<float>(i & 1));
        b.name("", 16);
        b.f32(0);
        b.f32(1);
        b.f32(0);
    }
    b.u16(0x3102);
    b.u32(12);
    for (int f = 0; f < 6; ++f)
        for (int t = 0; t < 2; ++t) {
            // t = 0 gives corners 0, 1, 2 and t = 1 gives 0, 2, 3, the two halves of the quad.
            const int k[3] = {0, t + 1, t + 2};
            for (int i = 0; i < 3; ++i)
                b.u32(o.Kind == DAMAGE_BAD_INDEX && f == 0 && t == 0 && i == 0 ? 99 : cornerIndex(f, k[i]));
        }
    // Two identical coordinate sets. Four pairs serve all six faces, because corner k has the same
    // texture corner on each face; the triangles index those pairs by k and not by vertex.
    for (int c = 0; c < 2; ++c) {
        b.u16(0x3103);
        b.u32(4);
        for (int k = 0; k < 4; ++k) {
            b.f32(TC[k][0]);
            b.f32(TC[k][1]);
        }
        b.u16(0x3104);
        b.u32(12);
        for (int f = 0; f < 6; ++f)
            for (int t = 0; t < 2; ++t) {
                b.u32(0);
                b.u32(t + 1);
                b.u32(t + 2);
            }
    }
    b.u16(0xFFFF);
    cut(b.out, o);
    return b.out;
}

std::string writeLMTS(const Options& o)
{
    Bytes b;
    b.u32(0x53544D4C);
    b.name("", 8);
    b.u16(2);
    b.u16(1);
    b.u32(12);
    b.u32(0);
    b.u32(0x54584554);
    b.name(o.Kind == DAMAGE_NAME_WITHOUT_NUL ? std::string(256, 'c') : TEXTURE_NAME, 256);
    b.u16(0);
    b.name(LIGHTMAP_NAME, 256);
    b.u16(1);
    b.u32(0x53425553);
    // Bad-index damage writes 100 here, and bad-count damage then claims 13 triangles where twelve
    // follow.
    b.u32(o.Kind == DAMAGE_BAD_INDEX ? 100 : 0);
    b.u32(o.Kind == DAMAGE_BAD_COUNT ? 13 : 12);
    b.u16(0);
    // Variant 1 only drops the reference to the light map; its name stays in the texture list
    // above.
    b.u16(o.Variant == 1 ? 0xFFFF : 1);
    b.u32(o.Kind == DAMAGE_BAD_ID ? 0x53495255 : 0x53495254);
    for (int f = 0; f < 6; ++f)
        for (int t = 0; t < 2; ++t)
            for (int k : {0, t + 1, t + 2}) {
                // There is no index list, so every triangle corner is written in full: 36 vertices
                // of seven floats, 1008 bytes.
                const Corner c = corner(f, k);
                for (float v : {c.x, c.y, c.z, c.u, c.v, c.u * 0.5f, c.v * 0.5f})
                    b.f32(v);
            }
    cut(b.out, o);
    return b.out;
}

std::string tga(uint32_t w, uint32_t h, uint32_t (*texel)(uint32_t, uint32_t))
{
    Bytes b;
    b.u8(0);
    b.u8(0);
    b.u8(2);
    b.name("", 5);
    b.u16(0);
    b.u16(0);
    b.u16(w);
    b.u16(h);
    b.u8(32);
    b.u8(0x28); // top-left origin, 8 alpha bits
    // Rows go from y = 0 down, as the top-left origin flag promises. A 0xAARRGGBB value written
    // low byte first gives the blue, green, red, alpha order of TGA pixels.
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x)
            b.u32(texel(x, y));
    return b.out;
}

} // namespace

uint32_t lightmapTexel(uint32_t x, uint32_t y)
{
    // Red grows with x and green with y in steps of 16, and both wrap after 16 texels: (3, 2)
    // gives 0xFF302080, and so does (19, 2).
    return 0xFF000000u | ((x * 16u) & 0xFF) << 16 | ((y * 16u) & 0xFF) << 8 | 0x80u;
}

uint32_t textureTexel(uint32_t x, uint32_t y)
{
    static const uint32_t colours[2][2] = {{0xFFFF0000u, 0xFF00FF00u}, {0xFF0000FFu, 0xFFFFFFFFu}};
    // Only the lowest bit of x and y counts, so coordinates past 1 repeat the pattern.
    return colours[y & 1][x & 1];
}

std::string write(Format format, const Options& options)
{
    switch (format) {
    case FORMAT_OCT:
        return writeOCT(options);
    case FORMAT_CSM:
        return writeCSM(options);
    case FORMAT_DMF:
        return writeDMF(options);
    case FORMAT_MY3D:
        return writeMY3D(options);
    case FORMAT_LMTS:
        return writeLMTS(options);
    }
    // Reached for a value outside the enum; the caller gets an empty string.
    return std::string();
}

bool formatByName(const std::string& name, Format& format)
{
    // In the order of the Format enum, because the position found is cast to it. An unknown name
    // leaves format as it was.
    static const char* const names[] = {"oct", "csm", "dmf", "my3d", "lmts"};
    for (int i = 0; i < 5; ++i)
        if (name == names[i]) {
            format = static_cast<Format>(i);
            return true;
        }
    return false;
}

std::string textureTGA()
{
    return tga(2, 2, textureTexel);
}

std::string lightmapTGA(uint32_t size)
{
    return tga(size, size, lightmapTexel);
}

} // namespace meshfix
