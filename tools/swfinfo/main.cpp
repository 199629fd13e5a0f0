// swfinfo MOVIE.swf: prints what a movie file holds.
// swfinfo --play N MOVIE.swf: plays N frames and lists each frame's display
// list.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "SwfInfo.h"

namespace
{
int usage()
{
    std::fprintf(stderr, "usage: swfinfo [--play N] MOVIE.swf\n");
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    int frames = -1;
    const char* path = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--play") == 0 && i + 1 < argc) {
            char* end = nullptr;
            const long n = std::strtol(argv[++i], &end, 10);
            if (!*argv[i] || *end || n < 0 || n > 100000)
                return usage();
            frames = static_cast<int>(n);
        } else if (argv[i][0] == '-' || path) {
            return usage();
        } else {
            path = argv[i];
        }
    }
    if (!path)
        return usage();
    std::string text;
    bool fully_framed = false;
    if (!swfinfo::describe(path, &text, &fully_framed)) {
        std::fputs(text.c_str(), stderr);
        return 1;
    }
    if (frames >= 0 && !swfinfo::play(path, frames, &text)) {
        std::fputs(text.c_str(), stderr);
        return 1;
    }
    std::fputs(text.c_str(), stdout);
    return 0;
}
