// qbxsounds: the game's sounds from data/sounds/sounds.txt.
//   qbxsounds [--sox PATH] [--espeak PATH] make LIST FILE FOLDER
//       makes the one file FILE of the list in FOLDER;
//   qbxsounds res-array LIST OUT
//       writes the resource list "Res.array" with every id of the list.
// A bad list stops it with file, line and reason before anything is written.
#include <cstdio>
#include <cstring>
#include <string>

#include "lib/toolcli/CommandLine.h"
#include "lib/soundsetwriter/SoundList.h"

namespace
{
// Turns a command line into one pass over a sound list: options first, then the command word, then
// exactly the arguments that command takes. Both commands load the list through readList; make
// looks up one entry and hands it to makeSound with the folder and program names, while res-array
// turns the whole list into bytes and writes those. Failures travel as a false return with the
// reason in a string, which is printed before run ends with status 1. A command with the wrong
// number of arguments falls past both branches to the last return.
const char* const REFERENCE = "The game's sounds from a line list (data/sounds/sounds.txt; its statements\n"
                              "are listed in tools/lib/soundsetwriter/SoundList.h).\n"
                              "\n"
                              "make       makes the one file FILE of LIST in FOLDER, at 22050 Hz mono:\n"
                              "           tones, noise, music and silence by sox, spoken words by\n"
                              "           espeak-ng and then sox. A \"mem_\" WAV is 16-bit PCM, every other\n"
                              "           WAV IMA ADPCM; a \".swav\" file is encoded as the game's IMA ADPCM\n"
                              "           stream. --sox and --espeak name the programs (default \"sox\" and\n"
                              "           \"espeak-ng\", found on PATH). What sox makes must be the sound\n"
                              "           asked for (its format, and the samples of its length) before it\n"
                              "           is renamed into place.\n"
                              "res-array  writes the resource list \"Res.array\" to OUT: every id from 0 to\n"
                              "           the highest listed, each with its file (an id not listed gets\n"
                              "           the default's); a list of no id is refused.\n"
                              "A bad list stops the run with \"LIST:LINE: reason\" before anything is\n"
                              "written; every file is renamed into place when whole. Nothing is printed.\n"
                              "\n"
                              "Exit status: 0 written; 1 a list or file that cannot be read or written, a\n"
                              "bad list, FILE not in LIST, or a program that fails; 2 a wrong command\n"
                              "line.\n";

//! Reads the list, which no file written may then replace.
bool readList(const char* path, qbxsounds::SoundList& list)
{
    std::string text, error;
    if (!cli::readInput(path, text, error)) {
        // The status that fail returns is dropped here: the callers turn the false into status 1
        // and print nothing more.
        cli::fail("%s", error.c_str());
        return false;
    }
    // The path goes in beside the text so that a reason can name the list, and the reason is then
    // printed as it stands.
    if (!qbxsounds::readSoundList(text, path, list, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    return true;
}

int run(int argc, char** argv)
{
    qbxsounds::Tools tools;
    int i = 1;
    // Takes options in pairs, so i ends at the first word that is no option. For "qbxsounds --sox
    // P make L F D" argc is 7 and i stops at 3. An option that is the last word is left for the
    // check after the loop.
    for (; i + 1 < argc && argv[i][0] == '-'; i += 2) {
        if (std::strcmp(argv[i], "--sox") != 0 && std::strcmp(argv[i], "--espeak") != 0)
            return cli::wrongUsage("unknown option '%s'", argv[i]);
        if (!cli::givenOnce(argv[i], argv[i + 1]))
            return cli::usage();
        (std::strcmp(argv[i], "--sox") == 0 ? tools.sox : tools.espeak) = argv[i + 1];
    }
    // Without this test a lone "--sox" would be taken for the command and reported as an unknown
    // option.
    if (i < argc && (std::strcmp(argv[i], "--sox") == 0 || std::strcmp(argv[i], "--espeak") == 0))
        return cli::wrongUsage("%s wants a program", argv[i]);
    if (i >= argc)
        return cli::wrongUsage("no command: make or res-array");
    const std::string command = argv[i];
    // An empty command word is refused here too: its first character reads as the null character,
    // so it counts as an unknown command, not an option.
    if (command != "make" && command != "res-array")
        return cli::wrongUsage(command[0] == '-' ? "unknown option '%s'" : "unknown command '%s' (make or res-array)",
                               cli::shown(command).c_str());
    qbxsounds::SoundList list;
    std::string error;
    // The count includes the command word, so 4 means make and its three arguments. The folder is
    // checked before the list is read.
    if (command == "make" && argc - i == 4) {
        if (!cli::isFolder(argv[i + 3]))
            return cli::fail("no folder %s", argv[i + 3]);
        if (!readList(argv[i + 1], list))
            return 1;
        // FILE must match a name of the list exactly; one that is not there ends the run before
        // makeSound is called.
        const auto it = list.files.find(argv[i + 2]);
        if (it == list.files.end()) {
            std::fprintf(stderr, "%s: no sound '%s'\n", argv[i + 1], cli::shown(argv[i + 2]).c_str());
            return 1;
        }
        if (!qbxsounds::makeSound(it->second, argv[i + 3], tools, error)) {
            std::fprintf(stderr, "%s: %s\n", argv[i + 2], error.c_str());
            return 1;
        }
        return 0;
    }
    if (command == "res-array" && argc - i == 3) {
        std::vector<uint8_t> bytes;
        if (!readList(argv[i + 1], list))
            return 1;
        // The whole content is built in memory first, so a list refused here leaves OUT as it was.
        if (!qbxsounds::resArrayBytes(list, bytes, error)) {
            std::fprintf(stderr, "%s: %s\n", argv[i + 1], error.c_str());
            return 1;
        }
        if (!cli::writeFile(argv[i + 2], bytes.data(), bytes.size(), error)) {
            std::fprintf(stderr, "qbxsounds: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    // Only a wrong number of arguments gets this far, as both branches return and other commands
    // were refused earlier. The index i + 1 is the first word after the command.
    return command == "make" ? cli::wrongArguments(argc, argv, i + 1, "3 after make: LIST FILE FOLDER")
                             : cli::wrongArguments(argc, argv, i + 1, "2 after res-array: LIST OUT");
}
} // namespace

int main(int argc, char** argv)
{
    return cli::runProgram(argc, argv, "qbxsounds",
                           "usage: qbxsounds [--sox PATH] [--espeak PATH] make LIST FILE FOLDER\n"
                           "       qbxsounds res-array LIST OUT\n",
                           REFERENCE, run);
}
