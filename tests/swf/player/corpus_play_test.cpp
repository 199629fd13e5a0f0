// Every movie of the outside corpora loads and plays 11 frames on the
// recording render handler, each in a process of its own, without a crash,
// a hang or a sanitizer report. The test plays every third movie;
// QBX_PLAY_SAMPLE=n plays every n-th (scripts/play-corpora: all of them).
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "OwnProcess.h"
#include "RecordingRenderHandler.h"
#include "action_buffer.h"
#include "kx_file.h"
#include "kxswf_log.h"
#include "movie_library.h"
#include "player.h"
#include "root.h"

using namespace kxswf;

namespace
{
const int kTimeoutSeconds = 60;

std::vector<std::string> movies_in(const std::string& dir)
{
    std::vector<std::string> out;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".swf") == 0)
                out.push_back(dir + "/" + name);
        }
        closedir(d);
    }
    std::sort(out.begin(), out.end());
    return out;
}

kx_file* open_disk_file(const char* name)
{
    std::FILE* fp = std::fopen(name, "rb");
    return fp ? new kx_file(fp, true) : nullptr;
}

// The child's work: load, play the first frame and 10 more, drawing each.
void play_movie(const std::string& path)
{
    kxswftest::RecordingRenderHandler rh;
    register_file_opener_callback(open_disk_file);
    set_action_limit(200000);
    smart_ptr<player> p = new player;
    p->action_init();
    {
        smart_ptr<root> r = p->load_file(path.c_str());
        if (r.get_ptr()) {
            const float period = r->get_frame_period();
            for (int f = 0; f < 11; ++f) {
                r->advance(period);
                r->display();
                rh.clear();
            }
        }
    }
    p->clear_heap();
}

// Exit status of the movie's process; -1 for a signal, -2 for a hang.
int play_in_child(const std::string& path)
{
    const pid_t pid = fork();
    if (pid == 0) {
        alarm(kTimeoutSeconds);
        if (!std::freopen("/dev/null", "w", stdout))
            _exit(127);
        play_movie(path);
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFSIGNALED(status))
        return WTERMSIG(status) == SIGALRM ? -2 : -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
} // namespace

TEST(CorpusPlay, EveryMoviePlaysElevenFrames)
{
    const std::string base = QBX_TESTDATA;
    std::vector<std::string> movies = movies_in(base + "/swf-trace");
    const std::vector<std::string> images = movies_in(base + "/swf-image");
    movies.insert(movies.end(), images.begin(), images.end());
    if (movies.empty())
        GTEST_SKIP() << "no SWF corpus under " << base;
    int sample = 3;
    if (const char* s = std::getenv("QBX_PLAY_SAMPLE"))
        sample = std::max(1, std::atoi(s));
    // Each movie is played in a fork; forked from a process of the test's
    // own, which has started no thread that the fork could inherit.
    inOwnProcess([&] {
        int played = 0;
        for (std::size_t i = 0; i < movies.size(); i += sample) {
            const int status = play_in_child(movies[i]);
            EXPECT_EQ(status, 0) << movies[i] << (status == -2 ? " hung" : " failed");
            ++played;
        }
        std::printf("corpus play: %d movies played 11 frames\n", played);
    });
}
