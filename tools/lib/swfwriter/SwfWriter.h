// Writes SWF movies byte by byte: bit fields and records, tags, whole FWS
// and CWS files, an action assembler, and damaged copies for robustness
// tests. Used by tests, fuzz seeds, benchmarks and the menu-movie tools.
#ifndef QBX_SWFWRITER_H_INCLUDED
#define QBX_SWFWRITER_H_INCLUDED

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "kx_tags.h"

namespace swfwriter
{
typedef std::vector<uint8_t> Bytes;

struct Rect
{
    int32_t x_min = 0, x_max = 0, y_min = 0, y_max = 0;
};

struct Matrix
{
    double sx = 1, sy = 1;  // scale
    double r0 = 0, r1 = 0;  // rotate/skew
    int32_t tx = 0, ty = 0; // twips
};

//! Multipliers in 1/256 units (256 is 1.0), additions as integers.
struct CxForm
{
    bool has_mult = false, has_add = false;
    int32_t mult[4] = {256, 256, 256, 256};
    int32_t add[4] = {0, 0, 0, 0};
};

struct Rgba
{
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

//! Bit fields most significant bit first, numbers little-endian.
class BitWriter
{
public:
    void ub(uint32_t value, int bits);
    void sb(int32_t value, int bits);
    //! 16.16 fixed point as a signed field.
    void fb(double value, int bits);
    void align();

    void u8(uint32_t v);
    void u16(uint32_t v);
    void u32(uint32_t v);
    void s16(int32_t v) { u16(static_cast<uint16_t>(v)); }
    void fixed8(double v) { u16(static_cast<uint16_t>(static_cast<int32_t>(v * 256.0))); }
    void fixed(double v) { u32(static_cast<uint32_t>(static_cast<int32_t>(v * 65536.0))); }
    void f32(float v);
    void f64(double v);
    void vu32(uint32_t v);
    //! Zero-terminated.
    void string(const std::string& s);
    void bytes(const Bytes& b);
    void rect(const Rect& r);
    void matrix(const Matrix& m);
    void cxform(const CxForm& c, bool with_alpha);
    void rgb(const Rgba& c);
    void rgba(const Rgba& c);

    //! Aligns and returns the bytes.
    const Bytes& data();

    static int signed_bits(int32_t v);
    static int unsigned_bits(uint32_t v);

private:
    Bytes m_bytes;
    uint8_t m_current = 0;
    int m_used = 0; // bits used in m_current
};

//! A tag with its header; a long header when the body has 63 bytes or more,
//! or when forced.
Bytes tag(int code, const Bytes& body, bool force_long = false);

//! A movie: header values and the tags after it.
class Movie
{
public:
    int version = 10;
    Rect frame = {0, 11000, 0, 8000};
    double frame_rate = 24.0;
    //! -1: the number of ShowFrame tags added.
    int frame_count = -1;

    void add(int code, const Bytes& body, bool force_long = false);
    void add_raw(const Bytes& tag_bytes);
    void show_frame() { add(1, {}); }
    void end() { add(0, {}); }
    int show_frames() const { return m_show_frames; }
    const Bytes& tags() const { return m_tags; }

    //! The body after the 8-byte header: rectangle, rate, count, tags.
    Bytes body() const;
    //! Whole files with correct lengths.
    Bytes fws() const;
    Bytes cws(int level = 6) const;

private:
    Bytes m_tags;
    int m_show_frames = 0;
};

// Tag bodies, by SWF tag.
Bytes define_shape_rect(int id, int code, const Rect& r, const Rgba& fill);
//! A DefineShape3 body of one rectangle filled with a vertical linear
//! gradient, from `top` at its upper edge to `bottom` at its lower one.
Bytes define_shape_gradient_rect(int id, const Rect& r, const Rgba& top, const Rgba& bottom);
//! A DefineShape body (code 2, 22, 32 or 83) built record by record: solid
//! fill styles and line styles, then style changes and edges in absolute
//! twips. Style numbers are 1-based; 0 clears, -1 leaves a style alone.
class ShapeBuilder
{
public:
    ShapeBuilder(int code, const Rect& bounds) : m_code(code), m_bounds(bounds) {}

    //! Styles must be added before the first record.
    int add_fill(const Rgba& c);
    int add_line(int width, const Rgba& c);
    void set_styles(int fill0, int fill1, int line);
    void move_to(int32_t x, int32_t y);
    void line_to(int32_t x, int32_t y);
    void curve_to(int32_t cx, int32_t cy, int32_t ax, int32_t ay);
    //! A closed polygon (x, y pairs) with the given styles.
    void polygon(const std::vector<int32_t>& xy, int fill0, int fill1, int line);
    //! A circle of quadratic edges (8 arcs), counter-clockwise on screen when
    //! `reverse` is set.
    void circle(int32_t cx, int32_t cy, int32_t r, int fill0, int fill1, int line, bool reverse = false);
    //! Id, bounds, styles, records and the end record.
    Bytes body(int id);

private:
    int fill_bits() const;
    int line_bits() const;
    void style_record(int flags, int fill0, int fill1, int line, int32_t x, int32_t y);

    int m_code;
    Rect m_bounds;
    std::vector<Rgba> m_fills;
    std::vector<std::pair<int, Rgba>> m_lines;
    BitWriter m_records;
    int32_t m_x = 0, m_y = 0;
};
Bytes place_object(int id, int depth, const Matrix& m);
struct ClipAction
{
    uint32_t events = 0;
    uint8_t key_code = 0; // with the key-press event
    Bytes actions;        // with its End action
};
struct Filter
{
    uint8_t type = 0; // 0 drop shadow, 1 blur, 2 glow
};
struct Placement
{
    int depth = 1;
    bool move = false;
    int id = -1; // -1: none
    bool has_matrix = false;
    Matrix matrix;
    bool has_cxform = false;
    CxForm cxform;
    int ratio = -1;
    std::string name;
    int clip_depth = -1;
    std::vector<ClipAction> clip_actions;
    // PlaceObject3 only.
    std::vector<Filter> filters;
    int blend_mode = -1;
    bool cache_as_bitmap = false;
};
//! PlaceObject2 (26) or PlaceObject3 (70); clip actions with 32-bit event
//! flags from version 6 on.
Bytes place_object_2(const Placement& p, int code = kxswf::TAG_PLACE_OBJECT2, int version = 10);
Bytes remove_object(int id, int depth);
Bytes remove_object_2(int depth);
Bytes set_background_color(const Rgba& c);
Bytes frame_label(const std::string& label, bool anchor = false);
Bytes export_assets(const std::vector<std::pair<int, std::string>>& entries);
Bytes import_assets(const std::string& url, const std::vector<std::pair<int, std::string>>& entries);
Bytes symbol_class(const std::vector<std::pair<int, std::string>>& entries);
Bytes scene_and_frame_labels(const std::vector<std::pair<uint32_t, std::string>>& scenes,
                             const std::vector<std::pair<uint32_t, std::string>>& labels);
Bytes file_attributes(uint8_t flags);
Bytes enable_debugger(int code, const std::string& password);
Bytes metadata(const std::string& xml);
Bytes set_tab_index(int depth, int index);
Bytes define_video_stream(int id, int frames, int width, int height);
Bytes video_frame(int stream_id, int frame);
Bytes csm_text_settings(int id);
Bytes define_font(int id, int code, const std::string& name);
Bytes define_font_info(int id, int code, const std::string& name, int glyphs);
Bytes define_font_align_zones(int id);
Bytes define_font_name(int id, const std::string& name, const std::string& copyright);
Bytes define_text(int id, int code);
//! A DefineEditText record: every flag and optional field as the tag
//! carries it. Lengths, margins, indent and leading are in twips.
struct EditText
{
    enum Align
    {
        LEFT = 0,
        RIGHT = 1,
        CENTER = 2,
        JUSTIFY = 3
    };
    int id = 1;
    Rect bounds = {0, 2000, 0, 400};
    bool word_wrap = false, multiline = false, password = false, read_only = false;
    bool auto_size = false, no_select = false, border = false, html = false, use_outlines = false;
    int font_id = -1; // -1: no font (and no height)
    int height = 0;
    bool has_color = false;
    Rgba color;
    int max_length = -1; // -1: none
    //! Alignment, margins, indent and leading are written when set.
    bool has_layout = false;
    Align align = LEFT;
    int left_margin = 0, right_margin = 0, indent = 0, leading = 0;
    std::string variable;
    //! Written (with its flag) when not empty.
    std::string text;
};
Bytes define_edit_text(const EditText& e);
//! A field without font or layout: its variable and initial text.
Bytes define_edit_text(int id, const std::string& variable, const std::string& text);
Bytes define_sound(int id, int samples);
Bytes start_sound(int id);
Bytes define_button_sound(int id);
Bytes sound_stream_head(int code, int format, int samples);
Bytes sound_stream_block(int format, const Bytes& data);
Bytes define_morph_shape(int id, int code);
Bytes define_bits_jpeg(int id, int code);
Bytes jpeg_tables();
Bytes do_abc(uint32_t flags, const std::string& name, const Bytes& abc);
Bytes define_native_image(int id, int width, int height);
//! DefineSprite: frame count and the nested tags (with their headers); an
//! End tag is appended.
Bytes define_sprite(int id, int frame_count, const Bytes& tags);
//! DefineButton (7): up/over/down/hit records of one character, then the
//! press action.
Bytes define_button(int id, int character, const Bytes& actions);
//! DefineButton2 (34): one record and one condition action.
Bytes define_button_2(int id, int character, const Bytes& actions);
//! DefineBitsLossless (20, RGB) or DefineBitsLossless2 (36, ARGB): format 5
//! pixels, ARGB words in row order.
Bytes define_bits_lossless(int id, int code, int width, int height, const std::vector<uint32_t>& argb);
//! A lossless tag of any format from its uncompressed pixel data (colour
//! table included for format 3, whose colour count minus 1 is given).
Bytes define_bits_lossless_raw(int id, int code, int format, int width, int height, const Bytes& data,
                               int colors_minus_1 = 0);
//! The native-image tag around a whole image file, stored or compressed;
//! size overrides the declared byte count when not negative.
Bytes define_native_image_file(int id, int width, int height, const Bytes& file, bool compressed, int64_t size = -1);
//! One zlib stream.
Bytes zlib(const Bytes& data, int level = 6);

//! Action bytecode with labels: branches name a label placed anywhere.
class Actions
{
public:
    struct Push
    {
        enum Type
        {
            STRING = 0,
            FLOAT = 1,
            NULL_VALUE = 2,
            UNDEFINED = 3,
            REGISTER = 4,
            BOOLEAN = 5,
            DOUBLE = 6,
            INTEGER = 7,
            CONSTANT8 = 8,
            CONSTANT16 = 9
        };
        Type type;
        std::string s;
        double d = 0;
        int32_t i = 0;

        static Push str(const std::string& v) { return Push{STRING, v, 0, 0}; }
        static Push flt(float v) { return Push{FLOAT, "", v, 0}; }
        static Push null() { return Push{NULL_VALUE, "", 0, 0}; }
        static Push undef() { return Push{UNDEFINED, "", 0, 0}; }
        static Push reg(int r) { return Push{REGISTER, "", 0, r}; }
        static Push boolean(bool v) { return Push{BOOLEAN, "", 0, v ? 1 : 0}; }
        static Push dbl(double v) { return Push{DOUBLE, "", v, 0}; }
        static Push integer(int32_t v) { return Push{INTEGER, "", 0, v}; }
        static Push constant(int index) { return Push{index < 256 ? CONSTANT8 : CONSTANT16, "", 0, index}; }
    };

    //! A plain action without payload (code below 0x80).
    Actions& op(uint8_t code);
    //! An action with its payload.
    Actions& op(uint8_t code, const Bytes& payload);
    Actions& push(const std::vector<Push>& items);
    Actions& constant_pool(const std::vector<std::string>& pool);
    Actions& label(const std::string& name);
    Actions& jump(const std::string& label);
    Actions& branch_if(const std::string& label);
    Actions& trace() { return op(0x26); }
    Actions& get_url(const std::string& url, const std::string& target);
    Actions& get_url_2(uint8_t flags);
    Actions& define_function(const std::string& name, const std::vector<std::string>& params, const Actions& body);
    struct Param
    {
        int reg;
        std::string name;
    };
    Actions& define_function_2(const std::string& name, int register_count, uint16_t flags,
                               const std::vector<Param>& params, const Actions& body);
    Actions& with(const Actions& body);
    Actions& store_register(int r);
    Actions& end() { return op(0x00); }

    //! The bytecode with branches resolved.
    Bytes bytes() const;

private:
    struct Item
    {
        Bytes code;
        std::string branch_to; // a branch whose offset is resolved in bytes()
        std::string label;     // a label (no code)
    };
    std::vector<Item> m_items;
};

Bytes do_action(const Actions& a);
Bytes do_init_action(int sprite_id, const Actions& a);

//! A movie of three frames with every tag kind the player knows (each
//! definition, placement, control and bookkeeping tag, nested sprites,
//! actions of every kind), for robustness tests and fuzz seeds.
Movie every_tag_movie();

// Damage.
//! The first n bytes.
Bytes truncate(const Bytes& file, std::size_t n);
//! Rewrites the header's file length.
Bytes with_file_length(const Bytes& fws, uint32_t length);
//! Offsets of the tag headers of a plain (FWS) file, in order.
std::vector<std::size_t> tag_offsets(const Bytes& fws);
//! Rewrites the length of the tag at the header offset as a long header
//! holding the given length (the header grows when it was short).
Bytes with_tag_length(const Bytes& fws, std::size_t tag_offset, uint32_t length);
//! Inserts an End tag before the tag at the offset; the file length is
//! updated.
Bytes with_end_at(const Bytes& fws, std::size_t tag_offset);
} // namespace swfwriter

#endif
