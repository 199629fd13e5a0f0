// qbxdrive: the game executable with a scripted player. Its own main checks
// the settings (DriveSettings.h), puts the player in through the seams the
// game offers, runs the game's main and decides the exit status from how the
// run ended (DriveEnd.h).
//
// The seams: the input stand-in's frame hook, run at each pass of the main
// loop before the device pumps its events, is the scripted player's turn, so
// that its touches reach the game exactly as a finger's would; every seeding
// of the random numbers takes QBXDRIVE_SEED (the presentation's seed source,
// and a reseed at the first frame for the one the application made at its
// start); on the driver's clock the sound output's playback mixes in the
// driver's step (DriveAudio.h) and the menus' loaders run inside the frame
// that asks. The scenario is the match (MatchDrive.h) or one of the menus'
// walks (MenuScenario.h). Every scenario notes the files the game could not
// open (DriveOpens.h).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "lib/toolcli/CommandLine.h"
#include "DriveAudio.h"
#include "DriveEnd.h"
#include "DriveEvents.h"
#include "DriveOpens.h"
#include "DriveSettings.h"
#include "lib/drivefindings/Findings.h"
#include "states/GSPresentation.h"
#include "InputScript.h"
#include "MatchDrive.h"
#include "menus/MenuLoader.h"
#include "MenuScenario.h"
#include "Audio/sdl_al.h"

// The game's own main (source/shell/main.cpp, compiled under this name for
// qbxdrive), run between the check of the settings and the exit status.
int QbxGameMain(int argc, char** argv);

namespace
{
struct DriveEnd
{
    bool noted = false;
    bool done = false;
    std::string why;
} g_end;

//! QBXDRIVE_SEED: every seeding of the game's random numbers takes it.
uint32_t fixedSeed()
{
    return static_cast<uint32_t>(DriveSetting("QBXDRIVE_SEED", 1));
}

//! QBXDRIVE_FINDINGS, for every scenario: a file that cannot be made is said
//! and the run goes on without it.
void openFindings()
{
    std::string error;
    const char* findings = std::getenv("QBXDRIVE_FINDINGS");
    if (!drivefindings::OpenFindings(findings ? findings : "", error))
        std::printf("qbxdrive: no findings file: %s\n", error.c_str());
}

void driveFrame(void*)
{
    // The application seeded the random numbers from the clock at its start,
    // before the first frame, and nothing drew on them since.
    static bool first = true;
    if (first && DriveSetting("QBXDRIVE_SEED", 1) >= 0)
        std::srand(fixedSeed());
    // Every scenario plays in the run's own save folder, chosen before the
    // game opens its first save.
    ChooseSaveFolder();
    if (first)
        openFindings();
    first = false;
    NoteUnopenedFiles();
    static const bool menus = MenuScenarioSelected();
    if (menus) {
        // The walks' clocks advance a default step a frame.
        if (DriveClocked())
            MixDriveAudio(DEFAULT_STEP, 1);
        MenuScenarioStep();
        return;
    }
    MatchFrame();
}

void installSeams()
{
    QBXInput_SetFrameHook(&driveFrame, nullptr);
    if (DriveSetting("QBXDRIVE_SEED", 1) >= 0)
        GSPresentation::SetSeedSource(&fixedSeed);
    if (DriveClocked()) {
        SetSoundPlayback(&DrivenPlayback());
        SetMenuLoadersInline(true);
    }
}
} // namespace

void EndDrive(const char* why, long frames)
{
    if (g_end.noted)
        return;
    g_end.noted = true;
    g_end.why = why;
    const std::string w = why;
    // A frame budget the user set is a limit asked for; the default one is
    // there to stop a match that does not end.
    const char* budget = std::getenv("QBXDRIVE_FRAMES");
    g_end.done = w == "match over" || w == "done" || w == "walk done" || (w == "out of frames" && budget && *budget);
    NoteUnopenedFiles();
    drivefindings::EndFinding end;
    end.why = why;
    end.frames = frames;
    drivefindings::Note(end);
    std::string error;
    if (!g_end.done)
        drivefindings::DropFindings();
    else if (!drivefindings::CloseFindings(error))
        std::printf("qbxdrive: the findings file failed: %s\n", error.c_str());
}

bool DriveEndDone()
{
    return g_end.done;
}

int main(int argc, char** argv)
{
    cli::setProgram("qbxdrive", "usage: qbxdrive [--test-state NAME]   (QBXDRIVE_* settings: qbxdrive --help)\n",
                    DRIVE_REFERENCE);
    if (cli::helpAsked(argc, argv))
        return cli::finish(cli::STATUS_DONE);
    if (!DriveSettingsValid(argc, argv))
        return cli::usage();
    installSeams();
    const int game = QbxGameMain(argc, argv);
    int status = game;
    // The audio of a walk is closed at exit, after this.
    if (game != 0)
        g_end.done = false;
    if (game == 0 && !g_end.done) {
        if (g_end.noted)
            std::fprintf(stderr, "qbxdrive: the run did not do its work (%s): exit 1\n", g_end.why.c_str());
        else
            std::fprintf(stderr, "qbxdrive: the game ended before the scripted run did: exit 1\n");
        status = 1;
    }
    return cli::finish(status);
}
