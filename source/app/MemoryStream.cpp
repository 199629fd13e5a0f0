/*
 * Serves reads from a byte vector and a position, m_at, that never passes the vector's end; peek,
 * skip and take rely on that when they subtract it from the size, which would otherwise wrap
 * around.
 */
#include "MemoryStream.h"

#include <algorithm>
#include <cstring>

std::vector<unsigned char> MemoryStream::readRest(IStreamBase* stream)
{
    std::vector<unsigned char> bytes;
    if (!stream)
        return bytes;
    const uint64_t size = stream->size();
    const uint64_t at = stream->tell();
    if (at >= size)
        return bytes;
    bytes.resize(static_cast<std::size_t>(size - at));
    // Cuts the vector to what read returned: with 100 bytes asked for and 60 delivered, 60 stay.
    bytes.resize(static_cast<std::size_t>(stream->read(bytes.data(), bytes.size())));
    return bytes;
}

uint64_t MemoryStream::peek(unsigned char* dst, uint64_t count) const
{
    const uint64_t n = std::min<uint64_t>(count, m_bytes.size() - m_at);
    if (n)
        std::memcpy(dst, m_bytes.data() + m_at, static_cast<std::size_t>(n));
    return n;
}

uint64_t MemoryStream::read(unsigned char* dst, uint64_t count)
{
    const uint64_t n = peek(dst, count);
    m_at += n;
    return n;
}

void MemoryStream::skip(uint64_t count)
{
    m_at += std::min<uint64_t>(count, m_bytes.size() - m_at);
}

int MemoryStream::seek(uint64_t position)
{
    if (position > m_bytes.size())
        return -1;
    m_at = position;
    return 0;
}
