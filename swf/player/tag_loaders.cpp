/*
 * Maps SWF tag codes to the functions that read their bodies, and implements those for control,
 * export, import, shape and streamed sound tags. Once ensure_loaders_registered has handed the
 * table over, a loader works on a stream standing in an open tag and stores its results in the
 * movie definition. Lists take a common path: bounded_count cuts the count to what the tag can
 * hold, then read_entries passes the pairs to a lambda. Streamed sound depends on order, since
 * blocks append to the sound that the head created.
 */
#include "tag_loaders.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <zlib.h>

#include "abc_def.h"
#include "action_buffer.h"
#include "bitmap_character_def.h"
#include "bitmap_tags.h"
#include "button.h"
#include "font.h"
#include "kxswf_text.h"
#include "kx_file.h"
#include "kxswf_log.h"
#include "kxswf_shape.h"
#include "membuf.h"
#include "morph2_character_def.h"
#include "place_object.h"
#include "player.h"
#include "sound_handler.h"
#include "sound_sample.h"
#include "sound_tags.h"
#include "sprite_definition.h"
#include "stream.h"
#include "kx_tags.h"

namespace kxswf
{
namespace
{
// These have internal linkage, so the accessors below are the only way to them from outside. The
// debug flag has no setter and stays true. They are plain bools without a lock, so set them before
// other threads read them.
bool s_verbose_action = false;
bool s_verbose_parse = false;
bool s_verbose_dlist = false;
bool s_verbose_debug = true;

// True while the stream still has body bytes of the open tag.
bool has_more(stream* in)
{
    return in->get_position() < in->get_tag_end_position();
}

// A count from the file: no more entries than the tag can hold at the
// given minimum entry size.
int bounded_count(stream* in, int64_t count, int min_entry_bytes)
{
    // The count argument has been read by the time this runs, so the room starts after it. With 30
    // bytes left and entries of at least 3 bytes, a count of 1000 becomes 10. The subtraction is
    // done in 64 bits so that it cannot overflow.
    const int64_t room = static_cast<int64_t>(in->get_tag_end_position()) - in->get_position();
    if (count <= 0 || room <= 0)
        return 0;
    return static_cast<int>(std::min<int64_t>(count, room / min_entry_bytes));
}

// Wraps the member call as a plain function, so that read_entries can take either number format as
// a pointer.
int read_u16_of(stream* in)
{
    return in->read_u16();
}

int read_vu32_of(stream* in)
{
    return in->read_vu32();
}

// Reads entries of a number and a string, at most count and no more than
// the tag holds, and hands each pair on.
template <class F>
void read_entries(stream* in, int count, int (*read_number)(stream*), F handle)
{
    // The count alone is not enough: it was bounded by the smallest entry, and longer names use
    // the tag up sooner. Reads past the tag's end give 0, so without has_more the handler would
    // get made-up entries of number 0 and an empty name.
    for (int i = 0; i < count && has_more(in); ++i) {
        const int number = read_number(in);
        kx_string name;
        in->read_string(&name);
        handle(number, name);
    }
}

// One loader may stand in several rows, as define_shape_loader does for four codes; it gets the
// code as tag_type to tell them apart.
struct loader_row
{
    int code;
    loader_function loader;
};

// The tag codes this library reads itself. Codes whose definitions other
// parts of the player read register with their readers.
const loader_row s_loader_table[] = {
    {TAG_END, end_loader},
    {TAG_DEFINE_SHAPE, define_shape_loader},
    {TAG_PLACE_OBJECT, place_object_2_loader},
    {TAG_REMOVE_OBJECT, remove_object_2_loader},
    {TAG_DEFINE_BITS, define_bits_jpeg_loader},
    {TAG_DEFINE_BUTTON, button_character_loader},
    {TAG_JPEG_TABLES, jpeg_tables_loader},
    {TAG_SET_BACKGROUND_COLOR, set_background_color_loader},
    {TAG_DEFINE_FONT, define_font_loader},
    {TAG_DEFINE_TEXT, define_text_loader},
    {TAG_DO_ACTION, do_action_loader},
    {TAG_DEFINE_FONT_INFO, define_font_info_loader},
    {TAG_DEFINE_SOUND, define_sound_loader},
    {TAG_START_SOUND, start_sound_loader},
    {TAG_DEFINE_BUTTON_SOUND, button_sound_loader},
    {TAG_SOUND_STREAM_HEAD, sound_stream_head_loader},
    {TAG_SOUND_STREAM_BLOCK, sound_stream_block_loader},
    {TAG_DEFINE_BITS_LOSSLESS, define_bits_lossless_2_loader},
    {TAG_DEFINE_BITS_JPEG2, define_bits_jpeg2_loader},
    {TAG_DEFINE_SHAPE2, define_shape_loader},
    {TAG_PROTECT, null_loader},
    {TAG_PLACE_OBJECT2, place_object_2_loader},
    {TAG_REMOVE_OBJECT2, remove_object_2_loader},
    {TAG_DEFINE_SHAPE3, define_shape_loader},
    {TAG_DEFINE_TEXT2, define_text_loader},
    {TAG_DEFINE_BUTTON2, button_character_loader},
    {TAG_DEFINE_BITS_JPEG3, define_bits_jpeg3_loader},
    {TAG_DEFINE_BITS_LOSSLESS2, define_bits_lossless_2_loader},
    {TAG_DEFINE_EDIT_TEXT, define_edit_text_loader},
    {TAG_DEFINE_SPRITE, define_sprite_loader},
    {TAG_FRAME_LABEL, frame_label_loader},
    {TAG_SOUND_STREAM_HEAD2, sound_stream_head_loader},
    {TAG_DEFINE_MORPH_SHAPE, define_shape_morph_loader},
    {TAG_DEFINE_FONT2, define_font_loader},
    {TAG_EXPORT_ASSETS, export_loader},
    {TAG_IMPORT_ASSETS, import_loader},
    {TAG_ENABLE_DEBUGGER, define_enable_debugger_loader},
    {TAG_DO_INIT_ACTION, do_init_action_loader},
    {TAG_DEFINE_VIDEO_STREAM, define_video_loader},
    {TAG_VIDEO_FRAME, video_loader},
    {TAG_DEFINE_FONT_INFO2, define_font_info_loader},
    {TAG_ENABLE_DEBUGGER2, define_enable_debugger_loader},
    {TAG_SET_TAB_INDEX, define_tabindex_loader},
    {TAG_FILE_ATTRIBUTES, define_file_attribute_loader},
    {TAG_PLACE_OBJECT3, place_object_2_loader},
    {TAG_DEFINE_FONT_ALIGN_ZONES, define_font_alignzones_loader},
    {TAG_CSM_TEXT_SETTINGS, define_csm_textsetting_loader},
    {TAG_DEFINE_FONT3, define_font_loader},
    {TAG_SYMBOL_CLASS, symbol_class_loader},
    {TAG_METADATA, define_metadata_loader},
    {TAG_DO_ABC, define_abc_loader},
    {TAG_DEFINE_SHAPE4, define_shape_loader},
    {TAG_DEFINE_MORPH_SHAPE2, define_shape_morph_loader},
    {TAG_DEFINE_SCENE_AND_FRAME_LABEL_DATA, define_scene_loader},
    {TAG_DEFINE_FONT_NAME, define_font_name},
    {TAG_NATIVE_IMAGE, define_native_image_loader},
};
} // namespace

bool get_verbose_parse()
{
    return s_verbose_parse;
}

bool get_verbose_debug()
{
    return s_verbose_debug;
}

bool get_verbose_action()
{
    return s_verbose_action;
}

bool get_verbose_dlist()
{
    return s_verbose_dlist;
}

void set_verbose_action(bool verbose)
{
    s_verbose_action = verbose;
}

void set_verbose_parse(bool verbose)
{
    s_verbose_parse = verbose;
}

void set_verbose_dlist(bool verbose)
{
    s_verbose_dlist = verbose;
}

void ensure_loaders_registered()
{
    // The check and the registration share one lock, so two threads cannot both find the table
    // empty and fill it at the same time.
    std::lock_guard<std::mutex> lock(player::get_shared_tables_mutex());
    if (is_tag_loaders_initialized())
        return;
    for (const loader_row& row : s_loader_table)
        register_tag_loader(row.code, row.loader);
}

// Input is pulled through in's read_bytes, so it ends where in's own bound is. A damaged or cut
// stream is not fatal: what was decoded up to there stays in the buffer and is counted in the
// result.
int inflate_wrapper(kx_file* in, void* buffer, int buffer_bytes)
{
    z_stream z;
    // Zeroed allocator fields make zlib use its default ones, and a zero avail_in makes the loop
    // fetch its first chunk.
    std::memset(&z, 0, sizeof z);
    z.next_out = static_cast<Bytef*>(buffer);
    z.avail_out = buffer_bytes > 0 ? static_cast<uInt>(buffer_bytes) : 0;
    int result = inflateInit(&z);
    if (result != Z_OK) {
        log_error("error: inflate_wrapper() inflateInit() returned %d\n", result);
        return 0;
    }
    // Chunks instead of single bytes; once the stream ends, the input zlib
    // did not use is given back, so in ends where byte-wise feeding would.
    unsigned char chunk[16384];
    for (;;) {
        if (z.avail_in == 0) {
            const int got = in->read_bytes(chunk, static_cast<int32_t>(sizeof chunk));
            // The input ended before the stream did. The loop stops without a log line, and only
            // the smaller result tells the caller.
            if (got <= 0)
                break;
            z.next_in = chunk;
            z.avail_in = static_cast<uInt>(got);
        }
        result = inflate(&z, Z_SYNC_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END)
            log_error("error: inflate_wrapper() inflate() returned %d\n", result);
        // Z_STREAM_END is the normal way out. A full buffer with the stream unfinished also ends
        // here, because inflate can make no progress and returns Z_BUF_ERROR.
        if (result != Z_OK) {
            // If 16384 bytes were fetched and zlib used 10000 of them, avail_in is 6384 and the
            // position moves back by that much, to the first byte after the stream.
            if (z.avail_in > 0)
                in->set_position(in->tell() - static_cast<int32_t>(z.avail_in));
            break;
        }
    }
    const int written = static_cast<int>(z.total_out);
    result = inflateEnd(&z);
    if (result != Z_OK)
        log_error("error: inflate_wrapper() inflateEnd() return %d\n", result);
    return written;
}

void end_loader(stream*, int, movie_definition_sub*) {}

// For tags that are known but have no effect here; the body is left unread.
void null_loader(stream*, int, movie_definition_sub*) {}

void jpeg_tables_loader(stream*, int, movie_definition_sub*)
{
    // JPEG bitmaps are placeholders here: the tables are not needed.
}

void frame_label_loader(stream* in, int, movie_definition_sub* m)
{
    kx_string label;
    in->read_string(&label);
    m->add_frame_name(label.c_str());
}

void export_loader(stream* in, int, movie_definition_sub* m)
{
    // An entry takes at least 3 bytes: two for the id and one for the terminator of an empty name.
    const int count = bounded_count(in, in->read_u16(), 3);
    read_entries(in, count, read_u16_of, [m](int id, const kx_string& name) {
        // The id is looked up kind by kind and the first match wins, so the order of these tests
        // decides what is exported when more than one lookup knows the id. An unknown id is logged
        // and the remaining entries are still read.
        if (font* f = m->get_font(id)) {
            m->export_resource(name, f);
        } else if (character_def* c = m->get_character_def(id)) {
            m->export_resource(name, c);
        } else if (bitmap_character_def* b = m->get_bitmap_character(id)) {
            m->export_resource(name, b);
            kx_string exported(name);
            substitute_bitmap_character(exported, b, m);
        } else if (sound_sample* s = m->get_sound_sample(id)) {
            m->export_resource(name, s);
        } else {
            log_error("export error: don't know how to export resource '%s'\n", name.c_str());
        }
    });
}

void import_loader(stream* in, int, movie_definition_sub* m)
{
    kx_string url;
    in->read_string(&url);
    const int count = bounded_count(in, in->read_u16(), 3);
    player* p = m->get_player();
    if (!p) {
        log_error("can't import movie from url %s\n", url.c_str());
        return;
    }
    // The url is tried as it stands, then with the working directory in front. The two are joined
    // without a separator: "ui/" and "a.swf" give "ui/a.swf", so the directory has to bring its
    // own slash.
    smart_ptr<character_def> source = p->create_movie(url.c_str());
    if (source == nullptr && p->get_workdir()[0] != 0) {
        kx_string full(p->get_workdir());
        full += url;
        source = p->create_movie(full.c_str());
    }
    if (source == nullptr || !source->is(AS_MOVIE_DEFINITION_SUB)) {
        log_error("can't import movie from url %s\n", url.c_str());
        return;
    }
    // The raw pointer is valid only while source holds the movie, which is until this function
    // returns, after the entries have been handled.
    movie_definition_sub* source_def = static_cast<movie_definition_sub*>(source.get_ptr());
    read_entries(in, count, read_u16_of, [m, source_def](int id, const kx_string& symbol) {
        character_def* c = source_def->get_exported_resource(symbol);
        // font derives from character_def, so the narrower test comes first; the other way round,
        // a font that also answers to AS_CHARACTER_DEF would miss add_font. Symbols that are not
        // found are skipped without a log line.
        if (c && c->is(AS_FONT))
            m->add_font(id, static_cast<font*>(c));
        else if (c && c->is(AS_CHARACTER_DEF))
            m->add_character(id, c);
    });
}

void define_enable_debugger_loader(stream* in, int tag_type, movie_definition_sub*)
{
    // The second form of the tag has a 16-bit field ahead of the password; left unread, it would
    // be taken for the start of the string.
    if (tag_type == TAG_ENABLE_DEBUGGER2)
        in->read_u16();
    kx_string password;
    in->read_string(&password);
}

void define_video_loader(stream* in, int, movie_definition_sub*)
{
    // Video is not played: the stream's id is read and nothing is defined.
    in->read_u16();
}

void video_loader(stream* in, int, movie_definition_sub*)
{
    in->read_u16();
}

void define_tabindex_loader(stream* in, int, movie_definition_sub*)
{
    in->read_u16();
    in->read_u16();
}

void define_file_attribute_loader(stream* in, int, movie_definition_sub* m)
{
    const int flags = in->read_u8();
    // Consumes the other three bytes of the 32-bit field. Flags of 0x18 set both members below,
    // 0x08 only the first.
    in->read_uint(24);
    m->m_file_is_as3 = (flags & 0x08) != 0;
    m->m_file_has_metadata = (flags & 0x10) != 0;
}

void define_csm_textsetting_loader(stream* in, int tag_type, movie_definition_sub* m)
{
    const int id = in->read_u16();
    // The character reads the rest of the body itself, starting right after the id. With an
    // unknown id the rest stays unread.
    if (character_def* c = m->get_character_def(id))
        c->csm_textsetting(in, tag_type);
}

void symbol_class_loader(stream* in, int, movie_definition_sub* m)
{
    const int count = bounded_count(in, in->read_u16(), 3);
    read_entries(in, count, read_u16_of, [m](int id, const kx_string& name) { m->add_symbol_class(id, name); });
}

void define_metadata_loader(stream* in, int, movie_definition_sub*)
{
    kx_string metadata;
    in->read_string(&metadata);
}

void define_scene_loader(stream* in, int, movie_definition_sub* m)
{
    // A count with its top bit set is negative and reads nothing.
    const int scenes = bounded_count(in, in->read_vu32(), 2);
    read_entries(in, scenes, read_vu32_of, [m](int offset, const kx_string& name) { m->add_scene(offset, name); });
    const int labels = bounded_count(in, in->read_vu32(), 2);
    read_entries(in, labels, read_vu32_of,
                 [m](int frame, const kx_string& label) { m->add_frame_label(frame, label); });
}

void sound_stream_head_loader(stream* in, int, movie_definition_sub* m)
{
    in->read_u8(); // playback settings
    // These four fields share one byte, highest bits first: 0x2F gives format 2, rate 3, a sample
    // size bit of 1 and stereo. All of them must be read, even the unused one, to keep the later
    // fields in place.
    const int format = in->read_uint(4);
    const int rate = in->read_uint(2);
    in->read_uint(1); // sample size
    const bool stereo = in->read_uint(1) != 0;
    const int sample_count = in->read_u16();
    if (format == 2)
        in->read_s16(); // latency seek
    if (sound_handler* handler = get_sound_handler()) {
        // The sound starts without data; sound_stream_block_loader appends to it under this id.
        // Without a handler the movie's stream fields keep their values.
        m->m_stream_sound_id = handler->create_sound(nullptr, 0, sample_count, format, get_sample_rate(rate), stereo);
        m->m_stream_sound_format = format;
    }
}

void sound_stream_block_loader(stream* in, int, movie_definition_sub* m)
{
    // A negative id means there is no sound to append to.
    if (m->m_stream_sound_id < 0)
        return;
    // -1 marks a start frame not yet known. The first block to get here sets it, and later blocks
    // leave it alone.
    if (m->m_stream_sound_start_frame == -1)
        m->m_stream_sound_start_frame = m->m_loading_frame;
    // Format 2 puts two 16-bit numbers before the sound data in each block. They have to be
    // skipped, or these 4 bytes would be appended as sound.
    if (m->m_stream_sound_format == 2) {
        in->read_u16(); // sample count
        in->read_s16(); // seek count
    }
    membuf data;
    const int got = read_tag_rest(in, &data);
    if (got <= 0)
        return;
    if (sound_handler* handler = get_sound_handler())
        handler->append_sound(m->m_stream_sound_id, data.data(), got);
}

// Serves four shape tags; tag_type tells the shape's reader which layout to expect. The shape is
// added to the movie after it has been read, so lookups made during the read do not find it under
// its id.
void define_shape_loader(stream* in, int tag_type, movie_definition_sub* m)
{
    const int id = in->read_u16();
    shape_character_def* shape = new (swf::MEMHINT_DEFAULT) shape_character_def(m->get_player());
    shape->m_id = id;
    shape->read(in, tag_type, true, m);
    m->add_character(id, shape);
}
} // namespace kxswf
