// swfdump MOVIE.swf: the movie's tags as indented text on standard output.
#include <cstdio>
#include <string>

#include "lib/toolcli/CommandLine.h"
#include "lib/moviecheck/MovieCheck.h"
#include "SwfDump.h"
#include "base/kx_file.h"
#include "kxswf_log.h"

namespace
{
// Quotes the frame and warning lines that SwfDump.cpp prints and the statuses run() returns; a
// change there has to be repeated here.
const char* const REFERENCE = "Prints the tags of MOVIE.swf (plain or compressed) on standard output as\n"
                              "text, indented by tabs, one level more inside a sprite: the header\n"
                              "(version, file length, frame rectangle, rate and frame count), each\n"
                              "\"show frame N\", shapes (1 to 3), morph shapes, JPEG bitmaps and\n"
                              "tables, sprites, placements (1 and 2, with matrix and colour transform),\n"
                              "removals, frame labels, the background colour and actions (not decoded);\n"
                              "every other tag as \"warning: no tag loader for tag_type N\".\n"
                              "\n"
                              "A movie the player's loader cannot read whole (cut short, a tag running\n"
                              "past the end of the file, an end tag before its end, a header over bytes\n"
                              "that are no movie) is dumped as far as it goes, then fails with the\n"
                              "reason on standard error.\n"
                              "\n"
                              "Exit status: 0 dumped whole, 1 a file that cannot be opened, is no movie or\n"
                              "is not whole, 2 a wrong command line.\n";

int run(int argc, char** argv)
{
    // A leading dash is taken for an option, and this tool has none; a file with such a name can
    // be given as ./-name.swf.
    if (argc != 2 || argv[1][0] == '-')
        return cli::wrongArguments(argc, argv, 1, "1: MOVIE.swf");
    std::string error;
    std::FILE* fp = cli::openInput(argv[1], error);
    if (!fp)
        return cli::fail("%s", error.c_str());
    kxswf::kx_file in(fp, true);
    // Installed only around the dump. It is removed before the check below, so that messages
    // logged during that second reading do not end up among the tags through log_callback().
    kxswf::set_log_sink(parser::log_callback);
    const bool ok = parser::parse_swf(&in);
    kxswf::set_log_sink(nullptr);
    // The tags there are dumped; a movie the player's reader cannot take to
    // the end its header gives fails after them, in the reader's words.
    const std::string unread = moviecheck::unreadFile(argv[1]);
    // Tested before ok: for a file without a SWF header the reader's own reason is printed if it
    // gives one, and the plain message below only if it gives none. Either way the dump printed so
    // far stays on standard output.
    if (!unread.empty())
        return cli::fail("%s: %s", argv[1], unread.c_str());
    if (!ok)
        return cli::fail("%s: is no movie: it has no SWF header", argv[1]);
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    return cli::runProgram(argc, argv, "swfdump", "usage: swfdump MOVIE.swf\n", REFERENCE, run);
}
