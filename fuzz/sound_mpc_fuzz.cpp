// Musepack files from untrusted bytes: both stream classes refuse what the
// library cannot read and decode the rest within the frames asked.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Audio/CMpcStream.h"
#include "Audio/SoundStreamMPC.h"
#include "support/FuzzAppFolder.h"

// Stores the input as a file and opens it with each of the two stream classes in turn, both
// decoding into one buffer. Each accepted stream is asked for several blocks, and the count
// returned must lie between 0 and the frames requested. The second class is tried even when the
// first refuses the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 18))
        return 0;
    const std::string path = fuzzWriteFile("f.mpc", data, size);
    if (path.empty())
        return 0;

    // Room for 4096 frames of two samples, the largest request below.
    std::vector<int16_t> out(2 * 4096);
    CMpcStream stream;
    if (stream.Load(path.c_str(), -1, 16)) {
        fuzzCheck(stream.GetChannels() == 1 || stream.GetChannels() == 2);
        for (int i = 0; i < 6; ++i) {
            const int32_t n = stream.Decode(out.data(), 1000, i & 1);
            fuzzCheck(n >= 0 && n <= 1000);
        }
        stream.GoTo(0);
        stream.GetLength();
        stream.GetPCMSize();
    }
    if (SoundStreamMPC* s = SoundStreamMPC::Create(path.c_str())) {
        s->Loop(true);
        for (int i = 0; i < 4; ++i) {
            const int32_t n = s->Decode(out.data(), 4096, true);
            fuzzCheck(n >= 0 && n <= 4096);
        }
        SoundStreamMPC::Destroy(s);
    }
    return 0;
}
