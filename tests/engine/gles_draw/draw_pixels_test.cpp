// The driver's drawing on Mesa's OpenGL ES 1.1 under Xvfb, read back with
// glReadPixels before the frame ends. Each test opens its own SDL window in a
// child process.
#include <gtest/gtest.h>

#include <GLES/gl.h>
#include <string>
#include <vector>

#include "../gles_draw_recgl/DrawTestSupport.h"
#include "CCommonGLDriver.h"
#include "CImage.h"
#include "OwnProcess.h"
#include "vdrDevice.h"

using namespace vdr;

namespace
{

// The blue background stands for "nothing was drawn here": a point outside a shape must read (0,
// 0, 255).
const video::SColor CLEAR(255, 0, 0, 255);

struct Pixel
{
    int r, g, b;
};

//! A device with the game's GL driver on a 320 by 480 window.
struct Screen
{
    Screen()
    {
        device = createDevice(video::EDT_OGLES, core::dimension2d<s32>(320, 480), 16, false, false, false, nullptr);
        // The driver is null when no device came up, so the tests assert s.driver before they
        // draw. The cast is not checked at run time; it relies on EDT_OGLES giving a driver
        // derived from CCommonGLDriver.
        driver = device ? static_cast<video::CCommonGLDriver*>(device->getVideoDriver()) : nullptr;
    }
    ~Screen()
    {
        // The device may be null after a failed creation, and this also runs when an ASSERT leaves
        // the test body early. The driver belongs to the device and is not dropped on its own.
        if (device)
            device->drop();
    }

    //! GL pixel (x, y), origin at the lower left.
    static Pixel at(int x, int y)
    {
        // GL leaves the buffer untouched when a read fails, so the zeroes make such a read come
        // back black.
        GLubyte p[4] = {};
        // RGBA with unsigned bytes is the combination OpenGL ES always accepts for reading; the
        // alpha byte is then ignored. The read takes the frame as it stands, so it has to come
        // before endScene().
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2]};
    }
    //! The pixel under landscape (x, y) with the screen turned by +90 degrees.
    static Pixel landscape(int x, int y) { return at(319 - y, 479 - x); }

    //! Saves the frame next to the test log, for a failed comparison.
    void save(const std::string& name)
    {
        // Tests call this before endScene(), while the frame they judged is still the one to
        // capture. Without a screenshot nothing is written.
        video::IImage* shot = driver->createScreenShot();
        if (shot) {
            driver->writeImageToFile(shot, (name + ".png").c_str());
            shot->drop();
        }
    }

    VideruroDevice* device = nullptr;
    video::CCommonGLDriver* driver = nullptr;
};

// Channels are judged one by one and the limit counts as a match: with the default tolerance a
// wanted 128 accepts 120 to 136.
bool near(const Pixel& p, int r, int g, int b, int tolerance = 8)
{
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

std::string str(const Pixel& p)
{
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

} // namespace

TEST(GLDrawPixels, ARedRectangleFillsItsLandscapeArea)
{
    inOwnProcess([] {
        Screen s;
        ASSERT_NE(s.driver, nullptr);
        s.driver->beginScene(true, true, CLEAR);
        s.driver->beginScene2D();
        // The lower right corner is exclusive, so landscape columns 10 to 49 and rows 10 to 29
        // turn red.
        s.driver->draw2DRectangle(video::SColor(255, 255, 0, 0), core::rect<s32>(10, 10, 50, 30));
        s.driver->endScene2D();

        // The points lie just inside and just outside the four edges, plus one far away. Landscape
        // (11, 11), for example, is GL pixel (319 - 11, 479 - 11) = (308, 468).
        const struct
        {
            int x, y;
            bool red;
        } points[] = {{11, 11, true},  {30, 20, true}, {48, 28, true},  {8, 20, false},
                      {52, 20, false}, {30, 8, false}, {30, 32, false}, {200, 200, false}};
        // Collects the verdict over the whole loop, so that each wrong point is reported and the
        // frame is saved once.
        bool ok = true;
        for (const auto& p : points) {
            const Pixel px = Screen::landscape(p.x, p.y);
            const bool good = p.red ? near(px, 255, 0, 0) : near(px, 0, 0, 255);
            EXPECT_TRUE(good) << "landscape (" << p.x << ", " << p.y << ") is " << str(px);
            ok = ok && good;
        }
        if (!ok)
            s.save("gles_draw_red_rectangle");
        s.driver->endScene();
    });
}

TEST(GLDrawPixels, EveryVertexFormAndBufferObjectsCoverTheSamePixels)
{
    inOwnProcess([] {
        Screen s;
        ASSERT_NE(s.driver, nullptr);
        // A square over the middle of the screen in device coordinates, with
        // identity matrices; unlit, no culling, vertex colours.
        video::SMaterial m;
        m.setFlag(video::EMF_LIGHTING, false);
        m.setFlag(video::EMF_BACK_FACE_CULLING, false);
        // The corners run lower left, lower right, upper left, upper right; the two triangles
        // share the diagonal from corner 1 to corner 2.
        const u16 square[6] = {0, 1, 2, 2, 1, 3};
        const video::SColor red(0xFFFF0000);
        // On the 320 by 480 window x = -0.5 falls on pixel (-0.5 + 1) / 2 * 320 = 80 and y = -0.5
        // on 120, so the square covers columns 80 to 239 and rows 120 to 359. No transform is set
        // here, so the test depends on the ones the driver starts with.
        const f32 corners[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}};

        std::vector<video::S3DVertex> standard;
        for (const auto& c : corners)
            standard.push_back(video::S3DVertex(c[0], c[1], 0, 0, 0, 1, red, 0, 0));
        // Bytes and shorts with a scale of 1/100 (bytes the desktop GL here
        // refuses as positions).
        s8 bytes[12];
        s16 shorts[12];
        u8 colors[16];
        for (u32 i = 0; i < 4; ++i) {
            for (u32 k = 0; k < 2; ++k) {
                // 0.5 becomes 50, which fits a signed byte; PositionScale turns it back into 0.5
                // when drawing.
                bytes[i * 3 + k] = static_cast<s8>(corners[i][k] * 100);
                shorts[i * 3 + k] = static_cast<s16>(corners[i][k] * 100);
            }
            bytes[i * 3 + 2] = 0;
            shorts[i * 3 + 2] = 0;
            colors[i * 4] = 255;
            colors[i * 4 + 1] = colors[i * 4 + 2] = 0;
            colors[i * 4 + 3] = 255;
        }
        video::S3DVertexComponentArrays byteArrays, shortArrays;
        // The last argument is the stride in bytes: three for packed byte positions, six for the
        // shorts below.
        byteArrays.Position.set(video::S3DVertexComponentArrays::ECT_BYTE, bytes, 3);
        shortArrays.Position.set(video::S3DVertexComponentArrays::ECT_SHORT, shorts, 6);
        for (video::S3DVertexComponentArrays* a : {&byteArrays, &shortArrays}) {
            a->Color0.set(video::S3DVertexComponentArrays::ECT_UNSIGNED_BYTE, colors, 4);
            for (u32 k = 0; k < 3; ++k)
                a->PositionScale[k] = 0.01f;
        }
        // The mesh buffer is reference counted, so it lives on the heap and is released with
        // drop().
        drawtest::VectorMeshBuffer* mapped = new (EMH_DEFAULT) drawtest::VectorMeshBuffer();
        mapped->Vertices = standard;
        mapped->Indices.assign(square, square + 6);
        mapped->HintVertex = scene::EHM_STATIC;
        mapped->HintIndex = scene::EHM_STATIC;

        const char* names[] = {"standard", "bytes", "shorts", "buffer objects"};
        for (u32 form = 0; form < 4; ++form) {
            SCOPED_TRACE(names[form]);
            // Clearing for each form keeps the square of the previous one from passing as the
            // next.
            s.driver->beginScene(true, true, CLEAR);
            s.driver->setMaterial(m);
            if (form == 0)
                s.driver->drawVertexPrimitiveList(standard.data(), square, 0, 4, 2, video::EVT_STANDARD,
                                                  scene::EPT_TRIANGLES, video::EIT_16BIT);
            else if (form == 3)
                s.driver->drawMeshBuffer(mapped);
            else
                s.driver->drawVertexPrimitiveList(form == 1 ? &byteArrays : &shortArrays, square, 0, 4, 2,
                                                  video::EVT_COMPONENT_ARRAYS, scene::EPT_TRIANGLES, video::EIT_16BIT);
            // The inside point is five pixels within the lower left corner (80, 120) and the
            // outside point five pixels beyond it, so a wrong scale or a shifted square shows up.
            const Pixel centre = Screen::at(160, 240), inside = Screen::at(85, 125), outside = Screen::at(75, 115);
            EXPECT_TRUE(near(centre, 255, 0, 0)) << str(centre);
            EXPECT_TRUE(near(inside, 255, 0, 0)) << str(inside);
            EXPECT_TRUE(near(outside, 0, 0, 255)) << str(outside);
            // A failure stays recorded in the process, so after the first failing form the later
            // ones save their frames too.
            if (HasFailure())
                s.save(std::string("gles_draw_") + names[form]);
            s.driver->endScene();
        }
        // GL keeps an error until it is read, so one check after the loop can still see an error
        // raised by an earlier form.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        // The driver lets go of the buffer objects while the mesh buffer and the GL device both
        // still exist; the device closes when s goes out of scope.
        s.driver->removeHardwareBuffer(mapped);
        mapped->drop();
    });
}

// Sprites on alternating textures, with the 2D switches answered by the
// driver's cache: each comes out in its own colour, a translucent one blends,
// and the opaque sprite after it is opaque again. (Magenta and green read the
// same whichever way the red and blue channels go.)
TEST(GLDrawPixels, AlternatingSpritesKeepTheirColoursAndBlending)
{
    inOwnProcess([] {
        Screen s;
        ASSERT_NE(s.driver, nullptr);
        video::ITexture* textures[2] = {};
        const video::SColor colours[2] = {video::SColor(255, 255, 0, 255), video::SColor(255, 0, 255, 0)};
        for (int i = 0; i < 2; ++i) {
            video::IImage* image = new (EMH_DEFAULT) video::CImage(video::ECF_A8R8G8B8, core::dimension2d<s32>(16, 16));
            image->fill(colours[i]);
            textures[i] = s.driver->addTexture(i ? "green.png" : "magenta.png", image);
            // The test gives up its own reference; the texture is used from here on.
            image->drop();
        }
        s.driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
        s.driver->beginScene2D();
        const core::rect<s32> source(0, 0, 16, 16);
        // Sprites 16 pixels wide start 20 apart, leaving gaps of four, and each draw switches to
        // the other texture.
        for (int i = 0; i < 6; ++i)
            s.driver->draw2DImage(textures[i % 2], core::position2d<s32>(20 * i, 0), source);
        // Alpha 128 over the black background leaves green at 255 * 128 / 255 = 128. The two
        // opaque sprites that follow fail if this blending stays switched on.
        s.driver->draw2DImage(textures[1], core::position2d<s32>(0, 40), source, nullptr,
                              video::SColor(128, 255, 255, 255));
        s.driver->draw2DImage(textures[0], core::position2d<s32>(20, 40), source);
        s.driver->draw2DImage(textures[1], core::position2d<s32>(40, 40), source);
        s.driver->endScene2D();

        // Centres of four sprites in the first row and of the three in the second; the last point
        // is in the empty band between the rows, which must stay black.
        const struct
        {
            int x, y;
            Pixel want;
        } points[] = {{8, 8, {255, 0, 255}}, {28, 8, {0, 255, 0}},    {48, 8, {255, 0, 255}}, {108, 8, {0, 255, 0}},
                      {8, 48, {0, 128, 0}},  {28, 48, {255, 0, 255}}, {48, 48, {0, 255, 0}},  {8, 30, {0, 0, 0}}};
        bool ok = true;
        for (const auto& p : points) {
            const Pixel px = Screen::landscape(p.x, p.y);
            const bool good = near(px, p.want.r, p.want.g, p.want.b);
            EXPECT_TRUE(good) << "landscape (" << p.x << ", " << p.y << ") is " << str(px);
            ok = ok && good;
        }
        if (!ok)
            s.save("gles_draw_alternating_sprites");
        s.driver->endScene();
    });
}
