#include "CDeviceStandIns.h"

namespace vdr
{
namespace collada
{

CResFileManager* CResFileManager::s_Inst = nullptr;

CResFileManager::CResFileManager(VideruroDevice* device) : Device(device), AutoUnload(true)
{
    s_Inst = this;
}

CResFileManager::~CResFileManager()
{
    if (s_Inst == this)
        s_Inst = nullptr;
}

} // namespace collada

namespace scene
{

CSceneManager::CSceneManager(video::IVideoDriver*, io::IFileSystem*, gui::ICursorControl*, IMeshCache*,
                             gui::IGUIEnvironment*)
{
}

bool CSceneManager::postEventFromUser(const SEvent&)
{
    return false;
}

} // namespace scene

namespace gui
{

CGUIEnvironment::CGUIEnvironment(io::IFileSystem*, video::IVideoDriver*, IOSOperator*) : UserReceiver(nullptr)
{
}

bool CGUIEnvironment::postEventFromUser(const SEvent&)
{
    return false;
}

void CGUIEnvironment::setUserEventReceiver(IEventReceiver* evr)
{
    UserReceiver = evr;
}

} // namespace gui

namespace video
{

IVideoDriver* createOpenGLDriver(const SVideruroCreationParameters&, io::IFileSystem*, CVdrDeviceIPhoneOS*)
{
    return nullptr;
}

} // namespace video
} // namespace vdr
