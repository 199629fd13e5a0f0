// The game's data set: start-up (tables, string sheets, sprite sheets and
// their pictures, the resource list) and one match load (the six player
// scenes, the 21 animation libraries, a stadium, the ball, two kits and the
// markers' pictures) through the game's own readers, each beside plain reads
// of the same files in the same run. Without a display: pictures are decoded,
// not uploaded. The folder is the build's data set (QBX_DATA overrides it).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/ASprite.h"
#include "presentation/AnimatedModelScene.h"
#include "app/program/AppPath.h"
#include "CImageLoaderPNG.h"
#include "CImageLoaderTGA.h"
#include "CMemoryReadFile.h"
#include "CResFile.h"
#include "CResFileManager.h"
#include "app/FileManager.h"
#include "IImage.h"
#include "data/PyDataArrays.h"
#include "data/StringManager.h"
#include "DataFolder.h"
#include "PictureFloor.h"
#include "ratio.h"

namespace
{
constexpr double GOAL = 4.0;

std::vector<uint8_t> readFile(const std::string& name)
{
    std::ifstream in(BenchDataFolder() + name, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

const char* const SPRITES[] = {"font_med",         "maneuver_icons", "playbook_module", "splash",
                               "exhibition_logos", "mini_logos",     "loading_tip",     "gamepad"};
const char* const SHEETS[] = {"menu.english", "role.english", "misc.english"};
const char* const TABLES[] = {"Gameplay_pyarray.bin",  "Menu_pyarray.bin",     "Playbook_pyarray.bin",
                              "Playbook2_pyarray.bin", "Schedule_pyarray.bin", "Stats_pyarray.bin",
                              "Res_pyarray.bin"};
const char* const PICTURES[] = {"hawks_home.tga", "otters_away.tga",  "stadium_logo_hawks.tga",
                                "shadow.tga",     "arrow.tga",        "arrow2.tga",
                                "target.tga",     "scene_palette.png"};

std::vector<std::string> startUpFiles()
{
    std::vector<std::string> files(std::begin(TABLES), std::end(TABLES));
    files.insert(files.end(), std::begin(SHEETS), std::end(SHEETS));
    for (const char* s : SPRITES) {
        files.push_back(std::string(s) + ".bsprite");
        if (std::strcmp(s, "loading_tip") != 0)
            files.push_back(std::string(s) + ".png");
    }
    files.push_back("Res.array");
    return files;
}

std::vector<std::string> matchFiles()
{
    std::vector<std::string> files(std::begin(AnimatedModelScene::s_modelsFilename),
                                   std::end(AnimatedModelScene::s_modelsFilename));
    files.insert(files.end(), std::begin(AnimatedModelScene::s_mixerFilename),
                 std::end(AnimatedModelScene::s_mixerFilename));
    files.push_back("stadium_alpha_day.bdae");
    files.push_back("ball.bdae");
    files.insert(files.end(), std::begin(PICTURES), std::end(PICTURES));
    return files;
}

bool decodePicture(const std::string& name, const std::vector<uint8_t>& bytes)
{
    const bool png = name.compare(name.size() - 4, 4, ".png") == 0;
    vdr::video::IImageLoader* loader = png ? vdr::video::createImageLoaderPNG() : vdr::video::createImageLoaderTGA();
    vdr::io::IReadFile* file =
        vdr::io::createMemoryReadFile(bytes.data(), static_cast<vdr::s32>(bytes.size()), name.c_str(), false);
    vdr::video::IImage* image = loader->loadImage(file);
    file->drop();
    loader->drop();
    if (image)
        image->drop();
    return image != nullptr;
}

bool haveData(benchmark::State& state)
{
    if (readFile("Res.array").empty()) {
        state.SkipWithError(("no data set in " + BenchDataFolder() + " (build qbx_data)").c_str());
        return false;
    }
    SetAppPath(BenchDataFolder().c_str());
    return true;
}

// Start-up: the tables through their loader, the string sheets, each sprite
// sheet validated and its picture decoded, the resource list.
void BM_StartUp(benchmark::State& state)
{
    if (!haveData(state))
        return;
    for (auto _ : state) {
        PyDataArrays tables(nullptr, nullptr);
        while (tables.load() == 0) {
        }
        StringManager strings;
        for (int s = 0; s < StringManager::NUM_SHEETS; ++s)
            benchmark::DoNotOptimize(strings.loadPackSheet(0, s));
        for (const char* s : SPRITES) {
            const std::vector<uint8_t> bytes = readFile(std::string(s) + ".bsprite");
            const ASpriteData sprite(bytes.data(), bytes.size());
            benchmark::DoNotOptimize(sprite.validate(nullptr));
            if (std::strcmp(s, "loading_tip") != 0)
                benchmark::DoNotOptimize(decodePicture(std::string(s) + ".png", readFile(std::string(s) + ".png")));
        }
        FileManager files(false);
        benchmark::DoNotOptimize(files._GetNumMappings());
    }
}

// One match load: every scene file through the scene-file cache (load,
// check, relocate), the pictures decoded.
void BM_MatchLoad(benchmark::State& state)
{
    if (!haveData(state))
        return;
    const std::vector<std::string> files = matchFiles();
    for (auto _ : state) {
        vdr::collada::CResFileManager* cache = new (vdr::EMH_DEFAULT) vdr::collada::CResFileManager(nullptr);
        for (const std::string& name : files) {
            std::vector<uint8_t> bytes = readFile(name);
            if (name.compare(name.size() - 5, 5, ".bdae") != 0) {
                benchmark::DoNotOptimize(decodePicture(name, bytes));
                continue;
            }
            vdr::io::CMemoryReadFile* file = new (vdr::EMH_DEFAULT)
                vdr::io::CMemoryReadFile(bytes.data(), static_cast<vdr::s32>(bytes.size()), name.c_str(), false);
            benchmark::DoNotOptimize(cache->load(file, false, nullptr, false));
            file->drop();
        }
        cache->drop();
    }
}

void plainReads(benchmark::State& state, const std::vector<std::string>& files)
{
    if (!haveData(state))
        return;
    for (auto _ : state)
        for (const std::string& name : files) {
            std::vector<uint8_t> bytes = readFile(name);
            benchmark::DoNotOptimize(bytes.data());
        }
}

void BM_StartUpPlainReads(benchmark::State& state)
{
    plainReads(state, startUpFiles());
}

// The least start-up must do whatever reads it: the same reads and the sprite
// sheets' pictures decoded by the image library itself (the title splash alone
// is a megabyte of pixels).
void BM_StartUpReadsAndPictures(benchmark::State& state)
{
    if (!haveData(state))
        return;
    const std::vector<std::string> files = startUpFiles();
    std::vector<unsigned char> pixels;
    for (auto _ : state)
        for (const std::string& name : files) {
            const std::vector<uint8_t> bytes = readFile(name);
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0)
                benchmark::DoNotOptimize(qbxbench::decodePng(bytes, pixels));
            benchmark::DoNotOptimize(bytes.data());
        }
}

void BM_MatchLoadPlainReads(benchmark::State& state)
{
    plainReads(state, matchFiles());
}

BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpPlainReads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpReadsAndPictures)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatchLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatchLoadPlainReads)->Unit(benchmark::kMillisecond);
} // namespace

QBX_RATIO("data_start_up", "BM_StartUp", "BM_StartUpPlainReads", GOAL);
// What the pictures' decoding alone costs over the reads, and start-up held to
// at most one and a half times that least work.
QBX_RATIO("data_start_up_floor", "BM_StartUpReadsAndPictures", "BM_StartUpPlainReads", GOAL);
QBX_RATIO("data_start_up_over_floor", "BM_StartUp", "BM_StartUpReadsAndPictures", 1.5);
QBX_RATIO("data_match_load", "BM_MatchLoad", "BM_MatchLoadPlainReads", GOAL);
