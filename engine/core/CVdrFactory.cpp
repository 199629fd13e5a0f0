/*
 * Supplies the default creators for the device's main parts and tracks which factory is in force
 * through one static pointer. Construction puts a factory in force, so a subclass needs no
 * separate registration call.
 */
#include "CVdrFactory.h"

#include "CFileSystem.h"
#include "CGUIEnvironment.h"
#include "CSceneManager.h"

namespace vdr
{

CVdrFactory* CVdrFactory::s_instance = nullptr;

CVdrFactory::CVdrFactory()
{
    s_instance = this;
}

CVdrFactory::~CVdrFactory()
{
    // A factory that a later one has replaced must not clear its successor's pointer.
    if (s_instance == this)
        s_instance = nullptr;
}

CVdrFactory* CVdrFactory::getInstance()
{
    if (s_instance)
        return s_instance;
    static CVdrFactory builtIn;
    // The static's constructor runs on the first pass only, so later passes need this assignment.
    s_instance = &builtIn;
    return s_instance;
}

io::IFileSystem* CVdrFactory::createFileSystem()
{
    return new (EMH_DEFAULT) io::CFileSystem();
}

scene::ISceneManager* CVdrFactory::createSceneManager(video::IVideoDriver* driver, io::IFileSystem* fs,
                                                      gui::ICursorControl* cursorControl,
                                                      gui::IGUIEnvironment* guiEnvironment)
{
    return new (EMH_DEFAULT) scene::CSceneManager(driver, fs, cursorControl, nullptr, guiEnvironment);
}

gui::IGUIEnvironment* CVdrFactory::createGUIEnvironment(io::IFileSystem* fs, video::IVideoDriver* driver,
                                                        IOSOperator* op)
{
    return new (EMH_DEFAULT) gui::CGUIEnvironment(fs, driver, op);
}

} // namespace vdr
