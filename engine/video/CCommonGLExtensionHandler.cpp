/*
 * Turns the version and extension strings of the current GL context into a version code and a set
 * of bits, then answers feature questions from those without asking GL again. The position of a
 * name in the string table is its bit number, which ties together the table, the stored words and
 * the header constants. initExtensions has to run with a context current before the extension
 * answers mean anything; until then every bit is clear. The two texture unit setters remember the
 * last unit and skip GL calls that would change nothing, which works only as long as unit changes
 * go through them.
 */
#include "CCommonGLExtensionHandler.h"

#include <GLES/gl.h>
#include <cmath>
#include <cstring>

#include "fast_atof.h"
#include "os.h"
#include "vdrString.h"

namespace vdr
{
namespace video
{

// The order is fixed by the constants in the header: GL_ARB_multisample stands at index 29 because
// FEATURE_ARB_multisample is 29. A name inserted in the middle would shift the bits of all names
// after it, so new names belong at the end, together with a higher FEATURE_COUNT. The array size
// comes from that count. With fewer names the remaining entries would be null pointers, which the
// strlen in initExtensions cannot take; with more, the code does not compile.
const c8* const CCommonGLExtensionHandler::OpenGLFeatureStrings[FEATURE_COUNT] = {
    "GL_3DFX_multisample",
    "GL_3DFX_tbuffer",
    "GL_3DFX_texture_compression_FXT1",
    "GL_APPLE_client_storage",
    "GL_APPLE_element_array",
    "GL_APPLE_fence",
    "GL_APPLE_flush_buffer_range",
    "GL_APPLE_specular_vector",
    "GL_APPLE_transform_hint",
    "GL_APPLE_vertex_array_object",
    "GL_APPLE_vertex_array_range",
    "GL_APPLE_ycbcr_422",
    "GL_ARB_color_buffer_float",
    "GL_ARB_depth_buffer_float",
    "GL_ARB_depth_texture",
    "GL_ARB_draw_buffers",
    "GL_ARB_draw_instanced",
    "GL_ARB_fragment_program",
    "GL_ARB_fragment_program_shadow",
    "GL_ARB_fragment_shader",
    "GL_ARB_framebuffer_object",
    "GL_ARB_framebuffer_sRGB",
    "GL_ARB_geometry_shader4",
    "GL_ARB_half_float_pixel",
    "GL_ARB_half_float_vertex",
    "GL_ARB_imaging",
    "GL_ARB_instanced_arrays",
    "GL_ARB_map_buffer_range",
    "GL_ARB_matrix_palette",
    "GL_ARB_multisample",
    "GL_ARB_multitexture",
    "GL_ARB_occlusion_query",
    "GL_ARB_pixel_buffer_object",
    "GL_ARB_point_parameters",
    "GL_ARB_point_sprite",
    "GL_ARB_shader_objects",
    "GL_ARB_shading_language_100",
    "GL_ARB_shadow",
    "GL_ARB_shadow_ambient",
    "GL_ARB_texture_border_clamp",
    "GL_ARB_texture_buffer_object",
    "GL_ARB_texture_compression",
    "GL_ARB_texture_compression_rgtc",
    "GL_ARB_texture_cube_map",
    "GL_ARB_texture_env_add",
    "GL_ARB_texture_env_combine",
    "GL_ARB_texture_env_crossbar",
    "GL_ARB_texture_env_dot3",
    "GL_ARB_texture_float",
    "GL_ARB_texture_mirrored_repeat",
    "GL_ARB_texture_non_power_of_two",
    "GL_ARB_texture_rectangle",
    "GL_ARB_texture_rg",
    "GL_ARB_transpose_matrix",
    "GL_ARB_vertex_array_object",
    "GL_ARB_vertex_blend",
    "GL_ARB_vertex_buffer_object",
    "GL_ARB_vertex_program",
    "GL_ARB_vertex_shader",
    "GL_ARB_window_pos",
    "GL_ATI_draw_buffers",
    "GL_ATI_element_array",
    "GL_ATI_envmap_bumpmap",
    "GL_ATI_fragment_shader",
    "GL_ATI_map_object_buffer",
    "GL_ATI_pixel_format_float",
    "GL_ATI_pn_triangles",
    "GL_ATI_separate_stencil",
    "GL_ATI_text_fragment_shader",
    "GL_ATI_texture_env_combine3",
    "GL_ATI_texture_float",
    "GL_ATI_texture_mirror_once",
    "GL_ATI_vertex_array_object",
    "GL_ATI_vertex_attrib_array_object",
    "GL_ATI_vertex_streams",
    "GL_EXT_422_pixels",
    "GL_EXT_abgr",
    "GL_EXT_bgra",
    "GL_EXT_bindable_uniform",
    "GL_EXT_blend_color",
    "GL_EXT_blend_equation_separate",
    "GL_EXT_blend_func_separate",
    "GL_EXT_blend_logic_op",
    "GL_EXT_blend_minmax",
    "GL_EXT_blend_subtract",
    "GL_EXT_clip_volume_hint",
    "GL_EXT_cmyka",
    "GL_EXT_color_subtable",
    "GL_EXT_compiled_vertex_array",
    "GL_EXT_convolution",
    "GL_EXT_coordinate_frame",
    "GL_EXT_copy_texture",
    "GL_EXT_cull_vertex",
    "GL_EXT_depth_bounds_test",
    "GL_EXT_draw_buffers2",
    "GL_EXT_draw_instanced",
    "GL_EXT_draw_range_elements",
    "GL_EXT_fog_coord",
    "GL_EXT_framebuffer_blit",
    "GL_EXT_framebuffer_multisample",
    "GL_EXT_framebuffer_object",
    "GL_EXT_framebuffer_sRGB",
    "GL_EXT_geometry_shader4",
    "GL_EXT_gpu_program_parameters",
    "GL_EXT_gpu_shader4",
    "GL_EXT_histogram",
    "GL_EXT_index_array_formats",
    "GL_EXT_index_func",
    "GL_EXT_index_material",
    "GL_EXT_index_texture",
    "GL_EXT_light_texture",
    "GL_EXT_misc_attribute",
    "GL_EXT_multi_draw_arrays",
    "GL_EXT_multisample",
    "GL_EXT_packed_depth_stencil",
    "GL_EXT_packed_float",
    "GL_EXT_packed_pixels",
    "GL_EXT_paletted_texture",
    "GL_EXT_pixel_buffer_object",
    "GL_EXT_pixel_transform",
    "GL_EXT_pixel_transform_color_table",
    "GL_EXT_point_parameters",
    "GL_EXT_polygon_offset",
    "GL_EXT_rescale_normal",
    "GL_EXT_secondary_color",
    "GL_EXT_separate_specular_color",
    "GL_EXT_shadow_funcs",
    "GL_EXT_shared_texture_palette",
    "GL_EXT_stencil_clear_tag",
    "GL_EXT_stencil_two_side",
    "GL_EXT_stencil_wrap",
    "GL_EXT_subtexture",
    "GL_EXT_texture",
    "GL_EXT_texture3D",
    "GL_EXT_texture_array",
    "GL_EXT_texture_buffer_object",
    "GL_EXT_texture_compression_latc",
    "GL_EXT_texture_compression_rgtc",
    "GL_EXT_texture_compression_s3tc",
    "GL_EXT_texture_cube_map",
    "GL_EXT_texture_env_add",
    "GL_EXT_texture_env_combine",
    "GL_EXT_texture_env_dot3",
    "GL_EXT_texture_filter_anisotropic",
    "GL_EXT_texture_integer",
    "GL_EXT_texture_lod_bias",
    "GL_EXT_texture_mirror_clamp",
    "GL_EXT_texture_object",
    "GL_EXT_texture_perturb_normal",
    "GL_EXT_texture_shared_exponent",
    "GL_EXT_texture_sRGB",
    "GL_EXT_timer_query",
    "GL_EXT_transform_feedback",
    "GL_EXT_vertex_array",
    "GL_EXT_vertex_shader",
    "GL_EXT_vertex_weighting",
    "GL_FfdMaskSGIX",
    "GL_GREMEDY_frame_terminator",
    "GL_GREMEDY_string_marker",
    "GL_HP_convolution_border_modes",
    "GL_HP_image_transform",
    "GL_HP_occlusion_test",
    "GL_HP_texture_lighting",
    "GL_IBM_cull_vertex",
    "GL_IBM_multimode_draw_arrays",
    "GL_IBM_rasterpos_clip",
    "GL_IBM_texture_mirrored_repeat",
    "GL_IBM_vertex_array_lists",
    "GL_INGR_blend_func_separate",
    "GL_INGR_color_clamp",
    "GL_INGR_interlace_read",
    "GL_INGR_palette_buffer",
    "GL_INTEL_parallel_arrays",
    "GL_INTEL_texture_scissor",
    "GL_MESA_pack_invert",
    "GL_MESA_resize_buffers",
    "GL_MESA_window_pos",
    "GL_MESAX_texture_stack",
    "GL_MESA_ycbcr_texture",
    "GL_NV_blend_square",
    "GL_NV_conditional_render",
    "GL_NV_copy_depth_to_color",
    "GL_NV_depth_buffer_float",
    "GL_NV_depth_clamp",
    "GL_NV_evaluators",
    "GL_NV_fence",
    "GL_NV_float_buffer",
    "GL_NV_fog_distance",
    "GL_NV_fragment_program",
    "GL_NV_fragment_program2",
    "GL_NV_fragment_program4",
    "GL_NV_fragment_program_option",
    "GL_NV_framebuffer_multisample_coverage",
    "GL_NV_geometry_program4",
    "GL_NV_geometry_shader4",
    "GL_NV_gpu_program4",
    "GL_NV_half_float",
    "GL_NV_light_max_exponent",
    "GL_NV_multisample_filter_hint",
    "GL_NV_occlusion_query",
    "GL_NV_packed_depth_stencil",
    "GL_NV_parameter_buffer_object",
    "GL_NV_pixel_data_range",
    "GL_NV_point_sprite",
    "GL_NV_present_video",
    "GL_NV_primitive_restart",
    "GL_NV_register_combiners",
    "GL_NV_register_combiners2",
    "GL_NV_texgen_emboss",
    "GL_NV_texgen_reflection",
    "GL_NV_texture_compression_vtc",
    "GL_NV_texture_env_combine4",
    "GL_NV_texture_expand_normal",
    "GL_NV_texture_rectangle",
    "GL_NV_texture_shader",
    "GL_NV_texture_shader2",
    "GL_NV_texture_shader3",
    "GL_NV_transform_feedback",
    "GL_NV_vertex_array_range",
    "GL_NV_vertex_array_range2",
    "GL_NV_vertex_program",
    "GL_NV_vertex_program1_1",
    "GL_NV_vertex_program2",
    "GL_NV_vertex_program2_option",
    "GL_NV_vertex_program3",
    "GL_NV_vertex_program4",
    "GL_OES_read_format",
    "GL_OML_interlace",
    "GL_OML_resample",
    "GL_OML_subsample",
    "GL_PGI_misc_hints",
    "GL_PGI_vertex_hints",
    "GL_REND_screen_coordinates",
    "GL_S3_s3tc",
    "GL_SGI_color_matrix",
    "GL_SGI_color_table",
    "GL_SGI_depth_pass_instrument",
    "GL_SGIS_detail_texture",
    "GL_SGIS_fog_function",
    "GL_SGIS_generate_mipmap",
    "GL_SGIS_multisample",
    "GL_SGIS_pixel_texture",
    "GL_SGIS_point_line_texgen",
    "GL_SGIS_point_parameters",
    "GL_SGIS_sharpen_texture",
    "GL_SGIS_texture4D",
    "GL_SGIS_texture_border_clamp",
    "GL_SGIS_texture_color_mask",
    "GL_SGIS_texture_edge_clamp",
    "GL_SGIS_texture_filter4",
    "GL_SGIS_texture_lod",
    "GL_SGIS_texture_select",
    "GL_SGI_texture_color_table",
    "GL_SGIX_async",
    "GL_SGIX_async_histogram",
    "GL_SGIX_async_pixel",
    "GL_SGIX_blend_alpha_minmax",
    "GL_SGIX_calligraphic_fragment",
    "GL_SGIX_clipmap",
    "GL_SGIX_convolution_accuracy",
    "GL_SGIX_depth_pass_instrument",
    "GL_SGIX_depth_texture",
    "GL_SGIX_flush_raster",
    "GL_SGIX_fog_offset",
    "GL_SGIX_fog_scale",
    "GL_SGIX_fragment_lighting",
    "GL_SGIX_framezoom",
    "GL_SGIX_igloo_interface",
    "GL_SGIX_impact_pixel_texture",
    "GL_SGIX_instruments",
    "GL_SGIX_interlace",
    "GL_SGIX_ir_instrument1",
    "GL_SGIX_list_priority",
    "GL_SGIX_pixel_texture",
    "GL_SGIX_pixel_tiles",
    "GL_SGIX_polynomial_ffd",
    "GL_SGIX_reference_plane",
    "GL_SGIX_resample",
    "GL_SGIX_scalebias_hint",
    "GL_SGIX_shadow",
    "GL_SGIX_shadow_ambient",
    "GL_SGIX_sprite",
    "GL_SGIX_subsample",
    "GL_SGIX_tag_sample_buffer",
    "GL_SGIX_texture_add_env",
    "GL_SGIX_texture_coordinate_clamp",
    "GL_SGIX_texture_lod_bias",
    "GL_SGIX_texture_multi_buffer",
    "GL_SGIX_texture_scale_bias",
    "GL_SGIX_texture_select",
    "GL_SGIX_vertex_preclip",
    "GL_SGIX_ycrcb",
    "GL_SGIX_ycrcba",
    "GL_SGIX_ycrcb_subsample",
    "GL_SUN_convolution_border_modes",
    "GL_SUN_global_alpha",
    "GL_SUN_mesh_array",
    "GL_SUN_slice_accum",
    "GL_SUN_triangle_list",
    "GL_SUN_vertex",
    "GL_SUNX_constant_data",
    "GL_WIN_phong_shading",
    "GL_WIN_specular_fog",
    "GL_OES_blend_equation_separate",
    "GL_OES_blend_func_separate",
    "GL_OES_blend_subtract",
    "GL_OES_byte_coordinates",
    "GL_OES_compressed_ETC1_RGB8_texture",
    "GL_OES_compressed_paletted_texture",
    "GL_OES_draw_texture",
    "GL_OES_extended_matrix_palette",
    "GL_OES_fixed_point",
    "GL_OES_framebuffer_object",
    "GL_OES_matrix_get",
    "GL_OES_matrix_palette",
    "GL_OES_point_size_array",
    "GL_OES_point_sprite",
    "GL_OES_query_matrix",
    "GL_OES_single_precision",
    "GL_OES_stencil_wrap",
    "GL_OES_texture_cube_map",
    "GL_OES_texture_env_crossbar",
    "GL_OES_texture_mirrored_repeat",
    "GL_OES_EGL_image",
    "GL_OES_depth24",
    "GL_OES_depth32",
    "GL_OES_element_index_uint",
    "GL_OES_fbo_render_mipmap",
    "GL_OES_fragment_precision_high",
    "GL_OES_mapbuffer",
    "GL_OES_rgb8_rgba8",
    "GL_OES_stencil1",
    "GL_OES_stencil4",
    "GL_OES_stencil8",
    "GL_OES_texture_3D",
    "GL_OES_texture_float_linear ",
    "GL_OES_texture_half_float_linear",
    "GL_OES_texture_float ",
    "GL_OES_texture_half_float",
    "GL_OES_texture_npot",
    "GL_OES_vertex_half_float",
    "GL_AMD_compressed_3DC_texture",
    "GL_AMD_compressed_ATC_texture",
    "GL_EXT_texture_type_2_10_10_10_REV",
    "GL_OES_depth_texture",
    "GL_OES_packed_depth_stencil",
    "GL_OES_standard_derivatives",
    "GL_OES_vertex_type_10_10_10_2",
    "GL_OES_get_program_binary",
    "GL_AMD_program_binary_Z400",
    "GL_EXT_texture_compression_dxt1",
    "GL_AMD_performance_monitor",
    "GL_EXT_texture_format_BGRA8888",
    "GL_IMG_read_format",
    "GL_IMG_texture_compression_pvrtc",
    "GL_QCOM_driver_control",
    "GL_QCOM_performance_monitor_global_mode",
};

// These values hold until initExtensions has run. One texture unit and one light are also what
// remains afterwards if GL does not deliver the counts.
CCommonGLExtensionHandler::CCommonGLExtensionHandler()
    : StencilBuffer(false), MultiSamplingExtension(false), AnisotropyExtension(false), MaxTextureUnits(1), MaxLights(1),
      MaxUserClipPlanes(0), Version(0)
{
    // A new GL context starts with GL_TEXTURE0 as both its active and its client-active unit, so
    // the shadow agrees with GL from the beginning. If another unit were already selected in the
    // context, the first request for unit 0 would look like no change and be skipped.
    ExtensionShadowState.ActiveTexture = GL_TEXTURE0;
    ExtensionShadowState.ClientActiveTexture = GL_TEXTURE0;
    // initExtensions only adds bits with |=, so the words must start at zero. The 357 bits take
    // (357 + 31) / 32 = 12 words.
    std::memset(FeatureAvailable, 0, sizeof(FeatureAvailable));
}

// Cuts the number out of the text, reads it as a float and scales it. "OpenGL ES-CM 1.1" is cut to
// "1.1", which splits into major 1 and a remainder of about 0.1000000238; ten times that is
// rounded up to 2, so the code is 102. "2.0" has no remainder and gives 200.
u32 CCommonGLExtensionHandler::parseVersion(const c8* versionString)
{
    // glGetString returns null when it fails, for instance without a current context, and
    // initExtensions hands its result straight to this method.
    if (!versionString)
        versionString = "";
    // The number stands before the first '.' that is not the first character
    // (after a product prefix such as "OpenGL ES-CM "), up to the next blank.
    const c8* dot = versionString[0] ? std::strchr(versionString + 1, '.') : nullptr;
    core::stringc number;
    // For an empty string dot is null, because a search from the second character would begin
    // behind the terminator. Otherwise starting at the second character guarantees that dot - 1
    // still lies inside the string.
    if (dot) {
        // Text after the number, such as a build name, is cut off at the blank. Without a blank
        // the number runs to the end of the string.
        const c8* end = std::strchr(dot, ' ');
        number =
            core::stringc(dot - 1, end ? static_cast<u32>(end - (dot - 1)) : static_cast<u32>(std::strlen(dot - 1)));
    } else {
        // Without a usable dot the whole text goes to the number reader, so a bare "2" is read as
        // it stands.
        number = versionString;
    }
    const f32 v = core::fast_atof(number.c_str());
    const f32 major = std::floor(v);
    // Because of this rounding a version should be compared with a limit, as initExtensions does
    // with > 100, and not tested for equality with 101 or 110.
    const f32 minor = std::ceil(10.f * (v - major));
    const f32 code = 100.f * major + minor;
    // The comparison is false for zero, for negative values and for NaN, so none of these reaches
    // the cast to unsigned.
    return code > 0.f ? core::sat_cast<u32>(code) : 0;
}

// Needs the GL context to be current, since everything except the stencil flag is read from it.
// The extension bits are filled before the flags that are derived from them.
void CCommonGLExtensionHandler::initExtensions(bool stencilBuffer)
{
    Version = parseVersion(reinterpret_cast<const c8*>(glGetString(GL_VERSION)));
    // Version 1.0 gives exactly 100 and a null version string gives 0, so both lead to the
    // warning, while 1.1 gives 102 and passes.
    if (Version > 100)
        os::Printer::log("OpenGL|ES driver version is 1.1 or better.", ELL_INFORMATION);
    else
        os::Printer::log("OpenGL|ES driver version is not 1.1 or better.", ELL_WARNING);

    // Every name ended by a blank counts; a last name without one does not.
    const c8* extensions = reinterpret_cast<const c8*>(glGetString(GL_EXTENSIONS));
    // The scan works on this local string, and p and blank point into it, so neither may be kept
    // after the function returns. A null result from GL becomes an empty list, for which the loop
    // does not run and no bit is set.
    const core::stringc list(extensions ? extensions : "");
    const c8* p = list.c_str();
    const c8* blank;
    // Each round handles the text between p and the next blank. Two blanks in a row give a name of
    // length 0, which equals no entry of the table and is passed over.
    while ((blank = std::strchr(p, ' ')) != nullptr) {
        const size_t length = static_cast<size_t>(blank - p);
        for (u32 i = 0; i < FEATURE_COUNT; ++i) {
            // The lengths must agree before the characters are compared. strncmp over the driver's
            // name alone would also accept a longer table entry: "GL_EXT_texture" is the beginning
            // of "GL_EXT_texture3D".
            if (std::strlen(OpenGLFeatureStrings[i]) == length &&
                std::strncmp(OpenGLFeatureStrings[i], p, length) == 0) {
                // The upper part of the index selects the word and the low five bits select the
                // bit in it. Index 100 is 3 * 32 + 4, so it becomes bit 4 of word 3. A name
                // reported twice just sets the same bit again.
                FeatureAvailable[i >> 5] |= 1u << (i & 31);
                break;
            }
        }
        // After a final blank this points at the terminator, where the next search finds nothing
        // and ends the loop.
        p = blank + 1;
    }

    StencilBuffer = stencilBuffer;
    // Both flags read the bits collected by the scan above, so they would be false if they were
    // set before it.
    MultiSamplingExtension = queryOpenGLFeature(FEATURE_ARB_multisample);
    AnisotropyExtension = queryOpenGLFeature(FEATURE_EXT_texture_filter_anisotropic);

    // The current value is passed in because glGetIntegerv leaves the variable unchanged when it
    // reports an error; the count then keeps its old value.
    GLint units = MaxTextureUnits;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
    // Four units are the upper limit here: a driver that reports 8 gives 4, one that reports 2
    // gives 2.
    MaxTextureUnits = units < 4 ? units : 4;
    // The same fallback as for the units, but the reported number is taken without an upper limit.
    GLint lights = MaxLights;
    glGetIntegerv(GL_MAX_LIGHTS, &lights);
    MaxLights = lights;
}

// The range test comes first, so a bit number beyond the table is answered with false and never
// used as an index. Bit 339 is 10 * 32 + 19 and is therefore looked up as bit 19 of word 10.
bool CCommonGLExtensionHandler::queryOpenGLFeature(u32 bit) const
{
    return bit < FEATURE_COUNT && (FeatureAvailable[bit >> 5] & (1u << (bit & 31))) != 0;
}

bool CCommonGLExtensionHandler::queryFeature(E_VIDEO_DRIVER_FEATURE feature) const
{
    switch (feature) {
    // These five are answered without a look at the extension bits, so they are true even before
    // initExtensions has run.
    case EVDF_RENDER_TO_TARGET:
    case EVDF_MULTITEXTURE:
    case EVDF_BILINEAR_FILTER:
    case EVDF_MIP_MAP:
    case EVDF_VERTEX_BUFFER_OBJECT:
        return true;
    // Desktop and embedded drivers report this ability under different names, and either one is
    // enough. The framebuffer case below follows the same pattern.
    case EVDF_TEXTURE_NPOT:
        return queryOpenGLFeature(FEATURE_ARB_texture_non_power_of_two) || queryOpenGLFeature(FEATURE_OES_texture_npot);
    case EVDF_FRAMEBUFFER_OBJECT:
        return queryOpenGLFeature(FEATURE_EXT_framebuffer_object) || queryOpenGLFeature(FEATURE_OES_framebuffer_object);
    // A feature without a case of its own counts as absent, so a new enumerator reads false until
    // it is added above.
    default:
        return false;
    }
}

// The loop index is both the table position and the bit number, so the log follows the order of
// the table.
void CCommonGLExtensionHandler::dump() const
{
    for (u32 i = 0; i < FEATURE_COUNT; ++i)
        os::Printer::log(OpenGLFeatureStrings[i], queryOpenGLFeature(i) ? " true" : " false", ELL_INFORMATION);
}

// A unit number and its enum are equivalent: 1 and GL_TEXTURE1 both end up as GL_TEXTURE1. The
// conversion has to precede the comparison because the shadow holds enums only. Code that calls
// glActiveTexture directly leaves the shadow out of date, and a later request here could then be
// skipped although GL has another unit selected.
void CCommonGLExtensionHandler::extGlActiveTexture(u32 texture)
{
    if (texture < GL_TEXTURE0)
        texture += GL_TEXTURE0;
    if (MultiTextureExtension && ExtensionShadowState.ActiveTexture != texture) {
        glActiveTexture(texture);
        ExtensionShadowState.ActiveTexture = texture;
    }
}

// GL keeps two independent selections, so this one has its own shadow field. The client-active
// unit decides which texture coordinate array glTexCoordPointer and the client state calls
// address, while the active unit governs bindings and the texture environment. Changing one does
// not move the other.
void CCommonGLExtensionHandler::extGlClientActiveTexture(u32 texture)
{
    if (texture < GL_TEXTURE0)
        texture += GL_TEXTURE0;
    if (MultiTextureExtension && ExtensionShadowState.ClientActiveTexture != texture) {
        glClientActiveTexture(texture);
        ExtensionShadowState.ClientActiveTexture = texture;
    }
}

} // namespace video
} // namespace vdr
