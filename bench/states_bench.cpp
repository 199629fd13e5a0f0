// A frame of the in-match state (the simulation step with the camera
// direction, touches, pad, HUD settings and the play-over wait) beside the
// match manager's update alone, both on one headless match in the same
// loop, one after the other in every iteration. And the whole match loading
// state on the build's data set (QBX_DATA overrides it) with the game's
// device and driver (a display is needed: Xvfb will do) beside plain reads
// of every file of the data set that a load opened, as the C library saw the
// opens (the engine's files, the movies, sprite sheets and the font face).
#include <benchmark/benchmark.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdarg>
#include <cstring>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "data/ASprite.h"
#include "app/program/AppPath.h"
#include "app/Application.h"
#include "shell/CompositionRoot.h"
#include "states/GSGameLoading.h"
#include "IImage.h"
#include "ITexture.h"
#include "IVideoDriver.h"
#include "data/PyDataArrays.h"
#include "data/StringManager.h"
#include "VideruroDevice.h"
#include "vdrDevice.h"
#include "match/Ball.h"
#include "presentation/Camera.h"
#include "states/GSGameplay.h"
#include "match/GameplayManager.h"
#include "lib/headlessmatch/HeadlessTeams.h"
#include "app/program/Memory.h"
#include "app/StateMachine.h"
#include "states/StateRegistry.h"
#include "match/Team.h"
#include "DataFolder.h"
#include "PictureFloor.h"
#include "ratio.h"

static void BM_GameplayFrame(benchmark::State& state)
{
    HeadlessTeams match;
    std::string error;
    if (!match.Build(0, 1, 0, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    GameplayManager* gm = match.gm;
    gm->m_offence = 0;
    gm->m_defence = 1;
    gm->m_userSide = 0;
    gm->m_timer.StartPeriod(15 * 60000);
    if (!match.SetupPlay(0, 0, 20, 0)) {
        state.SkipWithError("the play cannot be set up");
        return;
    }
    gm->m_playKind = GameplayManager::KIND_SCRIMMAGE;
    gm->m_kickingKind = GameplayManager::KICKING_NONE;
    gm->m_playState = GameplayManager::PLAY_WAIT_SNAP;
    gm->m_resumeFromSave = true;
    Camera camera;
    gm->m_pCamera = &camera;

    Application* app = Application::GetInstance();
    StateMachine sm;
    app->m_stateMachine = &sm;
    app->m_dt = 33;
    app->m_dtScaled = 33;
    GSGameplay* play = gameNew<GSGameplay>();
    sm._pushState(play);
    sm.popState(); // the play-call screen it opened
    uint32_t frame = 0;

    using clock = std::chrono::steady_clock;
    double stateTime = 0, matchTime = 0;
    for (auto _ : state) {
        const auto t0 = clock::now();
        sm.update(0);
        sm.animate(0);
        const auto t1 = clock::now();
        ++frame;
        gm->Update({33, 33, frame, frame * 33}, false);
        gm->Animate();
        const auto t2 = clock::now();
        stateTime += std::chrono::duration<double>(t1 - t0).count();
        matchTime += std::chrono::duration<double>(t2 - t1).count();
        // Screens the state opens between plays close at once.
        while (sm.GetTop() != play && sm.popState()) {
        }
    }
    state.counters["state_ms"] = benchmark::Counter(stateTime * 1000 / static_cast<double>(state.iterations()));
    state.counters["match_ms"] = benchmark::Counter(matchTime * 1000 / static_cast<double>(state.iterations()));
    state.counters["state/match"] = benchmark::Counter(matchTime > 0 ? stateTime / matchTime : 0);
    while (sm.popState()) {
    }
    app->m_stateMachine = nullptr;
    gm->m_pCamera = nullptr;
}
BENCHMARK(BM_GameplayFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);
QBX_RATIO_COUNTER("gameplay_frame", "BM_GameplayFrame/iterations:3000", "state/match", 1.25);

namespace
{

//! Every file of the data set that a load opened, once each.
std::vector<std::string> g_loadedFiles;
//! While set, the opens below note the files of the data set.
bool g_tracing = false;
std::set<std::string> g_traced;

void noteOpen(const char* path)
{
    if (!g_tracing || !path)
        return;
    const std::string& data = BenchDataFolder();
    std::string full = path;
    if (full.empty() || full[0] != '/') {
        char cwd[4096];
        if (getcwd(cwd, sizeof cwd))
            full = std::string(cwd) + "/" + full;
    }
    if (full.compare(0, data.size(), data) == 0)
        g_traced.insert(full);
}

template <typename Fn>
Fn realFunction(const char* name)
{
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

} // namespace

// The C library's opens, seen by every part of the program (the engine, the
// movie player, the sprite loader, the font library) during a traced load.
extern "C" std::FILE* fopen(const char* path, const char* mode)
{
    static const auto real = realFunction<std::FILE* (*)(const char*, const char*)>("fopen");
    noteOpen(path);
    return real(path, mode);
}

extern "C" std::FILE* fopen64(const char* path, const char* mode)
{
    static const auto real = realFunction<std::FILE* (*)(const char*, const char*)>("fopen64");
    noteOpen(path);
    return real(path, mode);
}

namespace
{
//! The system open under that name, with the mode argument that only a
//! creating open passes.
int forwardOpen(int (*real)(const char*, int, ...), const char* path, int flags, va_list args)
{
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? static_cast<mode_t>(va_arg(args, int)) : 0;
    noteOpen(path);
    return real(path, flags, mode);
}
} // namespace

extern "C" int open(const char* path, int flags, ...)
{
    static const auto real = realFunction<int (*)(const char*, int, ...)>("open");
    va_list args;
    va_start(args, flags);
    const int fd = forwardOpen(real, path, flags, args);
    va_end(args);
    return fd;
}

extern "C" int open64(const char* path, int flags, ...)
{
    static const auto real = realFunction<int (*)(const char*, int, ...)>("open64");
    va_list args;
    va_start(args, flags);
    const int fd = forwardOpen(real, path, flags, args);
    va_end(args);
    return fd;
}

namespace
{

//! The real loader's steps, ending in a plain state instead of the match.
class BenchLoader : public IMatchLoader
{
public:
    explicit BenchLoader(IMatchLoader* real) : m_real(real) {}
    LoadResult LoadStage(const FrameTime& frame) override { return m_real->LoadStage(frame); }
    void SetupNewGame() override { m_real->SetupNewGame(); }
    bool PreloadPauseMenu() override { return m_real->PreloadPauseMenu(); }
    StateBase* NewGameplay() override { return gameNew<StateBase>(); }
    const char* FailedName() const override { return m_real->FailedName(); }

private:
    IMatchLoader* m_real;
};

//! Standard output into a file while it lives (the engine's lines about
//! every file it opens stay out of the report).
class StdoutTo
{
public:
    explicit StdoutTo(const char* path)
    {
        std::fflush(stdout);
        m_saved = dup(1);
        if (std::freopen(path, "w", stdout) == nullptr)
            m_saved = -1;
    }
    ~StdoutTo()
    {
        std::fflush(stdout);
        if (m_saved >= 0) {
            dup2(m_saved, 1);
            close(m_saved);
        }
    }

private:
    int m_saved = -1;
};

//! Updates of the loading state in one load, the last (the switch) included.
int g_loadFrames = 0;
//! Whether the driver makes mipmaps when a timed load begins (the match's
//! scenes turn them off, and a load after the first finds them off).
bool g_mipMapsInLoad = true;

//! The loader the loading state finds once the match is wired.
BenchLoader* g_benchLoader = nullptr;

//! The program's wiring of a match, with the loader above in place of the
//! program's own.
void wireBenchMatch()
{
    CompositionRoot::WireMatch();
    GSGameLoading::SetMatchLoader(g_benchLoader);
}

//! The device the game opens, made the application's; null (the benchmark
//! skipped) without a display.
vdr::VideruroDevice* openGameDevice(benchmark::State& state)
{
    vdr::VideruroDevice* device = vdr::createDevice(vdr::video::EDT_OGLES, vdr::core::dimension2d<vdr::s32>(320, 480),
                                                    16, false, false, false, nullptr);
    if (!device)
        state.SkipWithError("no display for the game's device");
    Application::GetInstance()->m_device = device;
    return device;
}

//! One match through the loading state, from its first update to the switch.
void loadOnce(StateMachine& sm)
{
    GameplayManager::GetInstance()->SetGameParameters(0, 1, 0, 0, GameplayManager::MODE_SINGLE);
    GSGameLoading* loading = gameNew<GSGameLoading>();
    sm._pushState(loading);
    int frames = 0;
    for (; sm.GetTop() == loading && frames < 1000; ++frames)
        sm.update(0);
    g_loadFrames = frames;
}

void unload(StateMachine& sm)
{
    while (sm.popState()) {
    }
    GameplayManager::GetInstance()->Unload();
    StateRegistry::UnwireMatch();
}

} // namespace

static void BM_GameLoading(benchmark::State& state)
{
    std::ifstream probe(BenchDataFolder() + "Res.array");
    if (!probe) {
        state.SkipWithError(("no data set in " + BenchDataFolder() + " (build qbx_data)").c_str());
        return;
    }
    SetAppPath(BenchDataFolder().c_str());
    vdr::VideruroDevice* device = openGameDevice(state);
    if (!device)
        return;
    Application* app = Application::GetInstance();
    PyDataArrays* tables = new PyDataArrays(nullptr, nullptr);
    while (tables->load() == 0) {
    }
    StringManager* strings = new StringManager();
    app->m_stringManager = strings;
    StateMachine sm;
    app->m_stateMachine = &sm;
    BenchLoader loader(&CompositionRoot::Loader());
    g_benchLoader = &loader;
    StateRegistry::SetMatchWiring(&wireBenchMatch, &CompositionRoot::UnwireMatch);

    // A first load fills the caches that last from match to match (textures
    // of the HUD and the stadium selectors); the second, like every timed
    // one, names the files a load reads.
    g_loadedFiles.clear();
    {
        StdoutTo quiet("/dev/null");
        loadOnce(sm);
        unload(sm);
        g_traced.clear();
        g_mipMapsInLoad = device->getVideoDriver()->getOption(vdr::video::EDO_CREATE_MIP_MAPS);
        g_tracing = true;
        loadOnce(sm);
        g_tracing = false;
        unload(sm);
    }
    g_loadedFiles.assign(g_traced.begin(), g_traced.end());
    if (std::getenv("QBX_BENCH_LIST_FILES")) {
        for (const std::string& path : g_loadedFiles)
            std::fprintf(stderr, "loaded %s\n", path.c_str());
        std::fprintf(stderr, "frames %d\n", g_loadFrames);
    }

    {
        StdoutTo quiet("/dev/null");
        for (auto _ : state) {
            loadOnce(sm);
            state.PauseTiming();
            unload(sm);
            state.ResumeTiming();
        }
    }
    state.counters["files"] = benchmark::Counter(static_cast<double>(g_loadedFiles.size()));
    StateRegistry::SetMatchWiring(nullptr, nullptr);
    g_benchLoader = nullptr;
    app->m_stateMachine = nullptr;
    app->m_stringManager = nullptr;
    delete strings;
    delete tables;
    app->m_device = nullptr;
    device->drop();
}

namespace
{
//! Open, size, read whole, close: all a loader needs of the system. False
//! when the file does not open.
bool readWhole(const std::string& path, std::vector<char>& bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    std::fseek(f, 0, SEEK_END);
    const long size = std::ftell(f);
    std::fseek(f, 0, SEEK_SET);
    bytes.resize(size > 0 ? static_cast<size_t>(size) : 0);
    benchmark::DoNotOptimize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
    return true;
}
} // namespace

static void BM_GameLoadingPlainReads(benchmark::State& state)
{
    if (g_loadedFiles.empty()) {
        state.SkipWithError("the loading benchmark named no files");
        return;
    }
    std::vector<char> bytes;
    for (auto _ : state)
        for (const std::string& path : g_loadedFiles) {
            readWhole(path, bytes);
            benchmark::ClobberMemory();
        }
    state.counters["files"] = benchmark::Counter(static_cast<double>(g_loadedFiles.size()));
}

namespace
{
bool endsWith(const std::string& text, const char* tail)
{
    const size_t n = std::strlen(tail);
    return text.size() >= n && text.compare(text.size() - n, n, tail) == 0;
}
} // namespace

// The least a load of these files can cost: the same plain reads, and the
// pictures among them decoded (the loading picture, the HUD's icons and the
// scene's palette by the image library; the team and stadium pictures' packets
// expanded), nothing built, nothing uploaded.
static void BM_GameLoadingReadsAndPictures(benchmark::State& state)
{
    if (g_loadedFiles.empty()) {
        state.SkipWithError("the loading benchmark named no files");
        return;
    }
    std::vector<char> bytes;
    std::vector<unsigned char> pixels;
    double decoded = 0;
    for (auto _ : state) {
        decoded = 0;
        for (const std::string& path : g_loadedFiles) {
            if (!readWhole(path, bytes))
                continue;
            if ((endsWith(path, ".png") && qbxbench::decodePng(bytes, pixels)) ||
                (endsWith(path, ".tga") && qbxbench::decodeTga(bytes, pixels))) {
                decoded += static_cast<double>(pixels.size());
                benchmark::DoNotOptimize(pixels.data());
            }
            benchmark::ClobberMemory();
        }
    }
    state.counters["pixel_bytes"] = benchmark::Counter(decoded);
}

// The least the load itself must do, straight through the game's driver:
// - the reads and picture decoding above;
// - a texture made of every picture (the load makes one of each: the loading
//   tip, the HUD's icons, the scene's palette, the team and stadium pictures),
//   uploaded from the decoded pixels in the picture's own size and format,
//   with mipmaps as the load makes them;
// - the load's frames: one for every update that draws (a cell of the loading
//   picture inside a 2D begin and end, as the HUD draws the loading animation,
//   with no scene begun, as in the load) and the black frame that presents
//   them when the load ends.
// Nothing of the match, its scene or its menus is built. The textures are
// released outside the timing, as the match is unloaded outside it above.
static void BM_GameLoadingLeastWork(benchmark::State& state)
{
    if (g_loadedFiles.empty() || g_loadFrames < 1) {
        state.SkipWithError("the loading benchmark named no files");
        return;
    }
    vdr::VideruroDevice* device = openGameDevice(state);
    if (!device)
        return;
    Application* app = Application::GetInstance();
    vdr::video::IVideoDriver* driver = device->getVideoDriver();
    driver->setOption(vdr::video::EDO_CREATE_MIP_MAPS, g_mipMapsInLoad);
    std::vector<char> bytes;
    std::vector<unsigned char> pixels;
    std::vector<vdr::video::ITexture*> textures;
    // A loading frame draws one frame of the loading sprite's animation: one
    // cell of its size from the picture.
    vdr::core::rect<vdr::s32> cell;
    for (const std::string& path : g_loadedFiles)
        if (endsWith(path, "loading_tip.bsprite") && readWhole(path, bytes)) {
            const ASprite sprite(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            const int32_t frame = sprite.GetFrameFromAFrame(1, 0);
            cell = vdr::core::rect<vdr::s32>(0, 0, sprite.GetFrameWidth(frame), sprite.GetFrameHeight(frame));
        }
    for (auto _ : state) {
        const vdr::video::ITexture* loadingPicture = nullptr;
        for (const std::string& path : g_loadedFiles) {
            if (!readWhole(path, bytes))
                continue;
            qbxbench::Picture picture;
            if (!(endsWith(path, ".png") && qbxbench::decodePng(bytes, pixels, &picture)) &&
                !(endsWith(path, ".tga") && qbxbench::decodeTga(bytes, pixels, &picture))) {
                benchmark::ClobberMemory();
                continue;
            }
            vdr::video::IImage* image = driver->createImageFromData(
                picture.alpha ? vdr::video::ECF_A8R8G8B8 : vdr::video::ECF_R8G8B8,
                vdr::core::dimension2d<vdr::s32>(picture.width, picture.height), pixels.data(), true, false);
            vdr::video::ITexture* texture = driver->addTexture(("least work/" + path).c_str(), image);
            image->drop();
            if (!texture)
                continue;
            textures.push_back(texture);
            if (path.find("loading_tip") != std::string::npos)
                loadingPicture = texture;
        }
        if (loadingPicture)
            for (int frame = 1; frame < g_loadFrames; ++frame) {
                driver->beginScene2D(true);
                driver->draw2DImage(loadingPicture, vdr::core::position2d<vdr::s32>(0, 0), cell, nullptr,
                                    vdr::video::SColor(255, 255, 255, 255), true);
                driver->endScene2D();
            }
        GSGameLoading::BlackFrame();
        state.PauseTiming();
        for (vdr::video::ITexture* texture : textures)
            driver->removeTexture(texture);
        textures.clear();
        state.ResumeTiming();
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(g_loadFrames));
    app->m_device = nullptr;
    device->drop();
}

BENCHMARK(BM_GameLoading)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_GameLoadingPlainReads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameLoadingReadsAndPictures)->Unit(benchmark::kMillisecond);
QBX_RATIO("game_loading", "BM_GameLoading/iterations:10", "BM_GameLoadingPlainReads", 3.0);
// Reading the files and decoding their pictures, with nothing else a load
// does, against the same goal: no load of these files can come in below it.
QBX_RATIO("game_loading_floor", "BM_GameLoadingReadsAndPictures", "BM_GameLoadingPlainReads", 3.0);
// The load against that floor.
QBX_RATIO("game_loading_over_floor", "BM_GameLoading/iterations:10", "BM_GameLoadingReadsAndPictures", 2.0);
// The load against the least it must do (reads, decoding, uploads, frames).
BENCHMARK(BM_GameLoadingLeastWork)->Unit(benchmark::kMillisecond);
QBX_RATIO("game_loading_over_least_work", "BM_GameLoading/iterations:10", "BM_GameLoadingLeastWork", 1.5);
