// Shader nodes drawn through the GL driver (Mesa under Xvfb): an alpha-tested
// stage and a two-stage shader (a lightmap-free base with an additive,
// scrolled and wave-coloured second stage) over level quads, against their
// reference image.

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "../gles/GlesPixelSupport.h"
#include "CMeshBuffer.h"
#include "ICameraSceneNode.h"
#include "IFileSystem.h"
#include "ISceneManager.h"
#include "VideruroDevice.h"
#include "quake3/CQ3LevelMesh.h"

using namespace vdr;
using namespace glpix;

namespace
{

//! An 8 x 8 32-bit TGA, pixels given by a function of (x, y) as 0xAARRGGBB
//! words (stored B, G, R, A as TGA keeps them).
template <class Pixel>
std::string tga8(Pixel pixel)
{
    std::string s(18, '\0');
    s[2] = 2;
    s[12] = 8;
    s[14] = 8;
    s[16] = 32;
    s[17] = 8;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const unsigned c = pixel(x, y);
            for (int k = 0; k < 4; ++k)
                s.push_back(static_cast<char>((c >> (8 * k)) & 0xFF));
        }
    return s;
}

scene::CMeshBuffer<video::S3DVertex2TCoords>* quad(f32 x0, f32 x1)
{
    auto* b = new (EMH_DEFAULT) scene::CMeshBuffer<video::S3DVertex2TCoords>();
    const f32 corners[4][4] = {{x0, -25, 0, 1}, {x1, -25, 1, 1}, {x1, 25, 1, 0}, {x0, 25, 0, 0}};
    for (const auto& c : corners) {
        video::S3DVertex2TCoords v;
        v.Position = core::vector3df(c[0], c[1], 0);
        v.Normal = core::vector3df(0, 0, -1);
        v.Color = video::SColor(255, 255, 255, 255);
        v.TCoords = core::vector2df(c[2], c[3]);
        v.TCoords2 = v.TCoords;
        b->Vertices.push_back(v);
    }
    for (u16 i : {0, 1, 2, 0, 2, 3})
        b->Indices.push_back(i);
    b->recalculateBoundingBox();
    return b;
}

} // namespace

TEST(Quake3ShaderOnGLES, StagesMatchTheirReference)
{
    inOwnProcess([] {
        char tmpl[] = "/tmp/qbx-q3gles-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        const std::string dir = tmpl;
        std::filesystem::create_directories(dir + "/scripts");
        std::filesystem::create_directories(dir + "/t");
        // Blue and cyan checks; a cut-out whose right half is transparent;
        // a red stripe to add.
        std::ofstream(dir + "/t/check.tga", std::ios::binary)
            << tga8([](int x, int y) { return ((x + y) & 1) ? 0xFF0000FFu : 0xFF00FFFFu; });
        std::ofstream(dir + "/t/cut.tga", std::ios::binary)
            << tga8([](int x, int) { return x < 4 ? 0xFF00FF00u : 0x0000FF00u; });
        std::ofstream(dir + "/t/stripe.tga", std::ios::binary)
            << tga8([](int, int y) { return y < 2 ? 0xFFFF0000u : 0xFF000000u; });
        std::ofstream(dir + "/scripts/t.shader", std::ios::binary)
            << "textures/t/cut\r\n{\r\n\tcull disable\r\n\t{\r\n\t\tmap t/cut.tga\r\n\t\talphaFunc GE128\r\n"
               "\t\tdepthWrite\r\n\t}\r\n}\r\n"
               "textures/t/glow\n{\n\tcull none\n\t{\n\t\tmap t/check.tga\n\t}\n\t{\n\t\tmap t/stripe.tga\n"
               "\t\tblendfunc add\n\t\ttcmod scroll 0 0.25\n\t\trgbgen wave sin 0.5 0 0 1\n\t}\n}\n";

        VideruroDevice* dev = gameDevice();
        ASSERT_NE(dev, nullptr);
        ASSERT_TRUE(dev->getFileSystem()->changeWorkingDirectoryTo(dir.c_str()));
        scene::ISceneManager* smgr = dev->getSceneManager();
        scene::CQ3LevelMesh* level = new (EMH_DEFAULT) scene::CQ3LevelMesh(dev->getFileSystem(), smgr);
        auto* left = quad(-30, -4);
        auto* right = quad(4, 30);
        ASSERT_NE(smgr->addQuake3SceneNode(left, level->getShader("textures/t/cut", false)), nullptr);
        ASSERT_NE(smgr->addQuake3SceneNode(right, level->getShader("textures/t/glow", false)), nullptr);
        left->drop();
        right->drop();
        level->drop();

        smgr->addCameraSceneNode(nullptr, core::vector3df(0, 0, -70), core::vector3df(0, 0, 0));
        // Two seconds in: the stripe has scrolled half a texture.
        smgr->getRootSceneNode()->OnAnimate(2000);
        video::IVideoDriver* driver = dev->getVideoDriver();
        driver->beginScene(true, true, video::SColor(255, 40, 40, 40));
        smgr->drawAll();
        const Frame f = readFrame();
        driver->endScene();
        expectMatchesReference(f, "quake3_shader_stages", 12, "quake3");

        // The camera looks along +Z with +X to the left of the screen: the
        // cut-out quad lies on the right, and the alpha test removes the
        // half of it next to the middle.
        const std::vector<int> kept = glPixel(f, 270, 240);
        const std::vector<int> cut = glPixel(f, 210, 240);
        EXPECT_GT(kept[1], 200);
        EXPECT_EQ(cut, (std::vector<int>{40, 40, 40}));
        dev->getFileSystem()->changeWorkingDirectoryTo("/");
        dev->drop();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    });
}
