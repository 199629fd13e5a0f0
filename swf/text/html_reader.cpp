// The HTML subset of text fields: paragraphs, font face, colour and size,
// bold, italic, underline and inline pictures.
#include <climits>
#include <cstdlib>
#include <cstring>

#include "edit_text_character.h"
#include "http_helper.h"
#include "vdrTypes.h"

namespace kxswf
{
namespace
{
// The leading decimal number, clamped to the int range.
int64_t leading_number(const char* s)
{
    // The limit is tested after each digit, so a long run of digits cannot overflow the 64-bit
    // value. Text that does not start with a digit gives 0.
    int64_t v = 0;
    while (*s >= '0' && *s <= '9') {
        v = v * 10 + (*s - '0');
        if (v > INT_MAX)
            return INT_MAX;
        ++s;
    }
    return v;
}

int clamp_int(int64_t v)
{
    return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
}

// A new font for a styled run: the top entry's font copied (name, metrics,
// styles), without outlines of its own.
smart_ptr<font> styled_copy(edit_text_character* field, const font* from)
{
    // Attribute entries share fonts by pointer, so a run that changes the name or style needs its
    // own copy; otherwise the enclosing runs would change with it.
    smart_ptr<font> f = new (swf::MEMHINT_DEFAULT) font(field->get_player());
    if (from)
        f->copy_from(from);
    return f;
}
} // namespace

// Hexadecimal digits are taken from the right, at most eight, so a short value fills the low
// channels first: "#FF8000" gives 255, 128, 0 and "#F0" gives 0, 0, 240. Bits above the low 24 are
// dropped and alpha is always 255.
rgba parse_html_color(const char* value)
{
    uint32_t c = 0;
    if (value[0] == '#') {
        const size_t n = std::strlen(value + 1);
        for (size_t i = 0; i < n && i < 8; ++i) {
            // A character that is no digit still takes its four bits.
            const int digit = hex_value(value[n - i]);
            c |= static_cast<uint32_t>(digit < 0 ? 0 : digit) << (4 * i);
        }
    } else {
        c = static_cast<uint32_t>(leading_number(value));
    }
    return rgba(static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c), 255);
}

// Plain and signed sizes count in steps of 20 units, percentages scale the current size. With a
// current size of 240, "12" gives 240, "+2" gives 280, "-1" gives 220 and "50%" gives 120. The
// percent sign is looked for first, so it wins over a leading sign. A plain value of 0 or without
// digits keeps the current size.
int parse_html_size(const char* value, int current)
{
    const bool sign = value[0] == '+' || value[0] == '-';
    const int64_t n = leading_number(sign ? value + 1 : value);
    if (std::strchr(value, '%'))
        return clamp_int(static_cast<int64_t>(current) * n / 100);
    if (value[0] == '+')
        return clamp_int(current + n * 20);
    if (value[0] == '-')
        return clamp_int(current - n * 20);
    return n > 0 ? clamp_int(n * 20) : current;
}

bool html_reader::parse_tag(tag_attributes& tag, const char* content)
{
    if (content[0] == '/')
        return false;
    // The name ends at the first space, or at a slash when there is no space, so "br/" is read as
    // "br".
    const char* end = std::strchr(content, ' ');
    if (!end)
        end = std::strchr(content, '/');
    if (!end)
        end = content + std::strlen(content);
    tag.set(kx_stringi("name"), kx_string(content, static_cast<int32_t>(end - content)));
    const char* at = content;
    while (const char* eq = std::strchr(at, '=')) {
        const char* name_start = eq;
        while (name_start > content && name_start[-1] != ' ')
            --name_start;
        // Whichever quote comes first opens the value and only the same kind closes it, so a
        // double-quoted value may contain an apostrophe.
        const char* dq = std::strchr(eq, '"');
        const char* sq = std::strchr(eq, '\'');
        const char* quote = !dq ? sq : (!sq ? dq : (dq < sq ? dq : sq));
        if (!quote)
            return false;
        const char* close = std::strchr(quote + 1, *quote);
        // Attributes stored before a failure stay in the table, and parse uses them because it
        // ignores the result.
        if (!close)
            return false;
        tag.set(kx_stringi(kx_string(name_start, static_cast<int32_t>(eq - name_start))),
                kx_string(quote + 1, static_cast<int32_t>(close - quote - 1)));
        // Going on behind the closing quote keeps an equals sign inside a value from being read as
        // another attribute.
        at = close + 1;
    }
    return true;
}

// Keeps a stack of attributes: the field's own format lies at the bottom, font, b, i and u push a
// changed copy of the top, and each text run is appended with the top entry. A closing tag pops
// one entry but never the bottom one, so there is always a top to read.
void html_reader::parse(edit_text_character* field)
{
    // The scan points into the field's own string, so nothing called from the loop may change
    // m_text.
    const kx_string& text = field->m_text;
    if (text.length() == 0)
        return;
    edit_text_character::text_attributes base;
    base.m_font = field->m_font;
    base.m_size = vdr::core::sat_cast<int>(field->m_text_height);
    base.m_color = field->m_color;
    m_attributes.push_back(base);
    bool seen_paragraph = false;
    const char* s = text.c_str();
    const char* p = s;
    while (*p) {
        if (*p == '<') {
            const char* close = std::strchr(p + 1, '>');
            // A '<' without a later '>' ends the scan: the text before it is already appended, the
            // rest is left out.
            if (!close)
                break;
            if (p[1] == '/') {
                if (m_attributes.size() > 1)
                    m_attributes.resize(m_attributes.size() - 1);
                p = close + 1;
                continue;
            }
            // Tag contents of any length are read whole.
            const kx_string content(p + 1, static_cast<int32_t>(close - p - 1));
            tag_attributes tag;
            parse_tag(tag, content.c_str());
            kx_string name;
            tag.get(kx_stringi("name"), &name);
            edit_text_character::text_attributes top = m_attributes[m_attributes.size() - 1];
            bool push = false;
            kx_string value;
            if (name == "p") {
                // The break goes in front of the second and later paragraphs, so a single
                // paragraph gets no empty line.
                if (seen_paragraph)
                    field->append_text(kx_string("\n"), top, true);
                seen_paragraph = true;
            } else if (name == "font") {
                if (tag.get(kx_stringi("face"), &value)) {
                    top.m_font = styled_copy(field, top.m_font.get_ptr());
                    top.m_font->set_name(value.c_str());
                }
                if (tag.get(kx_stringi("color"), &value) && value.length() > 0)
                    top.m_color = parse_html_color(value.c_str());
                if (tag.get(kx_stringi("size"), &value))
                    top.m_size = parse_html_size(value.c_str(), top.m_size);
                // Pushed even when no attribute was found, so that the closing tag has an entry of
                // its own to pop.
                push = true;
            } else if (name == "b" || name == "i") {
                top.m_font = styled_copy(field, top.m_font.get_ptr());
                if (name == "b")
                    top.m_font->m_bold = true;
                else
                    top.m_font->m_italic = true;
                push = true;
            } else if (name == "u") {
                top.m_underline = true;
                push = true;
            } else if (name == "img") {
                kx_string src, width, height;
                tag.get(kx_stringi("src"), &src);
                tag.get(kx_stringi("width"), &width);
                tag.get(kx_stringi("height"), &height);
                // Only the leading digits count, so "32px" gives 32.
                field->append_image(src, static_cast<int>(leading_number(width.c_str())),
                                    static_cast<int>(leading_number(height.c_str())));
            }
            // Nesting beyond the cap pushes nothing more.
            if (push && m_attributes.size() < MAX_DEPTH)
                m_attributes.push_back(top);
            p = close + 1;
            continue;
        }
        const char* next = std::strchr(p, '<');
        const int32_t length = next ? static_cast<int32_t>(next - p) : static_cast<int32_t>(std::strlen(p));
        field->append_text(kx_string(p, length), m_attributes[m_attributes.size() - 1], true);
        if (!next)
            break;
        p = next;
    }
    // Both ways out of the loop come through here; the next parse relies on an empty stack to
    // place its base entry at the bottom.
    m_attributes.resize(0);
}
} // namespace kxswf
