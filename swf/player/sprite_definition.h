#ifndef KXSWF_SPRITE_DEFINITION_H_INCLUDED
#define KXSWF_SPRITE_DEFINITION_H_INCLUDED

#include "container.h"
#include "kx_string.h"
#include "movie_definition.h"

namespace kxswf
{
class stream;

//! A DefineSprite symbol: a timeline of its own inside a movie. Control tags
//! and labels land in its own lists; dictionary additions are refused and
//! lookups go to the containing definition. Without a containing definition
//! it is the one-empty-frame timeline of clips that scripts create.
class sprite_definition : public movie_definition_sub
{
public:
    sprite_definition(player* player_ptr, movie_definition_sub* parent);
    ~sprite_definition() override;

    bool is(int class_id) const override
    {
        return class_id == AS_SPRITE_DEFINITION || movie_definition_sub::is(class_id);
    }

    //! A new movie clip of this definition under the parent.
    character* create_character_instance(character* parent, int id) override;

    //! Reads the body of the DefineSprite tag open on the stream.
    void read(stream* in);

    int get_version() const override { return m_parent ? m_parent->get_version() : 0; }
    float get_width_pixels() const override { return 1.0f; }
    float get_height_pixels() const override { return 1.0f; }
    float get_frame_rate() const override { return m_parent ? m_parent->get_frame_rate() : 0.0f; }
    root* create_instance() override { return nullptr; }
    void visit_imported_movies(import_visitor*) override {}
    int get_bitmap_info_count() const override { return 0; }
    bitmap_info* get_bitmap_info(int) const override { return nullptr; }

    //! A declared frame past the last one with tags has none.
    array<execute_tag*>& get_playlist(int frame) override
    {
        return frame < m_playlists.size() ? m_playlists[frame] : m_no_tags;
    }
    const array<execute_tag*>* get_init_actions(int) override { return nullptr; }
    character_def* get_exported_resource(const kx_string& name) override;
    character_def* get_character_def(int id) override;
    bool get_labeled_frame(const char* label, int* frame) override;
    void add_symbol_class(int, const kx_string&) override {}
    void add_scene(int, const kx_string&) override {}
    void add_frame_label(int, const kx_string&) override {}
    void add_abc(kx_string&, abc_def*) override {}
    void add_character(int id, character_def* c) override;
    void add_font(int id, font* f) override;
    font* get_font(int id) override;
    void add_execute_tag(execute_tag* tag) override;
    void add_init_action(int sprite_id, execute_tag* tag) override;
    void add_frame_name(const char* label) override;
    void set_jpeg_loader(jpeg::input* loader) override;
    jpeg::input* get_jpeg_loader() override { return nullptr; }
    bitmap_character_def* get_bitmap_character(int id) override;
    void add_bitmap_character(int id, bitmap_character_def* c) override;
    sound_sample* get_sound_sample(int id) override;
    void add_sound_sample(int id, sound_sample* sample) override;
    void export_resource(const kx_string& name, character_def* c) override;
    void add_import(const kx_string&, int, const kx_string&) override {}
    void add_bitmap_info(bitmap_info* bi) override;
    create_bitmaps_flag get_create_bitmaps() const override { return DO_LOAD_BITMAPS; }
    create_font_shapes_flag get_create_font_shapes() const override { return DO_LOAD_FONT_SHAPES; }

    movie_definition_sub* get_parent_definition() const { return m_parent; }

private:
    movie_definition_sub* m_parent;
    // Up to the last frame that has tags: a header may declare 65535 frames
    // for a sprite of a few bytes.
    array<array<execute_tag*>> m_playlists;
    array<execute_tag*> m_no_tags;
    hash<kx_stringi, int, stringi_hash_functor> m_named_frames;
};

void define_sprite_loader(stream* in, int tag_type, movie_definition_sub* m);
} // namespace kxswf

#endif
