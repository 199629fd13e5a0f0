// swfdump MOVIE.swf: the movie's tags as indented text on standard output.
#include <cstdio>

#include "CommandLine.h"
#include "SwfDump.h"
#include "kx_file.h"
#include "kxswf_log.h"

namespace
{
int run(int argc, char** argv)
{
    if (argc != 2 || argv[1][0] == '-')
        return cli::usage();
    if (cli::isFolder(argv[1]))
        return cli::fail("%s is a folder, not a movie", argv[1]);
    std::FILE* fp = std::fopen(argv[1], "rb");
    if (!fp)
        return cli::fail("can't open '%s'", argv[1]);
    kxswf::kx_file in(fp, true);
    kxswf::set_log_sink(parser::log_callback);
    const bool ok = parser::parse_swf(&in);
    if (!ok)
        cli::fail("%s cannot be read as a movie", argv[1]);
    return ok ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    cli::setProgram("swfdump", "usage: swfdump MOVIE.swf\n");
    return cli::finish(run(argc, argv));
}
