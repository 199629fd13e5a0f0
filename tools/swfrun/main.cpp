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

#include "action_buffer.h"
#include "as_environment.h"
#include "character.h"
#include "kx_file.h"
#include "kxswf_log.h"
#include "movie_def_impl.h"
#include "movie_library.h"
#include "FontFiles.h"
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

// The root timeline as far as the player has one: the frames' action tags
// run in order, frame jumps and play/stop work, and the timeline loops. A
// playing root movie of the player takes its place once it exists.
class timeline_clip : public character
{
public:
    timeline_clip(player* p, movie_def_impl* def) : character(p), m_env(p), m_def(def)
    {
        m_env.set_target(this);
        m_init_done.resize(def->get_frame_count());
        for (int i = 0; i < m_init_done.size(); ++i)
            m_init_done[i] = false;
    }

    as_environment m_env;

    as_environment* get_environment() override { return &m_env; }
    void add_action_buffer(const action_buffer* buf) override { m_pending.push_back(buf); }
    int get_current_frame() const override { return m_frame; }
    void set_play_state(int state) override { m_play_state = state; }
    void goto_frame(int frame) override
    {
        if (frame < 0 || frame >= m_def->get_frame_count() || frame == m_frame)
            return;
        m_frame = frame;
        queue_frame(frame);
    }
    bool goto_labeled_frame(const char* label) override
    {
        int frame = 0;
        if (!m_def->get_labeled_frame(label, &frame))
            return false;
        goto_frame(frame);
        return true;
    }

    //! Frame 0's actions.
    void start()
    {
        queue_frame(0);
        do_actions();
    }
    //! One frame on, looping at the end.
    void advance_frame()
    {
        if (m_play_state == 0) {
            const int next = m_frame + 1 < m_def->get_frame_count() ? m_frame + 1 : 0;
            if (next != m_frame) {
                m_frame = next;
                queue_frame(next);
            }
        }
        do_actions();
    }

private:
    void queue_frame(int frame)
    {
        if (!m_init_done[frame]) {
            m_init_done[frame] = true;
            if (const array<execute_tag*>* init = m_def->get_init_actions(frame))
                for (int i = 0; i < init->size(); ++i)
                    (*init)[i]->execute(this);
        }
        array<execute_tag*>& tags = m_def->get_playlist(frame);
        for (int i = 0; i < tags.size(); ++i)
            if (tags[i]->is_action_tag())
                tags[i]->execute(this);
    }
    void do_actions()
    {
        // Buffers queued while the list runs run in the same pass.
        for (int i = 0; i < m_pending.size(); ++i)
            m_pending[i]->execute(&m_env);
        m_pending.clear();
    }

    movie_def_impl* m_def;
    int m_frame = 0;
    int m_play_state = 0;
    array<const action_buffer*> m_pending;
    array<bool> m_init_done;
};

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
        const swfrun::glyph_sources glyphs;
        std::string dir(path);
        const std::size_t slash = dir.find_last_of('/');
        p->set_workdir(slash == std::string::npos ? "" : dir.substr(0, slash + 1).c_str());
        p->action_init();
        movie_def_impl* def = looks_like_movie(path) ? p->create_movie(path) : nullptr;
        if (!def || def->get_frame_count() <= 0) {
            std::fprintf(stderr, "swfrun: can't read '%s' as a movie\n", path);
            status = 1;
        } else {
            smart_ptr<timeline_clip> clip = new timeline_clip(p.get_ptr(), def);
            smart_ptr<root> r = new root(p.get_ptr(), clip.get_ptr());
            clip->start();
            // N frames at the movie's rate take ceil(N * 1000 / rate) ms,
            // advanced one frame interval at a time; a rate of 0 advances
            // one frame per step.
            const double rate = def->get_frame_rate();
            int steps = frames;
            if (rate > 0) {
                const double total_ms = std::ceil(frames * 1000.0 / rate);
                const double frame_ms = 1000.0 / rate;
                steps = static_cast<int>(std::floor(total_ms / frame_ms + 1e-9));
            }
            for (int i = 0; i < steps; ++i)
                clip->advance_frame();
            std::fflush(stdout);
            clip->m_env.m_stack.clear();
            r = nullptr;
            clip = nullptr;
        }
        p->clear_heap();
    }
    set_trace_sink(nullptr);
    set_log_sink(nullptr);
    return status;
}
