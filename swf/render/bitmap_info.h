#ifndef KXSWF_BITMAP_INFO_H_INCLUDED
#define KXSWF_BITMAP_INFO_H_INCLUDED

#include "ref_counted.h"

namespace kxswf
{
//! The render handler's bitmap: what a movie's bitmap list holds.
class bitmap_info : public ref_counted
{
};
} // namespace kxswf

#endif
