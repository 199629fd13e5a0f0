// Scene files written by the bdae writer, built with the static scene
// construction into the scene manager of the real GL driver (Mesa under
// Xvfb) and read back pixel by pixel: the file's camera, its directional
// light, a textured and a plain-coloured square, the clip animator moving a
// node, and a two-joint skin bent by moving one joint. One device per child
// process.

#include <cstdlib>
#include <string>
#include <vector>

#include "../collada/ColladaTestSupport.h"
#include "../gles/GlesPixelSupport.h"
#include "../scene_gles/DemoScene.h"
#include "CColladaCameraSceneNode.h"
#include "CColladaFactory.h"
#include "CRootSceneNode.h"
#include "CSceneNodeAnimator.h"
#include "IFileSystem.h"
#include "ITimelineController.h"
#include "TestAppFolder.h"

using namespace vdr;
using namespace glpix;

namespace
{

typedef std::vector<int> Rgb;

const Rgb Red{255, 0, 0}, Green{0, 255, 0}, Blue{0, 0, 255}, Yellow{255, 255, 0}, Cyan{0, 255, 255};
const Rgb Background{40, 40, 40};

//! The camera (50 units up the Z axis, looking down it at the origin) and a
//! directional light shining along the camera's view.
const std::string Common = R"(
  version "0,0,0,257"
  cameras [ { id "eye" xfov 60 aspectRatio 1.5 } ]
  lights [ { id "sun" kind 3 color [255 255 255 255] intensity 1 } ])";

const std::string CameraAndLight = R"(
  { uid "eyeNode" name "Eye" position [0 0 50] rotation [0 0 0 1] scale [1 1 1]
    instances [ { type 1 instance { reference "#eye" } } ] }
  { uid "sunNode" name "Sun" rotation [0 0 0 1] scale [1 1 1]
    instances [ { type 4 instance { reference "#sun" } } ] })";

//! The textured square "picture" (centre (-7, -6), half-size 4) and the
//! cyan square "box" (centre (6, -6), half-size 3), each an instance of the
//! one unit square with its own material. The square faces the camera; its
//! texture coordinates put the picture's top row at +Y (textures hold the
//! image's last row at v = 0).
std::string squaresScene(const std::string& extra = "")
{
    return "{" + Common + R"(
  geometries [ { id "square" mesh { boundingBox [-1 -1 0 1 1 0]
      buffers [ { positionStream 0 normalStream 1 texCoord0Stream 2 indexCount 6 indices [0 1 2 0 2 3] lastVertex 3 } ]
      streams [ { count 12 values [-1 -1 0  1 -1 0  1 1 0  -1 1 0] }
                { count 12 values [0 0 1  0 0 1  0 0 1  0 0 1] }
                { count 8 values [0 0  1 0  1 1  0 1] } ] } } ]
  images [ { id "checker" fileName "checker.png" } ]
  effects [ { id "fxPicture" diffuse { kind 1 textures { refs [ { slot 0 } ] } } transparency 1
              textureSlots [0] images [0] }
            { id "fxCyan" diffuse { color [0 255 255 255] } transparency 1 } ]
  materials [ { id "picture" effect 0 } { id "cyan" effect 1 } ]
  visualScenes [ { id "vs" name "Squares" nodes [ )" +
           CameraAndLight + R"(
    { uid "picture" name "Picture" position [-7 -6 0] rotation [0 0 0 1] scale [4 4 1]
      instances [ { type 3 instance { reference "#square" materials [ { index 0 } ] } } ] }
    { uid "box" name "Box" position [6 -6 0] rotation [0 0 0 1] scale [3 3 1]
      instances [ { type 3 instance { reference "#square" materials [ { index 1 } ] } } ] } ] } ]
  scene [ { type 6 instance { reference "#vs" } } ])" +
           extra + "\n}";
}

//! A device over a fresh folder, scene files written there, and the scene
//! of one file built into the device's scene manager with the file's first
//! camera active.
class Stage
{
public:
    Stage() : Device(gameDevice())
    {
        if (!Device)
            return;
        Driver = Device->getVideoDriver();
        Smgr = Device->getSceneManager();
        Device->getFileSystem()->changeWorkingDirectoryTo(Folder.dir().c_str());
    }

    ~Stage()
    {
        if (Root) {
            Root->remove();
            Root->drop();
        }
        if (Device)
            Device->drop();
    }

    bool ok() const { return Folder.ok() && Device && Driver && Smgr; }

    void writeScene(const std::string& name, const std::string& description)
    {
        Folder.write(name, collada_test::buildImage(description).bytes);
    }

    //! A 64 by 64 picture in four quadrants: red, green over blue, yellow.
    void makeChecker()
    {
        const std::string command = "convert -size 64x64 xc:'#0000ff' -fill '#ff0000' -draw 'rectangle 0,0 31,31' "
                                    "-fill '#00ff00' -draw 'rectangle 32,0 63,31' -fill '#ffff00' "
                                    "-draw 'rectangle 32,32 63,63' PNG32:'" +
                                    Folder.path("checker.png") + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    //! The static construction of the file without its clip animator,
    //! placed under the scene manager's root.
    void build(const std::string& name)
    {
        Root =
            collada::CColladaDatabase::constructScene(name.c_str(), false, &collada::CColladaDatabase::DefaultFactory);
        ASSERT_NE(Root, nullptr) << name;
        Smgr->getRootSceneNode()->addChild(Root);
        ASSERT_FALSE(Root->Cameras.empty());
        Camera = *Root->Cameras.begin();
        Smgr->setActiveCamera(Camera);
    }

    scene::ISceneNode* node(const char* uid) const { return Root ? Root->getSceneNodeFromUID(uid) : nullptr; }

    //! One update of the scene by that many milliseconds, then a frame.
    void frame(f32 ms = 0.f)
    {
        Smgr->update(ms);
        Driver->beginScene(true, true, video::SColor(255, Background[0], Background[1], Background[2]));
        Smgr->drawAll();
        Frame = readFrame();
        Driver->endScene();
    }

    //! The colour where the world point lands in the last frame.
    Rgb at(const core::vector3df& p) const
    {
        int x = -1, y = -1;
        if (!demo_scene::project(Camera, p, Frame.Width, Frame.Height, x, y) || x < 0 || y < 0 || x >= Frame.Width ||
            y >= Frame.Height)
            return {-1, -1, -1};
        return glPixel(Frame, x, y);
    }

    //! Checks the colours at the world points; the frame goes beside the
    //! test log under the name when any differs.
    void expectColours(const std::vector<std::pair<core::vector3df, Rgb>>& points, const std::string& name) const
    {
        bool ok = true;
        for (const auto& p : points) {
            const Rgb got = at(p.first);
            bool near = true;
            for (int c = 0; c < 3; ++c)
                near = near && std::abs(got[c] - p.second[c]) <= 12;
            EXPECT_TRUE(near) << name << " at (" << p.first.X << ", " << p.first.Y << ", " << p.first.Z
                              << "): " << got[0] << "," << got[1] << "," << got[2] << " instead of " << p.second[0]
                              << "," << p.second[1] << "," << p.second[2];
            ok = ok && near;
        }
        if (!ok)
            writePng(failurePath(name), Frame);
    }

    TestAppFolder Folder;
    VideruroDevice* Device;
    video::IVideoDriver* Driver = nullptr;
    scene::ISceneManager* Smgr = nullptr;
    collada::CRootSceneNode* Root = nullptr;
    scene::ICameraSceneNode* Camera = nullptr;
    glpix::Frame Frame;
};

core::vector3df v(f32 x, f32 y)
{
    return core::vector3df(x, y, 0);
}

} // namespace

TEST(SceneFileOnGLES, TheFilesCameraShowsTheTexturedAndTheLitColouredSquare)
{
    inOwnProcess([] {
        Stage s;
        ASSERT_TRUE(s.ok());
        ASSERT_NO_FATAL_FAILURE(s.makeChecker());
        s.writeScene("squares.bdae", squaresScene());
        ASSERT_NO_FATAL_FAILURE(s.build("squares.bdae"));
        s.frame();

        // The picture keeps its orientation: its top-left quadrant at the
        // node's -X, +Y corner. The cyan square shows its diffuse colour
        // only through the file's light. Around and between them, the clear
        // colour.
        s.expectColours({{v(-9, -4), Red},
                         {v(-5, -4), Green},
                         {v(-9, -8), Blue},
                         {v(-5, -8), Yellow},
                         {v(6, -6), Cyan},
                         {v(4, -4), Cyan},
                         {v(0, -6), Background},
                         {v(6, 2), Background},
                         {v(-7, 4), Background},
                         {v(11, -6), Background}},
                        "scene_file_squares");
    });
}

TEST(SceneFileOnGLES, TheClipAnimatorMovesTheBoxAlongItsKeysAndSwitchesClips)
{
    inOwnProcess([] {
        Stage s;
        ASSERT_TRUE(s.ok());
        ASSERT_NO_FATAL_FAILURE(s.makeChecker());
        // The box rises from (6, -6) to (6, 6) in the first clip and slides
        // to (-8, 6) in the second.
        s.writeScene("moving.bdae", squaresScene(R"(
  animations [ { id "boxMoves" channel { target "box" type 1 } samplers [ { interpolation 1 input 0 output 1 } ]
                 sources [ { count 3 values [0 1000 2000] } { count 3 values [6 -6 0  6 6 0  -8 6 0] } ] } ]
  clips [ { name "rise" start 0 end 1000 } { name "slide" start 1000 end 2000 } ])"));
        ASSERT_NO_FATAL_FAILURE(s.build("moving.bdae"));
        ASSERT_TRUE(s.Root->getAnimators().empty());

        collada::CSceneNodeAnimator* animator =
            collada::CColladaDatabase::constructAnimator("moving.bdae", &collada::CColladaDatabase::DefaultFactory);
        ASSERT_NE(animator, nullptr);
        ASSERT_EQ(animator->getTargetCount(), 1);
        s.Root->addAnimator(animator);
        animator->drop();
        ASSERT_NE(s.node("box"), nullptr);
        ASSERT_EQ(animator->getBinding(0).Target, &s.node("box")->getPosition()) << "bound by the channel's target UID";
        const scene::ITimelineController* clock = animator->getTimelineCtrl();

        // The first pass only latches the clock at the first clip's start.
        s.frame(0);
        EXPECT_EQ(clock->CurrentTime, 0);
        s.expectColours({{v(6, -6), Cyan}, {v(6, 0), Background}, {v(6, 6), Background}}, "scene_file_clip_0ms");

        s.frame(500);
        EXPECT_EQ(clock->CurrentTime, 500);
        s.expectColours({{v(6, 0), Cyan}, {v(6, -6), Background}, {v(6, 6), Background}}, "scene_file_clip_500ms");

        // Past the clip's end the box stays at the end key.
        s.frame(800);
        EXPECT_EQ(clock->CurrentTime, 1000);
        s.expectColours({{v(6, 6), Cyan}, {v(6, 0), Background}, {v(-1, 6), Background}}, "scene_file_clip_end");

        // The second clip, found by name in any case, starts where the box
        // is and carries it half way left.
        animator->setAnimationClip("SLIDE");
        EXPECT_EQ(clock->getCurrentClipIndex(), 1);
        s.frame(500);
        EXPECT_EQ(clock->CurrentTime, 1500);
        s.expectColours({{v(-1, 6), Cyan}, {v(6, 6), Background}, {v(-8, 6), Background}, {v(-9, -8), Blue}},
                        "scene_file_slide_500ms");
    });
}

TEST(SceneFileOnGLES, MovingOneJointBendsTheSkinnedStripByItsWeights)
{
    inOwnProcess([] {
        Stage s;
        ASSERT_TRUE(s.ok());
        // A yellow strip of three rows of two vertices (y = -6, 0, 6; x = -3,
        // 3): the bottom row on the joint "base" at (0, -6), the top row on
        // "top" at (0, 6), the middle row half on each. The top joint's node
        // spells its scope id in capitals: joints are found regardless of case.
        s.writeScene("skin.bdae", "{" + Common + R"(
  effects [ { id "fxYellow" diffuse { color [255 255 0 255] } transparency 1 } ]
  materials [ { id "yellow" effect 0 } ]
  geometries [ { id "strip" mesh { boundingBox [-3 -6 0 3 6 0]
      buffers [ { positionStream 0 normalStream 1 indexCount 12 indices [0 1 3 0 3 2 2 3 5 2 5 4] lastVertex 5 } ]
      streams [ { count 18 values [-3 -6 0  3 -6 0  -3 0 0  3 0 0  -3 6 0  3 6 0] }
                { count 18 values [0 0 1  0 0 1  0 0 1  0 0 1  0 0 1  0 0 1] } ] } } ]
  controllers [ { type 0 id "skin" skin { source "#strip"
      bindShapeMatrix [1 0 0 0  0 1 0 0  0 0 1 0  0 0 0 1]
      joints ["base" "top"]
      inverseBindMatrices [ { m [1 0 0 0  0 1 0 0  0 0 1 0  0 6 0 1] } { m [1 0 0 0  0 1 0 0  0 0 1 0  0 -6 0 1] } ]
      weights [1 0.5]
      weightCounts [1 1 2 2 1 1]
      jointWeights [ { joint 0 weight 0 } { joint 0 weight 0 } { joint 0 weight 1 } { joint 1 weight 1 }
                     { joint 0 weight 1 } { joint 1 weight 1 } { joint 1 weight 0 } { joint 1 weight 0 } ] } } ]
  visualScenes [ { id "vs" name "Skin" nodes [ )" +
                                      CameraAndLight + R"(
    { uid "baseJoint" name "Base" scopeId "base" position [0 -6 0] rotation [0 0 0 1] scale [1 1 1] }
    { uid "topJoint" name "Top" scopeId "TOP" position [0 6 0] rotation [0 0 0 1] scale [1 1 1] }
    { uid "body" name "Body" rotation [0 0 0 1] scale [1 1 1]
      instances [ { type 2 instance { reference "#skin" materials [ { index 0 } ] } } ] } ] } ]
  scene [ { type 6 instance { reference "#vs" } } ]
})");
        ASSERT_NO_FATAL_FAILURE(s.build("skin.bdae"));

        // In the bind pose the strip stands where the geometry has it.
        s.frame();
        s.expectColours({{v(-2, 5.5f), Yellow},
                         {v(-2, 0), Yellow},
                         {v(0, -5.5f), Yellow},
                         {v(9, 5.5f), Background},
                         {v(6, 0), Background}},
                        "scene_file_skin_bind");

        // The top joint moves 8 along X: the top row follows it whole, the
        // middle row by half, the bottom row stays.
        scene::ISceneNode* top = s.node("topJoint");
        ASSERT_NE(top, nullptr);
        top->setPosition(core::vector3df(8, 6, 0));
        s.frame();
        s.expectColours({{v(9, 5.5f), Yellow},
                         {v(-2, 5.5f), Background},
                         {v(6, 0), Yellow},
                         {v(8.5f, 0), Background},
                         {v(-2, 0), Background},
                         {v(0, -5.5f), Yellow}},
                        "scene_file_skin_bent");
    });
}
