// The movie's cache file (".gsc"): magic "gsc", version 6, then pairs of a
// 16-bit character id and that character's own record, ended by the id -1.
#include "movie_def_cache.h"

#include "cache_options.h"
#include "character.h"
#include "kx_file.h"
#include "kxswf_log.h"
#include "movie_def_impl.h"
#include "render_handler.h"
#include "root.h"
#include "sound_handler.h"

namespace kxswf
{
namespace
{
// Stored as one header byte and compared for equality, so a file with any other number is skipped
// whole.
const int CACHE_VERSION = 6;

// Only jumps back are logged; kicks and stalls keep the empty defaults.
struct logging_listener : play_through_listener
{
    void looped_back(int frame) override { log_error("loop back; jumping to frame %d\n", frame); }
};
} // namespace

void movie_def_impl::output_cached_data(kx_file* out, const cache_options& options)
{
    const uint8_t header[4] = {'g', 's', 'c', CACHE_VERSION};
    out->write_bytes(header, 4);
    for (hash<int, smart_ptr<character_def>>::iterator it = m_characters.begin(); it != m_characters.end(); ++it) {
        // Only the low 16 bits of an id fit the record.
        out->write_le16(static_cast<uint16_t>(it->first));
        if (it->second != nullptr)
            it->second->output_cached_data(out, options);
    }
    // Read back as a signed 16-bit value this is -1, which ends the loop in input_cached_data().
    out->write_le16(0xFFFF);
}

void movie_def_impl::input_cached_data(kx_file* in)
{
    // Zeroed so that a short read fails the checks below instead of comparing leftover bytes.
    uint8_t header[4] = {0, 0, 0, 0};
    in->read_bytes(header, 4);
    if (header[0] != 'g' || header[1] != 's' || header[2] != 'c') {
        log_error("cache file does not have the correct format; skipping\n");
        return;
    }
    if (header[3] != CACHE_VERSION) {
        log_error("cached data is version %d, but we require version %d; skipping\n", header[3], CACHE_VERSION);
        return;
    }
    for (;;) {
        // Checked on each round, so it also catches an error left by the previous character's
        // record.
        if (in->get_error() != 0) {
            log_error("error reading cache file (characters); skipping\n");
            return;
        }
        uint8_t id_bytes[2];
        if (in->get_eof() || in->read_bytes(id_bytes, 2) < 2) {
            log_error("unexpected eof reading cache file (characters); skipping\n");
            return;
        }
        // Low byte first: 34 12 gives 0x1234, and FF FF gives -1.
        const int id = static_cast<int16_t>(id_bytes[0] | (id_bytes[1] << 8));
        if (id == -1)
            return;
        smart_ptr<character_def> ch;
        if (!m_characters.get(id, &ch) || ch == nullptr) {
            // The loop has no record length to skip by, so an unknown id ends the reading.
            // Characters already read keep their data.
            log_error("sync error in cache file (reading characters)!  Skipping rest of cache data.\n");
            return;
        }
        ch->input_cached_data(in);
    }
}

void play_through(root* r, play_through_listener* listener)
{
    character* movie = r->get_root_movie();
    // Without a root movie this is 0, and the loop ends after one advance and display.
    const int last_frame = movie ? movie->get_frame_count() - 1 : 0;
    int kicks = 0;
    // A script that sends the movie back from every frame it is pushed to
    // would keep it playing for ever: a bounded number of steps per frame.
    const int64_t max_steps = 16 * static_cast<int64_t>(last_frame > 0 ? last_frame + 1 : 1) + 64;
    // A 10-frame movie gets 16 * 10 + 64 = 224 as its step limit.
    for (int64_t step = 0;; ++step) {
        // Taken before the advance, so that a script's jump back shows as current being lower.
        const int last = r->get_current_frame();
        r->advance(0.01f, false);
        r->display();
        const int current = r->get_current_frame();
        // Tested after display(), so the last frame is displayed too.
        if (current == last_frame || last_frame < 1)
            return;
        if (step >= max_steps) {
            listener->stalled();
            return;
        }
        if (r->get_play_state() == character::STOP) {
            listener->kicked(kicks);
            r->goto_frame(last + 1);
            r->set_play_state(character::PLAY);
            // The listener gets counts 0 to 10; the eleventh push in a row raises the count to 11
            // and gives up.
            if (++kicks > 10) {
                listener->stalled();
                return;
            }
        } else if (last <= current) {
            // Staying on the same frame while playing also counts as normal and clears the kicks.
            kicks = 0;
        } else {
            // A jump from frame 7 back to 2 is answered by going to frame 8. The kick count is
            // kept.
            listener->looped_back(last);
            r->goto_frame(last + 1);
        }
    }
}

void precompute_cached_data(movie_definition* def)
{
    render_handler* saved_render = get_render_handler();
    sound_handler* saved_sound = get_installed_sound_handler();
    set_render_handler(nullptr);
    set_sound_handler(nullptr);
    {
        // The inner block releases the instance before the handlers are put back, so its teardown
        // runs without them too. A null definition ends in the error message.
        smart_ptr<root> instance = def ? def->create_instance() : nullptr;
        if (instance == nullptr) {
            log_error("error: precompute_cached_data can't create instance of movie\n");
        } else {
            logging_listener listener;
            play_through(instance.get_ptr(), &listener);
        }
    }
    set_render_handler(saved_render);
    set_sound_handler(saved_sound);
}
} // namespace kxswf
