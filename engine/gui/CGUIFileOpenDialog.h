#ifndef VDR_C_GUI_FILE_OPEN_DIALOG_H_INCLUDED
#define VDR_C_GUI_FILE_OPEN_DIALOG_H_INCLUDED

#include "GUIDialogParts.h"
#include "IGUIFileOpenDialog.h"

namespace vdr
{

namespace io
{
class IFileList;
class IFileSystem;
} // namespace io

namespace gui
{

class IGUIButton;
class IGUIListBox;
class IGUIStaticText;

//! The file-open dialog: the working directory's entries in a list box;
//! selecting a directory again enters it, OK with a selected file ends it.
class CGUIFileOpenDialog : public IGUIFileOpenDialog
{
public:
    //! The parent is required: the dialog is centred in it.
    CGUIFileOpenDialog(const wchar_t* title, IGUIEnvironment* environment, IGUIElement* parent, s32 id);
    ~CGUIFileOpenDialog() override;

    bool OnEvent(const SEvent& event) override;
    void draw() override;

    const wchar_t* getFileName() const override;

    IGUIButton* getOkButton() const { return OkButton; }
    IGUIButton* getCancelButton() const { return CancelButton; }
    IGUIButton* getCloseButton() const { return CloseButton; }
    IGUIListBox* getFileBox() const { return FileBox; }
    IGUIStaticText* getDirectoryText() const { return DirectoryText; }

private:
    //! Lists the working directory anew.
    void fillListBox();

    SDialogDrag Drag;
    core::stringw FileName;
    IGUIButton* CloseButton;
    IGUIButton* OkButton;
    IGUIButton* CancelButton;
    IGUIListBox* FileBox;
    IGUIStaticText* DirectoryText;
    io::IFileSystem* FileSystem;
    io::IFileList* FileList;
};

} // namespace gui
} // namespace vdr

#endif
