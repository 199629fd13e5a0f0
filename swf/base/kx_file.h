#ifndef KXSWF_KX_FILE_H_INCLUDED
#define KXSWF_KX_FILE_H_INCLUDED

#include <cstdint>
#include <cstdio>

namespace kxswf
{
class membuf;

//! The player's byte stream: an opaque data pointer and the callbacks that a
//! back-end's constructor installs. Multi-byte quantities are little-endian.
class kx_file
{
public:
    typedef void* (*open_func)(const char* path, const char* mode);
    typedef int32_t (*read_func)(void* dst, int32_t bytes, void* appdata);
    typedef int32_t (*write_func)(const void* src, int32_t bytes, void* appdata);
    typedef int32_t (*seek_func)(int32_t position, void* appdata);
    typedef int32_t (*seek_to_end_func)(void* appdata);
    typedef int32_t (*tell_func)(void* appdata);
    typedef bool (*get_eof_func)(void* appdata);
    typedef int32_t (*close_func)(void* appdata);

    //! Error codes of construction and status codes of the back-ends.
    enum
    {
        ERROR_NONE = 0,
        ERROR_OPEN = 1,
        ERROR_SEEK = 4,
        ERROR_CLOSE = 5
    };

    enum memory_buffer_enum
    {
        memory_buffer
    };

    //! Opens a file of the application folder through the game's callbacks;
    //! get_error() is ERROR_OPEN when it cannot be opened.
    kx_file(const char* path, const char* mode);
    //! A C stream; closed with the file only when autoclose is set.
    kx_file(std::FILE* fp, bool autoclose);
    //! An empty writable memory file that owns its bytes.
    explicit kx_file(memory_buffer_enum marker);
    //! A memory file over the caller's bytes: reads, and writes inside them,
    //! but never grows. The caller keeps ownership of the bytes.
    kx_file(memory_buffer_enum marker, int32_t size, void* data);
    kx_file(void* appdata, read_func rf, write_func wf, seek_func sf, seek_to_end_func ef, tell_func tf,
            get_eof_func gf, close_func cf);
    ~kx_file();

    //! Closes the back-end; the file is then only destroyed.
    void close();

    // Reads and tells are inline: the movie parser asks for a few bytes at a
    // time.
    int32_t read_bytes(void* dst, int32_t bytes) { return m_read ? m_read(dst, bytes, m_data) : 0; }
    int32_t write_bytes(const void* src, int32_t bytes);
    int32_t tell() const { return m_tell ? m_tell(m_data) : 0; }
    //! The seek callback's status code.
    int32_t set_position(int32_t position);
    int32_t go_to_end();
    bool get_eof() const;
    int32_t get_error() const { return m_error; }
    open_func get_opener() const { return m_opener; }

    uint8_t read_byte();
    uint16_t read_le16();
    uint32_t read_le32();
    uint64_t read_le64();
    int32_t write_byte(uint8_t value);
    int32_t write_le16(uint16_t value);
    int32_t write_le32(uint32_t value);
    int32_t write_le64(uint64_t value);

    //! Reads up to n bytes (-1: the membuf's size; never more) into the
    //! membuf from its start; the membuf is not resized.
    void read_fully(membuf& dst, int32_t n = -1);
    //! Appends everything up to the end of the file to the membuf.
    void copy_to(membuf& dst);
    //! Copies n bytes from src; returns the number copied.
    int32_t copy_bytes(kx_file* src, int32_t n);
    //! Copies src byte by byte to its end.
    void copy_from(kx_file* src);
    //! Writes the text and its terminator.
    void write_string(const char* text);
    //! Reads bytes up to the delimiter, which becomes the terminator; returns
    //! its index, or -1 when max bytes pass without it (the last byte then
    //! becomes the terminator) or max is below 1.
    int32_t read_string(char* dst, int32_t max, char delimiter);
    //! Writes at most 999 formatted characters, without a terminator.
    void printf(const char* format, ...) __attribute__((format(printf, 2, 3)));

private:
    kx_file(const kx_file&) = delete;
    kx_file& operator=(const kx_file&) = delete;

    void set_callbacks(void* appdata, read_func rf, write_func wf, seek_func sf, seek_to_end_func ef, tell_func tf,
                       get_eof_func gf, close_func cf);
    uint64_t read_le(int bytes);
    int32_t write_le(uint64_t value, int bytes);

    void* m_data;
    open_func m_opener;
    read_func m_read;
    write_func m_write;
    seek_func m_seek;
    seek_to_end_func m_seek_to_end;
    tell_func m_tell;
    get_eof_func m_get_eof;
    close_func m_close;
    int32_t m_error;
};
} // namespace kxswf

#endif
