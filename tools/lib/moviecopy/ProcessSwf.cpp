/*
 * Copies a movie into a new uncompressed one, reading from the input itself or from an inflater
 * over it. process_swf checks the signature, copies the frame header, then walks the tags with its
 * own count of the position, which decides where the movie ends. The output length is known only
 * at the end, so a zero is written first and patched by seeking back; out must therefore allow
 * seeking. On failure the patch is skipped and the length stays zero.
 */
#include "ProcessSwf.h"

#include "base/kx_file.h"
#include "kx_tags.h"
#include "kxswf_log.h"
#include "base/zlib_adapter.h"

namespace kxswf
{
namespace tools
{
namespace
{
// Copies n bytes; false (with the log lines) when fewer could be copied.
bool copy_helper(kx_file* out, kx_file* in, int64_t n)
{
    // Zero counts as an error here, so the caller has to leave out the call for a tag without a
    // body.
    if (n < 1) {
        log_error("kxswf::tools::copy_helper asked to copy %d bytes\n", static_cast<int>(n));
        return false;
    }
    return out->copy_bytes(in, static_cast<int32_t>(n)) == n;
}

// Reads and drops n bytes; false when the source ends first.
bool skip_bytes(kx_file* src, int64_t n)
{
    uint8_t scratch[4096];
    while (n > 0) {
        // Works through a fixed buffer: 10000 bytes go as 4096, 4096 and 1808. A count of zero
        // succeeds without reading.
        const int32_t chunk = static_cast<int32_t>(n < 4096 ? n : 4096);
        if (src->read_bytes(scratch, chunk) != chunk)
            return false;
        n -= chunk;
    }
    return true;
}

// The tags whose body starts with a character id. TAG_JPEG_TABLES has none, so the caller tests
// for it separately.
bool is_bitmap_tag(int code)
{
    return code == kxswf::TAG_DEFINE_BITS || code == kxswf::TAG_DEFINE_BITS_LOSSLESS ||
           code == kxswf::TAG_DEFINE_BITS_JPEG2 || code == kxswf::TAG_DEFINE_BITS_JPEG3 ||
           code == kxswf::TAG_DEFINE_BITS_LOSSLESS2;
}
} // namespace

void write_placeholder_bitmap(kx_file* out, uint16_t id)
{
    static const uint8_t zeros_zlib[12] = {0x78, 0x9C, 0x63, 0x60, 0x60, 0x60, 0x00, 0x00, 0x00, 0x04, 0x00, 0x01};
    // The tag code sits above the low six bits; 0x3F in those bits means that a 32-bit length
    // follows.
    out->write_le16((kxswf::TAG_DEFINE_BITS_LOSSLESS << 6) | 0x3F);
    const int32_t length_at = out->tell();
    out->write_le32(0);
    const int32_t body_at = out->tell();
    out->write_le16(id);
    out->write_byte(4);
    out->write_le16(2);
    out->write_le16(1);
    out->write_bytes(zeros_zlib, 12);
    const int32_t end = out->tell();
    out->set_position(length_at);
    // The length counts only what comes after the length field: 2 + 1 + 2 + 2 + 12 = 19 bytes.
    out->write_le32(static_cast<uint32_t>(end - body_at));
    out->set_position(end);
}

int process_swf(kx_file* out, kx_file* in, const process_options& options)
{
    const int64_t p = in->tell();
    const uint32_t header = in->read_le32();
    const uint32_t length = in->read_le32();
    // The top byte of the header is the input's version, which is dropped: the output is marked 6
    // whatever it was.
    const uint32_t signature = header & 0xFFFFFF;
    const bool compressed = signature == ('C' | ('W' << 8) | ('S' << 16));
    if (!compressed && signature != ('F' | ('W' << 8) | ('S' << 16))) {
        log_error("kxswf::movie_def_impl::read() -- file does not start with a SWF header!\n");
        return 1;
    }
    kx_file* inflater = nullptr;
    kx_file* src = in;
    // Positions count in the source's own terms: the inflated data starts
    // at 0 after the 8 header bytes, a plain file at its first byte.
    int64_t end = p + length;
    int64_t pos = p + 8;
    if (compressed) {
        inflater = zlib_adapter::make_inflater(in);
        src = inflater;
        // The stated length is that of the unpacked movie with its 8 header bytes, which the
        // inflater does not deliver: length 1000 ends at 992 here.
        end = static_cast<int64_t>(length) - 8;
        pos = 0;
    }
    if (options.m_zip_whole_file)
        log_error("kxswf::tools::process_swf(): options.m_zip_whole_file is not implemented!  Output will not be "
                  "zipped.\n");

    int result = 0;
    const int32_t s = out->tell();
    out->write_bytes("FWS", 3);
    out->write_byte(6);
    const int32_t length_at = out->tell();
    out->write_le32(0);

    // The movie header: a rectangle of 5 + 4n bits, then rate and count.
    const uint8_t first = src->read_byte();
    // The top five bits give the size n of each rectangle field. For n = 15 that is 65 bits, so 9
    // bytes, plus 4 for rate and count; one of the 13 is read already, leaving 12 to copy.
    const int bits = first >> 3;
    const int64_t header_bytes = (5 + 4 * bits + 7) / 8 + 4;
    out->write_byte(first);
    if (!copy_helper(out, src, header_bytes - 1)) {
        log_error("kxswf::tools::process_swf() -- unable to copy header data!\n");
        result = 1;
    }
    pos += header_bytes;

    while (result == 0 && pos < end) {
        const uint16_t code_and_length = src->read_le16();
        // 0x0243 is code 9 with a 3-byte body.
        const int code = code_and_length >> 6;
        int64_t body = code_and_length & 0x3F;
        int64_t head = 2;
        if (body == 0x3F) {
            body = src->read_le32();
            head = 6;
        }
        // A tag reaching past the movie's end cannot be copied whole.
        if (pos + head > end || body > end - pos - head) {
            log_error("kxswf::tools::process_swf() -- error copying tag!\n");
            result = 1;
            break;
        }
        // Counted before the body is read, so further down pos already stands at the next tag.
        pos += head + body;
        if (options.m_strip_bitmaps && (code == kxswf::TAG_JPEG_TABLES || is_bitmap_tag(code))) {
            uint8_t id[2] = {0, 0};
            // A body shorter than two bytes is read as far as it goes, and the missing id bytes
            // stay zero.
            const int64_t got = src->read_bytes(id, static_cast<int32_t>(body < 2 ? body : 2));
            if (got != (body < 2 ? body : 2) || !skip_bytes(src, body - got)) {
                log_error("kxswf::tools::process_swf() -- error copying tag!\n");
                result = 1;
                break;
            }
            if (code != kxswf::TAG_JPEG_TABLES)
                write_placeholder_bitmap(out, static_cast<uint16_t>(id[0] | (id[1] << 8)));
            continue;
        }
        out->write_le16(code_and_length);
        // The long form is kept even for a short body, so the tag header is copied unchanged.
        if (head == 6)
            out->write_le32(static_cast<uint32_t>(body));
        if (body > 0 && !copy_helper(out, src, body)) {
            log_error("kxswf::tools::process_swf() -- error copying tag!\n");
            result = 1;
            break;
        }
        if (code == kxswf::TAG_END && pos != end) {
            log_msg("warning: process_swf() hit stream-end tag, but not at the end of the file yet; stopping for "
                    "safety\n");
            break;
        }
    }
    delete inflater;
    if (result != 0)
        return result;
    const int32_t out_end = out->tell();
    out->set_position(length_at);
    out->write_le32(static_cast<uint32_t>(out_end - s));
    out->go_to_end();
    return 0;
}
} // namespace tools
} // namespace kxswf
