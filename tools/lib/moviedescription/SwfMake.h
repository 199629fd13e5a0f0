// Builds an SWF movie from a text description: fonts, rectangle shapes,
// text fields, sprites with frame labels and named instances, exports, and
// ActionScript 2 bytecode from a small assembler. The description is one
// statement per line ('#' starts a comment):
//
//   movie <width px> <height px> [rate <fps>] [version <n>]
//   background <RRGGBB>
//   font <id> <name>
//   rect <id> <width px> <height px> <RRGGBBAA>
//   gradient <id> <width px> <height px> <top RRGGBBAA> <bottom RRGGBBAA>
//        (a rectangle shaded from its top edge to its bottom one)
//   circle <id> <diameter px> <RRGGBBAA>  (in the square from 0, 0)
//   text <id> <width px> <height px> <font id> <size px> [options] ["initial text"]
//        options, in any order: html; color <RRGGBBAA> (black without);
//        wrap (long lines break at spaces); multiline (broken and wrapped
//        lines stack down from the top); align left|center|right|justify;
//        margins <left px> <right px>; indent <px> (the first line's, may
//        be negative); leading <px> (added between lines, may be
//        negative). Any of the last four writes the field's layout record
//        (the others 0, left aligned).
//   sprite <id>            ... end    (its own timeline; no definition inside)
//   place <id> <depth> [name <instance>] [at <x px> <y px>]
//        (one placement a depth in a frame, unless removed in between)
//   move <depth> at <x px> <y px>   (the character at the depth, same instance)
//   remove <depth>
//   label <frame label>
//   frame                  (ends the current frame)
//   actions                ... end    (the frame's script, see below)
//   export <id> <name>
//
// Script lines: an operation name (stop, play, add2, getmember, callmethod,
// ... see the table in SwfMake.cpp); push <items> (quoted strings, integers,
// decimals, true, false, null, undefined, r:<register>); fscommand
// "<command>" "<argument>"; fscommand2 "<command>" (its argument the value
// on the stack); gotolabel "<label>"; geturl "<url>" "<target>";
// storeregister <n>; function <name> [params...] ... endfunction; mark <l>,
// jump <l>, if <l>.
#ifndef QBX_SWFMAKE_H_INCLUDED
#define QBX_SWFMAKE_H_INCLUDED

#include <set>
#include <string>

#include "lib/swfwriter/SwfWriter.h"

namespace swfmake
{
//! Everything a movie built from a description names: instance names, frame
//! labels, exports, script function names and FSCommand commands.
struct Names
{
    std::set<std::string> names;
};

//! Builds the movie (an uncompressed file). False with a message naming the
//! line on the first error; the outputs may be null.
bool Build(const std::string& description, swfwriter::Bytes* movie, Names* names, std::string* error);

//! The names of `wanted` (one per line, '#' comments) that the movie lacks;
//! names compare with case. `checked`, when given, counts the names of `wanted`.
std::set<std::string> MissingNames(const Names& movie, const std::string& wanted, std::size_t* checked = nullptr);
} // namespace swfmake

#endif
