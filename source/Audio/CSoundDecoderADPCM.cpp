/*
 * Streams a headered mono ADPCM file as 16-bit stereo frames. The constructor measures the file
 * and leaves it at the initial state; Decode loads that state when it has none, then turns data
 * bytes into frames. GoTo drops the state and seeks back, so the next Decode starts over.
 */
#include "CSoundDecoderADPCM.h"

#include <string>

#include "app/program/Memory.h"
#include "SoundFile.h"
#include "SwavHeader.h"

namespace
{
constexpr long STATE_OFFSET = static_cast<long>(SwavHeader::SIZE);
constexpr long DATA_OFFSET = static_cast<long>(SwavHeader::DATA);
} // namespace

CSoundDecoderADPCM::CSoundDecoderADPCM(const char* relativePath)
{
    m_file = OpenSoundFile(relativePath);
    m_readBuffer = static_cast<unsigned char*>(GameAlloc(READ_BUFFER_SIZE));
    if (!m_file)
        return;
    const int64_t size = SoundFileSize(m_file);
    // Each data byte holds two samples: 1000 bytes after the state give 2000 frames. The 64-bit
    // count is kept for the comparison with the header.
    m_fileFrames = size > DATA_OFFSET ? (size - DATA_OFFSET) * 2 : 0;
    m_streamFrames = m_fileFrames > INT32_MAX ? INT32_MAX : static_cast<int32_t>(m_fileFrames);
    // The header plays no part in the decoding: any one plays. The length
    // the project's writer puts there tells a file cut short, which still
    // plays what it holds.
    uint8_t header[SwavHeader::SIZE];
    m_headerFrames = SwavHeader::Samples(header, std::fread(header, 1, sizeof header, m_file));
    if (!IsWhole())
        ReportDamagedSound(relativePath, ("its header gives " + std::to_string(m_headerFrames) +
                                          " samples and it holds " + std::to_string(m_fileFrames))
                                             .c_str());
    // Decode reads the state from the current position, so the file must stand here whatever the
    // header read consumed.
    std::fseek(m_file, STATE_OFFSET, SEEK_SET);
}

CSoundDecoderADPCM::~CSoundDecoderADPCM()
{
    if (m_file)
        std::fclose(m_file);
    GameFree(m_readBuffer);
    delete m_state;
}

int32_t CSoundDecoderADPCM::Decode(int16_t* out, int32_t count, bool loop)
{
    if (!m_file || count <= 0)
        return 0;
    // True on the first call and after GoTo; both leave the file at the state, with the data right
    // behind it.
    if (!m_state) {
        m_state = new AdpcmState();
        unsigned char bytes[4] = {0, 0, 0, 0};
        // A file cut short before its state starts from silence.
        if (std::fread(bytes, 1, 4, m_file) != 4)
            bytes[0] = bytes[1] = bytes[2] = bytes[3] = 0;
        m_state->Read(bytes);
    }
    // One byte yields two frames, or four output values. A count of 1001 reads 500 bytes and gives
    // 1000 frames.
    int32_t want = count / 2;
    if (want > m_readBufferSize)
        want = m_readBufferSize;
    const std::size_t n = std::fread(m_readBuffer, 1, static_cast<std::size_t>(want), m_file);
    AdpcmState& s = *m_state;
    int16_t* o = out;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned byte = m_readBuffer[i];
        const int16_t a = AdpcmDecoder::Step(s, byte & 15);
        o[0] = a;
        o[1] = a;
        const int16_t b = AdpcmDecoder::Step(s, byte >> 4);
        o[2] = b;
        o[3] = b;
        o += 4;
    }
    // A short read marks the end. If the data ends exactly with a full read, the rewind comes one
    // call later, and that call returns 0.
    if (loop && static_cast<int32_t>(n) < want)
        GoTo(0);
    return static_cast<int32_t>(2 * n);
}

void CSoundDecoderADPCM::GoTo(int32_t)
{
    // The position is ignored: every call goes back to the start.
    if (m_file)
        std::fseek(m_file, STATE_OFFSET, SEEK_SET);
    delete m_state;
    m_state = nullptr;
}
