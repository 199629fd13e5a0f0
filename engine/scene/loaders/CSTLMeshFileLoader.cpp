#include "CSTLMeshFileLoader.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "CMeshBuffer.h"
#include "MeshLoaderSupport.h"
#include "fast_atof.h"
#include "os.h"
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

//! fast_atof_move itself, and whether it took a digit.
__attribute__((noinline)) const u8* readNumberSlowly(const u8* p, f32& out, bool& digits)
{
    const u8* end = reinterpret_cast<const u8*>(core::fast_atof_move(reinterpret_cast<const c8*>(p), out));
    digits = false;
    for (const u8* c = p; c < end && !digits; ++c)
        digits = static_cast<u8>(*c - '0') <= 9;
    return end;
}

//! fast_atof_move for the common number of at most seven digits before and
//! after the point and no exponent, read eight digits at a time; any other
//! number, and one near the end of the data, goes to fast_atof_move itself.
//! The value is computed with the same operations, so it is the same. Digits
//! tells whether the reader took a digit: without one the value is no number.
__attribute__((always_inline)) inline const u8* readNumber(const u8* p, const u8* end, f32& out, bool& digits)
{
    if (end - p < 24)
        return readNumberSlowly(p, out, digits);
    const u8* c = p;
    const bool negative = *c == '-';
    c += negative;
    u32 whole;
    u32 taken;
    if (static_cast<u8>(c[0] - '0') <= 9 && static_cast<u8>(c[1] - '0') > 9) {
        // One digit before the point, as in most coordinates of a model
        // near its origin: no need to combine eight.
        whole = static_cast<u32>(c[0] - '0');
        taken = 1;
        ++c;
    } else {
        taken = leadingDigits(c, whole);
        if (taken == 8)
            return readNumberSlowly(p, out, digits);
        c += taken;
    }
    f32 f = static_cast<f32>(whole);
    if (*c == '.') {
        ++c;
        u32 frac;
        const u32 n = leadingDigits(c, frac);
        if (n == 8)
            return readNumberSlowly(p, out, digits);
        c += n;
        taken += n;
        f += static_cast<f32>(frac) * core::fast_atof_table[n];
    }
    if (*c == 'e' || *c == 'E')
        return readNumberSlowly(p, out, digits);
    out = negative ? -f : f;
    digits = taken != 0;
    return c;
}

//! Bit i set where byte i of the 64 from p is blank.
inline u64 blankBits(const u8* p)
{
#if defined(__SSE2__)
    u64 bits = 0;
#pragma GCC unroll 4
    for (u32 k = 0; k < 4; ++k) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
        const __m128i space = _mm_cmpeq_epi8(x, _mm_set1_epi8(' '));
        // Tab to carriage return: x - 9 at most 4, unsigned.
        const __m128i t = _mm_sub_epi8(x, _mm_set1_epi8(9));
        const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(t, _mm_set1_epi8(4)), t);
        bits |= static_cast<u64>(static_cast<u16>(_mm_movemask_epi8(_mm_or_si128(space, control)))) << (16 * k);
    }
    return bits;
#else
    u64 bits = 0;
    for (u32 i = 0; i < 64; ++i)
        bits |= static_cast<u64>(isBlank(p[i])) << i;
    return bits;
#endif
}

} // namespace

//! The tokens of a text in order, found 64 bytes at a time: where each token
//! starts is known before the one ahead of it has been read, so the numbers
//! of a facet are read side by side instead of one after the other.
class CSTLMeshFileLoader::STokens
{
public:
    //! The tokens from offset pos on.
    STokens(const u8* data, u64 size, u64 pos) : Data(data), Size(size)
    {
        load(pos - pos % 64);
        // A token may start right at pos, whatever stands before it.
        if (pos < Size && !isBlank(Data[pos]))
            Starts |= 1ull << (pos % 64);
        Starts &= ~0ull << (pos % 64);
    }

    //! The start of the next token, or null after the last one.
    __attribute__((always_inline)) const u8* next()
    {
        if (!Starts && !refill())
            return nullptr;
        const u64 at = Base + static_cast<u64>(__builtin_ctzll(Starts));
        Starts &= Starts - 1;
        return Data + at;
    }

    //! Whether the token at p is the word. When it is, End is the offset
    //! just past it.
    template <size_t N>
    __attribute__((always_inline)) bool is(const u8* p, const c8 (&word)[N])
    {
        const u64 length = N - 1;
        if (!p)
            return false;
        const u64 at = static_cast<u64>(p - Data);
        if (Size - at < length || std::memcmp(p, word, length) != 0 || (Size - at > length && !isBlank(p[length])))
            return false;
        End = at + length;
        return true;
    }

    //! Whether the next token is the word; passes over it either way.
    template <size_t N>
    __attribute__((always_inline)) bool nextIs(const c8 (&word)[N])
    {
        return is(next(), word);
    }

    //! The value of the next token, read as the engine's decimal reader
    //! does. False, with Bad at the token, when there is no token or the
    //! reader takes no digit from it: the value would come from garbage.
    __attribute__((always_inline)) bool number(f32& value)
    {
        value = 0.f;
        const u8* p = next();
        if (!p) {
            Bad = Size;
            return false;
        }
        bool digits;
        readNumber(p, Data + Size, value, digits);
        if (digits)
            return true;
        Bad = static_cast<u64>(p - Data);
        return false;
    }

    //! The value of the token at p (null: no token); false when the reader
    //! takes no digit from it.
    __attribute__((always_inline)) bool numberAt(const u8* p, f32& value)
    {
        value = 0.f;
        if (!p)
            return false;
        bool digits;
        readNumber(p, Data + Size, value, digits);
        return digits;
    }

    //! Where the reading stands, to come back to.
    struct Mark
    {
        u64 base, starts, bad;
    };
    Mark mark() const { return {Base, Starts, Bad}; }
    void rewind(const Mark& m)
    {
        Base = m.base;
        Starts = m.starts;
        Bad = m.bad;
    }

    //! The line (from 1) of an offset of the text.
    u64 lineOf(u64 offset) const { return 1 + static_cast<u64>(std::count(Data, Data + std::min(offset, Size), '\n')); }

    u64 End = 0;
    u64 Bad = 0;

private:
    //! Moves on to the next 64 bytes holding a token start; false at the end.
    bool refill()
    {
        while (!Starts) {
            if (Base + 64 >= Size)
                return false;
            load(Base + 64);
        }
        return true;
    }

    //! The token starts of the 64 bytes from base, which is a multiple of 64;
    //! bytes past the end count as blank.
    void load(u64 base)
    {
        Base = base;
        u64 blank;
        if (Size - base >= 64) {
            blank = blankBits(Data + base);
        } else {
            u8 tail[64];
            std::memset(tail, ' ', sizeof tail);
            std::memcpy(tail, Data + base, static_cast<size_t>(Size - base));
            blank = blankBits(tail);
        }
        const u64 before = base > 0 && !isBlank(Data[base - 1]) ? 1 : 0;
        Starts = ~blank & ((blank << 1) | (before ^ 1));
    }

    const u8* Data;
    u64 Size;
    u64 Base = 0;
    u64 Starts = 0;
};

namespace
{

u32 expand5(u32 v)
{
    return (v << 3) | (v >> 2);
}

const u32 FACET_SIZE = 50;
//! A text facet with six-digit numbers and indented lines.
const u32 ASCII_FACET_BYTES = 128;

inline bool finite(const core::vector3df& v)
{
    return std::isfinite(v.X) && std::isfinite(v.Y) && std::isfinite(v.Z);
}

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

void CSTLMeshFileLoader::goNextLine(loader::SByteReader& in)
{
    u8 c = 0;
    while (in.u8v(c))
        if (c == '\n' || c == '\r')
            break;
}

__attribute__((noinline)) bool CSTLMeshFileLoader::readTextNormal(STokens& text, core::vector3df& normal, bool& given)
{
    // CAD tools write "nan" (or nothing) for the normal of a degenerate
    // facet: anything but three finite numbers leaves the normal to be
    // recomputed from the vertices, and only a missing "outer" refuses. A
    // number is tried first, as a vertex's is: "outer" holds no digit.
    given = true;
    f32* const values[3] = {&normal.X, &normal.Y, &normal.Z};
    for (f32* value : values) {
        const u8* p = text.next();
        if (text.numberAt(p, *value))
            continue;
        given = false;
        if (text.is(p, "outer"))
            return true;
    }
    given = given && finite(normal);
    return text.nextIs("outer");
}

core::vector3df CSTLMeshFileLoader::facetNormal(const core::vector3df (&v)[3])
{
    // Counter-clockwise seen from outside, as the format orders a facet's
    // vertices; in double, so that large coordinates do not overflow.
    const core::vector3d<f64> a(v[1].X - f64(v[0].X), v[1].Y - f64(v[0].Y), v[1].Z - f64(v[0].Z));
    const core::vector3d<f64> b(v[2].X - f64(v[0].X), v[2].Y - f64(v[0].Y), v[2].Z - f64(v[0].Z));
    core::vector3d<f64> n = a.crossProduct(b);
    const f64 length = std::sqrt(n.X * n.X + n.Y * n.Y + n.Z * n.Z);
    if (!(length > 0) || !std::isfinite(length))
        return core::vector3df(0, 0, 0);
    n /= length;
    return core::vector3df(static_cast<f32>(n.X), static_cast<f32>(n.Y), static_cast<f32>(n.Z));
}

bool CSTLMeshFileLoader::getNextVector(loader::SByteReader& in, STokens* text, core::vector3df& vec)
{
    if (!text)
        return in.vec3(vec);
    return text->number(vec.X) && text->number(vec.Y) && text->number(vec.Z);
}

IAnimatedMesh* CSTLMeshFileLoader::createMesh(io::IReadFile* file)
{
    if (!file)
        return nullptr;
    loader::SByteReader in(file);
    const auto refuse = [file](const c8* why, u64 line) {
        core::stringc where(file->getFileName());
        if (line)
            where += core::stringc(" line ") + core::stringc(static_cast<u32>(line));
        os::Printer::log(why, where.c_str(), ELL_ERROR);
        return nullptr;
    };
    // A binary file holds the facets it counts (more are read too); a text
    // file runs to "endsolid".
    const bool solid = in.size() >= 5 && std::memcmp(in.data(), "solid", 5) == 0;
    const bool sized = in.size() >= 84 && in.size() == 84 + u64(FACET_SIZE) * core::le32(in.data() + 80);
    if (!solid || sized) {
        if (in.size() < 84 || (in.size() - 84) / FACET_SIZE < core::le32(in.data() + 80))
            return refuse("STL file cut short: it holds fewer facets than its header counts", 0);
    }

    SMesh* mesh = new (EMH_DEFAULT) SMesh();
    CMeshBuffer<video::S3DVertex>* mb = new (EMH_DEFAULT) CMeshBuffer<video::S3DVertex>();
    mesh->addMeshBuffer(mb);
    mb->drop();

    // Exporters often begin a binary header with "solid" too: a file whose
    // size is exactly that of its counted records is binary whatever its
    // header says.
    const bool binary = sized || !solid;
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

    STokens tokens(in.data(), in.size(), in.pos());
    STokens* const text = binary ? nullptr : &tokens;
    bool failed = false;
    // Text is read up to "endsolid", whatever its bytes; binary records to
    // the end.
    while (text || !in.atEnd()) {
        // A trailing binary record cut short is not a facet.
        if (binary && !in.has(FACET_SIZE))
            break;
        if (text) {
            // After the last token (blanks at the end) the token is empty,
            // and an empty token is neither word.
            const u8* first = text->next();
            if (text->is(first, "endsolid"))
                break;
            if (!text->is(first, "facet") || !text->nextIs("normal")) {
                failed = true;
                break;
            }
        }
        core::vector3df normal;
        core::vector3df v[3];
        bool given = true;
        if (text) {
            // Nearly every normal is three numbers and "outer", read as a
            // vertex is; anything else is read again, token by token.
            const STokens::Mark mark = text->mark();
            if (!getNextVector(in, text, normal) || !finite(normal) || !text->nextIs("outer")) {
                text->rewind(mark);
                if (!readTextNormal(*text, normal, given)) {
                    failed = true;
                    break;
                }
            }
            if (!text->nextIs("loop")) {
                failed = true;
                break;
            }
        } else {
            getNextVector(in, text, normal);
        }
        bool numbers = true;
        for (u32 k = 0; k < 3 && !failed; ++k) {
            if (text && !text->nextIs("vertex"))
                failed = true;
            else
                numbers = getNextVector(in, text, v[k]);
            failed = failed || (text && !numbers);
        }
        if (failed)
            break;
        u16 attribute = 0;
        if (!text) {
            in.u16v(attribute);
        } else if (!text->nextIs("endloop") || !text->nextIs("endfacet")) {
            failed = true;
            break;
        } else {
            // The text goes on just after "endfacet".
            in.seek(text->End);
        }

        if (mb->getVertexCount() + 3 > loader::MAX_BUFFER_VERTICES - 1) {
            mb = new (EMH_DEFAULT) CMeshBuffer<video::S3DVertex>();
            mesh->addMeshBuffer(mb);
            mb->drop();
            reserve(mb);
        }
        if (!given)
            normal = facetNormal(v);
        const u32 n = mb->getVertexCount();
        const video::SColor color = stlFacetColor(attribute);
        for (u32 k = 0; k < 3; ++k) {
            mb->Vertices.push_back(video::S3DVertex(v[k], normal, color, core::vector2df(0, 0)));
            mb->Indices.push_back(static_cast<u16>(n + k));
        }
    }
    if (failed) {
        mesh->drop();
        // The text stopping at or just after the token that failed, or
        // before "endsolid", is a file cut short.
        if (tokens.Bad == in.size() || !tokens.next())
            return refuse("STL file cut short: its text ends before \"endsolid\"", 0);
        if (tokens.Bad)
            return refuse("STL file refused: a facet has no number where one belongs", tokens.lineOf(tokens.Bad));
        return refuse("STL file refused: a facet's words are not in their order", 0);
    }
    loader::recalculateBoxes(mesh);
    return loader::wrapMesh(mesh, EAMT_OBJ);
}

} // namespace scene
} // namespace vdr
