// The SWF writer's bit fields and records (SwfWriter.h): bits most
// significant first, numbers little-endian, rectangles, matrices, colour
// transforms and colours.
#include "SwfWriter.h"
#include "SwfBytes.h"

#include <algorithm>
#include <cstring>

namespace swfwriter
{
void BitWriter::ub(uint32_t value, int bits)
{
    // Bits enter at the bottom and push earlier ones up, so the first bit written ends as the
    // byte's top bit. Bits of value above the width are dropped.
    for (int i = bits - 1; i >= 0; --i) {
        m_current = static_cast<uint8_t>(m_current << 1 | ((value >> i) & 1));
        if (++m_used == 8) {
            m_bytes.push_back(m_current);
            m_current = 0;
            m_used = 0;
        }
    }
}

void BitWriter::sb(int32_t value, int bits)
{
    // The low bits of the two's complement form: -3 in 4 bits is 1101. The width must be at least
    // signed_bits(value), or the sign is lost.
    ub(static_cast<uint32_t>(value), bits);
}

void BitWriter::fb(double value, int bits)
{
    sb(to_fixed(value), bits);
}

void BitWriter::align()
{
    // With 3 bits used, 5 zero bits complete the byte; on a byte boundary nothing is written.
    if (m_used > 0)
        ub(0, 8 - m_used);
}

void BitWriter::u8(uint32_t v)
{
    align();
    m_bytes.push_back(static_cast<uint8_t>(v));
}

void BitWriter::u16(uint32_t v)
{
    align();
    put_le(m_bytes, v, 2);
}

void BitWriter::u32(uint32_t v)
{
    align();
    put_le(m_bytes, v, 4);
}

void BitWriter::f32(float v)
{
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    u32(bits);
}

void BitWriter::f64(double v)
{
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    align();
    // Low word first, unlike the doubles that Actions::push writes.
    put_le(m_bytes, bits, 8);
}

void BitWriter::vu32(uint32_t v)
{
    align();
    // Seven bits a byte, lowest first, the top bit set while more follow: 300 gives AC 02. The
    // test comes last so that 0 still gives one byte.
    do {
        uint8_t b = v & 0x7F;
        v >>= 7;
        if (v)
            b |= 0x80;
        m_bytes.push_back(b);
    } while (v);
}

void BitWriter::string(const std::string& s)
{
    align();
    m_bytes.insert(m_bytes.end(), s.begin(), s.end());
    m_bytes.push_back(0);
}

void BitWriter::bytes(const Bytes& b)
{
    align();
    m_bytes.insert(m_bytes.end(), b.begin(), b.end());
}

int BitWriter::signed_bits(int32_t v)
{
    // A negative number needs as many bits as its complement, plus the sign: 3 and -4 both take 3
    // bits, 0 and -1 take 1.
    if (v < 0)
        v = ~v;
    return unsigned_bits(static_cast<uint32_t>(v)) + 1;
}

int BitWriter::unsigned_bits(uint32_t v)
{
    int n = 0;
    while (v) {
        ++n;
        v >>= 1;
    }
    return n;
}

void BitWriter::rect(const Rect& r)
{
    align();
    // One width serves all four sides, so the widest decides: a side of 11000 needs 14 bits and a
    // sign, hence 15 for each.
    const int n = std::max({signed_bits(r.x_min), signed_bits(r.x_max), signed_bits(r.y_min), signed_bits(r.y_max)});
    ub(static_cast<uint32_t>(n), 5);
    sb(r.x_min, n);
    sb(r.x_max, n);
    sb(r.y_min, n);
    sb(r.y_max, n);
    align();
}

void BitWriter::matrix(const Matrix& m)
{
    align();
    // A scale of 1 is what a reader assumes when the flag is clear, so it is left out.
    const bool has_scale = m.sx != 1 || m.sy != 1;
    ub(has_scale, 1);
    if (has_scale) {
        const int n = std::max(signed_bits(to_fixed(m.sx)), signed_bits(to_fixed(m.sy)));
        ub(static_cast<uint32_t>(n), 5);
        fb(m.sx, n);
        fb(m.sy, n);
    }
    const bool has_rotate = m.r0 != 0 || m.r1 != 0;
    ub(has_rotate, 1);
    if (has_rotate) {
        const int n = std::max(signed_bits(to_fixed(m.r0)), signed_bits(to_fixed(m.r1)));
        ub(static_cast<uint32_t>(n), 5);
        fb(m.r0, n);
        fb(m.r1, n);
    }
    // The translation has no flag; a width of 0 says there is none.
    const int n = (m.tx || m.ty) ? std::max(signed_bits(m.tx), signed_bits(m.ty)) : 0;
    ub(static_cast<uint32_t>(n), 5);
    if (n) {
        sb(m.tx, n);
        sb(m.ty, n);
    }
    align();
}

void BitWriter::cxform(const CxForm& c, bool with_alpha)
{
    align();
    const int channels = with_alpha ? 4 : 3;
    int n = 1;
    for (int i = 0; i < channels; ++i) {
        if (c.has_mult)
            n = std::max(n, signed_bits(c.mult[i]));
        if (c.has_add)
            n = std::max(n, signed_bits(c.add[i]));
    }
    // The add flag comes before the multiply flag, yet the multiply values come before the add
    // values.
    ub(c.has_add, 1);
    ub(c.has_mult, 1);
    ub(static_cast<uint32_t>(n), 4);
    if (c.has_mult)
        for (int i = 0; i < channels; ++i)
            sb(c.mult[i], n);
    if (c.has_add)
        for (int i = 0; i < channels; ++i)
            sb(c.add[i], n);
    align();
}

void BitWriter::rgb(const Rgba& c)
{
    u8(c.r);
    u8(c.g);
    u8(c.b);
}

void BitWriter::rgba(const Rgba& c)
{
    rgb(c);
    u8(c.a);
}

const Bytes& BitWriter::data()
{
    // Completes a partial byte, so bits written afterwards start a new one. The result refers to
    // the writer's own buffer and must not outlive it.
    align();
    return m_bytes;
}
} // namespace swfwriter
