#ifndef QBX_TACKLE_ANIMS_H_INCLUDED
#define QBX_TACKLE_ANIMS_H_INCLUDED

#include <cstdint>

//! The two-player animations of a resolved tackle (library x 256 + clip):
//! row (outcome - 2) x 2 + variant for the outcomes 2 to 13, column the
//! impact sector 0 to 7. The carrier's and the tackler's rows pair up.
extern const int16_t OffenseTackleAnim[24][8];
extern const int16_t DefenceTackleAnim[24][8];

#endif
