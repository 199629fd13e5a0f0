/*
 * Declares the image element, whose whole state is a texture, a tint and two drawing flags. The
 * constructor starts with opaque white, no texture and both flags off.
 */
#ifndef VDR_C_GUI_IMAGE_H_INCLUDED
#define VDR_C_GUI_IMAGE_H_INCLUDED

#include "IGUIImage.h"

namespace vdr
{
namespace gui
{

//! The image element; without a texture it is a filled skin rectangle.
class CGUIImage : public IGUIImage
{
public:
    CGUIImage(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle);
    ~CGUIImage() override;

    void draw() override;

    void setImage(video::ITexture* image) override;
    void setColor(video::SColor color) override;
    void setScaleImage(bool scale) override;
    void setUseAlphaChannel(bool use) override;
    bool isImageScaled() const override;
    bool isAlphaChannelUsed() const override;

    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

private:
    video::SColor Color;
    // Null or a texture on which this element holds a reference; change it only through
    // setImage(), so that the destructor's release stays balanced.
    video::ITexture* Texture;
    bool UseAlphaChannel;
    bool ScaleImage;
};

} // namespace gui
} // namespace vdr

#endif
