#ifndef QBX_AUDIO_MANAGER_FIXTURE_H_INCLUDED
#define QBX_AUDIO_MANAGER_FIXTURE_H_INCLUDED

#include <SDL/SDL.h>

#include <map>
#include <memory>

#include "../app/ResArrayBytes.h"
#include "AudioTestSupport.h"
#include "Audio/CSound.h"
#include "Audio/CSoundData.h"
#include "app/FileManager.h"
#include "Audio/SoundManager.h"
#include "Audio/SoundMatchView.h"
#include "TestAppFolder.h"

namespace audiotest
{

//! A match the test scripts.
struct ScriptedMatch : ISoundMatchView
{
    int32_t playState = 0, playKind = 0, qbMode = 0, linemen = 0, modeFive = 0;
    bool pauseMenu = false, playCall = false, forwardPass = false, hasQB = false, punt = false, offenceBall = true;
    bool hasCarrier = false;
    SoundCarrierInfo carrier;

    int32_t GetPlayState() const override { return playState; }
    int32_t GetPlayKind() const override { return playKind; }
    bool IsPauseMenuOpen() const override { return pauseMenu; }
    bool IsPlayCallScreenOpen() const override { return playCall; }
    bool IsForwardPassThrown() const override { return forwardPass; }
    bool GetOffenceQBMode(int32_t* mode) const override
    {
        *mode = qbMode;
        return hasQB;
    }
    bool IsOffencePuntFormation() const override { return punt; }
    bool OffenceHasBall() const override { return offenceBall; }
    void CountDefence(int32_t* l, int32_t* m) const override
    {
        *l = linemen;
        *m = modeFive;
    }
    bool GetLastCarrier(SoundCarrierInfo* c) const override
    {
        *c = carrier;
        return hasCarrier;
    }
};

//! A resource list of `count` top-level resources (id = index): the given
//! files, and for every other id a name that is no sound. A sound manager over
//! it, initialised, with SDL's callback stopped so that the test renders the
//! loopback device in lock step with update.
class ManagerTest : public ::testing::Test
{
protected:
    void build(const std::map<int32_t, std::pair<std::string, std::vector<unsigned char>>>& files, int32_t count)
    {
        std::vector<std::pair<std::string, std::string>> entries;
        for (int32_t id = 0; id < count; ++id) {
            auto it = files.find(id);
            std::string name = it != files.end() ? it->second.first : "x_" + std::to_string(id) + ".bin";
            if (it != files.end() && !it->second.second.empty())
                app.write(name, it->second.second);
            std::string shortName = name;
            FileManager::StringToShortName(&shortName[0], static_cast<int32_t>(shortName.size() + 1));
            entries.push_back({name, shortName});
        }
        app.write("Res.array", resArrayBytes(entries));
        FileManager::Init();
        ASSERT_NE(nullptr, FileManager::s_mgr);
        // Rendered in lock step: any SDL driver will do.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        mgr = std::make_unique<SoundManager>();
        mgr->SetMatchView(&match);
        mgr->Init();
        ASSERT_TRUE(mgr->IsInitialized());
        SDL_LockAudio();
        SDL_PauseAudio(1);
        SDL_UnlockAudio();
    }

    void TearDown() override
    {
        mgr.reset();
        FileManager::Destroy();
    }

    //! One frame: update with dt ms, then render dt ms of output.
    std::vector<int16_t> step(double dt)
    {
        mgr->update(dt);
        return Render(mgr->GetOutputDevice(), static_cast<int32_t>(dt * 11.025));
    }

    CSound* instance(int32_t id, std::size_t index = 0)
    {
        const auto& list = mgr->GetInstances(id);
        return index < list.size() ? list[index] : nullptr;
    }

    float gain(int32_t id, std::size_t index = 0)
    {
        CSound* s = instance(id, index);
        return s ? s->GetVolume() : -1.0f;
    }

    TestAppFolder app;
    ScriptedMatch match;
    std::unique_ptr<SoundManager> mgr;
};

} // namespace audiotest

#endif
