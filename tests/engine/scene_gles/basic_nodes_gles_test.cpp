// The basic nodes drawn by the scene manager through the GL driver (Mesa
// under Xvfb): a lit cube, a textured billboard and a mesh node of two
// buffers, compared with a reference image.

#include <cstring>

#include "../gles/GlesPixelSupport.h"
#include "CImage.h"
#include "CMeshBuffer.h"
#include "IBillboardSceneNode.h"
#include "ILightSceneNode.h"
#include "IMeshSceneNode.h"
#include "ISceneManager.h"
#include "SMesh.h"
#include "VideruroDevice.h"

using namespace vdr;
using namespace glpix;

namespace
{

// Returns an 8x8 texture of vertical bands two texels wide: (x / 2) % 2 is 0 for columns 0 and 1,
// 1 for columns 2 and 3, then repeats, whatever y is.
video::ITexture* stripes(video::IVideoDriver* driver)
{
    video::IImage* image = new (EMH_DEFAULT) video::CImage(video::ECF_A8R8G8B8, core::dimension2d<s32>(8, 8));
    for (s32 y = 0; y < 8; ++y)
        for (s32 x = 0; x < 8; ++x) {
            const u32 argb[2] = {0xFFFAC828u, 0xFF283CDCu};
            image->setPixel(x, y, video::SColor(argb[(x / 2) % 2]));
        }
    video::ITexture* t = driver->addTexture("stripes", image);
    image->drop();
    // Nearest sampling keeps the two colours unblended at the band edges when the billboard scales
    // the texture.
    t->setMinFilter(video::ETFT_NEAREST);
    t->setMagFilter(video::ETFT_NEAREST);
    return t;
}

//! A unit quad in the XY plane around (cx, cy) of one colour.
scene::IMeshBuffer* square(f32 cx, f32 cy, video::SColor colour)
{
    auto* b = new (EMH_DEFAULT) scene::CMeshBuffer<video::S3DVertex>();
    const f32 c[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& k : c)
        b->Vertices.push_back(video::S3DVertex(cx + k[0], cy + k[1], 0, 0, 0, -1, colour, 0, 0));
    for (u16 i : {0, 1, 2, 0, 2, 3})
        b->Indices.push_back(i);
    b->Material.setFlag(video::EMF_LIGHTING, false);
    b->Material.setFlag(video::EMF_BACK_FACE_CULLING, false);
    // Has to follow the vertex pushes, as the box is computed from them.
    b->recalculateBoundingBox();
    return b;
}

} // namespace

TEST(BasicNodesOnGLES, ALitCubeATexturedBillboardAndATwoBufferMeshMatchTheirReference)
{
    inOwnProcess([] {
        VideruroDevice* dev = gameDevice();
        ASSERT_NE(dev, nullptr);
        video::IVideoDriver* driver = dev->getVideoDriver();
        scene::ISceneManager* smgr = dev->getSceneManager();
        ASSERT_NE(smgr, nullptr);

        smgr->addCameraSceneNode(nullptr, core::vector3df(0, 0, -30), core::vector3df(0, 0, 0));
        smgr->setAmbientLight(video::SColorf(0.2f, 0.2f, 0.2f, 1.f));
        // Only the cube responds to this light, since the other two nodes switch lighting off. It
        // stands about 51 units from the cube, well within the radius of 200.
        smgr->addLightSceneNode(nullptr, core::vector3df(-20, 30, -40), video::SColorf(1, 1, 1, 1), 200.0f);

        scene::IMeshSceneNode* cube =
            smgr->addCubeSceneNode(6.0f, nullptr, 1, core::vector3df(0, 6, 0), core::vector3df(0.4f, 0.7f, 0));
        cube->getMaterial(0).setFlag(video::EMF_BACK_FACE_CULLING, false);

        scene::IBillboardSceneNode* billboard =
            smgr->addBillboardSceneNode(nullptr, core::dimension2d<f32>(6, 6), core::vector3df(-5, -6, 0), 2);
        billboard->getMaterial(0).setTexture(0, stripes(driver));
        billboard->getMaterial(0).setFlag(video::EMF_LIGHTING, false);
        billboard->getMaterial(0).setFlag(video::EMF_BACK_FACE_CULLING, false);

        scene::SMesh* mesh = new (EMH_DEFAULT) scene::SMesh();
        for (scene::IMeshBuffer* b :
             {square(0, 0, video::SColor(255, 230, 40, 40)), square(1.5f, 1.0f, video::SColor(255, 40, 220, 90))}) {
            // The mesh takes its own reference, so the one from square() is released here.
            mesh->addMeshBuffer(b);
            b->drop();
        }
        // Set by hand as the union of both squares: x from -1 to 2.5, y from -1 to 2. It must
        // change along with their centres.
        mesh->setBoundingBox(core::aabbox3df(-1, -1, 0, 2.5f, 2, 0));
        smgr->addMeshSceneNode(mesh, nullptr, 3, core::vector3df(5, -7, 0));
        mesh->drop();

        driver->beginScene(true, true, video::SColor(255, 30, 30, 40));
        smgr->drawAll();
        // Read before endScene, because a back buffer's contents are undefined once it has been
        // swapped.
        const Frame f = readFrame();
        driver->endScene();

        expectMatchesReference(f, "basic_nodes");
    });
}
