// swfdump MOVIE.swf: the movie's tags as indented text on standard output.
#include <cstdio>

#include "SwfDump.h"
#include "kx_file.h"
#include "kxswf_log.h"

int main(int argc, char** argv)
{
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: swfdump MOVIE.swf\n");
        return 2;
    }
    std::FILE* fp = std::fopen(argv[1], "rb");
    if (!fp) {
        std::fprintf(stderr, "swfdump: can't open '%s'\n", argv[1]);
        return 1;
    }
    kxswf::kx_file in(fp, true);
    kxswf::set_log_sink(parser::log_callback);
    const bool ok = parser::parse_swf(&in);
    std::fflush(stdout);
    return ok ? 0 : 1;
}
