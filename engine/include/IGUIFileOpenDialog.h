#ifndef VDR_I_GUI_FILE_OPEN_DIALOG_H_INCLUDED
#define VDR_I_GUI_FILE_OPEN_DIALOG_H_INCLUDED

#include "IGUIElement.h"

namespace vdr
{
namespace gui
{

//! A dialog that lets the user pick a file of the engine file system's
//! working directory; it tells its parent and removes itself.
class IGUIFileOpenDialog : public IGUIElement
{
public:
    IGUIFileOpenDialog(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle)
        : IGUIElement(EGUIET_FILE_OPEN_DIALOG, environment, parent, id, rectangle)
    {}

    //! The chosen file's name, empty until a file entry is selected; owned
    //! by the dialog.
    virtual const wchar_t* getFileName() const = 0;
};

} // namespace gui
} // namespace vdr

#endif
