// The parts the dialogs share: a window-like frame with a title and a close
// button, OK and Cancel buttons, centring in the parent and dragging.
#ifndef VDR_GUI_DIALOG_PARTS_H_INCLUDED
#define VDR_GUI_DIALOG_PARTS_H_INCLUDED

#include "EGUIDefaultTexts.h"
#include "IEventReceiver.h"
#include "IGUIElement.h"

namespace vdr
{
namespace gui
{

class IGUIButton;

//! A w by h rectangle centred in the parent's absolute rectangle, relative
//! to the parent; at (0, 0) without a parent.
core::rect<s32> centredDialogRect(const IGUIElement* parent, s32 w, s32 h);

//! The title bar's close button of a dialog of the given width: a referenced
//! sub-element, no tab stop, kept at the right edge.
IGUIButton* addDialogCloseButton(IGUIEnvironment* env, IGUIElement* dialog, s32 width);

//! A referenced sub-element button with the skin's text (the fallback
//! without a skin), kept at the right edge.
IGUIButton* addDialogButton(IGUIEnvironment* env, IGUIElement* dialog, const core::rect<s32>& r, EGUI_DEFAULT_TEXT text,
                            const wchar_t* fallback);

//! The skin's window background with a title bar and the dialog's title.
void drawDialogFrame(IGUIEnvironment* env, IGUIElement* dialog, const wchar_t* title, const core::rect<s32>& absolute,
                     const core::rect<s32>& clip);

//! Sends the answer to the dialog's parent, then takes the dialog out of
//! it; the dialog lives until both are done, even when the parent drops it
//! on the answer. True.
bool answerAndLeave(IGUIElement* dialog, EGUI_EVENT_TYPE code);

//! Dragging a dialog with the left button.
struct SDialogDrag
{
    //! A press starts a drag and gives the dialog the focus; a release ends
    //! it (giving the focus up when asked); a move while dragging moves the
    //! dialog when the pointer lies strictly inside the parent. True when
    //! the event was used.
    bool onMouse(IGUIEnvironment* env, IGUIElement* dialog, const SEvent& event, bool releaseGivesUpFocus);

    //! The pointer position the drag followed last.
    core::position2d<s32> Start{0, 0};
    bool Active = false;
};

} // namespace gui
} // namespace vdr

#endif
