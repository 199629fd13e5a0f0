/*
 * Keeps table reads within the stream by counting down m_left, which the constructor takes from
 * the stream's size and position. A failure is final: it zeroes m_left, and later reads return
 * false.
 */
#include "TableReader.h"

#include <cstring>

#include "app/FileSystemSDL.h"

TableReader::TableReader(IStreamBase* stream)
    : m_stream(stream), m_memory(dynamic_cast<MemoryStream*>(stream)), m_left(0), m_failed(stream == nullptr)
{
    if (m_stream) {
        const uint64_t size = m_stream->size();
        const uint64_t at = m_stream->tell();
        m_left = at < size ? size - at : 0;
    }
}

void TableReader::fail()
{
    if (!m_failed && m_stream)
        m_stream->seek(m_stream->size());
    m_failed = true;
    m_left = 0;
}

bool TableReader::takeFromStream(unsigned char* dst, uint32_t count)
{
    if (m_failed)
        return false;
    if (count > m_left || m_stream->read(dst, count) != count) {
        fail();
        return false;
    }
    m_left -= count;
    return true;
}

bool TableReader::readWord(IStreamBase* stream, uint32_t& value)
{
    unsigned char b[4];
    if (!stream || stream->read(b, 4) != 4)
        return false;
    value = vdr::core::le32(b);
    return true;
}

bool TableReader::readCount(uint32_t& count, uint32_t minSize)
{
    uint32_t n = 0;
    if (!read(n))
        return false;
    // The 64-bit product cannot wrap: 0x40000000 elements of 4 bytes give 0x100000000, where 32
    // bits would give 0 and pass.
    if (static_cast<uint64_t>(n) * minSize > m_left) {
        fail();
        return false;
    }
    count = n;
    return true;
}

bool TableReader::readText(uint32_t& length, char*& text)
{
    uint32_t n = 0;
    if (!readCount(n, 1))
        return false;
    // readCount has already limited n to the bytes left, so a false length cannot cause a huge
    // allocation.
    char* fresh = new char[static_cast<std::size_t>(n) + 1];
    if (!take(reinterpret_cast<unsigned char*>(fresh), n)) {
        delete[] fresh;
        return false;
    }
    fresh[n] = 0;
    delete[] text;
    text = fresh;
    length = n;
    return true;
}
