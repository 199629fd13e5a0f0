/*
 * Builds copying, peeking and single-byte access on the Read, Write, Seek and Tell that a concrete
 * stream supplies.
 */
#include "Stream.h"

void Stream::Close()
{
    m_open = false;
}

int32_t Stream::Write(Stream& source, int32_t count)
{
    unsigned char buffer[1024];
    int32_t copied = 0;
    while (count > 0) {
        const int32_t piece =
            count < static_cast<int32_t>(sizeof(buffer)) ? count : static_cast<int32_t>(sizeof(buffer));
        const int32_t got = source.Read(buffer, piece);
        if (got <= 0)
            break;
        const int32_t put = Write(buffer, got);
        if (put > 0)
            copied += put;
        // A short write ends the copy; bytes read from the source but not written are not put
        // back, so its position may be ahead of the count returned.
        if (put != got)
            break;
        count -= got;
    }
    return copied;
}

int32_t Stream::Peek(void* dst, int32_t count)
{
    const int32_t here = Tell();
    const int32_t got = Read(dst, count);
    Seek(here, FROM_START);
    return got;
}

int32_t Stream::Read()
{
    signed char c = 0;
    Read(&c, 1);
    return c;
}

int32_t Stream::Write(char c)
{
    return Write(&c, 1);
}
