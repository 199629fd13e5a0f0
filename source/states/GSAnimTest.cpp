#include "GSAnimTest.h"

#include <string>

#include "Application.h"
#include "DataFiles.h"
#include "EventManager.h"
#include "FileSystemSDL.h"
#include "GameEvents.h"
#include "ICameraSceneNode.h"
#include "IFileSystem.h"
#include "ISceneManager.h"
#include "ISceneNode.h"
#include "IVideoDriver.h"
#include "PerfStats.h"
#include "SceneHelper.h"
#include "TeamStatInfo.h"
#include "VideruroDevice.h"
#include "vdrColladaScene.h"

namespace
{
constexpr int32_t TOUCH_EVENT = 4;
}

vdr::scene::ISceneNode* GSAnimTest::LoadScene(const char* file)
{
    vdr::scene::ISceneNode* node = vdr::collada::constructScene(file, true, vdr::collada::getDefaultFactory());
    if (node)
        node->setMaterialFlag(vdr::video::EMF_LIGHTING, false);
    return node;
}

void GSAnimTest::ctor(const StateMachine*)
{
    Application* app = Application::GetInstance();
    if (app->m_device && app->m_fileSystem)
        app->m_device->getFileSystem()->changeWorkingDirectoryTo(app->m_fileSystem->getResourcesPath());
    if (app->m_eventManager)
        app->m_eventManager->attach(TOUCH_EVENT, this);
    m_stats = PerfStats::GetInstance();
    if (vdr::scene::ISceneManager* smgr = SceneHelper::GetSceneManager()) {
        m_camera = smgr->addCameraSceneNodeFPS(nullptr, 100.0f, 500.0f, -1);
        if (m_camera) {
            m_camera->setPosition(vdr::core::vector3df(-350, 100, 0));
            m_camera->setTarget(vdr::core::vector3df(0, 100, 0));
            m_camera->setNearValue(100.0f);
            m_camera->setFarValue(200000.0f);
        }
    }
}

void GSAnimTest::dtor(const StateMachine*)
{
    if (EventManager* events = Application::GetInstance()->m_eventManager)
        events->detach(TOUCH_EVENT, this);
}

void GSAnimTest::update(StateMachine*)
{
    if (!m_built) {
        m_built = true;
        vdr::scene::ISceneManager* smgr = SceneHelper::GetSceneManager();
        m_model = LoadScene(MODEL);
        if (m_model && smgr) {
            smgr->getRootSceneNode()->addChild(m_model);
            m_model->drop();
        }
        const Application* app = Application::GetInstance();
        if (vdr::video::IVideoDriver* driver = app->m_device ? app->m_device->getVideoDriver() : nullptr) {
            // The first team's away kit.
            const TeamStatInfo* team = TeamStatInfos::Get(0);
            const std::string kit = DataFiles::format("%s_away.tga", team ? team->shortName : "");
            m_kit = driver->getTexture(kit.c_str());
        }
    }
    if (m_model)
        SceneHelper::SetTexture(m_model, KitOnAt(m_counter) ? m_kit : nullptr);
    m_counter = (m_counter + 1) % 10;
}

void GSAnimTest::onEvent(IEvent* event, const EventManager*)
{
    if (event->getEventID() != EV_TOUCH_SCREEN_PRESS)
        return;
    const EvTouchScreenPress* press = static_cast<const EvTouchScreenPress*>(event);
    m_touched = true;
    m_touch = vdr::core::position2d<int32_t>(press->m_x, press->m_y);
}
