#ifndef QBX_GAME_RAND_H_INCLUDED
#define QBX_GAME_RAND_H_INCLUDED

#include <cstddef>
#include <vector>

//! The simulation's one random source, with rand() semantics (0 to RAND_MAX),
//! main thread only. The number and order of the draws of every operation are
//! part of its behaviour, so tests can script the values drawn.
int GameRand();

namespace GameRandScript
{
//! The next draws answer these values, in order; rand() again after them.
void Set(const std::vector<int>& values);
//! Drops what is left of a script.
void Clear();
//! How many draws were taken since the last Set or Clear.
std::size_t Drawn();
} // namespace GameRandScript

#endif
