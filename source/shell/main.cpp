#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "app/program/AppPath.h"
#include "app/Application.h"
#include "data/DataFiles.h"
#include "data/GameReads.h"
#include "ProgramLoader.h"
#include "IVideoDriver.h"
#include "InputScript.h"
#include "app/Logs.h"
#include "vdrDevice.h"

namespace
{
//! Sanitizer builds check for leaks before SDL_Quit (registered by the
//! device with atexit) unloads the GL library: what Mesa leaves can no longer
//! be named, nor suppressed, once it is gone.
void checkLeaksWhileGLIsLoaded()
{
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check();
#endif
}

//! g_appPath: the folder of the running executable with its trailing
//! separator. The program name is taken when it names the executable by a
//! path; otherwise (always on Linux, whose paths hold no backslash) the target
//! of "/proc/self/exe". When that link cannot be read whole the program name
//! stays, and a name without any separator leaves the folder empty (the
//! working directory).
void setAppPath(const char* programName)
{
    std::snprintf(g_appPath, APP_PATH_SIZE, "%s", programName ? programName : "");
    if (g_appPath[0] == '.' || !std::strchr(g_appPath, '/') || !std::strchr(g_appPath, '\\'))
        InitAppPath();

    char* slash = std::strrchr(g_appPath, '/');
    char* backslash = std::strrchr(g_appPath, '\\');
    char* cut = slash;
    if (backslash && (!cut || backslash > cut))
        cut = backslash;
    if (cut)
        cut[1] = 0;
    else
        g_appPath[0] = 0;
}
//! Whether any file of the game's list is beside the executable. Started
//! outside its data folder, the game finds none of them and would run on in
//! a black window.
bool dataBesideExecutable()
{
    std::size_t count = 0;
    const DataFiles::Entry* entries = DataFiles::entries(count);
    for (std::size_t i = 0; i < count; ++i)
        if (entries[i].values == DataFiles::Values::None &&
            access((std::string(g_appPath) + entries[i].pattern).c_str(), R_OK) == 0)
            return true;
    return false;
}

//! A recording (QBX_INPUT_RECORD) never replaces what the game reads: the
//! program itself or a file of its data set.
int refuseGameFile(void*, const char* path, char* why, std::size_t size)
{
    const std::string read = GameReadsFile(path);
    if (read.empty())
        return 0;
    std::snprintf(why, size, "%s", read.c_str());
    return 1;
}

//! The state "--test-state NAME" names, or null. The game takes that
//! alone, once; it starts as usual whatever else it is given, and says each
//! argument it passes over.
const char* testStateOf(int argc, char** argv)
{
    const char* state = nullptr;
    for (int i = 1; i < argc; ++i) {
        const bool option = std::strcmp(argv[i], "--test-state") == 0;
        if (option && i + 1 < argc) {
            if (state)
                Logs::infof("arg[%d] \"%s\" passed over: --test-state is given twice, and \"%s\" is the state", i + 1,
                            argv[i + 1], state);
            else
                state = argv[i + 1];
            ++i;
            continue;
        }
        Logs::infof("arg[%d] \"%s\" passed over: %s", i, argv[i],
                    option ? "it wants a state's name after it" : "the game takes only --test-state NAME");
    }
    return state;
}
} // namespace

int main(int argc, char** argv)
{
    // The log reaches its file a line at a time, as a person reading it and a
    // run that ends by a signal both need.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    for (int i = 0; i < argc; ++i)
        std::printf("arg[%d] = %s\n", i, argv[i]);
    setAppPath(argc > 0 ? argv[0] : nullptr);
    std::printf("App Path = %s\n", g_appPath);
    const char* testState = testStateOf(argc, argv);
    if (!dataBesideExecutable()) {
        char here[4096];
        const char* folder = g_appPath[0] ? g_appPath : (getcwd(here, sizeof here) ? here : ".");
        std::fprintf(stderr,
                     "%s: none of the game's data is in %s, where it opens its files (beside the executable): "
                     "run it with scripts/run (scripts/run --drive for the scripted match), which builds the data "
                     "set and starts the game in its folder\n",
                     argc > 0 && argv[0] ? argv[0] : "qbx", folder);
        return 1;
    }

    vdr::VideruroDevice* device = vdr::createDevice(vdr::video::EDT_OGLES, vdr::core::dimension2d<vdr::s32>(320, 480),
                                                    16, false, false, false, nullptr);
    if (!device) {
        Logs::error("the engine device with its OpenGL ES driver could not be created");
        checkLeaksWhileGLIsLoaded();
        return 1;
    }

    // Registered after the device's SDL_Quit and before the application
    // exists, so it runs once the application and the device are gone.
    std::atexit(checkLeaksWhileGLIsLoaded);

    Application* app = Application::GetInstance();
    if (testState)
        app->m_testState = testState;
    ProgramLoader::Install();
    app->InitSDL(device);
    QBXInput_SetRecordGuard(&refuseGameFile, nullptr);
    // A recorded input script (QBX_INPUT_SCRIPT) pushes each frame's events
    // before the device pumps them.
    for (;;) {
        QBXInput_BeginFrame();
        if (!device->run())
            break;
        app->Update();
    }
    QBXInput_StopRecording();
    app->Quit();
    std::printf("%d\n", g_numUsingTextures);
    return 0;
}
