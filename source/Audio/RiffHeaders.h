#ifndef QBX_RIFF_HEADERS_H_INCLUDED
#define QBX_RIFF_HEADERS_H_INCLUDED

#include <cstdint>
#include <cstdio>

#include "CObjectPool.h"
#include "ISoundDecoder.h"

//! The first 12 bytes of a RIFF file; not interpreted.
struct RiffHeader
{
    char id[4] = {0, 0, 0, 0};
    uint32_t size = 0;
    char form[4] = {0, 0, 0, 0};

    static constexpr int32_t FILE_SIZE = 12;
    void Read(const unsigned char* p);
};

//! The format chunk's identifier and size and its 16 standard bytes.
struct FormatHeader
{
    char id[4] = {0, 0, 0, 0};
    uint32_t size = 0;
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;

    static constexpr int32_t FILE_SIZE = 24;
    void Read(const unsigned char* p);
};

//! A chunk's identifier and size, optionally followed by one uint32 (the fact
//! chunk's frame count).
struct ChunkHeader
{
    char id[4] = {0, 0, 0, 0};
    uint32_t size = 0;
    uint32_t value = 0;

    //! Reads 8 bytes, or 12 with the value; a short read leaves zeros.
    void Read(std::FILE* file, bool withValue);
};

//! Skips the format chunk's bytes beyond its 16 standard ones.
void SkipFormatExtra(std::FILE* file, const FormatHeader& format);

//! The data size, cut to what the file holds from the current position on.
uint32_t ClampDataSize(std::FILE* file, uint32_t dataSize);

//! What the PCM and IMA ADPCM decoders share: the front end's file and
//! headers, the data chunk and a read buffer of at least 4096 bytes.
class CRiffDataDecoder : public ISoundDecoder
{
public:
    ~CRiffDataDecoder() override;

    CRiffDataDecoder(const CRiffDataDecoder&) = delete;
    CRiffDataDecoder& operator=(const CRiffDataDecoder&) = delete;

    void UnInit() {}
    void GoTo(int32_t position) override;
    int32_t GetSamplingRate() override;
    int32_t GetChannel() override;

protected:
    CRiffDataDecoder();

    //! With the file just after the 16 standard bytes of the format chunk:
    //! skips the rest of that chunk, reads the fact chunk when one is asked for
    //! and the data chunk header; the data size is cut to what the file holds.
    void OpenData(std::FILE* file, RiffHeader* riff, FormatHeader* format, ChunkHeader* fact);
    //! Makes the read buffer at least that large.
    void GrowBuffer(int32_t size);

    std::FILE* m_file = nullptr;
    unsigned char* m_buffer = nullptr;
    int32_t m_bufferSize = 4096;
    RiffHeader* m_riff = nullptr;
    FormatHeader* m_format = nullptr;
    ChunkHeader m_data;
    //! Data bytes read since the start of the data.
    uint32_t m_position = 0;
    long m_dataOffset = 0;
};

#endif
