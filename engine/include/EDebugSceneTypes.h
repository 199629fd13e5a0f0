#ifndef VDR_E_DEBUG_SCENE_TYPES_H_INCLUDED
#define VDR_E_DEBUG_SCENE_TYPES_H_INCLUDED

namespace vdr
{
namespace scene
{

//! Bits of a node's setDebugDataVisible: the debug views it draws.
enum E_DEBUG_SCENE_TYPE
{
    EDS_OFF = 0,
    EDS_BBOX = 1,
    EDS_NORMALS = 2,
    //! Skeleton of skinned meshes, tags of MD3 meshes.
    EDS_SKELETON = 4,
    EDS_MESH_WIRE_OVERLAY = 8,
    EDS_HALF_TRANSPARENCY = 16,
    EDS_BBOX_BUFFERS = 32
};

} // namespace scene
} // namespace vdr

#endif
