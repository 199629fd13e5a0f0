// An OCT map drawn through the GL driver (Mesa under Xvfb): its faces show
// the texture modulated by the light map that the file carries, compared
// with a reference image.

#include <filesystem>
#include <fstream>

#include "../gles/GlesPixelSupport.h"
#include "IAnimatedMesh.h"
#include "IMeshSceneNode.h"
#include "ISceneManager.h"
#include "lib/mapmeshwriter/MeshFix.h"
#include "VideruroDevice.h"

using namespace vdr;
using namespace glpix;

TEST(OctOnGLES, TheBoxShowsItsTextureTimesItsLightMap)
{
    inOwnProcess([] {
        // mkdtemp writes the final name over the six X characters, so the template has to be a
        // writable array and not a pointer to a literal.
        char tmpl[] = "/tmp/qbx-oct-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        const std::string dir = tmpl;
        auto write = [&](const std::string& name, const std::string& bytes) {
            std::ofstream(dir + "/" + name, std::ios::binary)
                .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        };
        // Both files are on disk, in one directory, before getMesh opens the map; the checks below
        // then demand a texture on both layers.
        write("box.oct", meshfix::write(meshfix::FORMAT_OCT));
        write(meshfix::TEXTURE_NAME, meshfix::textureTGA());

        VideruroDevice* dev = gameDevice();
        ASSERT_NE(dev, nullptr);
        video::IVideoDriver* driver = dev->getVideoDriver();
        scene::ISceneManager* smgr = dev->getSceneManager();
        scene::IAnimatedMesh* mesh = smgr->getMesh((dir + "/box.oct").c_str());
        ASSERT_NE(mesh, nullptr);
        const video::SMaterial& m = mesh->getMeshBuffer(0)->getMaterial();
        ASSERT_EQ(m.MaterialType, video::EMT_LIGHTMAP);
        // Nearest filtering takes a single texel per sample on both layers, which keeps blending
        // between texels out of the picture that is compared.
        for (u32 layer = 0; layer < 2; ++layer) {
            ASSERT_NE(m.getTexture(layer), nullptr);
            m.getTexture(layer)->setMinFilter(video::ETFT_NEAREST);
            m.getTexture(layer)->setMagFilter(video::ETFT_NEAREST);
        }
        smgr->addMeshSceneNode(mesh->getMesh(0), nullptr, 1, core::vector3df(-0.5f, -0.5f, 0));
        smgr->addCameraSceneNode(nullptr, core::vector3df(0.2f, 0.1f, -1.6f), core::vector3df(0, 0, 0.5f));

        driver->beginScene(true, true, video::SColor(255, 30, 30, 40));
        smgr->drawAll();
        // The pixels are read before endScene, because the content of a back buffer is undefined
        // once it has been presented.
        const Frame f = readFrame();
        driver->endScene();
        // The comparison below needs only f, so the device and the directory can go first and a
        // mismatch leaves no files behind.
        dev->drop();
        std::filesystem::remove_all(dir);

        expectMatchesReference(f, "oct_lightmap_box", 12, "loaders");
    });
}
