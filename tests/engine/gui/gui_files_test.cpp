// Element factories and XML GUI files: every kind made by name, a whole GUI
// saved, checked by the system's own tools and loaded back, and hostile
// files that must load what they can and never crash.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "../gui_draw/GuiDrawSupport.h"
#include "../xml/XmlTestSupport.h"
#include "CDefaultGUIElementFactory.h"
#include "CFileSystem.h"
#include "GuiTestSupport.h"
#include "IAttributes.h"
#include "IGUIButton.h"
#include "IGUICheckBox.h"
#include "IGUIComboBox.h"
#include "IGUIContextMenu.h"
#include "IGUIElementFactory.h"
#include "IGUIListBox.h"
#include "IGUIScrollBar.h"
#include "IGUISkin.h"
#include "IGUISpinBox.h"
#include "IGUITabControl.h"
#include "IGUITable.h"
#include "IReadFile.h"
#include "LogRecorder.h"

using namespace guitest;
using xmltest::MemoryWriteFile;

namespace
{

using R = core::rect<s32>;

//! An environment over a real file system and the recording driver, with
//! the default skin.
struct Gui
{
    Gui()
    {
        fs = io::createFileSystem();
        driver = new (EMH_DEFAULT) guidraw::RecordingDriver(fs);
        env = new (EMH_DEFAULT) CGUIEnvironment(fs, driver, nullptr);
    }
    // Releases in reverse order of creation, so the driver and the file system still exist while
    // the environment built on them goes away.
    ~Gui()
    {
        env->drop();
        driver->drop();
        fs->drop();
    }
    // A copy would hold the same three pointers without references of its own, and both
    // destructors would drop them.
    Gui(const Gui&) = delete;
    Gui& operator=(const Gui&) = delete;

    IGUIElement* root() { return env->getRootGUIElement(); }

    std::vector<u8> save(IGUIElement* start = nullptr)
    {
        MemoryWriteFile* file = new (EMH_DEFAULT) MemoryWriteFile();
        // A non-fatal check, because gtest's ASSERT macros need a function that returns void. A
        // failed save still hands back whatever was written.
        EXPECT_TRUE(env->saveGUI(file, start));
        // Copied before the drop, which gives up the reference held here and may take the buffer
        // with it.
        std::vector<u8> bytes = file->Bytes;
        file->drop();
        return bytes;
    }

    // The result is that of loadGUI. The memory file reads from the local vector, which therefore
    // has to outlive it: the file is dropped before the vector goes out of scope.
    bool load(const std::string& bytes, IGUIElement* parent = nullptr)
    {
        std::vector<char> copy(bytes.begin(), bytes.end());
        // Empty input is passed as a null pointer with length 0, which is how the "empty" hostile
        // case reaches the loader.
        io::IReadFile* file = io::createMemoryReadFile(copy.empty() ? nullptr : copy.data(),
                                                       static_cast<s32>(copy.size()), "gui.xml", false);
        const bool ok = env->loadGUI(file, parent);
        file->drop();
        return ok;
    }
    bool load(const std::vector<u8>& bytes, IGUIElement* parent = nullptr)
    {
        // Built from a range and not from a C string, because saved files are full of zero bytes
        // that would otherwise end the text early.
        return load(std::string(bytes.begin(), bytes.end()), parent);
    }

    //! Kind, then every attribute as name=value, of each saved element in
    //! tree order (sub-elements left out), the root's skin settings first;
    //! an element without attributes leaves no line.
    std::vector<std::string> dump()
    {
        std::vector<std::string> out;
        dumpNode(root(), out);
        return out;
    }

    // Works depth first, parent before children, so two dumps can be compared line by line. A
    // skipped sub-element takes everything below it out of the dump too.
    void dumpNode(IGUIElement* e, std::vector<std::string>& out)
    {
        // A fresh set for each element keeps a parent's attributes out of its children's lines.
        io::IAttributes* a = fs->createEmptyAttributes(nullptr);
        e->serializeAttributes(a);
        std::string line = e == root() ? "root" : e->getTypeName();
        for (s32 i = 0; i < a->getAttributeCount(); ++i)
            line +=
                std::string(" ") + a->getAttributeName(i) + "=" + core::stringc(a->getAttributeAsStringW(i)).c_str();
        // Modal screens have no settings and write nothing of their own.
        if (a->getAttributeCount() != 0 || e == root())
            out.push_back(line);
        a->drop();
        for (IGUIElement* c : e->getChildren())
            if (!c->isSubElement())
                dumpNode(c, out);
    }

    io::IFileSystem* fs;
    guidraw::RecordingDriver* driver;
    CGUIEnvironment* env;
};

// Counts the element itself and everything below it. Unlike dumpNode it also goes into
// sub-elements.
u32 countKind(IGUIElement* e, EGUI_ELEMENT_TYPE type)
{
    u32 n = e->getType() == type;
    for (IGUIElement* c : e->getChildren())
        n += countKind(c, type);
    return n;
}

//! The text of a saved file after its byte-order mark.
std::wstring unitsOf(const std::vector<u8>& bytes)
{
    MemoryWriteFile f;
    f.Bytes = bytes;
    // The 4 passes over the mark, whose four bytes are checked one by one in the round-trip test.
    return f.units(4);
}

// Keeps zero bytes as well, so comparing two results compares the files byte for byte.
std::string str(const std::vector<u8>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

//! A GUI file in plain UTF-8 (the reader converts it) around the body.
std::string doc(const std::string& body)
{
    return "<?xml version=\"1.0\"?>\n<vdr_gui>\n" + body + "</vdr_gui>\n";
}

// The attributes and the inner text are pasted in as raw XML without escaping. Inner elements come
// after the closed attributes block, so they become children of this element: element("tab", "")
// gives an element tag holding just an empty attributes block.
std::string element(const std::string& type, const std::string& attributes, const std::string& inner = "")
{
    return "<element type=\"" + type + "\"><attributes>" + attributes + "</attributes>" + inner + "</element>\n";
}

} // namespace

TEST(GuiElementFactory, EveryNamedKindIsMadeByNameAndByValue)
{
    Gui gui;
    IGUIElementFactory* factory = gui.env->getDefaultGUIElementFactory();
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(gui.env->getRegisteredGUIElementFactoryCount(), 1u);
    // The kinds are numbered from 0 without gaps, so 22 is also the first value that names
    // nothing. The next test relies on that.
    EXPECT_EQ(factory->getCreatableGUIElementTypeCount(), 22);

    for (s32 i = 0; i < EGUIET_COUNT; ++i) {
        SCOPED_TRACE(GUIElementTypeNames[i]);
        EXPECT_EQ(factory->getCreateableGUIElementType(i), static_cast<EGUI_ELEMENT_TYPE>(i));
        EXPECT_STREQ(factory->getCreateableGUIElementTypeName(i), GUIElementTypeNames[i]);

        // Both routes must end in the same place: by name through the environment with no parent
        // given, and by value through the factory with the root given.
        for (bool byName : {true, false}) {
            IGUIElement* e = byName ? gui.env->addGUIElement(GUIElementTypeNames[i])
                                    : factory->addGUIElement(static_cast<EGUI_ELEMENT_TYPE>(i), gui.root());
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->getType(), static_cast<EGUI_ELEMENT_TYPE>(i));
            // -1 is the id of an element that was not given one.
            EXPECT_EQ(e->getID(), -1);
            const bool dialog = i == EGUIET_FILE_OPEN_DIALOG || i == EGUIET_COLOR_SELECT_DIALOG;
            // The dialogs come inside a modal screen of their own.
            EXPECT_EQ(e->getParent()->getType(), dialog ? EGUIET_MODAL_SCREEN : EGUIET_ELEMENT);
            (dialog ? e->getParent() : e)->remove();
        }
    }
}

TEST(GuiElementFactory, UnknownNamesAndValuesMakeNothing)
{
    Gui gui;
    IGUIElementFactory* factory = gui.env->getDefaultGUIElementFactory();
    // Names must match exactly: a capital letter or a trailing space is enough to miss. "element"
    // fails as well, although EGUIET_ELEMENT exists as a type.
    for (const c8* name : {"Button", "button ", "", "element", static_cast<const c8*>(nullptr)})
        EXPECT_EQ(gui.env->addGUIElement(name), nullptr) << (name ? name : "(null)");
    // The values just outside the range on both sides, and the largest signed one. The type query
    // falls back to EGUIET_ELEMENT for them, so a caller has to look at the null name to tell that
    // the index was bad.
    for (s32 v : {-1, 22, 23, 0x7fffffff}) {
        EXPECT_EQ(factory->getCreateableGUIElementType(v), EGUIET_ELEMENT) << v;
        EXPECT_EQ(factory->getCreateableGUIElementTypeName(v), nullptr) << v;
        EXPECT_EQ(factory->addGUIElement(static_cast<EGUI_ELEMENT_TYPE>(v)), nullptr) << v;
    }
    EXPECT_EQ(static_cast<CDefaultGUIElementFactory*>(factory)->getTypeFromName("tabControl"), EGUIET_TAB_CONTROL);
    // A refused request must not leave a partly built element behind.
    EXPECT_TRUE(gui.root()->getChildren().empty());
    EXPECT_EQ(gui.env->getGUIElementFactory(1), nullptr);
    // The cast turns -1 into 4294967295, the largest index a caller can pass.
    EXPECT_EQ(gui.env->getGUIElementFactory(static_cast<u32>(-1)), nullptr);
}

TEST(GuiElementFactory, MessageBoxNeedsASkin)
{
    Gui gui;
    // Takes away the default skin that the environment starts with.
    gui.env->setSkin(nullptr);
    EXPECT_EQ(gui.env->addGUIElement("messageBox"), nullptr);
    // The refusal must come before anything is attached, so no empty modal screen or box stays
    // under the root.
    EXPECT_TRUE(gui.root()->getChildren().empty());
}

namespace
{
//! Makes plain elements for the names "gadget" and "button".
struct GadgetFactory : public IGUIElementFactory
{
    // The environment is kept without a reference. It holds this factory once registered, so a
    // reference back would make a cycle that keeps both alive.
    explicit GadgetFactory(IGUIEnvironment* env) : Env(env) {}
    // Gadgets have no type value of their own, so they can be made by name alone.
    IGUIElement* addGUIElement(EGUI_ELEMENT_TYPE, IGUIElement*) override { return nullptr; }
    IGUIElement* addGUIElement(const c8* name, IGUIElement* parent) override
    {
        // Counted before the name is looked at, so zero proves that the factory was not consulted,
        // not merely that it declined.
        ++Asked;
        // The null test has to come first, because building a std::string from null is undefined.
        // Answering to "button" as well makes a competitor for the built-in kind.
        if (!name || (std::string(name) != "gadget" && std::string(name) != "button"))
            return nullptr;
        return addElement("gadget", Env, parent, R(0, 0, 10, 10));
    }
    s32 getCreatableGUIElementTypeCount() const override { return 1; }
    EGUI_ELEMENT_TYPE getCreateableGUIElementType(s32) const override { return EGUIET_ELEMENT; }
    const c8* getCreateableGUIElementTypeName(s32) const override { return "gadget"; }
    const c8* getCreateableGUIElementTypeName(EGUI_ELEMENT_TYPE) const override { return nullptr; }
    IGUIEnvironment* Env;
    int Asked = 0;
};
} // namespace

TEST(GuiElementFactory, LaterFactoriesAddKindsButCannotReplaceBuiltInOnes)
{
    Gui gui;
    GadgetFactory* gadgets = new (EMH_DEFAULT) GadgetFactory(gui.env);
    gui.env->registerGUIElementFactory(gadgets);
    // A null factory is ignored: the count below is 2, the default one and the gadgets.
    gui.env->registerGUIElementFactory(nullptr);
    // Gives up the test's own reference. The environment's reference keeps the factory alive, so
    // the pointer stays usable below.
    gadgets->drop();
    ASSERT_EQ(gui.env->getRegisteredGUIElementFactoryCount(), 2u);
    EXPECT_EQ(gui.env->getGUIElementFactory(1), gadgets);

    // Factories are tried in order of registration and the first that makes an element ends the
    // search, so the gadget factory is not even asked.
    EXPECT_EQ(gui.env->addGUIElement("button")->getType(), EGUIET_BUTTON);
    EXPECT_EQ(gadgets->Asked, 0);
    IGUIElement* g = gui.env->addGUIElement("gadget");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->getType(), EGUIET_ELEMENT);
    EXPECT_EQ(g->getParent(), gui.root());
}

namespace
{
//! Builds a GUI with every widget kind, settings away from the defaults and
//! a few elements nested in others.
void buildEveryKind(Gui& gui)
{
    IGUIEnvironment* env = gui.env;
    // Goes through the kinds by value, so the order of the elements under the root follows the
    // enum, with the context menu and the hint button after them.
    for (s32 i = 0; i < EGUIET_COUNT; ++i) {
        if (i == EGUIET_CONTEXT_MENU)
            continue; // it leaves when another element takes the focus: last
        IGUIElement* e = env->addGUIElement(GUIElementTypeNames[i]);
        // A failed ASSERT returns from this helper alone; the calling test carries on with a
        // partly built GUI.
        ASSERT_NE(e, nullptr) << GUIElementTypeNames[i];
        // The ids start at 100 and, with 22 kinds, end at 121, clear of the 200 given to the hint
        // button.
        e->setID(100 + i);
        // The dialogs, the message box and the bars place themselves.
        if (i != EGUIET_FILE_OPEN_DIALOG && i != EGUIET_COLOR_SELECT_DIALOG && i != EGUIET_IN_OUT_FADER &&
            i != EGUIET_MENU && i != EGUIET_TOOL_BAR && i != EGUIET_MESSAGE_BOX)
            e->setRelativePosition(R(i * 3, i * 2, i * 3 + 60 + i, i * 2 + 40));
        // The rectangle above differs for each kind, so mixed-up positions would show: for i = 2
        // it is (6, 4, 68, 44), that is 60 + i wide and 40 high.
        switch (i) {
        case EGUIET_BUTTON:
            e->setText(L"Kick off");
            break;
        case EGUIET_CHECK_BOX:
            static_cast<IGUICheckBox*>(e)->setChecked(true);
            break;
        case EGUIET_COMBO_BOX:
            static_cast<IGUIComboBox*>(e)->addItem(L"Easy");
            static_cast<IGUIComboBox*>(e)->addItem(L"Hard");
            break;
        case EGUIET_LIST_BOX:
            static_cast<IGUIListBox*>(e)->addItem(L"Bears");
            static_cast<IGUIListBox*>(e)->addItem(L"Lions");
            break;
        case EGUIET_SCROLL_BAR:
            static_cast<IGUIScrollBar*>(e)->setPos(40);
            break;
        case EGUIET_SPIN_BOX:
            // A finite range: the text-to-float reader cannot read back the
            // largest floats of the default range.
            static_cast<IGUISpinBox*>(e)->setRange(-5.f, 50.f);
            static_cast<IGUISpinBox*>(e)->setValue(7.f);
            break;
        case EGUIET_TAB_CONTROL:
            // These two tabs and the one the loop makes on its own give the three that the
            // round-trip test counts.
            static_cast<IGUITabControl*>(e)->addTab(L"Offense");
            static_cast<IGUITabControl*>(e)->addTab(L"Defense");
            break;
        case EGUIET_TABLE: {
            IGUITable* t = static_cast<IGUITable*>(e);
            t->addColumn(L"Team");
            t->addColumn(L"Wins");
            t->addRow(0);
            t->setCellText(0, 0, L"Hawks");
            t->setCellText(0, 1, L"7");
            break;
        }
        case EGUIET_WINDOW:
            // A window with a child of its own besides its sub-element buttons.
            env->addGUIElement("editBox", e)->setText(L"Quarterback");
            break;
        default:
            break;
        }
    }
    IGUIContextMenu* menu = static_cast<IGUIContextMenu*>(env->addGUIElement("contextMenu"));
    ASSERT_NE(menu, nullptr);
    menu->addItem(L"Punt");
    menu->addItem(L"Pass");
    // On top of everything, so that the pointer can hover it.
    IGUIElement* hint = env->addButton(R(300, 250, 400, 300), nullptr, 200, L"Hint", L"Starts the match");
    // openToolTip finds this button by its id 200, and the round-trip test looks for its tool-tip
    // text in the saved file.
    ASSERT_NE(hint, nullptr);
}

//! Opens the button's tool-tip by hovering it past the launch time.
IGUIElement* openToolTip(Gui& gui, FrozenClock& clock)
{
    IGUIElement* button = gui.env->getRootGUIElement()->getElementFromId(200);
    // The event takes screen coordinates, hence the absolute position. The button spans (300, 250)
    // to (400, 300), so the pointer goes to (350, 275).
    const core::position2d<s32> p = button->getAbsolutePosition().getCenter();
    gui.env->postEventFromUser(mouse(EMIE_MOUSE_MOVED, p.X, p.Y));
    // Two draws are needed: this one at the time of the move, and one 2000 ms later, when the
    // hover has lasted long enough for the tip to open.
    gui.env->drawAll();
    clock.advance(2000);
    gui.env->drawAll();
    // The tip is told from the ordinary static text under the root by being a sub-element. Null
    // means that none opened, which the caller has to check.
    for (IGUIElement* c : childrenOf(gui.root()))
        if (c->isSubElement() && c->getType() == EGUIET_STATIC_TEXT)
            return c;
    return nullptr;
}

//! Runs a shell command with the file named after it; its exit status.
int runOnFile(const std::string& command, const std::vector<u8>& bytes)
{
    // mkstemp writes the chosen name over the X letters, so this must be a writable array and not
    // a pointer to a literal.
    char name[] = "/tmp/gui_file_XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0)
        return -1;
    // A short write counts as a failure too. The command is then skipped and -1 returned, so that
    // a cut file is not judged.
    const bool written = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    close(fd);
    // The parentheses make the redirections apply to the whole pipeline. Without them the file
    // would go to the last command and not to the first. The status is that of the last command,
    // here xmllint.
    const int status = written ? std::system(("(" + command + ") < " + name + " >/dev/null 2>&1").c_str()) : -1;
    // Reached on success and failure alike, so no temporary file is left once one was created.
    unlink(name);
    return status;
}
} // namespace

TEST(GuiFiles, EveryKindSurvivesARoundTripAndTheFileIsWellFormed)
{
    // Comes before the GUI, so that the environment lives its whole life on the frozen clock.
    FrozenClock clock(5000);
    Gui first;
    buildEveryKind(first);
    // The tip stays open while the GUI is saved, so the save has a live one to leave out.
    IGUIElement* tip = openToolTip(first, clock);
    ASSERT_NE(tip, nullptr) << "no tool-tip opened";

    const std::vector<u8> saved = first.save();
    ASSERT_GE(saved.size(), 4u);
    // FF FE 00 00 marks little-endian UTF-32. The two zeros matter, since FF FE alone would mark
    // UTF-16.
    EXPECT_EQ(saved[0], 0xFF);
    EXPECT_EQ(saved[1], 0xFE);
    EXPECT_EQ(saved[2], 0x00);
    EXPECT_EQ(saved[3], 0x00);
    EXPECT_EQ(runOnFile("iconv -f UTF-32LE -t UTF-8 | xmllint --noout -", saved), 0);

    // Every kind once (the tool-tip and the window's buttons are
    // sub-elements; the modal screens write nothing of their own).
    const std::vector<std::string> dumped = first.dump();
    const std::wstring units = unitsOf(saved);
    EXPECT_EQ(units.find(L"Starts the match"), std::wstring::npos) << "tool-tip saved";
    for (s32 i = 0; i < EGUIET_COUNT; ++i) {
        // The closing quote belongs to the pattern: without it "tab" would also match "tabControl"
        // and "table".
        const std::wstring tag =
            L"<element type=\"" + std::wstring(core::stringw(GUIElementTypeNames[i]).c_str()) + L"\"";
        size_t n = 0;
        for (size_t at = units.find(tag); at != std::wstring::npos; at = units.find(tag, at + 1))
            ++n;
        // The second edit box is the one inside the window and the second button is the hint.
        // Modal screens are left out of the file even though the two dialogs each bring one.
        const size_t expected = i == EGUIET_EDIT_BOX || i == EGUIET_BUTTON ? 2
                                : i == EGUIET_TAB                          ? 3
                                : i == EGUIET_MODAL_SCREEN                 ? 0
                                                                           : 1;
        EXPECT_EQ(n, expected) << GUIElementTypeNames[i];
    }
    // Both searches stop at the same place when the first root tag is written bare, without
    // attributes.
    EXPECT_EQ(units.find(L"<vdr_gui>"), units.find(L"<vdr_gui"));

    Gui second;
    ASSERT_TRUE(second.load(saved));
    const std::vector<std::string> loaded = second.dump();
    // Fatal, because the loop below indexes both lists with the size of one.
    ASSERT_EQ(loaded.size(), dumped.size());
    for (size_t i = 0; i < loaded.size(); ++i)
        EXPECT_EQ(loaded[i], dumped[i]);
    // Stricter than the dumps: the order and the formatting must match as well. No tip is open in
    // the second GUI, which makes no difference because tips are not saved.
    EXPECT_EQ(str(second.save()), str(saved));
}

TEST(GuiFiles, SavingAWidgetWritesItsTreeAloneAndLoadsUnderTheRoot)
{
    Gui gui;
    IGUIElement* window = gui.env->addGUIElement("window");
    window->setID(7);
    gui.env->addGUIElement("button", window)->setID(8);
    // Starting at the window gives a file without the vdr_gui root, so there are no skin settings
    // in it.
    const std::vector<u8> saved = gui.save(window);
    const std::wstring units = unitsOf(saved);
    EXPECT_EQ(units.find(L"vdr_gui"), std::wstring::npos);
    EXPECT_NE(units.find(L"<element type=\"window\""), std::wstring::npos);

    Gui other;
    ASSERT_TRUE(other.load(saved));
    IGUIElement* w = other.root()->getElementFromId(7);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->getParent(), other.root());
    ASSERT_NE(w->getElementFromId(8), nullptr);
    EXPECT_EQ(w->getElementFromId(8)->getType(), EGUIET_BUTTON);

    // Given a parent, the tree goes under it; a whole-GUI document given a
    // parent keeps its skin settings to itself and its elements go under
    // the root.
    IGUIElement* holder = other.env->addGUIElement("window");
    ASSERT_TRUE(other.load(saved, holder));
    // Two windows now have the id 7, one under the root and one under the holder, so the search
    // has to start at the holder.
    ASSERT_NE(holder->getElementFromId(7), nullptr);
    // A marker value: applying the file's skin settings would overwrite it.
    other.env->getSkin()->setSize(EGDS_WINDOW_BUTTON_WIDTH, 3);
    const size_t before = other.root()->getChildren().size();
    ASSERT_TRUE(other.load(gui.save(), holder));
    EXPECT_EQ(other.env->getSkin()->getSize(EGDS_WINDOW_BUTTON_WIDTH), 3);
    // The whole-GUI file holds one window. Had it gone under the holder, the root's count would
    // not have changed.
    EXPECT_EQ(other.root()->getChildren().size(), before + 1);
}

TEST(GuiFiles, SkinTypeAndSettingsAreReadIntoTheEnvironment)
{
    Gui gui;
    // Saving must also work without a skin. The size check then asks for more than the four bytes
    // of the mark.
    gui.env->setSkin(nullptr);
    EXPECT_TRUE(gui.save().size() > 4); // header only, no tags
    {
        IGUISkin* classic = gui.env->createSkin(EGST_WINDOWS_CLASSIC);
        classic->setSize(EGDS_SCROLL_BAR_SIZE, 33);
        gui.env->setSkin(classic);
        // setSkin took a reference of its own, so the one from createSkin is given back here and
        // the skin lives on in the environment.
        classic->drop();
    }
    const std::vector<u8> saved = gui.save();

    Gui other; // starts with the metallic skin
    ASSERT_TRUE(other.load(saved));
    ASSERT_NE(other.env->getSkin(), nullptr);
    EXPECT_EQ(other.env->getSkin()->getType(), EGST_WINDOWS_CLASSIC);
    // The type has to be applied before the sizes: a size set on the old skin would be lost when
    // the classic one replaces it.
    EXPECT_EQ(other.env->getSkin()->getSize(EGDS_SCROLL_BAR_SIZE), 33);
    EXPECT_EQ(other.root()->getAbsolutePosition(), R(0, 0, 480, 320));
}

TEST(GuiFiles, MissingFilesAndNonXMLAreReportedAsFailures)
{
    vdrtest::LogRecorder log;
    Gui gui;
    EXPECT_FALSE(gui.env->loadGUI("/no/such/folder/gui.xml"));
    // The messages for a path and for a file object differ in the case of "gui", which tells the
    // two overloads apart in the log.
    EXPECT_TRUE(log.contains("Unable to open gui file"));
    EXPECT_FALSE(gui.env->loadGUI(static_cast<io::IReadFile*>(nullptr)));
    EXPECT_TRUE(log.contains("Unable to open GUI file"));
    EXPECT_FALSE(gui.env->saveGUI("/no/such/folder/gui.xml"));
    EXPECT_FALSE(gui.env->saveGUI(static_cast<io::IWriteFile*>(nullptr)));
}

TEST(GuiFiles, HostileFilesLoadWhatTheyCanAndDrawSafely)
{
    // Built inside a lambda so that the GUI behind it is gone before the cases run; just the bytes
    // remain.
    const std::vector<u8> good = [] {
        Gui g;
        buildEveryKind(g);
        return g.save();
    }();
    // Makes 300 static texts, each inside the one before, closed again in the right order, so the
    // XML is well formed and its depth is the sole trouble.
    std::string deep;
    for (int i = 0; i < 300; ++i)
        deep += "<element type=\"staticText\">";
    for (int i = 0; i < 300; ++i)
        deep += "</element>";
    // Still below 2147483647, so it arrives as a positive count and not as an overflowed one.
    const std::string huge = "2000000000";
    struct Case
    {
        // Names the case in failure messages and also picks its checks below, so a changed label
        // must be changed there too.
        const char* what;
        // A saved character takes four bytes. "partial unit" loses half of the last one, and "odd
        // tail" keeps 4 * 101 + 3 = 407 bytes, which is 101 whole units and three stray bytes.
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"not XML", "\x01\x02\x03 not xml at all <<<>>> &&&"},
        {"truncated", std::string(good.begin(), good.begin() + good.size() / 2)},
        {"partial unit", std::string(good.begin(), good.end() - 2)},
        {"odd tail", std::string(good.begin(), good.begin() + 4 * 101 + 3)},
        {"unknown kind", doc(element("gadget", "<int name=\"Id\" value=\"5\" />", element("button", "")))},
        {"deep", doc(deep)},
        {"items", doc(element("listBox", "<int name=\"ItemCount\" value=\"" + huge + "\" />") +
                      element("comboBox", "<int name=\"ItemCount\" value=\"" + huge +
                                              "\" /><int name=\"Selected\" value=\"99\" />") +
                      element("contextMenu", "<int name=\"ItemCount\" value=\"" + huge + "\" />"))},
        {"table",
         doc(element("table", "<int name=\"ColumnCount\" value=\"" + huge + "\" /><int name=\"RowCount\" value=\"" +
                                  huge + "\" /><int name=\"Selected\" value=\"-7\" />"))},
        {"tab numbers", doc(element("tabControl", "<int name=\"ActiveTab\" value=\"" + huge + "\" />",
                                    element("tab", "<int name=\"TabNumber\" value=\"-5\" />") +
                                        element("tab", "<int name=\"TabNumber\" value=\"" + huge + "\" />") +
                                        element("tab", "<int name=\"TabNumber\" value=\"1\" />")))},
        {"skin", doc("<attributes><enum name=\"Skin\" value=\"chrome\" /></attributes>")},
        {"negative sizes",
         doc(element("window",
                     "<rect name=\"Rect\" value=\"50, 50, -400, -900\" /><bool name=\"Visible\" value=\"true\" />",
                     element("table", "<rect name=\"Rect\" value=\"0, 0, -10, -10\" />")) +
             element("editBox", "<rect name=\"Rect\" value=\"10, 10, 5, 5\" /><int name=\"Max\" value=\"-3\" />"))},
        {"nested root", doc(element("window", "",
                                    "<vdr_gui><attributes><enum name=\"Skin\" value=\"brandel\" "
                                    "/></attributes></vdr_gui>"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vdrtest::LogRecorder log;
        Gui gui;
        // The result is not checked, as some of these inputs may fail to load. What counts is that
        // the GUI can be drawn afterwards and passes the checks for its case.
        gui.load(c.bytes);
        gui.env->drawAll();
        const std::string what = c.what;
        if (what == "unknown kind") {
            EXPECT_TRUE(log.contains("Could not create GUI element of unknown type"));
            // The id belonged to the unknown element and must not end up on another one. Its
            // button is still made and goes to the nearest parent that exists, the root.
            EXPECT_EQ(gui.root()->getElementFromId(5, true), nullptr);
            ASSERT_EQ(gui.root()->getChildren().size(), 1u);
            EXPECT_EQ((*gui.root()->getChildren().begin())->getType(), EGUIET_BUTTON);
        } else if (what == "deep") {
            EXPECT_TRUE(log.contains("too deeply"));
            // The cap counts the document's own levels above the texts too.
            const u32 texts = countKind(gui.root(), EGUIET_STATIC_TEXT);
            // The upper bound shows that the cap holds. The lower one shows that the texts above
            // it are kept and that the file is not thrown away as a whole.
            EXPECT_LE(texts, CGUIEnvironment::MAX_GUI_FILE_DEPTH);
            EXPECT_GE(texts, CGUIEnvironment::MAX_GUI_FILE_DEPTH - 3);
        } else if (what == "skin") {
            ASSERT_NE(gui.env->getSkin(), nullptr);
            // An unknown skin name gives a skin of type -1 and not a null skin, and the draw above
            // has already run with it.
            EXPECT_EQ(static_cast<s32>(gui.env->getSkin()->getType()), -1);
        } else if (what == "nested root") {
            // A root tag inside an element does not count as the root, so its skin setting is
            // ignored and the default skin stays.
            EXPECT_EQ(gui.env->getSkin()->getType(), EGST_WINDOWS_METALLIC);
        } else if (what == "truncated" || what == "partial unit" || what == "odd tail") {
            // Loading what is there must still give a GUI that saves.
            EXPECT_GT(gui.save().size(), 4u);
        }
    }
}

TEST(GuiFiles, UnknownXMLElementsAreLoggedOnceAndPassedOver)
{
    vdrtest::LogRecorder log;
    Gui gui;
    // The unknown tag stands between two buttons, so the second one is found only if reading goes
    // on after it.
    ASSERT_TRUE(gui.load(doc(
        element("button", "<int name=\"Id\" value=\"1\" /><bool name=\"Visible\" value=\"true\" />") + "<gizmo/>\n" +
        element("button", "<int name=\"Id\" value=\"2\" /><bool name=\"Visible\" value=\"false\" />"))));
    EXPECT_EQ(log.count("Found unknown element in videruro GUI file"), 1);
    ASSERT_NE(gui.root()->getElementFromId(1), nullptr);
    ASSERT_NE(gui.root()->getElementFromId(2), nullptr);
    // The two values of Visible differ, which shows that each button received its own attributes.
    EXPECT_TRUE(gui.root()->getElementFromId(1)->isVisible());
    EXPECT_FALSE(gui.root()->getElementFromId(2)->isVisible());
}
