#ifndef QBX_MPC_ADAPTER_H_INCLUDED
#define QBX_MPC_ADAPTER_H_INCLUDED

#include <cstdint>
#include <cstdio>

#include <mpc/mpcdec.h>

//! The Musepack calls the stream classes make, over Debian's libmpcdec (its
//! demuxer, which reads SV7 and SV8 streams and decodes to float samples): a
//! reader over a C stdio stream, the stream information, frame decoding and
//! seeking.
class MpcAdapter
{
public:
    //! Samples of the shared decode buffer: one frame of up to two channels.
    static constexpr int32_t BUFFER_SAMPLES = MPC_DECODER_BUFFER_LENGTH;
    static constexpr int32_t FRAME_LENGTH = MPC_FRAME_LENGTH;

    MpcAdapter() {}
    ~MpcAdapter() { Close(); }

    MpcAdapter(const MpcAdapter&) = delete;
    MpcAdapter& operator=(const MpcAdapter&) = delete;

    //! Reads the stream information from the file (its size known, seekable
    //! or not); false when it is not a Musepack stream this library decodes.
    bool Open(std::FILE* file, int32_t fileSize, bool canSeek);
    //! Opens the path as it stands ("rb") and reads its stream information;
    //! false, with nothing open, when either fails.
    bool OpenFile(const char* path);
    //! Ends the decoding, and closes the file when OpenFile opened it.
    void Close();
    bool IsOpen() const { return m_demux != nullptr; }

    const mpc_streaminfo& Info() const { return m_info; }
    int32_t Channels() const { return static_cast<int32_t>(m_info.channels); }
    //! mpc_streaminfo_get_length_samples held to int32, or 0 without a stream.
    int32_t PCMSize();
    //! The stream's length in ms when played at that rate; 0 without a stream.
    int32_t LengthMs(int32_t rate);
    //! Decodes the next frame converted to that sample width into out at the
    //! given frame; 0 at the end, -1 on an error (see DecodeFrame).
    int32_t DecodeFrameTo(int16_t* out, int32_t atFrame, int32_t bitsPerSample, float* buffer);

    //! The next FRAME_LENGTH sample frames into buffer (BUFFER_SAMPLES floats,
    //! interleaved); fewer only at the end of the stream. The library's frames
    //! vary in length (the first lacks the synthesis delay), so they are cut
    //! into whole frames here, as the streams expect them. Returns the sample
    //! frames, 0 at the end of the stream, -1 on an error.
    int32_t DecodeFrame(float* buffer);
    bool SeekSample(uint64_t sample);

    //! Float samples to 16-bit PCM: x 32768, rounded, clipped (NaN gives 0).
    static void ToPCM16(const float* in, int16_t* out, int32_t count);
    //! The same to any width up to 32 bits: x 2^(bits - 1), rounded, clipped to that
    //! width, stored in 16 bits.
    static int16_t ToPCM(float sample, int32_t bitsPerSample);

private:
    static mpc_int32_t Read(mpc_reader* reader, void* ptr, mpc_int32_t size);
    static mpc_bool_t Seek(mpc_reader* reader, mpc_int32_t offset);
    static mpc_int32_t Tell(mpc_reader* reader);
    static mpc_int32_t GetSize(mpc_reader* reader);
    static mpc_bool_t CanSeek(mpc_reader* reader);

    std::FILE* m_file = nullptr;
    int32_t m_fileSize = 0;
    bool m_canSeek = true;
    bool m_ownsFile = false;
    mpc_reader m_reader = {};
    mpc_demux* m_demux = nullptr;
    mpc_streaminfo m_info = {};
    //! Decoded samples not handed out yet, interleaved.
    float m_pending[2 * MPC_DECODER_BUFFER_LENGTH] = {};
    int32_t m_pendingFrames = 0;
    bool m_ended = false;
};

#endif
