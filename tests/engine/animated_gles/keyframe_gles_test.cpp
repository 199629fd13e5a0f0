// horse.md2 of the mesh corpus played by the animated mesh node and drawn by
// the scene manager through the GL driver (Mesa under Xvfb) at two fixed
// frames: each matches its reference image, and the two differ.

#include <fstream>
#include <iterator>
#include <string>

#include "../gles/GlesPixelSupport.h"
#include "IAnimatedMeshSceneNode.h"
#include "IReadFile.h"
#include "ISceneManager.h"
#include "VideruroDevice.h"

using namespace vdr;
using namespace glpix;

namespace
{

const std::string Horse = std::string(QBX_TESTDATA) + "/meshes/models-nonbsd/MD2/horse.md2";

//! Draws the scene and reads the frame back.
Frame draw(video::IVideoDriver* driver, scene::ISceneManager* smgr)
{
    smgr->update(0.0f, false);
    driver->beginScene(true, true, video::SColor(255, 30, 30, 40));
    smgr->drawAll();
    const Frame f = readFrame();
    driver->endScene();
    return f;
}

} // namespace

TEST(KeyframeMeshOnGLES, HorseMatchesItsReferenceAtTwoFramesThatDiffer)
{
    if (!std::ifstream(Horse).good())
        GTEST_SKIP() << "the mesh corpus is absent: " << Horse;
    inOwnProcess([] {
        VideruroDevice* dev = gameDevice();
        ASSERT_NE(dev, nullptr);
        video::IVideoDriver* driver = dev->getVideoDriver();
        scene::ISceneManager* smgr = dev->getSceneManager();

        std::ifstream in(Horse, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        io::IReadFile* file =
            io::createMemoryReadFile(bytes.data(), static_cast<s32>(bytes.size()), "horse.md2", false);
        scene::IAnimatedMesh* mesh = smgr->getMesh(file);
        file->drop();
        ASSERT_NE(mesh, nullptr);
        scene::IAnimatedMeshSceneNode* node = smgr->addAnimatedMeshSceneNode(mesh);
        node->getMaterial(0).setFlag(video::EMF_BACK_FACE_CULLING, false);
        node->getMaterial(0).DiffuseColor = video::SColor(255, 200, 160, 90);
        node->getMaterial(0).AmbientColor = video::SColor(255, 200, 160, 90);
        // The camera looks at the horse's side from a distance that fits it
        // into the narrow window.
        const core::vector3df centre = mesh->getBoundingBox().getCenter();
        smgr->addCameraSceneNode(nullptr, centre + core::vector3df(0, 40, -260), centre);
        smgr->setAmbientLight(video::SColorf(0.3f, 0.3f, 0.3f, 1.f));
        smgr->addLightSceneNode(nullptr, centre + core::vector3df(-60, 120, -200), video::SColorf(1, 1, 1, 1), 600.0f);

        node->setFrameLoop(0, 0);
        const Frame standing = draw(driver, smgr);
        node->setFrameLoop(22, 22);
        const Frame later = draw(driver, smgr);
        expectMatchesReference(standing, "horse_md2_frame0", 12, "animated");
        expectMatchesReference(later, "horse_md2_frame22", 12, "animated");
        size_t differing = 0;
        for (size_t i = 0; i < standing.Rgba.size(); i += 4)
            differing += standing.Rgba[i] != later.Rgba[i] || standing.Rgba[i + 1] != later.Rgba[i + 1];
        EXPECT_GT(differing, 500u) << "the two frames show the horse in other poses";
        dev->drop();
    });
}
