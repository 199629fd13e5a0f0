// Input on the real SDL device under the test's X display, each body in its
// own process: events pushed by a replayed input script reach the touch
// screen, the states and the tilt; the orientation turns the real driver and
// camera; target icons follow their targets, and a touch on a field mark
// finds the field point under it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../../engine/gles/GlesPixelSupport.h"
#include "states/AccelerometerController.h"
#include "app/AccelerometerSDL.h"
#include "presentation/Camera.h"
#include "DeviceFixture.h"
#include "ICameraSceneNode.h"
#include "IMeshSceneNode.h"
#include "ISceneManager.h"
#include "match/ITargetable.h"
#include "IVideoDriver.h"
#include "OwnProcess.h"
#include "presentation/SceneHelper.h"
#include "presentation/SpriteIcon.h"
#include "TestAppFolder.h"
#include "app/UIOrientationBase.h"

namespace
{
using vdr::core::vector3d;

using devfx::DeviceApp;

// Events scripted for frame N are noted by the state at its update in frame N + 1, so the first
// update sees nothing and five frames are needed to see both the presses and the releases through.
// The presses and releases are two frames apart, which leaves one quiet update between them to
// show that the began flag drops again.
TEST(InputDevice, PushedPressesOfEveryFingerReachTheTopStateAtTheNextUpdate)
{
    inOwnProcess([] {
        TestAppFolder folder;
        DeviceApp d;
        ASSERT_NE(d.device, nullptr);
        std::string s;
        // Frame 1: fingers 0 to 7 press at SDL (100 + f, 200); frame 3: they
        // all release.
        for (int f = 0; f < 8; ++f)
            s += "1 press " + std::to_string(100 + f) + " 200 1 " + std::to_string(f) + "\n";
        for (int f = 0; f < 8; ++f)
            s += "3 release " + std::to_string(100 + f) + " 200 1 " + std::to_string(f) + "\n";
        d.script(s);
        for (int i = 0; i < 5; ++i)
            ASSERT_TRUE(d.frame());

        // TouchState writes the events that had arrived ahead of the update's own line, so each
        // batch stands before the flags it latched. SDL (x, y) becomes landscape (y, 320 - x):
        // finger 3 at SDL (103, 200) is noted at (200, 217). Fingers 6 and 7 still deliver their
        // events, but with id 0 instead of their own number.
        std::vector<std::string> expected = {"update began 0 ended 0"};
        for (int f = 0; f < 8; ++f)
            expected.push_back("press 200 " + std::to_string(220 - f) + " id " + std::to_string(f <= 5 ? f : 0));
        expected.push_back("update began 1 ended 0");
        expected.push_back("update began 0 ended 0");
        for (int f = 0; f < 8; ++f)
            expected.push_back("release 200 " + std::to_string(220 - f) + " id " + std::to_string(f <= 5 ? f : 0));
        expected.push_back("update began 0 ended 1");
        expected.push_back("update began 0 ended 0");
        EXPECT_EQ(d.state->seen, expected);
        // The global is back at zero after eight presses and eight releases, including those of
        // the two fingers that share id 0.
        EXPECT_EQ(touchNum, 0);
    });
}

// A press and a release inside one frame must not cancel each other: both flags are set at the
// same update, so a state that only polls the flags still notices the tap. The two updates after
// it show that neither flag outlives that update. SDL (10, 20) arrives as landscape (20, 310) and
// (11, 21) as (21, 309).
TEST(InputDevice, TapLatchesBeganAndEndedForOneFrame)
{
    inOwnProcess([] {
        TestAppFolder folder;
        DeviceApp d;
        ASSERT_NE(d.device, nullptr);
        d.script("1 press 10 20 1 2\n1 release 11 21 1 2\n");
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(d.frame());
        EXPECT_EQ(d.state->seen, (std::vector<std::string>{"update began 0 ended 0", "press 20 310 id 2",
                                                           "release 21 309 id 2", "update began 1 ended 1",
                                                           "update began 0 ended 0", "update began 0 ended 0"}));
    });
}

TEST(InputDevice, RightButtonDragTiltsTheApplicationsAccelerometer)
{
    inOwnProcess([] {
        TestAppFolder folder;
        DeviceApp d;
        ASSERT_NE(d.device, nullptr);
        // SDL button 3 at SDL (200, 100), landscape (100, 120); SDL y grows
        // with landscape x.
        d.script("1 press 200 100 3 0\n2 move 200 150 3 0\n3 move 200 250 3 0\n4 release 200 250 3 0\n");
        // The readings are taken after each whole pass. As with touches, a scripted line shows one
        // frame later, so readings[2] belongs to the move of frame 2.
        const AccelerometerBase* a = d.app->m_accelerometer;
        std::vector<std::vector<float>> readings;
        for (int i = 0; i < 5; ++i) {
            ASSERT_TRUE(d.frame());
            readings.push_back({a->m_x, a->m_y, a->m_z});
        }
        // The tilt is measured from where the button went down, at landscape x 100. The first move
        // reaches x 150, and those 50 pixels give y -0.5; the second reaches 250, where 150 pixels
        // give no more than -1. In both readings z takes up what y leaves of a total of -1.
        EXPECT_EQ(readings[2], (std::vector<float>{0.0f, -0.5f, -0.5f}));
        EXPECT_EQ(readings[3], (std::vector<float>{0.0f, -1.0f, 0.0f}));
        // Letting the button go returns the reading to rest at once, with no way back through the
        // values between.
        EXPECT_EQ(readings[4], (std::vector<float>{0.0f, 0.0f, -1.0f}));
        // The state wrote one line for each of the five updates and nothing else, so the right
        // button's press, moves and release never came through as touch events.
        EXPECT_TRUE(d.state->pending.empty() && d.state->seen.size() == 5u) << "not a touch";
    });
}

// Two controllers run side by side: one on the application's accelerometer, fed by the script
// through the device, the other on a bare AccelerometerBase fed by hand. Equal results show that
// the script's text form and the way through the device leave the readings as they were.
TEST(InputDevice, ReplayedTiltGivesTheDirectionsOfTheSameReadingsFedDirectly)
{
    inOwnProcess([] {
        TestAppFolder folder;
        DeviceApp d;
        ASSERT_NE(d.device, nullptr);
        const std::vector<std::vector<float>> readings = {
            {0, -0.5f, -0.5f}, {0.2f, -0.9f, -0.1f}, {0, 0, -1}, {-0.5f, 0.3f, -0.6f}, {0.7f, -0.1f, 0.2f}};
        std::string s;
        for (std::size_t i = 0; i < readings.size(); ++i) {
            // Script frames count from 1, hence i + 1. The four zeros are fields this tilt line
            // leaves unused; only the three readings at the end carry data.
            QBXInput_Line l{static_cast<int>(i + 1), QBX_INPUT_TILT, 0, 0, 0, 0, readings[i][0],
                            readings[i][1],          readings[i][2]};
            char text[96];
            ASSERT_GT(QBXInput_FormatLine(&l, text, sizeof text), 0);
            // Nothing is put between the lines here, so each one relies on the line end that
            // QBXInput_FormatLine writes.
            s += text;
        }
        d.script(s);
        AccelerometerController replayed(d.app->m_accelerometer);
        AccelerometerBase direct;
        AccelerometerController fed(&direct);
        // There is one pass more than there are readings, because reading i - 1, scripted for
        // frame i, takes effect in pass i. The direct accelerometer is therefore fed after the
        // frame and from pass 1 on; pass 0 compares the two while neither has had a reading.
        for (std::size_t i = 0; i <= readings.size(); ++i) {
            ASSERT_TRUE(d.frame());
            if (i >= 1)
                direct.moved(readings[i - 1][0], readings[i - 1][1], readings[i - 1][2]);
            vector3d<float> a, b;
            replayed.ControllerDirection(a);
            fed.ControllerDirection(b);
            EXPECT_EQ(a, b) << "frame " << i;
            // Pitch is compared exactly, so a reading that lost precision when written as text
            // could show here.
            EXPECT_EQ(d.app->m_accelerometer->m_pitch, direct.m_pitch) << "frame " << i;
        }
    });
}

TEST(InputDevice, OrientationTurnsTheDriverAndTheActiveCamerasProjection)
{
    inOwnProcess([] {
        TestAppFolder folder;
        DeviceApp d;
        ASSERT_NE(d.device, nullptr);
        vdr::scene::ISceneManager* smgr = d.device->getSceneManager();
        vdr::video::IVideoDriver* driver = d.device->getVideoDriver();
        ASSERT_NE(smgr, nullptr);
        vdr::scene::ICameraSceneNode* camera = smgr->addCameraSceneNode();
        camera->setFOV(0.9f);
        // A copy, not a reference: it keeps the projection from before any turn for the last check
        // of the test.
        const vdr::core::matrix4 portrait = camera->getProjectionMatrix();
        // The turned picture takes the landscape's aspect: the window's sides swapped.
        vdr::core::matrix4 p;
        p.buildProjectionMatrixPerspectiveFovLH(0.9f, 480.0f / 320.0f, camera->getNearValue(), camera->getFarValue());

        UIOrientationIPhone* o = d.app->m_orientation;
        // The second pass enters orientation 0 from orientation 1 and repeats both. A turn that
        // was multiplied onto the projection already turned, instead of onto a fresh one, would
        // match at first and fail later.
        for (int pass = 0; pass < 2; ++pass) {
            for (auto which : {UIOrientationBase::ORIENTATION_0, UIOrientationBase::ORIENTATION_1}) {
                SCOPED_TRACE(testing::Message() << "orientation " << which << " pass " << pass);
                o->SetUIOrientation(which);
                ASSERT_TRUE(d.frame());
                EXPECT_EQ(o->GetUIOrientation(), which);
                EXPECT_FLOAT_EQ(camera->getAspectRatio(), 1.5f);
                EXPECT_EQ(driver->getOrthoOrientation(),
                          which == UIOrientationBase::ORIENTATION_0 ? vdr::video::EOO_270 : vdr::video::EOO_90);
                // The two orientations are quarter turns in opposite directions, so only the sign
                // of the sine differs. The cosine is what single precision gives for a quarter
                // turn, which is not exactly zero.
                const float s = which == UIOrientationBase::ORIENTATION_0 ? -1.0f : 1.0f;
                const float c = -4.371139e-8f;
                const float r[16] = {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
                vdr::core::matrix4 rm;
                rm.setM(r);
                // The quarter turn in the x-y plane goes on the left of the landscape perspective.
                // Its aspect is 480 / 320 = 1.5, although the window itself is 320 wide and 480
                // high.
                const vdr::core::matrix4 expected = rm * p;
                const vdr::core::matrix4& got = camera->getProjectionMatrix();
                for (int i = 0; i < 16; ++i)
                    EXPECT_NEAR(got.pointer()[i], expected.pointer()[i], 1e-6f) << "element " << i;
            }
        }
        EXPECT_NE(camera->getProjectionMatrix(), portrait);
    });
}

// A target that hands out the address of its own member: the test moves it by writing to at, and
// the icon finds the new place at its next Update. It has to outlive the icon that points to it.
class FixedTarget : public ITargetable
{
public:
    const vector3d<float>* GetPosition() const override { return &at; }
    vector3d<float> at;
};

TEST(InputDevice, TargetIconFollowsItsTargetOnTheLandscapeScreen)
{
    inOwnProcess([] {
        TestAppFolder folder;
        DeviceApp d;
        ASSERT_NE(d.device, nullptr);
        // The camera stands 500 before the origin and looks along growing z, so a target at z
        // -1000 lies 500 behind it.
        d.device->getSceneManager()->addCameraSceneNode(nullptr, vector3d<float>(0, 0, -500), vector3d<float>(0, 0, 0));
        ASSERT_TRUE(d.frame());
        FixedTarget target;
        SpriteIconTarget icon(nullptr, -1, &target, vector3d<float>(0, 0, 0));
        icon.Update(16);
        EXPECT_EQ(icon.m_pos, vdr::core::position2d<int>(240, 160)) << "the camera's target: the screen's centre";
        target.at = vector3d<float>(0, 0, -1000);
        icon.Update(16);
        // The projection's behind-the-camera mark goes through the orientation's
        // conversion like any point, and lands far off the landscape screen.
        const vdr::core::position2d<int> p = icon.m_pos;
        // The limits lie 1000 pixels outside each edge of the 480 x 320 screen, as in 480 + 1000 =
        // 1480. The exact place does not matter, only that the icon cannot be seen.
        EXPECT_TRUE(p.X < -1000 || p.X > 1480 || p.Y < -1000 || p.Y > 1320)
            << "behind the camera: " << p.X << ", " << p.Y;
    });
}

// Behind the line as the snap camera stands, turned for the landscape
// screen: a small flat mark on the field, found in the frame read back,
// lies under the landscape point the projection gives for it, and a touch
// there finds the mark's field point (the ray through it meets the field
// within a few pixels' worth of centimetres).
TEST(InputDevice, ATouchOnAFieldMarkFindsTheFieldPointDrawnThere)
{
    inOwnProcess([] {
        TestAppFolder folder;
        DeviceApp d;
        ASSERT_NE(d.device, nullptr);
        vdr::scene::ISceneManager* smgr = d.device->getSceneManager();
        vdr::video::IVideoDriver* driver = d.device->getVideoDriver();
        // Drawn at once, so that the frame can be read before the swap.
        driver->setOption(vdr::video::EDO_DYNAMIC_BATCHING, false);
        vdr::scene::ICameraSceneNode* camera =
            smgr->addCameraSceneNode(nullptr, vector3d<float>(0, 820, -1080), vector3d<float>(0, 100, 330));
        camera->setNearValue(100);
        camera->setFarValue(18000);
        camera->setFOV(Camera::FovFromDegrees(37.5f));
        // This test draws by hand and never runs a pass of the main loop, so the camera is given
        // the device's orientation here directly.
        SceneHelper::SetCameraOrientationOfDevice(camera, d.app->m_orientation->GetUIOrientation());
        const vector3d<float> marks[] = {{0, 0, 0}, {-900, 0, 300}, {1200, 0, 1500}, {300, 0, 2400}};
        for (const vector3d<float>& at : marks) {
            SCOPED_TRACE(testing::Message() << at.X << ", " << at.Z);
            // A cube of 60 scaled to a hundredth of its height is a plate 0.6 thick. Its drawn
            // middle is thus practically the field point at its centre.
            vdr::scene::ISceneNode* mark =
                smgr->addCubeSceneNode(60, nullptr, -1, at, vector3d<float>(0, 0, 0), vector3d<float>(1, 0.01f, 1));
            // Unlit, the mark keeps its own bright colour in a scene without lights, and the
            // search for red above 128 on the black background can find it.
            mark->setMaterialFlag(vdr::video::EMF_LIGHTING, false);
            smgr->update(0);
            driver->beginScene(true, true, vdr::video::SColor(255, 0, 0, 0));
            smgr->drawAll();
            // The frame is read before endScene, and the mark is removed afterwards, so each
            // picture holds a single mark and the average of its pixels is that mark's middle.
            const glpix::Frame f = glpix::readFrame();
            driver->endScene();
            mark->remove();
            // The mark's middle in landscape pixels: portrait (x, y) is
            // landscape (y, 320 - x).
            double sx = 0, sy = 0;
            int n = 0;
            for (int y = 0; y < f.Height; ++y)
                for (int x = 0; x < f.Width; ++x)
                    if (f.at(x, y)[0] > 128) {
                        sx += y;
                        sy += 320 - x;
                        ++n;
                    }
            // The picture is saved first because the assertion below leaves the body. It also
            // keeps the division by n from meeting zero.
            if (n <= 4)
                glpix::writePng(glpix::failurePath("field_mark"), f);
            ASSERT_GT(n, 4);
            const vdr::core::position2d<int> drawn(static_cast<int>(std::lround(sx / n)),
                                                   static_cast<int>(std::lround(sy / n)));
            const vdr::core::position2d<int> projected = SceneHelper::GetScreenCoordinatesFrom3DPosition(at);
            EXPECT_LE(std::abs(projected.X - drawn.X), 2) << projected.X << " " << drawn.X;
            EXPECT_LE(std::abs(projected.Y - drawn.Y), 2) << projected.Y << " " << drawn.Y;
            // The touch starts from the drawn pixel, not from the projected one, so the two
            // conversions are each held against the picture and cannot hide an error they share.
            // The distance counts height too: the point found must lie on the field.
            const vector3d<float> touched = SceneHelper::GetFieldPositionFromScreenCoordinates(drawn);
            EXPECT_LT(touched.getDistanceFrom(at), 40.0f) << touched.X << ", " << touched.Z;
        }
    });
}

} // namespace
