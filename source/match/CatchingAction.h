#ifndef QBX_CATCHING_ACTION_H_INCLUDED
#define QBX_CATCHING_ACTION_H_INCLUDED

#include <cstdint>

//! One catching action: its lead time, the defender's action for the two
//! branch sides, and his distance from the catch point on each side.
struct CatchingActionData
{
    int16_t leadFrames;
    int16_t defenderFramesSide1;
    int32_t defenderFramesSide0;
    float distanceSide1;
    float distanceSide0;
    float third;

    static constexpr int32_t COUNT = 19;
    static const CatchingActionData s_table[COUNT];
    //! The ball's aim height of the receiver's catching actions 0 to 4.
    static const float s_catchHeight[5];
};

//! The description of a quick-time-event action handed to a behaviour state.
struct __catchingActionStruct
{
    int16_t action = 0;
    int16_t sector = -1;
    int16_t side = 0;
    bool branch = false;
    int16_t frames = 0;
    bool shortPass = false;
};

#endif
