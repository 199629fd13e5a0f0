#ifndef VDR_E_SCENE_NODE_TYPES_H_INCLUDED
#define VDR_E_SCENE_NODE_TYPES_H_INCLUDED

#include "vdrTypes.h"

namespace vdr
{
namespace scene
{

//! Four characters packed into 32 bits, the first one in the lowest byte.
#define MAKE_VDR_ID(c0, c1, c2, c3)                                                                                    \
    (static_cast<vdr::u32>(static_cast<vdr::u8>(c0)) | (static_cast<vdr::u32>(static_cast<vdr::u8>(c1)) << 8) |        \
     (static_cast<vdr::u32>(static_cast<vdr::u8>(c2)) << 16) |                                                         \
     (static_cast<vdr::u32>(static_cast<vdr::u8>(c3)) << 24))

//! The type code a node reports through getType.
enum ESCENE_NODE_TYPE
{
    ESNT_SCENE_MANAGER = MAKE_VDR_ID('s', 'm', 'g', 'r'),
    ESNT_UNKNOWN = MAKE_VDR_ID('u', 'n', 'k', 'n'),
    ESNT_CAMERA = MAKE_VDR_ID('c', 'a', 'm', '_'),
    ESNT_CAMERA_TARGET_TRACKER = MAKE_VDR_ID('c', 'a', 'm', 'T'),
    ESNT_EMPTY = MAKE_VDR_ID('e', 'm', 't', 'y'),
    ESNT_DUMMY_TRANSFORMATION = MAKE_VDR_ID('d', 'm', 'm', 'y'),
    ESNT_MESH = MAKE_VDR_ID('m', 'e', 's', 'h'),
    ESNT_ANIMATED_MESH = MAKE_VDR_ID('a', 'm', 's', 'h'),
    ESNT_BILLBOARD = MAKE_VDR_ID('b', 'i', 'l', 'l'),
    ESNT_CUBE = MAKE_VDR_ID('c', 'u', 'b', 'e'),
    ESNT_SPHERE = MAKE_VDR_ID('s', 'p', 'h', 'r'),
    ESNT_SHADOW_VOLUME = MAKE_VDR_ID('s', 'h', 'd', 'w'),
    ESNT_OCT_TREE = MAKE_VDR_ID('o', 'c', 't', 't'),
    ESNT_SKY_BOX = MAKE_VDR_ID('s', 'k', 'y', '_'),
    ESNT_TERRAIN = MAKE_VDR_ID('t', 'e', 'r', 'r'),
    ESNT_TEXT = MAKE_VDR_ID('t', 'e', 'x', 't'),
    ESNT_WATER_SURFACE = MAKE_VDR_ID('w', 'a', 't', 'r'),
    ESNT_PARTICLE_SYSTEM = MAKE_VDR_ID('p', 't', 'c', 'l'),
    ESNT_LIGHT = MAKE_VDR_ID('l', 'g', 'h', 't'),
    //! Cameras with the orbit and first-person controllers, as the node
    //! factory names them.
    ESNT_CAMERA_MAYA = MAKE_VDR_ID('c', 'a', 'm', 'M'),
    ESNT_CAMERA_FPS = MAKE_VDR_ID('c', 'a', 'm', 'F'),
    ESNT_COLLADA_ROOT = MAKE_VDR_ID('d', 'a', 'e', 'r'),
    ESNT_COLLADA_NODE = MAKE_VDR_ID('d', 'a', 'e', 'n'),
    ESNT_COLLADA_MESH = MAKE_VDR_ID('d', 'a', 'e', 'm'),
    ESNT_COLLADA_FORCE = MAKE_VDR_ID('d', 'a', 'e', 'f'),
    ESNT_COLLADA_CAMERA = MAKE_VDR_ID('d', 'a', 'e', 'c'),
    //! Matches every type in the look-ups.
    ESNT_ANY = MAKE_VDR_ID('a', 'n', 'y', '_')
};

} // namespace scene
} // namespace vdr

#endif
