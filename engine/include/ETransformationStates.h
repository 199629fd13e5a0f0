#ifndef VDR_E_TRANSFORMATION_STATES_H_INCLUDED
#define VDR_E_TRANSFORMATION_STATES_H_INCLUDED

namespace vdr
{
namespace video
{

//! The transforms the driver keeps.
enum E_TRANSFORMATION_STATE
{
    ETS_VIEW = 0,
    ETS_WORLD = 1,
    ETS_PROJECTION = 2,
    //! Texture matrices of texture units 0 to 3.
    ETS_TEXTURE_0 = 3,
    ETS_TEXTURE_1 = 4,
    ETS_TEXTURE_2 = 5,
    ETS_TEXTURE_3 = 6,
    ETS_COUNT = 7
};

} // namespace video
} // namespace vdr

#endif
