/*
 * Turns a text description into the binary string sheets or the sprite sheet. The write functions
 * read the description, the parse functions fill the structs from it line by line through
 * eachLine, and the byte functions encode those structs into a buffer, low byte first, which is
 * written last. Faults travel in the error string: after encoding, the write functions test that
 * string and not the buffer, so it must be empty when they are called.
 */
#include "SheetWriter.h"

#include "lib/toolcli/CommandLine.h"
#include "Description.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace qbxdata
{
namespace
{
// Keeps the low eight bits and drops the rest, which put16 and put32 rely on when they pass
// shifted values.
void put8(std::vector<uint8_t>& b, uint32_t v)
{
    b.push_back(static_cast<uint8_t>(v));
}
// Low byte first: 0x1234 becomes 34 12.
void put16(std::vector<uint8_t>& b, uint32_t v)
{
    put8(b, v);
    put8(b, v >> 8);
}
void put32(std::vector<uint8_t>& b, uint32_t v)
{
    put16(b, v);
    put16(b, v >> 16);
}
// Overwrites four bytes that are already in the buffer, so at + 4 must not exceed its size; used
// for offsets known only later.
void set32(std::vector<uint8_t>& b, std::size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

//! Words of a line: blanks separate, "..." quotes, # starts a comment.
bool words(const std::string& line, std::vector<std::string>& out, std::vector<bool>& quoted)
{
    out.clear();
    quoted.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
        } else if (line[i] == '#') {
            break;
        } else if (line[i] == '"') {
            // There is no escape: the next quote ends the text, so a text cannot contain one. A #
            // or a blank inside the quotes is plain text, and "" gives an empty word that still
            // counts.
            const std::size_t end = line.find('"', i + 1);
            if (end == std::string::npos)
                return false;
            out.push_back(line.substr(i + 1, end - i - 1));
            quoted.push_back(true);
            i = end + 1;
        } else {
            // A bare word also ends at # or a quote, without a blank: ab"c d" gives the two words
            // ab and c d.
            std::size_t end = line.find_first_of(" \t\r#\"", i);
            if (end == std::string::npos)
                end = line.size();
            out.push_back(line.substr(i, end - i));
            quoted.push_back(false);
            i = end;
        }
    }
    return true;
}

bool number(const std::string& s, long lo, long hi, long& v)
{
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it, so an old value would look like a
    // failure here.
    errno = 0;
    // Base 0 takes the prefixes of C: 0x10 is 16 and 010 is 8.
    const long x = std::strtol(s.c_str(), &end, 0);
    // An empty text is tested by itself because strtol returns 0 for it with nothing left over. On
    // failure v keeps its old value.
    if (s.empty() || *end || errno || x < lo || x > hi)
        return false;
    v = x;
    return true;
}

//! Runs fn(words, quoted) on every non-empty line; faults carry the line number.
template <class Fn>
bool eachLine(const std::string& text, std::string& error, Fn fn)
{
    std::istringstream in(text);
    std::string line;
    std::vector<std::string> w;
    std::vector<bool> q;
    // Blank and comment lines are counted too, so the number matches the one an editor shows. The
    // first fault ends the run, and what fn stored from earlier lines remains.
    for (int n = 1; std::getline(in, line); ++n) {
        std::string what;
        if (!words(line, w, q))
            what = "a quoted text does not end";
        else if (!w.empty())
            fn(w, q, what);
        if (!what.empty()) {
            error = "line " + std::to_string(n) + ": " + what;
            return false;
        }
    }
    return true;
}
} // namespace

std::vector<uint8_t> stringSheetBytes(const StringSheet& sheet, std::string& error)
{
    std::vector<uint8_t> b;
    if (sheet.texts.size() > 0xFFFF) {
        error = cli::shown(sheet.sheet) + "." + cli::shown(sheet.language) + ": more than 65535 texts";
        return {};
    }
    // The layout is the count, then for each text its length in bytes and its bytes without a
    // terminator. The texts Hi and OK give 02 00, 02 00 48 69, 02 00 4F 4B.
    put16(b, static_cast<uint32_t>(sheet.texts.size()));
    for (const std::string& t : sheet.texts) {
        if (t.size() > 0xFFFF || !isUtf8(t)) {
            error = cli::shown(sheet.sheet) + "." + cli::shown(sheet.language) + ": \"" + cli::shown(t) +
                    "\" is longer than 65535 bytes or not UTF-8";
            return {};
        }
        put16(b, static_cast<uint32_t>(t.size()));
        b.insert(b.end(), t.begin(), t.end());
    }
    return b;
}

std::vector<uint8_t> bspriteBytes(const SpriteSheet& s, std::string& error)
{
    // Modules of all frames share one table, as do the frames of all animations, so the limits
    // below apply to the sums.
    std::size_t nfm = 0, naf = 0;
    for (const SpriteFrame& f : s.frames)
        nfm += f.fmodules.size();
    for (const SpriteAnimDesc& a : s.anims)
        naf += a.aframes.size();
    if (nfm > 0x7FFF || naf > 0x7FFF || s.frames.size() > 0x7FFF || s.anims.size() > 0x7FFF) {
        error = "too many frame modules, animation frames, frames or animations for 16-bit indices";
        return {};
    }
    // The order is that of the header and of the tables written below; the third table has no
    // records, but keeps its count and offset.
    const uint32_t counts[7] = {static_cast<uint32_t>(s.images.size()),
                                static_cast<uint32_t>(s.modules.size()),
                                0,
                                static_cast<uint32_t>(s.frames.size()),
                                static_cast<uint32_t>(nfm),
                                static_cast<uint32_t>(s.anims.size()),
                                static_cast<uint32_t>(naf)};
    // Record sizes in bytes. They must equal what the loops below put for one record, or each
    // later offset is wrong: a module is two single bytes and four 16-bit values, 10 in all.
    const uint32_t sizes[7] = {20, 10, 16, 28, 8, 12, 9};
    std::vector<uint8_t> b;
    uint32_t offsets[7];
    // The header is seven counts and seven offsets of four bytes each, 56 in all. With one image
    // and one module the tables start at 56, 76, and then 86 for the rest.
    uint32_t at = 56;
    for (int i = 0; i < 7; ++i) {
        put32(b, counts[i]);
        offsets[i] = at;
        at += counts[i] * sizes[i];
    }
    for (int i = 0; i < 7; ++i)
        put32(b, offsets[i]);
    // Text and pixel data follow the tables; their offsets are patched in.
    std::vector<std::pair<std::size_t, std::vector<uint8_t>>> tail;
    for (const SpriteImage& im : s.images) {
        put32(b, static_cast<uint32_t>(im.width));
        put32(b, 0);
        put32(b, 0);
        std::vector<uint8_t> palette;
        if (!im.palette.empty()) {
            put32(palette, static_cast<uint32_t>(im.palette.size()));
            put32(palette, 0); // the colours follow the record: patched below
            for (uint32_t c : im.palette)
                put32(palette, c);
        }
        // Each tail entry pairs the position of an offset field, b.size() before the placeholder
        // is put, with the data it shall point at. The entry must therefore be pushed before the
        // put32.
        tail.push_back({b.size(), palette});
        put32(b, 0);
        tail.push_back({b.size(), im.pixels});
        put32(b, 0);
    }
    for (const SpriteModule& m : s.modules) {
        put8(b, m.kind);
        put8(b, m.image);
        put16(b, static_cast<uint16_t>(m.x));
        put16(b, static_cast<uint16_t>(m.y));
        put16(b, static_cast<uint16_t>(m.w));
        put16(b, static_cast<uint16_t>(m.h));
    }
    // Index of the frame's first module in the shared table: frames with 2 and 3 modules get 0 and
    // 2. The modules must be written in the same frame order.
    uint32_t first = 0;
    for (const SpriteFrame& f : s.frames) {
        put16(b, static_cast<uint32_t>(f.fmodules.size()));
        put16(b, 0);
        put32(b, static_cast<uint32_t>(f.left));
        put32(b, static_cast<uint32_t>(f.right));
        put32(b, static_cast<uint32_t>(f.top));
        put32(b, static_cast<uint32_t>(f.bottom));
        put16(b, first);
        put16(b, 0);
        tail.push_back({b.size(), std::vector<uint8_t>(f.name.begin(), f.name.end())});
        // The closing zero means that an empty name still has data and gets an offset.
        tail.back().second.push_back(0);
        put32(b, 0);
        first += static_cast<uint32_t>(f.fmodules.size());
    }
    for (const SpriteFrame& f : s.frames)
        for (const SpriteFModule& m : f.fmodules) {
            put16(b, m.id);
            put16(b, static_cast<uint16_t>(m.ox));
            put16(b, static_cast<uint16_t>(m.oy));
            put8(b, 0);
            put8(b, m.flags);
        }
    first = 0;
    for (const SpriteAnimDesc& a : s.anims) {
        put16(b, static_cast<uint32_t>(a.aframes.size()));
        put16(b, first);
        put32(b, 0);
        tail.push_back({b.size(), std::vector<uint8_t>(a.name.begin(), a.name.end())});
        tail.back().second.push_back(0);
        put32(b, 0);
        first += static_cast<uint32_t>(a.aframes.size());
    }
    for (const SpriteAnimDesc& a : s.anims)
        for (const SpriteAFrame& f : a.aframes) {
            put16(b, f.frame);
            put16(b, f.duration);
            put16(b, static_cast<uint16_t>(f.ox));
            put16(b, static_cast<uint16_t>(f.oy));
            put8(b, f.flags);
        }
    for (const auto& [field, data] : tail) {
        // Without data the placeholder 0 stays as the offset.
        if (data.empty())
            continue;
        const uint32_t where = static_cast<uint32_t>(b.size());
        set32(b, field, where);
        b.insert(b.end(), data.begin(), data.end());
        // A palette record points at its colours, right behind it.
        const bool palette = (field - 56) % 20 == 12 && field < offsets[1];
        // For one image and nothing else, the tables end at 76. The image's palette field at 68
        // gets 76, and the palette's own field at 80 gets 84, where the colours begin. The bound
        // offsets[1] keeps fields of later tables, which may give the same remainder, out of the
        // test.
        if (palette)
            set32(b, where + 4, where + 8);
    }
    return b;
}

bool parseStringSheets(const std::string& text, std::vector<StringSheet>& out, std::string& error)
{
    out.clear();
    return eachLine(text, error, [&](const std::vector<std::string>& w, const std::vector<bool>& q, std::string& what) {
        // Only an unquoted word opens a sheet, so "sheet" in quotes can be a text.
        if (w[0] == "sheet" && !q[0] && w.size() == 3) {
            out.push_back({w[1], w[2], {}});
        } else if (q[0] && w.size() == 1 && !out.empty()) {
            out.back().texts.push_back(w[0]);
        } else {
            what = "expected: sheet SHEET LANGUAGE, or one \"text\" after a sheet line";
        }
    });
}

bool parseSpriteSheet(const std::string& text, SpriteSheet& out, std::string& error)
{
    out = SpriteSheet();
    return eachLine(text, error, [&](const std::vector<std::string>& w, const std::vector<bool>&, std::string& what) {
        const std::string& k = w[0];
        std::vector<long> v(w.size() > 1 ? w.size() - 1 : 0);
        // The range covers signed 32-bit numbers as well as unsigned colours such as 0xFFFFFFFF.
        // Frame and anim lines are left out because their first value is a name.
        for (std::size_t i = 1; i < w.size(); ++i)
            if (k != "frame" && k != "anim" && !number(w[i], -0x80000000L, 0xFFFFFFFFL, v[i - 1])) {
                what = "\"" + cli::shown(w[i]) + "\" is not a whole number";
                return;
            }
        // Sets what when the count is wrong. The line then falls through to the last branch, which
        // reports only if what is still empty, so this more exact message survives.
        auto args = [&](std::size_t lo, std::size_t hi) {
            if (v.size() < lo || v.size() > hi)
                what = cli::shown(k) + ": expected " + std::to_string(lo) + " to " + std::to_string(hi) + " values";
            return what.empty();
        };
        auto flags = [&](std::size_t i) { return static_cast<uint8_t>(v.size() > i ? v[i] : 0); };
        if (k == "image" && args(1, 1)) {
            out.images.push_back({static_cast<int32_t>(v[0]), {}, {}});
        } else if (k == "palette" && !out.images.empty()) {
            // Several palette lines add up for the same image, as row lines do for its pixels.
            for (long c : v)
                out.images.back().palette.push_back(static_cast<uint32_t>(c));
        } else if (k == "row" && !out.images.empty()) {
            for (long c : v)
                out.images.back().pixels.push_back(static_cast<uint8_t>(c));
        } else if (k == "module" && args(5, 6)) {
            // The order on the line is kind, x, y, w, h and then the image, which is 0 when left
            // out.
            out.modules.push_back({static_cast<uint8_t>(v[0]), flags(5), static_cast<int16_t>(v[1]),
                                   static_cast<int16_t>(v[2]), static_cast<int16_t>(v[3]), static_cast<int16_t>(v[4])});
        } else if (k == "frame" && w.size() == 6) {
            SpriteFrame f;
            f.name = w[1];
            long r[4];
            for (int i = 0; i < 4; ++i)
                if (!number(w[2 + i], -0x80000000L, 0x7FFFFFFFL, r[i]))
                    what = "frame: \"" + cli::shown(w[2 + i]) + "\" is not a whole number";
            f.left = static_cast<int32_t>(r[0]);
            f.right = static_cast<int32_t>(r[1]);
            f.top = static_cast<int32_t>(r[2]);
            f.bottom = static_cast<int32_t>(r[3]);
            out.frames.push_back(f);
        } else if ((k == "fm" || k == "fsub") && !out.frames.empty() && args(3, 4)) {
            // An fsub line sets bit 3, which makes the id a frame instead of a module: flags 1
            // become 9.
            const uint8_t f = static_cast<uint8_t>(flags(3) | (k == "fsub" ? 8 : 0));
            out.frames.back().fmodules.push_back(
                {static_cast<uint16_t>(v[0]), static_cast<int16_t>(v[1]), static_cast<int16_t>(v[2]), f});
        } else if (k == "anim" && w.size() == 2) {
            out.anims.push_back({w[1], {}});
        } else if (k == "af" && !out.anims.empty() && args(2, 5)) {
            // Offsets and flags may be left out from the end: "af 3 2" shows frame 3 with duration
            // 2, no offset and no flags.
            out.anims.back().aframes.push_back({static_cast<uint16_t>(v[0]), static_cast<uint16_t>(v[1]),
                                                static_cast<int16_t>(v.size() > 2 ? v[2] : 0),
                                                static_cast<int16_t>(v.size() > 3 ? v[3] : 0), flags(4)});
        } else if (what.empty()) {
            what = "\"" + cli::shown(k) + "\" is not a statement here";
        }
    });
}

bool writeStringSheets(const std::string& description, const std::string& folder, std::string& error)
{
    std::string text;
    std::vector<StringSheet> sheets;
    if (!cli::readInput(description, text, error) || !parseStringSheets(text, sheets, error))
        return false;
    if (sheets.empty()) {
        error = "describes no string sheet (sheet SHEET LANGUAGE)";
        return false;
    }
    // Every sheet is encoded before any is written, and all are written or
    // none, so that a fault in one leaves the folder as it was.
    std::vector<std::vector<uint8_t>> files;
    for (const StringSheet& s : sheets) {
        files.push_back(stringSheetBytes(s, error));
        if (!error.empty())
            return false;
    }
    std::vector<std::string> paths;
    for (const StringSheet& s : sheets)
        paths.push_back(folder + "/" + s.sheet + "." + s.language);
    if (!cli::noInputAmong(paths, error))
        return false;
    // These entries point into files, which must therefore stay alive and unchanged until
    // writeFiles returns.
    std::vector<cli::FileBytes> whole;
    for (std::size_t i = 0; i < sheets.size(); ++i)
        whole.push_back({paths[i], files[i].data(), files[i].size()});
    return cli::writeFiles(whole, error);
}

bool writeSpriteSheet(const std::string& description, const std::string& file, std::string& error)
{
    std::string text;
    SpriteSheet sheet;
    if (!cli::readInput(description, text, error) || !parseSpriteSheet(text, sheet, error))
        return false;
    // An empty sheet would pass for one the game can draw nothing from.
    if (sheet.images.empty() && sheet.modules.empty() && sheet.frames.empty() && sheet.anims.empty()) {
        error = "describes no sprite sheet (image, module, frame or anim): nothing written";
        return false;
    }
    const std::vector<uint8_t> bytes = bspriteBytes(sheet, error);
    return error.empty() && writeFileWhole(file, bytes, error);
}

} // namespace qbxdata
