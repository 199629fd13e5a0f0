#ifndef KXSWF_MOVIE_DEFINITION_H_INCLUDED
#define KXSWF_MOVIE_DEFINITION_H_INCLUDED

#include "character_def.h"
#include "color.h"
#include "container.h"
#include "geometry.h"
#include "kx_string.h"

namespace kxswf
{
class abc_def;
class bitmap_character_def;
class bitmap_info;
class execute_tag;
class font;
class root;
class sound_sample;
class timeline_index;
namespace jpeg
{
class input;
}

enum create_bitmaps_flag
{
    DO_LOAD_BITMAPS = 0,
    DO_NOT_LOAD_BITMAPS = 1
};

enum create_font_shapes_flag
{
    DO_LOAD_FONT_SHAPES = 0,
    DO_NOT_LOAD_FONT_SHAPES = 1
};

//! One pending import.
struct import_info
{
    import_info() : character_id(-1) {}
    import_info(const kx_string& url, int id, const kx_string& sym) : source_url(url), character_id(id), symbol(sym) {}

    kx_string source_url;
    int character_id;
    kx_string symbol;
};

//! The frame of a label in a label table; frame may be null.
bool find_labeled_frame(const hash<kx_stringi, int, stringi_hash_functor>& labels, const char* label, int* frame);

//! What one SWF file holds once read.
class movie_definition : public character_def
{
public:
    //! Told each distinct import source once.
    class import_visitor
    {
    public:
        virtual ~import_visitor() {}
        virtual void visit(const char* source_url) = 0;
    };

    explicit movie_definition(player* p) : character_def(p) {}

    virtual int get_version() const = 0;
    virtual float get_width_pixels() const = 0;
    virtual float get_height_pixels() const = 0;
    virtual int get_frame_count() const = 0;
    virtual float get_frame_rate() const = 0;
    virtual root* create_instance() = 0;
    virtual void visit_imported_movies(import_visitor* visitor) = 0;
    virtual int get_bitmap_info_count() const = 0;
    virtual bitmap_info* get_bitmap_info(int index) const = 0;
};

//! The interface through which tag loaders fill a movie or a sprite.
class movie_definition_sub : public movie_definition
{
public:
    explicit movie_definition_sub(player* p);
    ~movie_definition_sub() override;

    bool is(int class_id) const override { return class_id == AS_MOVIE_DEFINITION_SUB || class_id == AS_CHARACTER_DEF; }
    int get_frame_count() const override { return m_frame_count; }

    //! 0 <= frame < get_frame_count().
    virtual array<execute_tag*>& get_playlist(int frame) = 0;
    //! The frame's init actions; null when there are none.
    virtual const array<execute_tag*>* get_init_actions(int frame) = 0;
    virtual character_def* get_exported_resource(const kx_string& name) = 0;
    virtual character_def* get_character_def(int id) = 0;
    virtual bool get_labeled_frame(const char* label, int* frame) = 0;
    virtual void add_symbol_class(int id, const kx_string& class_name) = 0;
    virtual void add_scene(int frame, const kx_string& name) = 0;
    virtual void add_frame_label(int frame, const kx_string& label) = 0;
    virtual void add_abc(kx_string& name, abc_def* abc) = 0;
    virtual void add_character(int id, character_def* c) = 0;
    virtual void add_font(int id, font* f) = 0;
    virtual font* get_font(int id) = 0;
    //! Takes the tag over.
    virtual void add_execute_tag(execute_tag* tag) = 0;
    //! Takes the tag over.
    virtual void add_init_action(int sprite_id, execute_tag* tag) = 0;
    virtual void add_frame_name(const char* label) = 0;
    //! Takes the reader over.
    virtual void set_jpeg_loader(jpeg::input* loader) = 0;
    virtual jpeg::input* get_jpeg_loader() = 0;
    virtual bitmap_character_def* get_bitmap_character(int id) = 0;
    virtual void add_bitmap_character(int id, bitmap_character_def* c) = 0;
    virtual sound_sample* get_sound_sample(int id) = 0;
    virtual void add_sound_sample(int id, sound_sample* sample) = 0;
    virtual void export_resource(const kx_string& name, character_def* c) = 0;
    virtual void add_import(const kx_string& source_url, int id, const kx_string& symbol) = 0;
    virtual void add_bitmap_info(bitmap_info* bi) = 0;
    virtual create_bitmaps_flag get_create_bitmaps() const = 0;
    virtual create_font_shapes_flag get_create_font_shapes() const = 0;
    virtual bool is_multithread() const { return false; }

    //! The timeline's placements by (depth, id), built on first use from the
    //! frame lists; a control tag added later drops it.
    const timeline_index& get_timeline_index();
    void invalidate_timeline_index();

    //! Streaming sound of the movie (sound-handler id, -1 for none).
    int m_stream_sound_id;
    int m_stream_sound_format;
    int m_stream_sound_start_frame;
    bool m_file_has_metadata;
    bool m_file_is_as3;
    //! The last transform placed at each depth while loading.
    hash<int, cxform> m_depth_cxforms;
    hash<int, matrix> m_depth_matrices;
    int m_frame_count;
    //! The frame being filled; one up per ShowFrame.
    int m_loading_frame;
    //! Set by the destructors; the tag loop stops before the next tag.
    bool m_break_loading;

private:
    timeline_index* m_timeline_index;
};
} // namespace kxswf

#endif
