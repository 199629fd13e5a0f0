// The debug statistics overlay: its GUI ids, its static text and the line of
// frame statistics it writes into it.
#include <gtest/gtest.h>

#include <string>

#include "app/Application.h"
#include "CNullDriver.h"
#include "IGUIEnvironment.h"
#include "IGUIStaticText.h"
#include "presentation/RenderHelper.h"
#include "TestDevice.h"

namespace
{

// Runs the overlay on a null driver, which draws nothing, so the triangle, draw call and texture
// counts are known to be zero. The device is handed to the Application singleton before the
// overlay is first requested, and the overlay's text is then found through that device's GUI root.
TEST(RenderHelper, TheOverlayTakesIdsFrom400AndWritesTheDriversFrameStatistics)
{
    vdrtest::TestDevice* device = new vdrtest::TestDevice(vdrtest::testDeviceParams());
    device->install(new vdr::video::CNullDriver(nullptr, vdr::core::dimension2d<vdr::s32>(480, 320)));
    device->createGUIAndScene();
    Application* app = Application::GetInstance();
    app->m_device = device;

    RenderHelper::Release(); // without an overlay: only the pointer is cleared
    EXPECT_EQ(RenderHelper::s_pRenderHelper, nullptr);
    RenderHelper* overlay = RenderHelper::GetInst();
    EXPECT_EQ(RenderHelper::GetInst(), overlay);
    EXPECT_EQ(overlay->GetID(), 400);
    vdr::gui::IGUIElement* root = device->getGUIEnvironment()->getRootGUIElement();
    vdr::gui::IGUIElement* e = root->getElementFromId(400, false);
    ASSERT_NE(e, nullptr);
    // Guards the static_cast below: ASSERT ends the test here if id 400 belongs to another element
    // type.
    ASSERT_EQ(e->getType(), vdr::gui::EGUIET_STATIC_TEXT);
    auto* text = static_cast<vdr::gui::IGUIStaticText*>(e);
    // Corners, not a size: 240 wide and 10 high, ending 10 pixels above the bottom of the 320-high
    // screen.
    EXPECT_EQ(text->getRelativePosition(), vdr::core::rect<vdr::s32>(0, 300, 240, 310));
    EXPECT_TRUE(text->isOverrideColorEnabled());
    EXPECT_EQ(text->getOverrideColor(), vdr::video::SColor(0xFFFFFFFF));
    EXPECT_FALSE(text->isWordWrapEnabled());
    EXPECT_STREQ(text->getText(), L"");

    overlay->UpdateDisplayedStats();
    const std::wstring line = text->getText();
    // rfind from position 0 can match only at the start, making this a prefix test; the FPS value
    // itself is left unchecked.
    EXPECT_EQ(line.rfind(L"FPS: ", 0), 0u) << std::string(line.begin(), line.end());
    for (const wchar_t* part : {L", Tris: 0", L", DrawCallCount: 0", L", TextureBinding: 0"})
        EXPECT_NE(line.find(part), std::wstring::npos);

    // Built directly while the first overlay still exists, so it takes the next id.
    RenderHelper second;
    EXPECT_EQ(second.GetID(), 401);
    RenderHelper::Release();
    EXPECT_EQ(RenderHelper::s_pRenderHelper, nullptr);
    // The singleton outlives this test and must not keep a pointer to the dropped device.
    app->m_device = nullptr;
    device->drop();
}

} // namespace
