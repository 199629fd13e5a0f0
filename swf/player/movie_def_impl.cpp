#include "movie_def_impl.h"

#include <algorithm>
#include <cmath>

#include "abc_def.h"
#include "bitmap_character_def.h"
#include "bitmap_info.h"
#include "execute_tag.h"
#include "font.h"
#include "jpeg.h"
#include "kx_file.h"
#include "kxswf_log.h"
#include "sound_handler.h"
#include "sound_sample.h"
#include "stream.h"
#include "zlib_adapter.h"
#include "kx_tags.h"

namespace kxswf
{
namespace
{
hash<int, loader_function> s_tag_loaders;

uint32_t le32(const unsigned char* b)
{
    return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
           static_cast<uint32_t>(b[3]) << 24;
}

int32_t clamp_position(int64_t v)
{
    return static_cast<int32_t>(std::clamp<int64_t>(v, 0, INT32_MAX));
}

void delete_tags(array<array<execute_tag*>>& lists)
{
    for (int32_t f = 0; f < lists.size(); ++f)
        for (int32_t i = 0; i < lists[f].size(); ++i)
            delete lists[f][i];
}
} // namespace

void register_tag_loader(int tag_type, loader_function lf)
{
    s_tag_loaders.add(tag_type, lf);
}

bool get_tag_loader(int tag_type, loader_function* lf)
{
    loader_function found = nullptr;
    if (!s_tag_loaders.get(tag_type, &found))
        return false;
    if (lf)
        *lf = found;
    return true;
}

bool is_tag_loaders_initialized()
{
    s_tag_loaders.set_raw_capacity(std::max<int32_t>(s_tag_loaders.size(), 96) * 3 / 2);
    return s_tag_loaders.size() > 0;
}

void clears_tag_loaders()
{
    s_tag_loaders.clear();
}

movie_definition_sub::movie_definition_sub(player* p)
    : movie_definition(p), m_stream_sound_id(-1), m_stream_sound_format(0), m_stream_sound_start_frame(-1),
      m_file_has_metadata(false), m_file_is_as3(false), m_frame_count(0), m_loading_frame(0), m_break_loading(false),
      m_timeline_index(nullptr)
{}

movie_definition_sub::~movie_definition_sub()
{
    m_break_loading = true;
    if (sound_handler* handler = get_installed_sound_handler())
        handler->delete_sound(m_stream_sound_id);
    invalidate_timeline_index();
}

movie_def_impl::movie_def_impl(player* p, create_bitmaps_flag cbf, create_font_shapes_flag cfs)
    : movie_definition_sub(p), m_create_bitmaps(cbf), m_create_font_shapes(cfs), m_frame_rate(30.0f), m_version(0),
      m_loaded_bytes(0), m_jpeg_loader(nullptr), m_tag_reader(nullptr), m_file_end(0), m_decompressor(nullptr),
      m_source_file(nullptr), m_loader_thread(nullptr), m_signature(0), m_dropped_tags(0), m_header_length(0),
      m_header_bytes(0), m_position_bias(0)
{}

movie_def_impl::~movie_def_impl()
{
    m_break_loading = true;
    delete m_loader_thread;
    m_loader_thread = nullptr;
    delete_tags(m_playlists);
    delete_tags(m_init_action_lists);
    delete m_jpeg_loader;
}

float movie_def_impl::get_width_pixels() const
{
    return static_cast<float>(std::ceil((m_frame_size.x_max - m_frame_size.x_min) / 20.0));
}

float movie_def_impl::get_height_pixels() const
{
    return static_cast<float>(std::ceil((m_frame_size.y_max - m_frame_size.y_min) / 20.0));
}

void movie_def_impl::read(kx_file* in)
{
    m_source_file = in;
    const int64_t start = in->tell();
    unsigned char header[8] = {};
    m_header_bytes = std::max(0, static_cast<int>(in->read_bytes(header, 8)));
    const uint32_t length = le32(header + 4);
    m_header_length = length;
    m_position_bias = -start;
    m_version = header[3];
    m_file_end = clamp_position(start + length);

    const bool plain = header[0] == 'F' && header[1] == 'W' && header[2] == 'S';
    const bool compressed = header[0] == 'C' && header[1] == 'W' && header[2] == 'S';
    if (!plain && !compressed) {
        log_error("kxswf::movie_def_impl::read() -- file does not start with a SWF header!\n");
        delete m_source_file;
        m_source_file = nullptr;
        // One empty frame, so that an instance of it plays nothing rather
        // than nothing at all.
        m_frame_count = 1;
        m_playlists.resize(1);
        m_init_action_lists.resize(1);
        return;
    }
    m_signature = static_cast<char>(header[0]);

    kx_file* body = in;
    m_decompressor = nullptr;
    if (compressed) {
        m_decompressor = zlib_adapter::make_inflater(in);
        body = m_decompressor;
        m_file_end = clamp_position(static_cast<int64_t>(length) - 8);
        m_position_bias = 8;
    }
    // The header's length is what scripts see as the movie's size, but the
    // reader stops where the data does: an uncompressed file tells its own
    // size; a compressed one is cut by the stream when the data runs out.
    int32_t data_end = m_file_end;
    if (!compressed) {
        const int32_t here = in->tell();
        if (in->go_to_end() == 0)
            data_end = std::min(data_end, in->tell());
        in->set_position(here);
    }
    m_tag_reader = new (swf::MEMHINT_DEFAULT) stream(body);
    m_tag_reader->set_file_end(data_end);

    m_frame_size.read(m_tag_reader);
    m_frame_rate = static_cast<float>(m_tag_reader->read_u16()) * (1.0f / 256.0f);
    m_frame_count = m_tag_reader->read_u16();
    if (m_frame_count == 0)
        m_frame_count = 1;
    m_playlists.resize(get_frame_count());
    m_init_action_lists.resize(get_frame_count());

    char* handle = new (swf::MEMHINT_DEFAULT) char(0);
    read_tags();
    m_loader_thread = handle;
}

void movie_def_impl::read_tags()
{
    if (!m_tag_reader)
        return;
    stream* in = m_tag_reader;
    while (static_cast<uint32_t>(in->get_position()) < static_cast<uint32_t>(m_file_end) && !m_break_loading) {
        const int tag_start = in->get_position();
        const int code = in->open_tag();
        if (code == TAG_SHOW_FRAME) {
            ++m_loading_frame;
        } else {
            loader_function lf = nullptr;
            if (get_tag_loader(code, &lf) && lf)
                lf(in, code, this);
            else
                log_msg("*** no tag loader for type %d\n", code);
        }
        const bool whole = in->close_tag();
        const int position = in->get_position();
        if (!whole) {
            // Its loader had what was there; the movie counts as loaded up
            // to the tag, so that it reads as cut short.
            const stream::cut_tag& cut = in->get_first_cut_tag();
            log_error("kxswf::movie_def_impl::read_tags() -- tag %d at %d gives %lld bytes, %d are there\n", code,
                      tag_start, static_cast<long long>(cut.length), cut.held);
            break;
        }
        if (code == TAG_END && position != m_file_end) {
            log_msg("warning: hit stream-end tag, but not at the end of the file yet; stopping for safety\n");
            break;
        }
        if (position <= tag_start) {
            // The data ran out under the tag (a short or broken file).
            log_error("kxswf::movie_def_impl::read_tags() -- data ends at %d before %d\n", position, m_file_end);
            break;
        }
        m_loaded_bytes = position;
    }

    m_cut_tag = in->get_first_cut_tag();
    delete m_jpeg_loader;
    m_jpeg_loader = nullptr;
    // The decompressor goes first: closing it hands the source its unread
    // input back.
    delete m_decompressor;
    m_decompressor = nullptr;
    delete m_tag_reader;
    m_tag_reader = nullptr;
    delete m_source_file;
    m_source_file = nullptr;
}

kx_string movie_def_impl::get_unread_reason() const
{
    // The reader fills a header cut short with zeros: "FWS" alone would be
    // an empty movie to it.
    if (m_signature != 0 && m_header_bytes < 8)
        return string_printf("is cut short: its %d bytes end inside the 8-byte movie header", m_header_bytes);
    if (m_signature == 0)
        return "is no movie: it has no SWF header";
    // The length counts the 8 bytes of the header itself and the frame
    // rectangle, rate and count after them: one of 8 or less (0 included)
    // gives the reader nothing to read, which it would take for a whole movie.
    if (m_header_length <= 8)
        return string_printf("its header gives a length of %u bytes, no more than the header's own 8: the movie is "
                             "damaged",
                             m_header_length);
    if (m_cut_tag.code >= 0) {
        const char* name = tag_code_name(m_cut_tag.code);
        return string_printf("its tag %s%s(code %d) at byte %lld%s gives %lld bytes, %d of which are there: the movie "
                             "is %s",
                             name ? name : "", name ? " " : "", m_cut_tag.code,
                             static_cast<long long>(m_cut_tag.header_start + m_position_bias),
                             m_cut_tag.depth > 1 ? ", inside a sprite," : "", static_cast<long long>(m_cut_tag.length),
                             m_cut_tag.held, m_cut_tag.depth > 1 ? "damaged" : "cut short or damaged");
    }
    // Body bytes, which count alike for both signatures.
    const int64_t loaded = m_loaded_bytes + m_position_bias - 8;
    const int64_t end = m_file_end + m_position_bias - 8;
    if (loaded < end) {
        // The reader holds a length past 2 GB at its limit: the header's own
        // figure is the one to name.
        return string_printf("the player's reader took %lld of the %u body bytes its header gives: the movie is cut "
                             "short or damaged",
                             static_cast<long long>(loaded < 0 ? 0 : loaded), m_header_length - 8u);
    }
    // Bytes that are no movie can still frame as tags; a stage of negative
    // size is what they rarely avoid.
    if (m_frame_size.x_max < m_frame_size.x_min || m_frame_size.y_max < m_frame_size.y_min)
        return string_printf("its frame rectangle runs backwards (x %g to %g, y %g to %g twips): the movie is damaged",
                             m_frame_size.x_min, m_frame_size.x_max, m_frame_size.y_min, m_frame_size.y_max);
    return "";
}

int movie_def_loader(void* definition)
{
    static_cast<movie_def_impl*>(definition)->read_tags();
    return 0;
}

bool movie_def_impl::append_to_frame(array<array<execute_tag*>>& lists, execute_tag* tag, const char* what)
{
    if (m_loading_frame >= lists.size()) {
        // Only the header's frames have lists: a frame beyond them plays
        // nothing.
        log_error("kxswf::movie_def_impl: %s for frame %d of %d dropped\n", what, m_loading_frame, lists.size());
        ++m_dropped_tags;
        delete tag;
        return false;
    }
    lists[m_loading_frame].push_back(tag);
    return true;
}

void movie_def_impl::add_execute_tag(execute_tag* tag)
{
    invalidate_timeline_index();
    append_to_frame(m_playlists, tag, "control tag");
}

void movie_def_impl::add_init_action(int sprite_id, execute_tag* tag)
{
    (void)sprite_id;
    append_to_frame(m_init_action_lists, tag, "init action");
}

void movie_def_impl::add_frame_name(const char* label)
{
    // Also past the header's frames: a label holds no list, and a jump to a
    // frame the movie does not have only stops the clip.
    m_named_frames.add(kx_stringi(label), m_loading_frame);
}

bool find_labeled_frame(const hash<kx_stringi, int, stringi_hash_functor>& labels, const char* label, int* frame)
{
    int found = 0;
    if (!label || !labels.get(kx_stringi(label), &found))
        return false;
    if (frame)
        *frame = found;
    return true;
}

bool movie_def_impl::get_labeled_frame(const char* label, int* frame)
{
    return find_labeled_frame(m_named_frames, label, frame);
}

void movie_def_impl::set_jpeg_loader(jpeg::input* loader)
{
    if (loader != m_jpeg_loader)
        delete m_jpeg_loader;
    m_jpeg_loader = loader;
}
} // namespace kxswf
