// A player scene built through the game's scene factory: the skins bound to
// a jersey-number controller, the scene cleaned and restyled as the player
// model does, its dummies looked up, a number and a skin shown, and one
// animation pass. The first two bytes choose the number and the skin (both
// may be out of range); the rest is the scene file.

#include <cstddef>
#include <cstdint>

#include "CColladaDatabase.h"
#include "CRootSceneNode.h"
#include "presentation/PlayerTextureController.h"
#include "presentation/QBXColladaFactory.h"
#include "presentation/SceneHelper.h"
#include "support/FuzzSceneFile.h"

using namespace vdr;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const int number = static_cast<int>(data[0]) - 20;
    const int skin = static_cast<int>(data[1] % 6) - 1;
    return fuzzSceneFile(data + 2, size - 2, [number, skin](io::IReadFile* file, bool inPlace) {
        PlayerTextureController controller;
        QBXColladaFactory factory(&controller);
        collada::CRootSceneNode* root =
            collada::CColladaDatabase::constructScene(file, true, inPlace, factory.getFactory());
        if (!root)
            return;
        SceneHelper::CleanNode(root);
        SceneHelper::SetLightFlag(root, false);
        SceneHelper::SetColladaMaterialType(root, video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF);
        for (const char* name : {"Dummy01", "Dummy_ball_R", "Dummy_front", "Dummy_back"})
            SceneHelper::FindNodeByName(root, name, -1);
        controller.SetNumber(number);
        controller.SetSkin(skin);
        root->OnAnimate(0);
        root->OnAnimate(33);
        // The skins draw from the controller's copy: the scene goes first.
        root->drop();
    });
}
