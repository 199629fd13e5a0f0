/*
 * Prints a movie while reading it, so the output follows the order of the tags in the file.
 * parse_swf() fills the tag table, reads the header, puts an inflater in front of a compressed
 * body and gives the stream to read_tags(), which looks up a handler for each tag code.
 * parse_define_sprite() calls read_tags() again for the tags nested in a sprite. The indentation
 * level, the frame counter and the last rectangle, colour, matrix and colour transform read are
 * globals shared by the handlers, so only one dump can run at a time.
 */
#include "SwfDump.h"

#include <cstdio>
#include <cstring>

#include "container.h"
#include "base/kx_file.h"
#include "kx_string.h"
#include "kx_tags.h"
#include "kxswf_log.h"
#include "player/stream.h"
#include "base/zlib_adapter.h"

using kxswf::log_msg;
using kxswf::stream;

namespace parser
{
namespace
{
kxswf::hash<int, tag_handler> tag_loaders;
// Number of tabs log_callback() puts before a message. Tags of the main timeline print at level 2
// and their frame lines at 1; in a sprite defined at level 2 the tags print at 5 and the frame
// lines at 4.
int ident = 0;
// Counts the show-frame tags of the timeline being read; it is raised before printing, so the
// first such tag prints as frame 1.
int current_frame = 0;

// The frame rectangle of the header, in twips (20 to a pixel). Static members let the lambdas
// given to deeper() print it without a capture.
struct rect
{
    static int32_t x_min, x_max, y_min, y_max;
};
int32_t rect::x_min, rect::x_max, rect::y_min, rect::y_max;

struct rgb
{
    static uint8_t m_r, m_g, m_b;
};
uint8_t rgb::m_r, rgb::m_g, rgb::m_b;

// Row 0 gives x and row 1 gives y; column 2 is the translation in twips. Each read overwrites the
// previous matrix.
struct matrix
{
    static float m_[2][3];
    static uint8_t has_scale, has_rotate;
};
float matrix::m_[2][3];
uint8_t matrix::has_scale, matrix::has_rotate;

// One row for each channel, alpha last: column 0 is the multiplier, column 1 the addend.
struct cxform
{
    static float m_[4][2];
    static uint8_t has_add, has_mult;
    static void write();
};
float cxform::m_[4][2];
uint8_t cxform::has_add, cxform::has_mult;

// Runs f one indentation level deeper.
template <class F>
void deeper(F f)
{
    // f has to return with ident as it found it, or the decrement ends on a wrong level;
    // parse_define_sprite() resets ident itself for this reason.
    ++ident;
    f();
    --ident;
}

void read_matrix(stream* in)
{
    in->align();
    // Absent parts of the record mean identity, and the static matrix still holds the one read
    // before, so it is reset first.
    matrix::m_[0][0] = 1;
    matrix::m_[0][1] = 0;
    matrix::m_[0][2] = 0;
    matrix::m_[1][0] = 0;
    matrix::m_[1][1] = 1;
    matrix::m_[1][2] = 0;
    matrix::has_scale = static_cast<uint8_t>(in->read_uint(1));
    if (matrix::has_scale) {
        const int bits = in->read_uint(5);
        // Scale and rotation are 16.16 fixed point: a raw 32768 gives 0.5, 65536 gives 1.
        matrix::m_[0][0] = in->read_sint(bits) / 65536.0f;
        matrix::m_[1][1] = in->read_sint(bits) / 65536.0f;
    }
    matrix::has_rotate = static_cast<uint8_t>(in->read_uint(1));
    if (matrix::has_rotate) {
        const int bits = in->read_uint(5);
        // The file stores the term of row 1 before that of row 0; swapping the two reads would
        // transpose the rotation.
        matrix::m_[1][0] = in->read_sint(bits) / 65536.0f;
        matrix::m_[0][1] = in->read_sint(bits) / 65536.0f;
    }
    const int bits = in->read_uint(5);
    // A width of 0 bits stands for no translation and leaves the zeros set above.
    if (bits > 0) {
        matrix::m_[0][2] = static_cast<float>(in->read_sint(bits));
        matrix::m_[1][2] = static_cast<float>(in->read_sint(bits));
    }
    deeper([] {
        log_msg("has_scale = %d, has_rotate = %d\n", matrix::has_scale, matrix::has_rotate);
        log_msg("| %4.4f %4.4f %4.4f |\n", matrix::m_[0][0], matrix::m_[0][1], matrix::m_[0][2] / 20.0f);
        log_msg("| %4.4f %4.4f %4.4f |\n", matrix::m_[1][0], matrix::m_[1][1], matrix::m_[1][2] / 20.0f);
    });
}

// Multipliers are signed fields / 255; without alpha its multiplier and
// addend are 1.
void read_cxform(stream* in, bool with_alpha)
{
    in->align();
    // The addend flag comes first in the record, but the multipliers of all channels are stored
    // ahead of the addends, hence the order of the two blocks below.
    cxform::has_add = static_cast<uint8_t>(in->read_uint(1));
    cxform::has_mult = static_cast<uint8_t>(in->read_uint(1));
    const int bits = in->read_uint(4);
    const int channels = with_alpha ? 4 : 3;
    for (int c = 0; c < 4; ++c) {
        cxform::m_[c][0] = 1;
        cxform::m_[c][1] = 0;
    }
    if (cxform::has_mult)
        for (int c = 0; c < channels; ++c)
            cxform::m_[c][0] = in->read_sint(bits) / 255.0f;
    if (cxform::has_add) {
        for (int c = 0; c < channels; ++c)
            cxform::m_[c][1] = static_cast<float>(in->read_sint(bits));
        // Reached only when the record has addends; without them the alpha addend keeps the 0 set
        // above.
        if (!with_alpha)
            cxform::m_[3][1] = 1;
    }
}

void cxform::write()
{
    deeper([] {
        log_msg("cxform:\n");
        log_msg("has_add = %d, has_mult = %d\n", has_add, has_mult);
        for (int c = 0; c < 4; ++c)
            log_msg("| %4.4f %4.4f |\n", m_[c][0], m_[c][1]);
    });
}

// Tells whether the open tag still holds data, for optional trailing fields that no flag
// announces, such as the colour transform of the first place-object tag.
bool has_bytes_left(stream* in)
{
    return in->get_position() < in->get_tag_end_position();
}

// Reads and hands on the tags up to the end position; sprite tags end at
// their own end tag.
void read_tags(stream* in, int end, bool in_sprite)
{
    // Handlers may stop early or read nothing, as parse_jpeg_tables() does; the loop relies on
    // close_tag() to bring the stream to the next tag.
    while (in->get_position() < end) {
        const int code = in->open_tag();
        // Caught before the table lookup, so that a sprite's end tag does not reach
        // parse_end_movie() and print the end of the movie.
        if (in_sprite && code == kxswf::TAG_END) {
            // Undoes the one level of deeper() and the two added in parse_define_sprite(): tags at
            // level 5 fall back to 2, the level of the sprite's opening line.
            ident -= 3;
            log_msg("end of sprite definition\n\n");
            in->close_tag();
            return;
        }
        tag_handler handler = nullptr;
        if (tag_loaders.get(code, &handler))
            handler(in, code);
        else
            log_msg("warning: no tag loader for tag_type %d\n", code);
        in->close_tag();
        // Tested after close_tag(), so that the position compared with the end already lies behind
        // the end tag itself.
        if (!in_sprite && code == kxswf::TAG_END) {
            if (in->get_position() != end)
                log_msg("warning: end of file tag found, while not at the end of the file, aborting\n");
            return;
        }
    }
}
} // namespace

void register_tag_loader(int tag_type, tag_handler handler)
{
    tag_loaders.set(tag_type, handler);
}

void log_callback(bool, const char* message)
{
    // One line of at most 511 characters: tabs first, then the message, cut
    // where it does not fit (keeping its line end).
    char line[512];
    // Index of the next free character; it stops at 511, so line[n] always has room for the
    // terminating zero.
    int n = 0;
    for (int i = 0; i < ident && n < 511; ++i)
        line[n++] = '\t';
    const size_t len = std::strlen(message);
    const bool newline = len > 0 && message[len - 1] == '\n';
    size_t room = static_cast<size_t>(511 - n);
    size_t take = len;
    // A cut message gives up one more character for its line end. With 2 tabs and 600 characters,
    // room is 509 and 508 are copied; the line end goes to index 510 and the zero to 511.
    if (take > room)
        take = newline && room > 0 ? room - 1 : room;
    std::memcpy(line + n, message, take);
    n += static_cast<int>(take);
    if (take < len && newline && n < 511)
        line[n++] = '\n';
    line[n] = 0;
    std::fputs(line, stdout);
}

bool parse_swf(kxswf::kx_file* file)
{
    // The table must be filled before read_tags() runs. Tags that share a handler are told apart
    // there by the tag code passed along.
    register_tag_loader(kxswf::TAG_END, parse_end_movie);
    register_tag_loader(kxswf::TAG_SHOW_FRAME, parse_show_frame);
    register_tag_loader(kxswf::TAG_DEFINE_SHAPE, parse_define_shape123);
    register_tag_loader(kxswf::TAG_DEFINE_SHAPE2, parse_define_shape123);
    register_tag_loader(kxswf::TAG_DEFINE_SHAPE3, parse_define_shape123);
    register_tag_loader(kxswf::TAG_PLACE_OBJECT, parse_place_object12);
    register_tag_loader(kxswf::TAG_PLACE_OBJECT2, parse_place_object12);
    register_tag_loader(kxswf::TAG_REMOVE_OBJECT, parse_remove_object12);
    register_tag_loader(kxswf::TAG_REMOVE_OBJECT2, parse_remove_object12);
    register_tag_loader(kxswf::TAG_DEFINE_BITS, parse_define_bits);
    register_tag_loader(kxswf::TAG_JPEG_TABLES, parse_jpeg_tables);
    register_tag_loader(kxswf::TAG_SET_BACKGROUND_COLOR, parse_set_background_color);
    register_tag_loader(kxswf::TAG_DO_ACTION, parse_do_action);
    register_tag_loader(kxswf::TAG_DEFINE_SPRITE, parse_define_sprite);
    register_tag_loader(kxswf::TAG_FRAME_LABEL, parse_set_framelabel);
    register_tag_loader(kxswf::TAG_DEFINE_MORPH_SHAPE, parse_define_shape_morph);
    // Set again on each call, because the previous dump leaves its own level and frame count
    // behind.
    ident = 1;
    current_frame = 0;

    // Zeroed, so that bytes a short file does not fill cannot match a signature.
    uint8_t header[4] = {0, 0, 0, 0};
    file->read_bytes(header, 4);
    uint32_t length = file->read_le32();
    const bool compressed = header[0] == 'C' && header[1] == 'W' && header[2] == 'S';
    if (!compressed && !(header[0] == 'F' && header[1] == 'W' && header[2] == 'S')) {
        log_msg("\nNo valid SWF file, header is incorrect!\n");
        return false;
    }
    log_msg("\nSWF version %i, file length = %u bytes\n", header[3], length);
    kxswf::kx_file* source = file;
    kxswf::kx_file* inflater = nullptr;
    if (compressed) {
        log_msg("file is compressed.\n");
        // The length in the header counts the 8 header bytes, which are already consumed here,
        // while positions in the inflated data start at 0. A length of 1000 thus ends the tags at
        // 992.
        length -= 8;
        inflater = kxswf::zlib_adapter::make_inflater(file);
        source = inflater;
    }
    {
        // The inner scope destroys the stream before the inflater it reads from is deleted.
        stream in(source);
        const int bits = in.read_uint(5);
        rect::x_min = in.read_sint(bits);
        rect::x_max = in.read_sint(bits);
        rect::y_min = in.read_sint(bits);
        rect::y_max = in.read_sint(bits);
        in.align();
        // The rate is 8.8 fixed point: a raw 7680 gives 30 frames a second.
        const float rate = in.read_u16() / 256.0f;
        const int frames = in.read_u16();
        log_msg("viewport:\n");
        deeper([] {
            const int32_t w = rect::x_max - rect::x_min, h = rect::y_max - rect::y_min;
            log_msg("x_min: %i, x_max: %i,\twidth: %i twips, %4.0f pixels\n", rect::x_min, rect::x_max, w,
                    static_cast<uint32_t>(w) / 20.0f);
            log_msg("y_min: %i, y_max: %i, height: %i twips, %4.0f pixels\n", rect::y_min, rect::y_max, h,
                    static_cast<uint32_t>(h) / 20.0f);
        });
        log_msg("frame rate = %f, number of frames = %d\n", rate, frames);
        log_msg("\n");
        log_msg("starting frame 0\n\n");
        ++ident;
        // Tag positions are int: a length of 0x80000000 or more would turn negative and
        // read_tags() would read nothing, so it is capped.
        const int end = length > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int>(length);
        read_tags(&in, end, false);
    }
    // Null for an uncompressed movie, where delete does nothing. The file itself stays with the
    // caller.
    delete inflater;
    return true;
}

// Runs for the main timeline only. It drops the level that parse_swf() added before reading the
// tags and does not restore it, as no tag is read afterwards.
void parse_end_movie(stream*, int)
{
    --ident;
    log_msg("\n");
    log_msg("Movie ended\n\n");
}

// The frame line stands one level left of the tags, so the level is lowered for it and raised
// again for the next frame's tags.
void parse_show_frame(stream*, int)
{
    ++current_frame;
    --ident;
    log_msg("\n");
    log_msg("show frame %i\n\n", current_frame);
    ++ident;
}

// Prints the character ID, the first field of the tag, and leaves the shape data unread. Any code
// other than the first two prints as define_shape3, so a further shape tag registered here needs
// its own case.
void parse_define_shape123(stream* in, int tag_type)
{
    log_msg(tag_type == kxswf::TAG_DEFINE_SHAPE    ? "define_shape:\n"
            : tag_type == kxswf::TAG_DEFINE_SHAPE2 ? "define_shape2:\n"
                                                   : "define_shape3:\n");
    deeper([in] { log_msg("character ID: %i\n", in->read_u16()); });
}

void parse_define_shape_morph(stream* in, int)
{
    log_msg("define_shape_morph\n");
    deeper([in] { log_msg("character ID: %i\n", in->read_u16()); });
}

void parse_define_bits(stream* in, int)
{
    log_msg("define jpeg bits\n");
    deeper([in] { log_msg("character ID: %i\n", in->read_u16()); });
}

void parse_jpeg_tables(stream*, int)
{
    log_msg("define jpeg table\n\n");
}

void parse_set_background_color(stream* in, int)
{
    rgb::m_r = static_cast<uint8_t>(in->read_u8());
    rgb::m_g = static_cast<uint8_t>(in->read_u8());
    rgb::m_b = static_cast<uint8_t>(in->read_u8());
    log_msg("set background color to:\n");
    deeper([] { log_msg("rgb: %d %d %d \n", rgb::m_r, rgb::m_g, rgb::m_b); });
}

void parse_do_action(stream*, int)
{
    log_msg("do action:\n");
    deeper([] { log_msg("to be implemented\n"); });
}

void parse_set_framelabel(stream* in, int)
{
    log_msg("current framelabel:\n");
    kxswf::kx_string label;
    in->read_string(&label);
    deeper([&label] { log_msg("%s\n", label.c_str()); });
}

// The first version of the tag names character and depth; the second holds the depth alone.
void parse_remove_object12(stream* in, int tag_type)
{
    if (tag_type == kxswf::TAG_REMOVE_OBJECT) {
        log_msg("remove_object\n");
        deeper([in] {
            const int id = in->read_u16();
            log_msg("character ID: %i\n", id);
            log_msg("depth: %i\n", in->read_u16());
        });
    } else {
        log_msg("remove_object_2\n");
        deeper([in] { log_msg("depth: %i\n", in->read_u16()); });
    }
}

void parse_define_sprite(stream* in, int)
{
    log_msg("define a swfnew sprite:\n");
    // Taken before deeper() raises the level: from 2 the lambda ends at 3, and the decrement in
    // deeper() returns to 2.
    const int start_ident = ident;
    deeper([in, start_ident] {
        const int id = in->read_u16();
        log_msg("character ID: %i\n", id);
        log_msg("frame count of sprite: %i\n", in->read_u16());
        // The sprite counts its own frames from 0; the outer timeline's count is put back
        // afterwards, so its numbering goes on undisturbed.
        const int saved_frame = current_frame;
        current_frame = 0;
        deeper([] {
            log_msg("\n");
            log_msg("starting frame 0\n\n");
        });
        // Two levels more, so that the sprite's frame lines, printed one level left of its tags,
        // line up with "starting frame 0" above.
        ident += 2;
        read_tags(in, in->get_tag_end_position(), true);
        current_frame = saved_frame;
        // A sprite without its end tag leaves the level where it began.
        ident = start_ident + 1;
    });
}

// The first version has a fixed layout with an optional colour transform at its end. The second
// starts with eight flags that say which fields follow.
void parse_place_object12(stream* in, int tag_type)
{
    if (tag_type == kxswf::TAG_PLACE_OBJECT) {
        log_msg("place_object:\n");
        deeper([in] {
            const int id = in->read_u16();
            log_msg("character ID: %i\n", id);
            log_msg("depth: %i\n", in->read_u16());
            log_msg("matrix:\n");
            read_matrix(in);
            if (has_bytes_left(in)) {
                log_msg("color transform:\n");
                read_cxform(in, false);
                cxform::write();
            }
        });
        return;
    }
    in->align();
    log_msg("place_object2:\n");
    deeper([in] {
        // Read only to move past it: the flags are taken from the highest bit down, so skipping
        // this one would shift the other seven. A flag byte of 0x06 means matrix and character,
        // 0x05 matrix and move.
        in->read_uint(1); // clip actions
        const bool has_clip_depth = in->read_uint(1) != 0;
        const bool has_name = in->read_uint(1) != 0;
        const bool has_ratio = in->read_uint(1) != 0;
        const bool has_cxform = in->read_uint(1) != 0;
        const bool has_matrix = in->read_uint(1) != 0;
        const bool has_char = in->read_uint(1) != 0;
        const bool move = in->read_uint(1) != 0;
        // The fields from here on are packed without gaps for absent ones, so each has to be read
        // in this order, even if it is not printed.
        log_msg("depth: %i\n", in->read_u16());
        if (has_char)
            log_msg("character ID: %i\n", in->read_u16());
        if (has_matrix) {
            log_msg("matrix:\n");
            read_matrix(in);
        }
        if (has_cxform) {
            log_msg("color transform:");
            read_cxform(in, true);
            cxform::write();
        }
        if (has_ratio)
            log_msg("ratio: %i\n", in->read_u16());
        if (has_name) {
            // The name comes before the clip depth: it is skipped, not printed.
            kxswf::kx_string name;
            in->read_string(&name);
        }
        if (has_clip_depth) {
            log_msg("clipdepth: %i\n", in->read_u16());
            log_msg("has_actions: to be implemented\n");
        }
        // Character and move together (0x07 with a matrix) replace, a character alone places, and
        // move alone changes what is already at the depth. With neither flag no line is printed.
        if (has_char && move)
            log_msg("replacing a character previously at this depth\n");
        else if (has_char)
            log_msg("placing a character first time at this depth\n");
        else if (move)
            log_msg("moving a character previously at this depth\n");
    });
}
} // namespace parser
