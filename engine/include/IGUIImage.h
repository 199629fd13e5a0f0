#ifndef VDR_I_GUI_IMAGE_H_INCLUDED
#define VDR_I_GUI_IMAGE_H_INCLUDED

#include "IGUIElement.h"
#include "SColor.h"

namespace vdr
{
namespace video
{
class ITexture;
} // namespace video

namespace gui
{

//! A texture shown at its own size or stretched over the element, tinted
//! by a colour.
class IGUIImage : public IGUIElement
{
public:
    IGUIImage(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle)
        : IGUIElement(EGUIET_IMAGE, environment, parent, id, rectangle)
    {}

    //! One reference held; null clears it.
    virtual void setImage(video::ITexture* image) = 0;
    virtual void setColor(video::SColor color) = 0;
    virtual void setScaleImage(bool scale) = 0;
    virtual void setUseAlphaChannel(bool use) = 0;
    virtual bool isImageScaled() const = 0;
    virtual bool isAlphaChannelUsed() const = 0;
};

} // namespace gui
} // namespace vdr

#endif
