// Movie loading beside zlib: a generated movie of about 2 MB (placements,
// action blocks, lossless bitmaps, nested sprites, labels) loaded from
// memory as a plain and as a compressed file, against a one-shot inflate of
// the same body. Tags whose loaders are not in the library are skipped by
// the tag loop, as a movie's unknown tags are.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <zlib.h>

#include "kx_file.h"
#include "movie_def_impl.h"
#include "movie_library.h"
#include "player.h"
#include "ratio.h"
#include "smart_ptr.h"
#include "lib/swfwriter/SwfWriter.h"

namespace sw = swfwriter;

namespace
{
struct Sample
{
    sw::Bytes fws, cws, body, compressed_body;

    static const Sample& get()
    {
        static const Sample s = make();
        return s;
    }

    static Sample make()
    {
        sw::Movie m;
        m.frame = sw::Rect{0, 9600, 0, 6400};
        m.add(69, sw::file_attributes(0));
        m.add(2, sw::define_shape_rect(1, 2, sw::Rect{0, 400, 0, 400}, sw::Rgba{200, 10, 10, 255}));
        for (int b = 0; b < 200; ++b) {
            std::vector<uint32_t> pixels(64 * 64);
            for (std::size_t i = 0; i < pixels.size(); ++i)
                pixels[i] = 0xFF000000u | (static_cast<uint32_t>((i * 2654435761u + b * 97u) >> 8) & 0x00070F1Fu);
            m.add(36, sw::define_bits_lossless(100 + b, 36, 64, 64, pixels));
        }
        for (int s = 0; s < 50; ++s) {
            sw::Movie inner;
            sw::Placement p;
            p.id = 1;
            p.depth = 1;
            inner.add(26, sw::place_object_2(p));
            inner.show_frame();
            sw::Movie outer;
            outer.add(39, sw::define_sprite(1000 + s, 1, inner.tags()));
            outer.show_frame();
            m.add(39, sw::define_sprite(2000 + s, 1, outer.tags()));
        }
        sw::Actions a;
        a.constant_pool({"_root", "counter", "gotoAndPlay", "trace"});
        for (int i = 0; i < 12; ++i)
            a.push({sw::Actions::Push::constant(1), sw::Actions::Push::integer(i), sw::Actions::Push::dbl(i * 0.5)})
                .op(0x1D)
                .push({sw::Actions::Push::str("frame label text")})
                .trace();
        a.end();
        const sw::Bytes actions = sw::do_action(a);
        for (int f = 0; f < 1000; ++f) {
            if (f % 10 == 0)
                m.add(43, sw::frame_label("label" + std::to_string(f)));
            for (int k = 0; k < 10; ++k) {
                sw::Placement p;
                p.depth = k + 1;
                p.move = f > 0;
                p.id = f == 0 ? 1 : -1;
                p.has_matrix = true;
                p.matrix.tx = f * 20 + k;
                p.matrix.ty = k * 40;
                p.matrix.sx = 1.5;
                p.matrix.sy = 1.5;
                m.add(26, sw::place_object_2(p));
            }
            m.add(12, actions);
            m.show_frame();
        }
        m.end();
        Sample s;
        s.fws = m.fws();
        s.cws = m.cws();
        s.body = m.body();
        s.compressed_body.assign(s.cws.begin() + 8, s.cws.end());
        return s;
    }
};

const sw::Bytes* s_file = nullptr;

kxswf::kx_file* open_sample(const char*)
{
    return new kxswf::kx_file(kxswf::kx_file::memory_buffer, static_cast<int32_t>(s_file->size()),
                              const_cast<uint8_t*>(s_file->data()));
}

int load(const sw::Bytes& file)
{
    s_file = &file;
    kxswf::register_file_opener_callback(open_sample);
    kxswf::smart_ptr<kxswf::player> p = new kxswf::player;
    kxswf::movie_definition* m = p->create_movie("bench.swf");
    return static_cast<kxswf::movie_def_impl*>(m)->m_loading_frame;
}

uLongf inflate_body(const Sample& s, std::vector<uint8_t>* out)
{
    uLongf size = static_cast<uLongf>(out->size());
    uncompress(out->data(), &size, s.compressed_body.data(), static_cast<uLong>(s.compressed_body.size()));
    return size;
}

// Argument 0: the plain file, 1: the compressed one.
void BM_Load(benchmark::State& state)
{
    const Sample& s = Sample::get();
    const sw::Bytes& file = state.range(0) ? s.cws : s.fws;
    for (auto _ : state)
        benchmark::DoNotOptimize(load(file));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(s.body.size()));
}
BENCHMARK(BM_Load)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ZlibInflateBody(benchmark::State& state)
{
    const Sample& s = Sample::get();
    std::vector<uint8_t> out(s.body.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(inflate_body(s, &out));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(s.body.size()));
}
BENCHMARK(BM_ZlibInflateBody)->Unit(benchmark::kMillisecond);

// The lossless bitmaps' own zlib streams in the plain body: offset and
// length of each stream with the size of its pixels.
struct bitmap_stream
{
    std::size_t at, size, pixels;
};

std::vector<bitmap_stream> bitmap_streams(const sw::Bytes& body)
{
    std::vector<bitmap_stream> out;
    // Frame rectangle: 5 bits of field width, then four fields.
    const unsigned nbits = body[0] >> 3;
    std::size_t at = (5 + 4 * nbits + 7) / 8 + 4;
    while (at + 2 <= body.size()) {
        const unsigned header = body[at] | body[at + 1] << 8;
        at += 2;
        std::size_t length = header & 0x3f;
        if (length == 0x3f) {
            length = body[at] | body[at + 1] << 8 | body[at + 2] << 16 | static_cast<std::size_t>(body[at + 3]) << 24;
            at += 4;
        }
        const unsigned code = header >> 6;
        if ((code == 20 || code == 36) && length > 7 && body[at + 2] == 5) {
            const std::size_t w = body[at + 3] | body[at + 4] << 8;
            const std::size_t h = body[at + 5] | body[at + 6] << 8;
            out.push_back({at + 7, length - 7, w * h * 4});
        }
        at += length;
    }
    return out;
}

// What loading the compressed movie costs at the least: inflating its body,
// then inflating each lossless bitmap's pixels out of it. The bitmaps are
// compressed twice over, so the body's inflate alone is half the work.
void BM_InflateBodyAndBitmaps(benchmark::State& state)
{
    const Sample& s = Sample::get();
    const std::vector<bitmap_stream> streams = bitmap_streams(s.body);
    std::vector<uint8_t> body(s.body.size());
    std::size_t most = 0;
    for (const bitmap_stream& b : streams)
        most = std::max(most, b.pixels);
    std::vector<uint8_t> pixels(most);
    for (auto _ : state) {
        inflate_body(s, &body);
        for (const bitmap_stream& b : streams) {
            uLongf size = static_cast<uLongf>(b.pixels);
            uncompress(pixels.data(), &size, body.data() + b.at, static_cast<uLong>(b.size));
        }
        benchmark::DoNotOptimize(pixels.data());
    }
    if (streams.size() != 200)
        state.SkipWithError("the sample's bitmaps were not found");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(s.body.size()));
}
BENCHMARK(BM_InflateBodyAndBitmaps)->Unit(benchmark::kMillisecond);

QBX_RATIO("swf_load_cws", "BM_Load/1", "BM_ZlibInflateBody", 3);
QBX_RATIO("swf_load_fws", "BM_Load/0", "BM_ZlibInflateBody", 3);
// The compressed load over both of its inflates.
QBX_RATIO("swf_load_cws_over_floor", "BM_Load/1", "BM_InflateBodyAndBitmaps", 1.5);

} // namespace
