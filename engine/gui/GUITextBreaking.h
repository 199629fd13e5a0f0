// Breaking a text into lines at whitespace to fit a width, as the static
// text and the edit box lay out their texts.
#ifndef VDR_GUI_TEXT_BREAKING_H_INCLUDED
#define VDR_GUI_TEXT_BREAKING_H_INCLUDED

#include <initializer_list>

#include "vdrArray.h"
#include "vdrString.h"

namespace vdr
{
namespace gui
{

class IGUIFont;

//! Fills lines (and starts, when given: each line's first index in the
//! text) from the text. Words go on a line while they fit the width when
//! wrap is set, a word wider than the width standing alone and never split;
//! the whitespace at a soft break is dropped. With hardBreaks a carriage
//! return or line feed ends the line and is kept as a space at its end;
//! without, it is a space. A carriage return followed by a line feed loses
//! the line feed from the text itself; the indices in follow that lie past
//! it move down with the text. Every text gives at least one line.
void breakTextIntoLines(core::stringw& text, IGUIFont* font, s32 width, bool wrap, bool hardBreaks,
                        core::array<core::stringw>& lines, core::array<s32>* starts,
                        std::initializer_list<s32*> follow = {});

} // namespace gui
} // namespace vdr

#endif
