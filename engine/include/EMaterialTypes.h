#ifndef VDR_E_MATERIAL_TYPES_H_INCLUDED
#define VDR_E_MATERIAL_TYPES_H_INCLUDED

#include "vdrTypes.h"

namespace vdr
{
namespace video
{

//! Which material renderer draws a material. Types from EMT_COUNT upward are
//! renderers added later through the driver's registry.
enum E_MATERIAL_TYPE
{
    EMT_SOLID = 0,
    EMT_SOLID_2_LAYER = 1,
    EMT_SOLID_2_LAYER_DECAL = 2,
    EMT_LIGHTMAP = 3,
    EMT_LIGHTMAP_ADD = 4,
    EMT_LIGHTMAP_M2 = 5,
    EMT_LIGHTMAP_M4 = 6,
    EMT_LIGHTMAP_LIGHTING = 7,
    EMT_LIGHTMAP_LIGHTING_M2 = 8,
    EMT_LIGHTMAP_LIGHTING_M4 = 9,
    EMT_DETAIL_MAP = 10,
    EMT_SPHERE_MAP = 11,
    EMT_REFLECTION_2_LAYER = 12,
    EMT_TRANSPARENT_ADD_COLOR = 13,
    EMT_TRANSPARENT_ALPHA_CHANNEL = 14,
    EMT_TRANSPARENT_ALPHA_CHANNEL_REF = 15,
    EMT_TRANSPARENT_VERTEX_ALPHA = 16,
    EMT_TRANSPARENT_REFLECTION_2_LAYER = 17,
    EMT_NORMAL_MAP_SOLID = 18,
    EMT_NORMAL_MAP_TRANSPARENT_ADD_COLOR = 19,
    EMT_NORMAL_MAP_TRANSPARENT_VERTEX_ALPHA = 20,
    EMT_PARALLAX_MAP_SOLID = 21,
    EMT_PARALLAX_MAP_TRANSPARENT_ADD_COLOR = 22,
    EMT_PARALLAX_MAP_TRANSPARENT_VERTEX_ALPHA = 23,
    EMT_ONETEXTURE_BLEND = 24,
    EMT_TRANSPARENT_TEXTURE_VERTEX_ALPHA = 25,
    EMT_COUNT = 26,
    EMT_FORCE_32BIT = 0x7fffffff
};

//! The names of the built-in material types in value order, then null.
const c8* const sBuiltInMaterialTypeNames[] = {"solid",
                                               "solid_2layer",
                                               "solid_2layer_decal",
                                               "lightmap",
                                               "lightmap_add",
                                               "lightmap_m2",
                                               "lightmap_m4",
                                               "lightmap_light",
                                               "lightmap_light_m2",
                                               "lightmap_light_m4",
                                               "detail_map",
                                               "sphere_map",
                                               "reflection_2layer",
                                               "trans_add",
                                               "trans_alphach",
                                               "trans_alphach_ref",
                                               "trans_vertex_alpha",
                                               "trans_reflection_2layer",
                                               "normalmap_solid",
                                               "normalmap_trans_add",
                                               "normalmap_trans_vertexalpha",
                                               "parallaxmap_solid",
                                               "parallaxmap_trans_add",
                                               "parallaxmap_trans_vertexalpha",
                                               "onetexture_blend",
                                               "trans_texture_vertex_alpha",
                                               nullptr};

} // namespace video
} // namespace vdr

#endif
