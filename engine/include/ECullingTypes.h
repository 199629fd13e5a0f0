#ifndef VDR_E_CULLING_TYPES_H_INCLUDED
#define VDR_E_CULLING_TYPES_H_INCLUDED

#include "vdrTypes.h"

namespace vdr
{
namespace scene
{

//! A node's automatic culling. The scene manager's test knows EAC_BOX,
//! EAC_FRUSTUM_BOX and EAC_FRUSTUM_BOX_3; every other value never culls.
enum E_CULLING_TYPE : s32
{
    EAC_OFF = 0,
    //! The world box against the box around the view frustum.
    EAC_BOX = 1,
    //! The box test, then the six frustum planes.
    EAC_FRUSTUM_BOX = 2,
    EAC_FRUSTUM_SPHERE = 4,
    //! The box test, then the left, right and far planes.
    EAC_FRUSTUM_BOX_3 = 8
};

//! The literals of the "AutomaticCulling" attribute, by index, ended by a
//! null entry.
const c8* const AutomaticCullingNames[] = {"false", "box", "frustum_box", "frustum_sphere", "frustum_box_3", nullptr};

} // namespace scene
} // namespace vdr

#endif
