/*
 * Serves a byte stream from memory: a block the caller passes in, or the stream's own, which
 * starts in a buffer inside the object and moves to the heap when it outgrows that. Open picks the
 * memory and sets position, length and capacity, which the other methods share. Reads stop at the
 * length, while both forms of Write get their space through roomUpTo and cut the count to what it
 * grants. Growing replaces the block, so a pointer from GetPtr or GetBytes must not be kept across
 * a call that can grow, reopen or close the stream.
 */
#include "BufferStream.h"

#include <algorithm>
#include <cstring>

#include "app/program/Memory.h"

BufferStream::BufferStream() {}

BufferStream::BufferStream(int32_t mode, int32_t size, void* data)
{
    Open(mode, size, data);
}

BufferStream::BufferStream(int32_t mode, int32_t size, void* data, bool owned)
{
    Open(mode, size, data, owned);
}

BufferStream::~BufferStream()
{
    releaseOwned();
}

void BufferStream::Open(int32_t mode, int32_t size, void* data)
{
    Close();
    if (size < 0)
        size = 0;
    m_mode = mode;
    m_position = 0;
    if (data) {
        m_owned = false;
        m_data = static_cast<unsigned char*>(data);
        m_length = m_capacity = size;
    } else {
        m_owned = true;
        m_data = m_inline;
        m_capacity = INLINE_SIZE;
        m_length = 0;
        // Needs the inline buffer and a zero length in place, so that there is nothing to copy or
        // free. A size of 100 stays inline; 3000 gets a heap block of 6000 bytes.
        ReserveBuffer(size);
        // If the reserve failed, the capacity is still 1024, and the length is cut to it so that
        // the memset stays inside the buffer.
        m_length = std::min(size, m_capacity);
        std::memset(m_data, 0, static_cast<std::size_t>(m_length));
    }
    m_open = true;
}

void BufferStream::Open(int32_t mode, int32_t size, void* data, bool owned)
{
    Open(mode, size, data);
    // A heap block the stream made for itself stays its own, so it is freed.
    m_owned = owned || (!data && m_data != m_inline);
}

bool BufferStream::ReserveBuffer(int32_t n)
{
    if (m_capacity >= n)
        return true;
    if (!m_owned)
        return false;
    // Doubling keeps a run of small writes from copying the data each time: 1025 bytes asked for
    // give 2050. It is done in 64 bits because twice a large n does not fit in 32.
    const int64_t wanted = std::max<int64_t>(INLINE_SIZE, 2 * static_cast<int64_t>(n));
    const int32_t capacity = static_cast<int32_t>(std::min<int64_t>(wanted, INT32_MAX));
    unsigned char* block = static_cast<unsigned char*>(GameAlloc(static_cast<std::size_t>(capacity)));
    if (!block)
        return false;
    if (m_length > 0)
        std::memcpy(block, m_data, static_cast<std::size_t>(m_length));
    // The inline buffer is part of the object and must never reach GameFree. The old block is
    // freed only after its bytes were copied.
    if (m_data != m_inline)
        GameFree(m_data);
    m_data = block;
    m_capacity = capacity;
    return true;
}

void BufferStream::releaseOwned()
{
    if (!m_owned)
        return;
    if (m_data != m_inline)
        GameFree(m_data);
    // Back on the inline buffer, a second call finds no heap block, so the destructor may follow
    // Close without freeing twice.
    m_data = m_inline;
    m_length = 0;
    m_capacity = INLINE_SIZE;
}

void BufferStream::Close()
{
    releaseOwned();
    m_open = false;
}

int32_t BufferStream::Read(void* dst, int32_t count)
{
    // With length 10 and position 8, a request for 5 bytes gives 2. At the end, or for a negative
    // count, n is not positive and nothing is read.
    const int32_t n = std::min(count, m_length - m_position);
    if (n <= 0 || !dst)
        return 0;
    // memmove: a stream may copy from itself through Write(Stream&).
    std::memmove(dst, m_data + m_position, static_cast<std::size_t>(n));
    m_position += n;
    return n;
}

int64_t BufferStream::roomUpTo(int64_t end)
{
    // The result of ReserveBuffer can be ignored, since the capacity tells how far the stream
    // reaches. For 16 bytes of borrowed memory, an end of 20 comes back as 16.
    if (end > m_capacity && end <= INT32_MAX)
        ReserveBuffer(static_cast<int32_t>(end));
    return std::min<int64_t>(end, m_capacity);
}

int32_t BufferStream::Write(const void* src, int32_t count)
{
    if (!src || count <= 0 || !m_data)
        return 0;
    const int64_t end = roomUpTo(static_cast<int64_t>(m_position) + count);
    const int32_t n = static_cast<int32_t>(end - m_position);
    if (n <= 0)
        return 0;
    std::memmove(m_data + m_position, src, static_cast<std::size_t>(n));
    m_position += n;
    // Overwriting earlier bytes leaves the length alone; only a write past the old end extends it.
    m_length = std::max(m_length, m_position);
    return n;
}

int32_t BufferStream::Write(Stream& source, int32_t count)
{
    if (count <= 0 || !m_data)
        return 0;
    const int64_t end = roomUpTo(static_cast<int64_t>(m_position) + count);
    const int32_t n = static_cast<int32_t>(end - m_position);
    if (n <= 0)
        return 0;
    const int32_t got = std::max(0, source.Read(m_data + m_position, n));
    // The length grows by what the source delivered, so no unwritten byte
    // becomes readable.
    m_position += got;
    m_length = std::max(m_length, m_position);
    return got;
}

void BufferStream::Seek(int32_t offset, int32_t whence)
{
    int64_t target;
    switch (whence) {
    case FROM_START:
        target = offset;
        break;
    case FROM_POSITION:
        target = static_cast<int64_t>(m_position) + offset;
        break;
    case FROM_END:
        target = static_cast<int64_t>(m_length) + offset;
        break;
    default:
        target = m_position;
        break;
    }
    // A target before the start is clamped to 0. One past the end leaves the position unchanged
    // unless the stream owns its memory and has MODE_WRITE.
    if (target < 0) {
        m_position = 0;
    } else if (target <= m_length) {
        m_position = static_cast<int32_t>(target);
    } else if (m_owned && (m_mode & MODE_WRITE)) {
        // Room for the target; the position goes to the end of the data.
        roomUpTo(target);
        m_position = m_length;
    }
}

int32_t BufferStream::Tell() const
{
    return m_position;
}

unsigned char* BufferStream::GetPtr()
{
    return m_data ? m_data + m_position : nullptr;
}

unsigned char* BufferStream::GetBytes(int32_t count)
{
    // Comparing with the bytes left avoids the overflow that adding a large count to the position
    // could cause.
    if (!m_data || count < 0 || count > m_length - m_position)
        return nullptr;
    unsigned char* p = m_data + m_position;
    m_position += count;
    return p;
}

int32_t BufferStream::ReadString(char** out)
{
    if (!out)
        return 0;
    *out = nullptr;
    if (!m_data || m_position >= m_length)
        return 0;
    const int32_t len = m_data[m_position];
    // The extra 1 is the length byte itself: a length of 5 needs 6 bytes from here. Failing here
    // leaves the position on the length byte.
    if (len > m_length - m_position - 1)
        return 0;
    char* text = static_cast<char*>(GameAlloc(static_cast<std::size_t>(len) + 1));
    if (!text)
        return 0;
    std::memcpy(text, m_data + m_position + 1, static_cast<std::size_t>(len));
    text[len] = 0;
    m_position += len + 1;
    *out = text;
    return len + 1;
}
