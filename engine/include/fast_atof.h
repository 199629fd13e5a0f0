#ifndef VDR_FAST_ATOF_H_INCLUDED
#define VDR_FAST_ATOF_H_INCLUDED

#include "vdrTypes.h"

namespace vdr
{
namespace core
{

//! Entry 0 is 0, entry k is 10 to the power -k.
extern const f32 fast_atof_table[16];

//! The engine's one text-to-float reader: an optional '-', decimal digits,
//! a '.' and a fraction, and an exponent: 'e' or 'E', an optional '+' or '-'
//! and digits (a letter without digits after it ends the number). No leading
//! '+', no white space. Digit runs accumulate in 32 bits and wrap; only the
//! first nine fraction digits count.
//! Returns the position just after the last character used.
const c8* fast_atof_move(const c8* in, f32& out);

//! As above, over text that ends at `end` (no NUL needed): nothing at or
//! past `end` is read.
const c8* fast_atof_move(const c8* in, const c8* end, f32& out);

//! The value of the text, read as fast_atof_move reads it.
f32 fast_atof(const c8* in);

} // namespace core
} // namespace vdr

#endif
