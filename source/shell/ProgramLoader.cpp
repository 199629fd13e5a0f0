#include "ProgramLoader.h"

#include "states/AccelerometerController.h"
#include "CompositionRoot.h"
#include "states/DPadController.h"
#include "data/DataReloaderManager.h"
#include "app/FileManager.h"
#include "app/FileSystemSDL.h"
#include "states/GSMoviePlayer.h"
#include "app/Logs.h"
#include "app/program/Memory.h"
#include "data/PyDataArrays.h"
#include "career/SaveGame.h"
#include "Audio/SoundManager.h"
#include "app/StateMachine.h"
#include "data/StringManager.h"
#include "states/TestStates.h"

namespace
{
template <class T>
void deleteAndClear(T*& p)
{
    delete p;
    p = nullptr;
}
} // namespace

ProgramLoader& ProgramLoader::Get()
{
    static ProgramLoader* loader = new ProgramLoader();
    return *loader;
}

void ProgramLoader::Install()
{
    Application::SetProgram(&Get());
}

void ProgramLoader::InstallControllers(Application& app)
{
    app.m_controllers[0] = AccelerometerController::GetInstance();
    app.m_controllers[1] = DPadController::GetInstance();
}

// One step per frame behind the logo; the last pushes the intro (or the
// development state named on the command line).
bool ProgramLoader::LoadStep(Application& app, int32_t step)
{
    switch (step) {
    case 0:
        // The first frame only shows the logo.
        break;
    case 1:
        app.m_dataReloader = gameNew<DataReloaderManager>();
        break;
    case 2:
        app.m_dataArrays = gameNew<PyDataArrays>(app.m_dataReloader, nullptr);
        if (app.m_dataArrays) {
            app.m_dataArrays->addPostLoadFile("Playbook_pyarray.bin");
            app.m_dataArrays->addPostLoadFile("Stats_pyarray.bin");
        }
        break;
    case 3:
        // One table file per frame; the step stays until the queue is done.
        if (app.m_dataArrays && app.m_dataArrays->load() == 0)
            return false;
        break;
    case 4:
        app.m_stateMachine = gameNew<StateMachine>();
        break;
    case 5:
        app.m_stringManager = gameNew<StringManager>();
        if (app.m_stringManager) {
            app.m_stringManager->loadPack(0);
            app.m_stringManager->switchPack(0);
        }
        break;
    case 6:
        app.m_saveGame = gameNew<SaveGame>(app.m_fileSystem);
        if (app.m_saveGame)
            app.m_saveGame->RemoveLeftovers();
        app.RegisterForUpdate(app.m_stateMachine);
        app.RegisterForAnimate(app.m_stateMachine);
        app.RegisterForDrawing2D(app.m_stateMachine);
        app.RegisterForDrawing3D(app.m_stateMachine);
        FileManager::Init();
        SoundManager::GetInstance()->Init();
        app.RegisterForUpdate(SoundManager::GetInstance());
        // Every match the loading state starts is wired to the program here.
        CompositionRoot::Install();
        // The time spent loading is not carried into the first frame.
        app.ComputeDt();
        break;
    case 7:
        app.m_loadingComplete = true;
        if (app.m_stateMachine) {
            // A development state named on the command line takes the intro's place.
            StateBase* first = app.m_testState ? CreateTestState(app.m_testState) : nullptr;
            if (app.m_testState && !first)
                Logs::infof("unknown test state \"%s\": the game starts as usual", app.m_testState);
            app.m_stateMachine->_pushState(first ? first : gameNew<GSMoviePlayer>());
        }
        break;
    default:
        return false;
    }
    return true;
}

void ProgramLoader::BeginFrame(Application& app)
{
    if (app.m_dataReloader)
        app.m_dataReloader->checkFiles();
}

void ProgramLoader::Release(Application& app)
{
    deleteAndClear(app.m_saveGame);
    deleteAndClear(app.m_stateMachine);
    deleteAndClear(app.m_dataArrays);
    deleteAndClear(app.m_dataReloader);
    deleteAndClear(app.m_stringManager);
}
