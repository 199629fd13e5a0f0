#include "SCollada.h"

namespace vdr
{
namespace collada
{

const c8* const SCollada::VERSION = "0,0,0,257";

E_TRACK_OPERATIONS getTrackOperations(u32 channelType)
{
    static const u8 byType[SChannel::TYPE_COUNT] = {
        ETO_NONE,
        ETO_POSITION,        // 1
        ETO_POSITION_X,      // 2
        ETO_POSITION_Y,      // 3
        ETO_POSITION_Z,      // 4
        ETO_QUATERNION,      // 5
        ETO_NONE,            // 6
        ETO_NONE,            // 7
        ETO_NONE,            // 8
        ETO_QUATERNION_ANGLE, // 9
        ETO_VECTOR3D,        // 10
        ETO_NONE,            // 11
        ETO_NONE,            // 12
        ETO_NONE,            // 13
        ETO_NONE,            // 14
        ETO_OFFSET_U,        // 15
        ETO_OFFSET_V,        // 16
        ETO_WEIGHT,          // 17
        ETO_NONE,            // 18
        ETO_LIGHT_COLOR,     // 19
        ETO_NONE,            // 20
        ETO_NONE,            // 21
        ETO_NONE,            // 22
        ETO_VISIBILITY,      // 23
        ETO_LIGHT_COLOR4,    // 24
        ETO_TRANSPARENCY,    // 25
        ETO_NONE,            // 26
        ETO_FLOAT,           // 27
        ETO_FLOAT,           // 28
        ETO_FLOAT,           // 29
        ETO_FLOAT,           // 30
        ETO_FLOAT,           // 31
        ETO_VECTOR3D,        // 32
        ETO_FLOAT,           // 33
        ETO_FLOAT,           // 34
        ETO_FLOAT,           // 35
        ETO_FLOAT,           // 36
        ETO_FLOAT,           // 37
        ETO_VECTOR3D,        // 38
        ETO_FLOAT,           // 39
        ETO_FLOAT,           // 40
        ETO_FLOAT,           // 41
        ETO_FLOAT,           // 42
        ETO_FLOAT,           // 43
        ETO_FLOAT,           // 44
        ETO_FLOAT,           // 45
        ETO_NONE,            // 46
        ETO_ROTATE_UV,       // 47
    };
    return channelType < SChannel::TYPE_COUNT ? static_cast<E_TRACK_OPERATIONS>(byType[channelType]) : ETO_NONE;
}

} // namespace collada
} // namespace vdr
