// horse.md2 of the mesh corpus played by the animated mesh node and drawn by
// the scene manager through the GL driver (Mesa under Xvfb) at two fixed
// frames: each matches its reference image, and the two differ.

#include <fstream>
#include <string>

#include "AnimatedGlesSupport.h"
#include "IAnimatedMeshSceneNode.h"
#include "VideruroDevice.h"

using namespace vdr;
using namespace glpix;

namespace
{

const std::string Horse = std::string(QBX_TESTDATA) + "/meshes/models-nonbsd/MD2/horse.md2";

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

        scene::IAnimatedMesh* mesh = loadMesh(smgr, Horse, "horse.md2");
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
        const Frame standing = drawScene(driver, smgr);
        node->setFrameLoop(22, 22);
        const Frame later = drawScene(driver, smgr);
        expectMatchesReference(standing, "horse_md2_frame0", 12, "animated");
        expectMatchesReference(later, "horse_md2_frame22", 12, "animated");
        EXPECT_GT(differingPixels(standing, later), 500u) << "the two frames show the horse in other poses";
        dev->drop();
    });
}
