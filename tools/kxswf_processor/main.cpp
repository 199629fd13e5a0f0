// kxswf_processor [options] [swf files...]: plays movies through and, with
// -w, writes their cache files.
// kxswf_processor --copy IN OUT / --strip IN OUT: copies a movie into an
// uncompressed version-6 file (--strip: placeholder bitmaps, no JPEG tables),
// written beside and renamed when whole; OUT is never IN.
#include <cstdio>
#include <cstring>
#include <string>

#include "lib/toolcli/CommandLine.h"
#include "lib/moviecheck/MovieCheck.h"
#include "lib/moviecopy/ProcessSwf.h"
#include "Processor.h"
#include "base/kx_file.h"

namespace
{
const char* const USAGE = "usage: kxswf_processor [-h] [-w] [-v|-vp|-va] MOVIE.swf ...\n"
                          "       kxswf_processor --copy|--strip IN.swf OUT.swf\n";

const char* const REFERENCE = "The first form plays each movie through once with the player, to its last\n"
                              "frame (a stopped movie is kicked on, at most 10 times in a row; a loop back\n"
                              "is skipped), printing those steps on standard output. With -w it then\n"
                              "writes each movie's cache file MOVIE.swf.gsc (the shapes' meshes), renamed\n"
                              "into place when whole, and prints \"wrote 'MOVIE.swf.gsc'\"; a cache file\n"
                              "that is a movie of the run (through a link, or another MOVIE given) stops\n"
                              "the run before any is written. The player reads cache files only when they\n"
                              "are switched on, which the game never does.\n"
                              "  -h        print the processor's own usage text and stop, status 0\n"
                              "  -w        write the cache files\n"
                              "  -v        the player's log on standard output too (its errors always go\n"
                              "            to standard error); -vp adds the parse log, -va the script log\n"
                              "\n"
                              "--copy writes IN.swf tag by tag as an uncompressed version-6 movie OUT.swf;\n"
                              "--strip also replaces every bitmap by a 2 x 1 placeholder and drops the\n"
                              "JPEG tables. OUT.swf is renamed into place when whole; it is never IN.swf\n"
                              "(nor the program), by any name.\n"
                              "\n"
                              "Exit status: 0 done; 1 a file that cannot be read as a whole movie (cut\n"
                              "short or damaged), or an output that cannot be written; 2 a wrong command\n"
                              "line.\n";

// Runs the checks on the input before the output is opened, and commits the output only when both
// the conversion and the writing went well. Each earlier return leaves without commit(), so OUT is
// not replaced by a partial copy.
int copy(int argc, char** argv)
{
    // Four counts the program, the mode word, IN and OUT.
    if (argc != 4)
        return cli::wrongArguments(argc, argv, 2, "2 after --copy or --strip: IN.swf OUT.swf");
    std::string error;
    std::FILE* in_fp = cli::openInput(argv[2], error);
    if (!in_fp)
        return cli::fail("can't copy '%s': %s", argv[2], error.c_str());
    kxswf::kx_file in(in_fp, true);
    // A copy of a movie cut short would be a whole file of less.
    const std::string unread = moviecheck::unreadFile(argv[2]);
    // rfind with position 0 tests whether the reason starts with these words. Such a file is let
    // through on purpose of the order here: process_swf meets it next, and a nonzero result gives
    // the message below. Other reasons, such as a movie cut short, stop here.
    if (!unread.empty() && unread.rfind("is no movie", 0) != 0)
        return cli::fail("can't copy '%s': %s", argv[2], unread.c_str());
    cli::OutputFile file(argv[3]);
    if (!file.open())
        return cli::fail("%s", file.error().c_str());
    // Both outcomes are carried out of the block, because out has to be gone before commit() and
    // its error state can be read only inside.
    int result = 0;
    bool written = false;
    {
        kxswf::kx_file out(file.file(), false);
        kxswf::tools::process_options options;
        // run() lets only the two mode words through, so whatever is not --strip is --copy.
        options.m_strip_bitmaps = std::strcmp(argv[1], "--strip") == 0;
        result = kxswf::tools::process_swf(&out, &in, options);
        written = out.get_error() == 0;
    }
    // Asked before the write state, so an unreadable movie is reported as that even if the output
    // had an error as well.
    if (result != 0)
        return cli::fail("can't copy '%s': it cannot be read as a movie", argv[2]);
    // commit() is called only if the writing succeeded; the same flag then tells which of the two
    // failures to report.
    if (!written || !file.commit())
        return cli::fail("%s", written ? file.error().c_str() : ("cannot write " + file.path()).c_str());
    return 0;
}

// The mode word counts only as the first argument. In "-w --copy a.swf b.swf" it reaches
// kxswf::main, which refuses --copy as an unknown option.
int run(int argc, char** argv)
{
    if (argc >= 2 && (std::strcmp(argv[1], "--copy") == 0 || std::strcmp(argv[1], "--strip") == 0))
        return copy(argc, argv);
    return kxswf::main(argc, argv);
}
} // namespace

// HELP_LONG_ONLY leaves the short -h to kxswf::main, which answers it with its own usage text.
int main(int argc, char** argv)
{
    return cli::runProgram(argc, argv, "kxswf_processor", USAGE, REFERENCE, run, cli::HELP_LONG_ONLY);
}
