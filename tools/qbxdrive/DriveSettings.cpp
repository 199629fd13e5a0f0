/*
 * Checks the arguments and the QBXDRIVE_* environment before the game starts, then hands single
 * values to the rest of the program. DriveSettingsValid runs the checks in a chain that stops at
 * the first refusal, each check printing its message on standard error, with the one that can make
 * a folder on disk near the end. No checked value is stored: DriveSetting and DriveStep go back to
 * the environment whenever they are called, without judging what they find, so the checks have to
 * pass first. Only DriveClocked keeps its answer.
 */
#include "DriveSettings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/program/AppPath.h"
#include "lib/toolcli/CommandLine.h"
#include "data/GameReads.h"
#include "MenuScenario.h"
#include "walks/Walks.h"

// Main gives this text to cli::setProgram for the help. Its names, ranges and defaults are typed
// by hand, so a change to KNOWN, to the ranges table or to the clamp in DriveStep has to be
// repeated here. The exit statuses it lists follow EndDrive and main.
const char* const DRIVE_REFERENCE = "The game with a scripted player, run like qbx from a data folder (it opens\n"
                                    "its files beside its own executable; --test-state, the game's one\n"
                                    "argument, is passed on). It\n"
                                    "plays a whole match of two-minute quarters from the intro through quick\n"
                                    "play, or walks the menus, and prints one \"qbxdrive: ...\" line for each\n"
                                    "thing it does and sees. The full description: docs/scripted-play.md.\n"
                                    "\n"
                                    "Settings, from the environment (unset or empty: the default):\n"
                                    "  QBXDRIVE_SCENARIO menus, ingame, finals, resume, resume_playoff,\n"
                                    "                    resume_season_playoff or failures: a walk; unset:\n"
                                    "                    the match\n"
                                    "  QBXDRIVE_SEED     -2147483648 to 4294967295, default 1; negative: the clock\n"
                                    "  QBXDRIVE_SAVE_DIR the save folder, made when missing and kept (never a\n"
                                    "                    file); default a folder of the run's own, removed at\n"
                                    "                    the end\n"
                                    "  QBXDRIVE_SHOTS    an existing folder, relative to the executable's, for\n"
                                    "                    the frames of the named moments as NAME.png; unset: none\n"
                                    "  QBXDRIVE_AUDIO    a WAV file of every sample the mixer makes, in a folder\n"
                                    "                    that exists, renamed into place at the end of a run\n"
                                    "                    that did its work (a failed or stopped one leaves the\n"
                                    "                    file as it was); never a file the run reads; none is\n"
                                    "                    written when QBXDRIVE_STEP is 0\n"
                                    "  QBXDRIVE_FINDINGS a file for what the run finds (a record per finding, the\n"
                                    "                    ones the tests read), written as QBXDRIVE_AUDIO is,\n"
                                    "                    and never the same file; unset: none\n"
                                    "For the match alone:\n"
                                    "  QBXDRIVE_STEP     0 to 1000 ms a frame on the game's clock, the sound\n"
                                    "                    mixed a step's worth a frame; default 67; 0: the real\n"
                                    "                    clock and SDL's audio thread (in the walks too)\n"
                                    "  QBXDRIVE_FRAMES   1 to 1000000000000 frames, default 60000 a match\n"
                                    "  QBXDRIVE_PLAYS    0 to 1000000: stops as that snap goes live; 0 (default):\n"
                                    "                    the whole match\n"
                                    "  QBXDRIVE_ROUNDS   1 to 100 matches, each from the front end back to it,\n"
                                    "                    the memory printed at every front end; default 1\n"
                                    "  QBXDRIVE_SOUNDS   0 or 1, default 0; 1: a line per sound started\n"
                                    "  QBXDRIVE_DRAW     shots: only the frames for QBXDRIVE_SHOTS are drawn in\n"
                                    "                    full; unset: every frame\n"
                                    "\n"
                                    "How it ends: the match prints \"qbxdrive: WHY after F frames\", a walk\n"
                                    "\"qbxdrive: walk done\" or \"qbxdrive: walk stuck\"; then the game quits and\n"
                                    "prints its last line, the bare count of textures still in use.\n"
                                    "Exit status: 0 for \"match over\", \"done\" (QBXDRIVE_PLAYS), \"walk done\", or\n"
                                    "\"out of frames\" under a QBXDRIVE_FRAMES that was set; 1 for \"stalled: no\n"
                                    "snap for a long time\" (4000 frames without a snap, after the first one),\n"
                                    "\"walk stuck\", the default budget spent, or a game that ends before the run\n"
                                    "does (each with a line on standard error), or no data beside it; 2,\n"
                                    "before the game starts, for a setting that is not one of its values, a\n"
                                    "QBXDRIVE_ name that is none of them, or an argument the game does not\n"
                                    "know.\n";

namespace
{
// Declared ahead because settingsValid, defined above it, calls it as its last step.
bool outputSettingsValid();

//! Every QBXDRIVE_* name set is one of the settings: a misspelt one would
//! be passed over, and the run would go on without what it was asked.
bool settingNamesKnown()
{
    // A new setting has to be added here as well as where it is read, or a run that sets it is
    // refused. Numeric ones also need a row in the ranges table of settingsValid.
    static const char* const KNOWN[] = {"QBXDRIVE_SCENARIO", "QBXDRIVE_SEED",  "QBXDRIVE_SAVE_DIR",
                                        "QBXDRIVE_SHOTS",    "QBXDRIVE_AUDIO", "QBXDRIVE_STEP",
                                        "QBXDRIVE_FRAMES",   "QBXDRIVE_PLAYS", "QBXDRIVE_ROUNDS",
                                        "QBXDRIVE_SOUNDS",   "QBXDRIVE_DRAW",  "QBXDRIVE_FINDINGS"};
    // Unknown names are gathered rather than refused one by one, so a single message lists them
    // all.
    std::string unknown;
    // environ is an array of "NAME=value" strings ended by a null pointer; the test of e itself
    // covers an environment that is null as a whole.
    for (char** e = environ; e && *e; ++e) {
        // 9 is the length of "QBXDRIVE_", so only the prefix is compared and other programs'
        // variables are passed over.
        if (std::strncmp(*e, "QBXDRIVE_", 9) != 0)
            continue;
        // The name is what stands before the "=": "QBXDRIVE_STEP=67" gives the 13 characters
        // "QBXDRIVE_STEP". The value plays no part, so an unknown name is refused even when it is
        // set to nothing.
        const std::string name(*e, std::strcspn(*e, "="));
        bool known = false;
        for (const char* k : KNOWN)
            known = known || name == k;
        if (!known)
            unknown += (unknown.empty() ? "" : ", ") + name;
    }
    if (unknown.empty())
        return true;
    // A comma is in the list only once a second name has been joined on, so it decides between
    // "setting" and "settings".
    std::fprintf(stderr, "qbxdrive: unknown setting%s %s (the settings: qbxdrive --help)\n",
                 unknown.find(',') == std::string::npos ? "" : "s", unknown.c_str());
    return false;
}

//! Every QBXDRIVE_* setting with a value of its kind, or a message.
bool settingsValid()
{
    // Names come first: a misspelt setting is reported before any value is looked at.
    if (!settingNamesKnown())
        return false;
    // Both bounds are allowed values. They are long long because the frame budget's upper bound,
    // 1000000000000, does not fit in 32 bits.
    struct Range
    {
        const char* name;
        long long low, high;
    };
    // The seed's range joins the signed and the unsigned 32-bit ones: a negative seed leaves the
    // game's clock seeding in place, and one from 0 to 4294967295 is cast to uint32_t by
    // fixedSeed.
    static const Range ranges[] = {
        {"QBXDRIVE_FRAMES", 1, 1000000000000LL},  {"QBXDRIVE_PLAYS", 0, 1000000}, {"QBXDRIVE_STEP", 0, 1000},
        {"QBXDRIVE_SEED", INT32_MIN, UINT32_MAX}, {"QBXDRIVE_SOUNDS", 0, 1},      {"QBXDRIVE_ROUNDS", 1, 100}};
    for (const Range& r : ranges) {
        // Needed only for the call; the number is dropped, since the readers parse the environment
        // again.
        long long value = 0;
        if (!cli::environmentNumber(r.name, r.low, r.high, value))
            return false;
    }
    const char* scenario = std::getenv("QBXDRIVE_SCENARIO");
    // Unset or empty means the match, so only a non-empty name that selects no walk is refused.
    if (scenario && *scenario && !MenuScenarioSelected()) {
        std::fprintf(stderr, "qbxdrive: QBXDRIVE_SCENARIO is %s (unset: the match), not '%s'\n", walks::WalkNames(),
                     scenario);
        return false;
    }
    // The game writes every file below its own folder, so the frames' folder
    // is named from there.
    const char* shots = std::getenv("QBXDRIVE_SHOTS");
    // InitAppPath has to come first, since g_appPath is read right after it in the same condition.
    // The two strings are joined with nothing between them, so even a value that starts with "/"
    // is looked up below the executable's folder.
    if (shots && *shots && (!InitAppPath() || !cli::isFolder(std::string(g_appPath) + shots))) {
        std::fprintf(stderr, "qbxdrive: QBXDRIVE_SHOTS names no folder beside the executable: %s%s\n", g_appPath,
                     shots);
        return false;
    }
    const char* draw = std::getenv("QBXDRIVE_DRAW");
    if (draw && *draw && std::strcmp(draw, "shots") != 0) {
        std::fprintf(stderr, "qbxdrive: QBXDRIVE_DRAW is shots or unset, not '%s'\n", draw);
        return false;
    }
    // Left to the end because it may create the save folder: a run refused by a check above leaves
    // nothing new on disk.
    return outputSettingsValid();
}

//! A setting that names a file the run writes: a file in a folder that
//! exists and can be written, never a folder nor a file the run reads.
bool outputFileValid(const char* setting)
{
    const char* value = std::getenv(setting);
    if (!value || !*value)
        return true;
    const std::string path = value;
    const std::size_t cut = path.rfind('/');
    // The slash is kept so that a file in the root still has a folder: "out/run.wav" gives "out/",
    // "/run.wav" gives "/", and a bare "run.wav" gives the current folder.
    const std::string folder = cut == std::string::npos ? "." : path.substr(0, cut + 1);
    // The folder's write permission is what counts, because the finished file is renamed into
    // place there. The file need not exist yet.
    if (cli::isFolder(path) || !cli::isFolder(folder) || access(folder.c_str(), W_OK) != 0) {
        std::fprintf(stderr, "qbxdrive: %s cannot be written: %s is %s\n", setting, value,
                     cli::isFolder(path) ? "a folder" : "in no folder that can be written");
        return false;
    }
    // An empty answer means the run does not read this file; otherwise the answer is the wording
    // for what the file is, and goes into the message.
    const std::string read = GameReadsFile(value);
    if (!read.empty()) {
        std::fprintf(stderr, "qbxdrive: %s cannot be written: %s is %s, which the run reads\n", setting, value,
                     read.c_str());
        return false;
    }
    return true;
}

//! The files the run writes where it is told: the save folder is one or is
//! made, the audio and findings files are files in folders that exist.
bool outputSettingsValid()
{
    const char* saves = std::getenv("QBXDRIVE_SAVE_DIR");
    struct stat s;
    // The mode is looked at only after stat succeeds, as s is not filled in otherwise. A missing
    // path passes here and is made below.
    if (saves && *saves && stat(saves, &s) == 0 && !S_ISDIR(s.st_mode)) {
        std::fprintf(stderr, "qbxdrive: QBXDRIVE_SAVE_DIR names a file, not a folder: %s\n", saves);
        return false;
    }
    // Made here when missing, so that one that cannot be made (below a file)
    // stops the run before it plays a match that saves nothing.
    std::error_code made;
    // The isFolder test is needed because create_directories also returns false for a folder that
    // already exists. It makes missing parents too, and can return false with no error set, hence
    // the "not made" wording.
    if (saves && *saves && !cli::isFolder(saves) && !std::filesystem::create_directories(saves, made)) {
        std::fprintf(stderr, "qbxdrive: QBXDRIVE_SAVE_DIR cannot be made: %s: %s\n", saves,
                     made ? made.message().c_str() : "not made");
        return false;
    }
    // Checked after the save folder is made, so an output file placed directly in a new save
    // folder finds its folder there.
    if (!outputFileValid("QBXDRIVE_AUDIO") || !outputFileValid("QBXDRIVE_FINDINGS"))
        return false;
    // Both are renamed into place at the end: the second would replace the first.
    const char* audio = std::getenv("QBXDRIVE_AUDIO");
    const char* findings = std::getenv("QBXDRIVE_FINDINGS");
    // Compared through samePath, not as strings, as one file can be spelt in two ways, such as
    // "a.wav" and "./a.wav".
    if (audio && *audio && findings && *findings && cli::samePath(audio, findings)) {
        std::fprintf(stderr, "qbxdrive: QBXDRIVE_AUDIO and QBXDRIVE_FINDINGS name one file (%s and %s)\n", audio,
                     findings);
        return false;
    }
    return true;
}

//! The game's arguments as it knows them: "--test-state NAME" only.
bool gameArgumentsValid(int argc, char** argv)
{
    // Arguments are taken in pairs, name then value. With "--test-state X", argc is 3: the loop
    // handles 1 and ends at 3. With the name alone, argc is 2 and the test of i + 1 refuses it.
    for (int i = 1; i < argc; i += 2) {
        if (std::strcmp(argv[i], "--test-state") != 0) {
            std::fprintf(stderr, "qbxdrive: unknown argument '%s'\n", argv[i]);
            return false;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "qbxdrive: --test-state wants a state's name\n");
            return false;
        }
        if (!cli::givenOnce(argv[i], argv[i + 1]))
            return false;
    }
    return true;
}
} // namespace

// Arguments are judged before the environment, so a bad argument stops the run before the save
// folder can be made. On false, main ends with the usage status without installing the seams or
// starting the game.
bool DriveSettingsValid(int argc, char** argv)
{
    return gameArgumentsValid(argc, argv) && settingsValid();
}

// Unset and empty both give the fallback. strtol reports nothing here about text that is not a
// number, so ranges and spelling rest on the earlier check.
long DriveSetting(const char* name, long fallback)
{
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

// Clamps to the same 0 to 1000 as the ranges table; the two have to change together. The clamp
// comes before the cast, since -5 cast directly would become 4294967291 ms.
uint32_t DriveStep()
{
    const long ms = DriveSetting("QBXDRIVE_STEP", DEFAULT_STEP);
    return static_cast<uint32_t>(ms < 0 ? 0 : ms > 1000 ? 1000 : ms);
}

// Worked out at the first call and fixed for the rest of the process, so the parts that ask cannot
// disagree about the clock halfway through a run. A step of 0 gives false, and installSeams then
// leaves the sound playback and the menu loaders as the game has them.
bool DriveClocked()
{
    static const bool clocked = DriveStep() > 0;
    return clocked;
}
