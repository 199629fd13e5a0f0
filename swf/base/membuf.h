#ifndef KXSWF_MEMBUF_H_INCLUDED
#define KXSWF_MEMBUF_H_INCLUDED

#include <cstdint>

namespace kxswf
{
class kx_string;

//! A growable block of bytes. Whenever its size becomes n its capacity becomes
//! the next multiple of 256 at or above n (256 for 0), moving the bytes when
//! that differs, so the capacity can also shrink.
class membuf
{
public:
    enum read_only_enum
    {
        READ_ONLY
    };

    membuf();
    //! Wraps the caller's bytes without copying; the buffer never frees them
    //! and is only read.
    membuf(read_only_enum marker, const void* data, int32_t size);
    membuf(const void* data, int32_t size);
    membuf(const kx_string& s);
    membuf(const membuf& other);
    ~membuf();

    membuf& operator=(const membuf& other);
    bool operator==(const membuf& other) const;
    bool operator!=(const membuf& other) const { return !(*this == other); }

    int32_t size() const { return m_size; }
    int32_t capacity() const { return m_capacity; }
    bool is_read_only() const { return m_read_only; }
    void* data() { return m_data; }
    const void* data() const { return m_data; }
    unsigned char& operator[](int32_t index) { return static_cast<unsigned char*>(m_data)[index]; }
    unsigned char operator[](int32_t index) const { return static_cast<const unsigned char*>(m_data)[index]; }

    //! New bytes are not cleared.
    void resize(int32_t n);
    void append(unsigned char byte);
    void append(const void* data, int32_t size);
    void append(const kx_string& s);
    void append(const membuf& other);
    //! Moves the bytes to a block of exactly size bytes.
    void shrink();

private:
    static int32_t capacity_for(int32_t n) { return n == 0 ? 256 : (n + 255) & ~255; }
    void release();

    int32_t m_size;
    int32_t m_capacity; // 0 when the bytes are not owned
    void* m_data;
    bool m_read_only;
};
} // namespace kxswf

#endif
