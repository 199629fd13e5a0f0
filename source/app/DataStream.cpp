/*
 * Turns the bytes of another stream into numbers and text, and back, in a byte order fixed at
 * construction. It has no position of its own: reads, writes and seeks go straight to the inner
 * stream, which must outlive this object and moves along with it. Numbers pass through readValue,
 * peekValue and writeValue, and the typed methods convert the result. Text is a length in the same
 * byte order followed by its bytes, so fields must be read in the order and widths in which they
 * were written.
 */
#include "DataStream.h"

#include <cstring>
#include <new>

DataStream::DataStream(Stream& inner, endian order) : m_inner(&inner), m_swap(order == ENDIAN_BIG)
{
    m_open = inner.isOpen();
}

int32_t DataStream::Read(void* dst, int32_t count)
{
    return m_inner->Read(dst, count);
}

int32_t DataStream::Write(const void* src, int32_t count)
{
    return m_inner->Write(src, count);
}

void DataStream::Seek(int32_t offset, int32_t whence)
{
    m_inner->Seek(offset, whence);
}

int32_t DataStream::Tell() const
{
    return m_inner->Tell();
}

void DataStream::Skip(int32_t count)
{
    m_inner->Seek(count, FROM_POSITION);
}

uint32_t DataStream::decode(const unsigned char* bytes, int32_t n) const
{
    uint32_t v = 0;
    for (int32_t i = 0; i < n; ++i) {
        // Shifting values makes the result independent of the machine's own byte order. The bytes
        // 01 02 give 513 in little-endian order and 258 in big-endian order.
        const int32_t shift = m_swap ? 8 * (n - 1 - i) : 8 * i;
        v |= static_cast<uint32_t>(bytes[i]) << shift;
    }
    return v;
}

uint32_t DataStream::readValue(int32_t n)
{
    // The zeros stand in for bytes the read does not deliver. If a big-endian short ends after the
    // byte 0x12, the value is 0x1200.
    unsigned char bytes[4] = {0, 0, 0, 0};
    m_inner->Read(bytes, n);
    return decode(bytes, n);
}

uint32_t DataStream::peekValue(int32_t n)
{
    unsigned char bytes[4] = {0, 0, 0, 0};
    m_inner->Peek(bytes, n);
    return decode(bytes, n);
}

void DataStream::writeValue(uint32_t value, int32_t n)
{
    unsigned char bytes[4];
    for (int32_t i = 0; i < n; ++i) {
        const int32_t shift = m_swap ? 8 * (n - 1 - i) : 8 * i;
        // The cast keeps the low eight bits, so whatever does not fit in n bytes is lost: 70000
        // written as a short is stored as 4464.
        bytes[i] = static_cast<unsigned char>(value >> shift);
    }
    m_inner->Write(bytes, n);
}

int32_t DataStream::ReadByte()
{
    // The narrow cast brings back the sign: the byte 0xFF gives -1 here and 255 from
    // ReadUnsignedByte.
    return static_cast<int8_t>(readValue(1));
}

int32_t DataStream::ReadUnsignedByte()
{
    return static_cast<int32_t>(readValue(1));
}

bool DataStream::ReadBoolean()
{
    return readValue(1) != 0;
}

void DataStream::WriteByte(int32_t value)
{
    writeValue(static_cast<uint32_t>(value), 1);
}

void DataStream::WriteBoolean(bool value)
{
    writeValue(value ? 1 : 0, 1);
}

int16_t DataStream::ReadShort()
{
    return static_cast<int16_t>(readValue(2));
}

uint16_t DataStream::ReadUnsignedShort()
{
    return static_cast<uint16_t>(readValue(2));
}

int32_t DataStream::ReadInt()
{
    return static_cast<int32_t>(readValue(4));
}

float DataStream::ReadFloat()
{
    const uint32_t bits = readValue(4);
    float f;
    // Copies the bit pattern; a plain assignment would convert the integer's numeric value
    // instead.
    std::memcpy(&f, &bits, sizeof(f));
    return f;
}

void DataStream::WriteShort(int32_t value)
{
    writeValue(static_cast<uint32_t>(value), 2);
}

void DataStream::WriteInt(int32_t value)
{
    writeValue(static_cast<uint32_t>(value), 4);
}

void DataStream::WriteFloat(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    writeValue(bits, 4);
}

int32_t DataStream::Peek1()
{
    return static_cast<int8_t>(peekValue(1));
}

int16_t DataStream::Peek2()
{
    return static_cast<int16_t>(peekValue(2));
}

int32_t DataStream::Peek4()
{
    return static_cast<int32_t>(peekValue(4));
}

void DataStream::WriteUTF(const char* text)
{
    // A null text is written like an empty one, as a length of 0 with no bytes after it.
    const std::size_t len = text ? std::strlen(text) : 0;
    const int32_t n = static_cast<int32_t>(len > 0xFFFF ? 0xFFFF : len);
    WriteShort(n);
    if (n > 0)
        m_inner->Write(text, n);
}

char* DataStream::readText(int64_t len, char* buffer, int32_t size)
{
    if (len < 0)
        len = 0;
    int64_t kept = 0;
    if (buffer && size > 0) {
        // One byte is held back for the terminator. With a buffer of 8 and a text of 12, 7 bytes
        // are kept and the loop below drops the other 5.
        const int64_t want = len < size - 1 ? len : size - 1;
        kept = want > 0 ? m_inner->Read(buffer, static_cast<int32_t>(want)) : 0;
        if (kept < 0)
            kept = 0;
        buffer[kept] = 0;
    }
    // Drop the rest of the text so that the stream stands at the next field.
    unsigned char scratch[256];
    for (int64_t left = len - kept; left > 0;) {
        const int32_t piece = static_cast<int32_t>(left < 256 ? left : 256);
        const int32_t got = m_inner->Read(scratch, piece);
        // Ends the loop when the stream runs out, which a length larger than the remaining data
        // would otherwise keep going forever.
        if (got <= 0)
            break;
        left -= got;
    }
    return buffer;
}

char* DataStream::ReadUTF(char* buffer, int32_t size)
{
    return readText(ReadShort(), buffer, size);
}

char* DataStream::ReadString(char* buffer, int32_t size)
{
    return readText(ReadInt(), buffer, size);
}

int64_t DataStream::remaining()
{
    const int32_t here = m_inner->Tell();
    m_inner->Seek(0, FROM_END);
    const int32_t end = m_inner->Tell();
    // The end is found by seeking there, so the old position has to be restored before the caller
    // reads on.
    m_inner->Seek(here, FROM_START);
    return here < 0 || end < here ? 0 : static_cast<int64_t>(end) - here;
}

char* DataStream::ReadAndAllocateString()
{
    // Checked first because ReadInt fills missing bytes with zeros, and a cut-off length could
    // then pass for a valid one.
    if (remaining() < 4)
        return nullptr;
    const int32_t len = ReadInt();
    // Testing the length before allocating keeps a damaged one from requesting a huge block. On
    // this failure the four length bytes have already been consumed.
    if (len < 0 || len > remaining())
        return nullptr;
    // The trailing parentheses zero the whole block, which supplies the terminator and leaves
    // zeros wherever the read falls short.
    char* text = new (std::nothrow) char[static_cast<std::size_t>(len) + 1]();
    if (!text)
        return nullptr;
    if (len > 0)
        m_inner->Read(text, len);
    return text;
}
