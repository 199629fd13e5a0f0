#include "kxswf_freetype.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "filter.h"
#include "filter_engine.h"
#include "image.h"
#include "kx_file.h"
#include "kxswf_bitmapfont.h"
#include "kxswf_log.h"
#include "membuf.h"
#include "PlainFile.h"
#include "render_handler.h"

namespace kxswf
{
namespace
{
FT_Library s_freetype_lib = nullptr;
glyph_provider* s_glyph_provider = nullptr;
fontfile_callback s_fontfile_callback = nullptr;

int smallest_power_of_two(int at_least)
{
    int v = 1;
    while (v < at_least)
        v <<= 1;
    return v;
}

// The rendered bitmap's row length: never less than its width.
int row_bytes(const FT_Bitmap& b)
{
    return b.pitch > static_cast<int>(b.width) ? b.pitch : static_cast<int>(b.width);
}

// Copies the glyph into a new alpha image of power-of-two size.
image_alpha* draw_bitmap(const FT_Bitmap& b)
{
    const int w = smallest_power_of_two(row_bytes(b) > 4 ? row_bytes(b) : 4);
    const int h = b.rows <= 1 ? 1 : smallest_power_of_two(static_cast<int>(b.rows));
    image_alpha* im = create_alpha(w, h);
    std::memset(im->m_data, 0, static_cast<size_t>(im->m_pitch) * static_cast<size_t>(h));
    for (unsigned int row = 0; row < b.rows; ++row)
        std::memcpy(im->m_data + static_cast<size_t>(row) * static_cast<size_t>(im->m_pitch),
                    b.buffer + static_cast<size_t>(row) * static_cast<size_t>(b.pitch), b.width);
    return im;
}

} // namespace

const uint8_t sqrt_table[256] = {
    0,   15,  22,  27,  31,  35,  39,  42,  45,  47,  50,  52,  55,  57,  59,  61,  63,  65,  67,  69,  71,  73,
    74,  76,  78,  79,  81,  82,  84,  85,  87,  88,  90,  91,  93,  94,  95,  97,  98,  99,  100, 102, 103, 104,
    105, 107, 108, 109, 110, 111, 112, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127, 128,
    129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141, 141, 142, 143, 144, 145, 146, 147, 148, 148,
    149, 150, 151, 152, 153, 153, 154, 155, 156, 157, 158, 158, 159, 160, 161, 162, 162, 163, 164, 165, 165, 166,
    167, 168, 168, 169, 170, 171, 171, 172, 173, 174, 174, 175, 176, 177, 177, 178, 179, 179, 180, 181, 182, 182,
    183, 184, 184, 185, 186, 186, 187, 188, 188, 189, 190, 190, 191, 192, 192, 193, 194, 194, 195, 196, 196, 197,
    198, 198, 199, 200, 200, 201, 201, 202, 203, 203, 204, 205, 205, 206, 206, 207, 208, 208, 209, 210, 210, 211,
    211, 212, 213, 213, 214, 214, 215, 216, 216, 217, 217, 218, 218, 219, 220, 220, 221, 221, 222, 222, 223, 224,
    224, 225, 225, 226, 226, 227, 228, 228, 229, 229, 230, 230, 231, 231, 232, 233, 233, 234, 234, 235, 235, 236,
    236, 237, 237, 238, 238, 239, 240, 240, 241, 241, 242, 242, 243, 243, 244, 244, 245, 245, 246, 246, 247, 247,
    248, 248, 249, 249, 250, 250, 251, 251, 252, 252, 253, 253, 254, 255,
};

face_entity::~face_entity()
{
    close();
}

void face_entity::close()
{
    if (m_face)
        FT_Done_Face(m_face);
    m_face = nullptr;
    m_slot_key = -1;
    m_pixel_size = -1;
    m_ge.clear();
    delete m_fontdata;
    m_fontdata = nullptr;
}

bool face_entity::load(uint16_t code, int size)
{
    if (size < 1)
        size = 1;
    const int64_t key = static_cast<int64_t>(code) | static_cast<int64_t>(size) << 16;
    if (m_face && key == m_slot_key)
        return true;
    m_slot_key = -1;
    if (!m_face)
        return false;
    // Setting a size makes FreeType run the face's size program again:
    // only when the size changes.
    if (size != m_pixel_size) {
        m_pixel_size = -1;
        if (FT_Set_Pixel_Sizes(m_face, 0, static_cast<FT_UInt>(size)) != 0)
            return false;
        m_pixel_size = size;
    }
    if (!load_rendered_char(m_face, code))
        return false;
    m_slot_key = key;
    return true;
}

glyph_provider::glyph_provider(FT_Library lib)
    : m_lib(lib), m_scale(0), m_use_memory(true), m_last_bold(false), m_last_italic(false), m_last_entity(nullptr)
{}

glyph_provider::~glyph_provider()
{
    clear_faces();
}

void glyph_provider::clear_faces()
{
    m_last_entity = nullptr;
    for (auto it = m_face_entity.begin(); it != m_face_entity.end(); ++it)
        if (it->second != nullptr)
            it->second->close();
    m_face_entity.clear();
}

face_entity* glyph_provider::find_face_entity(const kx_string& name, bool bold, bool italic)
{
    kx_string key(name);
    if (bold)
        key += "B";
    if (italic)
        key += "I";
    smart_ptr<face_entity> fe;
    if (m_face_entity.get(key, &fe)) {
        remember(name, bold, italic, fe.get_ptr());
        return fe.get_ptr();
    }

    kx_string file_name;
    if (!get_fontfile(name.c_str(), file_name, bold, italic)) {
        log_error("can't find font file '%s'\n", name.c_str());
        m_face_entity.set(key, smart_ptr<face_entity>());
        return nullptr;
    }

    FT_Face face = nullptr;
    membuf* data = nullptr;
    if (m_use_memory) {
        kx_file in(file_name.c_str(), "rb");
        if (in.get_error() == kx_file::ERROR_NONE) {
            in.go_to_end();
            const int32_t size = in.tell();
            in.set_position(0);
            if (size > 0) {
                data = new (swf::MEMHINT_DEFAULT) membuf();
                data->resize(size);
                in.read_fully(*data);
                if (FT_New_Memory_Face(m_lib, static_cast<const FT_Byte*>(data->data()), size, 0, &face) != 0)
                    face = nullptr;
            }
        }
    } else if (FT_New_Face(m_lib, file_name.c_str(), 0, &face) != 0) {
        face = nullptr;
    }
    if (!face) {
        delete data;
        log_error("some error opening font '%s'\n", file_name.c_str());
        return nullptr;
    }
    // FreeType opened it itself: a program that keeps what it reads keeps it too.
    QBXPlain_Note(file_name.c_str(), nullptr);
    fe = new (swf::MEMHINT_DEFAULT) face_entity(data, face);
    m_face_entity.set(key, fe);
    remember(name, bold, italic, fe.get_ptr());
    return fe.get_ptr();
}

void glyph_provider::remember(const kx_string& name, bool bold, bool italic, face_entity* fe)
{
    m_last_name = name;
    m_last_bold = bold;
    m_last_italic = italic;
    m_last_entity = fe;
}

bitmap_info* glyph_provider::make_char_image(uint16_t code, const kx_string& name, bool bold, bool italic, int size,
                                             rect* bounds, float* advance)
{
    face_entity* fe = get_face_entity(name, bold, italic);
    if (!fe || fe->is_dead())
        return nullptr;
    if (size < 1)
        size = 1;
    glyph_texture_cache* atlas = glyph_texture_cache::s_instance;
    // Glyph records live in the cache itself: a warm lookup reads one slot.
    const int cache_key = face_entity::cache_key(code, size);
    const glyph_entity* ge = fe->m_ge.get_ptr(cache_key);
    if (!ge) {
        if (!fe->load(code, size))
            return nullptr;
        const FT_GlyphSlot slot = fe->m_face->glyph;
        const FT_Bitmap& b = slot->bitmap;
        glyph_entity made;
        float cell_w;
        float cell_h;
        if (atlas) {
            int w = row_bytes(b) + 1;
            int h = static_cast<int>(b.rows) + 1;
            texture_cache::get_region_size_requirement(w, h);
            cell_w = static_cast<float>(w);
            cell_h = static_cast<float>(h);
        } else {
            image_alpha* im = draw_bitmap(b);
            made.m_bi = render::create_bitmap_info_alpha(im->m_width, im->m_height, im->m_data);
            // A back end that does not report its size still gets a cell.
            const int bw = made.m_bi != nullptr && made.m_bi->get_width() > 0 ? made.m_bi->get_width() : im->m_width;
            const int bh = made.m_bi != nullptr && made.m_bi->get_height() > 0 ? made.m_bi->get_height() : im->m_height;
            cell_w = static_cast<float>(bw);
            cell_h = static_cast<float>(bh);
            delete im;
        }
        const FT_Glyph_Metrics& m = slot->metrics;
        made.m_bounds.x_max = static_cast<float>(b.width) / cell_w;
        made.m_bounds.y_max = static_cast<float>(b.rows) / cell_h;
        const float wx = m.width > 0 ? static_cast<float>(m.horiBearingX) / static_cast<float>(m.width) : 0.0f;
        const float hy = m.height > 0 ? static_cast<float>(m.horiBearingY) / static_cast<float>(m.height) : 0.0f;
        made.m_bounds.x_min = -(made.m_bounds.x_max * wx);
        made.m_bounds.y_min = made.m_bounds.y_max * hy;
        made.m_advance = static_cast<float>(m.horiAdvance) * (16.0f / static_cast<float>(size));
        fe->m_ge.set(cache_key, made);
        ge = fe->m_ge.get_ptr(cache_key);
    }
    *bounds = ge->m_bounds;
    *advance = ge->m_advance;
    return atlas ? atlas->get_bitmap() : ge->m_bi.get_ptr();
}

character_def* glyph_provider::get_char_def(uint16_t, const char*, bool, bool, int, rect*, float*)
{
    return nullptr;
}

namespace
{
float outline_x(const glyph_provider* gp, const FT_Vector* v)
{
    return static_cast<float>(v->x) * gp->m_scale;
}

float outline_y(const glyph_provider* gp, const FT_Vector* v)
{
    return -static_cast<float>(v->y) * gp->m_scale;
}
} // namespace

int glyph_provider::move_to_func(const FT_Vector* to, void* user)
{
    glyph_provider* gp = static_cast<glyph_provider*>(user);
    gp->m_canvas->move_to(outline_x(gp, to), outline_y(gp, to));
    return 0;
}

int glyph_provider::line_to_func(const FT_Vector* to, void* user)
{
    glyph_provider* gp = static_cast<glyph_provider*>(user);
    gp->m_canvas->line_to(outline_x(gp, to), outline_y(gp, to));
    return 0;
}

int glyph_provider::conic_to_func(const FT_Vector* control, const FT_Vector* to, void* user)
{
    glyph_provider* gp = static_cast<glyph_provider*>(user);
    gp->m_canvas->curve_to(outline_x(gp, control), outline_y(gp, control), outline_x(gp, to), outline_y(gp, to));
    return 0;
}

int glyph_provider::cubic_to_func(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user)
{
    glyph_provider* gp = static_cast<glyph_provider*>(user);
    const float cx = (outline_x(gp, control1) + outline_x(gp, control2)) * 0.5f;
    const float cy = (outline_y(gp, control1) + outline_y(gp, control2)) * 0.5f;
    gp->m_canvas->curve_to(cx, cy, outline_x(gp, to), outline_y(gp, to));
    return 0;
}

bool load_rendered_char(FT_Face face, uint16_t code)
{
    if (!face)
        return false;
    // Embedded strikes may be mono or colour: render the outline instead.
    if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP) != 0)
        return false;
    const FT_Bitmap& b = face->glyph->bitmap;
    if (b.rows == 0 || b.width == 0)
        return true;
    return b.pixel_mode == FT_PIXEL_MODE_GRAY && b.pitch >= static_cast<int>(b.width) && b.buffer != nullptr;
}

void create_glyph_provider()
{
    if (s_freetype_lib)
        return;
    const FT_Error error = FT_Init_FreeType(&s_freetype_lib);
    if (error) {
        std::fprintf(stderr, "can't init FreeType!  error = %d\n", error);
        std::exit(1);
    }
    s_glyph_provider = new (swf::MEMHINT_DEFAULT) glyph_provider(s_freetype_lib);
}

void close_glyph_provider()
{
    if (s_glyph_provider) {
        // Regions keyed by the faces about to close must not answer again.
        if (glyph_texture_cache::s_instance)
            glyph_texture_cache::s_instance->flush_and_reset();
        if (bitmap_glyph_texture_cache::s_instance)
            bitmap_glyph_texture_cache::s_instance->flush_and_reset();
        delete s_glyph_provider;
        s_glyph_provider = nullptr;
    }
    if (s_freetype_lib) {
        const FT_Error error = FT_Done_FreeType(s_freetype_lib);
        if (error)
            std::fprintf(stderr, "can't close FreeType!  error = %d\n", error);
    }
    s_freetype_lib = nullptr;
}

glyph_provider* get_glyph_provider()
{
    return s_glyph_provider;
}

void register_fontfile_callback(fontfile_callback callback)
{
    s_fontfile_callback = callback;
}

bool get_fontfile(const char* name, kx_string& file_name, bool bold, bool italic)
{
    // Font names come from movies: one that could name another folder gets
    // no file.
    if (!name || std::strchr(name, '/') || std::strchr(name, '\\'))
        return false;
    char buffer[256];
    std::memset(buffer, 0, sizeof buffer);
    if (!s_fontfile_callback || !s_fontfile_callback(name, bold, italic, buffer, sizeof buffer))
        return false;
    buffer[sizeof buffer - 1] = 0;
    file_name = buffer;
    return true;
}

glyph_texture_cache* glyph_texture_cache::s_instance = nullptr;

void create_glyph_texture_cache(int width, int height)
{
    create_atlas_instance(glyph_texture_cache::s_instance, width, height);
}

void close_glyph_texture_cache()
{
    close_atlas_instance(glyph_texture_cache::s_instance);
}

void glyph_texture_cache::add_missing_region(uint16_t code, void* fe, int size, const filter_info& fi, rect& bounds)
{
    get_or_add_region(key(fe, code, size, fi.word()), bounds, [&] { return add_glyph_region(code, fe, size, fi); });
}

texture_cache::add_result glyph_texture_cache::add_glyph_region(uint16_t code, void* fe_ptr, int size,
                                                                const filter_info& fi)
{
    unsigned char* pixels = lock_pixels();
    face_entity* fe = static_cast<face_entity*>(fe_ptr);
    if (!fe || fe->is_dead() || !fe->load(code, size))
        return NO_GLYPH;
    const FT_Bitmap& b = fe->m_face->glyph->bitmap;
    const int r = fi.m_glow_radius;
    const int bx = r > 0 ? 0 : fi.m_blur_x;
    const int by = r > 0 ? 0 : fi.m_blur_y;
    int W = row_bytes(b) + 1 + 2 * (r > 0 ? r : bx);
    int H = static_cast<int>(b.rows) + 1 + 2 * (r > 0 ? r : by);
    get_region_size_requirement(W, H);
    if (exceeds_atlas(W, H))
        return NO_GLYPH;
    region* reg = find_available_region(W, H);
    if (!reg)
        return ATLAS_FULL;
    use_region(key(fe, code, size, fi.word()), reg, fe);
    if (!pixels)
        return ADDED;

    rect rb;
    get_region_bounds(reg, rb);
    const size_t stride = static_cast<size_t>(get_width());
    unsigned char* dst = pixels + static_cast<size_t>(rb.x_min) + static_cast<size_t>(rb.y_min) * stride;
    for (int row = 0; row < H; ++row)
        std::memset(dst + row * stride, 0, static_cast<size_t>(W));

    if (r == 0 && bx == 0 && by == 0) {
        for (unsigned int row = 0; row < b.rows; ++row)
            std::memcpy(dst + row * stride, b.buffer + static_cast<size_t>(row) * static_cast<size_t>(b.pitch),
                        b.width);
        return ADDED;
    }

    const unsigned char* plane;
    if (r > 0) {
        m_scratch.resize(W * H);
        std::memset(&m_scratch[0], 0, static_cast<size_t>(W) * static_cast<size_t>(H));
        for (int oy = 2 * r + 1; oy >= 0; --oy) {
            for (int ox = 2 * r + 1; ox >= 0; --ox) {
                const int dx = ox - r;
                const int dy = oy - r;
                const float weight =
                    static_cast<float>(2 * r - std::abs(dx) - std::abs(dy)) / static_cast<float>(2 * r) * 255.0f;
                const int I = weight < 0 ? 0 : (weight >= 255.0f ? 255 : static_cast<int>(weight));
                const float q = static_cast<float>(sqrt_table[sqrt_table[I]]) / 255.0f;
                for (unsigned int row = 0; row < b.rows; ++row) {
                    const unsigned char* src = b.buffer + static_cast<size_t>(row) * static_cast<size_t>(b.pitch);
                    unsigned char* out = &m_scratch[(oy + static_cast<int>(row)) * W + ox];
                    for (unsigned int col = 0; col < b.width; ++col) {
                        const float v = static_cast<float>(src[col]) * q;
                        const unsigned char c = v >= 255.0f ? 255 : static_cast<unsigned char>(v);
                        if (c > out[col])
                            out[col] = c;
                    }
                }
            }
        }
        plane = &m_scratch[0];
    } else {
        const int P = (W + 2 * bx) * (H + 2 * by);
        m_scratch.resize(2 * P);
        std::memset(&m_scratch[0], 0, static_cast<size_t>(2 * P));
        filter_engine::raster glyph;
        glyph.m_data = b.buffer;
        glyph.m_width = static_cast<int32_t>(b.width);
        glyph.m_height = static_cast<int32_t>(b.rows);
        glyph.m_pitch = b.pitch;
        glyph.m_bpp = 1;
        filter_engine::raster first;
        first.m_data = &m_scratch[0];
        first.m_x = bx;
        first.m_y = by;
        first.m_width = glyph.m_width;
        first.m_height = glyph.m_height;
        first.m_pitch = W;
        first.m_bpp = 1;
        filter_engine::copy(glyph, first);

        filter blur;
        blur.m_id = filter::BLUR;
        blur.m_blur_x = static_cast<float>(bx);
        blur.m_blur_y = static_cast<float>(by);
        blur.m_blur_passes = 1;
        filter_engine::params p;
        p.m_filter = &blur;
        p.m_src.m_data = &m_scratch[0];
        p.m_src.m_width = W - 1;
        p.m_src.m_height = H - 1;
        p.m_src.m_pitch = W;
        p.m_src.m_bpp = 1;
        p.m_dst = p.m_src;
        p.m_dst.m_data = &m_scratch[P];
        filter_engine::apply(p);
        // With both passes the result lies in the first plane.
        plane = p.m_dst.m_data;
    }
    for (int row = 0; row < H - 1; ++row)
        std::memcpy(dst + row * stride, plane + row * W, static_cast<size_t>(W - 1));
    return ADDED;
}
} // namespace kxswf
