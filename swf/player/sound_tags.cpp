/*
 * Turns sound tags into back end sounds and playable start tags. The define loader reads the
 * sound's header, decodes ADPCM itself or gathers the raw bytes, passes the data to the installed
 * back end and files the returned id under the movie's sound id. The start loader looks that id up
 * and copies it into a start_sound_tag, which plays or stops the sound when executed. A back end
 * therefore has to be installed before the definitions load, and a definition has to precede the
 * tags that start it.
 */
#include "sound_tags.h"

#include <algorithm>

#include "kxswf_log.h"
#include "membuf.h"
#include "movie_definition.h"
#include "sound_handler.h"
#include "sound_sample.h"
#include "stream.h"

namespace kxswf
{
namespace
{
// Indexed by adpcm_channel::index, so the clamp to 0..88 in decode_code must match the 89 entries.
const int s_step_table[89] = {7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,   21,    23,
                              25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,   73,    80,
                              88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,  253,   279,
                              307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,  876,   963,
                              1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749, 3024,  3327,
                              3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493, 10442, 11487,
                              12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

const int s_index_2[2] = {-1, 2};
const int s_index_3[4] = {-1, -1, 2, 4};
const int s_index_4[8] = {-1, -1, -1, -1, 2, 4, 6, 8};
const int s_index_5[16] = {-1, -1, -1, -1, -1, -1, -1, -1, 1, 2, 4, 6, 8, 10, 13, 16};
// Picked by code size minus 2. Each table has one entry per magnitude, the code without its sign
// bit: small magnitudes shrink the step, large ones widen it.
const int* const s_index_tables[4] = {s_index_2, s_index_3, s_index_4, s_index_5};

// Running state of one channel, carried from code to code and reloaded by each packet head.
struct adpcm_channel
{
    int sample;
    int index;
};

// The difference is accumulated bit by bit from the step, halved at each
// bit, as the format's reference decoder does; a single multiply and shift
// rounds differently for codes of three bits and more.
void decode_code(adpcm_channel& ch, int code, int bits)
{
    const int sign = 1 << (bits - 1);
    const int magnitude = code & (sign - 1);
    int step = s_step_table[ch.index];
    int delta = 0;
    for (int k = sign >> 1; k; k >>= 1) {
        if (magnitude & k)
            delta += step;
        step >>= 1;
    }
    // What is left of the step is added even for magnitude 0, so a zero code can still move the
    // sample. Example with 4-bit code 5 at index 0, step 7: bit 4 adds 7, bit 2 is clear, bit 1
    // adds 1, the rest is 0, so delta is 8 and the index rises by 4.
    delta += step;
    if (code & sign)
        delta = -delta;
    // Saturates instead of wrapping, so the later cast to int16_t loses nothing.
    ch.sample = std::clamp(ch.sample + delta, -32768, 32767);
    ch.index = std::clamp(ch.index + s_index_tables[bits - 2][magnitude], 0, 88);
}

int64_t bits_left(stream* in)
{
    // The bit buffer is not visible; whole bytes left bound it from above,
    // and the reader returns zeros past the end, so this only has to keep
    // the allocation in step with the data.
    const int64_t bytes = static_cast<int64_t>(in->get_tag_end_position()) - in->get_position();
    return bytes > 0 ? bytes * 8 : 0;
}

// Frames the remaining bits can produce: each packet carries a 22-bit head
// per channel, then one code per channel for each further frame.
int64_t frames_in_data(int64_t bits, int64_t sample_count, int channels, int code_bits)
{
    int64_t frames = 0;
    while (frames < sample_count) {
        const int64_t packet = std::min<int64_t>(4096, sample_count - frames);
        if (bits < 22 * channels)
            break;
        bits -= 22 * channels;
        // The head itself yields the packet's first frame, hence packet - 1 codes. With 62 bits,
        // mono and 4-bit codes, 22 go to the head and 40 give 10 codes: 11 frames.
        const int64_t codes = std::min<int64_t>(packet - 1, bits / (code_bits * channels));
        frames += 1 + codes;
        bits -= codes * code_bits * channels;
        if (codes < packet - 1)
            break;
    }
    return frames;
}
} // namespace

// Writes interleaved samples and returns the frames per channel, which may be fewer than
// sample_count when the data runs short. The packet length and head size here must agree with
// frames_in_data, which sized the output.
int decode_adpcm(stream* in, int64_t sample_count, bool stereo, array<int16_t>* out)
{
    const int channels = stereo ? 2 : 1;
    const int code_bits = in->read_uint(2) + 2;
    // The code size came from a byte whose six other bits are still unread.
    const int64_t frames =
        std::min<int64_t>(frames_in_data(bits_left(in) + 6, sample_count, channels, code_bits), (1 << 29) / channels);
    // The cap of 1 << 29 samples over all channels keeps this count, and the byte size the caller
    // computes from it, within an int.
    out->resize(static_cast<int>(frames * channels));
    int16_t* dst = out->size() ? &(*out)[0] : nullptr;
    int64_t done = 0;
    adpcm_channel ch[2] = {{0, 0}, {0, 0}};
    while (done < frames) {
        const int64_t packet = std::min<int64_t>(4096, frames - done);
        for (int c = 0; c < channels; ++c) {
            ch[c].sample = in->read_sint(16);
            // Six bits give at most 63, so the index needs no clamp here.
            ch[c].index = in->read_uint(6);
            *dst++ = static_cast<int16_t>(ch[c].sample);
        }
        for (int64_t f = 1; f < packet; ++f) {
            for (int c = 0; c < channels; ++c) {
                decode_code(ch[c], in->read_uint(code_bits), code_bits);
                *dst++ = static_cast<int16_t>(ch[c].sample);
            }
        }
        done += packet;
    }
    return static_cast<int>(frames);
}

// Replaces the buffer's content with the bytes up to the tag's end and returns how many came.
// Growing by chunks keeps a tag length larger than the real data from being allocated up front:
// 200000 bytes are read as 65536, 65536 and 68928. A short read ends the loop and the last resize
// trims the buffer.
int read_tag_rest(stream* in, membuf* out)
{
    const int64_t bytes = static_cast<int64_t>(in->get_tag_end_position()) - in->get_position();
    int64_t got = 0;
    out->resize(0);
    while (got < bytes) {
        // Chunks that double with what has come.
        const int64_t chunk = std::min<int64_t>(bytes - got, std::max<int64_t>(got, 1 << 16));
        out->resize(static_cast<int32_t>(got + chunk));
        const int n = in->read_bytes(static_cast<unsigned char*>(out->data()) + got, static_cast<int>(chunk));
        got += n;
        if (n < chunk)
            break;
    }
    out->resize(static_cast<int32_t>(got));
    return static_cast<int>(got);
}

void define_sound_loader(stream* in, int, movie_definition_sub* m)
{
    const int id = in->read_u16();
    int format = in->read_uint(4);
    const int rate = in->read_uint(2);
    const bool sample_16bit = in->read_uint(1) != 0;
    const bool stereo = in->read_uint(1) != 0;
    const uint32_t sample_count = static_cast<uint32_t>(in->read_u32());

    sound_handler* handler = get_installed_sound_handler();
    // Without a back end no sample is registered, which is why start_sound_loader stays quiet
    // about an unknown id in that case.
    if (!handler)
        return;

    int handler_id = -1;
    if (format == 1) {
        array<int16_t> samples;
        const int frames = decode_adpcm(in, sample_count, stereo, &samples);
        // The buffer dies at the end of this block, so the back end can use the pointer only
        // during the call. The size is in bytes, two per sample, while the count is in frames.
        // Decoded data goes out under format 7, as 16-bit data of format 3 does below.
        handler_id = handler->create_sound(samples.size() ? &samples[0] : nullptr, samples.size() * 2, frames, 7,
                                           get_sample_rate(rate), stereo);
    } else {
        membuf data;
        const int got = read_tag_rest(in, &data);
        if (format == 3 && sample_16bit)
            format = 7;
        // A count past the int range reaches the back end as the largest int,
        // never as a negative one.
        const int samples = sample_count > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int>(sample_count);
        handler_id =
            handler->create_sound(got ? data.data() : nullptr, got, samples, format, get_sample_rate(rate), stereo);
    }

    sound_sample* sample = new (swf::MEMHINT_DEFAULT) sound_sample(m->get_player());
    sample->m_sound_handler_id = handler_id;
    m->add_sound_sample(id, sample);
}

void start_sound_loader(stream* in, int, movie_definition_sub* m)
{
    const int sound_id = in->read_u16();
    sound_sample* sample = m->get_sound_sample(sound_id);
    if (!sample) {
        if (get_installed_sound_handler())
            log_error("start_sound_loader: sound_id %d is not defined\n", sound_id);
        return;
    }
    start_sound_tag* tag = new (swf::MEMHINT_DEFAULT) start_sound_tag;
    // The back end's id is fixed into the tag here, at load time; execute() does not consult the
    // sample again.
    tag->read(in, sample->m_sound_handler_id);
    m->add_execute_tag(tag);
}

// The flags come first, then the optional fields in a fixed order: in point, out point, loops,
// envelope.
void start_sound_tag::read(stream* in, int sound_handler_id)
{
    m_handler_id = static_cast<uint16_t>(sound_handler_id);
    in->read_uint(2);
    m_stop_playback = in->read_uint(1) != 0;
    in->read_uint(1); // no multiple
    const bool has_envelope = in->read_uint(1) != 0;
    const bool has_loops = in->read_uint(1) != 0;
    const bool has_out_point = in->read_uint(1) != 0;
    const bool has_in_point = in->read_uint(1) != 0;
    // The in and out points are not kept, but must be read so that the loop count and envelope are
    // found at their places.
    if (has_in_point)
        in->read_u32();
    if (has_out_point)
        in->read_u32();
    if (has_loops)
        m_loop_count = in->read_u16();
    if (has_envelope) {
        // Each point is 8 bytes: never more than the tag holds.
        const int64_t room = std::max(0, in->get_tag_end_position() - in->get_position());
        // The room was measured before the count byte is read. With 17 bytes left and a count of
        // 5, 17 / 8 allows 2 points.
        const int count = static_cast<int>(std::min<int64_t>(in->read_u8(), room / 8));
        m_envelopes.resize(count);
        for (int i = 0; i < count; ++i) {
            m_envelopes[i].m_mark44 = static_cast<uint32_t>(in->read_u32());
            m_envelopes[i].m_level0 = static_cast<uint16_t>(in->read_u16());
            m_envelopes[i].m_level1 = static_cast<uint16_t>(in->read_u16());
        }
    }
}

void start_sound_tag::execute(character*)
{
    // Looked up on each run, since the back end may have been removed or replaced after loading.
    sound_handler* handler = get_installed_sound_handler();
    if (!handler)
        return;
    if (m_stop_playback)
        handler->stop_sound(m_handler_id);
    else
        handler->play_sound(m_handler_id, m_loop_count);
}
} // namespace kxswf
