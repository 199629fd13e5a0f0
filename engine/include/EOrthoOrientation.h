#ifndef VDR_E_ORTHO_ORIENTATION_H_INCLUDED
#define VDR_E_ORTHO_ORIENTATION_H_INCLUDED

namespace vdr
{
namespace video
{

//! How the screen is turned: unrotated, or one of the three rotations whose
//! effect the driver's orientation operations and projection define.
enum E_ORTHO_ORIENTATION
{
    EOO_0 = 0,
    EOO_90 = 1,
    EOO_180 = 2,
    EOO_270 = 3
};

} // namespace video
} // namespace vdr

#endif
