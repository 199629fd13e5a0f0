/*
 * Turns the text values of shader scripts into blend, depth, culling and wave settings, numbers
 * and textures. The keyword, number and texture readers walk a string through a position that the
 * caller passes in, and each successful read leaves it one past the separator, so the calls must
 * follow the order of the words. After the last word the position exceeds the text length, which
 * these readers accept. Keyword matches come back as table indices, and the code that uses them
 * compares against those plain numbers.
 */
#include "IQ3Shader.h"

#include "IFileSystem.h"
#include "IVideoDriver.h"

#include <cmath>
#include <cstring>

namespace vdr
{
namespace scene
{
namespace quake3
{

const core::stringc vdrEmptyStringc;

// Scans from the front, so when a name occurs twice the first variable wins; -1 means that no
// variable has the name.
s32 SVarGroup::getIndex(const c8* name) const
{
    for (u32 i = 0; i < variables.size(); ++i)
        if (variables[i].name == name)
            return static_cast<s32>(i);
    return -1;
}

namespace
{

// getBlendFunc tests these entries by index (1 is gl_one, 11 is add, 14 is ge128), so inserting or
// reordering a keyword changes what its branches mean.
const c8* const BlendKeywords[] = {"gl_zero",
                                   "gl_one",
                                   "gl_dst_color",
                                   "gl_one_minus_dst_color",
                                   "gl_src_color",
                                   "gl_one_minus_src_color",
                                   "gl_src_alpha",
                                   "gl_one_minus_src_alpha",
                                   "gl_dst_alpha",
                                   "gl_one_minus_dst_alpha",
                                   "gl_src_alpha_sat",
                                   "add",
                                   "filter",
                                   "blend",
                                   "ge128",
                                   "gt0"};
const c8* const CullKeywords[] = {"none", "disable"};
const c8* const DepthKeywords[] = {"lequal", "equal"};
// The index is stored as the waveform and selects the case in SModifierFunction::evaluate; both
// must keep the same order.
const c8* const WaveKeywords[] = {"sin", "cos", "square", "triangle", "sawtooth", "inversesawtooth"};

// Indexed by the number of fraction digits read: the digits 25 count as two, and 25 times entry 2
// gives 0.25. Entry 0 serves a point without digits, where the fraction is 0 anyway.
const f32 FractionScale[16] = {0.f,   1e-1f, 1e-2f,  1e-3f,  1e-4f,  1e-5f,  1e-6f,  1e-7f,
                               1e-8f, 1e-9f, 1e-10f, 1e-11f, 1e-12f, 1e-13f, 1e-14f, 1e-15f};

//! Index of the keyword that stands at pos as a whole word (followed by a
//! space or the end), pos moved past it and one separator; -1 otherwise.
template <size_t N>
s32 matchKeyword(const core::stringc& text, u32& pos, const c8* const (&keywords)[N])
{
    // The qualified name reaches the four-argument function instead of this template, and N ties
    // the count to the table's real length.
    return quake3::matchKeyword(text, pos, keywords, static_cast<u32>(N));
}

} // namespace

// Demands a blank or the end after the keyword, so gl_src_alpha does not match the start of
// gl_src_alpha_sat. With the blend table and "gl_one gl_zero", a call at 0 returns 1 and moves pos
// to 7; the next returns 0 and moves it to 15, one past the length of 14. Without a match pos
// stays where it was.
s32 matchKeyword(const core::stringc& text, u32& pos, const c8* const* keywords, u32 count)
{
    const u32 n = text.size();
    for (u32 k = 0; k < count; ++k) {
        const u32 m = static_cast<u32>(std::strlen(keywords[k]));
        // Testing pos first keeps the unsigned n - pos from wrapping around; the second test keeps
        // the comparison inside the text.
        if (pos > n || m > n - pos)
            continue;
        if (pos + m < n && text[pos + m] != ' ')
            continue;
        if (std::memcmp(text.c_str() + pos, keywords[k], m) == 0) {
            pos += m + 1;
            return static_cast<s32>(k);
        }
    }
    return -1;
}

// Empty text or an unknown first word leaves blend as the caller passed it, which lets several
// texts be applied to one object in turn.
void getBlendFunc(const core::stringc& text, SBlendFunc& blend)
{
    if (text.size() == 0)
        return;
    u32 pos = 0;
    const s32 s = matchKeyword(text, pos, BlendKeywords);
    if (s < 0)
        return;
    // -2 stands for a second factor that is absent or unknown, so it can't be mistaken for a table
    // index.
    s32 d = -2;
    if (pos < text.size()) {
        d = matchKeyword(text, pos, BlendKeywords);
        if (d < 0)
            d = -2;
    }

    const f32 alphaStep = 1.f / 255.f;
    if (s == 1 && d == 0) {
        blend.type = video::EMT_SOLID;
        blend.transparent = false;
    } else if ((s == 1 && d == 1) || s == 11) {
        blend.type = video::EMT_TRANSPARENT_ADD_COLOR;
        blend.transparent = true;
    } else if ((s == 6 && d == 7) || s == 13) {
        blend.type = video::EMT_TRANSPARENT_ALPHA_CHANNEL;
        blend.param = alphaStep;
        blend.transparent = true;
    } else if (s == 12) {
        blend.type = video::EMT_ONETEXTURE_BLEND;
        blend.param = 262656.f;
        blend.transparent = false;
    } else if (s == 14) {
        blend.type = video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF;
        blend.param = 0.5f;
        blend.transparent = true;
    } else if (s == 15) {
        blend.type = video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF;
        blend.param = alphaStep;
        blend.transparent = true;
    } else {
        blend.type = video::EMT_ONETEXTURE_BLEND;
        // The scale starts at bit 16, the source factor at bit 8 and the destination factor at bit
        // 0. For "gl_dst_color gl_zero" s is 2 and d is 0, so the low 16 bits hold 512.
        const s32 packed =
            d == -2 ? -2
                    : static_cast<s32>((blend.colorScale << 16) | (static_cast<u32>(s) << 8) | static_cast<u32>(d));
        blend.param = static_cast<f32>(packed);
        blend.transparent = !(s == 4 && d == 0);
    }
}

// The alpha test comes second, so a recognised one replaces the type and transparency set by the
// blend text; otherwise the blend result stands.
SBlendFunc getStageBlendFunc(const SVarGroup& stage)
{
    SBlendFunc blend;
    getBlendFunc(stage.get("blendfunc"), blend);
    getBlendFunc(stage.get("alphafunc"), blend);
    return blend;
}

// Gives false when the text starts with the whole word none or disable, and true for empty or
// other text.
bool isDisabled(const core::stringc& text)
{
    if (text.size() == 0)
        return true;
    u32 pos = 0;
    return matchKeyword(text, pos, CullKeywords) < 0;
}

// Gives 2 for equal; lequal, empty text and unknown words all give 3.
u32 getDepthFunction(const core::stringc& text)
{
    u32 pos = 0;
    return matchKeyword(text, pos, DepthKeywords) == 1 ? 2 : 3;
}

// Reads the wave name and then four numbers through the same pos, so the order of the calls is the
// order of the fields in the script. "sin 0 1 0.5 2" gives waveform 0, base 0, amplitude 1, phase
// 0.5 and frequency 2. Empty text leaves fill untouched.
void getModifierFunc(SModifierFunction& fill, const core::stringc& text, u32& pos)
{
    if (text.size() == 0)
        return;
    if (pos > text.size()) {
        fill.waveform = 0;
    } else {
        const s32 w = matchKeyword(text, pos, WaveKeywords);
        fill.waveform = w < 0 ? 0 : w;
    }
    fill.base = getAsFloat(text, pos);
    fill.amplitude = getAsFloat(text, pos);
    fill.phase = getAsFloat(text, pos);
    fill.frequency = getAsFloat(text, pos);
}

// For "-1.25e2" the whole part is 1, the fraction adds 0.25, the exponent scales the sum to 125
// and the sign is applied last, giving -125 with pos at 8. Where no number stands the result is 0,
// and pos still advances by at least one.
f32 getAsFloat(const core::stringc& text, u32& pos)
{
    const u32 n = text.size();
    u32 p = pos;
    // Reads past the end yield 0, which is no digit, sign or point, so every loop below stops
    // there without its own bounds test.
    auto at = [&](u32 i) -> c8 { return i < n ? text[i] : 0; };
    auto isDigit = [](c8 c) { return c >= '0' && c <= '9'; };

    bool negative = false;
    if (at(p) == '-') {
        negative = true;
        ++p;
    }
    u32 whole = 0;
    while (isDigit(at(p)))
        whole = whole * 10u + static_cast<u32>(at(p++) - '0');
    f32 value = static_cast<f32>(whole);

    if (at(p) == '.') {
        ++p;
        u32 fraction = 0;
        u32 digits = 0;
        // Digits past the table's last power are read but carry no weight.
        while (isDigit(at(p))) {
            if (digits < 15) {
                fraction = fraction * 10u + static_cast<u32>(at(p) - '0');
                ++digits;
            }
            ++p;
        }
        value += static_cast<f32>(fraction) * FractionScale[digits];

        if (at(p) == 'e') {
            ++p;
            bool negativeExponent = false;
            if (at(p) == '-') {
                negativeExponent = true;
                ++p;
            }
            u32 exponent = 0;
            while (isDigit(at(p)))
                exponent = exponent * 10u + static_cast<u32>(at(p++) - '0');
            const f64 e = negativeExponent ? -static_cast<f64>(exponent) : static_cast<f64>(exponent);
            value = static_cast<f32>(value * std::pow(10.0, e));
        }
    }
    if (negative)
        value = -value;
    pos = p + 1;
    return value;
}

f32 SModifierFunction::evaluate(f32 time) const
{
    f32 x = (time + phase) * frequency;
    // Keeps the position within one cycle, also for negative input: -0.25 becomes 0.75.
    x -= std::floor(x);

    f32 y;
    switch (waveform) {
    case 0:
        y = static_cast<f32>(std::sin(2.0 * M_PI * static_cast<f64>(x)));
        break;
    case 1:
        y = static_cast<f32>(std::cos(2.0 * M_PI * static_cast<f64>(x)));
        break;
    case 2:
        y = x < 0.5f ? 1.f : -1.f;
        break;
    case 3:
        y = x < 0.5f ? 2.f * x - 1.f : 2.f - 2.f * x;
        break;
    case 4:
        y = x;
        break;
    case 5:
        y = 1.f - x;
        break;
    default:
        y = 0.f;
        break;
    }
    return base + y * amplitude;
}

void getTextures(core::array<video::ITexture*>& textures, const core::stringc& text, u32& pos,
                 io::IFileSystem* fileSystem, video::IVideoDriver* driver)
{
    core::array<core::stringc> words;
    const u32 n = text.size();
    while (true) {
        u32 end = pos;
        while (end < n && text[end] != ' ')
            ++end;
        // Two blanks in a row, or one at the end, produce an empty word that still takes its place
        // in the list.
        core::stringc word;
        if (pos < end)
            word = core::stringc(text.c_str() + pos, end - pos);
        words.push_back(word);
        const bool last = end >= n;
        pos = end + 1;
        if (last)
            break;
    }

    textures.clear();
    for (u32 w = 0; w < words.size(); ++w) {
        const core::stringc& word = words[w];
        s32 dot = -1;
        for (u32 i = 0; i < word.size(); ++i)
            if (word[i] == '.')
                dot = static_cast<s32>(i);
        const core::stringc base = dot < 0 ? word : core::stringc(word.c_str(), static_cast<u32>(dot));

        // A null result is stored too, so entry w of textures belongs to word w.
        textures.push_back(getJpgOrTgaTexture(base, fileSystem, driver));
    }
}

// The .jpg file is tried before the .tga file, and one that exists but yields no texture does not
// end the search. Null comes back when neither works, or when the file system or driver is
// missing.
video::ITexture* getJpgOrTgaTexture(const core::stringc& base, io::IFileSystem* fileSystem, video::IVideoDriver* driver)
{
    if (!fileSystem || !driver)
        return nullptr;
    static const c8* const Extensions[] = {".jpg", ".tga"};
    for (const c8* extension : Extensions) {
        core::stringc candidate = base;
        candidate.append(extension);
        if (fileSystem->existFile(candidate))
            if (video::ITexture* found = driver->getTexture(candidate))
                return found;
    }
    return nullptr;
}

} // namespace quake3
} // namespace scene
} // namespace vdr
