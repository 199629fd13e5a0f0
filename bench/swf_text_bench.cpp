// Movie text beside FreeType: a cold preload of the 95 printable ASCII
// glyphs at three sizes through the FreeType provider and its atlas against
// FreeType rendering the same glyphs; warm lookups of those glyphs against
// an unordered_map lookup floor; and the layout of a 2,000-character wrapped
// paragraph against a loop that only sums FreeType's advances.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unordered_map>

#include "MemoryRenderHandler.h"
#include "edit_text_character.h"
#include "kxswf_freetype.h"
#include "player.h"
#include "ratio.h"

using namespace kxswf;

namespace
{
// Both sides open this one file, the provider through face_file and the peers directly, so they
// work on the same outlines.
const char* const kFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const int kSizes[3] = {12, 18, 24};

// Answers every request with the same file, whatever name and flags are asked for. snprintf cuts
// the path to the caller's buffer and terminates it.
bool face_file(const char*, bool, bool, char* out, int size)
{
    std::snprintf(out, static_cast<size_t>(size), "%s", kFace);
    return true;
}

// The handler is a member, so it is built before the constructor body runs and destroyed after the
// destructor body. It therefore outlives the cache and the provider, which are closed in the
// reverse of the order they were created.
struct Sources
{
    Sources()
    {
        register_fontfile_callback(face_file);
        create_glyph_texture_cache(1024, 1024);
        create_glyph_provider();
    }
    ~Sources()
    {
        close_glyph_provider();
        close_glyph_texture_cache();
        register_fontfile_callback(nullptr);
    }
    kxswftest::MemoryRenderHandler handler;
};

// Runs the same 285 requests, 95 codes at three sizes, for the cold and the warm benchmark; only
// what the provider and the atlas already hold differs. Sources must be alive, since the texture
// cache is used through its instance pointer.
void preload_all(glyph_provider* gp, face_entity* fe)
{
    // A font asks with its own name string, as here.
    static const kx_string name("DejaVu Sans");
    for (int size : kSizes) {
        for (uint16_t code = 32; code < 127; ++code) {
            rect bounds;
            float advance;
            // Has to come first, as it fills in the bounds that the region lookup takes.
            gp->get_char_image(code, name, false, false, size, &bounds, &advance);
            glyph_texture_cache::s_instance->get_glyph_region(code, fe, size, {}, bounds);
        }
    }
}

void BM_PreloadCold(benchmark::State& state)
{
    Sources sources;
    for (auto _ : state) {
        state.PauseTiming();
        close_glyph_provider();
        create_glyph_provider();
        // Fetched again in every iteration, because the face entity of the previous round came
        // from a provider that has been closed. This lookup falls into the untimed part, just as
        // the peer opens its face before its loop.
        face_entity* fe = get_glyph_provider()->get_face_entity("DejaVu Sans", false, false);
        glyph_texture_cache::s_instance->reset();
        state.ResumeTiming();
        preload_all(get_glyph_provider(), fe);
    }
    state.SetItemsProcessed(state.iterations() * 95 * 3);
}
BENCHMARK(BM_PreloadCold)->Unit(benchmark::kMicrosecond);

void BM_FreeTypeRender(benchmark::State& state)
{
    FT_Library lib;
    FT_Face face;
    FT_Init_FreeType(&lib);
    FT_New_Face(lib, kFace, 0, &face);
    for (auto _ : state) {
        for (int size : kSizes) {
            FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
            for (FT_ULong code = 32; code < 127; ++code) {
                // Each load replaces the bitmap in the face's single glyph slot, so every pass
                // renders all the glyphs anew.
                FT_Load_Char(face, code, FT_LOAD_RENDER);
                benchmark::DoNotOptimize(face->glyph->bitmap.buffer);
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * 95 * 3);
    // The face goes first: closing the library also destroys its faces, and the handle would then
    // be invalid.
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
}
BENCHMARK(BM_FreeTypeRender)->Unit(benchmark::kMicrosecond);

void BM_WarmLookups(benchmark::State& state)
{
    Sources sources;
    glyph_provider* gp = get_glyph_provider();
    face_entity* fe = gp->get_face_entity("DejaVu Sans", false, false);
    // This untimed pass fills the provider and the atlas, so the loop measures repeated requests
    // only.
    preload_all(gp, fe);
    for (auto _ : state)
        preload_all(gp, fe);
    state.SetItemsProcessed(state.iterations() * 95 * 3);
}
BENCHMARK(BM_WarmLookups)->Unit(benchmark::kMicrosecond);

void BM_UnorderedMapFloor(benchmark::State& state)
{
    std::unordered_map<int, rect> map;
    for (int size : kSizes)
        for (int code = 32; code < 127; ++code)
            map[code | size << 16] = rect();
    for (auto _ : state) {
        for (int size : kSizes) {
            for (int code = 32; code < 127; ++code) {
                auto it = map.find(code | size << 16);
                benchmark::DoNotOptimize(it);
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * 95 * 3);
}
BENCHMARK(BM_UnorderedMapFloor)->Unit(benchmark::kMicrosecond);

std::string paragraph()
{
    const char* words[] = {"the", "quick", "brown", "fox", "jumps", "over", "lazy", "dogs", "Tacklers", "Wave"};
    std::string s;
    for (int i = 0; s.size() < 2000; ++i) {
        // Seven and ten share no factor, so all ten words appear before any repeats: the, dogs,
        // jumps, quick and so on. One round is 55 characters long.
        s += words[(i * 7) % 10];
        s += ' ';
    }
    // The loop stops at 2,001 characters, after 36 full rounds and four more words; the cut
    // removes the final space.
    s.resize(2000);
    return s;
}

void BM_FormatParagraph(benchmark::State& state)
{
    // Declared first so that it is destroyed last, after the field, its definition and the player.
    Sources sources;
    smart_ptr<player> p = new player;
    create_glyph_provider(); // the player's construction does not open it
    smart_ptr<edit_text_character_def> def = new edit_text_character_def(p.get_ptr(), 300, 2000);
    def->m_font->set_name("DejaVu Sans");
    def->m_word_wrap = true;
    def->m_multiline = true;
    smart_ptr<edit_text_character> field = new edit_text_character(p.get_ptr(), nullptr, def.get_ptr(), 1);
    const std::string text = paragraph();
    // The text is set once outside the loop, so that only the layout is timed.
    field->set_text(text.c_str(), false);
    for (auto _ : state)
        field->format_text(false);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_FormatParagraph)->Unit(benchmark::kMicrosecond);

void BM_FreeTypeAdvanceSum(benchmark::State& state)
{
    FT_Library lib;
    FT_Face face;
    FT_Init_FreeType(&lib);
    FT_New_Face(lib, kFace, 0, &face);
    FT_Set_Pixel_Sizes(face, 0, 12);
    const std::string text = paragraph();
    for (auto _ : state) {
        FT_Pos x = 0;
        for (char c : text) {
            FT_Load_Char(face, static_cast<FT_ULong>(c), FT_LOAD_DEFAULT);
            // Advances are in 1/64 pixel. The sum is only a floor for the work, with no line
            // breaking or wrapping.
            x += face->glyph->advance.x;
        }
        benchmark::DoNotOptimize(x);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
}
BENCHMARK(BM_FreeTypeAdvanceSum)->Unit(benchmark::kMicrosecond);
} // namespace

// Goals are time ratios, so 1 / 0.67 asks for at least 0.67 of FreeType's speed, about 1.49 times
// its time; 1 / 0.2 below allows five times.
QBX_RATIO("swf_text_preload_cold", "BM_PreloadCold", "BM_FreeTypeRender", 1.0 / 0.67);
QBX_RATIO("swf_text_warm_lookup", "BM_WarmLookups", "BM_UnorderedMapFloor", 4.0);
QBX_RATIO("swf_text_format_paragraph", "BM_FormatParagraph", "BM_FreeTypeAdvanceSum", 1.0 / 0.2);
