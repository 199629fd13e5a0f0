#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ProcessSwf.h"
#include "cache_options.h"
#include "kx_file.h"
#include "kxswf_log.h"
#include "movie_def_cache.h"
#include "movie_def_impl.h"
#include "movie_library.h"
#include "player.h"
#include "root.h"
#include "tag_loaders.h"

namespace kxswf
{
namespace
{
bool s_verbose = false;
bool s_do_output = false;

void print_usage()
{
    std::printf("kxswf_processor -- a SWF preprocessor for kxswf.\n"
                "\n"
                "This program is part of the QBX project's movie tools; it is\n"
                "not published on its own and has no web page.\n"
                "\n"
                "usage: kxswf_processor [options] [swf files to process...]\n"
                "\n"
                "Preprocesses the given SWF movie files.  Optionally write preprocessed shape\n"
                "and font data to cache files, so the associated SWF files can be loaded\n"
                "faster by kxswf.\n"
                "\n"
                "options:\n"
                "\n"
                "  -h          Print this info.\n"
                "  -w          Write a .gsc file with preprocessed info, for each input file.\n"
                "  -v          Be verbose; i.e. print log messages to stdout\n"
                "  -vp         Be verbose about movie parsing\n"
                "  -va         Be verbose about ActionScript\n");
}

struct printing_listener : play_through_listener
{
    void kicked(int count) override { std::printf("kicking movie, kick ct = %d\n", count); }
    void stalled() override { std::printf("movie is stalled; giving up on playing it through.\n"); }
    void looped_back(int frame) override { std::printf("loop back; jumping to frame %d\n", frame); }
};

struct entry
{
    movie_def_impl* m_def;
    kx_string m_name;
};
} // namespace

kx_file* file_opener(const char* name)
{
    return new kx_file(name, "rb");
}

void processor_log_callback(bool error, const char* message)
{
    if (error) {
        if (s_verbose)
            std::fputs(message, stdout);
        std::fputs(message, stderr);
    } else if (s_verbose) {
        std::fputs(message, stdout);
    }
}

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::printf("no input files\n");
        print_usage();
        std::exit(1);
    }
    std::vector<const char*> inputs;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (arg[0] != '-') {
            inputs.push_back(arg);
            continue;
        }
        if (arg[1] == 'h') {
            print_usage();
            std::exit(1);
        } else if (arg[1] == 'w') {
            s_do_output = true;
        } else if (arg[1] == 'v') {
            s_verbose = true;
            if (arg[2] == 'a')
                set_verbose_action(true);
            else if (arg[2] == 'p')
                set_verbose_parse(true);
        }
    }
    if (inputs.empty()) {
        std::printf("no input files\n");
        print_usage();
        std::exit(1);
    }

    smart_ptr<player> p = new player;
    register_file_opener_callback(file_opener);
    register_log_callback(processor_log_callback);
    set_log_forwarding(true);
    set_use_cache_files(false);

    std::vector<entry> entries;
    for (const char* name : inputs) {
        movie_def_impl* def = p->create_movie(name);
        if (!def) {
            std::fprintf(stderr, "error: can't play movie '%s'\n", name);
            std::exit(1);
        }
        smart_ptr<root> r = def->create_instance();
        if (r == nullptr) {
            std::fprintf(stderr, "error: can't create instance of movie '%s'\n", name);
            std::exit(1);
        }
        p->set_root(r.get_ptr());
        printing_listener listener;
        play_through(r.get_ptr(), &listener);
        entries.push_back(entry{def, kx_string(name)});
    }

    if (s_do_output) {
        for (const entry& e : entries) {
            kx_string cache_name(e.m_name);
            cache_name += ".gsc";
            kx_file out(cache_name.c_str(), "wb");
            if (out.get_error() != 0) {
                std::fprintf(stderr, "error: can't open '%s' for cache file output\n", cache_name.c_str());
                std::fprintf(stderr, "error processing movie '%s', quitting\n", e.m_name.c_str());
                std::exit(1);
            }
            cache_options options;
            options.m_is_preprocessing = true;
            e.m_def->output_cached_data(&out, options);
            if (out.get_error() != 0)
                std::fprintf(stderr, "error: write failure to '%s'\n", cache_name.c_str());
            else
                std::printf("wrote '%s'\n", cache_name.c_str());
            out.close();
        }
    }
    entries.clear();
    p = nullptr;
    return 0;
}
} // namespace kxswf
