#ifndef QBX_MEMORY_STREAM_H_INCLUDED
#define QBX_MEMORY_STREAM_H_INCLUDED

#include <cstdint>
#include <utility>
#include <vector>

#include "FileSystemSDL.h"

//! A read-only stream over bytes it holds; readers that take a field at a time
//! cost a copy each instead of a trip through the C library.
class MemoryStream final : public IStreamBase
{
public:
    explicit MemoryStream(std::vector<unsigned char> bytes) : m_bytes(std::move(bytes)) {}

    //! The whole of what stream holds from where it stands, read into memory;
    //! a short read keeps the bytes that came.
    static std::vector<unsigned char> readRest(IStreamBase* stream);

    uint64_t size() const override { return m_bytes.size(); }
    bool canRead() const override { return true; }
    bool canWrite() const override { return false; }
    uint64_t peek(unsigned char* dst, uint64_t count) const override;
    uint64_t read(unsigned char* dst, uint64_t count) override;
    uint64_t write(const unsigned char*, uint64_t) override { return 0; }
    //! Stops at the end.
    void skip(uint64_t count) override;
    //! -1 past the end.
    int seek(uint64_t position) override;
    uint64_t tell() const override { return m_at; }

    //! The next count bytes, moving past them; null, without moving, when
    //! fewer are left.
    const unsigned char* take(uint64_t count)
    {
        if (count > m_bytes.size() - m_at)
            return nullptr;
        const unsigned char* at = m_bytes.data() + m_at;
        m_at += count;
        return at;
    }

private:
    std::vector<unsigned char> m_bytes;
    uint64_t m_at = 0;
};

#endif
