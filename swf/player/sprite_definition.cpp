/*
 * Turns the tags nested in a DefineSprite tag into a timeline of their own. define_sprite_loader
 * makes the definition, read runs the registered loader of each nested tag on it, and the finished
 * definition then goes to the containing one under its id. Control tags and labels come back from
 * those loaders and are filed under m_loading_frame, the counter that read raises at each
 * ShowFrame. Lookups are passed to the parent, while dictionary additions are refused and their
 * objects disposed of here, so a loader gives up its object either way.
 */
#include "sprite_definition.h"

#include "bitmap_character_def.h"
#include "bitmap_info.h"
#include "execute_tag.h"
#include "font.h"
#include "jpeg.h"
#include "kx_alloc.h"
#include "kxswf_log.h"
#include "movie_def_impl.h"
#include "sound_sample.h"
#include "sprite_instance.h"
#include "stream.h"
#include "kx_tags.h"

namespace kxswf
{
namespace
{
// Refused additions are released: nothing else holds them.
template <class T>
void release(T* obj)
{
    // The pointer takes a reference and gives it up at the end of the scope, which destroys an
    // object that has no other holder.
    const smart_ptr<T> drop(obj);
}
} // namespace

sprite_definition::sprite_definition(player* player_ptr, movie_definition_sub* parent)
    : movie_definition_sub(player_ptr), m_parent(parent)
{
    // Nothing is read into a definition without a parent, so it is made complete here: its single
    // frame already counts as loaded.
    if (!parent) {
        m_frame_count = 1;
        m_loading_frame = 1;
        m_playlists.resize(1);
        m_playlists[0].push_back(new (swf::MEMHINT_DEFAULT) execute_tag());
    }
}

sprite_definition::~sprite_definition()
{
    // The same flag ends the loop in read. The playlists own their tags, so each is deleted here.
    m_break_loading = true;
    for (int f = 0; f < m_playlists.size(); ++f)
        for (int i = 0; i < m_playlists[f].size(); ++i)
            delete m_playlists[f][i];
}

character* sprite_definition::create_character_instance(character* parent, int id)
{
    player* p = m_player.get_ptr();
    return new (swf::MEMHINT_DEFAULT) sprite_instance(p, this, parent ? parent->get_root() : nullptr, parent, id);
}

void sprite_definition::read(stream* in)
{
    const int end = in->get_tag_end_position();
    m_frame_count = in->read_u16();
    // With a count of 0, add_execute_tag would refuse even the tags of frame 0.
    if (m_frame_count == 0)
        m_frame_count = 1;
    // Compared as unsigned because a position past 2147483647 is negative as an int and would sort
    // before the end.
    while (static_cast<uint32_t>(in->get_position()) < static_cast<uint32_t>(end) && !m_break_loading) {
        const int tag_start = in->get_position();
        const int code = in->open_tag();
        if (code == TAG_SHOW_FRAME) {
            // ShowFrame closes a frame: tags after the first one belong to frame 1, and after the
            // last the counter equals the number of frames read.
            ++m_loading_frame;
        } else {
            loader_function lf = nullptr;
            if (get_tag_loader(code, &lf))
                lf(in, code, this);
            else
                log_msg("*** no tag loader for type %d\n", code);
        }
        // Also reached for a tag without a loader, so that each open_tag has its close_tag.
        in->close_tag();
        // A short file ends the data under the sprite: nothing more to read.
        if (in->get_position() <= tag_start)
            break;
    }
}

character_def* sprite_definition::get_exported_resource(const kx_string& name)
{
    // The parent may be a sprite too; the call then climbs on until a definition answers it or has
    // no parent.
    return m_parent ? m_parent->get_exported_resource(name) : nullptr;
}

character_def* sprite_definition::get_character_def(int id)
{
    return m_parent ? m_parent->get_character_def(id) : nullptr;
}

font* sprite_definition::get_font(int id)
{
    return m_parent ? m_parent->get_font(id) : nullptr;
}

bitmap_character_def* sprite_definition::get_bitmap_character(int id)
{
    return m_parent ? m_parent->get_bitmap_character(id) : nullptr;
}

sound_sample* sprite_definition::get_sound_sample(int id)
{
    return m_parent ? m_parent->get_sound_sample(id) : nullptr;
}

bool sprite_definition::get_labeled_frame(const char* label, int* frame)
{
    return find_labeled_frame(m_named_frames, label, frame);
}

void sprite_definition::add_frame_name(const char* label)
{
    int existing = 0;
    if (m_named_frames.get(kx_stringi(label), &existing))
        log_error("add_frame_name(%d, '%s') -- frame name already assigned to frame %d; overriding\n", m_loading_frame,
                  label, existing);
    // With a repeated label the later frame wins; the earlier one can no longer be reached by that
    // name.
    m_named_frames.set(kx_stringi(label), m_loading_frame);
}

void sprite_definition::add_execute_tag(execute_tag* tag)
{
    // The index describes the playlists, and clips search it for earlier placements, so it must
    // not outlive a change to them.
    invalidate_timeline_index();
    // More ShowFrames than the announced count: the extra frames' tags have
    // no frame to play in.
    if (m_loading_frame < 0 || m_loading_frame >= m_frame_count) {
        delete tag;
        return;
    }
    // Grows only when a tag arrives: a sprite declaring 65535 frames with tags in frames 0 and 4
    // holds five playlists.
    if (m_loading_frame >= m_playlists.size())
        m_playlists.resize(m_loading_frame + 1);
    m_playlists[m_loading_frame].push_back(tag);
}

void sprite_definition::add_character(int, character_def* c)
{
    log_error("add_character tag appears in sprite tags!\n");
    release(c);
}

void sprite_definition::add_font(int, font* f)
{
    log_error("add_font tag appears in sprite tags!\n");
    release(f);
}

void sprite_definition::add_init_action(int, execute_tag* tag)
{
    log_error("sprite_definition::add_init_action called!  Ignored.\n");
    delete tag;
}

void sprite_definition::set_jpeg_loader(jpeg::input* loader)
{
    delete loader;
}

void sprite_definition::add_bitmap_character(int, bitmap_character_def* c)
{
    log_error("add_bc appears in sprite tags!\n");
    release(c);
}

void sprite_definition::add_sound_sample(int, sound_sample* sample)
{
    log_error("add sam appears in sprite tags!\n");
    release(sample);
}

void sprite_definition::export_resource(const kx_string&, character_def* c)
{
    log_error("can't export from sprite\n");
    release(c);
}

void sprite_definition::add_bitmap_info(bitmap_info* bi)
{
    release(bi);
}

void define_sprite_loader(stream* in, int, movie_definition_sub* m)
{
    const int id = in->read_u16();
    // Each nested DefineSprite opens one more tag; hostile nesting stops here.
    if (in->get_tag_depth() > movie_def_impl::MAX_TAG_DEPTH) {
        log_error("define_sprite_loader: sprites nested deeper than %d; skipped\n", movie_def_impl::MAX_TAG_DEPTH);
        // The id gets no character and the body stays unread; closing the tag is left to the loop
        // that opened it.
        return;
    }
    sprite_definition* def = new (swf::MEMHINT_DEFAULT) sprite_definition(m->get_player(), m);
    // Read in full before it is registered, so nested tags cannot find this unfinished definition
    // under its id.
    def->read(in);
    m->add_character(id, def);
}
} // namespace kxswf
