#ifndef QBX_STREAM_H_INCLUDED
#define QBX_STREAM_H_INCLUDED

#include <cstdint>

//! The older byte-stream family: memory, file and typed streams with int sizes.
class Stream
{
public:
    //! Whence values of Seek.
    enum
    {
        FROM_START = 0,
        FROM_POSITION = 1,
        FROM_END = 2
    };

    Stream() {}
    virtual ~Stream() {}

    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    virtual void Close();
    //! Returns the count read.
    virtual int32_t Read(void* dst, int32_t count) = 0;
    //! Returns the count written.
    virtual int32_t Write(const void* src, int32_t count) = 0;
    virtual void Seek(int32_t offset, int32_t whence) = 0;
    virtual int32_t Tell() const = 0;
    //! Copies up to count bytes from the source, in pieces of at most 1024;
    //! stops early when the source runs dry. Returns the count copied.
    virtual int32_t Write(Stream& source, int32_t count);
    //! Reads without moving; returns the count read.
    virtual int32_t Peek(void* dst, int32_t count);

    //! One byte as a signed value; 0 when nothing could be read.
    int32_t Read();
    int32_t Write(char c);

    bool isOpen() const { return m_open; }

protected:
    bool m_open = false;
};

#endif
