// Where two players meet: the sector of the impact and the side a player
// comes from.
#include "Tackle.h"

#include <cmath>

#include "Player.h"

using vdr::core::vector3df;

namespace
{
constexpr float RAD_TO_DEG = 57.29577951308232f;
} // namespace

void Tackle::CalculImpactAngle()
{
    if (!m_pOffPlayer || !m_pDefPlayer)
        return;
    const vector3df c = m_vContactPoint;
    const vector3df o = m_pOffPlayer->m_vPosition;
    const vector3df d = m_pDefPlayer->m_vPosition;
    auto deg360 = [](float rad) {
        float a = rad * RAD_TO_DEG;
        return a < 0 ? a + 360.0f : a;
    };
    const float a = deg360(std::atan2(o.X - c.X, o.Z - c.Z));
    const float b = deg360(std::atan2(d.X - c.X, d.Z - c.Z));
    // Adding 360 keeps the value positive, so the cast rounds down, and the extra 22.5 centres
    // sector 0 on the offence player's bearing: with a at 350 and b at 10, 42.5 / 45 gives sector
    // 0.
    const int32_t m = static_cast<int32_t>((b - a + 360.0f + 22.5f) / 45.0f);
    m_impactSector = m % 8;
}

bool Tackle::GetIncomingSide(const vector3df& a, const vector3df& b, float direction)
{
    // Equal X counts as true for a positive direction and false otherwise.
    return direction > 0 ? a.X >= b.X : a.X < b.X;
}
