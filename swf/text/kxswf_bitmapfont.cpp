#include "kxswf_bitmapfont.h"

#include <cstring>

#include "kx_file.h"
#include "kxswf_log.h"
#include "vdrByteOrder.h"
#include "vdrTypes.h"

namespace kxswf
{
namespace
{
bitmap_glyph_provider* s_bitmap_glyph_provider = nullptr;

// Header words before the offset table.
constexpr int HEADER_WORDS = 10;

int glyph_cache_key(uint16_t code, int size)
{
    return static_cast<int>(code | static_cast<uint32_t>(size) << 16);
}

// Run-length decoding of one cell: never writes past count pixels nor reads
// past the record's end; pixels the record does not supply stay 0.
void decode_runs(const uint8_t* p, const uint8_t* end, uint32_t* out, int64_t count)
{
    int64_t done = 0;
    while (done < count && p < end) {
        const uint8_t control = *p++;
        int64_t run = (control & 0x7F) + 1;
        if (run > count - done)
            run = count - done;
        if (control & 0x80) {
            if (end - p < 4)
                break;
            const uint32_t pixel = vdr::core::be32(p);
            p += 4;
            for (int64_t i = 0; i < run; ++i)
                out[done++] = pixel;
        } else {
            for (int64_t i = 0; i < run; ++i, p += 4) {
                if (end - p < 4)
                    return;
                out[done++] = vdr::core::be32(p);
            }
        }
    }
}
} // namespace

bitmap_font_entity::~bitmap_font_entity()
{
    for (auto it = m_ge.begin(); it != m_ge.end(); ++it)
        delete it->second;
}

bitmap_info* bitmap_font_entity::get_char_image(uint16_t code, int size, rect* bounds, float* advance)
{
    bitmap_glyph_texture_cache* atlas = bitmap_glyph_texture_cache::s_instance;
    glyph_entity* ge = nullptr;
    if (!m_ge.get(glyph_cache_key(code, size), &ge)) {
        bitmap_glyph_data image;
        bitmap_glyph_metrics metrics;
        if (!atlas || !get_char_image(&image, code, size, &metrics))
            return nullptr;
        if (metrics.width <= 0 || metrics.height <= 0)
            return nullptr;
        int cell_w = image.width + 1;
        int cell_h = image.height + 1;
        texture_cache::get_region_size_requirement(cell_w, cell_h);
        ge = new (swf::MEMHINT_DEFAULT) glyph_entity();
        ge->m_bounds.x_max = static_cast<float>(image.width) / static_cast<float>(cell_w);
        ge->m_bounds.y_max = static_cast<float>(image.height) / static_cast<float>(cell_h);
        ge->m_bounds.x_min =
            ge->m_bounds.x_max * static_cast<float>(metrics.origin) / static_cast<float>(metrics.width);
        ge->m_bounds.y_min =
            ge->m_bounds.y_max * static_cast<float>(metrics.ascent) / static_cast<float>(metrics.height);
        ge->m_advance = static_cast<float>(metrics.advance) * 20.0f;
        m_ge.set(glyph_cache_key(code, size), ge);
    }
    if (!atlas)
        return nullptr;
    *bounds = ge->m_bounds;
    *advance = ge->m_advance;
    return atlas->get_bitmap();
}

void bitmap_font_entity::copy_argb(const uint8_t* src, int x, int y, int src_pitch, uint8_t* dst, int row_bytes,
                                   int rows)
{
    for (int r = 0; r < rows; ++r)
        std::memcpy(dst + static_cast<size_t>(r) * static_cast<size_t>(row_bytes),
                    src + static_cast<size_t>(x) * 4 + static_cast<size_t>(y + r) * static_cast<size_t>(src_pitch),
                    static_cast<size_t>(row_bytes));
}

default_bitmap_font_entity::default_bitmap_font_entity(const char* file_name)
    : m_preloaded(nullptr), m_file(nullptr), m_header_ok(false), m_file_size(0), m_count(0), m_cell_w(0), m_cell_h(0)
{
    m_file = new (swf::MEMHINT_DEFAULT) kx_file(file_name, "rb");
    if (m_file->get_error() != kx_file::ERROR_NONE) {
        delete m_file;
        m_file = nullptr;
        return;
    }
    m_file->go_to_end();
    m_file_size = m_file->tell();
    m_file->set_position(0);

    bool ok = m_file_size >= HEADER_WORDS * 4;
    if (ok) {
        m_header.resize(HEADER_WORDS * 4);
        m_file->read_fully(m_header);
        m_count = header_word(3);
        m_cell_w = static_cast<int>(header_word(4));
        m_cell_h = static_cast<int>(header_word(5));
        // A height of 0 is read like any other value: 51.2 per em.
        uint32_t h = header_word(7);
        const float hf = static_cast<float>(h == 0 ? 1 : h);
        m_height = hf * (1024.0f / (hf * 20.0f));
        const int64_t table_end = (static_cast<int64_t>(m_count) + HEADER_WORDS + 1) * 4;
        ok = table_end <= m_file_size && m_cell_w > 0 && m_cell_h > 0 && m_cell_w <= MAX_CELL_SIDE &&
             m_cell_h <= MAX_CELL_SIDE;
        if (ok) {
            m_file->set_position(0);
            m_header.resize(static_cast<int32_t>(table_end));
            m_file->read_fully(m_header);
        }
    }
    if (!ok) {
        log_error("bitmap font '%s': bad header\n", file_name);
        m_header.resize(0);
        delete m_file;
        m_file = nullptr;
        return;
    }
    m_header_ok = true;
    bitmap_glyph_provider* provider = get_bitmap_glyph_provider();
    if (provider && provider->m_preload) {
        const int64_t rest = m_file_size - m_header.size();
        m_preloaded = new (swf::MEMHINT_DEFAULT) membuf();
        m_preloaded->resize(static_cast<int32_t>(rest));
        if (rest > 0)
            m_file->read_fully(*m_preloaded);
        delete m_file;
        m_file = nullptr;
    }
}

default_bitmap_font_entity::~default_bitmap_font_entity()
{
    delete m_preloaded;
    delete m_file;
}

uint32_t default_bitmap_font_entity::header_word(int index) const
{
    return vdr::core::be32(static_cast<const uint8_t*>(m_header.data()) + index * 4);
}

bool default_bitmap_font_entity::get_char_image(bitmap_glyph_data* image, uint16_t code, int size,
                                                bitmap_glyph_metrics* metrics)
{
    if (!m_header_ok)
        return false;
    const int64_t index = static_cast<int64_t>(code) - static_cast<int32_t>(header_word(9));
    if (index < 0 || index >= static_cast<int64_t>(m_count))
        return false;
    const int64_t start = header_word(HEADER_WORDS + static_cast<int>(index));
    const int64_t end = header_word(HEADER_WORDS + static_cast<int>(index) + 1);
    const int64_t table_end = m_header.size();
    if (start == end || end < start + 4 || end > m_file_size || start < table_end)
        return false;
    const int32_t length = static_cast<int32_t>(end - start);
    const uint8_t* record;
    if (m_preloaded) {
        record = static_cast<const uint8_t*>(m_preloaded->data()) + (start - table_end);
    } else {
        if (!m_file)
            return false;
        if (m_read_buffer.size() < length)
            m_read_buffer.resize(length);
        m_file->set_position(static_cast<int32_t>(start));
        m_file->read_fully(m_read_buffer, length);
        record = static_cast<const uint8_t*>(m_read_buffer.data());
    }
    const int a = vdr::core::be16(record);
    const int b = vdr::core::be16(record + 2);
    if (image) {
        const int64_t count = static_cast<int64_t>(m_cell_w) * m_cell_h;
        m_decode_buffer.resize(static_cast<int32_t>(count));
        std::memset(&m_decode_buffer[0], 0, static_cast<size_t>(count) * 4);
        decode_runs(record + 4, record + length, &m_decode_buffer[0], count);
        image->pitch = m_cell_w * 4;
        image->width = m_cell_w;
        image->height = m_cell_h;
        image->pixels = &m_decode_buffer[0];
    }
    if (metrics) {
        const float spacing = static_cast<float>(static_cast<int32_t>(header_word(8)));
        const float per = 1024.0f / (static_cast<float>(size < 1 ? 1 : size) * 20.0f);
        metrics->origin = a;
        metrics->ascent = static_cast<int>(static_cast<int32_t>(header_word(6)));
        metrics->width = m_cell_w;
        metrics->height = m_cell_h;
        metrics->advance = vdr::core::sat_cast<int>((spacing + 1.0f + static_cast<float>(b - a)) * per);
    }
    return true;
}

bitmap_glyph_provider::~bitmap_glyph_provider()
{
    m_entities.clear();
}

void bitmap_glyph_provider::clear_entities()
{
    m_entities.clear();
}

bitmap_font_entity* bitmap_glyph_provider::get_font_entity(const kx_string& name, bool bold, bool italic)
{
    kx_string key(name);
    if (bold)
        key += "B";
    if (italic)
        key += "I";
    smart_ptr<bitmap_font_entity> entity;
    if (m_entities.get(kx_stringi(key), &entity))
        return entity.get_ptr();
    entity = get_font_entity_impl(name, bold, italic);
    m_entities.set(kx_stringi(key), entity);
    return entity.get_ptr();
}

bitmap_font_entity* default_bitmap_glyph_provider::get_font_entity_impl(const kx_string& name, bool bold, bool italic)
{
    kx_string file_name;
    if (!get_fontfile(name.c_str(), file_name, bold, italic))
        return nullptr;
    if (!std::strstr(file_name.c_str(), ".fnt") && !std::strstr(file_name.c_str(), ".FNT"))
        return nullptr;
    return new (swf::MEMHINT_DEFAULT) default_bitmap_font_entity(file_name.c_str());
}

void register_bitmap_glyph_provider(bitmap_glyph_provider* provider)
{
    s_bitmap_glyph_provider = provider;
}

bitmap_glyph_provider* get_bitmap_glyph_provider()
{
    return s_bitmap_glyph_provider;
}

bitmap_glyph_texture_cache* bitmap_glyph_texture_cache::s_instance = nullptr;

void create_bitmap_glyph_texture_cache(int width, int height)
{
    create_atlas_instance(bitmap_glyph_texture_cache::s_instance, width, height);
}

void close_bitmap_glyph_texture_cache()
{
    close_atlas_instance(bitmap_glyph_texture_cache::s_instance);
}

void bitmap_glyph_texture_cache::get_glyph_region(uint16_t code, void* entity, int size, rect& bounds)
{
    get_or_add_region(key(entity, code, size, 0), bounds, [&] { return add_glyph_region(code, entity, size); });
}

texture_cache::add_result bitmap_glyph_texture_cache::add_glyph_region(uint16_t code, void* entity_ptr, int size)
{
    unsigned char* pixels = lock_pixels();
    bitmap_font_entity* entity = static_cast<bitmap_font_entity*>(entity_ptr);
    bitmap_glyph_data image;
    bitmap_glyph_metrics metrics;
    if (!entity || !entity->get_char_image(&image, code, size, &metrics))
        return NO_GLYPH;
    int W = image.width + 1;
    int H = image.height + 1;
    get_region_size_requirement(W, H);
    if (exceeds_atlas(W, H))
        return NO_GLYPH;
    region* reg = find_available_region(W, H);
    if (!reg)
        return ATLAS_FULL;
    use_region(key(entity, code, size, 0), reg, entity);
    if (!pixels)
        return ADDED;
    rect rb;
    get_region_bounds(reg, rb);
    const size_t stride = static_cast<size_t>(get_width()) * 4;
    uint8_t* dst = pixels + static_cast<size_t>(rb.x_min) * 4 + static_cast<size_t>(rb.y_min) * stride;
    for (int row = 0; row < H; ++row)
        std::memset(dst + row * stride, 0, static_cast<size_t>(W) * 4);
    // The font's pixels are ARGB words, as the atlas holds them.
    const int src_words = image.pitch / 4;
    for (int row = 0; row < image.height; ++row)
        std::memcpy(dst + row * stride, image.pixels + static_cast<size_t>(row) * static_cast<size_t>(src_words),
                    static_cast<size_t>(image.width) * 4);
    return ADDED;
}
} // namespace kxswf
