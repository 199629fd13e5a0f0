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
class stream
{
public:
    //! The file is not owned.
    explicit stream(kx_file* input);
    ~stream();

    int read_uint(int bits);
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
    //! only drops the bit buffer.
    void close_tag();
    //! Bounds reads to end (never beyond the current limit) until pop_limit,
    //! like a tag without a header; the position stays where it is.
    void push_limit(int end);
    void pop_limit();
    //! End of the innermost open tag; the read limit when none is open.
    int get_tag_end_position() const;
    int get_position();
    void set_position(int position);

    //! Reads stop here when no tag is open; tags are clamped to it.
    void set_file_end(int end) { m_file_end = end; }
    int get_file_end() const { return m_file_end; }
    //! Number of tags (and limits) open.
    int get_tag_depth() const { return m_tag_end_stack.size(); }

    //! A file view of the same data, bounded like the stream: reads stop at
    //! the innermost open tag's end. It shares the position with the stream
    //! and lives as long as it.
    kx_file* get_underlying_stream();

    //! Reads up to n bytes at the current position without passing the read
    //! limit; returns how many were read. Drops the bit buffer.
    int read_bytes(void* dst, int n);

private:
    stream(const stream&) = delete;
    stream& operator=(const stream&) = delete;

    int32_t read_limit() const;
    // Reads exactly n bytes; what cannot be read is 0.
    void read_exact(unsigned char* dst, int n);
    // Cuts the file end and the open tags' ends to end.
    void data_ends_at(int32_t end);
    // One byte, 0 past the read limit or the data; drops the bit buffer.
    inline unsigned char next_byte();

    kx_file* m_input;
    uint8_t m_current_byte;
    uint8_t m_bits_left;
    array<int32_t> m_tag_end_stack;
    int32_t m_file_end;
    kx_file* m_view;
};
} // namespace kxswf

#endif
