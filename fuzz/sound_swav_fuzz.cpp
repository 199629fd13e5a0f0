// The game's IMA ADPCM stream files ("_swav") from untrusted bytes: any
// length decodes, looping or not, within the frames asked, and the length a
// header gives is only compared.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Audio/CSoundDecoderADPCM.h"
#include "support/FuzzAppFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    const std::string path = fuzzWriteFile("f.swav", data, size);
    if (path.empty())
        return 0;

    CSoundDecoderADPCM d("f.swav");
    fuzzCheck(d.IsOpen());
    fuzzCheck(d.GetStreamFrames() == (size > 44 ? static_cast<int32_t>(2 * (size - 44)) : 0));
    // Whole when the header gives no length, or the one the data holds.
    const int64_t given = d.GetHeaderFrames();
    fuzzCheck(given >= -1 && d.IsWhole() == (given < 0 || given == d.GetStreamFrames()));
    const int32_t counts[] = {1837, 1, 0, 9000, static_cast<int32_t>(size % 5000)};
    for (int32_t count : counts) {
        std::vector<int16_t> out(static_cast<size_t>(count > 0 ? count : 1) * 2);
        for (int i = 0; i < 4; ++i) {
            const int32_t n = d.Decode(out.data(), count, (i & 1) != 0);
            fuzzCheck(n >= 0 && n <= (count > 0 ? count : 0));
        }
        d.GoTo(0);
    }
    return 0;
}
