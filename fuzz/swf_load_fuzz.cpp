// Movie loading over untrusted bytes: header, decompression, the tag loop
// and every registered tag loader, then the definition's lists and labels
// and what it says the reader could not take.
#include <cstddef>
#include <cstdint>

#include "support/FuzzMovieInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 24))
        return 0;
    kxswf::smart_ptr<kxswf::player> p;
    if (kxswf::movie_def_impl* def = fuzz_movie::load(data, size, p)) {
        for (int f = 0; f < def->get_frame_count(); ++f) {
            def->get_playlist(f);
            def->get_init_actions(f);
        }
        def->get_labeled_frame("frame", nullptr);
        def->get_exported_resource("symbol");
        def->get_width_pixels();
        def->get_unread_reason();
    }
    return 0;
}
