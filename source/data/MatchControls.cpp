/*
 * Turns a row of the loaded button table into a rectangle with ordered edges and tests points
 * against it.
 */
#include "MatchControls.h"

#include <algorithm>

#include "Arrays.h"

namespace MatchControls
{
bool RowRect(int32_t row, SpriteRect& out)
{
    if (row < 0 || static_cast<uint32_t>(row) >= Arrays::Bouttons::COUNT)
        return false;
    const Structs::Boutton& b = Arrays::Bouttons::members[row];
    out.left = std::min<int32_t>(b.xA, b.xB);
    out.right = std::max<int32_t>(b.xA, b.xB);
    out.top = std::min<int32_t>(b.yA, b.yB);
    out.bottom = std::max<int32_t>(b.yA, b.yB);
    return true;
}

bool InRow(int32_t row, int32_t x, int32_t y)
{
    SpriteRect r;
    // RowRect leaves r unwritten when it fails, so contains may run only after it succeeds.
    return RowRect(row, r) && r.contains(x, y);
}
} // namespace MatchControls
