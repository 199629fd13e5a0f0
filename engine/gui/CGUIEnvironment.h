#ifndef VDR_C_GUI_ENVIRONMENT_H_INCLUDED
#define VDR_C_GUI_ENVIRONMENT_H_INCLUDED

#include "IGUIElement.h"
#include "IGUIEnvironment.h"
#include "vdrArray.h"
#include "vdrString.h"

namespace vdr
{
namespace gui
{

//! The GUI environment; its element part is the root of the element tree.
class CGUIEnvironment : public IGUIEnvironment, public IGUIElement
{
public:
    //! Grabs the file system, the driver and the operator (each may be null),
    //! loads the built-in font and makes the default skin.
    CGUIEnvironment(io::IFileSystem* fs, video::IVideoDriver* driver, IOSOperator* op);
    ~CGUIEnvironment() override;

    void drawAll() override;

    bool setFocus(IGUIElement* element) override;
    IGUIElement* getFocus() const override;
    bool removeFocus(IGUIElement* element) override;
    bool hasFocus(IGUIElement* element) const override;

    video::IVideoDriver* getVideoDriver() const override;
    io::IFileSystem* getFileSystem() const override;
    IOSOperator* getOSOperator() const override;

    void clear() override;

    bool postEventFromUser(const SEvent& event) override;
    void setUserEventReceiver(IEventReceiver* evr) override;

    IGUISkin* getSkin() const override;
    void setSkin(IGUISkin* skin) override;
    IGUISkin* createSkin(EGUI_SKIN_TYPE type) override;

    IGUIFont* getFont(const c8* filename) override;
    IGUIFont* getTTFont(const c8* filename, u32 fontsize) override;
    IGUIFont* getTTFont(io::IReadFile* file, u32 fontsize) override;
    bool removeTTFont(const c8* filename, u32 fontsize) override;
    bool removeTTFont(io::IReadFile* file, u32 fontsize) override;
    bool removeTTFontFace(const c8* filename) override;
    bool removeTTFontFace(io::IReadFile* file) override;
    IGUIFont* getBuiltInFont() override;

    IGUISpriteBank* getSpriteBank(const c8* filename) override;
    IGUISpriteBank* addEmptySpriteBank(const c8* name) override;

    IGUIElement* getRootGUIElement() override;

    IGUIButton* addButton(const core::rect<s32>& rectangle, IGUIElement* parent = nullptr, s32 id = -1,
                          const wchar_t* text = nullptr, const wchar_t* tooltiptext = nullptr) override;
    IGUIWindow* addWindow(const core::rect<s32>& rectangle, bool modal = false, const wchar_t* text = nullptr,
                          IGUIElement* parent = nullptr, s32 id = -1) override;
    IGUIElement* addModalScreen(IGUIElement* parent) override;
    IGUIWindow* addMessageBox(const wchar_t* caption, const wchar_t* text = nullptr, bool modal = true,
                              s32 flags = EMBF_OK, IGUIElement* parent = nullptr, s32 id = -1) override;
    IGUIScrollBar* addScrollBar(bool horizontal, const core::rect<s32>& rectangle, IGUIElement* parent = nullptr,
                                s32 id = -1) override;
    IGUIImage* addImage(video::ITexture* image, core::position2d<s32> pos, bool useAlphaChannel = true,
                        IGUIElement* parent = nullptr, s32 id = -1, const wchar_t* text = nullptr) override;
    IGUIImage* addImage(const core::rect<s32>& rectangle, IGUIElement* parent = nullptr, s32 id = -1,
                        const wchar_t* text = nullptr) override;
    IGUICheckBox* addCheckBox(bool checked, const core::rect<s32>& rectangle, IGUIElement* parent = nullptr,
                              s32 id = -1, const wchar_t* text = nullptr) override;
    IGUIListBox* addListBox(const core::rect<s32>& rectangle, IGUIElement* parent = nullptr, s32 id = -1,
                            bool drawBackground = false) override;

    IGUIMeshViewer* addMeshViewer(const core::rect<s32>& rectangle, IGUIElement* parent = nullptr, s32 id = -1,
                                  const wchar_t* text = nullptr) override;
    IGUIFileOpenDialog* addFileOpenDialog(const wchar_t* title = nullptr, bool modal = true,
                                          IGUIElement* parent = nullptr, s32 id = -1) override;
    IGUIColorSelectDialog* addColorSelectDialog(const wchar_t* title = nullptr, bool modal = true,
                                                IGUIElement* parent = nullptr, s32 id = -1) override;
    IGUIStaticText* addStaticText(const wchar_t* text, const core::rect<s32>& rectangle, bool border = false,
                                  bool wordWrap = true, IGUIElement* parent = nullptr, s32 id = -1,
                                  bool fillBackground = false) override;
    IGUIEditBox* addEditBox(const wchar_t* text, const core::rect<s32>& rectangle, bool border = true,
                            IGUIElement* parent = nullptr, s32 id = -1) override;
    IGUISpinBox* addSpinBox(const wchar_t* text, const core::rect<s32>& rectangle, IGUIElement* parent = nullptr,
                            s32 id = -1) override;
    IGUIInOutFader* addInOutFader(const core::rect<s32>* rectangle = nullptr, IGUIElement* parent = nullptr,
                                  s32 id = -1) override;
    IGUITabControl* addTabControl(const core::rect<s32>& rectangle, IGUIElement* parent = nullptr,
                                  bool fillbackground = false, bool border = true, s32 id = -1) override;
    IGUITab* addTab(const core::rect<s32>& rectangle, IGUIElement* parent = nullptr, s32 id = -1) override;
    IGUIContextMenu* addContextMenu(const core::rect<s32>& rectangle, IGUIElement* parent = nullptr,
                                    s32 id = -1) override;
    IGUIContextMenu* addMenu(IGUIElement* parent = nullptr, s32 id = -1) override;
    IGUIToolBar* addToolBar(IGUIElement* parent = nullptr, s32 id = -1) override;
    IGUIComboBox* addComboBox(const core::rect<s32>& rectangle, IGUIElement* parent = nullptr, s32 id = -1) override;
    IGUITable* addTable(const core::rect<s32>& rectangle, IGUIElement* parent = nullptr, s32 id = -1,
                        bool drawBackground = false) override;

    IGUIElementFactory* getDefaultGUIElementFactory() const override;
    void registerGUIElementFactory(IGUIElementFactory* factoryToAdd) override;
    u32 getRegisteredGUIElementFactoryCount() const override;
    IGUIElementFactory* getGUIElementFactory(u32 index) const override;
    IGUIElement* addGUIElement(const c8* elementName, IGUIElement* parent = nullptr) override;

    bool saveGUI(const c8* filename, IGUIElement* start = nullptr) override;
    bool saveGUI(io::IWriteFile* file, IGUIElement* start = nullptr) override;
    bool loadGUI(const c8* filename, IGUIElement* parent = nullptr) override;
    bool loadGUI(io::IReadFile* file, IGUIElement* parent = nullptr) override;

    //! The root's attributes: the skin's type and the skin's own.
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    //! Makes a skin of the type read when it differs from the current one,
    //! lets the skin read the set and sets the root to cover the screen.
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    void writeGUIElement(io::IXMLWriter* writer, IGUIElement* node) override;
    void readGUIElement(io::IXMLReader* reader, IGUIElement* parent) override;

    //! Elements of a GUI file nested deeper than this are skipped.
    static constexpr u32 MAX_GUI_FILE_DEPTH = 256;

    //! The root passes on only what is meant for the user receiver: GUI
    //! events raised by other elements and events of other kinds.
    bool OnEvent(const SEvent& event) override;
    //! Opens the hovered element's tool-tip when it is due, then notifies the
    //! children.
    void OnPostRender(u32 time) override;

    //! The element that tab navigation moves the focus to, or null.
    IGUIElement* getNextElement(bool reverse = false, bool group = false);
    using IGUIElement::getNextElement;

    struct SFont
    {
        core::stringc Filename;
        IGUIFont* Font;

        bool operator<(const SFont& other) const { return Filename < other.Filename; }
    };

    struct SSpriteBank
    {
        core::stringc Filename;
        IGUISpriteBank* Bank;

        bool operator<(const SSpriteBank& other) const { return Filename < other.Filename; }
    };

protected:
    //! Makes the tool-tip: a bordered static text with a background under the
    //! root in the box, in the skin's tool-tip colours and font, its height
    //! fitted to its text. Borrowed (the root holds it); null when none can
    //! be made.
    virtual IGUIElement* createToolTip(const wchar_t* text, const core::rect<s32>& box);

private:
    //! Makes the element under the pointer the hovered one and tells the old
    //! and the new one.
    void updateHoveredElement(core::position2d<s32> mousePos);
    //! Sends a GUI event to the target; its answer.
    static bool sendGUIEvent(IGUIElement* target, EGUI_EVENT_TYPE type, IGUIElement* caller, IGUIElement* element);
    void loadBuiltInFont();
    //! The font of a file found by the file system: read as an XML font
    //! description when it is one, otherwise null.
    IGUIFont* loadXMLFont(const c8* filename, const core::stringc& key);

    struct SToolTip
    {
        u32 LastTime;
        u32 LaunchTime;
        IGUIElement* Element;
    } ToolTip;

    core::array<IGUIElementFactory*> GUIElementFactoryList;
    core::array<SFont> Fonts;
    core::array<SSpriteBank> Banks;
    video::IVideoDriver* Driver;
    IGUIElement* Hovered;
    IGUIElement* Focus;
    core::position2d<s32> LastHoveredMousePos;
    IGUISkin* CurrentSkin;
    io::IFileSystem* FileSystem;
    IEventReceiver* UserReceiver;
    IOSOperator* Operator;
    //! Elements of the GUI file being read that are open around the current
    //! node.
    u32 ReadDepth;
};

//! Makes a GUI environment as the device does; the caller owns it.
IGUIEnvironment* createGUIEnvironment(io::IFileSystem* fs, video::IVideoDriver* driver, IOSOperator* op);

} // namespace gui
} // namespace vdr

#endif
