#ifndef VDR_I_GUI_WINDOW_H_INCLUDED
#define VDR_I_GUI_WINDOW_H_INCLUDED

#include "IGUIElement.h"

namespace vdr
{
namespace gui
{

class IGUIButton;

//! A movable window with a title bar and a close button; closing is
//! announced to the parent, which may veto it.
class IGUIWindow : public IGUIElement
{
public:
    IGUIWindow(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle)
        : IGUIElement(EGUIET_WINDOW, environment, parent, id, rectangle)
    {}

    //! The title-bar buttons, borrowed.
    virtual IGUIButton* getCloseButton() const = 0;
    virtual IGUIButton* getMinimizeButton() const = 0;
    virtual IGUIButton* getMaximizeButton() const = 0;
};

} // namespace gui
} // namespace vdr

#endif
