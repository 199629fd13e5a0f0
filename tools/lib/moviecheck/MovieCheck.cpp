/*
 * Tells whether a movie reads whole by checking that its file can be opened, loading it with a
 * temporary player that opens files through openMovie, and returning the reason the definition
 * gives.
 */
#include "MovieCheck.h"

#include <cstdio>

#include "base/kx_file.h"
#include "lib/toolcli/CommandLine.h"
#include "player/movie_def_impl.h"
#include "player/movie_library.h"
#include "player/player.h"

namespace moviecheck
{
kxswf::kx_file* openMovie(const char* name)
{
    std::string error;
    std::FILE* fp = name ? cli::openInput(name, error) : nullptr;
    return fp ? new kxswf::kx_file(fp, true) : nullptr;
}

std::string unread(const kxswf::movie_def_impl& def)
{
    return def.get_unread_reason().c_str();
}

std::string unreadFile(const std::string& path)
{
    std::string why = cli::whyUnreadable(path);
    if (!why.empty())
        return why;
    const kxswf::file_opener_callback installed = kxswf::get_file_opener_callback();
    kxswf::register_file_opener_callback(openMovie);
    {
        // The player lives only in this block: def is used while the player exists, and the player
        // is released before the previous opener is put back.
        kxswf::smart_ptr<kxswf::player> p = new kxswf::player;
        const kxswf::movie_def_impl* def = p->create_movie(path.c_str());
        why = def ? unread(*def) : "cannot be read as a movie";
    }
    kxswf::register_file_opener_callback(installed);
    return why;
}
} // namespace moviecheck
