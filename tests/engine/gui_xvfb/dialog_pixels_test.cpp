// The file-open and colour select dialogs as the device draws them.
#include <algorithm>

#include "GuiScreen.h"
#include "IGUIColorSelectDialog.h"
#include "IGUIFileOpenDialog.h"

using namespace guiscreen;

namespace
{

TEST(GuiPixels, ColorSelectDialogShowsTheRing)
{
    inOwnProcess([] {
        GuiScreen s(video::EOO_270);
        ASSERT_NE(s.env, nullptr);
        IGUISkin* skin = s.env->createSkin(EGST_WINDOWS_CLASSIC);
        GuiScreen::makeOpaque(skin);
        s.env->setSkin(skin);
        skin->drop();
        // The first frame turns the root to the landscape screen.
        s.draw();
        IGUIColorSelectDialog* d = s.env->addColorSelectDialog(L"Team colour", false);
        const core::rect<s32>& r = d->getAbsolutePosition();
        const glpix::Frame f = s.draw();
        EXPECT_EQ(r, core::rect<s32>(65, 10, 415, 310));
        // The ring's image lies at (20, 20) in the dialog, its centre 64
        // pixels further: pure red straight above the centre, the hole
        // showing the dialog behind it.
        const unsigned char* top = f.at(r.UpperLeftCorner.X + 20 + 64, r.UpperLeftCorner.Y + 20 + 64 - 45);
        EXPECT_GT(top[0], 200);
        EXPECT_LT(top[1], 60);
        EXPECT_LT(top[2], 60);
        const unsigned char* hole = f.at(r.UpperLeftCorner.X + 20 + 64, r.UpperLeftCorner.Y + 20 + 64);
        const unsigned char* pane = f.at(r.UpperLeftCorner.X + 170, r.UpperLeftCorner.Y + 100);
        EXPECT_NEAR(hole[0], pane[0], 12);
        EXPECT_NEAR(hole[1], pane[1], 12);
        EXPECT_NEAR(hole[2], pane[2], 12);
        glpix::expectMatchesReference(f, "classic_color_dialog", 12, "gui");
    });
}

} // namespace
