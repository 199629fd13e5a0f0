// The file-open dialog over a real temporary folder tree: listing, entering
// folders, choosing a file, cancelling, odd names, dragging and drawing.
#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "CFileSystem.h"
#include "CGUIFileOpenDialog.h"
#include "IGUIColorSelectDialog.h"
#include "CGUIListBox.h"
#include "GUIWidgetHelpers.h"
#include "GuiWidgetTest.h"
#include "IFileList.h"
#include "IGUIButton.h"
#include "IGUIStaticText.h"

using namespace guitest;

namespace
{

//! The entries of the working directory: "..", then folders, then files,
//! each kind by name.
class FolderList : public io::IFileList
{
public:
    // Reads the folder once, so the list is a snapshot: a later change of the folder or of the
    // working directory shows only in a new object.
    FolderList()
    {
        // Added before the folder is opened, so the list has this entry even when opendir() fails.
        Entries.push_back({"..", true});
        if (DIR* dir = opendir(".")) {
            std::vector<Entry> found;
            while (dirent* d = readdir(dir)) {
                const std::string name = d->d_name;
                if (name == "." || name == "..")
                    continue;
                struct stat st;
                // The name is resolved against the working directory, the one being listed. When
                // stat() fails, st is not read and the entry counts as a file.
                found.push_back({name, stat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode)});
            }
            closedir(dir);
            // Folders come first and names are compared by byte within each kind, so "sub"
            // precedes "a.txt". The ".." entry is added outside the sorted part and keeps its
            // place at the top.
            std::sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) {
                return a.directory != b.directory ? a.directory : a.name < b.name;
            });
            Entries.insert(Entries.end(), found.begin(), found.end());
        }
    }
    u32 getFileCount() const override { return static_cast<u32>(Entries.size()); }
    // Past the end the answer is null. A returned pointer lasts as long as the list, since the
    // entries do not change after construction.
    const c8* getFileName(u32 i) const override { return i < Entries.size() ? Entries[i].name.c_str() : nullptr; }
    // Gives the bare name, without the folder.
    const c8* getFullFileName(u32 i) override { return getFileName(i); }
    bool isDirectory(u32 i) const override { return i < Entries.size() && Entries[i].directory; }

private:
    struct Entry
    {
        std::string name;
        bool directory;
    };
    std::vector<Entry> Entries;
};

//! The engine file system with a listing of the real working directory.
struct ListingFileSystem : public io::CFileSystem
{
    // The new list's first reference goes to the caller.
    io::IFileList* createFileList() const override { return new (EMH_DEFAULT) FolderList(); }
};

// Each test gets a temporary folder as its working directory, and a second environment whose file
// system lists it. The working directory belongs to the whole process, so it has to be put back
// afterwards.
struct FileOpenDialogTest : public WidgetTest
{
    void SetUp() override
    {
        // Goes first, because the driver and skin of the base fixture are used below.
        WidgetTest::SetUp();
        // With a null buffer getcwd() allocates one itself, which is why it is released with
        // free().
        char* cwd = getcwd(nullptr, 0);
        saved = cwd;
        std::free(cwd);
        // mkdtemp() writes the chosen name over the X characters, so this has to be a writable
        // array.
        char templ[] = "/tmp/qbx-fod-XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        top = templ;
        mkdir((top + "/sub").c_str(), 0700);
        mkdir((top + "/sub/deeper").c_str(), 0700);
        touch(top + "/b.txt");
        touch(top + "/a.txt");
        touch(top + "/sub/inner.dat");
        // Must come before a dialog is made, since FolderList reads ".".
        ASSERT_EQ(chdir(top.c_str()), 0);

        fs = new (EMH_DEFAULT) ListingFileSystem();
        fenv = new (EMH_DEFAULT) CGUIEnvironment(fs, driver, nullptr);
        fenv->setSkin(skin);
        fparent = addElement("parent", fenv, fenv->getRootGUIElement(), R(0, 0, 480, 320), &log);
    }
    void TearDown() override
    {
        // The environment goes before the file system it was built with.
        fenv->drop();
        fs->drop();
        // Leaves the temporary folder before it is deleted and gives the next test the directory
        // this one started in.
        EXPECT_EQ(chdir(saved.c_str()), 0);
        EXPECT_EQ(std::system(("rm -rf '" + top + "'").c_str()), 0);
        WidgetTest::TearDown();
    }
    static void touch(const std::string& path) { std::ofstream(path) << "x"; }

    CGUIFileOpenDialog* dialog()
    {
        CGUIFileOpenDialog* d = new (EMH_DEFAULT) CGUIFileOpenDialog(L"Open", fenv, fparent, 7);
        // The parent now keeps the dialog alive, so the returned pointer is good only while the
        // dialog stays in the tree. A test that looks at it after it has closed must grab it
        // first.
        d->drop();
        return d;
    }
    std::vector<std::wstring> items(CGUIFileOpenDialog* d)
    {
        std::vector<std::wstring> out;
        for (u32 i = 0; i < d->getFileBox()->getItemCount(); ++i)
            out.push_back(d->getFileBox()->getListItem(i));
        return out;
    }
    //! Clicks the entry in the list (rows of 12 pixels); twice is "again".
    void pick(CGUIFileOpenDialog* d, const std::wstring& name, int times = 1)
    {
        const std::vector<std::wstring> all = items(d);
        // An unknown name gives k equal to the number of items, which the next check catches
        // before anything is clicked. That check leaves only this helper, not the calling test.
        const s32 k = static_cast<s32>(std::find(all.begin(), all.end(), name) - all.begin());
        ASSERT_LT(k, static_cast<s32>(all.size()));
        const R& r = d->getFileBox()->getAbsolutePosition();
        for (int i = 0; i < times; ++i) {
            // Aims at the middle of row k, counted from the top of the list box: row 2 is clicked
            // 6 + 24 = 30 pixels down. This holds only while the list is not scrolled.
            fenv->postEventFromUser(
                mouse(EMIE_LMOUSE_PRESSED_DOWN, r.UpperLeftCorner.X + 20, r.UpperLeftCorner.Y + 6 + 12 * k));
            fenv->postEventFromUser(
                mouse(EMIE_LMOUSE_LEFT_UP, r.UpperLeftCorner.X + 20, r.UpperLeftCorner.Y + 6 + 12 * k));
        }
    }
    void clickButton(IGUIButton* b)
    {
        const R& r = b->getAbsolutePosition();
        // The point is worked out before the first event, so the release does not need the button,
        // which may be gone by then.
        const s32 x = (r.UpperLeftCorner.X + r.LowerRightCorner.X) / 2,
                  y = (r.UpperLeftCorner.Y + r.LowerRightCorner.Y) / 2;
        fenv->postEventFromUser(mouse(EMIE_LMOUSE_PRESSED_DOWN, x, y));
        fenv->postEventFromUser(mouse(EMIE_LMOUSE_LEFT_UP, x, y));
    }
    std::wstring cwd() const
    {
        char* c = getcwd(nullptr, 0);
        std::string s = c;
        std::free(c);
        // Widens byte by byte, which is enough for the plain ASCII paths of these tests.
        return std::wstring(s.begin(), s.end());
    }

    std::string saved, top;
    ListingFileSystem* fs = nullptr;
    CGUIEnvironment* fenv = nullptr;
    RecordingElement* fparent = nullptr;
};

TEST_F(FileOpenDialogTest, ListsTheWorkingDirectoryInACentredDialog)
{
    CGUIFileOpenDialog* d = dialog();
    // A dialog of 350 by 250 in a parent of 480 by 320 leaves 130 and 70 pixels, half of each on
    // either side: 65 and 35.
    EXPECT_EQ(d->getRelativePosition(), R(65, 35, 415, 285));
    EXPECT_EQ(d->getType(), EGUIET_FILE_OPEN_DIALOG);
    EXPECT_TRUE(d->isTabGroup());
    EXPECT_EQ(items(d), (std::vector<std::wstring>{L"..", L"sub", L"a.txt", L"b.txt"}));
    // Item 1 is the folder "sub" and item 2 the file "a.txt".
    EXPECT_EQ(d->getFileBox()->getIcon(1), static_cast<s32>(skin->getIcon(EGDI_DIRECTORY)));
    EXPECT_EQ(d->getFileBox()->getIcon(2), static_cast<s32>(skin->getIcon(EGDI_FILE)));
    EXPECT_EQ(std::wstring(d->getDirectoryText()->getText()), cwd());
    EXPECT_STREQ(d->getFileName(), L"");
    EXPECT_EQ(d->getOkButton()->getRelativePosition(), R(270, 30, 340, 50));
    EXPECT_EQ(d->getCloseButton()->getToolTipText(), core::stringw(skin->getDefaultText(EGDT_WINDOW_BUTTON_CLOSE)));
}

TEST_F(FileOpenDialogTest, OkWithAChosenFileTellsTheParentAndLeaves)
{
    CGUIFileOpenDialog* d = dialog();
    // OK takes the dialog out of the tree, and without this reference the checks after it would
    // read a deleted object.
    d->grab();
    // OK before a file is chosen reaches the parent as a plain click.
    clickButton(d->getOkButton());
    EXPECT_EQ(d->getParent(), fparent);
    EXPECT_EQ(codesFrom(d->getOkButton()).back(), EGET_BUTTON_CLICKED);

    pick(d, L"b.txt");
    EXPECT_STREQ(d->getFileName(), L"b.txt");
    // Unlike a folder, a file picked again does nothing more; the dialog stays open until OK.
    pick(d, L"b.txt");
    EXPECT_EQ(d->getParent(), fparent);
    log.clear();
    clickButton(d->getOkButton());
    EXPECT_EQ(codesFrom(d), std::vector<s32>{EGET_FILE_SELECTED});
    EXPECT_EQ(d->getParent(), nullptr);
    // The chosen name outlives the closing for whoever still holds the dialog.
    EXPECT_STREQ(d->getFileName(), L"b.txt");
    d->drop();
}

TEST_F(FileOpenDialogTest, SelectingAFolderAgainEntersItAndCancelLeavesItThere)
{
    CGUIFileOpenDialog* d = dialog();
    // Gives the dialog a file name first, so that the empty name after picking the folder shows it
    // was cleared.
    pick(d, L"a.txt");
    pick(d, L"sub");
    EXPECT_STREQ(d->getFileName(), L"");
    // The folder is already selected, so one more click enters it.
    pick(d, L"sub");
    // Entering a folder changes the working directory of the process, not just the listing.
    EXPECT_EQ(cwd(), std::wstring(top.begin(), top.end()) + L"/sub");
    EXPECT_EQ(items(d), (std::vector<std::wstring>{L"..", L"deeper", L"inner.dat"}));
    EXPECT_EQ(std::wstring(d->getDirectoryText()->getText()), cwd());
    pick(d, L"..", 2);
    EXPECT_EQ(cwd(), std::wstring(top.begin(), top.end()));
    pick(d, L"sub", 2);
    pick(d, L"deeper", 2);

    log.clear();
    clickButton(d->getCancelButton());
    EXPECT_EQ(codesFrom(d), std::vector<s32>{EGET_FILE_CHOOSE_DIALOG_CANCELLED});
    EXPECT_TRUE(childrenOf(fparent).empty());
    // Cancelling does not go back to the starting folder; here TearDown() does that.
    EXPECT_EQ(cwd(), std::wstring(top.begin(), top.end()) + L"/sub/deeper");
}

TEST_F(FileOpenDialogTest, OddNamesAndVanishedFoldersAreHandled)
{
    // The two escaped bytes are one accented letter in UTF-8, but the dialog treats them as two
    // characters.
    const std::string high = "caf\xc3\xa9.txt";
    const std::string longName(250, 'n');
    touch(top + "/" + high);
    touch(top + "/" + longName);
    mkdir((top + "/gone").c_str(), 0700);
    CGUIFileOpenDialog* d = dialog();
    // Bytes of 128 and above widen as signed characters.
    std::wstring wideHigh;
    // The cast through signed char gives the same result where plain char is unsigned: byte 0xC3
    // becomes -61 before it is widened.
    for (char c : high)
        wideHigh += static_cast<wchar_t>(static_cast<signed char>(c));
    pick(d, wideHigh);
    EXPECT_EQ(std::wstring(d->getFileName()), wideHigh);
    pick(d, std::wstring(longName.begin(), longName.end()));
    EXPECT_EQ(std::wstring(d->getFileName()).size(), 250u);

    // A folder that can no longer be entered leaves the dialog where it was.
    rmdir((top + "/gone").c_str());
    // The list was read before the folder was deleted, so the name can still be clicked; the
    // second click then tries to enter it.
    pick(d, L"gone", 2);
    EXPECT_EQ(cwd(), std::wstring(top.begin(), top.end()));
    const std::vector<std::wstring> after = items(d);
    // The failed attempt has read the folder again, so the stale entry is gone.
    EXPECT_EQ(std::find(after.begin(), after.end(), L"gone"), after.end());
    EXPECT_STREQ(d->getFileName(), L"");
}

TEST_F(FileOpenDialogTest, TheCloseButtonCancelsAndAParentRemovingTheDialogIsSafe)
{
    CGUIFileOpenDialog* d = dialog();
    // The parent removes the dialog itself on the answer.
    fparent->AbsorbInput = false;
    // Removes the dialog from inside the dialog's own cancel notification, so the dialog must not
    // rely on still being in the tree once that call returns.
    struct Remover : public IEventReceiver
    {
        bool OnEvent(const SEvent& e) override
        {
            // The event type is checked first because the GUIEvent fields only mean something for
            // GUI events.
            if (e.EventType == EET_GUI_EVENT && e.GUIEvent.EventType == EGET_FILE_CHOOSE_DIALOG_CANCELLED)
                e.GUIEvent.Caller->remove();
            return true;
        }
    } remover;
    // The new dialog sits directly under the root, so its answer goes on to this receiver and not
    // to the recording parent.
    fenv->setUserEventReceiver(&remover);
    IGUIElement* root = fenv->getRootGUIElement();
    d->remove();
    d = new (EMH_DEFAULT) CGUIFileOpenDialog(nullptr, fenv, root, -1);
    d->drop();
    clickButton(d->getCloseButton());
    // The one child left is the recording parent, so the dialog was removed.
    EXPECT_EQ(childrenOf(root).size(), 1u);
}

TEST_F(FileOpenDialogTest, DragsWheelsAndDrawsItsTitle)
{
    CGUIFileOpenDialog* d = dialog();
    // The press lands 35 pixels right of and 5 below the dialog's corner, on the title bar. The
    // move by 10 and 5 then shifts the dialog by the same amount.
    fenv->postEventFromUser(mouse(EMIE_LMOUSE_PRESSED_DOWN, 100, 40));
    fenv->postEventFromUser(mouse(EMIE_MOUSE_MOVED, 110, 45));
    EXPECT_EQ(d->getRelativePosition(), R(75, 40, 425, 290));
    // With the pointer at the parent's left edge the drag is ignored instead of pushing the dialog
    // out.
    fenv->postEventFromUser(mouse(EMIE_MOUSE_MOVED, 0, 100));
    EXPECT_EQ(d->getRelativePosition(), R(75, 40, 425, 290));
    fenv->postEventFromUser(mouse(EMIE_LMOUSE_LEFT_UP, 120, 50));
    // After the release a move no longer drags.
    fenv->postEventFromUser(mouse(EMIE_MOUSE_MOVED, 130, 60));
    EXPECT_EQ(d->getRelativePosition(), R(75, 40, 425, 290));

    EXPECT_TRUE(d->OnEvent(wheel(100, 100, -1.f)));

    // Growing keeps the buttons at the right edge; the list stretches both
    // ways, the directory line in width only.
    d->setRelativePosition(R(0, 0, 400, 300));
    // The dialog grew from 350 to 400 wide, so the button moves from 270 to 320 and keeps its
    // distance of 10 to the right edge.
    EXPECT_EQ(d->getOkButton()->getRelativePosition(), R(320, 30, 390, 50));
    EXPECT_EQ(d->getFileBox()->getRelativePosition(), R(10, 55, 310, 280));
    EXPECT_EQ(d->getDirectoryText()->getRelativePosition(), R(10, 30, 310, 50));
    d->setRelativePosition(R(75, 40, 425, 290));

    // Starts the records afresh, so that the first skin call checked below belongs to this draw.
    forget();
    font->Draws.clear();
    d->draw();
    ASSERT_FALSE(skin->Calls.empty());
    EXPECT_EQ(skin->Calls[0].what, "window+title");
    EXPECT_EQ(skin->Calls[0].color, skin->getColor(EGDC_ACTIVE_BORDER));
    // Buttons and list entries draw text through the same font, so the title is searched for among
    // all strings instead of expected at a fixed place.
    bool title = false;
    for (const CharFont::Drawn& t : font->Draws)
        title = title || t.text == L"Open";
    EXPECT_TRUE(title);
}

} // namespace

namespace
{

TEST_F(FileOpenDialogTest, TheCreatorsPutModalDialogsOnAModalScreen)
{
    IGUIElement* root = fenv->getRootGUIElement();
    IGUIFileOpenDialog* open = fenv->addFileOpenDialog(L"Open", true);
    // A modal dialog is not a direct child of the root: the screen is put between the two.
    ASSERT_NE(open->getParent(), root);
    EXPECT_EQ(open->getParent()->getType(), EGUIET_MODAL_SCREEN);
    EXPECT_EQ(open->getParent()->getParent(), root);
    EXPECT_STREQ(open->getText(), L"Open");

    // Without the modal flag the dialog hangs directly under the given parent and keeps the given
    // id.
    IGUIColorSelectDialog* colour = fenv->addColorSelectDialog(nullptr, false, fparent, 4);
    EXPECT_EQ(colour->getParent(), fparent);
    EXPECT_EQ(colour->getID(), 4);
    EXPECT_STREQ(colour->getTypeName(), "colorSelectDialog");
    EXPECT_STREQ(open->getTypeName(), "fileOpenDialog");
}

} // namespace
