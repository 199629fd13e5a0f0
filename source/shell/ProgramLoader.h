#ifndef QBX_PROGRAM_LOADER_H_INCLUDED
#define QBX_PROGRAM_LOADER_H_INCLUDED

#include "app/Application.h"

//! The game above the application's floor, as the application sees it: the
//! tilt and pad controllers, the start-up steps behind the logo (the data
//! tables, the state machine, the strings, the save folder, the sound and the
//! match wiring, then the intro), the data reloader's look at its files each
//! frame, and the release of what the steps made.
class ProgramLoader : public Application::Program
{
public:
    //! The one loader; never destroyed, so an application released at process
    //! exit still reaches it.
    static ProgramLoader& Get();
    //! Installs it as the program of every application.
    static void Install();

    void InstallControllers(Application& app) override;
    bool LoadStep(Application& app, int32_t step) override;
    void BeginFrame(Application& app) override;
    void Release(Application& app) override;
};

#endif
