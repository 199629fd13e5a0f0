// The scene manager drawing a small scene through the GL driver (Mesa under
// Xvfb), one device per child process: the visible squares show where the
// camera puts them, the one behind the camera is culled and never drawn.

#include "DemoScene.h"
#include "../gles/GlesPixelSupport.h"
#include "IAttributes.h"
#include "ISceneManager.h"
#include "VideruroDevice.h"

using namespace vdr;
using namespace glpix;
using namespace demo_scene;

namespace
{

int pixelsOf(const Frame& f, const std::vector<int>& colour)
{
    int n = 0;
    for (int y = 0; y < f.Height; ++y)
        for (int x = 0; x < f.Width; ++x) {
            const std::vector<int> p = glPixel(f, x, y);
            bool near = true;
            for (int c = 0; c < 3; ++c)
                near = near && std::abs(p[c] - colour[c]) <= 12;
            n += near;
        }
    return n;
}

} // namespace

TEST(SceneOnGLES, TheVisibleSquaresAreDrawnWhereTheCameraPutsThemAndTheCulledOneNowhere)
{
    inOwnProcess([] {
        VideruroDevice* dev = gameDevice();
        ASSERT_NE(dev, nullptr);
        video::IVideoDriver* driver = dev->getVideoDriver();
        scene::ISceneManager* smgr = dev->getSceneManager();
        ASSERT_NE(smgr, nullptr);
        ASSERT_TRUE(smgr->isCullingEnabled());

        scene::ICameraSceneNode* camera = addDemoCamera(smgr);
        const core::vector3df left(-8, 0, 0), right(8, 4, 10), behind(0, 0, -80);
        SquareNode* red = addSquare(smgr, 1, left, video::SColor(255, 255, 0, 0));
        SquareNode* green = addSquare(smgr, 2, right, video::SColor(255, 0, 255, 0));
        SquareNode* blue = addSquare(smgr, 3, behind, video::SColor(255, 0, 0, 255));
        ASSERT_EQ(blue->getAutomaticCulling(), scene::EAC_BOX);

        driver->beginScene(true, true, video::SColor(255, 40, 40, 40));
        smgr->drawAll();
        const Frame f = readFrame();
        driver->endScene();

        EXPECT_TRUE(red->Registered);
        EXPECT_TRUE(green->Registered);
        EXPECT_FALSE(blue->Registered);
        EXPECT_EQ(red->Renders, 1);
        EXPECT_EQ(green->Renders, 1);
        EXPECT_EQ(blue->Renders, 0);

        // The centres of the visible squares carry their colours, the middle
        // between them the clear colour.
        int x = 0, y = 0;
        ASSERT_TRUE(project(camera, left, f.Width, f.Height, x, y));
        EXPECT_EQ(glPixel(f, x, y), (std::vector<int>{255, 0, 0})) << x << "," << y;
        ASSERT_TRUE(project(camera, right, f.Width, f.Height, x, y));
        EXPECT_EQ(glPixel(f, x, y), (std::vector<int>{0, 255, 0})) << x << "," << y;
        ASSERT_TRUE(project(camera, core::vector3df(0, 0, 0), f.Width, f.Height, x, y));
        EXPECT_EQ(glPixel(f, x, y), (std::vector<int>{40, 40, 40})) << x << "," << y;
        EXPECT_GT(pixelsOf(f, {255, 0, 0}), 100);
        EXPECT_GT(pixelsOf(f, {0, 255, 0}), 100);
        EXPECT_EQ(pixelsOf(f, {0, 0, 255}), 0);
        // The nearer square (red, 50 units away) covers more than the farther.
        EXPECT_GT(pixelsOf(f, {255, 0, 0}), pixelsOf(f, {0, 255, 0}));
        if (::testing::Test::HasFailure())
            writePng(failurePath("scene_demo"), f);

        // Two solid entries drawn; the blue square and the camera's second
        // registration (from the node walk) refused.
        io::IAttributes* stats = smgr->getParameters();
        EXPECT_EQ(stats->getAttributeAsInt("drawn"), 2);
        EXPECT_EQ(stats->getAttributeAsInt("culled"), 2);
        EXPECT_EQ(stats->getAttributeAsInt("calls"), 5);

        // Without culling the blue square is registered and drawn (behind
        // the camera, so still not seen).
        smgr->disableCulling();
        driver->beginScene(true, true, video::SColor(255, 40, 40, 40));
        smgr->drawAll();
        driver->endScene();
        EXPECT_TRUE(blue->Registered);
        EXPECT_EQ(blue->Renders, 1);
        EXPECT_EQ(stats->getAttributeAsInt("drawn"), 3);
        EXPECT_EQ(stats->getAttributeAsInt("culled"), 1);
    });
}
