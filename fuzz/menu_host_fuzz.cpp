// A menu movie from untrusted bytes through the menu layer: loaded, its
// screens registered and pushed, taps and drags sent, frames advanced and
// drawn on a recording render handler, with a small action budget.
#include <cstddef>
#include <cstdint>

#include "RecordingRenderHandler.h"
#include "menulayer/RuduVA.h"
#include "action_buffer.h"
#include "kx_file.h"
#include "kx_value_memory.h"
#include "movie_library.h"
#include "root.h"

namespace
{
const uint8_t* s_data = nullptr;
size_t s_size = 0;

kxswf::kx_file* open_input(const char*)
{
    return new kxswf::kx_file(kxswf::kx_file::memory_buffer, static_cast<int32_t>(s_size),
                              const_cast<uint8_t*>(s_data));
}

// Screens push and pop on the movie's commands, as the game's do.
struct Screen : RuduVA::State
{
    using State::State;
    void OnFSCommand(const char* command, const char* argument) override
    {
        if (command[0] == 'P' && command[1] == 'u')
            m_pMenu->PushMenu(argument);
        else
            m_pMenu->PopMenu();
    }
};

const char* const kScreens[] = {"A",
                                "B",
                                "C",
                                "MainMenu",
                                "Settings",
                                "template",
                                "btn_ok",
                                "Question",
                                "RosterTreeOff",
                                "RosterPlayers",
                                "RosterIndividual",
                                "grpCapsuls",
                                "TutorialPopUp",
                                "TouchDownPopUp"};
const int kScreenCount = static_cast<int>(sizeof kScreens / sizeof kScreens[0]);
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    s_data = data;
    s_size = size;
    new kxswftest::RecordingRenderHandler();
    RazidaZO::InitializationParameters p;
    RazidaZO::Initialize(p);
    kxswf::register_file_opener_callback(open_input);
    kxswf::set_action_limit(20000);
    // A movie past 16 MiB, or a stage past 4 MiB, stops as one past the
    // game's bounds would, sooner.
    kxswf::value_account::set_default_limits(16 << 20, 4 << 20);
    {
        Screen* screens[kScreenCount];
        for (int i = 0; i < kScreenCount; ++i)
            screens[i] = new Screen(kScreens[i]);
        RuduVA menu;
        menu.Load("fuzz.swf");
        menu.SetViewport(0, 0, 480, 320);
        menu.Update(0, false);
        menu.RegisterStates(reinterpret_cast<RuduVA::State**>(screens), kScreenCount);
        for (int i = 0; i < kScreenCount; ++i)
            menu.PushMenu(kScreens[i]);
        menu.PreloadGlyphs();
        for (int f = 0; f < 24; ++f) {
            RazidaZO::Cursor c;
            c.m_x = static_cast<float>((f * 53) % 480);
            c.m_y = static_cast<float>((f * 31) % 320);
            c.m_pressed = (f / 2) % 2;
            menu.UpdateCursor(c, 0);
            menu.UpdateInput(1 << (f % 5), 0);
            menu.Update(50, false);
            menu.Render();
            if (f == 12)
                menu.PopMenu();
        }
        menu.PopAll();
        menu.Unload();
        for (Screen* s : screens)
            delete s;
    }
    RazidaZO::Finalize();
    return 0;
}
