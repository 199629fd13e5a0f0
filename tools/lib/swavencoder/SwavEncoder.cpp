/*
 * Turns 16-bit samples into 4-bit codes and back, with the decoder's own step as the one model of
 * the codec. Begin writes the header and the starting state and sets how many samples Push may
 * take. Push then carries the predictor, the step index and a waiting half byte from one call to
 * the next, so the samples can be cut into pieces anywhere.
 */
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
        // Step moves the state it is given, so each trial runs on a copy.
        AdpcmState t = s;
        const long e = static_cast<long>(AdpcmDecoder::Step(t, code)) - sample;
        const long error = e < 0 ? -e : e;
        // -1 means no code tried yet; on a tie the lower code stays.
        if (bestError < 0 || error < bestError) {
            bestError = error;
            best = code;
        }
    }
    return best;
}
} // namespace

std::vector<uint8_t> Encoder::Begin(uint64_t count, int16_t first)
{
    // A byte holds two samples: an odd last one is dropped.
    const uint64_t kept = count / 2 * 2;
    if (kept > MAX_SAMPLES)
        return {};
    std::vector<uint8_t> out(SwavHeader::DATA, 0);
    SwavHeader::Write(out.data(), static_cast<uint32_t>(kept));
    // Starting at the first sample itself leaves the first code little to correct, as the step
    // index starts at 0.
    m_predictor = kept ? first : 0;
    m_stepIndex = 0;
    m_left = kept;
    m_low = false;
    out[HEADER] = static_cast<uint8_t>(static_cast<uint16_t>(m_predictor) & 0xff);
    out[HEADER + 1] = static_cast<uint8_t>(static_cast<uint16_t>(m_predictor) >> 8);
    out[HEADER + 2] = 0;
    return out;
}

void Encoder::Push(const int16_t* samples, std::size_t n, std::vector<uint8_t>& out)
{
    AdpcmState s;
    s.predictor = m_predictor;
    s.stepIndex = m_stepIndex;
    s.reserved = 0;
    for (std::size_t i = 0; i < n && m_left > 0; ++i, --m_left) {
        const unsigned code = nearestCode(s, samples[i]);
        AdpcmDecoder::Step(s, code);
        // The first code of a pair waits in m_lowCode, even across calls: 3 then 10 give the byte
        // 0xA3.
        if (!m_low)
            m_lowCode = code;
        else
            out.push_back(static_cast<uint8_t>(m_lowCode | code << 4));
        m_low = !m_low;
    }
    m_predictor = s.predictor;
    m_stepIndex = s.stepIndex;
}

std::vector<uint8_t> encode(const int16_t* samples, std::size_t count)
{
    Encoder encoder;
    // With no samples the pointer is not read.
    std::vector<uint8_t> out = encoder.Begin(count, count ? samples[0] : 0);
    if (out.empty())
        return out;
    out.reserve(out.size() + count / 2);
    encoder.Push(samples, count, out);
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
