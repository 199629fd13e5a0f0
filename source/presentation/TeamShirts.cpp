/*
 * Fetches the texture a team names and hands that one pointer to the models in its pool's cache;
 * the release call only unloads by name and leaves the models untouched.
 */
#include "TeamShirts.h"

#include <string>

#include "app/Application.h"
#include "IFileSystem.h"
#include "match/IPlayerModel.h"
#include "IVideoDriver.h"
#include "app/Logs.h"
#include "SceneHelper.h"
#include "match/Team.h"
#include "VideruroDevice.h"

void TeamShirts::Apply(Team& team, bool load)
{
    const std::string name = team.GetTeamTextureName();
    if (!load) {
        SceneHelper::UnloadTexture(name.c_str());
        return;
    }
    vdr::video::IVideoDriver* driver = SceneHelper::GetDriver();
    if (!driver)
        return;
    // A missing file is told here once; the driver would log its own failure too.
    vdr::VideruroDevice* device = Application::GetInstance()->m_device;
    vdr::io::IFileSystem* files = device ? device->getFileSystem() : nullptr;
    vdr::video::ITexture* shirt = nullptr;
    // With no file system to ask, the driver is tried directly.
    if (!files || files->existFile(name.c_str()))
        shirt = driver->getTexture(name.c_str());
    if (!shirt)
        Logs::infof("team shirt \"%s\" could not be loaded: the team plays in white", name.c_str());
    PlayerModelCache& cache = team.GetPool().GetModelCache();
    // Runs even when the shirt is null, so a failed load also replaces whatever texture was set
    // before.
    for (int32_t body = 0; body < 2; ++body)
        for (IPlayerModel* model : cache.GetModels(body))
            if (model)
                model->SetTexture(shirt);
}
