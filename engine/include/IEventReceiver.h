#ifndef VDR_I_EVENT_RECEIVER_H_INCLUDED
#define VDR_I_EVENT_RECEIVER_H_INCLUDED

#include "ILogger.h"
#include "vdrTypes.h"

namespace vdr
{

namespace gui
{
class IGUIElement;
}

enum EEVENT_TYPE
{
    EET_GUI_EVENT = 0,
    EET_MOUSE_INPUT_EVENT = 1,
    EET_KEY_INPUT_EVENT = 2,
    EET_LOG_TEXT_EVENT = 3
};

//! Mouse event codes: presses and releases of the platform's buttons 1 to 3
//! (SDL's left, middle and right), moves and wheel turns. Any other 32-bit
//! code may arrive and is a valid value.
enum EMOUSE_INPUT_EVENT : s32
{
    EMIE_LMOUSE_PRESSED_DOWN = 0,
    EMIE_RMOUSE_PRESSED_DOWN = 1,
    EMIE_MMOUSE_PRESSED_DOWN = 2,
    EMIE_LMOUSE_LEFT_UP = 3,
    EMIE_RMOUSE_LEFT_UP = 4,
    EMIE_MMOUSE_LEFT_UP = 5,
    EMIE_MOUSE_MOVED = 6,
    EMIE_MOUSE_WHEEL = 7
};

namespace gui
{
//! Kinds of GUI events; the GUI environment gives them their meaning.
typedef s32 EGUI_EVENT_TYPE;

//! The GUI event codes that the GUI environment sends.
enum
{
    EGET_ELEMENT_FOCUS_LOST = 0,
    EGET_ELEMENT_FOCUSED = 1,
    EGET_ELEMENT_HOVERED = 2,
    EGET_ELEMENT_LEFT = 3,
    //! A window's close button was clicked; absorbing it keeps the window.
    EGET_ELEMENT_CLOSED = 4,
    EGET_BUTTON_CLICKED = 5,
    EGET_SCROLL_BAR_CHANGED = 6,
    EGET_CHECKBOX_CHANGED = 7,
    EGET_LISTBOX_CHANGED = 8,
    EGET_LISTBOX_SELECTED_AGAIN = 9,
    //! A dialog's choice was made (file-open: the file, colour select: OK).
    EGET_FILE_SELECTED = 10,
    EGET_FILE_CHOOSE_DIALOG_CANCELLED = 11,
    EGET_MESSAGEBOX_YES = 12,
    EGET_MESSAGEBOX_NO = 13,
    EGET_MESSAGEBOX_OK = 14,
    EGET_MESSAGEBOX_CANCEL = 15,
    EGET_EDITBOX_ENTER = 16,
    EGET_TAB_CHANGED = 17,
    EGET_MENU_ITEM_SELECTED = 18,
    EGET_COMBO_BOX_CHANGED = 19,
    EGET_SPINBOX_CHANGED = 20,
    EGET_TABLE_CHANGED = 21,
    EGET_TABLE_HEADER_CHANGED = 22,
    EGET_TABLE_SELECTED_AGAIN = 23
};
} // namespace gui

struct SEvent
{
    struct SGUIEvent
    {
        gui::IGUIElement* Caller;
        gui::IGUIElement* Element;
        gui::EGUI_EVENT_TYPE EventType;
    };

    struct SMouseInput
    {
        s32 X;
        s32 Y;
        f32 Wheel;
        EMOUSE_INPUT_EVENT Event;
        //! Finger index of a touch screen.
        s32 touchID;
    };

    struct SKeyInput
    {
        wchar_t Char;
        s32 Key;
        bool PressedDown;
        bool Shift;
        bool Control;
    };

    struct SLogEvent
    {
        const c8* Text;
        ELOG_LEVEL Level;
    };

    EEVENT_TYPE EventType;
    union
    {
        SGUIEvent GUIEvent;
        SMouseInput MouseInput;
        SKeyInput KeyInput;
        SLogEvent LogEvent;
    };
};

//! Sink of engine events; true from OnEvent means the event was absorbed and
//! nobody after this receiver sees it.
class IEventReceiver
{
public:
    virtual ~IEventReceiver() {}
    virtual bool OnEvent(const SEvent& event) = 0;
};

} // namespace vdr

#endif
