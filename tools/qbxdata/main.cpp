// qbxdata: writes the game's table files and named-constant files from a text
// description, or checks a folder of table files against the game's rules.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/program/AppPath.h"
#include "lib/toolcli/CommandLine.h"
#include "data/DataFiles.h"
#include "lib/qbxdata_writer/Description.h"
#include "data/PyDataArrays.h"
#include "lib/qbxdata_writer/SheetWriter.h"
#include "lib/qbxdata_writer/TableCheck.h"
#include "lib/qbxdata_writer/TableWriter.h"

namespace
{
const char* const USAGE = "usage: qbxdata DESCRIPTION FOLDER\n"
                          "       qbxdata --check FOLDER\n"
                          "       qbxdata --strings DESCRIPTION FOLDER\n"
                          "       qbxdata --sprite DESCRIPTION FILE\n"
                          "       qbxdata --portraits FOLDER PICTURE [HEADSHOT]\n";

const char* const REFERENCE = "The game's tables and sheets from text descriptions; the description\n"
                              "languages are in tools/qbxdata/README.md. Every file is renamed into place\n"
                              "when whole; a description error names its line.\n"
                              "\n"
                              "DESCRIPTION FOLDER\n"
                              "    writes the game's seven table files (\"*_pyarray.bin\") and the\n"
                              "    named-constant files (\"*_pycst.bin\") the description names, as it gives\n"
                              "    them, even tables of another size than the game expects; a description\n"
                              "    of nothing is refused.\n"
                              "--check FOLDER\n"
                              "    checks the table files of FOLDER against the rules the game relies on:\n"
                              "    one line per fault, then \"qbxdata: N faults\", or \"qbxdata: FOLDER: the\n"
                              "    tables are sound\".\n"
                              "--strings DESCRIPTION FOLDER\n"
                              "    writes the string sheets \"SHEET.LANGUAGE\"; a text that is not valid\n"
                              "    UTF-8, or a description of no sheet, is refused.\n"
                              "--sprite DESCRIPTION FILE\n"
                              "    writes one sprite sheet (\".bsprite\"); a description of nothing is\n"
                              "    refused.\n"
                              "--portraits FOLDER PICTURE [HEADSHOT]\n"
                              "    writes PICTURE into FOLDER under every roster player's portrait name,\n"
                              "    and HEADSHOT (default PICTURE) under every head-shot name (\"tvp_...\"),\n"
                              "    the rosters read from FOLDER's tables with the game's loader; a file\n"
                              "    that is no whole PNG picture is refused before any is written.\n"
                              "\n"
                              "Exit status: 0 done; 1 a description error, a fault --check found, no\n"
                              "roster, or a file or folder that cannot be read or written; 2 a wrong\n"
                              "command line.\n";

// Gives an empty vector both for a file that cannot be read and for one with no bytes; the caller
// treats the two alike and words its own message, so the error text is let go.
std::vector<uint8_t> readPicture(const char* picture)
{
    std::string bytes, error;
    if (!cli::readInput(picture, bytes, error))
        return {};
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// Reads a big-endian number, the byte order of PNG: 00 00 01 02 gives 258. The caller must make
// sure that four bytes are there.
uint32_t be32(const uint8_t* at)
{
    // Each byte is widened to unsigned before its shift; left as an int, a first byte of 0x80 or
    // more would be shifted into the sign bit.
    return static_cast<uint32_t>(at[0]) << 24 | static_cast<uint32_t>(at[1]) << 16 | static_cast<uint32_t>(at[2]) << 8 |
           at[3];
}

//! Why the bytes are no PNG file the game could draw (the portraits' names
//! end in ".png"), or empty: the signature, a header chunk of a picture of
//! some size first, the end chunk last.
std::string noPicture(const std::vector<uint8_t>& bytes)
{
    static const uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static const uint8_t END[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82};
    // The signature, the header chunk (length, type, 13 bytes, CRC), the end chunk.
    if (bytes.size() < 8 + 25 + 12 || !std::equal(SIGNATURE, SIGNATURE + 8, bytes.begin()))
        return "is no PNG picture";
    // After the 8 signature bytes the header's length is at 8, its type at 12, the width at 16 and
    // the height at 20. The size test above has already made these reads lie inside the data.
    if (be32(&bytes[8]) != 13 || std::memcmp(&bytes[12], "IHDR", 4) != 0 || be32(&bytes[16]) == 0 ||
        be32(&bytes[20]) == 0)
        return "is no PNG picture: it does not begin with the header of a picture";
    // Compared at the very end of the data, so a picture with extra bytes after its end chunk is
    // refused as well as one cut short.
    if (!std::equal(END, END + 12, bytes.end() - 12))
        return "is no whole PNG picture: it does not end with its end chunk (cut short?)";
    return "";
}

//! A file to read must be one that can be read; a folder to write into or
//! check must exist.
bool fileThere(const char* path)
{
    // Prints the reason itself, as folderThere does, so that callers need to do no more than
    // return 1.
    std::string error;
    if (!cli::checkInput(path, error)) {
        cli::fail("%s", error.c_str());
        return false;
    }
    return true;
}

bool folderThere(const char* path)
{
    if (!cli::isFolder(path)) {
        cli::fail("no folder %s", path);
        return false;
    }
    return true;
}

// Every roster player's portrait and head-shot under the names the game forms
// for him, read from the folder's tables with the game's loader: each portrait
// is the given picture, each head-shot the second one (the first without it).
int writePortraits(const char* folder, const char* picture, const char* headshot)
{
    // File names are appended to dir directly, so it must end in a slash: "data" becomes "data/",
    // and "data/" stays as it is. The test for empty comes first because back() on an empty string
    // is undefined.
    std::string dir = folder;
    if (dir.empty() || dir.back() != '/')
        dir += '/';
    const std::vector<uint8_t> bytes = readPicture(picture);
    // Without a second picture the head-shots get a copy of the first one's bytes, so the code
    // below can use headBytes in both cases.
    const std::vector<uint8_t> headBytes = headshot ? readPicture(headshot) : bytes;
    // SetAppPath is reached when both pictures have bytes, so if neither is empty in the message
    // below, the folder is what failed. Likewise headshot is not null where it is printed: without
    // one, headBytes equals bytes and the first case applies.
    if (bytes.empty() || headBytes.empty() || !SetAppPath(dir.c_str())) {
        std::fprintf(stderr, "qbxdata: %s cannot be read\n",
                     bytes.empty()       ? picture
                     : headBytes.empty() ? headshot
                                         : folder);
        return 1;
    }
    // Both pictures are judged before anything is written. A missing head-shot has a null path and
    // is skipped, its bytes having been checked as the picture's.
    for (const auto& [path, what] : {std::make_pair(picture, &bytes), std::make_pair(headshot, &headBytes)}) {
        const std::string why = path ? noPicture(*what) : "";
        if (!why.empty())
            return cli::fail("%s %s: no portrait written", path, why.c_str());
    }
    PyDataArrays tables(nullptr, nullptr);
    // The loader works in steps: a result of 0 asks for another call, and any other value ends the
    // loop.
    while (tables.load() == 0) {
    }
    std::size_t count = 0;
    // The names come from the rosters just loaded, although expand is not handed the tables; the
    // loading loop therefore has to stay ahead of this.
    const DataFiles::Entry* entries = DataFiles::entries(count);
    std::vector<std::string> paths;
    // Runs parallel to paths: heads[i] tells whether paths[i] receives the head-shot or the
    // portrait, so the two must grow together.
    std::vector<bool> heads;
    for (std::size_t i = 0; i < count; ++i) {
        if (entries[i].values != DataFiles::Values::Players)
            continue;
        // The file name pattern alone decides the kind: one beginning with "tvp_" is a head-shot,
        // every other pattern of the Players entries a portrait.
        const bool head = std::strncmp(entries[i].pattern, "tvp_", 4) == 0;
        for (const std::string& name : DataFiles::expand(entries[i])) {
            paths.push_back(dir + name);
            heads.push_back(head);
        }
    }
    if (paths.empty()) {
        std::fprintf(stderr, "qbxdata: %s holds no roster\n", folder);
        return 1;
    }
    std::string error;
    // All the targets are checked together before the first write, so a refusal here leaves the
    // folder's pictures as they were.
    if (!cli::noInputAmong(paths, error)) {
        std::fprintf(stderr, "qbxdata: %s\n", error.c_str());
        return 1;
    }
    // A failed write ends the loop at once; the pictures written before it stay in the folder.
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (!qbxdata::writeFileWhole(paths[i], heads[i] ? headBytes : bytes, error)) {
            std::fprintf(stderr, "qbxdata: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}

// Settles the option and the number of arguments first, so that the branches below can index argv
// freely, then checks the paths before any work. Usage errors go through the cli helpers; failures
// of the work itself give 1.
int run(int argc, char** argv)
{
    if (argc < 2)
        return cli::wrongUsage("no DESCRIPTION, nor an option");
    // A leading dash makes the first argument an option, so a description whose name starts with
    // one has to be given with a path.
    const bool option = argv[1][0] == '-';
    if (option && std::strcmp(argv[1], "--portraits") != 0 && std::strcmp(argv[1], "--strings") != 0 &&
        std::strcmp(argv[1], "--sprite") != 0 && std::strcmp(argv[1], "--check") != 0)
        return cli::wrongUsage("unknown option '%s'", argv[1]);
    const bool portraits = std::strcmp(argv[1], "--portraits") == 0;
    const bool check = std::strcmp(argv[1], "--check") == 0;
    // argc counts the program name and the option too: --check takes 3, --portraits 4 or 5,
    // --strings and --sprite 4, and the plain form 3.
    if (check ? argc != 3 : portraits ? argc != 4 && argc != 5 : argc != (option ? 4 : 3)) {
        const std::string wanted = check       ? "1 after --check: FOLDER"
                                   : portraits ? "2 or 3 after --portraits: FOLDER PICTURE [HEADSHOT]"
                                   : option    ? std::string("2 after ") + argv[1] + ": DESCRIPTION " +
                                                  (std::strcmp(argv[1], "--sprite") == 0 ? "FILE" : "FOLDER")
                                            : "2: DESCRIPTION FOLDER";
        // The second number is where the operands start in argv: 2 after an option, 1 without one,
        // in step with the wording of wanted.
        return cli::wrongArguments(argc, argv, option ? 2 : 1, wanted.c_str());
    }
    // The conditions stop at the first that fails, so one message is printed for one cause.
    // argv[4] is looked at with five arguments alone.
    if (portraits)
        return folderThere(argv[2]) && fileThere(argv[3]) && (argc == 4 || fileThere(argv[4]))
                   ? writePortraits(argv[2], argv[3], argc == 5 ? argv[4] : nullptr)
                   : 1;
    const bool strings = std::strcmp(argv[1], "--strings") == 0;
    if (strings || std::strcmp(argv[1], "--sprite") == 0) {
        // The target of --sprite is a file that need not exist yet, so a folder is asked for with
        // --strings only.
        if (!fileThere(argv[2]) || (strings && !folderThere(argv[3])))
            return 1;
        std::string error;
        const bool ok = strings ? qbxdata::writeStringSheets(argv[2], argv[3], error)
                                : qbxdata::writeSpriteSheet(argv[2], argv[3], error);
        if (!ok)
            std::fprintf(stderr, "qbxdata: %s: %s\n", argv[2], error.c_str());
        return ok ? 0 : 1;
    }
    if (check) {
        if (!folderThere(argv[2]))
            return 1;
        const auto problems = qbxdata::checkTables(argv[2]);
        // The faults are this mode's result and go to standard output, followed by their number; a
        // folder with any fault gives status 1, so scripts can test it.
        for (const std::string& p : problems)
            std::printf("%s\n", p.c_str());
        if (!problems.empty()) {
            std::printf("qbxdata: %zu fault%s\n", problems.size(), problems.size() == 1 ? "" : "s");
            return 1;
        }
        std::printf("qbxdata: %s: the tables are sound\n", argv[2]);
        return 0;
    }
    // Every option has returned by now, so argv[1] is the description and argv[2] the folder.
    if (!fileThere(argv[1]) || !folderThere(argv[2]))
        return 1;
    qbxdata::Tables tables;
    std::string error;
    // The whole description is loaded before the first table is written, so an error in its last
    // line still leaves the folder untouched.
    if (!qbxdata::loadDescription(argv[1], tables, error)) {
        std::fprintf(stderr, "qbxdata: %s\n", error.c_str());
        return 1;
    }
    // Written whole, an empty description would replace every table of the
    // folder with an empty one.
    if (qbxdata::describesNothing(tables))
        return cli::fail("%s describes no table and no constant: nothing written", argv[1]);
    if (!qbxdata::writeTables(tables, argv[2], error)) {
        std::fprintf(stderr, "qbxdata: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    return cli::runProgram(argc, argv, "qbxdata", USAGE, REFERENCE, run);
}
