// sound_demo <folder> [seconds]
//
// Runs the sound manager in real time over the resource list of a folder (its
// "Res.array"), through the SDL audio driver the environment names: music
// from the start, the quiet crowd, the crowd getting busy after 4 s, and a
// score call after 8 s. Prints one line per change it sees:
//   <ms> music on|off
//   <ms> crowd quiet|getting-busy|busy|getting-quiet
//   <ms> voice <id> on|off
// and exits with 1 when the sound output cannot be opened.

#include <SDL/SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "app/program/AppPath.h"
#include "lib/toolcli/CommandLine.h"
#include "Audio/CSound.h"
#include "app/FileManager.h"
#include "Audio/SoundManager.h"

namespace
{
const char* const REFERENCE = "Runs the game's sound manager in real time over the resource list\n"
                              "\"Res.array\" of FOLDER (a built data set), through the SDL audio driver the\n"
                              "environment names (SDL_AUDIODRIVER), for SECONDS seconds (1 to 86400,\n"
                              "default 20): the first music (\"mus_\") looping from the start, the quiet\n"
                              "crowd, the crowd getting busy after 4 s and a score call after 8 s. Prints\n"
                              "one line per change it sees, MS being the time since the start:\n"
                              "  MS music on|off\n"
                              "  MS crowd quiet|getting-busy|busy|getting-quiet\n"
                              "  MS voice ID on|off\n"
                              "\n"
                              "Exit status: 0 done; 1 no folder FOLDER, no Res.array file in it, one that\n"
                              "is empty, damaged or lists no sound, none of its sounds a file of FOLDER,\n"
                              "no audio output, or a standard output that cannot be written (the run\n"
                              "ends at once); 2 a wrong command line.\n";

const char* CrowdState(const SoundManager& m)
{
    if (m.IsCrowdGettingBusy())
        return "getting-busy";
    if (m.IsCrowdGettingQuiet())
        return "getting-quiet";
    return m.IsCrowdQuiet() ? "quiet" : "busy";
}

//! Whether a sound of the list is a file of the folder that can be read.
bool anySoundThere(SoundManager& sound, const std::string& folder)
{
    for (int32_t slot = 0; slot < sound.GetSoundCount(); ++slot) {
        const char* path = FileManager::s_mgr->_GetDvdName(sound.GetResId(slot));
        struct stat s;
        if (path && stat((folder + path).c_str(), &s) == 0 && S_ISREG(s.st_mode) &&
            access((folder + path).c_str(), R_OK) == 0)
            return true;
    }
    return false;
}

int run(int argc, char** argv)
{
    if (argc < 2 || argc > 3 || argv[1][0] == '-')
        return cli::wrongArguments(argc, argv, 1, "1 or 2: FOLDER [SECONDS]");
    long long seconds = 20;
    if (argc > 2 && !cli::numberOption("seconds", argv[2], 1, 86400, seconds))
        return cli::usage();
    std::string folder = argv[1];
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    if (!cli::isFolder(argv[1]))
        return cli::fail("no folder %s", argv[1]);
    std::string error;
    if (!cli::checkInput(folder + "Res.array", error))
        return cli::fail("%s", error.c_str());
    if (!SetAppPath(folder.c_str()))
        return cli::wrongUsage("folder name too long");
    FileManager::Init();
    // A list that is damaged, empty or without a sound plays nothing: that
    // is no demonstration.
    if (FileManager::s_mgr->_GetNumMappings() == 0) {
        FileManager::Destroy();
        return cli::fail("%sRes.array lists nothing: it is empty or damaged", folder.c_str());
    }
    std::srand(1);
    SoundManager* sound = SoundManager::GetInstance();
    if (sound->GetSoundCount() == 0) {
        FileManager::Destroy();
        return cli::fail("%sRes.array lists no sound (none in its top folder)", folder.c_str());
    }
    // Without one file to play it would show a quiet crowd and end well.
    if (!anySoundThere(*sound, folder)) {
        const int32_t count = sound->GetSoundCount();
        FileManager::Destroy();
        return cli::fail("none of the %d sounds %sRes.array lists is a file there: nothing to play", count,
                         folder.c_str());
    }
    sound->Init();
    if (!sound->IsInitialized()) {
        std::fprintf(stderr, "sound_demo: no audio output\n");
        return 1;
    }
    const int32_t music = FileManager::s_mgr->_GetFirstIdFromPrefix("mus_");
    sound->playEx(music, nullptr, true, 1.0f, 0, 1.0f, nullptr);
    sound->Quiet(1, 1.0f);

    std::map<int32_t, bool> voices;
    bool musicOn = false;
    std::string crowd;
    bool called = false;
    const Uint32 start = SDL_GetTicks();
    Uint32 last = start;
    for (;;) {
        const Uint32 now = SDL_GetTicks();
        const Uint32 t = now - start;
        if (t >= static_cast<Uint32>(seconds) * 1000)
            break;
        if (t >= 4000)
            sound->Busy(1, 1.0f);
        if (t >= 8000 && !called) {
            sound->AnnouncerScore(3, 21, 7, 14, 1, false);
            called = true;
        }
        sound->update(static_cast<double>(now - last));
        last = now;

        const bool m = sound->IsMusicPlaying();
        if (m != musicOn)
            std::printf("%u music %s\n", t, m ? "on" : "off");
        musicOn = m;
        if (crowd != CrowdState(*sound)) {
            crowd = CrowdState(*sound);
            std::printf("%u crowd %s\n", t, crowd.c_str());
        }
        for (int32_t slot = 0; slot < sound->GetSoundCount(); ++slot) {
            if (!(sound->GetSoundType(slot) & SoundManager::CATEGORY_VOICE))
                continue;
            const int32_t id = sound->GetResId(slot);
            const auto& list = sound->GetInstances(id);
            const bool on = !list.empty() && list.front()->GetStatus() == CSound::PLAYING;
            if (on != voices[id])
                std::printf("%u voice %d %s\n", t, id, on ? "on" : "off");
            voices[id] = on;
        }
        // What it prints is what it is for: a standard output that takes
        // nothing (a full disk) ends the run.
        if (!cli::flushOutput())
            break;
        SDL_Delay(16);
    }
    sound->UnInit();
    FileManager::Destroy();
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    return cli::runProgram(argc, argv, "sound_demo", "usage: sound_demo FOLDER [SECONDS]\n", REFERENCE, run);
}
