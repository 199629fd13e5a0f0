// swfinfo MOVIE.swf: prints what a movie file holds.
// swfinfo --play N MOVIE.swf: plays N frames and lists each frame's display
// list.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "lib/toolcli/CommandLine.h"
#include "lib/moviesummary/SwfInfo.h"

namespace
{
// The range given for --play repeats the limits passed to numberOption() in run(); the two have to
// change together.
const char* const REFERENCE = "Prints what a movie file holds: signature, version, file length and how\n"
                              "many body bytes the player's loader read, the frame rectangle, rate, count\n"
                              "and frames delivered, scene labels, each frame's tags by name with their\n"
                              "counts, then the frame labels, exports and imports.\n"
                              "\n"
                              "--play N  plays N frames (0 to 100000) instead, one frame period each, and\n"
                              "          lists after each (\"frame F (timeline frame T)\") the root's\n"
                              "          display tree, children indented under their clip, one line an\n"
                              "          object: \"depth D id C clip|object 'NAME' at X,Y\", the position\n"
                              "          in twips, \" hidden\" after a hidden one.\n"
                              "\n"
                              "A movie the player's loader cannot read to the end its header gives (cut\n"
                              "short or damaged) gets its summary, then the reason on standard error.\n"
                              "\n"
                              "Exit status: 0 done, 1 a file that cannot be read as a whole movie (the\n"
                              "reason on standard error), 2 a wrong command line.\n";

// The options are checked in full before the file is touched. The summary is then made in every
// case, even with --play, because it also tells whether the movie can be read whole.
int run(int argc, char** argv)
{
    // -1 means that --play was not given; 0 is a valid count and still lists the display tree.
    int frames = -1;
    const char* path = nullptr;
    for (int i = 1; i < argc; ++i) {
        // A --play at the end of the line has no value and falls through to the next branch, whose
        // message covers that case.
        if (std::strcmp(argv[i], "--play") == 0 && i + 1 < argc) {
            if (!cli::givenOnce("--play", argv[i + 1]))
                return cli::usage();
            long long n = 0;
            // The increment consumes the value, so it is not taken for the movie: in "--play 5
            // a.swf" the loop goes on at a.swf. The upper limit keeps the cast to int below exact.
            if (!cli::numberOption("--play", argv[++i], 0, 100000, n))
                return cli::usage();
            frames = static_cast<int>(n);
        } else if (argv[i][0] == '-') {
            return cli::wrongUsage("unknown option '%s', or one without its value", argv[i]);
        } else if (path) {
            return cli::wrongUsage("a second movie '%s' after '%s': one MOVIE.swf is described", argv[i], path);
        } else {
            path = argv[i];
        }
    }
    if (!path)
        return cli::wrongUsage("no MOVIE.swf named");
    std::string text, unread, error;
    if (!cli::checkInput(path, error))
        return cli::fail("%s", error.c_str());
    bool fully_framed = false;
    // On failure text carries the reason instead of a summary, so it goes to standard error.
    if (!swfinfo::describe(path, &text, &fully_framed, &unread)) {
        std::fputs(text.c_str(), stderr);
        return 1;
    }
    // What was read is reported; that it is not the whole movie fails.
    if (!unread.empty()) {
        // Returns before play(): a movie that is not whole gets its summary even when --play was
        // asked for.
        std::fputs(text.c_str(), stdout);
        return cli::fail("%s: %s", path, unread.c_str());
    }
    // Uses the same text as describe() and prints nothing until it has succeeded, so a failed run
    // leaves standard output empty.
    if (frames >= 0 && !swfinfo::play(path, frames, &text)) {
        std::fputs(text.c_str(), stderr);
        return 1;
    }
    std::fputs(text.c_str(), stdout);
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    return cli::runProgram(argc, argv, "swfinfo", "usage: swfinfo [--play N] MOVIE.swf\n", REFERENCE, run);
}
