#include "DriveAudio.h"

#include <SDL/SDL.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "AppPath.h"
#include "CommandLine.h"
#include "DataFiles.h"
#include "FileManager.h"

namespace
{

struct AudioFile
{
    //! Written beside the file named and renamed over it at the end, so that
    //! a run that dies leaves the file as it was.
    std::unique_ptr<cli::OutputFile> output;
    std::FILE* file = nullptr;
    uint64_t dataBytes = 0;
    bool tried = false;
    bool announced = false;
} g_wav;

//! Whether a name of the game's file list (a literal name, or a pattern whose
//! %s stands for some text and %0Nd for N digits) matches the name.
bool matchesPattern(const char* pattern, const char* name)
{
    if (!*pattern)
        return !*name;
    if (pattern[0] == '%' && pattern[1] == 's') {
        // One character or more, within one folder.
        for (std::size_t n = 1; name[n - 1] && name[n - 1] != '/'; ++n)
            if (matchesPattern(pattern + 2, name + n))
                return true;
        return false;
    }
    if (pattern[0] == '%' && pattern[1] == '0' && pattern[2] >= '1' && pattern[2] <= '9' && pattern[3] == 'd') {
        const int digits = pattern[2] - '0';
        for (int i = 0; i < digits; ++i)
            if (name[i] < '0' || name[i] > '9')
                return false;
        return matchesPattern(pattern + 4, name + digits);
    }
    return *pattern == *name && matchesPattern(pattern + 1, name + 1);
}

//! Whether the game reads the file of its data folder with this name (from
//! the folder): a name of its file list, or a resource of "Res.array".
bool readByGame(const std::string& name, const FileManager& resources)
{
    std::size_t count = 0;
    const DataFiles::Entry* entries = DataFiles::entries(count);
    for (std::size_t i = 0; i < count; ++i)
        if (matchesPattern(entries[i].pattern, name.c_str()))
            return true;
    for (int32_t id = 0; id < resources._GetNumMappings(); ++id)
        if (const char* path = resources._GetDvdName(id); path && name == path)
            return true;
    return false;
}

void put16(uint8_t* at, uint32_t v)
{
    at[0] = static_cast<uint8_t>(v);
    at[1] = static_cast<uint8_t>(v >> 8);
}

void put32(uint8_t* at, uint32_t v)
{
    put16(at, v & 0xFFFF);
    put16(at + 2, v >> 16);
}

//! The 44-byte RIFF header of 16-bit PCM with the given data length.
void writeHeader(std::FILE* f, long rate, int channels, uint32_t dataBytes)
{
    uint8_t h[44] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0};
    put32(h + 4, 36 + dataBytes);
    put16(h + 22, static_cast<uint32_t>(channels));
    put32(h + 24, static_cast<uint32_t>(rate));
    put32(h + 28, static_cast<uint32_t>(rate * channels * 2));
    put16(h + 32, static_cast<uint32_t>(channels * 2));
    put16(h + 34, 16);
    h[36] = 'd';
    h[37] = 'a';
    h[38] = 't';
    h[39] = 'a';
    put32(h + 40, dataBytes);
    std::fseek(f, 0, SEEK_SET);
    std::fwrite(h, 1, sizeof h, f);
}

long g_rate = 0;
int g_channels = 0;

} // namespace

void OpenDriveAudio(long rate, int channels, uint16_t sdlFormat)
{
    const char* name = std::getenv("QBXDRIVE_AUDIO");
    if (!name || !*name || g_wav.tried)
        return;
    g_wav.tried = true;
    if (sdlFormat != AUDIO_S16LSB || channels <= 0 || rate <= 0) {
        std::printf("qbxdrive: the mixer's format (0x%04x, %d channels) is not 16-bit: no audio written\n",
                    static_cast<unsigned>(sdlFormat), channels);
        return;
    }
    g_wav.output = std::make_unique<cli::OutputFile>(name);
    if (!g_wav.output->open()) {
        std::printf("qbxdrive: %s: no audio written\n", g_wav.output->error().c_str());
        g_wav.output.reset();
        return;
    }
    g_wav.file = g_wav.output->file();
    g_rate = rate;
    g_channels = channels;
    writeHeader(g_wav.file, rate, channels, 0);
    std::atexit(CloseDriveAudio);
}

void WriteDriveAudio(const uint8_t* bytes, std::size_t size, long frame)
{
    if (!g_wav.file || size == 0)
        return;
    if (!g_wav.announced) {
        // Sample 0 of the file is mixed before this pass of the main loop.
        std::printf("qbxdrive: audio %ld Hz, %d channels from frame %ld\n", g_rate, g_channels, frame);
        g_wav.announced = true;
    }
    // A WAV file's lengths are 32-bit: the mixing goes on, the file stops.
    if (g_wav.dataBytes + size > 0xFFFFFFF0u)
        return;
    std::fwrite(bytes, 1, size, g_wav.file);
    g_wav.dataBytes += size;
}

void CloseDriveAudio()
{
    if (!g_wav.file)
        return;
    writeHeader(g_wav.file, g_rate, g_channels, static_cast<uint32_t>(g_wav.dataBytes));
    g_wav.file = nullptr;
    if (!g_wav.output->commit())
        std::printf("qbxdrive: %s: no audio written\n", g_wav.output->error().c_str());
    g_wav.output.reset();
}

std::string DriveAudioReplaces(const char* name)
{
    struct stat s;
    if (!name || stat(name, &s) != 0)
        return "";
    if (cli::sameFile(name, "/proc/self/exe"))
        return "the program itself";
    if (!InitAppPath())
        return "";
    const std::string folder = g_appPath;
    const FileManager resources(false);
    std::error_code ec;
    namespace fs = std::filesystem;
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        const std::string path = it->path().string();
        if (path.size() <= folder.size() || !cli::sameFile(path, name))
            continue;
        const std::string relative = path.substr(folder.size());
        if (readByGame(relative, resources))
            return relative + " of the data folder " + folder;
    }
    return "";
}
