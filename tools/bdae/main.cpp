// bdae: the scene-file fixture tool.
//
//   bdae write [--fault NAME] DESCRIPTION OUTPUT
//       lays out the description as a ".bdae" image; --fault breaks it on
//       purpose (bad-magic, count-too-large, entry-outside, target-outside,
//       self-pointer, truncated, bad-index) for the loader's error paths.
//   bdae dump [--in-place] FILE
//       loads the file through the scene-file cache (streamed unless
//       --in-place) and prints its records as a description.

#include <cstdio>
#include <string>

#include "lib/bdaewriter/Bdae.h"
#include "io/CMemoryReadFile.h"
#include "lib/toolcli/CommandLine.h"
#include "collada/CResFileManager.h"
#include "ILogger.h"
#include "core/os.h"

namespace
{

//! Sends the engine's log lines to standard error, away from the listing.
class ErrorLogger : public vdr::ILogger
{
public:
    vdr::ELOG_LEVEL getLogLevel() const override { return Level; }
    void setLogLevel(vdr::ELOG_LEVEL ll) override { Level = ll; }
    // Levels are compared by value, so a line passes when its level is at or above Level, and
    // raising Level silences the ones below it. The other overloads apply the same test.
    void log(const vdr::c8* text, vdr::ELOG_LEVEL ll) override
    {
        if (ll >= Level)
            std::fprintf(stderr, "%s\n", text);
    }
    void log(const vdr::c8* text, const vdr::c8* hint, vdr::ELOG_LEVEL ll) override
    {
        if (ll >= Level)
            std::fprintf(stderr, "%s: %s\n", text, hint);
    }
    // Wide text goes through the narrow fprintf with %ls, which converts it under the current
    // locale. A C stream keeps the orientation of its first use, so fwprintf would fail here once
    // a narrow line had been printed to stderr.
    void log(const wchar_t* text, vdr::ELOG_LEVEL ll) override
    {
        if (ll >= Level)
            std::fprintf(stderr, "%ls\n", text);
    }
    void log(const wchar_t* text, const wchar_t* hint, vdr::ELOG_LEVEL ll) override
    {
        if (ll >= Level)
            std::fprintf(stderr, "%ls: %ls\n", text, hint);
    }

private:
    vdr::ELOG_LEVEL Level = vdr::ELL_INFORMATION;
};

const char* const USAGE = "usage: bdae write [--fault NAME] DESCRIPTION OUTPUT\n"
                          "       bdae dump [--in-place] FILE\n";

// The fault names are typed out by hand here, while bdae::parseFault decides which ones are
// accepted, so a new fault has to be entered in both places.
const char* const REFERENCE = "The scene-file (\".bdae\") fixture tool.\n"
                              "\n"
                              "write  lays out DESCRIPTION as a scene file in OUTPUT, renamed into place\n"
                              "       when whole. The description is a text of records: '{' NAME VALUE\n"
                              "       ... '}', a value being a number, a \"text\", null, a [list] or a\n"
                              "       record; '#' starts a comment\n"
                              "       (tools/lib/bdaewriter/BdaeDescription.h).\n"
                              "       --fault NAME breaks the file on purpose, for the loader's errors:\n"
                              "         bad-magic        the first byte is not 'B'\n"
                              "         count-too-large  the relocation table runs past the file\n"
                              "         entry-outside    the last table entry points past the file\n"
                              "         target-outside   the last pointer field points past the file\n"
                              "         self-pointer     the last pointer field points at itself\n"
                              "         truncated        half of the records after the table cut off\n"
                              "         bad-index        the first index field names a record past its\n"
                              "                          list\n"
                              "         none             no fault (the default)\n"
                              "dump   loads FILE through the engine's scene-file cache (streamed, or in\n"
                              "       place with --in-place) and prints its records on standard output\n"
                              "       as a description, which write turns back into the same file. The\n"
                              "       engine's log lines go to standard error. A field that leads\n"
                              "       outside the file (one cut short) is listed as <outside> and fails\n"
                              "       the dump.\n"
                              "\n"
                              "Exit status: 0 done; 1 a file that cannot be read, loaded or written, a\n"
                              "description that is wrong (its line named) or that has nothing the fault\n"
                              "can break; 2 a wrong command line, an unknown fault included.\n";

// Works in memory until the last step: read, lay out, damage, then write. A failure in the first
// three returns before OUTPUT is touched, so a file already there keeps its contents. For "bdae
// write --fault truncated a.txt b.bdae" argc is 6, i moves from 2 to 4, and the two arguments left
// are the paths.
int writeCommand(int argc, char** argv)
{
    bdae::Fault fault = bdae::Fault::None;
    int i = 2;
    // The i + 1 < argc test keeps argv[i + 1] in range. A lone trailing --fault is therefore not
    // taken as an option and ends at the count check below, with argc - i equal to 1.
    if (i + 1 < argc && std::string(argv[i]) == "--fault") {
        if (!cli::givenOnce("--fault", argv[i + 1]))
            return cli::usage();
        if (!bdae::parseFault(argv[i + 1], fault)) {
            std::fprintf(stderr, "bdae: unknown fault '%s'\n", argv[i + 1]);
            return 2;
        }
        i += 2;
    }
    // A second --fault is refused as a repeat, not taken for the description.
    if (i + 1 < argc && std::string(argv[i]) == "--fault" && !cli::givenOnce("--fault", argv[i + 1]))
        return cli::usage();
    if (argc - i != 2)
        return cli::wrongArguments(argc, argv, i, "2 after write: DESCRIPTION OUTPUT");
    std::string source, error;
    if (!cli::readInput(argv[i], source, error))
        return cli::fail("%s", error.c_str());
    bdae::BuiltImage image;
    if (!bdae::write(source, image, error)) {
        // The prefix is the description's path rather than the tool's name, because the error
        // concerns the text in that file.
        std::fprintf(stderr, "%s: %s\n", argv[i], error.c_str());
        return 1;
    }
    // Runs for Fault::None as well, so a plain write depends on applyFault returning true for that
    // value. A false result means the fault found nothing to break, and no file is written.
    if (!bdae::applyFault(image, fault)) {
        std::fprintf(stderr, "bdae: the description has nothing for fault '%s'\n", bdae::faultName(fault));
        return 1;
    }
    if (!cli::writeFile(argv[i + 1], image.bytes.data(), image.bytes.size(), error))
        return cli::fail("%s", error.c_str());
    return 0;
}

int dumpCommand(int argc, char** argv)
{
    bool inPlace = false;
    int i = 2;
    // A loop rather than a single test, so that a second --in-place is met as an option and
    // refused as a repeat instead of being counted as FILE.
    for (; i < argc && std::string(argv[i]) == "--in-place"; ++i) {
        if (!cli::givenOnce("--in-place"))
            return cli::usage();
        inPlace = true;
    }
    if (argc - i != 1)
        return cli::wrongArguments(argc, argv, i, "1 after dump: FILE");
    std::string bytes, error;
    if (!cli::readInput(argv[i], bytes, error))
        return cli::fail("%s", error.c_str());

    // Installed before the cache is created, so that lines logged during construction and loading
    // already reach standard error and stay out of the listing.
    ErrorLogger logger;
    vdr::os::Printer::Logger = &logger;
    vdr::collada::CResFileManager* cache = new (vdr::EMH_DEFAULT) vdr::collada::CResFileManager(nullptr);
    // The file object is given a pointer into bytes, so bytes must stay alive and unchanged until
    // the object is dropped below.
    vdr::io::CMemoryReadFile* file = new (vdr::EMH_DEFAULT)
        vdr::io::CMemoryReadFile(bytes.data(), static_cast<vdr::s32>(bytes.size()), argv[i], false);
    vdr::collada::CResFile* res = cache->load(file, false, nullptr, inPlace);
    // Starts as failure, so a null res needs no early return and still passes through the drops at
    // the end.
    int result = 1;
    if (res) {
        uint32_t outside = 0;
        // The listing is printed before outside is examined, so a damaged file still shows what
        // could be read. The message agrees in number: 1 gives "1 field leads", 3 gives "3 fields
        // lead".
        std::fputs(bdae::dump(*res, &outside).c_str(), stdout);
        // Listed as far as it goes; a field that leads past the data fails.
        if (outside)
            std::fprintf(stderr, "bdae: %s: %u field%s lead%s outside the file: it is cut short or damaged\n", argv[i],
                         outside, outside == 1 ? "" : "s", outside == 1 ? "s" : "");
        result = outside ? 1 : 0;
    } else {
        std::fprintf(stderr, "bdae: %s cannot be loaded\n", argv[i]);
    }
    // res came from the cache and no reference of its own is taken here, so it must not be used
    // after this drop.
    cache->drop();
    file->drop();
    // logger is a local, so the global pointer has to be cleared before returning or it would
    // dangle. Doing it after the drops keeps logging available while the objects are torn down.
    vdr::os::Printer::Logger = nullptr;
    return result;
}

int run(int argc, char** argv)
{
    // Must come before argv[1] is turned into a string, since that entry is null when no command
    // is given.
    if (argc < 2)
        return cli::wrongUsage("no command: write or dump");
    const std::string command = argv[1];
    if (command == "write")
        return writeCommand(argc, argv);
    if (command == "dump")
        return dumpCommand(argc, argv);
    // The user's text is passed as an argument, not as the format, so a '%' in it is printed as it
    // stands.
    return cli::wrongUsage("unknown command '%s'", argv[1]);
}
} // namespace

int main(int argc, char** argv)
{
    return cli::runProgram(argc, argv, "bdae", USAGE, REFERENCE, run);
}
