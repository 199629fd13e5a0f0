// swfrun [--frames N] [--trace] MOVIE.swf: loads a movie, plays its first
// frame, then advances it N more frames (10 by default). With --trace, the
// standard output carries exactly what the movie's trace() calls printed,
// one line each; the player's diagnostics go to the standard error.
// Exit 0 when the movie loaded and ran, 1 when the file is no movie, 2 on a
// usage error.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "as_environment.h"
#include "character.h"
#include "kx_file.h"
#include "kxswf_log.h"
#include "movie_def_impl.h"
#include "movie_library.h"
#include "player.h"
#include "root.h"

namespace
{
using namespace kxswf;

kx_file* open_disk_file(const char* name)
{
    std::FILE* fp = std::fopen(name, "rb");
    if (!fp)
        return nullptr;
    return new kx_file(fp, true);
}

void print_trace(const char* text)
{
    std::fputs(text, stdout);
    std::fputc('\n', stdout);
}

void print_log(bool, const char* text)
{
    std::fputs(text, stderr);
}

// True when the file starts with a plain or zlib-compressed movie header.
bool looks_like_movie(const char* path)
{
    unsigned char header[3] = {0, 0, 0};
    std::FILE* fp = std::fopen(path, "rb");
    if (!fp)
        return false;
    const std::size_t got = std::fread(header, 1, 3, fp);
    std::fclose(fp);
    return got == 3 && (header[0] == 'F' || header[0] == 'C') && header[1] == 'W' && header[2] == 'S';
}

int usage()
{
    std::fprintf(stderr, "usage: swfrun [--frames N] [--trace] MOVIE.swf\n");
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    int frames = 10;
    bool trace = false;
    const char* path = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--trace") == 0) {
            trace = true;
        } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            char* end = nullptr;
            const long n = std::strtol(argv[++i], &end, 10);
            if (!*argv[i] || *end || n < 0 || n > 1000000)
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

    set_log_sink(print_log);
    if (trace)
        set_trace_sink(print_trace);
    register_file_opener_callback(open_disk_file);
    int status = 0;
    {
        smart_ptr<player> p = new player;
        std::string dir(path);
        const std::size_t slash = dir.find_last_of('/');
        p->set_workdir(slash == std::string::npos ? "" : dir.substr(0, slash + 1).c_str());
        p->action_init();
        movie_def_impl* def = looks_like_movie(path) ? p->create_movie(path) : nullptr;
        if (!def || def->get_frame_count() <= 0) {
            std::fprintf(stderr, "swfrun: can't read '%s' as a movie\n", path);
            status = 1;
        } else {
            smart_ptr<root> r = p->load_file(path);
            if (!r.get_ptr()) {
                std::fprintf(stderr, "swfrun: can't play '%s'\n", path);
                status = 1;
            } else {
                // N frames at the movie's rate take ceil(N * 1000 / rate) ms,
                // given to the root one frame period at a time: each call
                // runs one frame. A rate of 0 runs one frame per call.
                const double rate = def->get_frame_rate();
                const float period = r->get_frame_period();
                int steps = frames;
                if (rate > 0) {
                    const double total_ms = std::ceil(frames * 1000.0 / rate);
                    const double frame_ms = 1000.0 / rate;
                    steps = static_cast<int>(std::floor(total_ms / frame_ms + 1e-9));
                }
                r->advance(period); // the first frame
                for (int i = 0; i < steps; ++i)
                    r->advance(period);
                std::fflush(stdout);
                if (character* movie = r->get_root_movie())
                    movie->get_environment()->m_stack.clear();
                r = nullptr;
            }
        }
        p->clear_heap();
    }
    set_trace_sink(nullptr);
    set_log_sink(nullptr);
    return status;
}
