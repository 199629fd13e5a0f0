#ifndef VDR_I_GUI_ENVIRONMENT_H_INCLUDED
#define VDR_I_GUI_ENVIRONMENT_H_INCLUDED

#include "EGUISkinTypes.h"
#include "EMessageBoxFlags.h"
#include "IAttributeExchangingObject.h"
#include "IEventReceiver.h"
#include "IReferenceCounted.h"
#include "IXMLReader.h"
#include "rect.h"

namespace vdr
{

class IOSOperator;

namespace io
{
class IAttributes;
class IFileSystem;
class IReadFile;
class IWriteFile;
class IXMLWriter;
} // namespace io

namespace video
{
class ITexture;
class IVideoDriver;
} // namespace video

namespace scene
{
class IAnimatedMesh;
} // namespace scene

namespace gui
{

class IGUIButton;
class IGUICheckBox;
class IGUIComboBox;
class IGUIColorSelectDialog;
class IGUIContextMenu;
class IGUIEditBox;
class IGUIFileOpenDialog;
class IGUISpinBox;
class IGUIElement;
class IGUIElementFactory;
class IGUIFont;
class IGUIImage;
class IGUIInOutFader;
class IGUIListBox;
class IGUIMeshViewer;
class IGUIScrollBar;
class IGUISkin;
class IGUISpriteBank;
class IGUIStaticText;
class IGUITab;
class IGUITabControl;
class IGUITable;
class IGUIToolBar;
class IGUIWindow;

//! Element names of XML GUI files: the whole GUI, one element, and the
//! element's attribute naming its kind.
constexpr const wchar_t* VDR_XML_FORMAT_GUI_ENV = L"vdr_gui";
constexpr const wchar_t* VDR_XML_FORMAT_GUI_ELEMENT = L"element";
constexpr const wchar_t* VDR_XML_FORMAT_GUI_ELEMENT_ATTR_TYPE = L"type";

//! The GUI's service object and the root of the element tree: focus, the
//! element under the pointer, routing of the user's events, tool-tips, the
//! skin and the font and sprite-bank caches. Getters lend their objects.
class IGUIEnvironment : public virtual IReferenceCounted
{
public:
    //! Draws the whole tree and runs the post-render pass.
    virtual void drawAll() = 0;

    //! Gives the focus to the element (null or the root: nobody). False when
    //! the element already has it or a party refused the change.
    virtual bool setFocus(IGUIElement* element) = 0;
    virtual IGUIElement* getFocus() const = 0;
    //! False when the focused element refused to let go.
    virtual bool removeFocus(IGUIElement* element) = 0;
    virtual bool hasFocus(IGUIElement* element) const = 0;

    virtual video::IVideoDriver* getVideoDriver() const = 0;
    virtual io::IFileSystem* getFileSystem() const = 0;
    virtual IOSOperator* getOSOperator() const = 0;

    //! Removes every element from the tree.
    virtual void clear() = 0;

    //! True when a GUI element absorbed the event.
    virtual bool postEventFromUser(const SEvent& event) = 0;
    //! The receiver to which GUI elements send their GUI events.
    virtual void setUserEventReceiver(IEventReceiver* evr) = 0;

    virtual IGUISkin* getSkin() const = 0;
    virtual void setSkin(IGUISkin* skin) = 0;
    //! A new skin of the type with the built-in font; the caller owns it.
    virtual IGUISkin* createSkin(EGUI_SKIN_TYPE type) = 0;

    //! The cached or newly loaded font of the file, or null.
    virtual IGUIFont* getFont(const c8* filename) = 0;

    //! TrueType fonts are not supported: null, or true for the removals.
    virtual IGUIFont* getTTFont(const c8* filename, u32 fontsize) = 0;
    virtual IGUIFont* getTTFont(io::IReadFile* file, u32 fontsize) = 0;
    virtual bool removeTTFont(const c8* filename, u32 fontsize) = 0;
    virtual bool removeTTFont(io::IReadFile* file, u32 fontsize) = 0;
    virtual bool removeTTFontFace(const c8* filename) = 0;
    virtual bool removeTTFontFace(io::IReadFile* file) = 0;

    //! The font built into the engine, or null when it failed to load.
    virtual IGUIFont* getBuiltInFont() = 0;

    //! The cached bank of that name, or null.
    virtual IGUISpriteBank* getSpriteBank(const c8* filename) = 0;
    //! A new empty bank cached under the name; null when the name is taken.
    virtual IGUISpriteBank* addEmptySpriteBank(const c8* name) = 0;

    //! The environment's element part, the root of the tree.
    virtual IGUIElement* getRootGUIElement() = 0;

    // Element creators: each puts the new element under the parent (null:
    // the root), which holds it, and returns it borrowed.

    //! Texts that are null are not set.
    virtual IGUIButton* addButton(const core::rect<s32>& rectangle, IGUIElement* parent = nullptr, s32 id = -1,
                                  const wchar_t* text = nullptr, const wchar_t* tooltiptext = nullptr) = 0;

    //! With modal set the window goes into a new modal screen under the
    //! parent.
    virtual IGUIWindow* addWindow(const core::rect<s32>& rectangle, bool modal = false, const wchar_t* text = nullptr,
                                  IGUIElement* parent = nullptr, s32 id = -1) = 0;
    //! A screen that makes the elements put into it modal.
    virtual IGUIElement* addModalScreen(IGUIElement* parent) = 0;
    //! Flags of EMESSAGE_BOX_FLAG; null without a skin. The box is centred in
    //! the parent and sized to its message.
    virtual IGUIWindow* addMessageBox(const wchar_t* caption, const wchar_t* text = nullptr, bool modal = true,
                                      s32 flags = EMBF_OK, IGUIElement* parent = nullptr, s32 id = -1) = 0;
    virtual IGUIScrollBar* addScrollBar(bool horizontal, const core::rect<s32>& rectangle,
                                        IGUIElement* parent = nullptr, s32 id = -1) = 0;

    //! An image sized to the texture (0 x 0 without one) at the position.
    virtual IGUIImage* addImage(video::ITexture* image, core::position2d<s32> pos, bool useAlphaChannel = true,
                                IGUIElement* parent = nullptr, s32 id = -1, const wchar_t* text = nullptr) = 0;
    virtual IGUIImage* addImage(const core::rect<s32>& rectangle, IGUIElement* parent = nullptr, s32 id = -1,
                                const wchar_t* text = nullptr) = 0;
    virtual IGUICheckBox* addCheckBox(bool checked, const core::rect<s32>& rectangle, IGUIElement* parent = nullptr,
                                      s32 id = -1, const wchar_t* text = nullptr) = 0;
    //! The list box's icons come from the skin's sprite bank, else from
    //! the built-in font's.
    virtual IGUIListBox* addListBox(const core::rect<s32>& rectangle, IGUIElement* parent = nullptr, s32 id = -1,
                                    bool drawBackground = false) = 0;
    virtual IGUIMeshViewer* addMeshViewer(const core::rect<s32>& rectangle, IGUIElement* parent = nullptr, s32 id = -1,
                                          const wchar_t* text = nullptr) = 0;

    //! A file-open dialog centred in the parent (null: the root), under a
    //! modal screen there when modal; borrowed.
    virtual IGUIFileOpenDialog* addFileOpenDialog(const wchar_t* title = nullptr, bool modal = true,
                                                  IGUIElement* parent = nullptr, s32 id = -1) = 0;
    //! A colour select dialog, placed as the file-open dialog; borrowed.
    virtual IGUIColorSelectDialog* addColorSelectDialog(const wchar_t* title = nullptr, bool modal = true,
                                                        IGUIElement* parent = nullptr, s32 id = -1) = 0;
    //! A static text under the parent (null: the root), which holds it; the
    //! result is borrowed.
    virtual IGUIStaticText* addStaticText(const wchar_t* text, const core::rect<s32>& rectangle, bool border = false,
                                          bool wordWrap = true, IGUIElement* parent = nullptr, s32 id = -1,
                                          bool fillBackground = false) = 0;
    //! An edit box under the parent (null: the root); borrowed.
    virtual IGUIEditBox* addEditBox(const wchar_t* text, const core::rect<s32>& rectangle, bool border = true,
                                    IGUIElement* parent = nullptr, s32 id = -1) = 0;
    //! A spin box under the parent (null: the root); borrowed.
    virtual IGUISpinBox* addSpinBox(const wchar_t* text, const core::rect<s32>& rectangle,
                                    IGUIElement* parent = nullptr, s32 id = -1) = 0;
    //! Without a rectangle the fader covers the screen.
    virtual IGUIInOutFader* addInOutFader(const core::rect<s32>* rectangle = nullptr, IGUIElement* parent = nullptr,
                                          s32 id = -1) = 0;

    virtual IGUITabControl* addTabControl(const core::rect<s32>& rectangle, IGUIElement* parent = nullptr,
                                          bool fillbackground = false, bool border = true, s32 id = -1) = 0;
    //! A page numbered -1 that no control lists.
    virtual IGUITab* addTab(const core::rect<s32>& rectangle, IGUIElement* parent = nullptr, s32 id = -1) = 0;
    //! A pop-up menu that takes the focus at once and leaves the tree when
    //! it loses it.
    virtual IGUIContextMenu* addContextMenu(const core::rect<s32>& rectangle, IGUIElement* parent = nullptr,
                                            s32 id = -1) = 0;
    //! A menu bar across the top of the parent.
    virtual IGUIContextMenu* addMenu(IGUIElement* parent = nullptr, s32 id = -1) = 0;
    //! A tool bar across the parent, below the bars already at its top.
    virtual IGUIToolBar* addToolBar(IGUIElement* parent = nullptr, s32 id = -1) = 0;
    //! A combo box under the parent (null: the root); borrowed.
    virtual IGUIComboBox* addComboBox(const core::rect<s32>& rectangle, IGUIElement* parent = nullptr, s32 id = -1) = 0;
    virtual IGUITable* addTable(const core::rect<s32>& rectangle, IGUIElement* parent = nullptr, s32 id = -1,
                                bool drawBackground = false) = 0;

    //! The built-in factory, the first one registered.
    virtual IGUIElementFactory* getDefaultGUIElementFactory() const = 0;
    //! Grabs the factory and asks it after those registered before; null is
    //! ignored.
    virtual void registerGUIElementFactory(IGUIElementFactory* factoryToAdd) = 0;
    virtual u32 getRegisteredGUIElementFactoryCount() const = 0;
    //! Null when the index is not below the count.
    virtual IGUIElementFactory* getGUIElementFactory(u32 index) const = 0;
    //! An element of the named kind under the parent (null: the root), made
    //! by the first factory that knows the name; borrowed, or null.
    virtual IGUIElement* addGUIElement(const c8* elementName, IGUIElement* parent = nullptr) = 0;

    //! Writes the tree from the start element (null: the whole GUI with its
    //! skin) as an XML GUI file.
    virtual bool saveGUI(const c8* filename, IGUIElement* start = nullptr) = 0;
    virtual bool saveGUI(io::IWriteFile* file, IGUIElement* start = nullptr) = 0;
    //! Adds the elements of an XML GUI file under the parent (null: the root,
    //! which then also takes the file's skin settings).
    virtual bool loadGUI(const c8* filename, IGUIElement* parent = nullptr) = 0;
    virtual bool loadGUI(io::IReadFile* file, IGUIElement* parent = nullptr) = 0;

    //! The skin's type and settings.
    virtual void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const = 0;
    virtual void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) = 0;

    //! Writes the element and its children that are not sub-elements.
    virtual void writeGUIElement(io::IXMLWriter* writer, IGUIElement* node) = 0;
    //! Reads the element the reader stands on, and its content, under the
    //! parent.
    virtual void readGUIElement(io::IXMLReader* reader, IGUIElement* parent) = 0;

    virtual ~IGUIEnvironment() {}
};

} // namespace gui
} // namespace vdr

#endif
