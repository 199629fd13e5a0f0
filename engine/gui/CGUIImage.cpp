/*
 * Draws one texture, or a plain skin rectangle when none is set, and holds a reference on that
 * texture while it is shown. The setters only store state, and draw() reads it afresh on each
 * call, so a change shows at the next draw. Loading attributes goes through the same setters,
 * which keeps the reference handling in setImage().
 */
#include "CGUIImage.h"

#include "GUIWidgetHelpers.h"
#include "IAttributes.h"
#include "IGUIEnvironment.h"
#include "IGUISkin.h"
#include "ITexture.h"
#include "IVideoDriver.h"

namespace vdr
{
namespace gui
{

CGUIImage::CGUIImage(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle)
    : IGUIImage(environment, parent, id, rectangle), Color(255, 255, 255, 255), Texture(nullptr),
      UseAlphaChannel(false), ScaleImage(false)
{}

CGUIImage::~CGUIImage()
{
    // Gives up the reference that setImage() took.
    dropReferences(Texture);
}

void CGUIImage::setImage(video::ITexture* image)
{
    // Setting the texture that is already held changes nothing, so its reference is left alone.
    if (image != Texture)
        holdReference(Texture, image);
}

void CGUIImage::setColor(video::SColor color)
{
    Color = color;
}

void CGUIImage::setScaleImage(bool scale)
{
    ScaleImage = scale;
}

void CGUIImage::setUseAlphaChannel(bool use)
{
    UseAlphaChannel = use;
}

bool CGUIImage::isImageScaled() const
{
    return ScaleImage;
}

bool CGUIImage::isAlphaChannelUsed() const
{
    return UseAlphaChannel;
}

void CGUIImage::draw()
{
    if (!isVisible())
        return;
    IGUISkin* skin = Environment->getSkin();
    video::IVideoDriver* driver = Environment->getVideoDriver();
    // With a texture but no driver neither branch runs; the base draw below still does.
    if (Texture && driver) {
        const core::dimension2d<s32>& size = Texture->getOriginalSize();
        const core::rect<s32> source(0, 0, size.Width, size.Height);
        // Scaling maps the whole texture onto AbsoluteRect: a 64x64 texture in a 128x32 element is
        // stretched in width and squeezed in height. Otherwise it keeps its own size from the
        // upper left corner and is cut by the clipping rectangle.
        if (ScaleImage) {
            // The scaled call takes four colours, so the same one is repeated for an even tint.
            const video::SColor colors[4] = {Color, Color, Color, Color};
            driver->draw2DImage(Texture, AbsoluteRect, source, &AbsoluteClippingRect, colors, UseAlphaChannel);
        } else {
            driver->draw2DImage(Texture, AbsoluteRect.UpperLeftCorner, source, &AbsoluteClippingRect, Color,
                                UseAlphaChannel);
        }
    } else if (!Texture && skin) {
        skin->draw2DRectangle(this, skin->getColor(EGDC_3D_DARK_SHADOW), AbsoluteRect, &AbsoluteClippingRect);
    }
    IGUIElement::draw();
}

void CGUIImage::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    IGUIElement::serializeAttributes(out, options);
    out->addTexture("Texture", Texture);
    out->addBool("UseAlphaChannel", UseAlphaChannel);
    out->addColor("Color", Color);
    out->addBool("ScaleImage", ScaleImage);
}

void CGUIImage::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    IGUIElement::deserializeAttributes(in, options);
    // A plain assignment to Texture here would bypass the reference count.
    setImage(in->getAttributeAsTexture("Texture"));
    setUseAlphaChannel(in->getAttributeAsBool("UseAlphaChannel"));
    setColor(in->getAttributeAsColor("Color"));
    setScaleImage(in->getAttributeAsBool("ScaleImage"));
}

} // namespace gui
} // namespace vdr
