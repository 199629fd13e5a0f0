// RIFF WAVE sound files from untrusted bytes: the front end refuses what it
// cannot decode, and every decode, whole or streamed and looping, stays inside
// buffers of exactly the frames asked.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Audio/CSoundDecoderMSADPCM.h"
#include "Audio/CSoundDecoderMSWAV.h"
#include "Audio/CSoundDecoderPCM.h"
#include "support/FuzzAppFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    const std::string path = fuzzWriteFile("f.wav", data, size);
    if (path.empty())
        return 0;

    static CPcmPool pcmPool(1, 1);
    static CMSAdpcmPool adpcmPool(20, 10);
    static CMSWavPool wavPool(20, 10);
    CSoundDecoderMSWAV::InitStaticParameters(&pcmPool, &adpcmPool);
    CSoundDecoderMSWAV* d = wavPool.GetMSWAVDecoder("f.wav");
    if (!d) {
        fuzzCheck(pcmPool.GetInUseCount() == 0 && adpcmPool.GetInUseCount() == 0);
        return 0;
    }
    const int32_t channels = d->GetChannel();
    fuzzCheck(channels == 1 || channels == 2);
    const int32_t total = d->GetTotalSamples();
    fuzzCheck(total >= 0 && d->GetPCMSize() >= 0);
    // The whole file, as a static sound decodes it.
    if (total > 0 && static_cast<int64_t>(total) * channels * 2 <= d->GetPCMSize() && total <= (1 << 23)) {
        std::vector<int16_t> all(static_cast<size_t>(total) * channels);
        const int32_t n = d->Decode(all.data(), total, false);
        fuzzCheck(n >= 0 && n <= total);
    }
    // Streamed and looping, as a stream asks.
    d->GoTo(0);
    const int32_t count = d->GetNumSamplesPerDecode(1837);
    if (count > 0 && count <= (1 << 16)) {
        std::vector<int16_t> chunk(static_cast<size_t>(count) * channels);
        for (int i = 0; i < 8; ++i) {
            const int32_t n = d->Decode(chunk.data(), count, true);
            fuzzCheck(n >= 0 && n <= count);
        }
    }
    wavPool.ReleaseMSWAVDecoder(d);
    fuzzCheck(wavPool.GetInUseCount() == 0 && pcmPool.GetInUseCount() == 0 && adpcmPool.GetInUseCount() == 0);
    return 0;
}
