#ifndef QBX_C_SOUND_DECODER_ADPCM_H_INCLUDED
#define QBX_C_SOUND_DECODER_ADPCM_H_INCLUDED

#include <cstdio>

#include "AdpcmState.h"
#include "ISoundDecoder.h"

//! The game's IMA ADPCM stream file ("_swav"): a 40-byte header, the initial
//! state at offset 40, then mono nibbles low first from offset 44. Every
//! sample is written to both channels of a stereo frame. The header is read
//! only for the length the project's writer puts there (SwavHeader.h); a
//! file that does not hold it is named once in the log and plays what it
//! holds.
class CSoundDecoderADPCM : public ISoundDecoder
{
public:
    //! Opens the application folder followed by the relative path.
    explicit CSoundDecoderADPCM(const char* relativePath);
    ~CSoundDecoderADPCM() override;

    CSoundDecoderADPCM(const CSoundDecoderADPCM&) = delete;
    CSoundDecoderADPCM& operator=(const CSoundDecoderADPCM&) = delete;

    //! False when the file could not be opened.
    bool IsOpen() const { return m_file != nullptr; }

    //! At most (read buffer size x 2) frames per call.
    int32_t Decode(int16_t* out, int32_t count, bool loop) override;
    void GoTo(int32_t position) override;

    //! Frames the whole file decodes to: two per data byte.
    int32_t GetStreamFrames() const { return m_streamFrames; }
    //! The samples the header gives (SwavHeader.h), or -1 when it gives none.
    int64_t GetHeaderFrames() const { return m_headerFrames; }
    //! False when the header gives a length and the file holds another one
    //! (cut short, or with bytes after its data); a header without a length
    //! passes.
    bool IsWhole() const { return m_headerFrames < 0 || m_headerFrames == m_fileFrames; }

    static constexpr int32_t READ_BUFFER_SIZE = 4096;

private:
    AdpcmState* m_state = nullptr;
    std::FILE* m_file = nullptr;
    unsigned char* m_readBuffer = nullptr;
    int32_t m_readBufferSize = READ_BUFFER_SIZE;
    int32_t m_streamFrames = 0;
    int64_t m_fileFrames = 0;
    int64_t m_headerFrames = -1;
};

#endif
