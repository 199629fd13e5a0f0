#ifndef QBX_DATA_STREAM_H_INCLUDED
#define QBX_DATA_STREAM_H_INCLUDED

#include <cstdint>

#include "Stream.h"

//! Typed reads and writes over another stream (borrowed), in either byte order.
//! Bytes that a short read does not deliver count as 0.
class DataStream : public Stream
{
public:
    //! 1: the data are big-endian; any other value: as stored (little-endian).
    enum endian : int32_t
    {
        ENDIAN_LITTLE = 0,
        ENDIAN_BIG = 1
    };

    DataStream(Stream& inner, endian order);

    using Stream::Read;
    using Stream::Write;
    int32_t Read(void* dst, int32_t count) override;
    int32_t Write(const void* src, int32_t count) override;
    void Seek(int32_t offset, int32_t whence) override;
    int32_t Tell() const override;
    void Skip(int32_t count);

    int32_t ReadByte();
    int32_t ReadUnsignedByte();
    bool ReadBoolean();
    void WriteByte(int32_t value);
    void WriteBoolean(bool value);

    int16_t ReadShort();
    uint16_t ReadUnsignedShort();
    int32_t ReadInt();
    float ReadFloat();
    void WriteShort(int32_t value);
    void WriteInt(int32_t value);
    void WriteFloat(float value);

    //! The values of ReadByte, ReadShort and ReadInt without moving.
    int32_t Peek1();
    int16_t Peek2();
    int32_t Peek4();

    //! A 16-bit length and the text's bytes (at most 65535), no terminator.
    void WriteUTF(const char* text);
    //! A 16-bit length (negative: empty) and the text into the buffer of the
    //! given size, terminated. What does not fit is read and dropped, so the
    //! stream stays at the next field. Returns the buffer.
    char* ReadUTF(char* buffer, int32_t size);
    //! As ReadUTF with a 32-bit length.
    char* ReadString(char* buffer, int32_t size);
    //! A 32-bit length L, then a new char[L + 1] (delete[] by the caller) with
    //! the text, terminated. Null when the length or the text runs past the end
    //! of the stream, or the length is negative.
    char* ReadAndAllocateString();

private:
    //! n (1 to 4) bytes in the stream's order; missing bytes count as 0.
    uint32_t readValue(int32_t n);
    uint32_t peekValue(int32_t n);
    void writeValue(uint32_t value, int32_t n);
    uint32_t decode(const unsigned char* bytes, int32_t n) const;
    //! Text of length len into the buffer; the rest is read and dropped.
    char* readText(int64_t len, char* buffer, int32_t size);
    //! Bytes between the position and the end of the inner stream.
    int64_t remaining();

    Stream* m_inner;
    bool m_swap;
};

#endif
