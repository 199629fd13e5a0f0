#include "character_def.h"

#include "player.h"

namespace kxswf
{
character_def::character_def(player* p) : m_id(-1)
{
    if (p)
        m_player = p;
}

character_def::~character_def()
{
}
} // namespace kxswf
