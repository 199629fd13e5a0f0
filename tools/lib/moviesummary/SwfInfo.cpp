/*
 * Turns an SWF movie into plain text in two ways: a static report of its header, frames and tags,
 * and a frame-by-frame listing of its display objects while it runs. The static report loads the
 * movie through the player first, to learn how far the loader got, then reopens the body as a raw
 * tag stream for what the loaded definition does not keep. The running listing advances a player
 * root and prints the display list after each step. Both clear the caller's text first, append to
 * it, and on failure return false with the reason in that text.
 */
#include "SwfInfo.h"

#include <cstdarg>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "base/kx_file.h"
#include "kx_string.h"
#include "kx_tags.h"
#include "lib/moviecheck/MovieCheck.h"
#include "lib/toolcli/CommandLine.h"
#include "player/movie_def_impl.h"
#include "player/movie_library.h"
#include "player/player.h"
#include "player/root.h"
#include "smart_ptr.h"
#include "player/sprite_instance.h"
#include "player/stream.h"
#include "base/zlib_adapter.h"

namespace swfinfo
{
namespace
{
// The attribute makes the compiler check the arguments against the format: parameter 2 is the
// format, and the values start at 3.
void appendf(std::string* out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void appendf(std::string* out, const char* format, ...)
{
    // One call adds at most 1023 characters, so finished strings of any length are joined with +=
    // instead.
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    *out += buffer;
}

struct Walk
{
    // The braces give the size constructor: one empty map, so back() is valid before the first tag
    // is counted.
    std::vector<std::map<std::string, int>> frames{1};
    std::vector<std::string> labels, exports, imports;
};

// Walks the top-level tags of the body as the tag loop frames them.
void walk_tags(kxswf::stream* in, int file_end, Walk* w)
{
    while (in->get_position() < file_end) {
        const int start = in->get_position();
        const int code = in->open_tag();
        w->frames.back()[tag_name(code)] += 1;
        kxswf::kx_string s;
        if (code == kxswf::TAG_SHOW_FRAME) {
            // The tag was already counted in the frame it ends; the new map collects the tags of
            // the next one.
            w->frames.emplace_back();
        } else if (code == kxswf::TAG_FRAME_LABEL) {
            in->read_string(&s);
            // The size is the 1-based number of the frame being filled: after two ShowFrame tags
            // it is 3.
            appendf(&w->labels.emplace_back(), "label: \"%s\" frame %zu\n", s.c_str(), w->frames.size());
        } else if (code == kxswf::TAG_EXPORT_ASSETS || code == kxswf::TAG_IMPORT_ASSETS) {
            kxswf::kx_string url;
            if (code == kxswf::TAG_IMPORT_ASSETS)
                in->read_string(&url);
            const int count = in->read_u16();
            // The tag's end bounds the loop too, so a count larger than the tag's contents can't
            // run on into later tags.
            for (int i = 0; i < count && in->get_position() < in->get_tag_end_position(); ++i) {
                const int id = in->read_u16();
                in->read_string(&s);
                if (code == kxswf::TAG_EXPORT_ASSETS)
                    appendf(&w->exports.emplace_back(), "export: %d \"%s\"\n", id, s.c_str());
                else
                    appendf(&w->imports.emplace_back(), "import: \"%s\" %d \"%s\"\n", url.c_str(), id, s.c_str());
            }
        }
        in->close_tag();
        // A tag that doesn't move the position forward would otherwise repeat forever.
        if (code == kxswf::TAG_END || in->get_position() <= start)
            break;
    }
    // Drops the map opened by a final ShowFrame when nothing follows it. An End tag after that
    // ShowFrame is counted, so one ShowFrame and then End leave two frames, the second holding
    // just End.
    if (w->frames.back().empty())
        w->frames.pop_back();
}
} // namespace

std::string tag_name(int code)
{
    const char* name = kxswf::tag_code_name(code);
    // A code without a known name still gets a distinct key, such as "Tag300" for 300.
    return name ? name : "Tag" + std::to_string(code);
}

// `unread` may be null; `text` and `fully_framed` must not be. A true result means the movie
// loaded, not that the loader reached the end of it: that is what `fully_framed` tells.
bool describe(const char* path, std::string* text, bool* fully_framed, std::string* unread)
{
    text->clear();
    if (unread)
        unread->clear();
    *fully_framed = false;
    std::unique_ptr<kxswf::kx_file> file(moviecheck::openMovie(path));
    if (!file) {
        appendf(text, "swfinfo: %s\n", cli::cannotRead(path).c_str());
        return false;
    }
    unsigned char header[8] = {};
    const int got = file->read_bytes(header, 8);
    const bool compressed = header[0] == 'C' && header[1] == 'W' && header[2] == 'S';
    if (got < 8 || !(compressed || (header[0] == 'F' && header[1] == 'W' && header[2] == 'S'))) {
        appendf(text, "swfinfo: '%s' is not an SWF movie\n", path);
        return false;
    }
    // Little-endian: 2C 01 00 00 gives 300. The top byte is cast before its shift, since shifting
    // a promoted int by 24 could reach the sign bit.
    const uint32_t length = header[4] | header[5] << 8 | header[6] << 16 | static_cast<uint32_t>(header[7]) << 24;

    // The player's loader: what it reads, and where it stops.
    kxswf::register_file_opener_callback(moviecheck::openMovie);
    kxswf::smart_ptr<kxswf::player> p = new kxswf::player;
    std::string dir(path);
    const std::size_t slash = dir.find_last_of("/\\");
    // The slash stays in the directory: "movies/a.swf" gives "movies/", a bare file name gives "".
    p->set_workdir(slash == std::string::npos ? "" : dir.substr(0, slash + 1).c_str());
    kxswf::movie_definition* m = p->create_movie(path);
    if (!m || !m->is(kxswf::AS_MOVIE_DEF)) {
        appendf(text, "swfinfo: can't load '%s'\n", path);
        return false;
    }
    kxswf::movie_def_impl* def = static_cast<kxswf::movie_def_impl*>(m);
    // Body positions, which are the same for both signatures.
    const int header_bytes = compressed ? 0 : 8;
    // Example: an uncompressed file of 300 bytes ends at 300 - 8 = 292, the same body position a
    // compressed one reaches with nothing subtracted.
    const int loaded = def->get_loaded_bytes() - header_bytes;
    const int end = def->get_file_bytes() - header_bytes;
    *fully_framed = loaded == end;
    if (unread)
        *unread = moviecheck::unread(*def);

    // The header array has no terminating zero, so the precision stops the print after the
    // signature.
    appendf(text, "signature: %.3s\n", reinterpret_cast<const char*>(header));
    appendf(text, "version: %d\n", def->get_version());
    appendf(text, "file length: %u\n", length);
    appendf(text, "loaded: %d of %d body bytes\n", loaded < 0 ? 0 : loaded, end);
    const kxswf::rect& r = def->get_frame_size();
    appendf(text, "frame rectangle: x %g to %g, y %g to %g twips (%g x %g pixels)\n", r.x_min, r.x_max, r.y_min,
            r.y_max, def->get_width_pixels(), def->get_height_pixels());
    appendf(text, "frame rate: %g\n", def->get_frame_rate());
    appendf(text, "frame count: %d\n", def->get_frame_count());
    appendf(text, "frames delivered: %d\n", def->m_loading_frame);
    for (auto it = def->get_frame_labels().begin(); it != def->get_frame_labels().end(); ++it)
        appendf(text, "scene label: \"%s\" frame %d\n", it->second.c_str(), it->first + 1);

    // A second pass over the tags for what the definition does not keep:
    // the tags of each frame, and the import records.
    file->set_position(8);
    // `file` keeps ownership of the raw bytes and is declared earlier, so it outlives the inflater
    // that reads from it.
    std::unique_ptr<kxswf::kx_file> inflater(compressed ? kxswf::zlib_adapter::make_inflater(file.get()) : nullptr);
    kxswf::stream in(compressed ? inflater.get() : file.get());
    // The length field includes the 8 header bytes. Inflated positions start at the body, raw ones
    // at the file: a length of 300 ends at 292 or 300.
    const int body_end = compressed ? static_cast<int>(length) - 8 : static_cast<int>(length);
    in.set_file_end(body_end);
    kxswf::rect frame;
    // The frame rectangle, rate and count precede the first tag and must be consumed for the walk
    // to start on a tag boundary.
    frame.read(&in);
    in.read_u16();
    in.read_u16();
    Walk w;
    walk_tags(&in, body_end, &w);
    for (std::size_t f = 0; f < w.frames.size(); ++f) {
        appendf(text, "frame %zu:", f + 1);
        for (const auto& entry : w.frames[f])
            appendf(text, " %s %d", entry.first.c_str(), entry.second);
        *text += "\n";
    }
    for (const std::string& s : w.labels)
        *text += s;
    for (const std::string& s : w.exports)
        *text += s;
    for (const std::string& s : w.imports)
        *text += s;
    return true;
}

namespace
{
// One line per display object, children of clips indented under them.
void list_display(kxswf::character* ch, int indent, std::string* text)
{
    const char* kind = ch->is(kxswf::AS_SPRITE) ? "clip" : "object";
    const kxswf::matrix& m = ch->get_matrix();
    // The empty string padded to width `indent` produces the leading spaces.
    appendf(text, "%*sdepth %d id %d %s '%s' at %g,%g%s\n", indent, "", static_cast<int>(ch->get_depth()), ch->get_id(),
            kind, ch->get_name().c_str(), m.tx, m.ty, ch->get_visible() ? "" : " hidden");
    // Guards the cast below: only a sprite has a display list to descend into.
    if (!ch->is(kxswf::AS_SPRITE))
        return;
    kxswf::sprite_instance* clip = static_cast<kxswf::sprite_instance*>(ch);
    kxswf::display_list& dl = clip->get_display_list();
    for (int i = 0; i < dl.size(); ++i)
        list_display(dl.get_character(i), indent + 2, text);
}
} // namespace

// Lists the state after each of `frames` advances; with zero or fewer, the movie is just loaded
// and the text stays empty.
bool play(const char* path, int frames, std::string* text)
{
    text->clear();
    kxswf::register_file_opener_callback(moviecheck::openMovie);
    kxswf::smart_ptr<kxswf::player> p = new kxswf::player;
    std::string dir(path);
    const std::size_t slash = dir.find_last_of("/\\");
    p->set_workdir(slash == std::string::npos ? "" : dir.substr(0, slash + 1).c_str());
    p->action_init();
    kxswf::smart_ptr<kxswf::root> r = p->load_file(path);
    if (!r.get_ptr()) {
        appendf(text, "swfinfo: can't play '%s'\n", path);
        p->clear_heap();
        return false;
    }
    // One frame per call: each call gives the root one frame period.
    const float period = r->get_frame_period();
    for (int f = 0; f < frames; ++f) {
        r->advance(period);
        // Fetched anew after every advance, so the listing shows the movie the root holds at that
        // moment.
        kxswf::character* movie = r->get_root_movie();
        // The first number counts advances, the second is the movie's own 1-based position, so
        // they differ when a timeline stops or jumps; 0 means no movie.
        appendf(text, "frame %d (timeline frame %d)\n", f + 1, movie ? movie->get_current_frame() + 1 : 0);
        if (movie && movie->is(kxswf::AS_SPRITE)) {
            kxswf::display_list& dl = static_cast<kxswf::sprite_instance*>(movie)->get_display_list();
            for (int i = 0; i < dl.size(); ++i)
                list_display(dl.get_character(i), 2, text);
        }
    }
    // Releases this reference to the root before the heap is cleared, while the player is still
    // alive.
    r = nullptr;
    p->clear_heap();
    return true;
}
} // namespace swfinfo
