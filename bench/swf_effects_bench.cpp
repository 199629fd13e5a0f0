// The movie player's effects beside their peers and floors:
// - ADPCM sound decoding (DefineSound format 1) against libavcodec's
//   adpcm_swf decoder on the same packet (goal: at least half its samples/s);
// - the horizontal blur pass at radius 4 over a 4-byte raster against a
//   memcpy of the same bytes (goal: at least a tenth of its MB/s);
// - a morph shape drawn with a changing ratio (a new mesh each frame) against
//   the same morph drawn still (its cached mesh), on a recording handler.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
}

#include "RecordingRenderHandler.h"
#include "lib/swfwriter/SwfWriter.h"
#include "character.h"
#include "filter.h"
#include "filter_engine.h"
#include "kx_file.h"
#include "morph2_character_def.h"
#include "player.h"
#include "ratio.h"
#include "sound_tags.h"
#include "stream.h"

namespace sw = swfwriter;

namespace
{
// A frame is one sample for each channel, so a pass decodes 44100 * 2 = 88200 samples; both
// decoders report that figure as items.
constexpr int kFrames = 44100; // one second of stereo sound
constexpr bool kStereo = true;

// A stereo ADPCM stream of 4-bit codes from a seeded generator.
const std::vector<uint8_t>& adpcm_data()
{
    // Built once from a fixed seed, so both decoders get the same bytes and generating them stays
    // out of their loops.
    static const std::vector<uint8_t> data = [] {
        sw::BitWriter w;
        // The stream opens with a 2-bit field holding the code width less two: 2 means the 4-bit
        // codes written below.
        w.ub(2, 2);
        srand(11);
        for (int done = 0; done < kFrames;) {
            // Packets hold at most 4096 frames: 44100 frames make ten full packets and a last one
            // of 3140.
            const int packet = std::min(4096, kFrames - done);
            for (int c = 0; c < 2; ++c) {
                // Each packet restarts both channels with a raw 16-bit sample (-1000 to 999) and a
                // 6-bit step index (0 to 39). That sample is the packet's first frame, so the
                // codes start at f = 1.
                w.sb(rand() % 2000 - 1000, 16);
                w.ub(static_cast<uint32_t>(rand() % 40), 6);
            }
            for (int f = 1; f < packet; ++f)
                for (int c = 0; c < 2; ++c)
                    w.ub(static_cast<uint32_t>(rand() & 15), 4);
            done += packet;
        }
        return w.data();
    }();
    return data;
}

void BM_AdpcmPlayer(benchmark::State& state)
{
    // The tag body is the bare ADPCM bits, without a sound id, format or sample count:
    // decode_adpcm is called directly and gets the frame count and stereo flag as arguments.
    std::vector<uint8_t> tag = sw::tag(14, adpcm_data(), true);
    kxswf::array<int16_t> out;
    for (auto _ : state) {
        // Decoding uses up the stream, so each iteration opens a new one over the same bytes; this
        // small setup is timed too.
        kxswf::kx_file file(kxswf::kx_file::memory_buffer, static_cast<int32_t>(tag.size()), tag.data());
        kxswf::stream in(&file);
        in.open_tag();
        const int frames = kxswf::decode_adpcm(&in, kFrames, kStereo, &out);
        if (frames != kFrames)
            state.SkipWithError("short decode");
        // An empty result has no element 0 to take the address of.
        benchmark::DoNotOptimize(out.size() ? &out[0] : nullptr);
    }
    state.SetItemsProcessed(state.iterations() * kFrames * 2);
}
BENCHMARK(BM_AdpcmPlayer);

void BM_AdpcmLibavcodec(benchmark::State& state)
{
    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_ADPCM_SWF);
    AVCodecContext* ctx = codec ? avcodec_alloc_context3(codec) : nullptr;
    // Covers both a libavcodec built without this decoder and a failed allocation; nothing needs
    // freeing yet.
    if (!ctx) {
        state.SkipWithError("no adpcm_swf decoder");
        return;
    }
    // The stream carries no channel count that the decoder could read, so the layout has to be set
    // before avcodec_open2.
    av_channel_layout_default(&ctx->ch_layout, 2);
    ctx->sample_rate = 44100;
    if (avcodec_open2(ctx, codec, nullptr) < 0) {
        state.SkipWithError("decoder does not open");
        avcodec_free_context(&ctx);
        return;
    }
    const std::vector<uint8_t>& data = adpcm_data();
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    // av_new_packet also allocates the padding that libavcodec requires after the data, which the
    // vector does not promise.
    av_new_packet(packet, static_cast<int>(data.size()));
    for (auto _ : state) {
        std::memcpy(packet->data, data.data(), data.size());
        int got = 0;
        if (avcodec_send_packet(ctx, packet) < 0)
            state.SkipWithError("send failed");
        // One packet may come back as several frames, so they are drained until the decoder wants
        // more input. nb_samples counts per channel, which is why the sum is compared with kFrames
        // and not twice that.
        while (avcodec_receive_frame(ctx, frame) == 0)
            got += frame->nb_samples;
        if (got != kFrames)
            state.SkipWithError("short decode");
    }
    state.SetItemsProcessed(state.iterations() * kFrames * 2);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&ctx);
}
BENCHMARK(BM_AdpcmLibavcodec);

constexpr int kBlurW = 512, kBlurH = 256;

std::vector<uint8_t> blur_source()
{
    // Four bytes a pixel with no row padding: 512 * 256 * 4 = 524288 bytes, the amount both the
    // blur and the memcpy count per iteration.
    std::vector<uint8_t> px(static_cast<size_t>(kBlurW) * kBlurH * 4);
    srand(5);
    for (uint8_t& b : px)
        b = static_cast<uint8_t>(rand());
    return px;
}

void BM_BlurRadius4(benchmark::State& state)
{
    std::vector<uint8_t> src = blur_source(), dst(src.size());
    kxswf::filter f;
    f.m_id = kxswf::filter::BLUR;
    // Only the horizontal radius is set, as only the horizontal pass runs.
    f.m_blur_x = 4;
    kxswf::filter_engine::params p;
    p.m_filter = &f;
    for (kxswf::filter_engine::raster* r : {&p.m_src, &p.m_dst}) {
        r->m_width = kBlurW;
        r->m_height = kBlurH;
        r->m_pitch = kBlurW * 4;
        r->m_bpp = 4;
    }
    p.m_src.m_data = src.data();
    p.m_dst.m_data = dst.data();
    for (auto _ : state) {
        kxswf::filter_engine::apply_blur_h(p);
        benchmark::DoNotOptimize(dst.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(src.size()));
}
BENCHMARK(BM_BlurRadius4);

void BM_MemcpyFloor(benchmark::State& state)
{
    std::vector<uint8_t> src = blur_source(), dst(src.size());
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), src.size());
        benchmark::DoNotOptimize(dst.data());
        // Makes the copied bytes count as observed, so the compiler can't drop the memcpy.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(src.size()));
}
BENCHMARK(BM_MemcpyFloor);

// A morph between two circles of curved edges, read from its tag.
struct MorphFixture
{
    // Members are destroyed in reverse order, so the player outlives the definition made with its
    // pointer and the instance made from that.
    kxswf::smart_ptr<kxswf::player> p = new kxswf::player;
    kxswf::smart_ptr<kxswf::morph2_character_def> def;
    kxswf::smart_ptr<kxswf::character> inst;

    MorphFixture()
    {
        // Returns only the shape records, without the id, bounds and styles before them. The same
        // shape is built with and without circles; both share that prefix, and the empty one ends
        // in two bytes of its own records: the bit counts and the padded end record. If the empty
        // body has 20 bytes, the full one is cut at byte 18. Bounds and fill must stay equal in
        // both, or the cut lands in the wrong place.
        auto records = [](int32_t r) {
            auto shape = [r](bool draw) {
                sw::ShapeBuilder b(32, sw::Rect{0, 8000, 0, 8000});
                b.add_fill(sw::Rgba{255, 0, 0, 255});
                if (draw)
                    for (int i = 0; i < 6; ++i)
                        b.circle(4000, 4000, r - i * 300, 1, 0, 0, i & 1);
                return b.body(1);
            };
            const std::vector<uint8_t> empty = shape(false), full = shape(true);
            return std::vector<uint8_t>(full.begin() + static_cast<std::ptrdiff_t>(empty.size() - 2), full.end());
        };
        // The body follows the DefineMorphShape layout: id, start and end bounds, edge offset, one
        // solid fill with its start and end colours, no line styles, then the start and end
        // records.
        sw::BitWriter w;
        w.u16(1);
        w.rect(sw::Rect{0, 8000, 0, 8000});
        w.rect(sw::Rect{0, 8000, 0, 8000});
        const std::vector<uint8_t> start = records(3800), end = records(2000);
        w.u32(0);
        w.u8(1);
        w.u8(0x00);
        w.rgba(sw::Rgba{255, 0, 0, 255});
        w.rgba(sw::Rgba{0, 0, 255, 255});
        w.u8(0);
        w.bytes(start);
        w.bytes(end);
        std::vector<uint8_t> tag = sw::tag(46, w.data(), true);
        kxswf::kx_file file(kxswf::kx_file::memory_buffer, static_cast<int32_t>(tag.size()), tag.data());
        kxswf::stream in(&file);
        in.open_tag();
        // Takes the character id off the stream, because read() is to begin at the bounds.
        in.read_u16();
        def = new kxswf::morph2_character_def(p.get_ptr());
        def->read(&in, 46, true, nullptr);
        inst = def->create_character_instance(nullptr, 1);
    }
};

void BM_MorphChangingRatio(benchmark::State& state)
{
    kxswftest::RecordingRenderHandler handler;
    MorphFixture m;
    int frame = 0;
    for (auto _ : state) {
        // Steps through 0.00 to 0.99 and wraps to 0, so two successive frames never share a ratio.
        m.inst->set_ratio(static_cast<float>(frame++ % 100) / 100.0f);
        m.def->display(m.inst.get_ptr());
        // Drops what the frame recorded, so the record does not grow with the iteration count.
        handler.clear();
    }
}
BENCHMARK(BM_MorphChangingRatio);

void BM_MorphStill(benchmark::State& state)
{
    kxswftest::RecordingRenderHandler handler;
    MorphFixture m;
    // Set once before the loop, so the ratio stays the same from one display to the next.
    m.inst->set_ratio(0.5f);
    for (auto _ : state) {
        m.def->display(m.inst.get_ptr());
        handler.clear();
    }
}
BENCHMARK(BM_MorphStill);
} // namespace

// Each pair handles equal amounts per iteration, so a goal of 2.0 in time means at least half the
// peer's rate.
QBX_RATIO("adpcm_decode", "BM_AdpcmPlayer", "BM_AdpcmLibavcodec", 2.0);
QBX_RATIO("blur_radius4", "BM_BlurRadius4", "BM_MemcpyFloor", 10.0);
// Tessellating every frame against drawing a kept mesh: reported; a frame
// that re-tessellates is expected to cost many times a still one.
QBX_RATIO("morph_changing_ratio", "BM_MorphChangingRatio", "BM_MorphStill", 1000.0);
