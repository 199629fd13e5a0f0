// The GL driver drawing for real (Mesa under Xvfb), one device per child
// process: the device the game creates, the landscape 2D projection, a
// textured quad and a lit cube against reference images, screenshots.

#include <cstring>
#include <functional>

#include "CImage.h"
#include "GlesPixelSupport.h"
#include "IVideoDriver.h"

using namespace vdr;
using namespace glpix;

namespace
{

//! Runs the body in its own process with the device the game creates and
//! its driver.
void withDriver(const std::function<void(video::IVideoDriver*)>& body)
{
    inOwnProcess([&] {
        VideruroDevice* dev = gameDevice();
        ASSERT_NE(dev, nullptr);
        ASSERT_NE(dev->getVideoDriver(), nullptr);
        body(dev->getVideoDriver());
    });
}

//! Draws a rectangle of the landscape screen with GL alone, through the
//! matrices the driver loaded, and puts back the client arrays it changed.
void drawRawRectangle(f32 x0, f32 y0, f32 x1, f32 y1, const GLubyte rgba[4])
{
    const GLboolean colors = glIsEnabled(GL_COLOR_ARRAY);
    const GLboolean texcoords = glIsEnabled(GL_TEXTURE_COORD_ARRAY);
    const GLboolean texturing = glIsEnabled(GL_TEXTURE_2D);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);
    const GLfloat quad[8] = {x0, y0, x1, y0, x0, y1, x1, y1};
    glColor4ub(rgba[0], rgba[1], rgba[2], rgba[3]);
    glVertexPointer(2, GL_FLOAT, 0, quad);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    if (colors)
        glEnableClientState(GL_COLOR_ARRAY);
    if (texcoords)
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    if (texturing)
        glEnable(GL_TEXTURE_2D);
}

//! GL pixel of the landscape point (x, y) on the 320 by 480 portrait surface.
std::vector<int> landscape(const Frame& f, int x, int y)
{
    return glPixel(f, 319 - y, 479 - x);
}

video::ITexture* checkerTexture(video::IVideoDriver* driver)
{
    // Four quadrants: red, green (top); blue, white (bottom).
    video::IImage* image = new (EMH_DEFAULT) video::CImage(video::ECF_A8R8G8B8, core::dimension2d<s32>(8, 8));
    for (s32 y = 0; y < 8; ++y)
        for (s32 x = 0; x < 8; ++x) {
            const bool right = x >= 4, bottom = y >= 4;
            const u32 argb[4] = {0xFFDC0000u, 0xFF00C800u, 0xFF0000E6u, 0xFFFFFFFFu};
            image->setPixel(x, y, video::SColor(argb[(bottom ? 2 : 0) + (right ? 1 : 0)]));
        }
    video::ITexture* t = driver->addTexture("checker", image);
    image->drop();
    t->setMinFilter(video::ETFT_NEAREST);
    t->setMagFilter(video::ETFT_NEAREST);
    return t;
}

} // namespace

TEST(GLESDriverPixels, TheDeviceOfDriverTypeThreeComesUpWithTheGLDriver)
{
    withDriver([](video::IVideoDriver* driver) {
        EXPECT_EQ(driver->getDriverType(), video::EDT_OGLES);
        EXPECT_NE(dynamic_cast<video::COpenGLESDriver*>(driver), nullptr);
        EXPECT_GT(core::stringw(driver->getName()).size(), 0u);
        EXPECT_GT(static_cast<video::COpenGLESDriver*>(driver)->getVersion(), 100u);
        EXPECT_EQ(driver->getOrthoOrientation(), video::EOO_270);
        EXPECT_EQ(driver->getMaterialRendererCount(), static_cast<u32>(video::EMT_COUNT));
    });
}

TEST(GLESDriverPixels, TheLandscapeProjectionAndARectangleThroughIt)
{
    withDriver([](video::IVideoDriver* driver) {
        driver->beginScene(true, true, video::SColor(255, 0, 0, 255));
        driver->beginScene2D();

        // P × R for orientation 3: (x, y) to (320 - y, x), then to the
        // normalised square.
        GLfloat m[16];
        glGetFloatv(GL_PROJECTION_MATRIX, m);
        const GLfloat expected[16] = {0, -2.f / 480, 0, 0, -2.f / 320, 0, 0, 0, 0, 0, 0.5f, 0, 1, 1, 0, 1};
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(m[i], expected[i], 1e-6) << i;

        const GLubyte red[4] = {255, 0, 0, 255};
        drawRawRectangle(10, 10, 50, 30, red);
        const Frame f = readFrame();
        driver->endScene2D();
        driver->endScene();

        for (const auto& inside : {std::pair<int, int>(11, 11), {30, 20}, {48, 28}})
            EXPECT_EQ(landscape(f, inside.first, inside.second), (std::vector<int>{255, 0, 0}))
                << inside.first << "," << inside.second;
        for (const auto& outside : {std::pair<int, int>(5, 5), {60, 20}, {30, 40}, {8, 28}, {470, 310}})
            EXPECT_EQ(landscape(f, outside.first, outside.second), (std::vector<int>{0, 0, 255}))
                << outside.first << "," << outside.second;
    });
}

TEST(GLESDriverPixels, ATexturedQuadMatchesItsReference)
{
    withDriver([](video::IVideoDriver* driver) {
        video::ITexture* texture = checkerTexture(driver);

        const video::SColor white(255, 255, 255, 255);
        // The image's last row is GL row 0: v = 1 at the top shows it upright.
        const video::S3DVertex quad[4] = {
            video::S3DVertex(-0.6f, 0.4f, 0, 0, 0, -1, white, 0, 1),
            video::S3DVertex(0.6f, 0.4f, 0, 0, 0, -1, white, 1, 1),
            video::S3DVertex(0.6f, -0.4f, 0, 0, 0, -1, white, 1, 0),
            video::S3DVertex(-0.6f, -0.4f, 0, 0, 0, -1, white, 0, 0),
        };
        const u16 indices[6] = {0, 2, 1, 0, 3, 2};

        driver->beginScene(true, true, video::SColor(255, 30, 30, 40));
        driver->setTransform(video::ETS_PROJECTION, core::IdentityMatrix);
        driver->setTransform(video::ETS_VIEW, core::IdentityMatrix);
        driver->setTransform(video::ETS_WORLD, core::IdentityMatrix);
        video::SMaterial m;
        m.setTexture(0, texture);
        m.setFlag(video::EMF_LIGHTING, false);
        m.setFlag(video::EMF_BACK_FACE_CULLING, false);
        driver->setMaterial(m);
        driver->drawVertexPrimitiveList(quad, indices, 0, 4, 2, video::EVT_STANDARD, scene::EPT_TRIANGLES,
                                        video::EIT_16BIT);
        const Frame f = readFrame();
        driver->endScene();

        expectMatchesReference(f, "textured_quad");
    });
}

TEST(GLESDriverPixels, ALitCubeMatchesItsReference)
{
    withDriver([](video::IVideoDriver* driver) {
        // Six faces of four vertices, each face its own colour and normal.
        const core::vector3df normals[6] = {{0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
        const video::SColor colours[6] = {{255, 230, 60, 60},  {255, 60, 230, 60},  {255, 60, 60, 230},
                                          {255, 230, 230, 60}, {255, 60, 230, 230}, {255, 230, 60, 230}};
        std::vector<video::S3DVertex> vertices;
        std::vector<u16> indices;
        for (u32 face = 0; face < 6; ++face) {
            const core::vector3df n = normals[face];
            // Two axes across the face.
            const core::vector3df a = n.X != 0 ? core::vector3df(0, 1, 0) : core::vector3df(1, 0, 0);
            const core::vector3df b = n.crossProduct(a);
            const u16 base = static_cast<u16>(vertices.size());
            const f32 corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (const auto& c : corners)
                vertices.push_back(video::S3DVertex(n + a * c[0] + b * c[1], n, colours[face], core::vector2df(0, 0)));
            for (u16 i : {0, 1, 2, 0, 2, 3})
                indices.push_back(static_cast<u16>(base + i));
        }

        driver->beginScene(true, true, video::SColor(255, 20, 20, 30));
        core::matrix4 projection;
        projection.buildProjectionMatrixPerspectiveFovLH(1.0f, 320.f / 480.f, 1.f, 50.f);
        driver->setTransform(video::ETS_PROJECTION, projection);
        core::matrix4 view;
        view.buildCameraLookAtMatrixLH(core::vector3df(0, 0, -7), core::vector3df(0, 0, 0), core::vector3df(0, 1, 0));
        driver->setTransform(video::ETS_VIEW, view);

        driver->setAmbientLight(video::SColorf(0.2f, 0.2f, 0.2f, 1.f));
        video::SLight light;
        light.Type = video::ELT_DIRECTIONAL;
        light.Direction = core::vector3df(-0.4f, 0.7f, -0.6f);
        light.AmbientColor = video::SColorf(0.f, 0.f, 0.f, 1.f);
        driver->addDynamicLight(light);

        core::matrix4 world;
        world.setRotationDegrees(core::vector3df(25, 40, 0));
        driver->setTransform(video::ETS_WORLD, world);

        // Lit, with ambient and diffuse colour from the vertices (colour
        // material): a new material is lit but has not derived that yet.
        video::SMaterial m;
        m.setFlag(video::EMF_BACK_FACE_CULLING, false);
        m.checkIfDiffuseIsBatchable();
        ASSERT_TRUE(m.Flags & video::EMF_LIGHTING);
        ASSERT_TRUE(m.Flags & video::EMF_DIFFUSE_BATCHABLE);
        driver->setMaterial(m);
        driver->drawVertexPrimitiveList(vertices.data(), indices.data(), 0, static_cast<u32>(vertices.size()), 12,
                                        video::EVT_STANDARD, scene::EPT_TRIANGLES, video::EIT_16BIT);
        const Frame f = readFrame();
        driver->endScene();

        expectMatchesReference(f, "lit_cube");
    });
}

TEST(GLESDriverPixels, AScreenshotIsUpright)
{
    withDriver([](video::IVideoDriver* driver) {
        driver->beginScene(true, true, video::SColor(255, 0, 0, 255));
        // The top ten rows of the screen (GL rows 470 to 479) red.
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 470, 320, 10);
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);

        video::IImage* shot = driver->createScreenShot();
        driver->endScene();
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->getPixel(5, 0), video::SColor(255, 255, 0, 0));
        EXPECT_EQ(shot->getPixel(5, 9), video::SColor(255, 255, 0, 0));
        EXPECT_EQ(shot->getPixel(5, 10), video::SColor(255, 0, 0, 255));
        EXPECT_EQ(shot->getPixel(319, 479), video::SColor(255, 0, 0, 255));
        shot->drop();
    });
}
