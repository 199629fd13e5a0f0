/*
 * Shows the files of the working directory and lets the user pick one. The constructor builds the
 * buttons, list box and directory line and then lists the directory; after that, events drive the
 * state. List box events update the chosen name or enter a directory, and button clicks end the
 * dialog with a selected or cancelled answer. The list box and the file list must stay in step,
 * since a selected row is used directly as an index into the file list.
 */
#include "CGUIFileOpenDialog.h"

#include "GUIDialogParts.h"
#include "GUIWidgetHelpers.h"
#include "IFileList.h"
#include "IFileSystem.h"
#include "IGUIButton.h"
#include "IGUIEnvironment.h"
#include "IGUIListBox.h"
#include "IGUISkin.h"
#include "IGUIStaticText.h"

namespace vdr
{
namespace gui
{

namespace
{
constexpr s32 DIALOG_WIDTH = 350;
constexpr s32 DIALOG_HEIGHT = 250;

//! A narrow name as the engine widens it: each byte sign-extended.
core::stringw widened(const c8* name)
{
    core::stringw wide;
    wide = name ? name : "";
    return wide;
}
} // namespace

CGUIFileOpenDialog::CGUIFileOpenDialog(const wchar_t* title, IGUIEnvironment* environment, IGUIElement* parent, s32 id)
    : IGUIFileOpenDialog(environment, parent, id, centredDialogRect(parent, DIALOG_WIDTH, DIALOG_HEIGHT)),
      CloseButton(nullptr), OkButton(nullptr), CancelButton(nullptr), FileBox(nullptr), DirectoryText(nullptr),
      FileSystem(nullptr), FileList(nullptr)
{
    if (title)
        Text = title;

    // Children are placed from the right edge: with w = 350 the OK button spans x 270 to 340 and
    // the list box 10 to 260.
    const s32 w = RelativeRect.getWidth();
    CloseButton = addDialogCloseButton(Environment, this, w);
    OkButton =
        addDialogButton(Environment, this, core::rect<s32>(w - 80, 30, w - 10, 50), EGDT_MESSAGE_BOX_OKAY, L"OK");
    CancelButton =
        addDialogButton(Environment, this, core::rect<s32>(w - 80, 55, w - 10, 75), EGDT_MESSAGE_BOX_CANCEL, L"Cancel");

    FileBox = Environment->addListBox(core::rect<s32>(10, 55, w - 90, 230), this, -1, true);
    // The dialog holds its own reference, given back in the destructor, so the pointer stays valid
    // even if the element leaves the tree.
    FileBox->grab();
    FileBox->setSubElement(true);
    FileBox->setAlignment(EGUIA_UPPERLEFT, EGUIA_LOWERRIGHT, EGUIA_UPPERLEFT, EGUIA_LOWERRIGHT);

    DirectoryText =
        Environment->addStaticText(nullptr, core::rect<s32>(10, 30, w - 90, 50), true, false, this, -1, false);
    DirectoryText->grab();
    DirectoryText->setSubElement(true);
    DirectoryText->setAlignment(EGUIA_UPPERLEFT, EGUIA_LOWERRIGHT, EGUIA_UPPERLEFT, EGUIA_UPPERLEFT);

    FileSystem = Environment->getFileSystem();
    if (FileSystem)
        FileSystem->grab();

    setTabGroup(true);
    // Comes last because it needs the list box, the directory line and the file system set above.
    fillListBox();
}

CGUIFileOpenDialog::~CGUIFileOpenDialog()
{
    dropReferences(CloseButton, OkButton, CancelButton, FileBox, DirectoryText, FileSystem, FileList);
}

const wchar_t* CGUIFileOpenDialog::getFileName() const
{
    return FileName.c_str();
}

void CGUIFileOpenDialog::fillListBox()
{
    IGUISkin* skin = Environment->getSkin();
    // This check must come before the drop below: returning after it would leave FileList pointing
    // at a released list.
    if (!skin || !FileSystem || !FileBox)
        return;
    if (FileList)
        FileList->drop();
    FileBox->clear();

    // The new list arrives with a reference the dialog owns, released on the next refill or in the
    // destructor. A null list gives no rows, but the directory line is still updated.
    FileList = FileSystem->createFileList();
    const u32 count = FileList ? FileList->getFileCount() : 0;
    for (u32 i = 0; i < count; ++i) {
        const EGUI_DEFAULT_ICON icon = FileList->isDirectory(i) ? EGDI_DIRECTORY : EGDI_FILE;
        FileBox->addItem(widened(FileList->getFileName(i)).c_str(), static_cast<s32>(skin->getIcon(icon)));
    }
    DirectoryText->setText(widened(FileSystem->getWorkingDirectory()).c_str());
}

bool CGUIFileOpenDialog::OnEvent(const SEvent& event)
{
    if (!isEnabled())
        return IGUIElement::OnEvent(event);

    switch (event.EventType) {
    case EET_GUI_EVENT: {
        const EGUI_EVENT_TYPE code = event.GUIEvent.EventType;
        const IGUIElement* caller = event.GUIEvent.Caller;
        if (code == EGET_ELEMENT_FOCUS_LOST) {
            Drag.Active = false;
        } else if (code == EGET_BUTTON_CLICKED) {
            if (caller == CloseButton || caller == CancelButton)
                return answerAndLeave(this, EGET_FILE_CHOOSE_DIALOG_CANCELLED);
            // With no file chosen the click goes on to the base handler and the dialog stays open.
            if (caller == OkButton && !FileName.empty())
                return answerAndLeave(this, EGET_FILE_SELECTED);
        } else if ((code == EGET_LISTBOX_CHANGED || code == EGET_LISTBOX_SELECTED_AGAIN) && FileList && FileSystem) {
            // The list box holds the file list's entries in its order; no
            // selection reads as an entry without a name.
            const s32 selected = FileBox->getSelected();
            const u32 index = selected < 0 ? FileList->getFileCount() : static_cast<u32>(selected);
            const bool directory = FileList->isDirectory(index);
            if (code == EGET_LISTBOX_CHANGED) {
                // A directory clears the name, so OK cannot answer with it.
                FileName = directory ? core::stringw() : widened(FileList->getFileName(index));
            } else if (directory) {
                // The working directory must change first, because fillListBox lists whatever it
                // is at that moment. That call also replaces the file list, so index means nothing
                // afterwards.
                const core::stringc name(FileList->getFileName(index));
                FileSystem->changeWorkingDirectoryTo(name.c_str());
                fillListBox();
                FileName = L"";
            } else {
                FileName = widened(FileList->getFileName(index));
                return true;
            }
        }
        break;
    }
    case EET_MOUSE_INPUT_EVENT:
        if (event.MouseInput.Event == EMIE_MOUSE_WHEEL)
            return FileBox->OnEvent(event);
        if (Drag.onMouse(Environment, this, event, false))
            return true;
        break;
    default:
        break;
    }
    return IGUIElement::OnEvent(event);
}

void CGUIFileOpenDialog::draw()
{
    if (!isVisible())
        return;
    drawDialogFrame(Environment, this, Text.c_str(), AbsoluteRect, AbsoluteClippingRect);
    IGUIElement::draw();
}

} // namespace gui
} // namespace vdr
