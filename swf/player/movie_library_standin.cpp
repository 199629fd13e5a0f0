// Stand-in for the movie library until movie loading lands: no file is read
// as a movie definition.
#include "player.h"

namespace kxswf
{
movie_def_impl* player::create_movie(const char*)
{
    return nullptr;
}
} // namespace kxswf
