// The fuzz input as a movie file: every name the player opens reads the
// input, so imports read it again under another name (and a self-import
// under its own name is refused).
#ifndef QBX_FUZZ_MOVIE_INPUT_H_INCLUDED
#define QBX_FUZZ_MOVIE_INPUT_H_INCLUDED

#include <cstddef>
#include <cstdint>

#include "kx_file.h"
#include "movie_def_impl.h"
#include "movie_library.h"
#include "player.h"
#include "smart_ptr.h"

namespace fuzz_movie
{
inline const uint8_t*& input_data()
{
    static const uint8_t* data = nullptr;
    return data;
}
inline size_t& input_size()
{
    static size_t size = 0;
    return size;
}

inline kxswf::kx_file* open_input(const char*)
{
    return new kxswf::kx_file(kxswf::kx_file::memory_buffer, static_cast<int32_t>(input_size()),
                              const_cast<uint8_t*>(input_data()));
}

//! Loads the input with a new player kept in p; the movie, or null when it
//! is not a movie file.
inline kxswf::movie_def_impl* load(const uint8_t* data, size_t size, kxswf::smart_ptr<kxswf::player>& p)
{
    input_data() = data;
    input_size() = size;
    kxswf::register_file_opener_callback(open_input);
    p = new kxswf::player;
    kxswf::movie_definition* m = p->create_movie("fuzz.swf");
    if (!m || !m->is(kxswf::AS_MOVIE_DEF))
        return nullptr;
    return static_cast<kxswf::movie_def_impl*>(m);
}
} // namespace fuzz_movie

#endif
