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

std::string unread(const kxswf::movie_def_impl& def, uint32_t header_length)
{
    if (def.get_signature() == 0)
        return "is no movie: it has no SWF header";
    // The length counts the 8 bytes of the header itself and the frame
    // rectangle, rate and count after them: one of 8 or less (0 included)
    // gives the reader nothing to read, which it would take for a whole movie.
    if (header_length <= 8)
        return "its header gives a length of " + std::to_string(header_length) +
               " bytes, no more than the header's own 8: the movie is damaged";
    // Both positions count from the same place: the file's start for a plain
    // movie, the inflated body's for a compressed one.
    const int body = def.get_signature() == 'C' ? 0 : 8;
    const int loaded = def.get_loaded_bytes() - body, end = def.get_file_bytes() - body;
    if (loaded >= end)
        return "";
    // The reader holds a length past 2 GB at its limit: the header's own
    // figure is the one to name.
    const uint64_t given = header_length > 8 ? header_length - 8u : 0u;
    return "the player's reader took " + std::to_string(loaded < 0 ? 0 : loaded) + " of the " + std::to_string(given) +
           " body bytes its header gives: the movie is cut short or damaged";
}

std::string unreadFile(const std::string& path)
{
    unsigned char header[8] = {};
    std::FILE* fp = std::fopen(path.c_str(), "rb");
    if (!fp)
        return "cannot be opened";
    const std::size_t got = std::fread(header, 1, sizeof header, fp);
    std::fclose(fp);
    const uint32_t length =
        got < 8 ? 0 : header[4] | header[5] << 8 | header[6] << 16 | static_cast<uint32_t>(header[7]) << 24;
    // The reader fills a header cut short with zeros: "FWS" alone would be
    // an empty movie to it.
    const bool signature = got >= 3 && (header[0] == 'F' || header[0] == 'C') && header[1] == 'W' && header[2] == 'S';
    if (signature && got < 8)
        return "is cut short: its " + std::to_string(got) + " bytes end inside the 8-byte movie header";
    const kxswf::file_opener_callback installed = kxswf::get_file_opener_callback();
    kxswf::register_file_opener_callback(openForReading);
    std::string why;
    {
        kxswf::smart_ptr<kxswf::player> p = new kxswf::player;
        const kxswf::movie_def_impl* def = p->create_movie(path.c_str());
        why = def ? unread(*def, length) : "cannot be read as a movie";
    }
    kxswf::register_file_opener_callback(installed);
    return why;
}
} // namespace moviecheck
