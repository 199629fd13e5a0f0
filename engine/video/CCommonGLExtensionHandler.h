#ifndef VDR_C_COMMON_GL_EXTENSION_HANDLER_H_INCLUDED
#define VDR_C_COMMON_GL_EXTENSION_HANDLER_H_INCLUDED

#include "EDriverFeatures.h"
#include "vdrTypes.h"

namespace vdr
{
namespace video
{

//! Reads the GL version and extension strings once and answers the driver's
//! feature queries; keeps the active and client-active texture units so that
//! glActiveTexture and glClientActiveTexture are called only on a change.
class CCommonGLExtensionHandler
{
public:
    //! Number of names in OpenGLFeatureStrings; the index of a name is its
    //! feature bit.
    enum
    {
        FEATURE_COUNT = 357
    };

    //! Feature bits the driver reads.
    enum
    {
        FEATURE_ARB_multisample = 29,
        FEATURE_ARB_point_sprite = 34,
        FEATURE_ARB_texture_non_power_of_two = 50,
        FEATURE_EXT_framebuffer_object = 100,
        FEATURE_EXT_texture_filter_anisotropic = 143,
        FEATURE_OES_framebuffer_object = 312,
        FEATURE_OES_point_sprite = 316,
        FEATURE_OES_texture_npot = 339
    };

    static const bool MultiTextureExtension = true;
    static const bool TextureCompressionExtension = false;

    static const c8* const OpenGLFeatureStrings[FEATURE_COUNT];

    //! The remembered texture units (GL enums).
    struct SExtensionShadowState
    {
        u32 ActiveTexture;
        u32 ClientActiveTexture;
    };

    CCommonGLExtensionHandler();

    //! Reads the version and extension strings and the unit and light counts
    //! of the current GL context.
    void initExtensions(bool stencilBuffer);

    bool queryFeature(E_VIDEO_DRIVER_FEATURE feature) const;
    //! Whether the extension of the feature bit is present.
    bool queryOpenGLFeature(u32 bit) const;

    //! Logs every feature name with " true" or " false".
    void dump() const;

    //! Makes the unit active (a value below GL_TEXTURE0 is a unit number);
    //! GL is called only on a change.
    void extGlActiveTexture(u32 texture);
    void extGlClientActiveTexture(u32 texture);

    //! The version code of a GL_VERSION string: 100 × major plus the first
    //! decimal of the minor part rounded up (1.1 gives 102 in single
    //! precision); 0 when it holds no number. Null reads as empty.
    static u32 parseVersion(const c8* versionString);

    u32 getVersion() const { return Version; }
    s32 getMaxTextureUnits() const { return MaxTextureUnits; }
    s32 getMaxLights() const { return MaxLights; }
    s32 getMaxUserClipPlanes() const { return MaxUserClipPlanes; }
    bool hasStencilBuffer() const { return StencilBuffer; }
    const SExtensionShadowState& getExtensionShadowState() const { return ExtensionShadowState; }

protected:
    bool StencilBuffer;
    bool MultiSamplingExtension;
    bool AnisotropyExtension;
    s32 MaxTextureUnits;
    s32 MaxLights;
    s32 MaxUserClipPlanes;
    u32 Version;
    SExtensionShadowState ExtensionShadowState;
    u32 FeatureAvailable[(FEATURE_COUNT + 31) / 32];
};

} // namespace video
} // namespace vdr

#endif
