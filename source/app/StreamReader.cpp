/*
 * Stores a text as a 4-byte length followed by its bytes, and reads it back into a bounded buffer;
 * readStringEx reads a bare block instead.
 */
#include "StreamReader.h"

#include <cstring>

#include "FileSystemSDL.h"
#include "vdrByteOrder.h"

bool StreamReader::readString(IStreamBase* stream, char* buffer, unsigned long long size)
{
    if (!stream)
        return false;
    unsigned char raw[4] = {0, 0, 0, 0};
    const bool haveLength = stream->read(raw, 4) == 4;
    const uint64_t len = vdr::core::le32(raw);
    if (!buffer || size == 0)
        return false;
    // One byte is kept for the terminator: with size 8 and a stored length of 10, want is 7, the
    // buffer gets 7 bytes and a 0, and the result is false.
    const uint64_t want = haveLength ? (len < size - 1 ? len : size - 1) : 0;
    const uint64_t got = want ? stream->read(reinterpret_cast<unsigned char*>(buffer), want) : 0;
    buffer[got] = 0;
    return haveLength && got == want && size > len;
}

bool StreamReader::writeString(IStreamBase* stream, const char* text, unsigned long long count)
{
    if (!stream)
        return false;
    // Text need not be terminated within count bytes. The cap keeps n within the 32-bit length
    // field, and null text is written as length 0.
    const std::size_t n = text ? strnlen(text, count < 0xFFFFFFFFull ? count : 0xFFFFFFFFull) : 0;
    const unsigned char raw[4] = {static_cast<unsigned char>(n), static_cast<unsigned char>(n >> 8),
                                  static_cast<unsigned char>(n >> 16), static_cast<unsigned char>(n >> 24)};
    stream->write(raw, 4);
    if (n > 0)
        stream->write(reinterpret_cast<const unsigned char*>(text), n);
    return true;
}

bool StreamReader::readStringEx(IStreamBase* stream, char* buffer, unsigned long long count)
{
    if (!stream || (!buffer && count > 0))
        return false;
    return stream->read(reinterpret_cast<unsigned char*>(buffer), count) == count;
}
