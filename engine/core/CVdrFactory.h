#ifndef VDR_C_VDR_FACTORY_H_INCLUDED
#define VDR_C_VDR_FACTORY_H_INCLUDED

#include "ICursorControl.h"
#include "IFileSystem.h"
#include "IGUIEnvironment.h"
#include "IOSOperator.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"

namespace vdr
{

//! Makes the device's file system, GUI environment and scene manager. Each
//! creator hands the caller one reference.
class CVdrFactory
{
public:
    //! Registers this factory as the one in force (the last constructed wins).
    CVdrFactory();
    //! A factory that is in force when it goes leaves the built-in one in force.
    virtual ~CVdrFactory();

    virtual io::IFileSystem* createFileSystem();
    virtual scene::ISceneManager* createSceneManager(video::IVideoDriver* driver, io::IFileSystem* fs,
                                                     gui::ICursorControl* cursorControl,
                                                     gui::IGUIEnvironment* guiEnvironment);
    virtual gui::IGUIEnvironment* createGUIEnvironment(io::IFileSystem* fs, video::IVideoDriver* driver,
                                                       IOSOperator* op);

    //! The factory in force; the built-in one, made once, when none is.
    static CVdrFactory* getInstance();

    static CVdrFactory* s_instance;
};

} // namespace vdr

#endif
