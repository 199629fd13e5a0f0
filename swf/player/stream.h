#ifndef KXSWF_STREAM_H_INCLUDED
#define KXSWF_STREAM_H_INCLUDED

#include <cstdint>

#include "container.h"

namespace kxswf
{
class kx_file;
class kx_string;

//! Reader of SWF data: bit fields (most significant bit first), byte-aligned
//! little-endian numbers and strings, and tag frames kept on a stack.
//!
//! Nothing is read beyond the innermost open tag, or beyond the end set with
//! set_file_end when no tag is open: such bytes, and bytes the file cannot
//! supply, read as 0. Tag ends are clamped to the enclosing tag (or the file
//! end), so close_tag never moves outside the data. Once a read finds the
//! data ending before its limit, the file end and every open tag end are cut
//! to where the data ends.
//!
//! The file is read ahead, up to the file end, into a window that most reads
//! are served from; once reading begins, the file is read and moved only
//! through the stream, and its own position runs ahead of the stream's.
class stream
{
public:
    //! The file is not owned.
    explicit stream(kx_file* input);
    ~stream();

    int read_uint(int bits)
    {
        if (bits > 0 && bits <= m_bits_left) {
            // Within the current byte.
            const int rest = m_bits_left - bits;
            const int value = m_current_byte >> rest;
            m_current_byte &= static_cast<uint8_t>((1u << rest) - 1);
            m_bits_left = static_cast<uint8_t>(rest);
            return value;
        }
        return read_uint_across(bits);
    }
    int read_sint(int bits);
    bool read_bool() { return read_uint(1) != 0; }
    void align() { m_bits_left = 0; }

    int read_u8();
    int read_s8();
    int read_u16();
    int read_s16();
    int read_u32();
    int read_s32();
    float read_fixed();
    float read_float();
    double read_double();
    //! 16-bit float with an exponent bias of 16.
    float read_float16();
    //! 1 to 5 bytes, 7 bits each, low first.
    int read_vu32();
    void read_string(kx_string* str);
    void read_string_with_length(kx_string* str);
    void read_string_with_length(int length, kx_string* str);

    //! Reads a tag header and pushes the tag's end; returns the tag code.
    int open_tag();
    //! Pops the innermost tag and moves to its end. Without an open tag it
    //! only drops the bit buffer. False when the tag was cut: its length
    //! runs past what holds it (the enclosing tag, the file end or the
    //! data), which the first such tag's record keeps.
    bool close_tag();
    //! Bounds reads to end (never beyond the current limit) until pop_limit,
    //! like a tag without a header; the position stays where it is.
    void push_limit(int end);
    void pop_limit();
    //! End of the innermost open tag; the read limit when none is open.
    int get_tag_end_position() const;
    int get_position() const { return m_position; }
    void set_position(int position);

    //! Reads stop here when no tag is open; tags are clamped to it.
    void set_file_end(int end)
    {
        m_file_end = end;
        update_limit();
    }
    int get_file_end() const { return m_file_end; }
    //! Number of tags (and limits) open.
    int get_tag_depth() const { return m_tag_end_stack.size(); }

    //! A tag whose length runs past what holds it, as close_tag found it.
    struct cut_tag
    {
        int32_t code = -1;        // -1: no tag was cut
        int32_t header_start = 0; // position of its header
        int32_t body_start = 0;
        int64_t length = 0; // the length its header gives
        int32_t held = 0;   // bytes of it that were there
        int32_t depth = 0;  // 1 for a tag of the file, 2 for one inside a tag
    };
    //! The first tag closed cut, or the record of code -1.
    const cut_tag& get_first_cut_tag() const { return m_first_cut; }

    //! A file view of the same data, bounded like the stream: reads stop at
    //! the innermost open tag's end. It shares the position with the stream
    //! and lives as long as it.
    kx_file* get_underlying_stream();

    //! Reads up to n bytes at the current position without passing the read
    //! limit; returns how many were read. Drops the bit buffer.
    int read_bytes(void* dst, int n);
    //! read_bytes, except that data ending early cuts no limit here: a later
    //! read at the data's end does. For a reader that takes more than it may
    //! use.
    int read_available(void* dst, int n);

private:
    stream(const stream&) = delete;
    stream& operator=(const stream&) = delete;

    // read_uint for a field that does not end in the current byte.
    int read_uint_across(int bits);
    // The innermost tag end, or the file end.
    void update_limit();
    // Reads exactly n bytes; what cannot be read is 0.
    void read_exact(unsigned char* dst, int n);
    // Cuts the file end and the open tags' ends to end.
    void data_ends_at(int32_t end);
    // One byte, 0 past the read limit or the data; drops the bit buffer.
    inline unsigned char next_byte();
    unsigned char next_byte_refilling();
    // Reads the window anew from the position, which is the window's end.
    void refill();

    // Bytes the window holds: less than the inflater decodes straight into
    // a reader's buffer, so that refills are served from its decoded chunks.
    static constexpr int32_t WINDOW_SIZE = 2048;

    kx_file* m_input;
    uint8_t m_current_byte;
    uint8_t m_bits_left;
    // An open tag's end as clamped, with what its header gave; a limit
    // (push_limit) has the code -1.
    struct open_frame
    {
        int32_t end;
        int32_t code;
        int32_t header_start;
        int32_t body_start;
        int64_t length;
    };
    array<open_frame> m_tag_end_stack;
    cut_tag m_first_cut;
    int32_t m_file_end;
    int32_t m_limit;
    // The reader's position, within the window: file bytes from
    // m_window_start on, m_window_fill of them; the file stands at their end.
    int32_t m_position;
    int32_t m_window_start;
    int32_t m_window_fill;
    kx_file* m_view;
    unsigned char m_window[WINDOW_SIZE];
};
} // namespace kxswf

#endif
