#ifndef QBX_TABLE_READER_H_INCLUDED
#define QBX_TABLE_READER_H_INCLUDED

#include <cstdint>
#include <cstring>

#include "app/MemoryStream.h"
#include "vdrByteOrder.h"

//! Reads the little-endian fields of a table file one at a time, never beyond
//! the bytes the stream really holds. A field that cannot be read keeps its
//! value. The first failure (the file ends, or a count or length promises more
//! bytes than are left) moves the stream to its end, so that nothing after it
//! is read from a wrong position, by this reader or by the next one.
class TableReader
{
public:
    explicit TableReader(IStreamBase* stream);

    TableReader(const TableReader&) = delete;
    TableReader& operator=(const TableReader&) = delete;

    bool ok() const { return !m_failed; }
    //! Bytes not yet read.
    uint64_t left() const { return m_left; }

    bool read(int8_t& value) { return readAs<uint8_t>(value); }
    bool read(uint8_t& value) { return take(&value, 1); }
    bool read(int16_t& value) { return readAs<uint16_t>(value); }
    bool read(uint16_t& value)
    {
        unsigned char b[2];
        if (!take(b, 2))
            return false;
        value = vdr::core::le16(b);
        return true;
    }
    bool read(int32_t& value) { return readAs<uint32_t>(value); }
    bool read(uint32_t& value)
    {
        unsigned char b[4];
        if (!take(b, 4))
            return false;
        value = vdr::core::le32(b);
        return true;
    }
    //! The IEEE-754 single-precision bit pattern as it stands.
    bool read(float& value)
    {
        uint32_t bits = 0;
        if (!read(bits))
            return false;
        std::memcpy(&value, &bits, sizeof value);
        return true;
    }

    //! A 32-bit count of elements that take at least minSize bytes each;
    //! fails when they cannot all be in the bytes left.
    bool readCount(uint32_t& count, uint32_t minSize);
    //! A 32-bit length and that many bytes, into a new array with a terminator
    //! after them. The old text is released once the new one has been read.
    bool readText(uint32_t& length, char*& text);

    //! Marks the read as failed and moves the stream to its end.
    void fail();

    //! One 32-bit little-endian word straight from the stream, for readers
    //! that mix words with other stream calls; false when it is not all there.
    static bool readWord(IStreamBase* stream, uint32_t& value);

private:
    bool take(unsigned char* dst, uint32_t count)
    {
        if (m_memory && !m_failed && count <= m_left) {
            if (const unsigned char* bytes = m_memory->take(count)) {
                std::memcpy(dst, bytes, count);
                m_left -= count;
                return true;
            }
        }
        return takeFromStream(dst, count);
    }
    bool takeFromStream(unsigned char* dst, uint32_t count);
    //! Reads the unsigned form U and stores it in the field of type T.
    template <class U, class T>
    bool readAs(T& value)
    {
        U u = 0;
        if (!read(u))
            return false;
        value = static_cast<T>(u);
        return true;
    }

    IStreamBase* m_stream;
    //! The same stream when it is held in memory: fields are copied from it.
    MemoryStream* m_memory;
    uint64_t m_left;
    bool m_failed;
};

#endif
