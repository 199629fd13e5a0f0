// The data set's movies: the menu movies as the game's player reads them,
// the intro as the movie stand-in reads it.
#include "FileChecks.h"

#include "cinema/private/CinemaClip.h"
#include "lib/moviecheck/MovieCheck.h"
#include "vdrByteOrder.h"

namespace datacheck
{
namespace
{
// The intro as the movie stand-in reads it: a clip it opens, holding the
// data of every frame its index lists, each of which decodes. The stand-in
// plays a clip cut short to its cut, the frame cut in two as far as it
// decodes: a shorter or damaged movie.
std::string checkClip(const std::string& path, uint64_t size)
{
    CinemaClip::quietLibrary(true);
    CinemaClip clip;
    if (!clip.open(path.c_str()))
        return "is no movie the movie player opens";
    if (clip.indexedFrames() < 0)
        return "lists no frames in its index: a cut cannot be told from a shorter movie";
    if (static_cast<uint64_t>(clip.indexedEnd()) > size)
        return "is cut short: its index lists " + std::to_string(clip.indexedFrames()) + " frames whose data ends at " +
               std::to_string(clip.indexedEnd()) + " bytes, it holds " + std::to_string(size);
    int frames = 0;
    for (long at = 0; clip.next(&at);)
        ++frames;
    if (frames < clip.indexedFrames())
        return "is damaged: " + std::to_string(frames) + " of the " + std::to_string(clip.indexedFrames()) +
               " frames its index lists decode";
    return "";
}

// The smallest length a movie's header can give: the 8 bytes of the file
// header, the smallest frame rectangle, the frame rate and count, and an end
// tag.
constexpr uint32_t SMALLEST_MOVIE = 8 + 1 + 4 + 2;
} // namespace

// A menu movie as the game's player reads it: one it cannot take whole would
// show a short movie, or one empty frame. Its header is whole, and gives the
// length the file has (an uncompressed one) or at least holds a movie.
std::string checkMovie(const std::string& folder, const std::string& name, const std::vector<uint8_t>& bytes)
{
    if (bytes.empty())
        return "empty";
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".swf") != 0)
        return checkClip(folder + name, bytes.size());
    // What the reader could not take first, then what it took for a whole
    // movie although its header says otherwise.
    const std::string unread = moviecheck::unreadFile(folder + name);
    if (!unread.empty())
        return unread;
    if (bytes.size() < 8)
        return "is cut inside its 8-byte header";
    const uint32_t length = vdr::core::le32(bytes.data() + 4);
    if (length < SMALLEST_MOVIE)
        return "gives the length " + std::to_string(length) + " in its header, too short for a movie";
    if (bytes[0] == 'F' && length != bytes.size())
        return "gives the length " + std::to_string(length) + " in its header, and holds " +
               std::to_string(bytes.size()) + " bytes";
    return "";
}
} // namespace datacheck
