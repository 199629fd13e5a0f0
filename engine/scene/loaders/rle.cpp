/*
 * Packs and unpacks byte runs, with all progress kept in the counters and buffers below, which
 * every call to rle_decode() or rle_encode() starts afresh. The encoder looks three bytes ahead in
 * tmpbuf: three equal bytes go to process_comp() as a run, others collect in outbuf as literals.
 * Pending literals must be flushed before a run is written, or the output order would change.
 */
#include "rle.h"

namespace vdr
{
namespace core
{

namespace
{

s32 nDecodedBytes = 0;
s32 nReadedBytes = 0;
s32 nCodedBytes = 0;
// Literals waiting for their control byte; 128 is the most one control byte can announce.
u8 outbuf[128];
s32 outbuf_cnt = 0;
// The look-ahead uses slots 1 to 3; slot 0 stays unused.
u8 tmpbuf[4];
s32 tmpbuf_cnt = 0;

// How a run ended: with the input, at a different byte now waiting in tmpbuf[1], or at the full
// length of 128.
enum
{
    COMP_END = 0,
    COMP_DIFFERENT = 1,
    COMP_FULL = 2
};

void emit(u8 b, u8* out, s32 outSize)
{
    if (nDecodedBytes < outSize)
        out[nDecodedBytes] = b;
    ++nDecodedBytes;
}

} // namespace

s32 rle_decode(const u8* in, s32 inSize, u8* out, s32 outSize)
{
    nDecodedBytes = 0;
    nReadedBytes = 0;
    while (nReadedBytes < inSize) {
        const u8 c = in[nReadedBytes++];
        // 0x82 0x41 gives three times 0x41, and 0x01 copies two bytes. Input that stops inside a
        // packet ends the decoding with what was there.
        if (c >= 0x80) {
            if (nReadedBytes >= inSize)
                break;
            const u8 b = in[nReadedBytes++];
            for (s32 i = 0; i < c - 127; ++i)
                emit(b, out, outSize);
        } else {
            for (s32 i = 0; i < c + 1 && nReadedBytes < inSize; ++i)
                emit(in[nReadedBytes++], out, outSize);
        }
    }
    return nDecodedBytes;
}

void put_byte(u8 b, u8* out, s32 outSize)
{
    // Unlike in emit(), the counter stops at outSize.
    if (nCodedBytes < outSize)
        out[nCodedBytes++] = b;
}

void flush_outbuf(u8* out, s32 outSize)
{
    if (!outbuf_cnt)
        return;
    put_byte(static_cast<u8>(outbuf_cnt - 1), out, outSize);
    for (s32 i = 0; i < outbuf_cnt; ++i)
        put_byte(outbuf[i], out, outSize);
    outbuf_cnt = 0;
}

void process_uncomp(u8 b, u8* out, s32 outSize)
{
    outbuf[outbuf_cnt++] = b;
    // Written out at once when full, so the next literal always finds room.
    if (outbuf_cnt == 128) {
        put_byte(0x7F, out, outSize);
        for (s32 i = 0; i < 128; ++i)
            put_byte(outbuf[i], out, outSize);
        outbuf_cnt = 0;
    }
}

bool get_byte(u8& b, const u8* in, s32 inSize, u8* out, s32 outSize)
{
    if (nReadedBytes < inSize) {
        b = in[nReadedBytes++];
        return true;
    }
    // The look-ahead still held goes out as literals.
    for (s32 i = 1; i <= tmpbuf_cnt && i <= 2; ++i)
        process_uncomp(tmpbuf[i], out, outSize);
    tmpbuf_cnt = 0;
    nReadedBytes = 0;
    return false;
}

// Expects three equal bytes in tmpbuf, hence the starting length of 3.
s32 process_comp(const u8* in, s32 inSize, u8* out, s32 outSize)
{
    flush_outbuf(out, outSize);
    const u8 v = tmpbuf[1];
    s32 length = 3;
    for (;;) {
        if (nReadedBytes >= inSize) {
            put_byte(static_cast<u8>(0x80 + length - 1), out, outSize);
            put_byte(v, out, outSize);
            return COMP_END;
        }
        const u8 b = in[nReadedBytes++];
        if (b != v) {
            put_byte(static_cast<u8>(0x80 + length - 1), out, outSize);
            put_byte(v, out, outSize);
            tmpbuf[1] = b;
            return COMP_DIFFERENT;
        }
        if (++length == 128) {
            put_byte(0xFF, out, outSize);
            put_byte(v, out, outSize);
            return COMP_FULL;
        }
    }
}

s32 rle_encode(const u8* in, s32 inSize, u8* out, s32 outSize)
{
    nCodedBytes = 0;
    nReadedBytes = 0;
    tmpbuf_cnt = 0;
    outbuf_cnt = 0;
    for (;;) {
        u8 b;
        if (!get_byte(b, in, inSize, out, outSize))
            break;
        tmpbuf[++tmpbuf_cnt] = b;
        if (tmpbuf_cnt < 3)
            continue;
        if (tmpbuf[1] == tmpbuf[2] && tmpbuf[2] == tmpbuf[3]) {
            const s32 r = process_comp(in, inSize, out, outSize);
            if (r == COMP_END) {
                tmpbuf_cnt = 0;
                break;
            }
            tmpbuf_cnt = r == COMP_DIFFERENT ? 1 : 0;
        } else {
            process_uncomp(tmpbuf[1], out, outSize);
            // Two equal bytes at the end may begin a run, so A B B sends out only A, while A B C
            // sends out A and B.
            if (tmpbuf[2] == tmpbuf[3]) {
                tmpbuf[1] = tmpbuf[2];
                tmpbuf[2] = tmpbuf[3];
                tmpbuf_cnt = 2;
            } else {
                process_uncomp(tmpbuf[2], out, outSize);
                tmpbuf[1] = tmpbuf[3];
                tmpbuf_cnt = 1;
            }
        }
    }
    flush_outbuf(out, outSize);
    return nCodedBytes;
}

} // namespace core
} // namespace vdr
