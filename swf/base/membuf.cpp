/*
 * Keeps a resizable run of bytes that is either owned or wrapped read-only. The copying
 * constructors and the append overloads end in append(data, size), which grows the block through
 * resize; resize picks the capacity and moves the bytes. A nonzero capacity marks a block that
 * release must free.
 */
#include "membuf.h"

#include <cassert>
#include <cstddef>
#include <cstring>
#include <functional>

#include "kx_alloc.h"
#include "kx_string.h"

namespace kxswf
{
membuf::membuf() : m_size(0), m_capacity(0), m_data(nullptr), m_read_only(false) {}

membuf::membuf(read_only_enum, const void* data, int32_t size)
    : m_size(size), m_capacity(0), m_data(const_cast<void*>(data)), m_read_only(true)
{}

// Delegating to the default constructor gives append an empty, owned buffer to start from.
membuf::membuf(const void* data, int32_t size) : membuf()
{
    append(data, size);
}

membuf::membuf(const kx_string& s) : membuf()
{
    append(s);
}

membuf::membuf(const membuf& other) : membuf()
{
    append(other);
}

membuf::~membuf()
{
    release();
}

void membuf::release()
{
    if (!m_read_only && m_capacity != 0)
        SwfFree(m_data);
    m_data = nullptr;
    m_capacity = 0;
    m_size = 0;
    m_read_only = false;
}

membuf& membuf::operator=(const membuf& other)
{
    if (this == &other)
        return *this;
    // Lets go of the wrapped bytes first, since resize refuses a read-only buffer. The result is
    // an owned copy even when other is itself read-only.
    if (m_read_only)
        release();
    resize(other.m_size);
    if (other.m_size > 0)
        std::memcpy(m_data, other.m_data, static_cast<std::size_t>(other.m_size));
    return *this;
}

bool membuf::operator==(const membuf& other) const
{
    return m_size == other.m_size &&
           (m_size == 0 || std::memcmp(m_data, other.m_data, static_cast<std::size_t>(m_size)) == 0);
}

void membuf::resize(int32_t n)
{
    assert(!m_read_only && "a read-only membuf is never resized");
    // An unchanged size leaves the block alone, so resize(0) on a new buffer allocates nothing and
    // a shrunk buffer keeps its exact capacity.
    if (n == m_size)
        return;
    const int32_t wanted = capacity_for(n);
    // Growing from 200 to 250 bytes stays within 256, while 300 needs 512. Any change of block
    // invalidates pointers taken from data().
    if (wanted != m_capacity) {
        if (m_data)
            m_data = SwfRealloc(m_data, static_cast<std::size_t>(wanted), static_cast<std::size_t>(m_capacity),
                                swf::MEMHINT_DEFAULT);
        else
            m_data = SwfAlloc(static_cast<std::size_t>(wanted), swf::MEMHINT_DEFAULT);
        m_capacity = wanted;
    }
    m_size = n;
}

void membuf::append(unsigned char byte)
{
    append(&byte, 1);
}

void membuf::append(const void* data, int32_t size)
{
    if (size <= 0)
        return;
    const int32_t old_size = m_size;
    const char* source = static_cast<const char*>(data);
    const char* own = static_cast<const char*>(m_data);
    const std::less<const char*> before;
    // std::less orders even unrelated pointers, for which a plain < has no specified result.
    if (own && !before(source, own) && before(source, own + old_size)) {
        // Appending from this buffer, which may move below.
        const std::ptrdiff_t offset = source - own;
        // The source is kept as an offset because resize may free the block it points into.
        resize(old_size + size);
        std::memmove(static_cast<char*>(m_data) + old_size, static_cast<char*>(m_data) + offset,
                     static_cast<std::size_t>(size));
        return;
    }
    resize(old_size + size);
    std::memcpy(static_cast<char*>(m_data) + old_size, source, static_cast<std::size_t>(size));
}

void membuf::append(const kx_string& s)
{
    append(s.c_str(), s.length());
}

void membuf::append(const membuf& other)
{
    // Appending a buffer to itself works: the pointer and size are passed by value before resize
    // changes them, and the overlap branch handles the rest.
    append(other.m_data, other.m_size);
}

void membuf::shrink()
{
    if (m_read_only || !m_data || m_capacity == m_size)
        return;
    // An empty buffer gives its block back altogether and returns to the state of a new one.
    if (m_size == 0) {
        release();
        return;
    }
    m_data = SwfRealloc(m_data, static_cast<std::size_t>(m_size), static_cast<std::size_t>(m_capacity),
                        swf::MEMHINT_DEFAULT);
    // The capacity may now be no multiple of 256, for instance 300; the next change of size rounds
    // it again.
    m_capacity = m_size;
}
} // namespace kxswf
