#include "TestStates.h"

#include <cstring>

#include "app/Application.h"
#include "GSAnimQTETest.h"
#include "GSAnimTest.h"
#include "GSTutorial.h"
#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "app/program/Memory.h"
#include "presentation/SceneHelper.h"
#include "app/UIOrientationBase.h"

StateBase* CreateTestState(const char* name)
{
    if (!name)
        return nullptr;
    if (std::strcmp(name, "GSTutorial") == 0)
        return gameNew<GSTutorial>();
    if (std::strcmp(name, "GSAnimTest") == 0)
        return gameNew<GSAnimTest>();
    // "GSAnimTest:NAME": the bench running one of its procedures.
    static const char PROCEDURE_PREFIX[] = "GSAnimTest:";
    if (std::strncmp(name, PROCEDURE_PREFIX, sizeof PROCEDURE_PREFIX - 1) == 0) {
        const GSAnimTest::Procedure* p = GSAnimTest::FindProcedure(name + sizeof PROCEDURE_PREFIX - 1);
        return p ? gameNew<GSAnimTest>(p) : nullptr;
    }
    if (std::strcmp(name, "GSAnimQTETest") == 0)
        return gameNew<GSAnimQTETest>();
    return nullptr;
}

vdr::scene::ICameraSceneNode* AddBenchCamera(const vdr::core::vector3df& position, const vdr::core::vector3df& target)
{
    vdr::scene::ISceneManager* smgr = SceneHelper::GetSceneManager();
    vdr::scene::ICameraSceneNode* camera = smgr ? smgr->addCameraSceneNodeFPS(nullptr, 100.0f, 500.0f, -1) : nullptr;
    if (!camera)
        return nullptr;
    camera->setPosition(position);
    camera->setTarget(target);
    camera->setNearValue(100.0f);
    camera->setFarValue(200000.0f);
    // The controller aims from the camera's world position, which the scene
    // computes only after the controller's first frame. Left at the origin
    // until then, the first aim would run from there to the target (straight
    // up for a target level with the camera) and the camera would keep it.
    camera->updateAbsolutePosition();
    TurnBenchCamera(camera);
    return camera;
}

void TurnBenchCamera(vdr::scene::ICameraSceneNode* camera)
{
    const Application* app = Application::GetInstance();
    SceneHelper::SetCameraOrientationOfDevice(
        camera, app->m_orientation ? static_cast<int>(app->m_orientation->GetUIOrientation()) : 0);
}
