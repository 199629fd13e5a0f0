#ifndef VDR_S_VIEW_FRUSTUM_H_INCLUDED
#define VDR_S_VIEW_FRUSTUM_H_INCLUDED

#include "aabbox3d.h"
#include "matrix4.h"
#include "plane3d.h"
#include "vector3d.h"

namespace vdr
{
namespace scene
{

//! A camera's view volume: six planes whose normals point out of it, the box
//! around the camera position and the four far corners, and the camera's
//! matrices indexed like the driver's transformation states.
struct SViewFrustum
{
    enum VFPLANES
    {
        VF_FAR_PLANE = 0,
        VF_NEAR_PLANE,
        VF_LEFT_PLANE,
        VF_RIGHT_PLANE,
        VF_BOTTOM_PLANE,
        VF_TOP_PLANE,
        VF_PLANE_COUNT
    };

    //! Matrix slots: the view, the projection, projection × view and the
    //! inverse of the view; slots 1 and 5 stay identity.
    enum VFMATRICES
    {
        VFM_VIEW = 0,
        VFM_PROJECTION = 2,
        VFM_VIEW_PROJECTION = 3,
        VFM_VIEW_INVERSE = 4,
        VFM_COUNT = 6
    };

    SViewFrustum() : cameraPosition(0, 0, 0) {}

    //! The camera's absolute position when the frustum was last rebuilt.
    core::vector3df cameraPosition;
    //! A point p lies outside a plane when Normal·p + D > 0.
    core::plane3df planes[VF_PLANE_COUNT];
    core::aabbox3df boundingBox;
    core::matrix4 Matrices[VFM_COUNT];
};

} // namespace scene
} // namespace vdr

#endif
