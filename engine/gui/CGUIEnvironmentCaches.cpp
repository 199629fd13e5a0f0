// The environment's font and sprite-bank caches, the built-in font and the
// element creators.

#include "BuiltInFont.h"
#include "CGUIButton.h"
#include "CGUICheckBox.h"
#include "CGUIColorSelectDialog.h"
#include "CGUIComboBox.h"
#include "CGUIContextMenu.h"
#include "CGUIEditBox.h"
#include "CGUIEnvironment.h"
#include "CGUIFileOpenDialog.h"
#include "CGUIFont.h"
#include "CGUIImage.h"
#include "CGUIInOutFader.h"
#include "CGUIListBox.h"
#include "CGUIMenu.h"
#include "CGUIMeshViewer.h"
#include "CGUIMessageBox.h"
#include "CGUIModalScreen.h"
#include "CGUIScrollBar.h"
#include "CGUISpinBox.h"
#include "CGUISpriteBank.h"
#include "CGUIStaticText.h"
#include "CGUITabControl.h"
#include "CGUITable.h"
#include "CGUIToolBar.h"
#include "IGUIFontBitmap.h"
#include "IGUISkin.h"
#include "IFileSystem.h"
#include "IReadFile.h"
#include "ITexture.h"
#include "IVideoDriver.h"
#include "IXMLReader.h"
#include "os.h"

namespace vdr
{
namespace gui
{

namespace
{
// The capitals set this entry apart: getFont searches by lowered keys, so no file name passed to
// it can match the built-in font's entry.
const c8* const BUILT_IN_FONT_NAME = "#DefaultFont";

//! Cache key of a file name: the letters A to Z lowered, null as "".
core::stringc lowerKey(const c8* filename)
{
    // Names that differ only in the case of A to Z share one cache entry: "Fonts/Small.XML" and
    // "fonts/small.xml" both give "fonts/small.xml". The result serves for lookups; files are
    // opened by the name as given where case matters.
    core::stringc key(filename ? filename : "");
    key.make_lower();
    return key;
}

//! The object cached under the key, or null.
template <class Entry, class T>
T* findCached(core::array<Entry>& cache, T* Entry::*object, const core::stringc& key)
{
    // Entries are ordered by Filename alone, so a probe with just the key set is enough to search
    // with. The member pointer lets one template serve both SFont::Font and SSpriteBank::Bank; the
    // object is set to null so that the probe holds no indeterminate pointer.
    Entry probe;
    probe.Filename = key;
    probe.*object = nullptr;
    // New entries are appended at the end, out of order, so the search has to sort the array
    // first. That is why the cache is taken by non-const reference, and why an index into it must
    // not be kept from one lookup to the next.
    const s32 index = cache.binary_search(probe);
    return index != -1 ? cache[index].*object : nullptr;
}

// EFD_NONE stands both for a file with no "font" element and for a "font" element whose type is
// neither of the two known ones; loadXMLFont treats the two alike.
enum EFontDescription
{
    EFD_NONE,
    EFD_BITMAP,
    EFD_VECTOR
};

//! Reads up to the "font" element and tells its kind; the reader then stands
//! one node past it.
EFontDescription readFontKind(io::IXMLReader* xml)
{
    while (xml->read()) {
        if (xml->getNodeType() != io::EXN_ELEMENT || core::stringw(L"font") != xml->getNodeName())
            continue;
        // The type is copied while the reader is still on the element, because the next read moves
        // on to another node and its attributes. The first "font" element decides; later ones are
        // not looked at.
        const core::stringw type(xml->getAttributeValueSafe(L"type"));
        xml->read();
        if (type == L"bitmap")
            return EFD_BITMAP;
        if (type == L"vector")
            return EFD_VECTOR;
        return EFD_NONE;
    }
    return EFD_NONE;
}
} // namespace

// Puts the built-in font into the same cache as the file fonts, so getBuiltInFont needs no member
// of its own. On failure the cache gets no entry and getBuiltInFont answers null, which its
// callers have to expect.
void CGUIEnvironment::loadBuiltInFont()
{
    io::IReadFile* file =
        io::createMemoryReadFile(BuiltInFontData, static_cast<s32>(BuiltInFontDataSize), BUILT_IN_FONT_NAME, false);
    CGUIFont* font = new (EMH_DEFAULT) CGUIFont(this, BUILT_IN_FONT_NAME);
    // The null test comes first, so load never gets a missing file. Either failure ends in the
    // same place, where the drop gives up the only reference held here.
    if (!file || !font->load(file)) {
        os::Printer::log("Error: Could not load built-in Font. Did you compile without the BMP loader?", ELL_ERROR);
        font->drop();
    } else {
        SFont entry;
        entry.Filename = BUILT_IN_FONT_NAME;
        entry.Font = font;
        // The reference from new passes to the cache, so there is no drop on this path.
        Fonts.push_back(entry);
    }
    if (file)
        file->drop();
}

// Needs a file system, which getFont has checked before it calls. The font returned still carries
// its creation reference, which the caller hands to the cache. Null covers a file that is no XML,
// one of another kind and a bitmap font that failed to load; getFont then tries the same file as
// an image.
IGUIFont* CGUIEnvironment::loadXMLFont(const c8* filename, const core::stringc& key)
{
    io::IXMLReader* xml = FileSystem->createXMLReader(filename);
    if (!xml)
        return nullptr;

    IGUIFont* result = nullptr;
    switch (readFontKind(xml)) {
    case EFD_BITMAP: {
        CGUIFont* font = new (EMH_DEFAULT) CGUIFont(this, filename);
        // The description names its textures relative to its own folder.
        const core::stringc savedDir(FileSystem->getWorkingDirectory());
        // The reader was opened before this, so a relative file name has already been resolved
        // against the old folder. The old folder was copied beforehand, as it could not be asked
        // for after the change.
        FileSystem->changeWorkingDirectoryTo(FileSystem->getFileDir(filename).c_str());
        const bool loaded = font->load(xml);
        // Restored before the result is looked at, so a failed load also leaves the working
        // directory as it was. An early return between the two changes would break that for later
        // relative paths.
        FileSystem->changeWorkingDirectoryTo(savedDir.c_str());
        if (loaded)
            result = font;
        else
            font->drop();
        break;
    }
    case EFD_VECTOR:
        os::Printer::log("Unable to load font, XML vector fonts are not supported yet", key.c_str(), ELL_ERROR);
        break;
    case EFD_NONE:
        break;
    }

    xml->drop();
    return result;
}

// Looks in the cache, then checks that the file exists, then tries it as an XML description and
// last as an image. The key is for the cache and the messages, while the unchanged name is used to
// reach the file. The font is borrowed: the cache holds the reference, so callers must grab it to
// keep it beyond the environment's own use. A failed load is not remembered, so the next call for
// that name tries again.
IGUIFont* CGUIEnvironment::getFont(const c8* filename)
{
    const c8* name = filename ? filename : "";
    const core::stringc key = lowerKey(name);
    if (IGUIFont* cached = findCached(Fonts, &SFont::Font, key))
        return cached;

    if (!FileSystem || !FileSystem->existFile(name)) {
        os::Printer::log("Could not load font because the file does not exist", key.c_str(), ELL_ERROR);
        return nullptr;
    }

    IGUIFont* font = loadXMLFont(name, key);
    if (!font) {
        // Opened by the name that was found: the lowered key misses files
        // with capitals on a case-sensitive file system.
        CGUIFont* image = new (EMH_DEFAULT) CGUIFont(this, key.c_str());
        if (!image->load(name)) {
            image->drop();
            return nullptr;
        }
        font = image;
    }

    // Both ways of loading meet here with one creation reference, which the cache takes over.
    // Storing the lowered key is what lets the next findCached match.
    SFont entry;
    entry.Filename = key;
    entry.Font = font;
    Fonts.push_back(entry);
    return font;
}

IGUIFont* CGUIEnvironment::getBuiltInFont()
{
    // Looked up by name: the cache's order changes as it is sorted, and a
    // failed built-in font leaves no entry of that name.
    return findCached(Fonts, &SFont::Font, core::stringc(BUILT_IN_FONT_NAME));
}

IGUIFont* CGUIEnvironment::getTTFont(const c8*, u32)
{
    return nullptr;
}

IGUIFont* CGUIEnvironment::getTTFont(io::IReadFile*, u32)
{
    return nullptr;
}

bool CGUIEnvironment::removeTTFont(const c8*, u32)
{
    return true;
}

bool CGUIEnvironment::removeTTFont(io::IReadFile*, u32)
{
    return true;
}

bool CGUIEnvironment::removeTTFontFace(const c8*)
{
    return true;
}

bool CGUIEnvironment::removeTTFontFace(io::IReadFile*)
{
    return true;
}

// Answers only from the banks that addEmptySpriteBank has made; a miss gives null whether or not a
// file of that name exists. The bank is borrowed from the cache.
IGUISpriteBank* CGUIEnvironment::getSpriteBank(const c8* filename)
{
    const c8* name = filename ? filename : "";
    const core::stringc key = lowerKey(name);
    if (IGUISpriteBank* cached = findCached(Banks, &SSpriteBank::Bank, key))
        return cached;

    // Banks are only ever made empty; none is read from a file.
    if (!FileSystem || !FileSystem->existFile(key))
        os::Printer::log("Could not load sprite bank because the file does not exist", name, ELL_ERROR);
    return nullptr;
}

// A name already taken gives null, not the bank that has it, so a caller that wants either must
// ask getSpriteBank as well. A null name counts as the empty one and can be taken once like any
// other.
IGUISpriteBank* CGUIEnvironment::addEmptySpriteBank(const c8* name)
{
    SSpriteBank entry;
    entry.Filename = name ? name : "";
    if (findCached(Banks, &SSpriteBank::Bank, entry.Filename))
        return nullptr;

    // Made only after the duplicate check, so a refused name leaves nothing to free. The creation
    // reference stays with the cache and the caller gets a borrowed pointer.
    entry.Bank = new (EMH_DEFAULT) CGUISpriteBank(this);
    Banks.push_back(entry);
    return entry.Bank;
}

// Shows the pattern the creators below share: a null parent means the root, the constructor links
// the element to its parent, and the parent's reference keeps it alive. The pointer returned is
// therefore borrowed and lasts as long as the element stays in the tree or is grabbed elsewhere.
IGUIButton* CGUIEnvironment::addButton(const core::rect<s32>& rectangle, IGUIElement* parent, s32 id,
                                       const wchar_t* text, const wchar_t* tooltiptext)
{
    CGUIButton* button = new (EMH_DEFAULT) CGUIButton(this, parent ? parent : this, id, rectangle);
    if (text)
        button->setText(text);
    if (tooltiptext)
        button->setToolTipText(tooltiptext);
    // Gives up the creation reference, leaving the parent's. Without it the element would outlive
    // its removal from the tree; it comes last because the text is set through the same pointer.
    button->drop();
    return button;
}

IGUIWindow* CGUIEnvironment::addWindow(const core::rect<s32>& rectangle, bool modal, const wchar_t* text,
                                       IGUIElement* parent, s32 id)
{
    parent = parent ? parent : this;
    // A modal window hangs under a new modal screen, which hangs under the parent asked for. The
    // window's direct parent is then the screen, which matters to code that walks up from the
    // window.
    if (modal)
        parent = addModalScreen(parent);
    CGUIWindow* window = new (EMH_DEFAULT) CGUIWindow(this, parent, id, rectangle);
    if (text)
        window->setText(text);
    window->drop();
    return window;
}

// Used by the modal windows, message boxes and dialogs here as the layer between them and the
// requested parent. The screen is borrowed from its parent like other elements.
IGUIElement* CGUIEnvironment::addModalScreen(IGUIElement* parent)
{
    CGUIModalScreen* screen = new (EMH_DEFAULT) CGUIModalScreen(this, parent ? parent : this, -1);
    screen->drop();
    return screen;
}

IGUIWindow* CGUIEnvironment::addMessageBox(const wchar_t* caption, const wchar_t* text, bool modal, s32 flags,
                                           IGUIElement* parent, s32 id)
{
    IGUISkin* skin = getSkin();
    // The size of the box comes from the skin, so without one there is no box. Leaving here,
    // before the modal screen is made, keeps a failed call from putting an empty modal screen into
    // the tree.
    if (!skin)
        return nullptr;
    parent = parent ? parent : this;
    const s32 w = skin->getSize(EGDS_MESSAGE_BOX_WIDTH);
    const s32 h = skin->getSize(EGDS_MESSAGE_BOX_HEIGHT);
    const core::rect<s32>& area = parent->getAbsolutePosition();
    // Centres the box within the parent, in coordinates relative to it, so only the parent's width
    // and height count. For a parent of 800 by 600 and a box of 300 by 100, left is 250 and top is
    // 250, giving 250, 250 to 550, 350. A box wider than its parent gets a negative left: (200 -
    // 300) / 2 is -50.
    const s32 left = (area.getWidth() - w) / 2;
    const s32 top = (area.getHeight() - h) / 2;
    const core::rect<s32> rect(left, top, left + w, top + h);
    // Done after the rectangle is worked out, so the centring uses the parent the caller named and
    // not the new screen.
    if (modal)
        parent = addModalScreen(parent);
    CGUIMessageBox* box = new (EMH_DEFAULT) CGUIMessageBox(this, caption, text, flags, parent, id, rect);
    box->drop();
    return box;
}

IGUIScrollBar* CGUIEnvironment::addScrollBar(bool horizontal, const core::rect<s32>& rectangle, IGUIElement* parent,
                                             s32 id)
{
    CGUIScrollBar* bar = new (EMH_DEFAULT) CGUIScrollBar(horizontal, this, parent ? parent : this, id, rectangle);
    bar->drop();
    return bar;
}

IGUIImage* CGUIEnvironment::addImage(video::ITexture* image, core::position2d<s32> pos, bool useAlphaChannel,
                                     IGUIElement* parent, s32 id, const wchar_t* text)
{
    // The element takes the image's original size: a 64 by 32 image at 10, 20 covers 10, 20 to 74,
    // 52. Without an image it has no area until it is given another rectangle.
    const core::rect<s32> r(pos, image ? image->getOriginalSize() : core::dimension2d<s32>(0, 0));
    CGUIImage* element = new (EMH_DEFAULT) CGUIImage(this, parent ? parent : this, id, r);
    if (text)
        element->setText(text);
    // Only true is passed on; with false the element keeps the setting its constructor gave it.
    if (useAlphaChannel)
        element->setUseAlphaChannel(true);
    if (image)
        element->setImage(image);
    element->drop();
    return element;
}

// Makes the element without an image; its area comes from the rectangle alone, and the caller sets
// the image afterwards.
IGUIImage* CGUIEnvironment::addImage(const core::rect<s32>& rectangle, IGUIElement* parent, s32 id, const wchar_t* text)
{
    CGUIImage* element = new (EMH_DEFAULT) CGUIImage(this, parent ? parent : this, id, rectangle);
    if (text)
        element->setText(text);
    element->drop();
    return element;
}

IGUICheckBox* CGUIEnvironment::addCheckBox(bool checked, const core::rect<s32>& rectangle, IGUIElement* parent, s32 id,
                                           const wchar_t* text)
{
    CGUICheckBox* box = new (EMH_DEFAULT) CGUICheckBox(checked, this, parent ? parent : this, id, rectangle);
    if (text)
        box->setText(text);
    box->drop();
    return box;
}

IGUIListBox* CGUIEnvironment::addListBox(const core::rect<s32>& rectangle, IGUIElement* parent, s32 id,
                                         bool drawBackground)
{
    CGUIListBox* box = new (EMH_DEFAULT) CGUIListBox(this, parent ? parent : this, id, rectangle, true, drawBackground);
    // The list box takes its sprites from the skin's bank if there is one, otherwise from the
    // built-in font's. The type check must stay in front of the cast, since only a bitmap font has
    // the interface that offers a bank. When neither source is there, the box keeps whatever its
    // constructor set.
    IGUISkin* skin = getSkin();
    IGUIFont* builtIn = getBuiltInFont();
    if (skin && skin->getSpriteBank())
        box->setSpriteBank(skin->getSpriteBank());
    else if (builtIn && builtIn->getType() == EGFT_BITMAP)
        box->setSpriteBank(static_cast<IGUIFontBitmap*>(builtIn)->getSpriteBank());
    box->drop();
    return box;
}

IGUIMeshViewer* CGUIEnvironment::addMeshViewer(const core::rect<s32>& rectangle, IGUIElement* parent, s32 id,
                                               const wchar_t* text)
{
    CGUIMeshViewer* v = new (EMH_DEFAULT) CGUIMeshViewer(this, parent ? parent : this, id, rectangle);
    if (text)
        v->setText(text);
    v->drop();
    return v;
}

IGUIFileOpenDialog* CGUIEnvironment::addFileOpenDialog(const wchar_t* title, bool modal, IGUIElement* parent, s32 id)
{
    parent = parent ? parent : this;
    // As in addWindow, the dialog goes under the modal screen, so the parent must be resolved from
    // null to the root before the screen is made.
    if (modal)
        parent = addModalScreen(parent);
    CGUIFileOpenDialog* dialog = new (EMH_DEFAULT) CGUIFileOpenDialog(title, this, parent, id);
    dialog->drop();
    return dialog;
}

IGUIColorSelectDialog* CGUIEnvironment::addColorSelectDialog(const wchar_t* title, bool modal, IGUIElement* parent,
                                                             s32 id)
{
    parent = parent ? parent : this;
    if (modal)
        parent = addModalScreen(parent);
    CGUIColorSelectDialog* dialog = new (EMH_DEFAULT) CGUIColorSelectDialog(title, this, parent, id);
    dialog->drop();
    return dialog;
}

IGUIStaticText* CGUIEnvironment::addStaticText(const wchar_t* text, const core::rect<s32>& rectangle, bool border,
                                               bool wordWrap, IGUIElement* parent, s32 id, bool fillBackground)
{
    CGUIStaticText* t =
        new (EMH_DEFAULT) CGUIStaticText(text, border, this, parent ? parent : this, id, rectangle, fillBackground);
    // The constructor takes no wrap setting, so it is applied here; createToolTip relies on it
    // being in force when it measures the text.
    t->setWordWrap(wordWrap);
    t->drop();
    return t;
}

IGUIEditBox* CGUIEnvironment::addEditBox(const wchar_t* text, const core::rect<s32>& rectangle, bool border,
                                         IGUIElement* parent, s32 id)
{
    CGUIEditBox* box = new (EMH_DEFAULT) CGUIEditBox(text, border, this, parent ? parent : this, id, rectangle);
    box->drop();
    return box;
}

IGUISpinBox* CGUIEnvironment::addSpinBox(const wchar_t* text, const core::rect<s32>& rectangle, IGUIElement* parent,
                                         s32 id)
{
    CGUISpinBox* box = new (EMH_DEFAULT) CGUISpinBox(text, this, parent ? parent : this, id, rectangle);
    box->drop();
    return box;
}

IGUIInOutFader* CGUIEnvironment::addInOutFader(const core::rect<s32>* rectangle, IGUIElement* parent, s32 id)
{
    // Without a rectangle the fader covers the driver's screen size as it is at this moment; a
    // later change of size does not reach it. With no driver either, the area stays empty. The
    // rectangle is relative to the parent in each case.
    core::rect<s32> r(0, 0, 0, 0);
    if (rectangle)
        r = *rectangle;
    else if (Driver)
        r = core::rect<s32>(core::position2d<s32>(0, 0), Driver->getScreenSize());
    CGUIInOutFader* fader = new (EMH_DEFAULT) CGUIInOutFader(this, parent ? parent : this, id, r);
    fader->drop();
    return fader;
}

IGUITabControl* CGUIEnvironment::addTabControl(const core::rect<s32>& rectangle, IGUIElement* parent,
                                               bool fillbackground, bool border, s32 id)
{
    CGUITabControl* t =
        new (EMH_DEFAULT) CGUITabControl(this, parent ? parent : this, rectangle, fillbackground, border, id);
    t->drop();
    return t;
}

IGUITab* CGUIEnvironment::addTab(const core::rect<s32>& rectangle, IGUIElement* parent, s32 id)
{
    CGUITab* t = new (EMH_DEFAULT) CGUITab(-1, this, parent ? parent : this, rectangle, id);
    t->drop();
    return t;
}

IGUIContextMenu* CGUIEnvironment::addContextMenu(const core::rect<s32>& rectangle, IGUIElement* parent, s32 id)
{
    CGUIContextMenu* c = new (EMH_DEFAULT) CGUIContextMenu(this, parent ? parent : this, id, rectangle, true, true);
    c->drop();
    return c;
}

IGUIContextMenu* CGUIEnvironment::addMenu(IGUIElement* parent, s32 id)
{
    if (!parent)
        parent = this;
    // The child's rectangle is relative to its parent, so it starts at 0, 0 and takes only the
    // size: a parent at 100, 50 to 500, 350 gives 0, 0 to 400, 300.
    const core::rect<s32>& a = parent->getAbsolutePosition();
    CGUIMenu* c = new (EMH_DEFAULT) CGUIMenu(this, parent, id, core::rect<s32>(0, 0, a.getWidth(), a.getHeight()));
    c->drop();
    return c;
}

IGUIToolBar* CGUIEnvironment::addToolBar(IGUIElement* parent, s32 id)
{
    CGUIToolBar* t = new (EMH_DEFAULT) CGUIToolBar(this, parent ? parent : this, id, core::rect<s32>(0, 0, 10, 10));
    t->drop();
    return t;
}

IGUIComboBox* CGUIEnvironment::addComboBox(const core::rect<s32>& rectangle, IGUIElement* parent, s32 id)
{
    CGUIComboBox* box = new (EMH_DEFAULT) CGUIComboBox(this, parent ? parent : this, id, rectangle);
    box->drop();
    return box;
}

IGUITable* CGUIEnvironment::addTable(const core::rect<s32>& rectangle, IGUIElement* parent, s32 id, bool drawBackground)
{
    CGUITable* t =
        new (EMH_DEFAULT) CGUITable(this, parent ? parent : this, id, rectangle, true, drawBackground, false);
    t->drop();
    return t;
}

IGUIElement* CGUIEnvironment::createToolTip(const wchar_t* text, const core::rect<s32>& box)
{
    IGUIStaticText* tip = addStaticText(text, box, true, true, this, -1, true);
    // Colours and font are optional: without a skin the tip keeps the static text's own look, and
    // its height is still fitted. The font has to be set before the measuring below, since the
    // text's height depends on it.
    if (IGUISkin* skin = getSkin()) {
        tip->setOverrideColor(skin->getColor(EGDC_TOOL_TIP));
        tip->setBackgroundColor(skin->getColor(EGDC_TOOL_TIP_BACKGROUND));
        tip->setOverrideFont(skin->getFont(EGDF_TOOLTIP));
    }
    // The height fits the wrapped text.
    const core::rect<s32>& r = tip->getRelativePosition();
    // The width given by the caller stays, as the wrapping depends on it, and only the bottom edge
    // moves: a box of 10, 10 to 210, 40 with text 24 high becomes 10, 10 to 210, 34. The new
    // rectangle is built in full before the call, so reading r, a reference into the tip, is done
    // by the time the tip changes.
    tip->setRelativePosition(core::rect<s32>(r.UpperLeftCorner.X, r.UpperLeftCorner.Y, r.LowerRightCorner.X,
                                             r.UpperLeftCorner.Y + tip->getTextHeight()));
    return tip;
}

} // namespace gui
} // namespace vdr
