// Decoding through the engine's PNG and JPEG loaders beside the simplest
// decode of libpng and libjpeg themselves with the same settings, in one run
// (the loaders' time over the libraries'), and the TGA run-length decode in
// MB/s: once as a game loads a texture (fresh buffers, whose first touch
// costs page faults) and once with warm buffers, beside a copy of the
// decoded bytes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <memory>
#include <vector>

#include <jpeglib.h>
#include <png.h>

#include "CImage.h"
#include "CImageLoaderJPG.h"
#include "CImageLoaderPNG.h"
#include "CImageLoaderTGA.h"
#include "CImageWriterJPG.h"
#include "CImageWriterPNG.h"
#include "ratio.h"

using namespace vdr;
using namespace vdr::video;

namespace
{

const s32 SIZE = 1024;

class MemoryWriteFile : public io::IWriteFile
{
public:
    s32 write(const void* buffer, u32 size) override
    {
        Data.insert(Data.end(), static_cast<const u8*>(buffer), static_cast<const u8*>(buffer) + size);
        return static_cast<s32>(size);
    }
    bool seek(s32, bool) override { return false; }
    s32 getPos() const override { return static_cast<s32>(Data.size()); }
    const c8* getFileName() const override { return "bench"; }
    std::vector<u8> Data;
};

// A photo-like test picture: gradients with a little texture.
CImage* makePicture()
{
    CImage* img = new (EMH_DEFAULT) CImage(ECF_R8G8B8, core::dimension2d<s32>(SIZE, SIZE));
    u32 seed = 12345;
    for (s32 y = 0; y < SIZE; ++y)
        for (s32 x = 0; x < SIZE; ++x) {
            seed = seed * 1103515245 + 12345;
            const u32 noise = (seed >> 16) & 15;
            img->setPixel(x, y, SColor(255, (x / 4 + noise) & 255, (y / 4 + noise) & 255, ((x + y) / 8) & 255));
        }
    return img;
}

std::vector<u8> encode(IImageWriter* writer, IImage* image, u32 param)
{
    MemoryWriteFile file;
    writer->writeImage(&file, image, param);
    writer->drop();
    return file.Data;
}

// A 32-bit run-length TGA of flat spans and noise, as game textures are.
std::vector<u8> makeTgaRle()
{
    std::vector<u8> f = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, SIZE & 255, SIZE >> 8, SIZE & 255, SIZE >> 8, 32, 0x28};
    u32 seed = 777;
    for (s32 y = 0; y < SIZE; ++y) {
        s32 x = 0;
        while (x < SIZE) {
            seed = seed * 1103515245 + 12345;
            const s32 n = 1 + static_cast<s32>((seed >> 16) % 128);
            const s32 count = n < SIZE - x ? n : SIZE - x;
            if ((seed >> 8) & 1) {
                f.push_back(static_cast<u8>(0x80 | (count - 1)));
                f.insert(f.end(), {static_cast<u8>(seed), static_cast<u8>(y), static_cast<u8>(x), 255});
            } else {
                f.push_back(static_cast<u8>(count - 1));
                for (s32 i = 0; i < count; ++i)
                    f.insert(f.end(), {static_cast<u8>(i), static_cast<u8>(y), static_cast<u8>(x), 255});
            }
            x += count;
        }
    }
    return f;
}

struct Fixtures
{
    Fixtures()
    {
        CImage* picture = makePicture();
        png = encode(createImageWriterPNG(), picture, 0);
        jpeg = encode(createImageWriterJPG(), picture, 90);
        picture->drop();
        tga = makeTgaRle();
    }
    std::vector<u8> png, jpeg, tga;
};

const Fixtures& fixtures()
{
    static Fixtures f;
    return f;
}

size_t loadOurs(IImageLoader* loader, const std::vector<u8>& bytes)
{
    io::IReadFile* file = io::createMemoryReadFile(bytes.data(), static_cast<s32>(bytes.size()), "bench", false);
    IImage* image = loader->loadImage(file);
    file->drop();
    const size_t n = image ? image->getImageDataSizeInBytes() : 0;
    if (image)
        image->drop();
    return n;
}

size_t loadLibpng(const std::vector<u8>& bytes)
{
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return 0;
    image.format = PNG_FORMAT_RGB;
    const size_t size = PNG_IMAGE_SIZE(image);
    std::unique_ptr<u8[]> pixels(new u8[size]);
    png_image_finish_read(&image, nullptr, pixels.get(), 0, nullptr);
    return size;
}

size_t loadLibjpeg(const std::vector<u8>& bytes)
{
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, bytes.data(), bytes.size());
    jpeg_read_header(&cinfo, TRUE);
    // The loader's decoder settings.
    cinfo.out_color_space = JCS_RGB;
    cinfo.out_color_components = 3;
    cinfo.do_fancy_upsampling = FALSE;
    jpeg_start_decompress(&cinfo);
    const size_t pitch = static_cast<size_t>(cinfo.output_width) * cinfo.output_components;
    const size_t size = pitch * cinfo.output_height;
    std::unique_ptr<u8[]> pixels(new u8[size]);
    std::unique_ptr<JSAMPROW[]> rows(new JSAMPROW[cinfo.output_height]);
    for (JDIMENSION y = 0; y < cinfo.output_height; ++y)
        rows[y] = pixels.get() + y * pitch;
    while (cinfo.output_scanline < cinfo.output_height)
        jpeg_read_scanlines(&cinfo, &rows[cinfo.output_scanline], cinfo.output_height - cinfo.output_scanline);
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return size;
}

// Times both decoders alternately in every iteration and reports the
// loader's time over the library's.
template <class Ours, class Peer>
void compare(benchmark::State& state, Ours ours, Peer peer)
{
    using clock = std::chrono::steady_clock;
    double oursTime = 0, peerTime = 0;
    for (auto _ : state) {
        const auto t0 = clock::now();
        benchmark::DoNotOptimize(ours());
        const auto t1 = clock::now();
        benchmark::DoNotOptimize(peer());
        const auto t2 = clock::now();
        oursTime += std::chrono::duration<double>(t1 - t0).count();
        peerTime += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["ours_ms"] = benchmark::Counter(oursTime * 1000 / state.iterations());
    state.counters["library_ms"] = benchmark::Counter(peerTime * 1000 / state.iterations());
    state.counters["ours/library"] = benchmark::Counter(peerTime > 0 ? oursTime / peerTime : 0);
}

} // namespace

static void PngDecode_1024(benchmark::State& state)
{
    IImageLoader* loader = createImageLoaderPNG();
    const std::vector<u8>& png = fixtures().png;
    compare(
        state, [&] { return loadOurs(loader, png); }, [&] { return loadLibpng(png); });
    loader->drop();
}
BENCHMARK(PngDecode_1024)->Unit(benchmark::kMillisecond);
QBX_RATIO_COUNTER("png_decode", "PngDecode_1024", "ours/library", 1.05);

static void JpegDecode_1024(benchmark::State& state)
{
    IImageLoader* loader = createImageLoaderJPG();
    const std::vector<u8>& jpeg = fixtures().jpeg;
    compare(
        state, [&] { return loadOurs(loader, jpeg); }, [&] { return loadLibjpeg(jpeg); });
    loader->drop();
}
BENCHMARK(JpegDecode_1024)->Unit(benchmark::kMillisecond);
QBX_RATIO_COUNTER("jpeg_decode", "JpegDecode_1024", "ours/library", 1.05);

static void decodeTga(benchmark::State& state)
{
    IImageLoader* loader = createImageLoaderTGA();
    const std::vector<u8>& tga = fixtures().tga;
    benchmark::DoNotOptimize(loadOurs(loader, tga));
    size_t bytes = 0;
    for (auto _ : state)
        bytes += loadOurs(loader, tga);
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    loader->drop();
}

static void TgaRleDecode_1024(benchmark::State& state)
{
    decodeTga(state);
}
BENCHMARK(TgaRleDecode_1024)->Unit(benchmark::kMillisecond);

// The same decode with warm buffers: the C library keeps freed blocks of any
// size instead of returning them to the system, so each decode reuses pages
// already mapped. This setting stays for the rest of the run, so the
// first-touch variant above is registered (and runs) first.
static void TgaRleDecodeWarm_1024(benchmark::State& state)
{
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    decodeTga(state);
}
BENCHMARK(TgaRleDecodeWarm_1024)->Unit(benchmark::kMillisecond);

// The floor: copying the decoded pixels once, between warm buffers.
static void TgaPixelCopy_1024(benchmark::State& state)
{
    std::vector<u8> from(static_cast<size_t>(SIZE) * SIZE * 4, 1), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(from.size()));
}
BENCHMARK(TgaPixelCopy_1024)->Unit(benchmark::kMillisecond);
// The fresh-buffer run has no ratio: its time is mostly the system mapping
// and zeroing new pages, not the decoder.
QBX_RATIO("tga_decode_warm_buffers", "TgaRleDecodeWarm_1024", "TgaPixelCopy_1024", 4);
