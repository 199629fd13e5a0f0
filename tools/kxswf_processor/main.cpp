// kxswf_processor [options] [swf files...]: plays movies through and, with
// -w, writes their cache files.
// kxswf_processor --copy IN OUT / --strip IN OUT: copies a movie into an
// uncompressed version-6 file (--strip: placeholder bitmaps, no JPEG tables).
#include <cstdio>
#include <cstring>

#include "ProcessSwf.h"
#include "kx_file.h"

int main(int argc, char** argv)
{
    if (argc >= 2 && (std::strcmp(argv[1], "--copy") == 0 || std::strcmp(argv[1], "--strip") == 0)) {
        if (argc != 4) {
            std::fprintf(stderr, "usage: kxswf_processor --copy|--strip IN.swf OUT.swf\n");
            return 2;
        }
        std::FILE* in_fp = std::fopen(argv[2], "rb");
        if (!in_fp) {
            std::fprintf(stderr, "error: can't open '%s'\n", argv[2]);
            return 1;
        }
        std::FILE* out_fp = std::fopen(argv[3], "w+b");
        if (!out_fp) {
            std::fclose(in_fp);
            std::fprintf(stderr, "error: can't open '%s' for writing\n", argv[3]);
            return 1;
        }
        kxswf::kx_file in(in_fp, true);
        kxswf::kx_file out(out_fp, true);
        kxswf::tools::process_options options;
        options.m_strip_bitmaps = std::strcmp(argv[1], "--strip") == 0;
        const int result = kxswf::tools::process_swf(&out, &in, options);
        if (result != 0)
            std::fprintf(stderr, "error: can't copy '%s'\n", argv[2]);
        return result;
    }
    return kxswf::main(argc, argv);
}
