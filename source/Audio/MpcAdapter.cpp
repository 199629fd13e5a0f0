/*
 * Feeds a C stdio stream to the Musepack demuxer through five callbacks and turns its float output
 * into PCM. Open fills the reader table, whose data pointer leads the static callbacks back to
 * this object, then reads the stream information that the channel and length queries use. Decoding
 * passes through m_pending, which gathers library frames of varying length until a whole
 * FRAME_LENGTH can go out. Close resets all of this and closes the file only when m_ownsFile is
 * set.
 */
#include "MpcAdapter.h"

#include <cmath>
#include <cstring>

#include "PlainFile.h"
#include "SoundFile.h"
#include "vdrTypes.h"

bool MpcAdapter::Open(std::FILE* file, int32_t fileSize, bool canSeek)
{
    Close();
    m_file = file;
    m_fileSize = fileSize;
    m_canSeek = canSeek;
    m_reader.read = Read;
    m_reader.seek = Seek;
    m_reader.tell = Tell;
    m_reader.get_size = GetSize;
    m_reader.canseek = CanSeek;
    m_reader.data = this;
    if (!file)
        return false;
    m_demux = mpc_demux_init(&m_reader);
    if (!m_demux)
        return false;
    mpc_demux_get_info(m_demux, &m_info);
    // The buffers are sized for at most two channels, and a zero sample rate marks unusable
    // information.
    if (m_info.channels < 1 || m_info.channels > 2 || m_info.sample_freq == 0) {
        Close();
        return false;
    }
    return true;
}

bool MpcAdapter::OpenFile(const char* path)
{
    Close();
    std::FILE* file = path ? QBXPlain_OpenStream(path, nullptr, 0) : nullptr;
    if (!file)
        return false;
    const int64_t size = SoundFileSize(file);
    // Open does not close the file when it fails, as m_ownsFile is still false at that point, so
    // it is closed here; ownership is taken only after success.
    if (!Open(file, size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(size), true)) {
        std::fclose(file);
        m_file = nullptr;
        return false;
    }
    m_ownsFile = true;
    return true;
}

void MpcAdapter::Close()
{
    if (m_demux)
        mpc_demux_exit(m_demux);
    m_demux = nullptr;
    // Clearing the information makes Channels() answer 0 once the stream is closed.
    m_info = mpc_streaminfo();
    m_pendingFrames = 0;
    m_ended = false;
    if (m_ownsFile && m_file)
        std::fclose(m_file);
    m_ownsFile = false;
    m_file = nullptr;
}

int32_t MpcAdapter::PCMSize()
{
    const int64_t n = m_demux ? mpc_streaminfo_get_length_samples(&m_info) : 0;
    return n > INT32_MAX ? INT32_MAX : n < 0 ? 0 : static_cast<int32_t>(n);
}

int32_t MpcAdapter::LengthMs(int32_t rate)
{
    if (!m_demux || rate <= 0)
        return 0;
    // The library's length is in seconds at the stream's own rate: 10 s recorded at 44100 Hz and
    // played at 22050 Hz gives 20000 ms.
    return vdr::core::sat_cast<int32_t>(mpc_streaminfo_get_length(&m_info) * 1000.0 * m_info.sample_freq / rate);
}

int32_t MpcAdapter::DecodeFrameTo(int16_t* out, int32_t atFrame, int32_t bitsPerSample, float* buffer)
{
    const int32_t frames = DecodeFrame(buffer);
    const int32_t channels = Channels();
    // An error gives frames = -1, so the loop does not run and the -1 is passed on with out
    // untouched.
    for (int32_t i = 0; i < frames * channels; ++i)
        out[static_cast<std::size_t>(atFrame) * channels + i] = ToPCM(buffer[i], bitsPerSample);
    return frames;
}

int32_t MpcAdapter::DecodeFrame(float* buffer)
{
    if (!m_demux)
        return -1;
    const int32_t channels = Channels();
    float frameBuffer[MPC_DECODER_BUFFER_LENGTH];
    // Each pass starts with fewer than FRAME_LENGTH frames pending and adds at most FRAME_LENGTH,
    // so m_pending never holds twice that many. With frames of 1152, if the library gives 671 and
    // then 1152, 1823 are pending: 1152 go out and 671 stay for the next call.
    while (m_pendingFrames < FRAME_LENGTH && !m_ended) {
        mpc_frame_info frame = {};
        frame.buffer = frameBuffer;
        if (mpc_demux_decode(m_demux, &frame) != MPC_STATUS_OK)
            return -1;
        // The demuxer marks the end of the stream with bits = -1; what is still pending then goes
        // out as a last short frame, and later calls return 0.
        if (frame.bits == -1) {
            m_ended = true;
            break;
        }
        const int32_t n = static_cast<int32_t>(frame.samples > static_cast<mpc_uint32_t>(FRAME_LENGTH) ? FRAME_LENGTH
                                                                                                       : frame.samples);
        std::memcpy(m_pending + static_cast<std::size_t>(m_pendingFrames) * channels, frameBuffer,
                    static_cast<std::size_t>(n) * channels * sizeof(float));
        m_pendingFrames += n;
    }
    const int32_t out = m_pendingFrames < FRAME_LENGTH ? m_pendingFrames : FRAME_LENGTH;
    std::memcpy(buffer, m_pending, static_cast<std::size_t>(out) * channels * sizeof(float));
    // The remainder moves to the front; source and destination may overlap, hence memmove.
    std::memmove(m_pending, m_pending + static_cast<std::size_t>(out) * channels,
                 static_cast<std::size_t>(m_pendingFrames - out) * channels * sizeof(float));
    m_pendingFrames -= out;
    return out;
}

bool MpcAdapter::SeekSample(uint64_t sample)
{
    // Frames gathered before the jump belong to the old place and would be heard first if they
    // were kept.
    m_pendingFrames = 0;
    m_ended = false;
    return m_demux && mpc_demux_seek_sample(m_demux, sample) == MPC_STATUS_OK;
}

int16_t MpcAdapter::ToPCM(float sample, int32_t bitsPerSample)
{
    if (bitsPerSample < 1)
        bitsPerSample = 1;
    if (bitsPerSample > 32)
        bitsPerSample = 32;
    // For 16 bits the scale is 32768, so 0.5 gives 16384, while 1.0 gives 32768 and is clipped to
    // 32767.
    const double scale = std::ldexp(1.0, bitsPerSample - 1);
    double v = std::nearbyint(static_cast<double>(sample) * scale);
    if (v > scale - 1)
        v = scale - 1;
    if (v < -scale)
        v = -scale;
    return static_cast<int16_t>(vdr::core::sat_cast<int32_t>(v));
}

void MpcAdapter::ToPCM16(const float* in, int16_t* out, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
        out[i] = vdr::core::sat_cast<int16_t>(std::nearbyint(in[i] * 32768.0f));
}

mpc_int32_t MpcAdapter::Read(mpc_reader* reader, void* ptr, mpc_int32_t size)
{
    MpcAdapter* self = static_cast<MpcAdapter*>(reader->data);
    if (size <= 0)
        return 0;
    return static_cast<mpc_int32_t>(std::fread(ptr, 1, static_cast<std::size_t>(size), self->m_file));
}

mpc_bool_t MpcAdapter::Seek(mpc_reader* reader, mpc_int32_t offset)
{
    MpcAdapter* self = static_cast<MpcAdapter*>(reader->data);
    return self->m_canSeek && std::fseek(self->m_file, offset, SEEK_SET) == 0;
}

mpc_int32_t MpcAdapter::Tell(mpc_reader* reader)
{
    return static_cast<mpc_int32_t>(std::ftell(static_cast<MpcAdapter*>(reader->data)->m_file));
}

mpc_int32_t MpcAdapter::GetSize(mpc_reader* reader)
{
    return static_cast<MpcAdapter*>(reader->data)->m_fileSize;
}

mpc_bool_t MpcAdapter::CanSeek(mpc_reader* reader)
{
    return static_cast<MpcAdapter*>(reader->data)->m_canSeek;
}
