#ifndef KXSWF_EDIT_TEXT_CHARACTER_H_INCLUDED
#define KXSWF_EDIT_TEXT_CHARACTER_H_INCLUDED

#include <cstdint>

#include "bitmap_info.h"
#include "kx_string.h"
#include "kxswf_text.h"

namespace kxswf
{
class bitmap_info;
class edit_text_character;
struct fn_call;

//! A text field's definition: DefineEditText, createTextField or the
//! TextField constructor. Flags are shared by all its instances.
class edit_text_character_def : public character_def
{
public:
    // The file's byte is kept as it is: values past justify lay out as left
    // and give no "align" to getTextFormat.
    enum alignment : uint8_t
    {
        ALIGN_LEFT = 0,
        ALIGN_RIGHT,
        ALIGN_CENTER,
        ALIGN_JUSTIFY
    };

    //! For tags.
    edit_text_character_def(player* p, movie_definition_sub* root_def);
    //! For createTextField: a box of width x height pixels and a new font.
    edit_text_character_def(player* p, int width, int height);

    void read(stream* in, int tag_type, movie_definition_sub* m);
    void get_bound(rect* bound) override { *bound = m_rect; }
    character* create_character_instance(character* parent, int id) override;
    void csm_textsetting(stream* in, int tag_type) override;

    movie_definition_sub* m_root_def;
    rect m_rect;
    kx_string m_variable_name;
    bool m_word_wrap;
    bool m_multiline;
    bool m_password;
    bool m_readonly;
    bool m_auto_size;
    bool m_no_select;
    bool m_border;
    bool m_html;
    bool m_use_outlines;
    int m_font_id;
    //! A run-time definition holds its own font; a tag's lives in the movie.
    smart_ptr<font> m_font;
    float m_text_height;
    rgba m_color;
    int m_max_length;
    alignment m_alignment;
    float m_left_margin;
    float m_right_margin;
    float m_indent;
    float m_leading;
    kx_string m_default_text;
    bool m_use_flash_type;
    int m_grid_fit;
    float m_thickness;
    float m_sharpness;
};

//! The text between the first closing tag and the '>' before it, or the
//! text unchanged when it has no such pair.
kx_string remove_html(const kx_string& text);

//! A text field on the stage.
class edit_text_character : public character
{
public:
    struct text_attributes
    {
        text_attributes() : m_size(12), m_color(0, 0, 0, 1), m_underline(false) {}

        smart_ptr<font> m_font;
        int m_size;
        rgba m_color;
        bool m_underline;
    };

    edit_text_character(player* p, character* parent, edit_text_character_def* def, int id);
    ~edit_text_character() override;

    bool is(int class_id) const override { return class_id == AS_EDIT_TEXT || character::is(class_id); }
    const char* to_string() override;
    bool set_member(const kx_stringi& name, const as_value& val) override;
    bool get_member(const kx_stringi& name, as_value* val) override;
    bool on_event(const event_id& id) override;
    void advance(float delta_time) override;
    character* get_topmost_mouse_entity(float x, float y) override;
    void display() override;
    character_def* get_character_def() override { return m_def.get_ptr(); }
    bool can_handle_mouse_event() override { return !m_def->m_readonly; }
    root* get_root() override;

    void set_text(const kx_string& text, bool html);
    //! The menu layer's entry: sets the text and writes the bound variable.
    void set_text_value(const kx_string& text, bool html);
    const kx_string& get_var_name() const { return m_def->m_variable_name; }
    void reset_bounding_box(float x, float y) { m_text_bounding_box.set_to_point(x, y); }

    // Layout.
    void format_text(bool html);
    void append_text(const kx_string& text, const text_attributes& attributes, bool html);
    void append_image(const kx_string& name, int width, int height);
    void align_line(edit_text_character_def::alignment align, int first_record, float line_end_x);
    void show_cursor();
    //! Applies a TextFormat's members to the whole field and lays it out.
    void reset_format(as_object* format);

    smart_ptr<edit_text_character_def> m_def;
    array<text_glyph_record> m_text_glyph_records;
    rect m_text_bounding_box;
    kx_string m_text;
    bool m_has_focus;
    int m_cursor;
    float m_xcursor;
    float m_ycursor;
    float m_pen_x;
    float m_pen_y;
    int m_line_start_record;
    int m_last_space_record;
    int m_last_space_glyph;
    rgba m_color;
    float m_text_height;
    smart_ptr<font> m_font;
    int m_alignment;
    float m_left_margin;
    float m_right_margin;
    float m_indent;
    float m_leading;
    rgba m_background_color;

private:
    // The layout is what the field holds on its movie's stage: each layout
    // charges what its records and glyphs hold, and stops where the stage's
    // bound leaves no room.
    bool layout_has_room(int64_t bytes);
    void count_layout();

    int64_t m_layout_bytes = 0;
    int64_t m_layout_room = 0;

    // The bound variable's object and name; false when unbound or gone.
    bool find_bound_variable(smart_ptr<as_object>* target, kx_string* name);
    void draw_records(const matrix& m, const rgba* color, uint8_t glow, uint8_t blur_x, uint8_t blur_y);
    float field_width() const { return m_def->m_rect.x_max - m_def->m_rect.x_min; }
};

//! "setTextFormat" and "getTextFormat", the built-in members every field
//! carries.
void install_text_format_methods(edit_text_character* field);
void get_textformat(const fn_call& fn);
void set_textformat(const fn_call& fn);

//! Removes the byte at the index: the bytes after it move down by one.
void erase_char(kx_string& str, int index);

//! Reads a text field's text as the HTML subset into its glyph records.
class html_reader
{
public:
    //! Nesting deeper than this pushes nothing more.
    enum
    {
        MAX_DEPTH = 256
    };

    void parse(edit_text_character* field);
    //! Fills the attributes (the key "name" holds the tag name); false for a
    //! closing tag or an attribute that is not quoted.
    typedef hash<kx_stringi, kx_string, stringi_hash_functor> tag_attributes;
    static bool parse_tag(tag_attributes& tag, const char* content);

    array<edit_text_character::text_attributes> m_attributes;
};

//! Reads an HTML colour value: '#' and hexadecimal digits, or a decimal
//! number.
rgba parse_html_color(const char* value);
//! An HTML size value ("12", "+2", "-1", "50%") against the current size.
int parse_html_size(const char* value, int current);
} // namespace kxswf

#endif
