#ifndef VDR_C_GUI_TOOL_BAR_H_INCLUDED
#define VDR_C_GUI_TOOL_BAR_H_INCLUDED

#include "IGUIToolBar.h"

namespace vdr
{
namespace gui
{

//! The tool bar: always spans its parent; its buttons report their clicks
//! themselves.
class CGUIToolBar : public IGUIToolBar
{
public:
    CGUIToolBar(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle);

    bool OnEvent(const SEvent& event) override;
    void updateAbsolutePosition() override;
    void draw() override;

    IGUIButton* addButton(s32 id = -1, const wchar_t* text = nullptr, const wchar_t* tooltiptext = nullptr,
                          video::ITexture* img = nullptr, video::ITexture* pressedimg = nullptr,
                          bool isPushButton = false, bool useAlphaChannel = false) override;

private:
    //! Right edge of the last button, relative to the bar.
    s32 ButtonEdge;
};

} // namespace gui
} // namespace vdr

#endif
