#include "SwavEncoder.h"

#include "Audio/AdpcmState.h"
#include "Audio/SwavHeader.h"

namespace swav
{
namespace
{
constexpr std::size_t HEADER = SwavHeader::SIZE;

//! The code whose decoded step lands nearest the sample.
unsigned nearestCode(const AdpcmState& s, int sample)
{
    unsigned best = 0;
    long bestError = -1;
    for (unsigned code = 0; code < 16; ++code) {
        AdpcmState t = s;
        const long e = static_cast<long>(AdpcmDecoder::Step(t, code)) - sample;
        const long error = e < 0 ? -e : e;
        if (bestError < 0 || error < bestError) {
            bestError = error;
            best = code;
        }
    }
    return best;
}
} // namespace

std::vector<uint8_t> encode(const int16_t* samples, std::size_t count)
{
    std::vector<uint8_t> out(HEADER + 4, 0);
    // A byte holds two samples: an odd last one is dropped.
    const std::size_t pairs = count / 2;
    if (pairs > UINT32_MAX / 2)
        return {};
    out.reserve(HEADER + 4 + pairs);
    SwavHeader::Write(out.data(), static_cast<uint32_t>(2 * pairs));
    AdpcmState s;
    s.predictor = count ? samples[0] : 0;
    s.stepIndex = 0;
    s.reserved = 0;
    out[HEADER] = static_cast<uint8_t>(static_cast<uint16_t>(s.predictor) & 0xff);
    out[HEADER + 1] = static_cast<uint8_t>(static_cast<uint16_t>(s.predictor) >> 8);
    out[HEADER + 2] = 0;
    for (std::size_t i = 0; i + 1 < count; i += 2) {
        const unsigned low = nearestCode(s, samples[i]);
        AdpcmDecoder::Step(s, low);
        const unsigned high = nearestCode(s, samples[i + 1]);
        AdpcmDecoder::Step(s, high);
        out.push_back(static_cast<uint8_t>(low | high << 4));
    }
    return out;
}

std::vector<uint8_t> encodeRaw(const std::vector<uint8_t>& raw)
{
    std::vector<int16_t> samples(raw.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(vdr::core::le16(raw.data() + 2 * i));
    return encode(samples.data(), samples.size());
}

std::vector<int16_t> decode(const std::vector<uint8_t>& file)
{
    std::vector<int16_t> out;
    if (file.size() < HEADER + 4)
        return out;
    AdpcmState s;
    s.Read(file.data() + HEADER);
    for (std::size_t i = HEADER + 4; i < file.size(); ++i) {
        out.push_back(AdpcmDecoder::Step(s, file[i] & 15));
        out.push_back(AdpcmDecoder::Step(s, file[i] >> 4));
    }
    return out;
}
} // namespace swav
