#include "SCollada.h"

namespace vdr
{
namespace collada
{

const c8* const SCollada::VERSION = "0,0,0,257";

namespace
{

//! What each channel type is animated with: the shared track kind and the
//! bytes of one key in the value source (0: no track reads the keys).
struct STrackType
{
    u8 Kind;
    u8 KeySize;
};

const STrackType TrackTypes[SChannel::TYPE_COUNT] = {
    {ETO_NONE, 0},
    {ETO_POSITION, 12},        // 1
    {ETO_POSITION_X, 4},       // 2
    {ETO_POSITION_Y, 4},       // 3
    {ETO_POSITION_Z, 4},       // 4
    {ETO_QUATERNION, 16},      // 5
    {ETO_NONE, 0},             // 6
    {ETO_NONE, 0},             // 7
    {ETO_NONE, 0},             // 8
    {ETO_QUATERNION_ANGLE, 4}, // 9
    {ETO_VECTOR3D, 12},        // 10
    {ETO_NONE, 4},             // 11: scale x, y and z have per-animation tracks only
    {ETO_NONE, 4},             // 12
    {ETO_NONE, 4},             // 13
    {ETO_NONE, 0},             // 14
    {ETO_OFFSET_U, 4},         // 15
    {ETO_OFFSET_V, 4},         // 16
    {ETO_WEIGHT, 4},           // 17
    {ETO_NONE, 4},             // 18: texture slots, per-animation track only
    {ETO_LIGHT_COLOR, 3},      // 19
    {ETO_NONE, 0},             // 20
    {ETO_NONE, 0},             // 21
    {ETO_NONE, 0},             // 22
    {ETO_VISIBILITY, 4},       // 23
    {ETO_LIGHT_COLOR4, 4},     // 24
    {ETO_TRANSPARENCY, 4},     // 25
    {ETO_NONE, 0},             // 26
    {ETO_FLOAT, 4},            // 27
    {ETO_FLOAT, 4},            // 28
    {ETO_FLOAT, 4},            // 29
    {ETO_FLOAT, 4},            // 30
    {ETO_FLOAT, 4},            // 31
    {ETO_VECTOR3D, 12},        // 32
    {ETO_FLOAT, 4},            // 33
    {ETO_FLOAT, 4},            // 34
    {ETO_FLOAT, 4},            // 35
    {ETO_FLOAT, 4},            // 36
    {ETO_FLOAT, 4},            // 37
    {ETO_VECTOR3D, 12},        // 38
    {ETO_FLOAT, 4},            // 39
    {ETO_FLOAT, 4},            // 40
    {ETO_FLOAT, 4},            // 41
    {ETO_FLOAT, 4},            // 42
    {ETO_FLOAT, 4},            // 43
    {ETO_FLOAT, 4},            // 44
    {ETO_FLOAT, 4},            // 45
    {ETO_NONE, 4},             // 46: ambient colour, per-animation track only
    {ETO_ROTATE_UV, 4},        // 47
};

} // namespace

E_TRACK_OPERATIONS getTrackOperations(u32 channelType)
{
    return channelType < SChannel::TYPE_COUNT ? static_cast<E_TRACK_OPERATIONS>(TrackTypes[channelType].Kind)
                                              : ETO_NONE;
}

u32 getKeySize(u32 channelType)
{
    return channelType < SChannel::TYPE_COUNT ? TrackTypes[channelType].KeySize : 0;
}

} // namespace collada
} // namespace vdr
