// Movie playback over untrusted bytes: the movie is loaded from memory,
// instantiated and played for 11 frames, each drawn on a recording render
// handler, with a small action budget.
#include <cstddef>
#include <cstdint>

#include "RecordingRenderHandler.h"
#include "action_buffer.h"
#include "kx_file.h"
#include "kx_value_memory.h"
#include "movie_def_impl.h"
#include "movie_library.h"
#include "player.h"
#include "root.h"
#include "smart_ptr.h"

namespace
{
const uint8_t* s_data = nullptr;
size_t s_size = 0;

kxswf::kx_file* open_input(const char*)
{
    return new kxswf::kx_file(kxswf::kx_file::memory_buffer, static_cast<int32_t>(s_size),
                              const_cast<uint8_t*>(s_data));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 22))
        return 0;
    s_data = data;
    s_size = size;
    kxswftest::RecordingRenderHandler rh;
    kxswf::register_file_opener_callback(open_input);
    kxswf::set_action_limit(20000);
    // A movie past 16 MiB, or a stage past 4 MiB, stops as one past the
    // game's bounds would, sooner.
    kxswf::value_account::set_default_limits(16 << 20, 4 << 20);
    kxswf::smart_ptr<kxswf::player> p = new kxswf::player;
    p->action_init();
    {
        kxswf::smart_ptr<kxswf::root> r = p->load_file("fuzz.swf");
        if (r.get_ptr()) {
            r->set_display_viewport(0, 0, 320, 240);
            const float period = r->get_frame_period();
            for (int f = 0; f < 11; ++f) {
                r->advance(period);
                r->display();
                rh.clear();
            }
        }
    }
    p->clear_heap();
    return 0;
}
