// Testwuson.X of the mesh corpus: a skinned mesh moved by the file's own
// animation keys, played by the animated mesh node and drawn by the scene
// manager through the GL driver (Mesa under Xvfb) at two fixed frames: each
// matches its reference image, and the two differ.

#include <algorithm>
#include <fstream>
#include <string>

#include "AnimatedGlesSupport.h"
#include "IAnimatedMeshSceneNode.h"
#include "VideruroDevice.h"

using namespace vdr;
using namespace glpix;

namespace
{

const std::string Wuson = std::string(QBX_TESTDATA) + "/meshes/models/X/Testwuson.X";

} // namespace

TEST(SkinnedMeshOnGLES, WusonMatchesItsReferenceAtTwoFramesThatDiffer)
{
    if (!std::ifstream(Wuson).good())
        GTEST_SKIP() << "the mesh corpus is absent: " << Wuson;
    inOwnProcess([] {
        VideruroDevice* dev = gameDevice();
        ASSERT_NE(dev, nullptr);
        video::IVideoDriver* driver = dev->getVideoDriver();
        scene::ISceneManager* smgr = dev->getSceneManager();

        scene::IAnimatedMesh* mesh = loadMesh(smgr, Wuson, "Testwuson.X");
        ASSERT_NE(mesh, nullptr);
        ASSERT_EQ(mesh->getMeshType(), scene::EAMT_SKINNED);
        // The frames count the file's ticks: the run cycle spans thousands.
        const s32 later = 1600;
        ASSERT_GT(static_cast<s32>(mesh->getFrameCount()), later);
        scene::IAnimatedMeshSceneNode* node = smgr->addAnimatedMeshSceneNode(mesh);
        ASSERT_NE(node, nullptr);
        for (u32 i = 0; i < node->getMaterialCount(); ++i) {
            node->getMaterial(i).setFlag(video::EMF_BACK_FACE_CULLING, false);
            node->getMaterial(i).DiffuseColor = video::SColor(255, 200, 160, 90);
            node->getMaterial(i).AmbientColor = video::SColor(255, 200, 160, 90);
        }
        // The camera looks at the model's side from a distance that fits
        // its longest extent into the narrow window.
        const core::aabbox3df box = mesh->getBoundingBox();
        const core::vector3df centre = box.getCenter();
        const core::vector3df extent = box.getExtent();
        const f32 size = std::max(extent.X, std::max(extent.Y, extent.Z));
        smgr->addCameraSceneNode(nullptr, centre + core::vector3df(-1.f, 0.2f, 0) * (1.4f * size), centre);
        smgr->setAmbientLight(video::SColorf(0.3f, 0.3f, 0.3f, 1.f));
        smgr->addLightSceneNode(nullptr, centre + core::vector3df(-0.8f, 0.5f, -0.25f) * (2.f * size),
                                video::SColorf(1, 1, 1, 1), 4.f * size);

        node->setFrameLoop(0, 0);
        const Frame first = drawScene(driver, smgr);
        node->setFrameLoop(later, later);
        const Frame second = drawScene(driver, smgr);
        expectMatchesReference(first, "testwuson_x_frame0", 12, "animated");
        expectMatchesReference(second, "testwuson_x_frame1600", 12, "animated");
        EXPECT_GT(differingPixels(first, second), 500u) << "the two frames show the model in other poses";
        dev->drop();
    });
}
