// The particle system's default emitter drawn through the GL driver (Mesa
// under Xvfb) after five simulated seconds: every pixel it paints lies inside
// the node's box as the camera projects it, and the frame matches its
// reference image.

#include <algorithm>

#include "../gles/GlesPixelSupport.h"
#include "DemoScene.h"
#include "ISceneManager.h"
#include "VideruroDevice.h"
#include "os.h"
#include "particles/CParticleSystemSceneNode.h"
#include "vdrTimer.h"

using namespace vdr;
using namespace glpix;

TEST(ParticlesOnGLES, TheDefaultEmitterPaintsOnlyInsideItsProjectedBox)
{
    inOwnProcess([] {
        VideruroDevice* dev = gameDevice();
        ASSERT_NE(dev, nullptr);
        video::IVideoDriver* driver = dev->getVideoDriver();
        scene::ISceneManager* smgr = dev->getSceneManager();
        ASSERT_NE(smgr, nullptr);
        scene::ICameraSceneNode* camera =
            smgr->addCameraSceneNode(nullptr, core::vector3df(0, 70, -260), core::vector3df(0, 70, 0));

        // The node's clock is driven by hand; the stopped engine timer keeps
        // the scene's animation step from adding a step of its own.
        os::Randomizer::reset();
        os::Timer::stopTimer();
        scene::IParticleSystemSceneNode* added = smgr->addParticleSystemSceneNode(true);
        ASSERT_NE(added, nullptr);
        auto* node = static_cast<scene::CParticleSystemSceneNode*>(added);
        node->getMaterial(0).setFlag(video::EMF_LIGHTING, false);
        node->updateAbsolutePosition();
        for (u32 t = 1000; t <= 6000; t += 33)
            node->doParticleSystem(t);
        ASSERT_GT(node->getNumberOfParticles(), 10u);

        const video::SColor clear(255, 30, 30, 40);
        driver->beginScene(true, true, clear);
        smgr->drawAll();
        const Frame f = readFrame();
        driver->endScene();

        // The screen rectangle of the box's eight corners (GL window
        // coordinates, y up), one pixel wider for the rasteriser's rounding.
        const core::aabbox3df& box = node->getBoundingBox();
        core::vector3df corners[8];
        box.getEdges(corners);
        int x0 = f.Width, y0 = f.Height, x1 = -1, y1 = -1;
        for (const core::vector3df& c : corners) {
            int x = 0, y = 0;
            ASSERT_TRUE(demo_scene::project(camera, c, f.Width, f.Height, x, y));
            x0 = std::min(x0, x - 1);
            y0 = std::min(y0, y - 1);
            x1 = std::max(x1, x + 1);
            y1 = std::max(y1, y + 1);
        }
        const std::vector<int> background = {30, 30, 40};
        int painted = 0, outside = 0;
        for (int y = 0; y < f.Height; ++y)
            for (int x = 0; x < f.Width; ++x) {
                const std::vector<int> p = glPixel(f, x, y);
                if (p == background)
                    continue;
                ++painted;
                outside += x < x0 || x > x1 || y < y0 || y > y1;
            }
        EXPECT_GT(painted, 200);
        EXPECT_EQ(outside, 0) << "box " << x0 << "," << y0 << " to " << x1 << "," << y1;
        if (::testing::Test::HasFailure())
            writePng(failurePath("particles_box"), f);

        expectMatchesReference(f, "particles");
        os::Timer::startTimer();
    });
}
