#ifndef KXSWF_ABC_DEF_H_INCLUDED
#define KXSWF_ABC_DEF_H_INCLUDED

#include "ref_counted.h"

namespace kxswf
{
//! An ActionScript 3 block as a movie definition holds it.
class abc_def : public ref_counted
{};
} // namespace kxswf

#endif
