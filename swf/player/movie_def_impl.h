#ifndef KXSWF_MOVIE_DEF_IMPL_H_INCLUDED
#define KXSWF_MOVIE_DEF_IMPL_H_INCLUDED

#include "movie_definition.h"
#include "smart_ptr.h"
#include "stream.h"

namespace kxswf
{
class kx_file;
class stream;

//! A tag loader: the stream stands at the tag body.
typedef void (*loader_function)(stream* in, int tag_type, movie_definition_sub* m);

void register_tag_loader(int tag_type, loader_function lf);
//! False when no loader is registered for the code; the loader goes to lf
//! when lf is not null.
bool get_tag_loader(int tag_type, loader_function* lf);
//! Sizes the registry; true when it holds a loader.
bool is_tag_loaders_initialized();
void clears_tag_loaders();

//! The definition of one SWF file: header, dictionary, per-frame lists,
//! labels, exports and imports.
class movie_def_impl : public movie_definition_sub
{
public:
    //! Deepest nesting of tags (DefineSprite inside DefineSprite) read.
    static constexpr int MAX_TAG_DEPTH = 64;

    movie_def_impl(player* p, create_bitmaps_flag cbf, create_font_shapes_flag cfs);
    ~movie_def_impl() override;

    bool is(int class_id) const override { return class_id == AS_MOVIE_DEF || movie_definition_sub::is(class_id); }
    as_function* instanciate_class(character* instance) const override;
    //! The cache file of every dictionary entry's data (meshes of shapes).
    void output_cached_data(kx_file* out, const cache_options& options) override;
    //! Reads a cache file into the characters already loaded.
    void input_cached_data(kx_file* in) override;

    int get_version() const override { return m_version; }
    float get_width_pixels() const override;
    float get_height_pixels() const override;
    float get_frame_rate() const override { return m_frame_rate; }
    void set_frame_rate(float rate) { m_frame_rate = rate; }
    //! A root and its root movie clip, frame 0 not yet run.
    root* create_root();
    //! create_root, then frame 0 of the root movie clip.
    root* create_instance() override;
    void visit_imported_movies(import_visitor* visitor) override;
    int get_bitmap_info_count() const override { return m_bitmap_list.size(); }
    bitmap_info* get_bitmap_info(int index) const override;

    array<execute_tag*>& get_playlist(int frame) override { return m_playlists[frame]; }
    const array<execute_tag*>* get_init_actions(int frame) override { return &m_init_action_lists[frame]; }
    character_def* get_exported_resource(const kx_string& name) override;
    character_def* get_character_def(int id) override;
    bool get_labeled_frame(const char* label, int* frame) override;
    void add_symbol_class(int id, const kx_string& class_name) override { m_symbol_classes.add(id, class_name); }
    // One entry per frame, a later name replacing an earlier one: a tag that
    // repeats one frame would otherwise grow one chain of the hash without
    // end, each add probing past all the entries before it.
    void add_scene(int frame, const kx_string& name) override { m_scenes.set(frame, name); }
    void add_frame_label(int frame, const kx_string& label) override { m_frame_labels.set(frame, label); }
    void add_abc(kx_string& name, abc_def* abc) override;
    void add_character(int id, character_def* c) override;
    void add_font(int id, font* f) override;
    font* get_font(int id) override;
    void add_execute_tag(execute_tag* tag) override;
    void add_init_action(int sprite_id, execute_tag* tag) override;
    void add_frame_name(const char* label) override;
    void set_jpeg_loader(jpeg::input* loader) override;
    jpeg::input* get_jpeg_loader() override { return m_jpeg_loader; }
    bitmap_character_def* get_bitmap_character(int id) override;
    void add_bitmap_character(int id, bitmap_character_def* c) override;
    sound_sample* get_sound_sample(int id) override;
    void add_sound_sample(int id, sound_sample* sample) override;
    void export_resource(const kx_string& name, character_def* c) override;
    void add_import(const kx_string& source_url, int id, const kx_string& symbol) override;
    void add_bitmap_info(bitmap_info* bi) override;
    create_bitmaps_flag get_create_bitmaps() const override { return m_create_bitmaps; }
    create_font_shapes_flag get_create_font_shapes() const override { return m_create_font_shapes; }
    bool is_multithread() const override { return m_loader_thread != nullptr; }

    //! Reads the whole movie from in, which it takes over.
    void read(kx_file* in);
    void read_tags();
    int get_file_bytes() const { return m_file_end; }
    int get_loaded_bytes() const { return m_loaded_bytes; }

    bool in_import_table(int id) const;
    //! The fonts this movie defined, by ascending id.
    void get_owned_fonts(array<font*>* out);

    //! The header's frame rectangle, twips.
    const rect& get_frame_size() const { return m_frame_size; }
    //! Frame labels and scenes of the scene-and-label tag.
    const hash<int, kx_string>& get_frame_labels() const { return m_frame_labels; }
    const hash<int, kx_string>& get_scenes() const { return m_scenes; }
    const hash<int, kx_string>& get_symbol_classes() const { return m_symbol_classes; }
    const hash<kx_stringi, int, stringi_hash_functor>& get_named_frames() const { return m_named_frames; }
    const hash<kx_stringi, smart_ptr<character_def>, stringi_hash_functor>& get_exports() const { return m_exports; }
    //! The first character of the signature ('F', 'C'), 0 when it was not one.
    char get_signature() const { return m_signature; }
    //! Tags dropped because they came after the header's last frame.
    int get_dropped_tag_count() const { return m_dropped_tags; }
    //! The first tag whose length ran past what held it (the file's data, or
    //! the sprite it is in); code -1 when none did.
    const stream::cut_tag& get_cut_tag() const { return m_cut_tag; }
    //! Empty when the movie was read whole; else why not, as a phrase that
    //! follows the file's name: no movie header, a header cut short or
    //! giving no body, a tag running past what holds it, or the data
    //! ending (or an end tag coming) before the length the header gives.
    //! The movie still plays what was read.
    kx_string get_unread_reason() const;

private:
    // Appends to the list of the frame being loaded; a tag beyond the
    // header's frames is deleted.
    bool append_to_frame(array<array<execute_tag*>>& lists, execute_tag* tag, const char* what);

    hash<int, smart_ptr<character_def>> m_characters;
    hash<int, smart_ptr<font>> m_fonts;
    hash<int, smart_ptr<bitmap_character_def>> m_bitmap_characters;
    hash<int, smart_ptr<sound_sample>> m_sound_samples;
    //! Definitions given under an id that was already taken.
    array<smart_ptr<character_def>> m_later_definitions;
    array<array<execute_tag*>> m_playlists;
    array<array<execute_tag*>> m_init_action_lists;
    hash<kx_stringi, int, stringi_hash_functor> m_named_frames;
    hash<kx_stringi, smart_ptr<character_def>, stringi_hash_functor> m_exports;
    array<import_info> m_imports;
    array<smart_ptr<bitmap_info>> m_bitmap_list;
    create_bitmaps_flag m_create_bitmaps;
    create_font_shapes_flag m_create_font_shapes;
    rect m_frame_size;
    float m_frame_rate;
    int m_version;
    int m_loaded_bytes;
    jpeg::input* m_jpeg_loader;
    stream* m_tag_reader;
    int m_file_end;
    kx_file* m_decompressor;
    kx_file* m_source_file;
    char* m_loader_thread;
    kx_string m_abc_name;
    smart_ptr<abc_def> m_abc;
    hash<int, kx_string> m_symbol_classes;
    hash<int, kx_string> m_scenes;
    hash<int, kx_string> m_frame_labels;
    char m_signature;
    int m_dropped_tags;
    // The header's file length, and how many of its 8 bytes the file had.
    uint32_t m_header_length;
    int m_header_bytes;
    // Added to a reader position to give the byte of the movie's
    // uncompressed form (a compressed body starts after the 8 header bytes).
    int64_t m_position_bias;
    stream::cut_tag m_cut_tag;
};

//! Loader-thread entry point: reads the tags of a movie_def_impl.
int movie_def_loader(void* definition);
} // namespace kxswf

#endif
