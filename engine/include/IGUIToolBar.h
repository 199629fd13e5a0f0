#ifndef VDR_I_GUI_TOOL_BAR_H_INCLUDED
#define VDR_I_GUI_TOOL_BAR_H_INCLUDED

#include "IGUIElement.h"

namespace vdr
{
namespace video
{
class ITexture;
} // namespace video

namespace gui
{

class IGUIButton;

//! A strip across the parent, below the bars already at its top edge, that
//! holds a row of image buttons.
class IGUIToolBar : public IGUIElement
{
public:
    IGUIToolBar(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle)
        : IGUIElement(EGUIET_TOOL_BAR, environment, parent, id, rectangle)
    {}

    //! Appends a button right of the last one; the bar holds it, the result
    //! is borrowed. Null texts and images are not set.
    virtual IGUIButton* addButton(s32 id = -1, const wchar_t* text = nullptr, const wchar_t* tooltiptext = nullptr,
                                  video::ITexture* img = nullptr, video::ITexture* pressedimg = nullptr,
                                  bool isPushButton = false, bool useAlphaChannel = false) = 0;
};

} // namespace gui
} // namespace vdr

#endif
