/*
 * Parses little-endian WAVE headers and gives the sample decoders their common start: OpenData
 * walks from the format chunk to the first data byte, and GoTo later returns there. The file and
 * header pointers are borrowed, so they must outlive their use here; only the read buffer is
 * owned.
 */
#include "RiffHeaders.h"

#include <cstring>

#include "app/program/Memory.h"
#include "SoundFile.h"
#include "vdrByteOrder.h"

using vdr::core::le16;
using vdr::core::le32;

void RiffHeader::Read(const unsigned char* p)
{
    std::memcpy(id, p, 4);
    size = le32(p + 4);
    std::memcpy(form, p + 8, 4);
}

void FormatHeader::Read(const unsigned char* p)
{
    std::memcpy(id, p, 4);
    size = le32(p + 4);
    formatTag = le16(p + 8);
    channels = le16(p + 10);
    samplesPerSec = le32(p + 12);
    avgBytesPerSec = le32(p + 16);
    blockAlign = le16(p + 20);
    bitsPerSample = le16(p + 22);
}

void ChunkHeader::Read(std::FILE* file, bool withValue)
{
    unsigned char b[12] = {};
    const std::size_t want = withValue ? 12 : 8;
    // A partly read header is dropped whole, so its size of 0 means no data rather than a garbage
    // length.
    if (std::fread(b, 1, want, file) != want)
        std::memset(b, 0, sizeof(b));
    std::memcpy(id, b, 4);
    size = le32(b + 4);
    value = withValue ? le32(b + 8) : 0;
}

void SkipFormatExtra(std::FILE* file, const FormatHeader& format)
{
    // A format chunk of 18 bytes, for example, has 2 more to skip.
    if (format.size > 16)
        std::fseek(file, static_cast<long>(format.size - 16), SEEK_CUR);
}

uint32_t ClampDataSize(std::FILE* file, uint32_t dataSize)
{
    const long here = std::ftell(file);
    const int64_t size = SoundFileSize(file);
    // If the header claims 5000 bytes but 3000 follow, the result is 3000; an unknown position
    // gives 0.
    const int64_t left = here < 0 || size < here ? 0 : size - here;
    return static_cast<int64_t>(dataSize) > left ? static_cast<uint32_t>(left) : dataSize;
}

CRiffDataDecoder::CRiffDataDecoder()
{
    m_buffer = static_cast<unsigned char*>(GameAlloc(static_cast<std::size_t>(m_bufferSize)));
}

CRiffDataDecoder::~CRiffDataDecoder()
{
    GameFree(m_buffer);
}

void CRiffDataDecoder::OpenData(std::FILE* file, RiffHeader* riff, FormatHeader* format, ChunkHeader* fact)
{
    m_file = file;
    m_riff = riff;
    m_format = format;
    m_position = 0;
    SkipFormatExtra(file, *format);
    if (fact)
        fact->Read(file, true);
    m_data.Read(file, false);
    // Taken right after the chunk header, so this is the first data byte, the place GoTo seeks to.
    const long here = std::ftell(file);
    m_dataOffset = here < 0 ? 0 : here;
    m_data.size = ClampDataSize(file, m_data.size);
}

void CRiffDataDecoder::GrowBuffer(int32_t size)
{
    if (size <= m_bufferSize)
        return;
    // The old contents are not carried over, so grow before filling.
    GameFree(m_buffer);
    m_bufferSize = size;
    m_buffer = static_cast<unsigned char*>(GameAlloc(static_cast<std::size_t>(m_bufferSize)));
}

// The requested position is ignored: every call rewinds to the start of the data.
void CRiffDataDecoder::GoTo(int32_t)
{
    if (m_file)
        std::fseek(m_file, m_dataOffset, SEEK_SET);
    m_position = 0;
}

int32_t CRiffDataDecoder::GetSamplingRate()
{
    return m_format ? static_cast<int32_t>(m_format->samplesPerSec) : -1;
}

int32_t CRiffDataDecoder::GetChannel()
{
    return m_format ? m_format->channels : -1;
}
