/*
 * Compiles a line-based text description into the bytes of a movie. Build hands the text to a
 * Builder, which splits all lines into tokens and then takes the statements in order, each adding
 * tags to the timeline on top of a stack; 'sprite' pushes a timeline and 'end' folds it into the
 * movie. An 'actions' block is gathered whole and assembled into one action tag. The first error
 * ends the work, with its line number in the message. Names met on the way are collected, and
 * MissingNames compares such a collection with a list of wanted ones.
 */
#include "SwfMake.h"

#include "lib/toolcli/CommandLine.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <vector>

namespace swfmake
{
namespace
{
using swfwriter::Actions;
using swfwriter::BitWriter;
using swfwriter::Bytes;

// The limit on functions within functions, and so on how deep assemble calls itself.
const int MAX_NESTING = 32;
// Sizes and positions are given in pixels and stored in twips, 20 to the pixel, so the largest is
// 163820.
const int MAX_PIXELS = 8191;
// Margins are unsigned 16-bit twips in the field's record, indent and
// leading signed ones.
const int MAX_MARGIN = 65535 / 20;
// Rounded down to whole pixels: 1638 * 20 = 32760 still fits 16 signed bits, 1639 * 20 = 32780
// would not. In the same way the largest margin is 3276.
const int MAX_SPACING = 32767 / 20;

// quoted is kept because it changes the meaning: 12 is a number and "12" a string, and a quoted
// word is not taken as a text option or a plain operation.
struct Token
{
    std::string text;
    bool quoted = false;
};

// number is the line in the source text, counting the blank and comment lines that are dropped, so
// that messages point to the right place.
struct Line
{
    int number;
    std::vector<Token> tokens;
};

// Splits a line into words and quoted strings (\" \\ \n escapes); a '#'
// outside quotes ends it.
bool tokenize(const std::string& s, std::vector<Token>* out, std::string* error)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '#')
            break;
        Token t;
        // A quote opens a string only where a token starts, and a token ends at its closing quote,
        // so "a"b makes two tokens.
        if (c == '"') {
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < s.size()) {
                char d = s[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                // Besides n, any character after a backslash stands for itself, which covers the
                // quote and the backslash. A backslash that ends the line is kept, and the string
                // is then reported as unterminated.
                if (d == '\\' && i < s.size()) {
                    d = s[i++];
                    if (d == 'n')
                        d = '\n';
                }
                t.text += d;
            }
            if (!closed) {
                *error = "unterminated string";
                return false;
            }
        } else {
            // A bare word runs to the next blank, so a quote or '#' in its middle is an ordinary
            // character: a#b is one word.
            while (i < s.size() && s[i] != ' ' && s[i] != '\t' && s[i] != '\r')
                t.text += s[i++];
        }
        out->push_back(t);
    }
    return true;
}

bool to_int(const Token& t, long lo, long hi, long* out)
{
    if (t.quoted || t.text.empty())
        return false;
    // strtol sets errno on overflow but does not clear it, so a value left from an earlier call
    // would make a good number fail. The *end test refuses trailing text such as 12px. *out is
    // written on success only.
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(t.text.c_str(), &end, 10);
    if (errno || *end || v < lo || v > hi)
        return false;
    *out = v;
    return true;
}

bool to_hex(const Token& t, int digits, uint32_t* out)
{
    // The digit count must match exactly, so leading zeros are needed: FF is refused where six
    // digits are asked for. Callers ask for 6 or 8, which fit the 32-bit result.
    if (t.quoted || static_cast<int>(t.text.size()) != digits)
        return false;
    uint32_t v = 0;
    for (char c : t.text) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return false;
        v = v << 4 | static_cast<uint32_t>(d);
    }
    *out = v;
    return true;
}

// Takes the colour in the order it is written in a description, red highest: FF8000C0 gives 255,
// 128, 0 and alpha 192.
swfwriter::Rgba rgba_of(uint32_t rgba)
{
    swfwriter::Rgba c;
    c.r = static_cast<uint8_t>(rgba >> 24);
    c.g = static_cast<uint8_t>(rgba >> 16);
    c.b = static_cast<uint8_t>(rgba >> 8);
    c.a = static_cast<uint8_t>(rgba);
    return c;
}

// Operations without payload, by the assembler's names.
const std::map<std::string, uint8_t>& plain_ops()
{
    // Built once, on the first call. Operations that carry data, such as push or jump, are not
    // here; assemble handles them by name.
    static const std::map<std::string, uint8_t> ops = {
        {"nextframe", 0x04},    {"prevframe", 0x05},     {"play", 0x06},         {"stop", 0x07},
        {"add", 0x0A},          {"subtract", 0x0B},      {"multiply", 0x0C},     {"divide", 0x0D},
        {"equals", 0x0E},       {"less", 0x0F},          {"and", 0x10},          {"or", 0x11},
        {"not", 0x12},          {"stringequals", 0x13},  {"pop", 0x17},          {"tointeger", 0x18},
        {"getvariable", 0x1C},  {"setvariable", 0x1D},   {"settarget2", 0x20},   {"stringadd", 0x21},
        {"getproperty", 0x22},  {"setproperty", 0x23},   {"trace", 0x26},        {"gettime", 0x34},
        {"random", 0x30},       {"delete", 0x3A},        {"delete2", 0x3B},      {"definelocal", 0x3C},
        {"callfunction", 0x3D}, {"return", 0x3E},        {"modulo", 0x3F},       {"newobject", 0x40},
        {"definelocal2", 0x41}, {"initarray", 0x42},     {"initobject", 0x43},   {"typeof", 0x44},
        {"add2", 0x47},         {"less2", 0x48},         {"equals2", 0x49},      {"tonumber", 0x4A},
        {"tostring", 0x4B},     {"pushduplicate", 0x4C}, {"stackswap", 0x4D},    {"getmember", 0x4E},
        {"setmember", 0x4F},    {"increment", 0x50},     {"decrement", 0x51},    {"callmethod", 0x52},
        {"newmethod", 0x53},    {"greater", 0x67},       {"strictequals", 0x66}, {"end", 0x00}};
    return ops;
}

// One timeline being written: the movie at the bottom of the stack, or a sprite above it.
struct Context
{
    swfwriter::Movie timeline;
    int id = 0; // 0: the movie itself
    // The line of the 'sprite' statement, for the message when its 'end' is missing; 0 for the
    // movie.
    int line = 0;
    // Depths placed in the frame being written, by the line that placed
    // them: a second placement there would be lost.
    std::map<long, int> placed;
};

// Good for one run: the stack, the ids and the fonts are filled by run and not cleared by it, so a
// second text would meet the characters of the first. Build makes a new one for each description.
class Builder
{
public:
    Builder(Names* names, std::string* error) : m_names(names), m_error(error) {}

    bool run(const std::string& text, Bytes* out)
    {
        std::istringstream in(text);
        std::string s;
        int number = 0;
        std::vector<Line> lines;
        while (std::getline(in, s)) {
            ++number;
            // All lines are split before any statement is carried out, so an unterminated string
            // near the end is reported ahead of a wrong statement near the top.
            Line line{number, {}};
            std::string e;
            if (!tokenize(s, &line.tokens, &e))
                return fail(number, e);
            if (!line.tokens.empty())
                lines.push_back(line);
        }
        // Built, a description of nothing would be a blank movie of the
        // default size that no one asked for.
        if (lines.empty()) {
            *m_error = "describes nothing: no statement";
            return false;
        }
        m_stack.emplace_back();
        // 480 by 320 pixels unless a 'movie' statement replaces it.
        m_stack.back().timeline.frame = swfwriter::Rect{0, 480 * 20, 0, 320 * 20};
        bool header = false;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const Line& line = lines[i];
            const std::string& op = line.tokens[0].text;
            if (op == "movie") {
                // i counts lines with content, so comments and blank lines may stand before
                // 'movie'.
                if (header || i != 0)
                    return fail(line.number, "'movie' must come first, once");
                header = true;
                if (!movie_header(line))
                    return false;
                continue;
            }
            if (op == "actions") {
                std::vector<Line> body;
                std::size_t k = i + 1;
                // Functions still open. An 'end' closes the block only outside them and alone on
                // its line; within a function it stays in the body as the end operation. A surplus
                // 'endfunction' is passed on too, for assemble to report.
                int depth = 0;
                for (; k < lines.size(); ++k) {
                    const std::string& o = lines[k].tokens[0].text;
                    if (o == "function")
                        ++depth;
                    else if (o == "endfunction" && depth > 0)
                        --depth;
                    else if (o == "end" && depth == 0 && lines[k].tokens.size() == 1)
                        break;
                    body.push_back(lines[k]);
                }
                if (k == lines.size())
                    return fail(line.number, "'actions' without 'end'");
                std::size_t pos = 0;
                Actions a;
                // Marks belong to one block, so two 'actions' blocks may use the same mark names.
                m_marks.clear();
                m_branches.clear();
                if (!assemble(body, &pos, &a, false))
                    return false;
                // The closing end action is added here, so a description does not write it.
                a.end();
                current().add(kxswf::TAG_DO_ACTION, swfwriter::do_action(a));
                // Stands on the block's 'end' now; the loop's own step moves past it.
                i = k;
                continue;
            }
            if (!statement(line))
                return false;
        }
        // The line reported is that of the sprite still open.
        if (m_stack.size() != 1)
            return fail(m_stack.back().line, "'sprite' without 'end'");
        swfwriter::Movie& movie = m_stack.back().timeline;
        // Must come before end(), because it recognises a finished frame by the last two bytes of
        // the tags.
        finish_frames(movie);
        movie.end();
        // Reached only when the whole text was accepted, so a failed run leaves the caller's bytes
        // alone. With a null out the description is merely checked.
        if (out)
            *out = movie.fws();
        return true;
    }

private:
    // Where tags go at the moment. Pushing or popping m_stack changes the answer, so a reference
    // from before must not be used afterwards.
    swfwriter::Movie& current() { return m_stack.back().timeline; }

    // Returns false in every case, so a caller can report and leave in one statement.
    bool fail(int line, const std::string& what)
    {
        if (m_error)
            *m_error = "line " + std::to_string(line) + ": " + what;
        return false;
    }

    // Collects a name that the movie offers or sends. A null collection means that nobody wants
    // them; the set merges repeats.
    void name(const std::string& n)
    {
        if (m_names && !n.empty())
            m_names->names.insert(n);
    }

    // Tags after the last ShowFrame make one more frame.
    static void finish_frames(swfwriter::Movie& m)
    {
        // ShowFrame is tag code 1 without a body: 1 << 6 is 0x40, stored as the bytes 40 00. An
        // empty timeline has fewer than two bytes and so gets one frame.
        const Bytes& tags = m.tags();
        if (tags.size() < 2 || !(tags[tags.size() - 2] == 0x40 && tags[tags.size() - 1] == 0x00))
            m.show_frame();
    }

    // Ids are 16-bit, start at 1 and share one number space across all kinds of character. The id
    // is registered at once, even if a later argument of the statement turns out wrong; that does
    // no harm, as the error ends the run.
    bool new_id(const Line& line, const Token& t, long* id)
    {
        if (!to_int(t, 1, 65535, id))
            return fail(line.number, "bad character id '" + cli::shown(t.text) + "'");
        if (m_ids.count(*id))
            return fail(line.number, "character id " + cli::shown(t.text) + " used twice");
        m_ids.insert(*id);
        return true;
    }

    bool movie_header(const Line& line)
    {
        const std::vector<Token>& t = line.tokens;
        long w = 0, h = 0;
        if (t.size() < 3 || !to_int(t[1], 1, MAX_PIXELS, &w) || !to_int(t[2], 1, MAX_PIXELS, &h))
            return fail(line.number, "movie <width> <height> [rate <fps>] [version <n>]");
        swfwriter::Movie& m = current();
        m.frame = swfwriter::Rect{0, static_cast<int32_t>(w * 20), 0, static_cast<int32_t>(h * 20)};
        // Settings come as pairs of a word and a value, hence the step of two. A setting given
        // twice takes the last value.
        for (std::size_t k = 3; k < t.size(); k += 2) {
            if (k + 1 >= t.size())
                return fail(line.number, "'" + cli::shown(t[k].text) + "' needs a value");
            long v = 0;
            if (t[k].text == "rate" && to_int(t[k + 1], 1, 120, &v))
                m.frame_rate = static_cast<double>(v);
            else if (t[k].text == "version" && to_int(t[k + 1], 6, 10, &v))
                m.version = static_cast<int>(v);
            else
                return fail(line.number, "bad movie setting '" + cli::shown(t[k].text) + "'");
        }
        return true;
    }

    bool statement(const Line& line)
    {
        const std::vector<Token>& t = line.tokens;
        const std::string& op = t[0].text;
        long id = 0;
        // The player takes the definitions of a sprite's tags for none of its
        // own: a character defined there would be missing from the movie.
        if (m_stack.size() > 1 &&
            (op == "font" || op == "rect" || op == "gradient" || op == "circle" || op == "text" || op == "sprite"))
            return fail(line.number, "a definition inside a sprite, where the player reads none: put '" + op +
                                         "' before the sprite");
        if (op == "background") {
            uint32_t rgb = 0;
            if (t.size() != 2 || !to_hex(t[1], 6, &rgb))
                return fail(line.number, "background <RRGGBB>");
            swfwriter::Rgba c;
            c.r = static_cast<uint8_t>(rgb >> 16);
            c.g = static_cast<uint8_t>(rgb >> 8);
            c.b = static_cast<uint8_t>(rgb);
            current().add(kxswf::TAG_SET_BACKGROUND_COLOR, swfwriter::set_background_color(c));
            return true;
        }
        if (op == "font") {
            // The name needs 1 to 255 bytes, since the font record stores its length in a single
            // byte.
            if (t.size() != 3 || !new_id(line, t[1], &id) || t[2].text.empty() || t[2].text.size() > 255)
                return fail(line.number, "font <id> <name>");
            // Remembered apart from the other ids, because a text field accepts only a font
            // defined above it.
            m_fonts.insert(id);
            current().add(kxswf::TAG_DEFINE_FONT2,
                          swfwriter::define_font(static_cast<int>(id), kxswf::TAG_DEFINE_FONT2, t[2].text));
            return true;
        }
        if (op == "rect") {
            long w = 0, h = 0;
            uint32_t rgba = 0;
            if (t.size() != 5 || !new_id(line, t[1], &id) || !to_int(t[2], 0, MAX_PIXELS, &w) ||
                !to_int(t[3], 0, MAX_PIXELS, &h) || !to_hex(t[4], 8, &rgba))
                return fail(line.number, "rect <id> <width> <height> <RRGGBBAA>");
            // A width or height of 0 is allowed here, unlike for the movie or a circle.
            const swfwriter::Rect r{0, static_cast<int32_t>(w * 20), 0, static_cast<int32_t>(h * 20)};
            current().add(
                kxswf::TAG_DEFINE_SHAPE3,
                swfwriter::define_shape_rect(static_cast<int>(id), kxswf::TAG_DEFINE_SHAPE3, r, rgba_of(rgba)));
            return true;
        }
        if (op == "gradient") {
            long w = 0, h = 0;
            uint32_t top = 0, bottom = 0;
            if (t.size() != 6 || !new_id(line, t[1], &id) || !to_int(t[2], 0, MAX_PIXELS, &w) ||
                !to_int(t[3], 0, MAX_PIXELS, &h) || !to_hex(t[4], 8, &top) || !to_hex(t[5], 8, &bottom))
                return fail(line.number, "gradient <id> <width> <height> <top RRGGBBAA> <bottom RRGGBBAA>");
            const swfwriter::Rect r{0, static_cast<int32_t>(w * 20), 0, static_cast<int32_t>(h * 20)};
            current().add(kxswf::TAG_DEFINE_SHAPE3, swfwriter::define_shape_gradient_rect(
                                                        static_cast<int>(id), r, rgba_of(top), rgba_of(bottom)));
            return true;
        }
        if (op == "circle") {
            long d = 0;
            uint32_t rgba = 0;
            if (t.size() != 4 || !new_id(line, t[1], &id) || !to_int(t[2], 1, MAX_PIXELS, &d) ||
                !to_hex(t[3], 8, &rgba))
                return fail(line.number, "circle <id> <diameter> <RRGGBBAA>");
            // The size in twips is a multiple of 20, so halving it is exact: a diameter of 7 gives
            // 140, with radius and centre at 70, and the circle just touches its bounds.
            const int32_t size = static_cast<int32_t>(d * 20);
            swfwriter::ShapeBuilder shape(kxswf::TAG_DEFINE_SHAPE3, swfwriter::Rect{0, size, 0, size});
            const int fill = shape.add_fill(rgba_of(rgba));
            shape.circle(size / 2, size / 2, size / 2, fill, 0, 0);
            current().add(kxswf::TAG_DEFINE_SHAPE3, shape.body(static_cast<int>(id)));
            return true;
        }
        if (op == "text")
            return text_field(line);
        if (op == "sprite") {
            if (t.size() != 2 || !new_id(line, t[1], &id))
                return fail(line.number, "sprite <id>");
            // From here to the matching 'end' the statements write into the sprite. Since a sprite
            // inside a sprite is refused above, the stack holds two timelines at most.
            m_stack.emplace_back();
            m_stack.back().id = static_cast<int>(id);
            m_stack.back().line = line.number;
            return true;
        }
        if (op == "end") {
            if (m_stack.size() < 2 || t.size() != 1)
                return fail(line.number, "'end' without 'sprite'");
            // Copied before the pop, which destroys the entry; after it current() is the movie,
            // where the definition belongs. The frame is finished before show_frames() is read, so
            // that the count includes it.
            Context done = m_stack.back();
            m_stack.pop_back();
            finish_frames(done.timeline);
            current().add(kxswf::TAG_DEFINE_SPRITE,
                          swfwriter::define_sprite(done.id, done.timeline.show_frames(), done.timeline.tags()));
            return true;
        }
        if (op == "place")
            return place(line);
        if (op == "move")
            return move(line);
        if (op == "remove") {
            long depth = 0;
            if (t.size() != 2 || !to_int(t[1], 1, 65535, &depth))
                return fail(line.number, "remove <depth>");
            current().add(kxswf::TAG_REMOVE_OBJECT2, swfwriter::remove_object_2(static_cast<int>(depth)));
            // Frees the depth for another placement in the same frame. A depth not placed in this
            // frame is accepted as well, as its character may come from an earlier one.
            m_stack.back().placed.erase(depth);
            return true;
        }
        if (op == "label") {
            if (t.size() != 2 || t[1].text.empty())
                return fail(line.number, "label <name>");
            name(t[1].text);
            current().add(kxswf::TAG_FRAME_LABEL, swfwriter::frame_label(t[1].text));
            return true;
        }
        if (op == "frame") {
            if (t.size() != 1)
                return fail(line.number, "frame takes nothing");
            current().show_frame();
            // The check for double placement covers a single frame, so each new one starts with no
            // depths taken.
            m_stack.back().placed.clear();
            return true;
        }
        if (op == "export") {
            // Only ids from statements above are known, so an export has to follow its definition.
            if (t.size() != 3 || !to_int(t[1], 1, 65535, &id) || !m_ids.count(id) || t[2].text.empty())
                return fail(line.number, "export <defined id> <name>");
            name(t[2].text);
            current().add(kxswf::TAG_EXPORT_ASSETS, swfwriter::export_assets({{static_cast<int>(id), t[2].text}}));
            return true;
        }
        return fail(line.number, "unknown statement '" + cli::shown(op) + "'");
    }

    bool text_field(const Line& line)
    {
        const std::vector<Token>& t = line.tokens;
        long id = 0, w = 0, h = 0, font = 0, size = 0;
        if (t.size() < 6 || !new_id(line, t[1], &id) || !to_int(t[2], 1, MAX_PIXELS, &w) ||
            !to_int(t[3], 1, MAX_PIXELS, &h) || !to_int(t[4], 1, 65535, &font) || !m_fonts.count(font) ||
            !to_int(t[5], 1, 1000, &size))
            return fail(line.number, "text <id> <width> <height> <font id> <size> [html] [color <RRGGBBAA>] [wrap] "
                                     "[multiline] [align <a>] [margins <l> <r>] [indent <px>] [leading <px>] "
                                     "[\"text\"]");
        // Read-only, text colour (black unless given), no selection, device glyphs.
        swfwriter::EditText e;
        e.id = static_cast<int>(id);
        e.bounds = swfwriter::Rect{0, static_cast<int32_t>(w * 20), 0, static_cast<int32_t>(h * 20)};
        e.read_only = true;
        e.no_select = true;
        e.has_color = true;
        e.color = rgba_of(0x000000FF);
        e.font_id = static_cast<int>(font);
        e.height = static_cast<int>(size * 20);
        bool has_text = false;
        for (std::size_t k = 6; k < t.size(); ++k) {
            // A quoted token gives an empty word here and so matches no option: "html" in quotes
            // is the field's text.
            const std::string& o = t[k].quoted ? std::string() : t[k].text;
            // Empty when the option is the last token; used in messages and to look up the
            // alignment. Options that need a value check that it exists on their own.
            const std::string value = k + 1 < t.size() ? t[k + 1].text : "";
            uint32_t rgba = 0;
            if (o == "html") {
                e.html = true;
            } else if (o == "wrap") {
                e.word_wrap = true;
            } else if (o == "multiline") {
                e.multiline = true;
            } else if (o == "color") {
                if (k + 1 >= t.size() || !to_hex(t[k + 1], 8, &rgba))
                    return fail(line.number, "bad text colour '" + cli::shown(value) + "' (color <RRGGBBAA>)");
                e.color = rgba_of(rgba);
                // Skips the value just used; the loop's step skips the option itself.
                ++k;
            } else if (o == "align") {
                static const std::map<std::string, swfwriter::EditText::Align> aligns = {
                    {"left", swfwriter::EditText::LEFT},
                    {"right", swfwriter::EditText::RIGHT},
                    {"center", swfwriter::EditText::CENTER},
                    {"justify", swfwriter::EditText::JUSTIFY}};
                const auto a = k + 1 < t.size() && !t[k + 1].quoted ? aligns.find(value) : aligns.end();
                if (a == aligns.end())
                    return fail(line.number,
                                "bad alignment '" + cli::shown(value) + "' (left, center, right or justify)");
                e.align = a->second;
                // The record holds alignment, margins, indent and leading as one optional block,
                // so setting any of them must raise this flag.
                e.has_layout = true;
                ++k;
            } else if (o == "margins") {
                long left = 0, right = 0;
                if (k + 2 >= t.size() || !to_int(t[k + 1], 0, MAX_MARGIN, &left) ||
                    !to_int(t[k + 2], 0, MAX_MARGIN, &right))
                    return fail(line.number, "margins <left px> <right px>, each 0 to " + std::to_string(MAX_MARGIN));
                e.left_margin = static_cast<int>(left * 20);
                e.right_margin = static_cast<int>(right * 20);
                e.has_layout = true;
                // Two values were used, left and right.
                k += 2;
            } else if (o == "indent" || o == "leading") {
                // Both take one signed value with the same limits, and the option's word selects
                // the member that receives it: indent -2 stores -40 twips.
                long v = 0;
                if (k + 1 >= t.size() || !to_int(t[k + 1], -MAX_SPACING, MAX_SPACING, &v))
                    return fail(line.number,
                                o + " <px>, " + std::to_string(-MAX_SPACING) + " to " + std::to_string(MAX_SPACING));
                (o == "indent" ? e.indent : e.leading) = static_cast<int>(v * 20);
                e.has_layout = true;
                ++k;
            } else if (t[k].quoted && !has_text) {
                e.text = t[k].text;
                // A flag and not a test of e.text, so that a second string is refused even after
                // an empty first one.
                has_text = true;
            } else {
                return fail(line.number, "bad text option '" + cli::shown(t[k].text) + "'");
            }
        }
        current().add(kxswf::TAG_DEFINE_EDIT_TEXT, swfwriter::define_edit_text(e));
        return true;
    }

    bool place(const Line& line)
    {
        const std::vector<Token>& t = line.tokens;
        long id = 0, depth = 0;
        if (t.size() < 3 || !to_int(t[1], 1, 65535, &id) || !m_ids.count(id) || !to_int(t[2], 1, 65535, &depth))
            return fail(line.number, "place <defined id> <depth> [name <n>] [at <x> <y>]");
        const auto earlier = m_stack.back().placed.find(depth);
        if (earlier != m_stack.back().placed.end())
            return fail(line.number, "depth " + std::to_string(depth) + " is taken in this frame already (line " +
                                         std::to_string(earlier->second) + "): remove it first, or move it");
        // Recorded with its line, so that a second placement at this depth can name the first.
        m_stack.back().placed[depth] = line.number;
        swfwriter::Placement p;
        p.id = static_cast<int>(id);
        p.depth = static_cast<int>(depth);
        // The loop has no step of its own: each option moves k past itself and its values, two
        // tokens for a name and three for a position.
        for (std::size_t k = 3; k < t.size();) {
            if (t[k].text == "name" && k + 1 < t.size() && !t[k + 1].text.empty()) {
                p.name = t[k + 1].text;
                name(p.name);
                k += 2;
            } else if (t[k].text == "at" && k + 2 < t.size()) {
                long x = 0, y = 0;
                if (!to_int(t[k + 1], -MAX_PIXELS, MAX_PIXELS, &x) || !to_int(t[k + 2], -MAX_PIXELS, MAX_PIXELS, &y))
                    return fail(line.number, "bad position");
                // Without 'at' the placement is written with no matrix set.
                p.has_matrix = true;
                p.matrix.tx = static_cast<int32_t>(x * 20);
                p.matrix.ty = static_cast<int32_t>(y * 20);
                k += 3;
            } else {
                return fail(line.number, "bad placement option '" + cli::shown(t[k].text) + "'");
            }
        }
        // The version comes from the bottom of the stack, because 'movie' sets it there only; a
        // sprite's own timeline keeps the default.
        current().add(kxswf::TAG_PLACE_OBJECT2,
                      swfwriter::place_object_2(p, kxswf::TAG_PLACE_OBJECT2, m_stack.front().timeline.version));
        return true;
    }

    // The character at the depth keeps its instance (its name, its script
    // members, a press on it) and only moves.
    bool move(const Line& line)
    {
        const std::vector<Token>& t = line.tokens;
        long depth = 0, x = 0, y = 0;
        if (t.size() != 5 || !to_int(t[1], 1, 65535, &depth) || t[2].text != "at" ||
            !to_int(t[3], -MAX_PIXELS, MAX_PIXELS, &x) || !to_int(t[4], -MAX_PIXELS, MAX_PIXELS, &y))
            return fail(line.number, "move <depth> at <x> <y>");
        swfwriter::Placement p;
        // No id is set: the tag addresses whatever stands at the depth. Whether anything does is
        // not checked, nor is the depth marked as placed.
        p.depth = static_cast<int>(depth);
        p.move = true;
        p.has_matrix = true;
        p.matrix.tx = static_cast<int32_t>(x * 20);
        p.matrix.ty = static_cast<int32_t>(y * 20);
        current().add(kxswf::TAG_PLACE_OBJECT2,
                      swfwriter::place_object_2(p, kxswf::TAG_PLACE_OBJECT2, m_stack.front().timeline.version));
        return true;
    }

    // Tries the kinds from narrow to wide: quoted string, 32-bit integer, fixed words, register,
    // and last a double. The order decides the type, so 5 is pushed as an integer and 5.0 as a
    // double.
    bool push_item(const Line& line, const Token& t, std::vector<Actions::Push>* items)
    {
        if (t.quoted) {
            items->push_back(Actions::Push::str(t.text));
            return true;
        }
        long v = 0;
        // A number too large for 32 bits is not an error: 3000000000 fails here and ends as a
        // double.
        if (to_int(t, INT32_MIN, INT32_MAX, &v)) {
            items->push_back(Actions::Push::integer(static_cast<int32_t>(v)));
            return true;
        }
        if (t.text == "true" || t.text == "false") {
            items->push_back(Actions::Push::boolean(t.text == "true"));
            return true;
        }
        if (t.text == "null") {
            items->push_back(Actions::Push::null());
            return true;
        }
        if (t.text == "undefined") {
            items->push_back(Actions::Push::undef());
            return true;
        }
        // r:3 is register 3. With a number outside 0 to 255 the token falls through to strtod,
        // which cannot read it, and is then reported as a bad item.
        if (t.text.compare(0, 2, "r:") == 0) {
            long r = 0;
            if (to_int(Token{t.text.substr(2), false}, 0, 255, &r)) {
                items->push_back(Actions::Push::reg(static_cast<int>(r)));
                return true;
            }
        }
        char* end = nullptr;
        // strtod takes more than plain decimals: 1e3 is 1000, and 0x10, which the integer test
        // refuses at the x, becomes the double 16.
        const double d = std::strtod(t.text.c_str(), &end);
        if (!t.text.empty() && *end == '\0') {
            items->push_back(Actions::Push::dbl(d));
            return true;
        }
        return fail(line.number, "bad push item '" + cli::shown(t.text) + "'");
    }

    // Assembles lines from *pos up to the end (or up to "endfunction" when
    // inside a function body).
    bool assemble(const std::vector<Line>& lines, std::size_t* pos, Actions* a, bool in_function, int nesting = 0)
    {
        if (nesting > MAX_NESTING)
            return fail(lines.empty() ? 0 : lines[0].number, "functions nested too deep");
        while (*pos < lines.size()) {
            // Steps past the line before handling it. pos is shared with the call for a function's
            // body, so when that returns the outer loop goes on right after 'endfunction'.
            const Line& line = lines[(*pos)++];
            const std::vector<Token>& t = line.tokens;
            const std::string& op = t[0].text;
            if (op == "endfunction") {
                if (!in_function)
                    return fail(line.number, "'endfunction' without 'function'");
                // The branches of this body are not checked here; the caller does that, as it
                // knows where they start in the list.
                return true;
            }
            auto plain = plain_ops().find(op);
            if (plain != plain_ops().end() && !t[0].quoted) {
                if (t.size() != 1)
                    return fail(line.number, "'" + op + "' takes nothing");
                a->op(plain->second);
            } else if (op == "push") {
                std::vector<Actions::Push> items;
                for (std::size_t k = 1; k < t.size(); ++k)
                    if (!push_item(line, t[k], &items))
                        return false;
                if (items.empty())
                    return fail(line.number, "push needs items");
                // All items of the line go into one push action, in the order written.
                a->push(items);
            } else if (op == "fscommand") {
                if (t.size() < 2 || t.size() > 3)
                    return fail(line.number, "fscommand \"<command>\" [\"<argument>\"]");
                name(t[1].text);
                a->get_url("FSCommand:" + t[1].text, t.size() == 3 ? t[2].text : "");
            } else if (op == "fscommand2") {
                if (t.size() != 2)
                    return fail(line.number, "fscommand2 \"<command>\"");
                name(t[1].text);
                // The argument is the value on the stack; the URL goes beneath it.
                a->push({Actions::Push::str("FSCommand:" + t[1].text)});
                // The value was on top and the URL has just been pushed over it; the swap puts the
                // value back on top.
                a->op(0x4D);
                a->get_url_2(0);
            } else if (op == "geturl") {
                if (t.size() != 3)
                    return fail(line.number, "geturl \"<url>\" \"<target>\"");
                a->get_url(t[1].text, t[2].text);
            } else if (op == "gotolabel") {
                // The label is not compared with the movie's labels, so a misspelt one is not
                // reported.
                if (t.size() != 2)
                    return fail(line.number, "gotolabel \"<label>\"");
                BitWriter w;
                w.string(t[1].text);
                a->op(0x8C, w.data());
            } else if (op == "storeregister") {
                long r = 0;
                if (t.size() != 2 || !to_int(t[1], 0, 255, &r))
                    return fail(line.number, "storeregister <n>");
                a->store_register(static_cast<int>(r));
            } else if (op == "mark" || op == "jump" || op == "if") {
                if (t.size() != 2 || t[1].text.empty())
                    return fail(line.number, op + " <label>");
                if (op == "mark") {
                    if (!m_marks.insert(t[1].text).second)
                        return fail(line.number, "mark '" + cli::shown(t[1].text) + "' used twice");
                    a->label(t[1].text);
                } else {
                    // Only noted for now, since the mark may come further down; check_branches
                    // looks once the body is complete.
                    m_branches.push_back({line.number, t[1].text});
                    if (op == "jump")
                        a->jump(t[1].text);
                    else
                        a->branch_if(t[1].text);
                }
            } else if (op == "function") {
                if (t.size() < 2)
                    return fail(line.number, "function <name> [params...]");
                std::vector<std::string> params;
                for (std::size_t k = 2; k < t.size(); ++k)
                    params.push_back(t[k].text);
                name(t[1].text);
                Actions body;
                // A function has marks of its own: the outer ones are set aside, the body starts
                // with none, and they return afterwards. A branch therefore cannot lead into or
                // out of a function, and both may use the same mark name.
                const std::set<std::string> outer_marks = m_marks;
                // The list of branches is shared, so its length tells where the body's own begin.
                // With two outer branches waiting and three added by the body, entries 2 to 4 are
                // checked and dropped, and the two remain.
                const std::size_t outer_branches = m_branches.size();
                m_marks.clear();
                if (!assemble(lines, pos, &body, true, nesting + 1))
                    return false;
                if (!check_branches(outer_branches))
                    return false;
                m_marks = outer_marks;
                // A name of "-" defines a function without a name.
                a->define_function(t[1].text == "-" ? "" : t[1].text, params, body);
                continue;
            } else {
                return fail(line.number, "unknown operation '" + cli::shown(op) + "'");
            }
        }
        // The lines ran out inside a body; the message gives the block's last line.
        if (in_function)
            return fail(lines.empty() ? 0 : lines.back().number, "'function' without 'endfunction'");
        return check_branches(0);
    }

    // Every branch since `from` names a mark of its own body.
    bool check_branches(std::size_t from)
    {
        // Relies on m_marks still holding the marks of the body that the branches came from, so it
        // must run before the outer marks are restored.
        for (std::size_t k = from; k < m_branches.size(); ++k)
            if (!m_marks.count(m_branches[k].second))
                return fail(m_branches[k].first, "no mark '" + cli::shown(m_branches[k].second) + "'");
        m_branches.resize(from);
        return true;
    }

    // Belongs to the caller, as does the error string, and may be null.
    Names* m_names;
    std::string* m_error;
    // The movie is at the front and the open timeline at the back; run puts the movie there before
    // the first statement.
    std::vector<Context> m_stack;
    std::set<long> m_ids;
    std::set<long> m_fonts;
    std::set<std::string> m_marks;
    // Each branch still to be checked: its line, for the message, and the mark it names.
    std::vector<std::pair<int, std::string>> m_branches;
};
} // namespace

bool Build(const std::string& description, swfwriter::Bytes* movie, Names* names, std::string* error)
{
    std::string ignored;
    // run writes one of its messages through the pointer without testing it, so a caller who wants
    // no message gets a string to throw away. names is filled as the text is read and may hold
    // entries even when the result is false.
    Builder b(names, error ? error : &ignored);
    return b.run(description, movie);
}

std::set<std::string> MissingNames(const Names& movie, const std::string& wanted, std::size_t* checked)
{
    std::set<std::string> missing;
    // Set before reading, so an empty list reports 0. It counts lines with a name, so a name
    // listed twice counts twice but appears once in the result.
    if (checked)
        *checked = 0;
    std::istringstream in(wanted);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t hash = line.find('#');
        // Here '#' starts a comment anywhere in the line, so a wanted name cannot contain one.
        if (hash != std::string::npos)
            line.erase(hash);
        const std::size_t a = line.find_first_not_of(" \t\r");
        if (a == std::string::npos)
            continue;
        const std::size_t b = line.find_last_not_of(" \t\r");
        // Trims the ends only and keeps inner blanks: "  goal kick  # note" asks for "goal kick".
        const std::string n = line.substr(a, b - a + 1);
        if (checked)
            ++*checked;
        if (!movie.names.count(n))
            missing.insert(n);
    }
    return missing;
}
} // namespace swfmake
