/*
 * Decodes IMA ADPCM blocks from a WAVE data chunk into interleaved 16-bit samples. Init derives
 * the block geometry from the format, and Decode reads runs of whole blocks and passes each to
 * DecodeBlock. Each block carries its own starting state, so decoding can begin at any block
 * boundary. Callers size their requests with GetNumSamplesPerDecode, because Decode rounds a count
 * down to whole blocks.
 */
#include "CSoundDecoderMSADPCM.h"

#include <algorithm>

namespace
{

int32_t ClampToInt32(int64_t v)
{
    return v > INT32_MAX ? INT32_MAX : static_cast<int32_t>(v);
}

} // namespace

void CSoundDecoderMSADPCM::Init(std::FILE* file, RiffHeader* riff, FormatHeader* format)
{
    OpenData(file, riff, format, &m_fact);

    const int32_t channels = format->channels;
    const int32_t align = format->blockAlign;
    m_blockHeaderSize = static_cast<uint8_t>(4 * channels);
    // No coded data fits in such a block. Zero samples per block makes Decode and GetTotalSamples
    // return 0 before they divide by it.
    if (align <= m_blockHeaderSize) {
        m_samplesPerBlock = 0;
        m_pcmSize = 0;
        m_effectiveSamples = 0;
        return;
    }
    // The extra 1 is the predictor stored in the block header. Mono with 512-byte blocks gives 508
    // x 2 + 1 = 1017 frames; stereo with 1024 gives 1016 + 1 = 1017, as its two nibbles per byte
    // are shared by two channels.
    m_samplesPerBlock = channels == 1 ? (align - m_blockHeaderSize) * 2 + 1 : (align - m_blockHeaderSize) + 1;
    const int64_t blocks = m_data.size / align + (m_data.size % align > m_blockHeaderSize ? 1 : 0);
    m_pcmSize = ClampToInt32(static_cast<int64_t>(m_samplesPerBlock) * blocks * 4);
    m_effectiveSamples = ClampToInt32(m_fact.value);
    // A block larger than the read buffer is still read whole.
    GrowBuffer(align);
}

int32_t CSoundDecoderMSADPCM::DecodeBlock(const unsigned char* p, int32_t bytes, int16_t* out)
{
    if (bytes <= m_blockHeaderSize)
        return 0;
    if (m_format->channels == 1) {
        m_left.Read(p);
        *out++ = m_left.predictor;
        for (int32_t i = 4; i < bytes; ++i) {
            const unsigned byte = p[i];
            out[0] = AdpcmDecoder::Step(m_left, byte & 15);
            out[1] = AdpcmDecoder::Step(m_left, byte >> 4);
            out += 2;
        }
        return 1 + 2 * (bytes - 4);
    }
    m_left.Read(p);
    m_right.Read(p + 4);
    out[0] = m_left.predictor;
    out[1] = m_right.predictor;
    out += 2;
    int32_t frames = 1;
    // Each group: 4 left bytes then 4 right bytes, 8 frames.
    for (int32_t g = 8; g + 8 <= bytes; g += 8) {
        const unsigned char* l = p + g;
        const unsigned char* r = l + 4;
        for (int32_t k = 0; k < 4; ++k) {
            // Left samples go to even places and right ones to odd: byte k = 1 of the left group
            // fills places 4 and 6.
            out[4 * k] = AdpcmDecoder::Step(m_left, l[k] & 15);
            out[4 * k + 2] = AdpcmDecoder::Step(m_left, l[k] >> 4);
        }
        for (int32_t k = 0; k < 4; ++k) {
            out[4 * k + 1] = AdpcmDecoder::Step(m_right, r[k] & 15);
            out[4 * k + 3] = AdpcmDecoder::Step(m_right, r[k] >> 4);
        }
        out += 16;
        frames += 8;
    }
    return frames;
}

int32_t CSoundDecoderMSADPCM::TailFrames() const
{
    const int32_t tail = static_cast<int32_t>(m_data.size % m_format->blockAlign);
    if (tail <= m_blockHeaderSize)
        return 0;
    // Must agree with what DecodeBlock returns for the same bytes. A stereo tail of 30 bytes has
    // 22 after its header, thus two whole groups and 1 + 16 = 17 frames.
    return m_format->channels == 1 ? 1 + 2 * (tail - 4) : 1 + 8 * ((tail - 8) / 8);
}

int32_t CSoundDecoderMSADPCM::Decode(int16_t* out, int32_t count, bool loop)
{
    if (!m_file || m_samplesPerBlock <= 0 || count <= 0)
        return 0;
    const uint32_t align = m_format->blockAlign;
    // With 1017 samples per block, a count of 2500 decodes 2 blocks, and one below 1017 decodes
    // none.
    const uint32_t blocks = static_cast<uint32_t>(count) / static_cast<uint32_t>(m_samplesPerBlock);
    uint64_t want = static_cast<uint64_t>(blocks) * align;
    // Stops at the end of the data chunk, so that chunks stored after it are not decoded as sound.
    if (m_position + want >= m_data.size)
        want = m_data.size - m_position;
    // Reads of whole blocks, so that no block is split between two reads.
    const uint64_t chunk = (static_cast<uint32_t>(m_bufferSize) / align) * align;
    const int32_t frameValues = m_format->channels;
    int32_t total = 0;
    uint64_t remaining = want;
    while (remaining > 0) {
        const std::size_t ask = static_cast<std::size_t>(std::min(remaining, chunk));
        const std::size_t n = std::fread(m_buffer, 1, ask, m_file);
        m_position += static_cast<uint32_t>(n);
        remaining -= ask;
        // Whole blocks, and the short last block of a file that ends inside one.
        const bool atEnd = m_position >= m_data.size;
        for (std::size_t at = 0; at < n; at += align) {
            const std::size_t bytes = std::min<std::size_t>(align, n - at);
            // A partial block is decoded only at the end of the data; after a read that fell short
            // earlier it is dropped.
            if (bytes < align && !atEnd)
                break;
            total += DecodeBlock(m_buffer + at, static_cast<int32_t>(bytes),
                                 out + static_cast<std::size_t>(total) * frameValues);
        }
        if (n < ask)
            break;
    }
    if (loop && m_position >= m_data.size) {
        GoTo(0);
        // Trims the padding of the last block. With 10000 effective samples, 1017 per block and a
        // count of 3051, three calls give 9153 and the last decodes 1017, cut to 847. This holds
        // only if every call passes the same count.
        const int32_t tail = m_effectiveSamples % count;
        if (tail != 0)
            return std::min(tail, total);
    }
    return total;
}

int32_t CSoundDecoderMSADPCM::GetNumSamplesPerDecode(int32_t count)
{
    if (m_samplesPerBlock <= 0 || count % m_samplesPerBlock == 0)
        return count;
    // Rounds up to whole blocks: 2500 becomes 3 x 1017 = 3051.
    return ClampToInt32((static_cast<int64_t>(count) / m_samplesPerBlock + 1) * m_samplesPerBlock);
}

int32_t CSoundDecoderMSADPCM::GetPCMSize()
{
    return m_pcmSize;
}

int32_t CSoundDecoderMSADPCM::GetNbEffectiveSamples()
{
    return m_effectiveSamples;
}

int32_t CSoundDecoderMSADPCM::GetTotalSamples()
{
    if (!m_format || m_samplesPerBlock <= 0)
        return 0;
    // The short last block counts with its real frames here, whereas Init counts it as a full
    // block for m_pcmSize.
    return ClampToInt32(static_cast<int64_t>(m_data.size / m_format->blockAlign) * m_samplesPerBlock + TailFrames());
}
