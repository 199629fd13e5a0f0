#ifndef QBX_CATCHING_ACTION_TABLES_H_INCLUDED
#define QBX_CATCHING_ACTION_TABLES_H_INCLUDED

#include <cstdint>

#include "match/CatchingAction.h"

//! The animations of the catching quick-time events, shared by both sides'
//! states. Ids are library index x 256 + clip index; 0 marks no animation.
namespace CatchingActionTables
{
//! One frame of an action animation, ms.
constexpr float FRAME_MS = 33.3333f;

//! The table row of an action record; the all-zero row 15 for an action
//! outside the table.
const CatchingActionData& RowOf(const __catchingActionStruct& action);
int32_t RowIndex(const __catchingActionStruct& action);
//! The action animation of a row for a side (0, or 1 mirrored).
int32_t ActionAnim(int32_t side, int32_t row);
//! The branch animation of actions 0 to 4 by impact sector; -1 otherwise.
int32_t BranchAnim(const __catchingActionStruct& action);
} // namespace CatchingActionTables

#endif
