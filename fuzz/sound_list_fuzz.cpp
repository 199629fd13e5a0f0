// The sound list reader over untrusted text. A list it accepts names only
// files the sound table plays, and the resource list made from it reads back
// through the game's reader with one entry per id, each with the file the
// list gives and the short name the game forms from it.
// Seeds: the data set's own list, each generator, quoted texts with spaces
// and UTF-8, a default, and lines cut short or out of range.
#include <cstdint>
#include <cstring>
#include <string>

#include "app/FileManager.h"
#include "Audio/SoundFlags.h"
#include "lib/soundsetwriter/SoundList.h"
#include "support/FuzzAppFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65536 || !fuzzAppFolder())
        return 0;
    qbxsounds::SoundList list;
    std::string error;
    if (!qbxsounds::readSoundList(std::string(reinterpret_cast<const char*>(data), size), "sounds", list, error)) {
        fuzzCheck(error.rfind("sounds:", 0) == 0);
        return 0;
    }
    std::vector<uint8_t> bytes;
    if (!qbxsounds::resArrayBytes(list, bytes, error))
        return 0;
    if (fuzzWriteFile("Res.array", bytes.data(), bytes.size()).empty())
        return 0;
    FileManager files(false);
    const int32_t count = list.ids.empty() ? 0 : list.ids.rbegin()->first + 1;
    fuzzCheck(files._GetNumMappings() == count);
    for (int32_t id = 0; id < count; ++id) {
        const auto it = list.ids.find(id);
        const std::string& file = it == list.ids.end() ? list.fallback : it->second;
        fuzzCheck(files._GetDvdName(id) && file == files._GetDvdName(id));
        const uint32_t flags = SoundFlagsOfName(files._GetName(id));
        fuzzCheck((flags & (SOUND_FLAG_STATIC | SOUND_FLAG_STREAMED)) && (flags & (SOUND_FLAG_SWAV | SOUND_FLAG_WAV)));
    }
    return 0;
}
