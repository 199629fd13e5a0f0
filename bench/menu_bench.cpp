// One frame of the front-end menus beside the player's bare frame of the
// same movie, both drawn through the engine's GL driver on the recording GL:
//
// - menu: the game's "menu.swf" (built from data/menus/menu.swfd) in the
//   menu layer with the team selection on top: advance and pending clicks,
//   the screen's Update (its lookups and texts), one pointer sample with hit
//   test and hover, and the draw;
// - player: the same movie loaded into a player of its own, advanced and
//   drawn, with the same screen made visible.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/program/AppPath.h"
#include "COpenGLESDriver.h"
#include "menus/GSMenu.h"
#include "RecordingGL.h"
#include "lib/moviedescription/SwfMake.h"
#include "menus/TeamScreens.h"
#include "character.h"
#include "edit_text_character.h"
#include "player.h"
#include "ratio.h"
#include "root.h"
#include "sprite_instance.h"
#include "vdrDevice.h"

namespace
{
vdr::SVideruroCreationParameters driverParameters()
{
    vdr::SVideruroCreationParameters p{};
    p.DriverType = vdr::video::EDT_OGLES;
    p.WindowSize = vdr::core::dimension2d<vdr::s32>(320, 480);
    p.Bits = 16;
    p.ZBufferBits = 16;
    return p;
}

// The movie in a temporary application folder, the driver over the
// recording GL and the menu layer's set-up, made once.
struct Setup
{
    Setup()
    {
        char dir[] = "/tmp/qbx-menu-bench-XXXXXX";
        if (!mkdtemp(dir))
            return;
        folder = std::string(dir) + "/";
        SetAppPath(folder.c_str());
        std::ifstream in(std::string(QBX_SOURCE_DIR) + "/data/menus/menu.swfd", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        swfwriter::Bytes movie;
        std::string error;
        if (!swfmake::Build(text.str(), &movie, nullptr, &error))
            return;
        std::ofstream(folder + "menu.swf", std::ios::binary)
            .write(reinterpret_cast<const char*>(movie.data()), static_cast<std::streamsize>(movie.size()));
        recgl::reset();
        driver = vdr::video::createOpenGLDriver(driverParameters(), nullptr, nullptr);
        RazidaZO::InitializationParameters p;
        p.m_pVideoDriver = driver;
        p.m_glyphCacheWidth = p.m_glyphCacheHeight = 512;
        p.m_bitmapGlyphCacheWidth = p.m_bitmapGlyphCacheHeight = 512;
        RazidaZO::Initialize(p);
        ok = driver != nullptr;
    }

    std::string folder;
    vdr::video::IVideoDriver* driver = nullptr;
    bool ok = false;
};

Setup& setup()
{
    static Setup* s = new Setup();
    return *s;
}

// Only the team selection and the screens' frame show, as the registered
// menus leave the movie.
void ShowOnlyTeamSelection(kxswf::character* top)
{
    kxswf::display_list& list = static_cast<kxswf::sprite_instance*>(top)->get_display_list();
    for (int i = 0; i < list.size(); ++i) {
        kxswf::character* c = list.get_character(i);
        c->set_visible(c->get_name() == "TeamSelectionMenu" || c->get_name() == "template");
    }
}

// The text fields the menu side's screen writes, and what it wrote into
// them, so that the peer shows the same texts.
const char* const kScreenTexts[] = {"TeamSelectionMenu.TeamTitle", "TeamSelectionMenu.MenuTitle.text",
                                    "TeamSelectionMenu.btnOff.text", "TeamSelectionMenu.btnDef.text"};
std::vector<std::string> menuTexts;

void BM_MenuFrame(benchmark::State& state)
{
    if (!setup().ok) {
        state.SkipWithError("no movie or driver");
        return;
    }
    GSMenu owner;
    RuduVA2 menu;
    menu.Load("menu.swf");
    menu.SetViewport(0, 0, 480, 320);
    menu.Update(0, false);
    TeamSelectionMenu screen("TeamSelectionMenu", &owner);
    RuduVA::State* states[] = {&screen};
    menu.RegisterStates(states, 1);
    ShowOnlyTeamSelection(menu.GetFlashRoot());
    menu.PushMenu("TeamSelectionMenu", true, nullptr);
    RazidaZO::Cursor cursor;
    int frame = 0;
    std::size_t calls = 0;
    for (auto _ : state) {
        menu.Update(33, false);
        // The pointer sliding slowly across the screen.
        cursor.m_x = static_cast<float>(20 + (frame / 4) % 440);
        cursor.m_y = static_cast<float>(60 + (frame / 16) % 200);
        menu.UpdateCursor(cursor, 0);
        menu.Render();
        calls += recgl::calls().size();
        recgl::clearCalls();
        ++frame;
    }
    state.counters["gl_calls"] = benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kAvgIterations);
    menuTexts.clear();
    for (const char* path : kScreenTexts) {
        const char* text = menu.GetText(path);
        menuTexts.push_back(text ? text : "");
    }
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

void BM_PlayerFrame(benchmark::State& state)
{
    if (!setup().ok) {
        state.SkipWithError("no movie or driver");
        return;
    }
    kxswf::smart_ptr<kxswf::player> p(new kxswf::player());
    kxswf::smart_ptr<kxswf::root> r = p->load_file("menu.swf");
    if (!r.get_ptr()) {
        state.SkipWithError("movie does not load");
        return;
    }
    r->set_display_viewport(0, 0, 480, 320);
    r->advance(0.f);
    ShowOnlyTeamSelection(r->get_root_movie());
    // The texts the screen shows, set once.
    for (std::size_t i = 0; i < menuTexts.size(); ++i)
        if (kxswf::as_object* field = r->get_root_movie()->find_target(kxswf::as_value(kScreenTexts[i])))
            if (field->is(kxswf::AS_EDIT_TEXT))
                static_cast<kxswf::edit_text_character*>(field)->set_text_value(kxswf::kx_string(menuTexts[i].c_str()),
                                                                                false);
    std::size_t calls = 0;
    for (auto _ : state) {
        r->advance(0.033f);
        r->display();
        calls += recgl::calls().size();
        recgl::clearCalls();
    }
    state.counters["gl_calls"] = benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlayerFrame)->Unit(benchmark::kMicrosecond);
} // namespace

QBX_RATIO("menu_frame", "BM_MenuFrame", "BM_PlayerFrame", 1.5);
