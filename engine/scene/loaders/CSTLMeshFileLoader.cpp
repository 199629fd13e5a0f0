#include "CSTLMeshFileLoader.h"

#include <algorithm>

#include "CMeshBuffer.h"
#include "MeshLoaderSupport.h"
#include "fast_atof.h"
#include "vdrByteOrder.h"

namespace vdr
{
namespace scene
{

namespace
{

//! Space, tab, line feed, vertical tab, form feed, carriage return.
inline bool isBlank(u8 c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

//! Whether the next token is the word; passes over it when it is.
template <size_t N>
bool nextIs(loader::SByteReader& in, const c8 (&word)[N])
{
    const u64 length = N - 1;
    while (!in.atEnd() && isBlank(*in.here()))
        in.skip(1);
    const u8* p = in.here();
    const u64 left = in.left();
    if (left < length || std::memcmp(p, word, length) != 0 || (left > length && !isBlank(p[length])))
        return false;
    in.skip(length);
    return true;
}

//! How many of the eight bytes from p are decimal digits before the first
//! other byte, with the value of those digits. Eight bytes are read at once:
//! subtracting '0' from every byte leaves digits at 0..9 (a borrow or carry
//! only starts at a byte that is no digit, and moves to later bytes).
inline u32 leadingDigits(const u8* p, u32& value)
{
    const u64 t = core::le64(p) - 0x3030303030303030ull;
    const u64 other = ((t + 0x7676767676767676ull) | t) & 0x8080808080808080ull;
    const u32 k = other ? static_cast<u32>(__builtin_ctzll(other)) / 8 : 8;
    value = 0;
    if (k == 0)
        return 0;
    // The digits moved to the top bytes, zeros below them: the number of
    // eight digits with leading zeros, combined pairwise.
    u64 d = t << (8 * (8 - k));
    d = d * 10 + (d >> 8);
    d = (((d & 0x000000FF000000FFull) * 0x000F424000000064ull) +
         (((d >> 16) & 0x000000FF000000FFull) * 0x0000271000000001ull)) >>
        32;
    value = static_cast<u32>(d);
    return k;
}

//! fast_atof_move for the common number of at most seven digits before and
//! after the point and no exponent, read eight digits at a time; any other
//! number, and one near the end of the data, goes to fast_atof_move itself.
//! The value is computed with the same operations, so it is the same.
const u8* readNumber(const u8* p, const u8* end, f32& out)
{
    const c8* text = reinterpret_cast<const c8*>(p);
    if (end - p < 24)
        return reinterpret_cast<const u8*>(core::fast_atof_move(text, out));
    const u8* c = p;
    const bool negative = *c == '-';
    c += negative;
    u32 whole;
    const u32 k = leadingDigits(c, whole);
    if (k == 8)
        return reinterpret_cast<const u8*>(core::fast_atof_move(text, out));
    c += k;
    f32 f = static_cast<f32>(whole);
    if (*c == '.') {
        ++c;
        u32 frac;
        const u32 n = leadingDigits(c, frac);
        if (n == 8)
            return reinterpret_cast<const u8*>(core::fast_atof_move(text, out));
        c += n;
        if (*c == 'e')
            return reinterpret_cast<const u8*>(core::fast_atof_move(text, out));
        f += static_cast<f32>(frac) * core::fast_atof_table[n];
    }
    out = negative ? -f : f;
    return c;
}

u32 expand5(u32 v)
{
    return (v << 3) | (v >> 2);
}

const u32 FACET_SIZE = 50;
//! A text facet with six-digit numbers and indented lines.
const u32 ASCII_FACET_BYTES = 128;

} // namespace

video::SColor stlFacetColor(u16 attribute)
{
    if (!(attribute & 0x8000))
        return video::SColor(0xFFFFFFFF);
    return video::SColor(255, expand5((attribute >> 10) & 0x1F), expand5((attribute >> 5) & 0x1F),
                         expand5(attribute & 0x1F));
}

bool CSTLMeshFileLoader::isALoadableFileExtension(const c8* filename) const
{
    return loader::hasPart(filename, ".stl");
}

void CSTLMeshFileLoader::goNextWord(loader::SByteReader& in)
{
    const u8* p = in.here();
    const u8* const end = in.data() + in.size();
    while (p < end && isBlank(*p))
        ++p;
    in.seek(static_cast<u64>(p - in.data()));
}

void CSTLMeshFileLoader::goNextLine(loader::SByteReader& in)
{
    u8 c = 0;
    while (in.u8v(c))
        if (c == '\n' || c == '\r')
            break;
}

CSTLMeshFileLoader::SToken CSTLMeshFileLoader::getNextToken(loader::SByteReader& in)
{
    const u8* p = in.here();
    const u8* const end = in.data() + in.size();
    while (p < end && isBlank(*p))
        ++p;
    const u8* start = p;
    while (p < end && !isBlank(*p))
        ++p;
    // The blank after the token stays: a file whose last facet is followed
    // by a line feed and no "endsolid" then meets an empty token.
    in.seek(static_cast<u64>(p - in.data()));
    return {reinterpret_cast<const c8*>(start), static_cast<u32>(p - start)};
}

bool CSTLMeshFileLoader::getNextVector(loader::SByteReader& in, core::vector3df& vec, bool binary)
{
    if (binary)
        return in.vec3(vec);
    f32* out[3] = {&vec.X, &vec.Y, &vec.Z};
    const u8* const end = in.data() + in.size();
    for (f32* f : out) {
        // Each number is the value of the next token's text. The reader's
        // data ends in a zero byte, and a number stops at a blank, so it is
        // read in place and the rest of its token passed over; at the end
        // of the data it is 0.
        goNextWord(in);
        const u8* p = readNumber(in.here(), end, *f);
        while (p < end && !isBlank(*p))
            ++p;
        in.seek(static_cast<u64>(p - in.data()));
    }
    return true;
}

IAnimatedMesh* CSTLMeshFileLoader::createMesh(io::IReadFile* file)
{
    if (!file || file->getSize() < 6)
        return nullptr;
    loader::SByteReader in(file);
    if (in.size() < 6)
        return nullptr;

    SMesh* mesh = new (EMH_DEFAULT) SMesh();
    CMeshBuffer<video::S3DVertex>* mb = new (EMH_DEFAULT) CMeshBuffer<video::S3DVertex>();
    mesh->addMeshBuffer(mb);
    mb->drop();

    const bool binary = std::memcmp(in.data(), "solid", 5) != 0;
    if (binary) {
        in.seek(80);
        in.skip(4); // the facet count: records are read to the end
    } else {
        in.skip(5);
        goNextLine(in);
    }

    // Room for the facets the rest of the file can hold: exact for binary
    // records, for text a facet of usual length, so that a buffer seldom
    // grows (and copies) while it fills.
    const auto reserve = [&](CMeshBuffer<video::S3DVertex>* buffer) {
        const u64 facets = in.left() / (binary ? FACET_SIZE : ASCII_FACET_BYTES);
        const u32 vertices = static_cast<u32>(std::min<u64>(3 * facets, loader::MAX_BUFFER_VERTICES - 1));
        buffer->Vertices.reallocate(vertices);
        buffer->Indices.reallocate(vertices);
    };
    reserve(mb);

    bool failed = false;
    while (!in.atEnd()) {
        // A trailing binary record cut short is not a facet.
        if (binary && !in.has(FACET_SIZE))
            break;
        if (!binary) {
            const SToken first = getNextToken(in);
            if (first == "endsolid")
                break;
            if (!(first == "facet") || !nextIs(in, "normal")) {
                failed = true;
                break;
            }
        }
        core::vector3df normal;
        core::vector3df v[3];
        getNextVector(in, normal, binary);
        if (!binary && (!nextIs(in, "outer") || !nextIs(in, "loop"))) {
            failed = true;
            break;
        }
        for (u32 k = 0; k < 3 && !failed; ++k) {
            if (!binary && !nextIs(in, "vertex"))
                failed = true;
            else
                getNextVector(in, v[k], binary);
        }
        if (failed)
            break;
        u16 attribute = 0;
        if (binary)
            in.u16v(attribute);
        else if (!nextIs(in, "endloop") || !nextIs(in, "endfacet")) {
            failed = true;
            break;
        }

        if (mb->getVertexCount() + 3 > loader::MAX_BUFFER_VERTICES - 1) {
            mb = new (EMH_DEFAULT) CMeshBuffer<video::S3DVertex>();
            mesh->addMeshBuffer(mb);
            mb->drop();
            reserve(mb);
        }
        const u32 n = mb->getVertexCount();
        const video::SColor color = stlFacetColor(attribute);
        for (u32 k = 0; k < 3; ++k) {
            mb->Vertices.push_back(video::S3DVertex(v[k], normal, color, core::vector2df(0, 0)));
            mb->Indices.push_back(static_cast<u16>(n + k));
        }
    }
    if (failed) {
        mesh->drop();
        return nullptr;
    }
    loader::recalculateBoxes(mesh);
    return loader::wrapMesh(mesh, EAMT_OBJ);
}

} // namespace scene
} // namespace vdr
