/*
 * Draws take scripted values in order, then fall back to std::rand; both sources are counted, and
 * Set and Clear restart the position and the count.
 */
#include "GameRand.h"

#include <cstdlib>

namespace
{
std::vector<int> s_script;
std::size_t s_next = 0;
std::size_t s_drawn = 0;
} // namespace

int GameRand()
{
    ++s_drawn;
    if (s_next < s_script.size())
        return s_script[s_next++];
    return std::rand();
}

namespace GameRandScript
{
void Set(const std::vector<int>& values)
{
    s_script = values;
    s_next = 0;
    s_drawn = 0;
}

void Clear()
{
    s_script.clear();
    s_next = 0;
    s_drawn = 0;
}

std::size_t Drawn()
{
    return s_drawn;
}
} // namespace GameRandScript
