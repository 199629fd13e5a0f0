/*
 * Takes a list of movies, plays each one through, and on request writes a cache file next to each.
 * The work runs in strict stages: options, then the player's settings, then a check of the output
 * names, then loading and playing every movie, and writing last. A failure in one stage returns
 * before the next begins, so a movie that cannot be played means no cache is written for the
 * others either. The definitions made while playing are kept in a list, which the writing stage
 * reads. Two file-wide flags carry the options, one of them to the log callback, which gets no
 * other context.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "lib/toolcli/CommandLine.h"
#include "lib/moviecheck/MovieCheck.h"
#include "Processor.h"
#include "player/cache_options.h"
#include "base/kx_file.h"
#include "kxswf_log.h"
#include "player/movie_def_cache.h"
#include "player/movie_def_impl.h"
#include "player/movie_library.h"
#include "player/player.h"
#include "player/root.h"
#include "player/tag_loaders.h"

namespace kxswf
{
namespace
{
// Set while the options are read and not changed afterwards. The log callback has no argument to
// receive it through, hence a variable of the file.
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

// Passed to play_through for each movie, so the steps taken appear on standard output whether or
// not -v is given.
struct printing_listener : play_through_listener
{
    void kicked(int count) override { std::printf("kicking movie, kick ct = %d\n", count); }
    void stalled() override { std::printf("movie is stalled; giving up on playing it through.\n"); }
    void looped_back(int frame) override { std::printf("loop back; jumping to frame %d\n", frame); }
};

// A movie that was played, kept for the writing stage. m_def is a plain pointer that holds no
// reference, so it is used only while main still holds the player.
struct entry
{
    movie_def_impl* m_def;
    kx_string m_name;
};
} // namespace

// The message is written with fputs, not as a printf format, so a '%' in it comes out as it is. No
// line end is added: the message has to bring its own.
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
    // Holds pointers into argv, not copies; they stay valid for the whole run.
    std::vector<const char*> inputs;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        // Movies and options may be mixed in any order, since no movie is touched before the loop
        // ends: "a.swf -w b.swf" writes caches for both.
        if (arg[0] != '-') {
            inputs.push_back(arg);
            continue;
        }
        // Stops the run at once with status 0. Arguments before it have already been judged, so an
        // unknown option in front still fails; those after it are not looked at.
        if (std::strcmp(arg, "-h") == 0) {
            print_usage();
            return 0;
        } else if (std::strcmp(arg, "-w") == 0) {
            if (!cli::givenOnce(arg))
                return cli::usage();
            s_do_output = true;
        } else if (std::strcmp(arg, "-v") == 0 || std::strcmp(arg, "-va") == 0 || std::strcmp(arg, "-vp") == 0) {
            if (!cli::givenOnce(arg))
                return cli::usage();
            s_verbose = true;
            // The comparisons above leave three spellings, so arg[2] is 'a', 'p' or the closing
            // zero of "-v", and reading it stays inside the string. The last case turns on no
            // extra log.
            if (arg[2] == 'a')
                set_verbose_action(true);
            else if (arg[2] == 'p')
                set_verbose_parse(true);
        } else {
            return cli::wrongUsage("unknown option '%s'", arg);
        }
    }
    if (inputs.empty())
        return cli::wrongUsage("no input files");

    smart_ptr<player> p = new player;
    // The opener and the log settings must be in place before the first create_movie below, or
    // that movie would load without them.
    register_file_opener_callback(moviecheck::openMovie);
    register_log_callback(processor_log_callback);
    set_log_forwarding(true);
    // With cache files off, a .gsc left by an earlier run is not read back, so it cannot feed the
    // one written now.
    set_use_cache_files(false);

    // No cache file may replace a movie of the run, through a link or as
    // another movie's cache ("a.swf" and "a.swf.gsc" both given).
    std::vector<std::string> caches;
    // Every movie is noted before the caches are compared with them, so the order of the movies on
    // the command line makes no difference.
    for (const char* name : inputs) {
        cli::noteInput(name);
        caches.push_back(std::string(name) + ".gsc");
    }
    std::string replaced;
    if (s_do_output && !cli::noInputAmong(caches, replaced))
        return cli::fail("%s", replaced.c_str());

    // Filled completely before the first cache is written: if the third of three movies fails, the
    // first two get no cache file either.
    std::vector<entry> entries;
    for (const char* name : inputs) {
        std::string error;
        if (!cli::checkInput(name, error))
            return cli::fail("can't play movie '%s': %s", name, error.c_str());
        movie_def_impl* def = p->create_movie(name);
        // A file that does not start with a movie's header still gets a
        // definition of one empty frame: it is no movie all the same.
        if (!def || def->get_signature() == 0)
            return cli::fail("can't play movie '%s': it cannot be read as a movie", name);
        // Played through, a movie cut short would pass for a shorter one.
        const std::string unread = moviecheck::unreadFile(name);
        if (!unread.empty())
            return cli::fail("can't play movie '%s': %s", name, unread.c_str());
        // The instance is needed only for playing and is let go by this pass. What the writing
        // stage uses is the definition.
        smart_ptr<root> r = def->create_instance();
        if (r == nullptr)
            return cli::fail("can't create instance of movie '%s'", name);
        p->set_root(r.get_ptr());
        printing_listener listener;
        play_through(r.get_ptr(), &listener);
        entries.push_back(entry{def, kx_string(name)});
    }

    int status = 0;
    if (s_do_output) {
        for (const entry& e : entries) {
            // The extension is added to the full name, "a.swf" giving "a.swf.gsc". It must stay
            // the same name as built for the check above, or that check would guard the wrong
            // files.
            kx_string cache_name(e.m_name);
            cache_name += ".gsc";
            // Written beside and renamed, so that a failure leaves no
            // half-written cache file.
            cli::OutputFile file(cache_name.c_str());
            if (!file.open()) {
                cli::fail("%s; error processing movie '%s'", file.error().c_str(), e.m_name.c_str());
                status = 1;
                break;
            }
            bool written = false;
            {
                // The inner block ends the life of out before commit() is reached, so nothing can
                // write through it once the file is renamed. Its error state has to be read while
                // it still exists.
                kx_file out(file.file(), false);
                cache_options options;
                options.m_is_preprocessing = true;
                e.m_def->output_cached_data(&out, options);
                written = out.get_error() == 0;
            }
            if (!written || !file.commit()) {
                // The flag picks the message: if the writing succeeded, it was commit() that
                // failed and the file object has the reason; otherwise the write itself failed.
                cli::fail("%s", written ? file.error().c_str() : ("write failure to " + file.path()).c_str());
                status = 1;
                // The first failure ends the writing, but caches already renamed into place stay.
                // Leaving the loop instead of returning lets the release below still run.
                break;
            }
            std::printf("wrote '%s'\n", cache_name.c_str());
        }
    }
    // Entries go first, while the player is still held, so no plain definition pointer outlives
    // it.
    entries.clear();
    p = nullptr;
    return status;
}
} // namespace kxswf
