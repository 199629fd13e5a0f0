#ifndef QBX_CATCHING_ACTION_H_INCLUDED
#define QBX_CATCHING_ACTION_H_INCLUDED

#include <cstdint>

//! One catching action: the frame at which the hands meet the ball, the
//! frames of the short and the long branch, the distance from the catch
//! point at which the action is played, and how far beyond the catch point
//! the covering defender stands for the short and the long branch.
struct CatchingActionData
{
    int16_t catchFrame;
    int16_t shortFrame;
    int32_t longFrame;
    float reach;
    float shortOffset;
    float longOffset;

    static constexpr int32_t COUNT = 19;
    static const CatchingActionData s_table[COUNT];
    //! The ball's aim height of the receiver's catching actions 0 to 4.
    static const float s_catchHeight[5];
    //! The row of an action: action + 5 when standing or from action 6 on.
    static int32_t Row(int32_t action, bool standing) { return (standing || action >= 6) ? action + 5 : action; }
};

//! The description of a quick-time-event action handed to a behaviour state.
struct __catchingActionStruct
{
    int16_t action = 0;
    int16_t impactSector = -1;
    int16_t side = 0;
    bool shortBranch = false;
    int16_t branchFrames = 0;
    bool standing = false;
};

#endif
