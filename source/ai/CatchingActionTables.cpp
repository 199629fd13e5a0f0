/*
 * Finds the animation ids for a catching action. One path folds the action and its standing flag
 * into a table row, which serves both the shared data table and the action animations; the other
 * goes straight from action and impact sector to a branch animation.
 */
#include "CatchingActionTables.h"

namespace
{
const int16_t CatchingActionAnim[2][CatchingActionData::COUNT] = {
    {273, 529, 785, 1041, 1323, 275, 531, 787, 1043, 1289, 0, 1334, 1331, 1323, 1323, 0, 1329, 1325, 1281},
    {274, 530, 786, 1042, 1324, 256, 512, 768, 1024, 1290, 0, 1334, 1331, 1324, 1324, 0, 1330, 1328, 1284}};

// Rows are the actions 0 to 4, columns the impact sectors. Only side 0 is stored, because the
// mirrored clip is the next id: action 2, sector 3 on side 1 gives 771 + 1 = 772, clip 4 of
// library 3.
const int16_t BranchShortActionAnim[5][8] = {{265, 263, 261, 259, 257, 271, 269, 267},
                                             {521, 519, 517, 515, 513, 527, 525, 523},
                                             {777, 775, 773, 771, 769, 783, 781, 779},
                                             {1033, 1031, 1029, 1027, 1025, 1039, 1037, 1035},
                                             {1299, 1297, 1295, 1293, 1291, 1305, 1303, 1301}};

const int16_t BranchLongActionAnim[8] = {1315, 1313, 1311, 1309, 1307, 1321, 1319, 1317};
const int16_t BranchLongRightActionAnim[8] = {1316, 1314, 1312, 1310, 1308, 1322, 1320, 1318};

constexpr int32_t EMPTY_ROW = 15;
} // namespace

namespace CatchingActionTables
{
int32_t RowIndex(const __catchingActionStruct& action)
{
    const int32_t row = CatchingActionData::Row(action.action, action.standing);
    return (action.action < 0 || row >= CatchingActionData::COUNT) ? EMPTY_ROW : row;
}

const CatchingActionData& RowOf(const __catchingActionStruct& action)
{
    return CatchingActionData::s_table[RowIndex(action)];
}

int32_t ActionAnim(int32_t side, int32_t row)
{
    // A bad row gives 0, the mark for no animation, while BranchAnim answers -1, so callers must
    // test each in its own way.
    if (row < 0 || row >= CatchingActionData::COUNT)
        return 0;
    return CatchingActionAnim[side == 1 ? 1 : 0][row];
}

int32_t BranchAnim(const __catchingActionStruct& action)
{
    const int32_t a = action.action;
    const int32_t s = action.impactSector;
    if (a < 0 || a > 4 || s < 0 || s > 7)
        return -1;
    if (action.shortBranch)
        return BranchShortActionAnim[a][s] + (action.side == 1 ? 1 : 0);
    // The long branch depends on side and sector alone; the action only has to pass the range
    // test.
    return action.side == 1 ? BranchLongRightActionAnim[s] : BranchLongActionAnim[s];
}
} // namespace CatchingActionTables
