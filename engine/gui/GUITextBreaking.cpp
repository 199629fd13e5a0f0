/*
 * Splits a text into lines in one pass, gathering a word and the whitespace before it separately
 * until it is known whether both fit on the current line. The end of a word triggers the fit test,
 * and a hard break or the end of the text flushes what is left. Lines and their start indices are
 * appended in step, so entries already in the arrays stay.
 */
#include "GUITextBreaking.h"

#include "IGUIFont.h"

namespace vdr
{
namespace gui
{

void breakTextIntoLines(core::stringw& text, IGUIFont* font, s32 width, bool wrap, bool hardBreaks,
                        core::array<core::stringw>& lines, core::array<s32>* starts, std::initializer_list<s32*> follow)
{
    core::stringw line;
    core::stringw word;
    core::stringw whitespace;
    s32 lineLength = 0;
    s32 lineBegin = 0;
    s32 wordBegin = 0;

    auto pushLine = [&]() {
        lines.push_back(line);
        if (starts)
            starts->push_back(lineBegin);
    };

    // The size is read anew each round because the loop may erase characters from the text.
    for (s32 i = 0; i < static_cast<s32>(text.size()); ++i) {
        wchar_t c = text[i];
        bool hardBreak = false;
        if (c == L'\r') {
            hardBreak = true;
            if (i + 1 < static_cast<s32>(text.size()) && text[i + 1] == L'\n') {
                // A CR LF pair becomes a lone CR.
                text.erase(static_cast<u32>(i + 1));
                for (s32* index : follow)
                    if (*index > i + 1)
                        --*index;
            }
            c = L' ';
        } else if (c == L'\n') {
            hardBreak = true;
            c = L' ';
        }
        hardBreak = hardBreak && hardBreaks;

        const bool isWhitespace = c == L' ' || c == 0;
        if (!isWhitespace) {
            if (word.empty())
                wordBegin = i;
            word.append(c);
            // The last character has no whitespace after it, so it falls through to have its word
            // placed.
            if (i + 1 < static_cast<s32>(text.size()))
                continue;
        }

        if (!word.empty()) {
            const s32 whiteWidth = font->getDimension(whitespace.c_str()).Width;
            const s32 wordWidth = font->getDimension(word.c_str()).Width;
            // A line that fills the width exactly still fits: 40 + 5 + 25 stays within 70, while
            // 40 + 5 + 30 breaks.
            if (wrap && lineLength + whiteWidth + wordWidth > width) {
                // A soft break drops the whitespace; a word is never split.
                pushLine();
                lineBegin = wordBegin;
                line = word;
                lineLength = wordWidth;
            } else {
                line += whitespace;
                line += word;
                lineLength += whiteWidth + wordWidth;
            }
            word = L"";
            whitespace = L"";
        }

        if (isWhitespace)
            whitespace.append(c);

        if (hardBreak) {
            line += whitespace;
            line += word;
            pushLine();
            // Any line feed of a pair is gone by now, so the next line starts right after the
            // break: "ab\r\ncd" has become "ab\rcd", and the second line starts at 3.
            lineBegin = i + 1;
            line = L"";
            word = L"";
            whitespace = L"";
            lineLength = 0;
        }
    }
    // Whitespace at the very end is kept, and a text that ends in a hard break gets an empty last
    // line.
    line += whitespace;
    line += word;
    pushLine();
}

} // namespace gui
} // namespace vdr
