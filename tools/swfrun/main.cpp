// swfrun [--frames N] [--trace] [--png OUT.png] MOVIE.swf: loads a movie,
// plays its first frame, then advances it N more frames (10 by default).
// With --trace, the standard output carries exactly what the movie's trace()
// calls printed, one line each; the player's diagnostics go to the standard
// error. A script's FSCommand "quit" ends the run there: no further action
// runs and no further frame plays. With --png, the current frame is then drawn at the stage size over
// the background colour (white until the movie sets one) through the
// engine's OpenGL ES driver and written as an RGBA PNG; that needs an X
// display (Xvfb without one), and a stage of at most 4096 pixels a side.
// Exit 0 when the movie loaded and ran, 1 when the file is no movie, or the
// frame could not be drawn or written, 2 on a usage error.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <string>
#include <vector>

#include <GLES/gl.h>
#include <png.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "IEventReceiver.h"
#include "lib/toolcli/CommandLine.h"
#include "IVideoDriver.h"
#include "script/as_environment.h"
#include "player/character.h"
#include "base/kx_file.h"
#include "kxswf_log.h"
#include "player/movie_def_impl.h"
#include "player/movie_library.h"
#include "lib/fontfiles/FontFiles.h"
#include "lib/moviecheck/MovieCheck.h"
#include "player/player.h"
#include "render/kxswf_render_handler_videruro.h"
#include "player/root.h"
#include "vdrDevice.h"

namespace
{
const char* const REFERENCE = "Loads MOVIE.swf, plays its first frame and advances it N more frames (0 to\n"
                              "1000000, default 10), one frame period per call on its root. A script's\n"
                              "FSCommand \"quit\" ends the run at once; a runaway script is stopped by the\n"
                              "player's action limit.\n"
                              "\n"
                              "--trace        standard output carries exactly what the movie's trace()\n"
                              "               calls print, a line each. Diagnostics (the player's and the\n"
                              "               engine's log lines, and the trace lines without --trace) go\n"
                              "               to standard error.\n"
                              "--png OUT.png  (once) then draws the frame at the stage size (1 to 4096\n"
                              "               pixels a side; a larger stage is refused) through the\n"
                              "               engine's OpenGL ES driver over the movie's background\n"
                              "               colour (white when it sets none) and writes it as an RGBA\n"
                              "               PNG, renamed into place when whole.\n"
                              "               This needs an X display: without DISPLAY (or\n"
                              "               SDL_VIDEODRIVER), or with one that cannot be opened, it\n"
                              "               stops with status 1. Run it under Xvfb:\n"
                              "                 xvfb-run -a -s -noreset swfrun --png OUT.png MOVIE.swf\n"
                              "\n"
                              "Texts take their glyphs from FreeType with the Liberation faces of\n"
                              "/usr/share/fonts/truetype/liberation2: \"Times New Roman\" and \"_serif\" are\n"
                              "Liberation Serif, \"_typewriter\" Liberation Mono, \"Arial\", \"_sans\" and every\n"
                              "other name Liberation Sans; italic text takes the italic face, bold the\n"
                              "regular one.\n"
                              "\n"
                              "Exit status: 0 the movie loaded and ran; 1 a file that cannot be read as a\n"
                              "whole movie (cut short or damaged), a stage too large for --png, or a\n"
                              "frame that cannot be drawn or written; 2 a wrong command line.\n";

using namespace kxswf;

void print_trace(const char* text)
{
    std::fputs(text, stdout);
    std::fputc('\n', stdout);
}

// Set by the movie's FSCommand "quit".
bool g_quit = false;

void on_fscommand(character* movie, const char* command, const char*)
{
    if (!command || strcasecmp(command, "quit") != 0)
        return;
    g_quit = true;
    if (player* p = movie ? movie->get_player() : nullptr)
        p->abort_scripts();
}

void print_log(bool, const char* text)
{
    std::fputs(text, stderr);
}

// True when the file starts with a plain or zlib-compressed movie header.
bool looks_like_movie(const char* path)
{
    unsigned char header[3] = {0, 0, 0};
    std::string error;
    std::FILE* fp = cli::openInput(path, error);
    if (!fp)
        return false;
    const std::size_t got = std::fread(header, 1, 3, fp);
    std::fclose(fp);
    return got == 3 && (header[0] == 'F' || header[0] == 'C') && header[1] == 'W' && header[2] == 'S';
}

// The engine's log lines are diagnostics: standard error, never the trace.
struct log_to_stderr : vdr::IEventReceiver
{
    bool OnEvent(const vdr::SEvent& event) override
    {
        if (event.EventType != vdr::EET_LOG_TEXT_EVENT)
            return false;
        std::fprintf(stderr, "%s\n", event.LogEvent.Text ? event.LogEvent.Text : "");
        return true;
    }
};

// The engine device and the movie render handler of --png: installed before
// the movie loads, so that its bitmaps are made for the handler.
struct frame_output
{
    log_to_stderr log;
    vdr::VideruroDevice* device = nullptr;
    render_handler* handler = nullptr;

    bool open(int width, int height)
    {
#if defined(__SANITIZE_ADDRESS__)
        // Mesa's software rasteriser without worker threads: the leak check
        // runs while the device is open, and on a loaded machine of two cores
        // its tracer faults on those threads and ends the run with a fatal
        // error of its own.
        setenv("LP_NUM_THREADS", "0", 0);
#endif
        device = vdr::createDevice(vdr::video::EDT_OGLES, vdr::core::dimension2d<vdr::s32>(width, height), 32, false,
                                   false, false, &log);
        if (!device || !device->getVideoDriver())
            return false;
        device->getVideoDriver()->setOrthoOrientation(vdr::video::EOO_0);
        handler = create_render_handler_videruro(device->getVideoDriver());
        set_render_handler(handler);
        return true;
    }
    ~frame_output()
    {
        set_render_handler(nullptr);
        delete handler;
#if defined(__SANITIZE_ADDRESS__)
        // Checked while the device still holds the GL library: what the
        // library leaves once it is unloaded can no longer be told apart.
        if (device)
            __lsan_do_leak_check();
#endif
        if (device)
            device->drop();
    }

    //! Draws the root's current frame and writes it; false on failure.
    bool write(root* r, int width, int height, std::FILE* out)
    {
        vdr::video::IVideoDriver* driver = device->getVideoDriver();
        const rgba& bg = r->get_background_color();
        r->set_display_viewport(0, 0, width, height);
        driver->beginScene(true, true, vdr::video::SColor(255, bg.r, bg.g, bg.b));
        r->display();
        std::vector<unsigned char> gl(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, gl.data());
        driver->endScene();
        // GL rows come bottom first.
        std::vector<unsigned char> rows(gl.size());
        const size_t pitch = static_cast<size_t>(width) * 4;
        for (int y = 0; y < height; ++y)
            std::memcpy(&rows[static_cast<size_t>(y) * pitch], &gl[static_cast<size_t>(height - 1 - y) * pitch], pitch);
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = static_cast<png_uint_32>(width);
        image.height = static_cast<png_uint_32>(height);
        image.format = PNG_FORMAT_RGBA;
        return png_image_write_to_stdio(&image, out, 0, rows.data(), 0, nullptr) != 0;
    }
};

// The largest side of a picture --png draws.
constexpr int MAX_STAGE_PIXELS = 4096;

// The stage of the movie's header in whole pixels, at least 1 a side; 0 by
// 0 when the file gives no movie. A first look, with a player of its own.
void stage_of(const char* path, double* width, double* height)
{
    *width = *height = 0;
    smart_ptr<player> probe = new player;
    if (movie_def_impl* d = probe->create_movie(path)) {
        *width = std::max(1.0, std::ceil(static_cast<double>(d->get_width_pixels())));
        *height = std::max(1.0, std::ceil(static_cast<double>(d->get_height_pixels())));
    }
}

int run(int argc, char** argv)
{
    int frames = 10;
    bool trace = false;
    const char* png_path = nullptr;
    const char* path = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--trace") == 0) {
            if (!cli::givenOnce("--trace"))
                return cli::usage();
            trace = true;
        } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            if (!cli::givenOnce("--frames", argv[i + 1]))
                return cli::usage();
            long long n = 0;
            if (!cli::numberOption("--frames", argv[++i], 0, 1000000, n))
                return cli::usage();
            frames = static_cast<int>(n);
        } else if (std::strcmp(argv[i], "--png") == 0 && i + 1 < argc && argv[i + 1][0]) {
            if (!cli::givenOnce("--png", argv[i + 1]))
                return cli::usage();
            png_path = argv[++i];
        } else if (argv[i][0] == '-') {
            return cli::wrongUsage("unknown option '%s', or one without its value", argv[i]);
        } else if (path) {
            return cli::wrongUsage("a second movie '%s' after '%s': one MOVIE.swf is played", argv[i], path);
        } else {
            path = argv[i];
        }
    }
    if (!path)
        return cli::wrongUsage("no MOVIE.swf named");
    std::string error;
    if (!cli::checkInput(path, error))
        return cli::fail("%s", error.c_str());
    // Made before the movie plays, so that a path that cannot be written
    // (a file the run reads among them) fails at once; renamed into place
    // once the picture is whole.
    cli::OutputFile png(png_path ? png_path : "");
    if (png_path && !png.open())
        return cli::fail("%s", png.error().c_str());
    // The player would play a movie cut short as a shorter one; the run
    // reports on the movie, so it refuses one the reader cannot take whole.
    if (looks_like_movie(path)) {
        const std::string unread = moviecheck::unreadFile(path);
        if (!unread.empty())
            return cli::fail("can't read '%s' as a whole movie: %s", path, unread.c_str());
    }
    // The picture is the whole stage or none: a larger one is refused
    // before anything is drawn.
    int width = 0, height = 0;
    if (png_path && looks_like_movie(path)) {
        register_file_opener_callback(moviecheck::openMovie);
        double w = 0, h = 0;
        stage_of(path, &w, &h);
        if (w > MAX_STAGE_PIXELS || h > MAX_STAGE_PIXELS)
            return cli::fail("can't draw '%s': its stage of %.0f x %.0f pixels is larger than the %d a side that "
                             "--png draws",
                             path, w, h, MAX_STAGE_PIXELS);
        width = static_cast<int>(w);
        height = static_cast<int>(h);
    }
    // The frame is drawn in an SDL window with an OpenGL context. Without an X
    // display SDL falls back on a text-terminal driver that has no OpenGL and
    // draws over the terminal: unless another driver is asked for, SDL takes
    // X's alone, so that a display it cannot open fails as one.
    const bool x_driver = !std::getenv("SDL_VIDEODRIVER");
    if (png_path && x_driver && !std::getenv("DISPLAY")) {
        std::fprintf(stderr, "swfrun: --png draws through OpenGL in an X window and there is no display: "
                             "run it under Xvfb (xvfb-run -a -s -noreset swfrun --png ...)\n");
        return 1;
    }
    if (png_path && x_driver)
        setenv("SDL_VIDEODRIVER", "x11", 1);
    set_log_sink(print_log);
    if (trace)
        set_trace_sink(print_trace);
    register_file_opener_callback(moviecheck::openMovie);
    register_fscommand_callback(on_fscommand);
    int status = 0;
    frame_output output;
    {
        smart_ptr<player> p = new player;
        std::string dir(path);
        const std::size_t slash = dir.find_last_of('/');
        p->set_workdir(slash == std::string::npos ? "" : dir.substr(0, slash + 1).c_str());
        p->action_init();
        // The device opens before the movie's bitmaps are made, at the
        // stage size the first look found.
        if (png_path && width > 0) {
            if (!output.open(width, height)) {
                if (x_driver)
                    std::fprintf(stderr, "swfrun: can't open an OpenGL ES window of %d x %d on the X display '%s'\n",
                                 width, height, std::getenv("DISPLAY"));
                else
                    std::fprintf(stderr, "swfrun: can't open an OpenGL ES device of %d x %d\n", width, height);
                return 1;
            }
        }
        // The glyph atlases are made for the render handler, when there is one.
        const swfrun::glyph_sources glyphs;
        movie_def_impl* def = looks_like_movie(path) ? p->create_movie(path) : nullptr;
        if (!def || def->get_frame_count() <= 0) {
            std::fprintf(stderr, "swfrun: can't read '%s' as a movie\n", path);
            status = 1;
        } else {
            // The host's stage is white until the movie sets a colour of
            // its own, as movie players show a movie without one; the first
            // frame's tags run after that.
            smart_ptr<root> r = def->create_root();
            if (r.get_ptr()) {
                r->set_background_color(rgba(255, 255, 255, 255));
                if (character* movie = r->get_root_movie())
                    movie->execute_frame_tags(0, false);
            }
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
                for (int i = 0; i < steps && !g_quit; ++i)
                    r->advance(period);
                std::fflush(stdout);
                if (png_path && output.handler &&
                    (!output.write(r.get_ptr(), width, height, png.file()) || !png.commit())) {
                    std::fprintf(stderr, "swfrun: can't write '%s'\n", png_path);
                    status = 1;
                }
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

} // namespace

int main(int argc, char** argv)
{
    return cli::runProgram(argc, argv, "swfrun", "usage: swfrun [--frames N] [--trace] [--png OUT.png] MOVIE.swf\n",
                           REFERENCE, run);
}
