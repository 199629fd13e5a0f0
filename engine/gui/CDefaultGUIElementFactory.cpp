/*
 * Creates widgets by kind or by name, passing each request to the environment with fixed default
 * arguments. Names are first turned into a kind through the GUIElementTypeNames table, so both
 * routes meet in one switch. The same table and the enum's count serve callers that list the kinds
 * by index. The table order must therefore match the enum order.
 */
#include "CDefaultGUIElementFactory.h"

#include <cstring>

#include "IGUIButton.h"
#include "IGUICheckBox.h"
#include "IGUIColorSelectDialog.h"
#include "IGUIComboBox.h"
#include "IGUIContextMenu.h"
#include "IGUIEditBox.h"
#include "IGUIEnvironment.h"
#include "IGUIFileOpenDialog.h"
#include "IGUIImage.h"
#include "IGUIInOutFader.h"
#include "IGUIListBox.h"
#include "IGUIMeshViewer.h"
#include "IGUIScrollBar.h"
#include "IGUISpinBox.h"
#include "IGUIStaticText.h"
#include "IGUITabControl.h"
#include "IGUITable.h"
#include "IGUIToolBar.h"
#include "IGUIWindow.h"

namespace vdr
{
namespace gui
{

CDefaultGUIElementFactory::CDefaultGUIElementFactory(IGUIEnvironment* env) : Environment(env) {}

IGUIElement* CDefaultGUIElementFactory::addGUIElement(EGUI_ELEMENT_TYPE type, IGUIElement* parent)
{
    // Placeholder bounds for the kinds whose creator takes a rectangle; menus, tool bars, dialogs,
    // faders, images and modal screens are made without it.
    const core::rect<s32> r(0, 0, 100, 100);
    IGUIEnvironment* env = Environment;
    switch (type) {
    case EGUIET_BUTTON:
        return env->addButton(r, parent, -1, nullptr, nullptr);
    case EGUIET_CHECK_BOX:
        return env->addCheckBox(false, r, parent, -1, nullptr);
    case EGUIET_COMBO_BOX:
        return env->addComboBox(r, parent, -1);
    case EGUIET_CONTEXT_MENU:
        return env->addContextMenu(r, parent, -1);
    case EGUIET_MENU:
        return env->addMenu(parent, -1);
    case EGUIET_EDIT_BOX:
        return env->addEditBox(nullptr, r, true, parent, -1);
    case EGUIET_FILE_OPEN_DIALOG:
        return env->addFileOpenDialog(nullptr, true, parent, -1);
    case EGUIET_COLOR_SELECT_DIALOG:
        return env->addColorSelectDialog(nullptr, true, parent, -1);
    case EGUIET_IN_OUT_FADER:
        return env->addInOutFader(nullptr, parent, -1);
    case EGUIET_IMAGE:
        return env->addImage(nullptr, core::position2d<s32>(0, 0), true, parent, -1, nullptr);
    case EGUIET_LIST_BOX:
        return env->addListBox(r, parent, -1, false);
    case EGUIET_MESH_VIEWER:
        return env->addMeshViewer(r, parent, -1, nullptr);
    case EGUIET_MESSAGE_BOX:
        return env->addMessageBox(nullptr, nullptr, false, 0, parent, -1);
    case EGUIET_MODAL_SCREEN:
        return env->addModalScreen(parent);
    case EGUIET_SCROLL_BAR:
        return env->addScrollBar(false, r, parent, -1);
    case EGUIET_SPIN_BOX:
        return env->addSpinBox(L"0.0", r, parent, -1);
    case EGUIET_STATIC_TEXT:
        return env->addStaticText(nullptr, r, false, true, parent, -1, false);
    case EGUIET_TAB:
        return env->addTab(r, parent, -1);
    case EGUIET_TAB_CONTROL:
        return env->addTabControl(r, parent, false, true, -1);
    case EGUIET_TABLE:
        return env->addTable(r, parent, -1, false);
    case EGUIET_TOOL_BAR:
        return env->addToolBar(parent, -1);
    case EGUIET_WINDOW:
        return env->addWindow(r, false, nullptr, parent, -1);
    // A kind with no case above yields null, so callers must check the result before using it.
    default:
        return nullptr;
    }
}

IGUIElement* CDefaultGUIElementFactory::addGUIElement(const c8* typeName, IGUIElement* parent)
{
    // An unknown or null name becomes EGUIET_ELEMENT, which has no case in the switch, so the
    // result is null.
    return addGUIElement(getTypeFromName(typeName), parent);
}

s32 CDefaultGUIElementFactory::getCreatableGUIElementTypeCount() const
{
    return EGUIET_COUNT;
}

EGUI_ELEMENT_TYPE CDefaultGUIElementFactory::getCreateableGUIElementType(s32 idx) const
{
    // The unsigned cast folds both range checks into one: -1 becomes 4294967295 and fails the test
    // just as an index equal to the count does.
    if (static_cast<u32>(idx) < static_cast<u32>(EGUIET_COUNT))
        return static_cast<EGUI_ELEMENT_TYPE>(idx);
    return EGUIET_ELEMENT;
}

const c8* CDefaultGUIElementFactory::getCreateableGUIElementTypeName(s32 idx) const
{
    // The same single test guards the array read; an index outside the range gives null instead of
    // a name.
    if (static_cast<u32>(idx) < static_cast<u32>(EGUIET_COUNT))
        return GUIElementTypeNames[idx];
    return nullptr;
}

const c8* CDefaultGUIElementFactory::getCreateableGUIElementTypeName(EGUI_ELEMENT_TYPE type) const
{
    // The enum value doubles as the table index, so an out-of-range kind is caught by the index
    // form's check.
    return getCreateableGUIElementTypeName(static_cast<s32>(type));
}

EGUI_ELEMENT_TYPE CDefaultGUIElementFactory::getTypeFromName(const c8* name) const
{
    if (!name)
        return EGUIET_ELEMENT;
    // The walk ends at the null entry that must close the table. The position found is the enum
    // value itself: a match at entry 3 returns the kind numbered 3. A new kind therefore needs its
    // name at the same position.
    for (s32 i = 0; GUIElementTypeNames[i]; ++i)
        if (std::strcmp(name, GUIElementTypeNames[i]) == 0)
            return static_cast<EGUI_ELEMENT_TYPE>(i);
    return EGUIET_ELEMENT;
}

} // namespace gui
} // namespace vdr
