// The environment nodes drawn through the GL driver (Mesa under Xvfb): the
// octree node against a plain mesh node, the sky box's faces, the terrain
// over height maps that ImageMagick makes, and one scene of terrain, sky box,
// water and billboard text against its reference image.

#include <cmath>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "../environment/EnvironmentTestSupport.h"
#include "../gles/GlesPixelSupport.h"
#include "CImage.h"
#include "CTerrainSceneNode.h"
#include "ICameraSceneNode.h"
#include "IFileSystem.h"
#include "IGUIEnvironment.h"
#include "IMeshSceneNode.h"
#include "IReadFile.h"
#include "ISceneManager.h"
#include "ITerrainSceneNode.h"
#include "ITextSceneNode.h"
#include "SAnimatedMesh.h"
#include "VideruroDevice.h"
#include "vdrTimer.h"

using namespace vdr;
using namespace glpix;

namespace
{

// Renders scenes on a real GL device and judges the pixels read back, or for the gradient height
// maps the terrain's mesh. Height maps are written first by a shell command, then the rest of the
// test runs through inOwnProcess, where the device is created, used and dropped. Before a frame is
// taken the camera is placed and the root node animated; terrain scenes are also drawn once
// beforehand, because that draw picks the detail levels. Frames are compared with each other, with
// known colours or with a stored reference image.
const video::SColor MAGENTA(255, 255, 0, 255);

// Reads the frame between drawAll and endScene, while the back buffer is still defined. It does
// not animate the scene, so callers run OnAnimate after moving the camera. The default clear is
// black, which the octree test relies on to count lit pixels.
Frame drawFrame(VideruroDevice* dev, video::SColor clear = video::SColor(255, 0, 0, 0))
{
    video::IVideoDriver* driver = dev->getVideoDriver();
    driver->beginScene(true, true, clear);
    dev->getSceneManager()->drawAll();
    const Frame f = readFrame();
    driver->endScene();
    return f;
}

// Makes a texture of one colour, so a pixel showing it has the same value wherever the face or
// surface is sampled. The image is dropped once the texture exists; the returned texture belongs
// to the driver and callers do not drop it.
video::ITexture* solid(video::IVideoDriver* driver, const c8* name, video::SColor c, s32 size = 8)
{
    video::IImage* image = new (EMH_DEFAULT) video::CImage(video::ECF_A8R8G8B8, core::dimension2d<s32>(size, size));
    image->fill(c);
    video::ITexture* t = driver->addTexture(name, image);
    image->drop();
    return t;
}

//! A height map written by ImageMagick into a temporary folder; its path.
std::string magick(const std::string& imageArgs, const std::string& file)
{
    const std::string dir = std::string(QBX_BINARY_DIR) + "/Testing/heightmaps";
    std::system(("mkdir -p " + dir).c_str());
    const std::string path = dir + "/" + file;
    // The command's error output is discarded, so the failure message below prints the whole
    // command to run by hand.
    const std::string command = "convert " + imageArgs + " " + path + " 2>/dev/null";
    // EXPECT rather than ASSERT, because ASSERT needs a function that returns void. The path is
    // returned even after a failure, and the test then fails on loading it.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return path;
}

//! The vertex-coloured grid both nodes draw.
scene::SMesh* colouredGrid()
{
    scene::SMesh* grid = env_test::makeGrid(60, 2.f);
    for (u32 b = 0; b < grid->getMeshBufferCount(); ++b) {
        auto* buffer = static_cast<scene::CMeshBuffer<video::S3DVertex>*>(grid->getMeshBuffer(b));
        // The colour follows the position, so a missing or misplaced triangle changes pixels. A
        // vertex at X = 50, Y = 1.5, Z = 20 gets red 100, green 40 and blue 128 + 30 = 158.
        for (u32 i = 0; i < buffer->Vertices.size(); ++i) {
            const core::vector3df& p = buffer->Vertices[i].Position;
            buffer->Vertices[i].Color =
                video::SColor(255, static_cast<u32>(p.X * 2) & 255, static_cast<u32>(p.Z * 2) & 255,
                              128 + static_cast<u32>(p.Y * 20));
        }
        // Without lighting the vertex colours reach the screen unchanged, and without culling
        // triangles seen from behind are drawn too.
        buffer->Material.setFlag(video::EMF_LIGHTING, false);
        buffer->Material.setFlag(video::EMF_BACK_FACE_CULLING, false);
    }
    return grid;
}

} // namespace

TEST(EnvironmentOnGLES, OctTreeNodeDrawsWhatTheMeshNodeDraws)
{
    // An ASSERT inside the lambda leaves the lambda, not the test function around it.
    inOwnProcess([] {
        VideruroDevice* dev = gameDevice();
        ASSERT_NE(dev, nullptr);
        scene::ISceneManager* smgr = dev->getSceneManager();
        scene::SMesh* grid = colouredGrid();
        scene::ICameraSceneNode* camera = smgr->addCameraSceneNode();
        // Pairs of position and target: views from outside, from a corner, from inside the grid
        // and from above. The last one stands at z = 61 over a target at z = 60, because looking
        // exactly along the up axis would leave the view without a sideways direction.
        const core::vector3df cameras[5][2] = {
            {{60, 80, -40}, {60, 0, 60}}, {{-20, 30, -20}, {40, 0, 40}}, {{60, 10, 60}, {120, 0, 100}},
            {{130, 50, 130}, {0, 0, 0}},  {{60, 200, 61}, {60, 0, 60}},
        };
        auto frames = [&](scene::ISceneNode* node) {
            // Culling of the whole node is off, so both node types are submitted for every camera.
            node->setAutomaticCulling(scene::EAC_OFF);
            std::vector<Frame> out;
            for (const auto& c : cameras) {
                camera->setPosition(c[0]);
                camera->setTarget(c[1]);
                // The camera has just moved, so the scene is animated before it is drawn from the
                // new place.
                smgr->getRootSceneNode()->OnAnimate(0);
                out.push_back(drawFrame(dev));
            }
            // Takes the node out of the scene, so the next one is drawn alone with the same camera
            // and device. The pointer must not be used after this.
            node->remove();
            return out;
        };
        const std::vector<Frame> plain = frames(smgr->addMeshSceneNode(grid));
        const std::vector<Frame> tree = frames(smgr->addOctTreeSceneNode(grid, nullptr, -1, 64));
        for (size_t i = 0; i < plain.size(); ++i) {
            size_t differ = 0, lit = 0;
            // Steps through the pixels, four bytes at a time. The comparison covers red, green and
            // blue and leaves alpha out.
            for (size_t k = 0; k < plain[i].Rgba.size(); k += 4) {
                differ += std::memcmp(&plain[i].Rgba[k], &tree[i].Rgba[k], 3) != 0;
                // The bitwise ors bind tighter than the conditional, so a pixel counts once if any
                // of its three channels is not black.
                lit += plain[i].Rgba[k] | plain[i].Rgba[k + 1] | plain[i].Rgba[k + 2] ? 1 : 0;
            }
            EXPECT_EQ(differ, 0u) << "camera " << i;
            // Two empty frames would also be equal, so more than 1000 of the 153600 pixels must
            // show the grid.
            EXPECT_GT(lit, 1000u) << "camera " << i << " sees the grid";
            if (differ)
                writePng(failurePath("octree_camera_" + std::to_string(i)), tree[i]);
        }
        grid->drop();
        dev->drop();
    });
}

TEST(EnvironmentOnGLES, SkyBoxShowsEachFaceAlongItsAxis)
{
    inOwnProcess([] {
        VideruroDevice* dev = gameDevice();
        ASSERT_NE(dev, nullptr);
        video::IVideoDriver* driver = dev->getVideoDriver();
        scene::ISceneManager* smgr = dev->getSceneManager();
        // Indexed by face in the order of the addSkyBoxSceneNode arguments. Any two of these
        // colours differ by at least 160 in some channel, so a swapped face cannot pass the
        // tolerance of 3 below.
        const video::SColor colours[6] = {{255, 250, 250, 250}, {255, 40, 40, 40},  {255, 230, 30, 30},
                                          {255, 30, 200, 30},   {255, 30, 60, 230}, {255, 240, 200, 20}};
        video::ITexture* t[6];
        for (int i = 0; i < 6; ++i)
            t[i] = solid(driver, ("face" + std::to_string(i)).c_str(), colours[i]);
        // top, bottom, left (x = 10), right (x = -10), front (z = -10), back (z = 10)
        smgr->addSkyBoxSceneNode(t[0], t[1], t[2], t[3], t[4], t[5]);
        // The camera stands away from the origin, so the targets below are formed by adding a
        // direction to its position.
        scene::ICameraSceneNode* camera = smgr->addCameraSceneNode(nullptr, core::vector3df(3, 4, 5));
        struct Look
        {
            core::vector3df dir, up;
            int face;
        };
        // Each entry holds a view direction, an up vector and the index of the face expected
        // there. The looks straight up and down take z as their up vector, since y would be
        // parallel to the view.
        const Look looks[6] = {{{1, 0, 0}, {0, 1, 0}, 2},  {{-1, 0, 0}, {0, 1, 0}, 3}, {{0, 0, 1}, {0, 1, 0}, 5},
                               {{0, 0, -1}, {0, 1, 0}, 4}, {{0, 1, 0}, {0, 0, 1}, 0},  {{0, -1, 0}, {0, 0, 1}, 1}};
        for (const Look& l : looks) {
            camera->setTarget(camera->getPosition() + l.dir);
            camera->setUpVector(l.up);
            smgr->getRootSceneNode()->OnAnimate(0);
            const Frame f = drawFrame(dev);
            // (160, 240) is the middle of the 320 by 480 frame, where the view axis meets the
            // face.
            const std::vector<int> centre = glPixel(f, 160, 240);
            const video::SColor& c = colours[l.face];
            EXPECT_NEAR(centre[0], int(c.getRed()), 3) << l.face;
            EXPECT_NEAR(centre[1], int(c.getGreen()), 3) << l.face;
            EXPECT_NEAR(centre[2], int(c.getBlue()), 3) << l.face;
        }
        // A corner where three faces meet.
        camera->setTarget(camera->getPosition() + core::vector3df(1, 0.6f, 1));
        // The last look left the up vector on z; it goes back to y before the corner is drawn.
        camera->setUpVector(core::vector3df(0, 1, 0));
        smgr->getRootSceneNode()->OnAnimate(0);
        expectMatchesReference(drawFrame(dev), "environment_skybox");
        dev->drop();
    });
}

TEST(EnvironmentOnGLES, ImageMagickHeightMapsLoadWithTheirHeights)
{
    // A vertical gradient, white at the top row: the height falls linearly
    // along the image's rows, whatever the file's depth and format.
    // (The engine's TGA reader takes colour images only: the TGA is written
    // as true colour.)
    const std::pair<const char*, const char*> maps[] = {{"gradient8.png", "-colorspace Gray -depth 8"},
                                                        {"gradient16.png", "-colorspace Gray -depth 16"},
                                                        {"gradient24.tga", "-type TrueColor -depth 8"}};
    // The file extension makes ImageMagick choose the format, and the options set its depth or
    // type. Each map is loaded by a device of its own.
    for (const auto& [file, options] : maps) {
        const std::string path = magick(std::string("-size 33x33 gradient:white-black ") + options, file);
        inOwnProcess([&] {
            VideruroDevice* dev = gameDevice();
            ASSERT_NE(dev, nullptr);
            // A scale of 1 keeps the heights in the units of the grey values, so they can be
            // compared with 255 directly.
            scene::ITerrainSceneNode* node = dev->getSceneManager()->addTerrainSceneNode(
                path.c_str(), nullptr, -1, core::vector3df(0, 0, 0), core::vector3df(0, 0, 0), core::vector3df(1, 1, 1),
                video::SColor(0xFFFFFFFF), 4, 17);
            ASSERT_NE(node, nullptr) << file;
            auto* t = static_cast<scene::CTerrainSceneNode*>(node);
            // The lambda y below multiplies rows by 33, so any other grid size would make it read
            // the wrong vertices. The last index is 32 * 33 + 32 = 1088.
            ASSERT_EQ(t->TerrainData.GridSize, 33) << file;
            // The heights change along one grid axis only, linearly, by the
            // full 255 from one side to the other.
            const scene::IMeshBuffer* grid = t->getMesh()->getMeshBuffer(0);
            auto y = [&](s32 row, s32 column) { return grid->getPosition(static_cast<u32>(row * 33 + column)).Y; };
            // Finds the axis that carries the gradient by comparing the change across rows with
            // the change across columns. The test therefore does not depend on how the loader
            // turns the image.
            const bool alongRows = std::fabs(y(0, 0) - y(32, 0)) > std::fabs(y(0, 0) - y(0, 32));
            // Hides the orientation: the first argument runs along the gradient, the second across
            // it.
            auto at = [&](s32 along, s32 across) { return alongRows ? y(along, across) : y(across, along); };
            // The absolute value accepts a gradient running either way.
            EXPECT_NEAR(std::fabs(at(0, 0) - at(32, 0)), 255.f, 2.f) << file;
            f32 worst = 0;
            for (s32 a = 0; a < 33; ++a)
                for (s32 b = 0; b < 33; ++b) {
                    // The straight line between the two ends of this strip. With ends 255 and 0,
                    // the middle a = 16 is expected at 255 - 255 * 16 / 32 = 127.5.
                    const f32 expect = at(0, b) + (at(32, b) - at(0, b)) * static_cast<f32>(a) / 32.f;
                    worst = std::max(worst, std::fabs(at(a, b) - expect));
                }
            // Neighbouring rows are 255 / 32, about 8, apart and rounding to 8 bits moves a height
            // by at most 0.5, so a shifted or repeated row exceeds this bound.
            EXPECT_LT(worst, 1.5f) << file;
            dev->drop();
        });
    }
}

TEST(EnvironmentOnGLES, TerrainLevelsLeaveNoGapsOverAMagentaClear)
{
    // The fixed seed makes the random plasma repeatable, and the blur takes out its sharpest
    // steps.
    const std::string path =
        magick("-size 129x129 -seed 44 plasma:fractal -blur 0x2 -colorspace Gray -depth 8", "plasma129.png");
    inOwnProcess([&] {
        VideruroDevice* dev = gameDevice();
        ASSERT_NE(dev, nullptr);
        scene::ISceneManager* smgr = dev->getSceneManager();
        scene::ITerrainSceneNode* terrain =
            smgr->addTerrainSceneNode(path.c_str(), nullptr, -1, core::vector3df(0, 0, 0), core::vector3df(0, 0, 0),
                                      core::vector3df(8, 0.4f, 8), video::SColor(255, 120, 160, 90), 5, 17);
        ASSERT_NE(terrain, nullptr);
        terrain->setMaterialFlag(video::EMF_LIGHTING, false);
        // A slope that faces away from the camera still covers the clear colour and is not taken
        // for a gap.
        terrain->setMaterialFlag(video::EMF_BACK_FACE_CULLING, false);
        // The terrain is 128 cells of 8 units, 1024 wide, so x = 512 is its middle. The camera
        // stands over the ground at z = 150, because the clear colour showing below a near edge
        // would count as gaps.
        scene::ICameraSceneNode* camera =
            smgr->addCameraSceneNode(nullptr, core::vector3df(512, 260, 150), core::vector3df(512, 0, 560));
        camera->setFarValue(5000);
        smgr->getRootSceneNode()->OnAnimate(0);
        smgr->drawAll(); // the first frame picks the levels
        const Frame f = drawFrame(dev, MAGENTA);

        core::array<s32> levels;
        terrain->getCurrentLODOfPatches(levels);
        // Start values outside the range of levels. If no patch has a level of 0 or more they stay
        // as they are, and the check hi > lo fails.
        s32 lo = 99, hi = -1;
        for (u32 i = 0; i < levels.size(); ++i)
            if (levels[i] >= 0) {
                lo = std::min(lo, levels[i]);
                hi = std::max(hi, levels[i]);
            }
        // Gaps can open where patches of different detail meet, so the count below says little
        // unless more than one level is in view.
        EXPECT_GT(hi, lo) << "the view spans several levels";

        // Below the terrain's outline in each column every pixel is terrain:
        // a magenta one there is a gap between patches.
        auto magenta = [&](int x, int y) {
            // The limits leave room for rounding. The terrain's green of 160 is far above 15, so
            // its own colour is not mistaken for the clear.
            const unsigned char* p = f.at(x, y);
            return p[0] > 240 && p[1] < 15 && p[2] > 240;
        };
        size_t gaps = 0, terrainPixels = 0;
        // Row 0 is the top. The inner while loop skips the clear colour above the outline, then
        // the rest of the column is counted down to the bottom row.
        for (int x = 0; x < f.Width; ++x) {
            int y = 0;
            while (y < f.Height && magenta(x, y))
                ++y;
            for (; y < f.Height; ++y) {
                gaps += magenta(x, y);
                ++terrainPixels;
            }
        }
        // At least 64000 of the 153600 pixels must lie below the outline, otherwise a nearly empty
        // view would pass with no gaps.
        EXPECT_GT(terrainPixels, 320u * 200);
        EXPECT_EQ(gaps, 0u);
        if (gaps)
            writePng(failurePath("terrain_gaps"), f);
        dev->drop();
    });
}

TEST(EnvironmentOnGLES, TerrainSkyWaterAndTextMatchTheirReference)
{
    const std::string path =
        magick("-size 65x65 -seed 7 plasma:fractal -blur 0x3 -colorspace Gray -depth 8", "plasma65.png");
    inOwnProcess([&] {
        VideruroDevice* dev = gameDevice();
        ASSERT_NE(dev, nullptr);
        video::IVideoDriver* driver = dev->getVideoDriver();
        scene::ISceneManager* smgr = dev->getSceneManager();
        // Gives the waves the same phase in each run: with the wave speed of 300 used below, 1500
        // / 300 = 5.
        os::Timer::setTime(1500);

        smgr->addSkyBoxSceneNode(solid(driver, "sky_top", video::SColor(255, 90, 140, 220)),
                                 solid(driver, "sky_bottom", video::SColor(255, 60, 60, 60)),
                                 solid(driver, "sky_left", video::SColor(255, 120, 170, 230)),
                                 solid(driver, "sky_right", video::SColor(255, 110, 160, 225)),
                                 solid(driver, "sky_front", video::SColor(255, 130, 180, 235)),
                                 solid(driver, "sky_back", video::SColor(255, 100, 150, 215)));

        // 64 cells of 10 units make the terrain 640 wide, so starting at x = -320 centres it on
        // the camera's x = 0.
        scene::ITerrainSceneNode* terrain = smgr->addTerrainSceneNode(
            path.c_str(), nullptr, -1, core::vector3df(-320, -40, 0), core::vector3df(0, 0, 0),
            core::vector3df(10, 0.35f, 10), video::SColor(255, 110, 150, 80), 4, 17);
        ASSERT_NE(terrain, nullptr);
        terrain->setMaterialFlag(video::EMF_LIGHTING, false);

        scene::IAnimatedMesh* plane =
            smgr->addHillPlaneMesh("water", core::dimension2d<f32>(20, 20), core::dimension2d<u32>(40, 40));
        ASSERT_NE(plane, nullptr);
        // The plane comes from the scene manager by name and is not dropped here. The 3, 300 and
        // 40 are wave height, speed and length, in the order the water tests use.
        scene::ISceneNode* water = smgr->addWaterSurfaceSceneNode(plane->getMesh(0), 3.0f, 300.0f, 40.0f, nullptr, -1,
                                                                  core::vector3df(0, -10, 300));
        ASSERT_NE(water, nullptr);
        water->setMaterialFlag(video::EMF_LIGHTING, false);
        // One flat colour without lighting: the waves show in the picture where the surface cuts
        // or hides the terrain.
        water->getMaterial(0).setTexture(0, solid(driver, "water", video::SColor(255, 30, 80, 160)));

        gui::IGUIFont* font = dev->getGUIEnvironment()->getBuiltInFont();
        ASSERT_NE(font, nullptr);
        scene::ITextSceneNode* text = smgr->addBillboardTextSceneNode(
            font, L"QBX 44", nullptr, core::dimension2d<f32>(160, 30), core::vector3df(0, 90, 260), -1,
            video::SColor(255, 255, 255, 0), video::SColor(255, 255, 80, 0));
        ASSERT_NE(text, nullptr);
        // Fails early with a clear reason if the text node has no material to draw its letters
        // with, rather than as a vague image difference.
        EXPECT_GT(text->getMaterialCount(), 0u) << "the built-in font is a bitmap font";

        smgr->addCameraSceneNode(nullptr, core::vector3df(0, 80, -120), core::vector3df(0, 20, 300));
        smgr->getRootSceneNode()->OnAnimate(0);
        // As in the gap test, this draw lets the terrain choose its levels; the frame compared is
        // the next one.
        smgr->drawAll();
        // With the default tolerance of 12, at most 768 of the 153600 pixels may be off by more
        // than 12, and at most 153 by more than 48.
        expectMatchesReference(drawFrame(dev), "environment_scene");
        dev->drop();
    });
}
