#ifndef VDR_S_LIGHT_H_INCLUDED
#define VDR_S_LIGHT_H_INCLUDED

#include "SColor.h"
#include "matrix4.h"
#include "vector3d.h"

namespace vdr
{
namespace video
{

//! Kinds of dynamic light.
enum E_LIGHT_TYPE
{
    ELT_POINT = 0,
    ELT_SPOT = 1,
    ELT_DIRECTIONAL = 2,
    ELT_AMBIENT = 3
};

//! The names of the light types in value order, then null.
const c8* const LightTypeNames[] = {"Point", "Spot", "Directional", "Ambient", nullptr};

//! A dynamic light as the driver receives it.
struct SLight
{
    SLight()
        : AmbientColor(0.f, 0.f, 0.f, 1.f), DiffuseColor(1.f, 1.f, 1.f, 1.f), SpecularColor(1.f, 1.f, 1.f, 1.f),
          Attenuation(1.f, 0.f, 0.f), Radius(100.f), OuterCone(45.f), InnerCone(0.f), Falloff(2.f),
          Transformation(core::matrix4::EM4CONST_IDENTITY), Position(0.f, 0.f, 0.f), Direction(0.f, 0.f, 1.f),
          Type(ELT_POINT), CastShadows(true)
    {}

    SColorf AmbientColor;
    SColorf DiffuseColor;
    SColorf SpecularColor;
    //! Constant, linear and quadratic attenuation.
    core::vector3df Attenuation;
    //! Range of a point or spot light.
    f32 Radius;
    //! Spot cut-off angle in degrees.
    f32 OuterCone;
    //! Inner cone angle in degrees.
    f32 InnerCone;
    //! Spot exponent.
    f32 Falloff;
    //! The owning light node's absolute transformation.
    core::matrix4 Transformation;
    core::vector3df Position;
    core::vector3df Direction;
    //! An E_LIGHT_TYPE value.
    s32 Type;
    bool CastShadows;
};

} // namespace video
} // namespace vdr

#endif
