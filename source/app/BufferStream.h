#ifndef QBX_BUFFER_STREAM_H_INCLUDED
#define QBX_BUFFER_STREAM_H_INCLUDED

#include <cstdint>

#include "Stream.h"

//! A memory stream: over the caller's memory (which it never grows), or over
//! memory of its own, an inline buffer first and a heap block when that is too
//! small.
class BufferStream : public Stream
{
public:
    //! Mode bit: seeking beyond the end grows the stream's own memory.
    static constexpr int32_t MODE_WRITE = 2;
    static constexpr int32_t INLINE_SIZE = 1024;

    BufferStream();
    //! See Open.
    BufferStream(int32_t mode, int32_t size, void* data);
    BufferStream(int32_t mode, int32_t size, void* data, bool owned);
    ~BufferStream() override;

    //! With data: reads and writes the caller's memory of the given size.
    //! Without: the stream's own memory, size zero bytes long.
    void Open(int32_t mode, int32_t size, void* data);
    //! As above; owned hands the memory to the stream, which frees it with
    //! GameFree (a block from GameAlloc).
    void Open(int32_t mode, int32_t size, void* data, bool owned);

    //! Makes room for n bytes (at least 1024, twice n when it grows). False when
    //! the memory is the caller's, or cannot be allocated, and is too small.
    bool ReserveBuffer(int32_t n);

    void Close() override;
    using Stream::Read;
    using Stream::Write;
    int32_t Read(void* dst, int32_t count) override;
    //! Writes past the capacity of memory the stream does not own are cut at
    //! the capacity; returns the count written.
    int32_t Write(const void* src, int32_t count) override;
    int32_t Write(Stream& source, int32_t count) override;
    void Seek(int32_t offset, int32_t whence) override;
    int32_t Tell() const override;

    unsigned char* GetPtr();
    //! The next count bytes, skipping them; null (and no move) when fewer remain.
    unsigned char* GetBytes(int32_t count);
    //! A text of one length byte (0 to 255) and that many bytes, into a new
    //! block of length + 1 bytes (GameAlloc; freed with GameFree). Returns
    //! length + 1, or 0 with a null block when the text runs past the end.
    int32_t ReadString(char** out);

    int32_t GetLength() const { return m_length; }
    int32_t GetCapacity() const { return m_capacity; }

private:
    void releaseOwned();
    //! Makes room up to end where the stream may; returns the end it can reach.
    int64_t roomUpTo(int64_t end);

    unsigned char m_inline[INLINE_SIZE];
    int32_t m_mode = 0;
    unsigned char* m_data = nullptr;
    int32_t m_length = 0;
    int32_t m_capacity = 0;
    int32_t m_position = 0;
    bool m_owned = false;
};

#endif
