#include "MovieCheck.h"

#include <cstdio>

#include "base/kx_file.h"
#include "player/movie_def_impl.h"
#include "player/movie_library.h"
#include "player/player.h"

namespace moviecheck
{
namespace
{
kxswf::kx_file* openForReading(const char* name)
{
    std::FILE* fp = std::fopen(name, "rb");
    return fp ? new kxswf::kx_file(fp, true) : nullptr;
}
} // namespace

std::string unread(const kxswf::movie_def_impl& def)
{
    return def.get_unread_reason().c_str();
}

std::string unreadFile(const std::string& path)
{
    if (std::FILE* fp = std::fopen(path.c_str(), "rb"))
        std::fclose(fp);
    else
        return "cannot be opened";
    const kxswf::file_opener_callback installed = kxswf::get_file_opener_callback();
    kxswf::register_file_opener_callback(openForReading);
    std::string why;
    {
        kxswf::smart_ptr<kxswf::player> p = new kxswf::player;
        const kxswf::movie_def_impl* def = p->create_movie(path.c_str());
        why = def ? unread(*def) : "cannot be read as a movie";
    }
    kxswf::register_file_opener_callback(installed);
    return why;
}
} // namespace moviecheck
