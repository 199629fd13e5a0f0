#ifndef VDR_C_GUI_MODAL_SCREEN_H_INCLUDED
#define VDR_C_GUI_MODAL_SCREEN_H_INCLUDED

#include "IGUIElement.h"

namespace vdr
{
namespace gui
{

//! An invisible element over its whole parent that makes its children
//! modal: it keeps the focus inside itself, takes every event that reaches
//! it, blinks a frame around its children when the user clicks beside them
//! and leaves when its last child is gone.
class CGUIModalScreen : public IGUIElement
{
public:
    CGUIModalScreen(IGUIEnvironment* environment, IGUIElement* parent, s32 id);

    bool OnEvent(const SEvent& event) override;
    void updateAbsolutePosition() override;
    //! Also gives the child the focus.
    void addChild(IGUIElement* child) override;
    //! The screen removes itself with its last child.
    void removeChild(IGUIElement* child) override;
    void draw() override;

    //! The screen keeps no attributes, not even the element's.
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

private:
    u32 BlinkStart;
};

} // namespace gui
} // namespace vdr

#endif
