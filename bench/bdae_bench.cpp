// Loading a scene file: a generated 20 MB image with a million pointer
// fields (a skin of a million joint names), loaded and relocated streamed
// from the file and in place from memory, beside a plain read of the same
// file and a memcpy of its bytes.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/program/AppPath.h"
#include "lib/bdaewriter/BdaeImage.h"
#include "CMemoryReadFile.h"
#include "CResFileManager.h"
#include "IReadFile.h"
#include "ratio.h"

using namespace vdr;

namespace
{

// The benchmarks share one generated scene, built by whichever runs first and deleted at normal
// exit. Its constructor lays out the image, writes it to a temporary folder and makes that the
// application folder, so the streamed load can open the file by its bare name. Each benchmark
// fetches the scene before its timed loop, which keeps generation out of the figures. Both loads
// are rated against the plain read, while the memcpy is only reported.
const uint32_t JOINTS = 1000000;

//! The generated file, written once into a temporary application folder.
struct SceneFile
{
    SceneFile()
    {
        bdae::ImageBuilder b;
        const bdae::ImageBuilder::Ref root = b.addBlock(124, 4);
        b.setRoot(root);
        b.putPointer(root, b.addText("0,0,0,257"));
        const bdae::ImageBuilder::Ref controller = b.addBlock(12, 4);
        // The count sits at 84 and the pointer to the entries at 88; the skin pairs its joint
        // count and names the same way at 68 and 72.
        b.put32(root.at(84), 1);
        b.putPointer(root.at(88), controller);
        b.putPointer(controller.at(4), b.addText("skin"));
        const bdae::ImageBuilder::Ref skin = b.addBlock(116, 4);
        b.putPointer(controller.at(8), skin);
        // One 4-byte pointer slot per joint: name i goes at 4 * i, so the last one, 999,999,
        // starts at byte 3,999,996.
        const bdae::ImageBuilder::Ref joints = b.addBlock(4 * JOINTS, 4);
        b.put32(skin.at(68), JOINTS);
        b.putPointer(skin.at(72), joints);
        // Six characters of prefix, nine digits and the terminator fill the 16 bytes exactly;
        // snprintf would cut a longer name short.
        char name[16];
        for (uint32_t i = 0; i < JOINTS; ++i) {
            std::snprintf(name, sizeof(name), "joint_%09u", i);
            b.putPointer(joints.at(4 * i), b.addText(name));
        }
        bytes = b.build().bytes;

        // mkdtemp writes the chosen name over the X's, so this has to be a writable array, not a
        // pointer to a literal.
        char dir[] = "/tmp/qbx-bdae-bench-XXXXXX";
        if (!mkdtemp(dir))
            std::abort();
        folder = std::string(dir) + "/";
        SetAppPath(folder.c_str());
        std::FILE* f = std::fopen((folder + name_).c_str(), "wb");
        if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size())
            std::abort();
        std::fclose(f);
    }
    ~SceneFile()
    {
        // rmdir removes only an empty folder, so the file has to go first.
        std::remove((folder + name_).c_str());
        rmdir(folder.c_str());
    }

    std::vector<uint8_t> bytes;
    std::string folder;
    const char* name_ = "bench.bdae";
};

SceneFile& scene()
{
    static SceneFile s;
    return s;
}

void BM_LoadAndRelocateStreamed(benchmark::State& state)
{
    SceneFile& s = scene();
    collada::CResFileManager* cache = new (EMH_DEFAULT) collada::CResFileManager(nullptr);
    io::IReadFile* file = io::createReadFile(s.name_);
    for (auto _ : state) {
        // One file object serves all iterations, so it is rewound before each load.
        file->seek(0);
        collada::CResFile* loaded = cache->load(file, false, nullptr, false);
        if (!loaded)
            state.SkipWithError("the file does not load");
        benchmark::DoNotOptimize(loaded);
        cache->unload(s.name_, true);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(s.bytes.size()));
    file->drop();
    cache->drop();
}
BENCHMARK(BM_LoadAndRelocateStreamed)->Unit(benchmark::kMillisecond);

void BM_LoadAndRelocateInPlace(benchmark::State& state)
{
    SceneFile& s = scene();
    collada::CResFileManager* cache = new (EMH_DEFAULT) collada::CResFileManager(nullptr);
    std::vector<uint8_t> block(s.bytes.size());
    for (auto _ : state) {
        state.PauseTiming();
        // Relocating in place changes the block, so each iteration starts from a fresh copy of the
        // bytes, made while the clock is stopped.
        std::memcpy(block.data(), s.bytes.data(), block.size());
        io::IReadFile* file =
            new (EMH_DEFAULT) io::CMemoryReadFile(block.data(), static_cast<s32>(block.size()), s.name_, false);
        state.ResumeTiming();
        collada::CResFile* loaded = cache->load(file, false, nullptr, true);
        if (!loaded)
            state.SkipWithError("the file does not load");
        benchmark::DoNotOptimize(loaded);
        // The loaded resource lies in the block behind the file, so it is unloaded before the file
        // is dropped; both steps are timed.
        cache->unload(s.name_, true);
        file->drop();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(s.bytes.size()));
    cache->drop();
}
BENCHMARK(BM_LoadAndRelocateInPlace)->Unit(benchmark::kMillisecond);

void BM_PlainReadOfTheFile(benchmark::State& state)
{
    SceneFile& s = scene();
    // Allocated once, outside the loop: the timing covers opening, reading and closing, but no
    // allocation of the buffer.
    std::vector<uint8_t> block(s.bytes.size());
    const std::string path = s.folder + s.name_;
    for (auto _ : state) {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        const size_t n = std::fread(block.data(), 1, block.size(), f);
        std::fclose(f);
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(s.bytes.size()));
}
BENCHMARK(BM_PlainReadOfTheFile)->Unit(benchmark::kMillisecond);

void BM_MemcpyOfTheBytes(benchmark::State& state)
{
    SceneFile& s = scene();
    std::vector<uint8_t> block(s.bytes.size());
    for (auto _ : state) {
        std::memcpy(block.data(), s.bytes.data(), block.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(s.bytes.size()));
}
BENCHMARK(BM_MemcpyOfTheBytes)->Unit(benchmark::kMillisecond);
// The allowance is two plain reads: if reading takes 10 ms, a load may take 20 ms.
QBX_RATIO("bdae_load_streamed_vs_read", "BM_LoadAndRelocateStreamed", "BM_PlainReadOfTheFile", 2);
QBX_RATIO("bdae_load_in_place_vs_read", "BM_LoadAndRelocateInPlace", "BM_PlainReadOfTheFile", 2);

} // namespace
