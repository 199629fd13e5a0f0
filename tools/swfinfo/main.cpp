// swfinfo MOVIE.swf: prints what a movie file holds.
#include <cstdio>
#include <string>

#include "SwfInfo.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: swfinfo MOVIE.swf\n");
        return 2;
    }
    std::string text;
    bool fully_framed = false;
    if (!swfinfo::describe(argv[1], &text, &fully_framed)) {
        std::fputs(text.c_str(), stderr);
        return 1;
    }
    std::fputs(text.c_str(), stdout);
    return 0;
}
