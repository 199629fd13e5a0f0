/*
 * Copies 16-bit samples straight from the file's data chunk to the caller, with m_position
 * counting the bytes read so that no read passes the chunk's end.
 */
#include "CSoundDecoderPCM.h"

int32_t CSoundDecoderPCM::Decode(int16_t* out, int32_t count, bool loop)
{
    const uint32_t align = m_format ? m_format->blockAlign : 0;
    if (!m_file || align == 0 || count <= 0)
        return 0;
    // Widened to 64 bits so the product cannot wrap before the cut: with 1000 data bytes, 900 read
    // and blocks of 4, a count of 50 asks for 200 bytes and gets 100, 25 frames.
    uint64_t bytes = static_cast<uint64_t>(count) * align;
    if (m_position + bytes >= m_data.size)
        bytes = m_data.size - m_position;
    const std::size_t read = std::fread(out, 1, static_cast<std::size_t>(bytes), m_file);
    m_position += static_cast<uint32_t>(read);
    if (loop && m_position >= m_data.size)
        GoTo(0);
    return static_cast<int32_t>(read / align);
}

int32_t CSoundDecoderPCM::GetPCMSize()
{
    return static_cast<int32_t>(m_data.size > INT32_MAX ? INT32_MAX : m_data.size);
}

int32_t CSoundDecoderPCM::GetNbEffectiveSamples()
{
    return m_format && m_format->blockAlign ? static_cast<int32_t>(m_data.size / m_format->blockAlign) : 0;
}

int32_t CSoundDecoderPCM::GetTotalSamples()
{
    return GetNbEffectiveSamples();
}
