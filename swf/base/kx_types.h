#ifndef KXSWF_KX_TYPES_H_INCLUDED
#define KXSWF_KX_TYPES_H_INCLUDED

namespace kxswf
{
//! True on a little-endian processor, which the player's byte handling assumes.
bool kx_types_validate();
} // namespace kxswf

#endif
