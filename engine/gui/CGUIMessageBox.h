#ifndef VDR_C_GUI_MESSAGE_BOX_H_INCLUDED
#define VDR_C_GUI_MESSAGE_BOX_H_INCLUDED

#include "CGUIWindow.h"
#include "EMessageBoxFlags.h"
#include "vdrString.h"

namespace vdr
{
namespace gui
{

class IGUIStaticText;

//! A window with a word-wrapped message and a row of answer buttons. It
//! sizes itself to the message, answers the clicks and the keys Enter,
//! Escape, Y and N, tells its parent the answer and then removes itself.
class CGUIMessageBox : public CGUIWindow
{
public:
    CGUIMessageBox(IGUIEnvironment* environment, const wchar_t* caption, const wchar_t* text, s32 flag,
                   IGUIElement* parent, s32 id, const core::rect<s32>& rectangle);
    ~CGUIMessageBox() override;

    bool OnEvent(const SEvent& event) override;

    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    //! Lays out the message and the buttons and resizes the box.
    void refreshControls();

    IGUIButton* getOkayButton() const { return OkayButton; }
    IGUIButton* getCancelButton() const { return CancelButton; }
    IGUIButton* getYesButton() const { return YesButton; }
    IGUIButton* getNoButton() const { return NoButton; }
    IGUIStaticText* getStaticText() const { return StaticText; }

private:
    //! Tells the parent the answer and leaves it.
    bool answer(EGUI_EVENT_TYPE code);
    //! Shows the button pressed and waits for the key's release.
    void arm(IGUIButton* button);

    IGUIButton* OkayButton;
    IGUIButton* CancelButton;
    IGUIButton* YesButton;
    IGUIButton* NoButton;
    IGUIStaticText* StaticText;
    s32 Flags;
    core::stringw MessageText;
    bool Pressed;
};

} // namespace gui
} // namespace vdr

#endif
