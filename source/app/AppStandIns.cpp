#include "AppStandIns.h"

#include <set>
#include <string>

#include <cmath>

#include "Application.h"
#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "Logs.h"
#include "UIOrientationBase.h"
#include "VideruroDevice.h"
#include "vdrTypes.h"

void LogStandIn(const char* what)
{
    static std::set<std::string> logged;
    if (!logged.insert(what).second)
        return;
    const std::string line = std::string("stand-in: ") + what;
    Logs::info(line.c_str());
}

void GSMenu::ctor(const StateMachine*)
{
    LogStandIn("GSMenu");
}
