// Stand-in until the root movie exists: a definition has no playing
// instance yet.
#include "kxswf_log.h"
#include "movie_def_impl.h"

namespace kxswf
{
root* movie_def_impl::create_instance()
{
    log_error("kxswf::movie_def_impl::create_instance(): no root movie in this build\n");
    return nullptr;
}
} // namespace kxswf
