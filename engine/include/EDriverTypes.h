#ifndef VDR_E_DRIVER_TYPES_H_INCLUDED
#define VDR_E_DRIVER_TYPES_H_INCLUDED

namespace vdr
{
namespace video
{

//! The driver type asked of createDevice. The platform device always creates
//! the OpenGL ES driver; the type only decides whether a device left without
//! a driver is an error (it is for every type but EDT_NULL).
enum E_DRIVER_TYPE
{
    EDT_NULL = 0,
    EDT_OGLES = 3
};

} // namespace video
} // namespace vdr

#endif
