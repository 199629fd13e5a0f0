// Movie loading over untrusted bytes: header, decompression, the tag loop
// and every registered tag loader, then the definition's lists and labels.
#include <cstdint>
#include <cstddef>

#include "kx_file.h"
#include "movie_def_impl.h"
#include "movie_library.h"
#include "player.h"
#include "smart_ptr.h"

namespace
{
const uint8_t* s_data = nullptr;
size_t s_size = 0;

// Every name opens the input, so that imports read it again under another
// name (and a self-import under its own name is refused).
kxswf::kx_file* open_input(const char*)
{
    return new kxswf::kx_file(kxswf::kx_file::memory_buffer, static_cast<int32_t>(s_size),
                              const_cast<uint8_t*>(s_data));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 24))
        return 0;
    s_data = data;
    s_size = size;
    kxswf::register_file_opener_callback(open_input);
    kxswf::smart_ptr<kxswf::player> p = new kxswf::player;
    kxswf::movie_definition* m = p->create_movie("fuzz.swf");
    if (m && m->is(kxswf::AS_MOVIE_DEF)) {
        kxswf::movie_def_impl* def = static_cast<kxswf::movie_def_impl*>(m);
        for (int f = 0; f < def->get_frame_count(); ++f) {
            def->get_playlist(f);
            def->get_init_actions(f);
        }
        def->get_labeled_frame("frame", nullptr);
        def->get_exported_resource("symbol");
        def->get_width_pixels();
    }
    return 0;
}
