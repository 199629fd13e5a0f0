/*
 * Loads one movie into the menu layer with two screen states, draws it, and releases both again;
 * m_loaded guards drawing and unloading.
 */
#include "PopupMovie.h"

#include <cstdio>

#include "menulayer/AbstractMenu.h"

bool PopupMovie::Load()
{
    Unload();
    // The first initialisation of the menu layer wins; it asks for both glyph atlases.
    RazidaZO::InitializationParameters p;
    p.m_pVideoDriver = MenuVideoDriver();
    p.m_glyphCacheWidth = p.m_glyphCacheHeight = 512;
    p.m_bitmapGlyphCacheWidth = 512;
    p.m_bitmapGlyphCacheHeight = 256;
    p.m_bPreloadFonts = true;
    RazidaZO::Initialize(p);
    m_menu.Load(FILE);
    if (!m_menu.GetRoot()) {
        std::printf("PopupMovie: \"%s\" could not be loaded\n", FILE);
        // m_loaded is still false here, so this class's own Unload() would return early; the menu
        // is unloaded directly.
        m_menu.Unload();
        return false;
    }
    m_states[0] = new AbstractMenu(TOUCHDOWN, nullptr);
    m_states[1] = new AbstractMenu(TUTORIAL, nullptr);
    m_menu.RegisterStates(m_states, 2);
    m_loaded = true;
    return true;
}

void PopupMovie::Unload()
{
    if (!m_loaded)
        return;
    // The menu goes first, while the states registered with it still exist.
    m_menu.Unload();
    for (RuduVA::State*& s : m_states) {
        delete s;
        s = nullptr;
    }
    m_loaded = false;
}

void PopupMovie::Draw()
{
    if (!m_loaded)
        return;
    m_menu.SetViewport(0, 0, 320, 480);
    m_menu.Render();
}
