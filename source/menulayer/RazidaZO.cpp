// The movie host: the player's set-up for the game, loading, advancing and
// drawing one menu movie, and the smaller display chores.
#include "RazidaZO.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "IVideoDriver.h"
#include "player/bitmap_character.h"
#include "bitmap_info.h"
#include "player/bitmap_tags.h"
#include "player/character.h"
#include "player/filter_engine.h"
#include "base/kx_file.h"
#include "base/kx_file_callbacks.h"
#include "text/kxswf_bitmapfont.h"
#include "text/kxswf_freetype.h"
#include "kxswf_log.h"
#include "render/kxswf_render_handler_videruro.h"
#include "player/movie_def_impl.h"
#include "player/movie_library.h"
#include "player/player.h"
#include "player/root.h"
#include "player/sprite_instance.h"
#include "player/tag_loaders.h"

using namespace kxswf;

bool RazidaZO::s_initialized = false;
RazidaZO::TextObserver RazidaZO::s_textObserver = nullptr;

namespace
{
// Movies are small and their tags are read a few bytes at a time with a seek
// at the end of each: reading one from memory spares a system call per tag.
kx_file* file_opener(const char* path)
{
    kx_file* disk = new kx_file(path, "rb");
    // A file that failed to open is handed back as it is, so that the caller can read the error
    // from it.
    if (disk->get_error() != 0)
        return disk;
    kx_file* memory = new kx_file(kx_file::memory_buffer);
    memory->copy_bytes(disk, INT32_MAX);
    // Copying leaves the memory file positioned at its end; without the rewind the reader would
    // find nothing. The disk file is no longer needed after the copy and is deleted here, while
    // the returned file passes to the caller.
    memory->set_position(0);
    delete disk;
    return memory;
}

// An error in verbose mode goes to both streams. Each is flushed at once so that the last lines
// are not lost in a buffer if the program stops abruptly.
void print_log(bool error, const char* text)
{
    if (get_verbose_parse()) {
        std::fputs(text, stdout);
        std::fflush(stdout);
    }
    if (error) {
        std::fputs(text, stderr);
        std::fflush(stderr);
    }
}

// Routes a command raised inside a movie to the listener of the instance that owns it. The way
// back is the player's user data, which Load sets to the RazidaZO. Null strings become "", so
// listeners can compare them without a check.
void fscommand_callback_handler(character* c, const char* command, const char* argument)
{
    if (!c)
        return;
    player* p = c->get_player();
    if (!p)
        return;
    RazidaZO* host = static_cast<RazidaZO*>(p->get_userdata());
    if (host && host->GetEventListener())
        host->GetEventListener()->OnFSCommand(command ? command : "", argument ? argument : "");
}
} // namespace

kxswf::array<RazidaZO*>& RazidaZO::Instances()
{
    // Made on first use and never destroyed: instances held by other statics
    // may be destroyed after this module's statics at exit.
    static kxswf::array<RazidaZO*>* instances = new kxswf::array<RazidaZO*>();
    return *instances;
}

RazidaZO::RazidaZO() : m_foundCount(0), m_context(nullptr), m_inputBehavior(0), m_pListener(nullptr)
{
    Instances().push_back(this);
}

RazidaZO::~RazidaZO()
{
    // Virtual calls in a destructor do not reach a derived class, so an override of Unload does
    // not run from here; the qualified name makes that plain. The instance leaves the list
    // afterwards, so that loops over Instances never meet a destroyed one.
    RazidaZO::Unload();
    kxswf::array<RazidaZO*>& all = Instances();
    for (int i = 0; i < all.size(); ++i) {
        if (all[i] == this) {
            all.remove(i);
            break;
        }
    }
}

bool RazidaZO::Initialize(InitializationParameters& parameters)
{
    // Repeated calls succeed but ignore their parameters until Finalize clears the flag.
    if (s_initialized)
        return true;
    register_file_opener_callback(file_opener);
    if (get_verbose_parse())
        register_log_callback(print_log);
    register_fscommand_callback(fscommand_callback_handler);
    register_sprite_mouse_event_callback(sprite_can_handle_mouse_event_callback);

    // Without a driver no render handler is installed here, which is why the drawing helpers below
    // test for one before using it.
    if (parameters.m_pVideoDriver) {
        render_handler* handler = create_render_handler_videruro(parameters.m_pVideoDriver);
        set_render_handler(handler);
        handler->open();
        handler->set_antialiased(true);
    }
    // A cache is made only when both its sizes are positive; the default of 0 leaves it out.
    if (parameters.m_glyphCacheWidth > 0 && parameters.m_glyphCacheHeight > 0)
        create_glyph_texture_cache(parameters.m_glyphCacheWidth, parameters.m_glyphCacheHeight);
    if (parameters.m_bitmapGlyphCacheWidth > 0 && parameters.m_bitmapGlyphCacheHeight > 0)
        create_bitmap_glyph_texture_cache(parameters.m_bitmapGlyphCacheWidth, parameters.m_bitmapGlyphCacheHeight);

    default_bitmap_glyph_provider* bitmaps = new default_bitmap_glyph_provider();
    bitmaps->m_preload = parameters.m_bPreloadFonts;
    register_bitmap_glyph_provider(bitmaps);

    if (parameters.m_textureLoader)
        register_texture_loader_callback(parameters.m_textureLoader);
    // A glyph provider that already exists, for instance one made by an earlier Load, is kept and
    // only has its memory setting updated.
    if (!get_glyph_provider())
        create_glyph_provider();
    if (glyph_provider* fonts = get_glyph_provider())
        fonts->m_use_memory = parameters.m_bPreloadFonts;
    s_initialized = true;
    return true;
}

bool RazidaZO::Initialize(vdr::video::IVideoDriver* videoDriver)
{
    log_msg("RazidaZO::Initialize(vdr::video::IVideoDriver* videoDriver) deprecated. Use "
            "RazidaZO::Initialize(InitializationParameters& parameters) instead.\n");
    // Everything but the driver keeps its default: no glyph caches are created, no texture loader
    // is registered, and font preloading stays on.
    InitializationParameters p;
    p.m_pVideoDriver = videoDriver;
    return Initialize(p);
}

void RazidaZO::InitializeGlyphTextureCache(int width, int height)
{
    log_msg("RazidaZO::InitializeGlyphTextureCache(int width, int height) deprecated. Use "
            "RazidaZO::Initialize(InitializationParameters& parameters) instead.\n");
    create_glyph_texture_cache(width, height);
}

void RazidaZO::Finalize()
{
    if (bitmap_glyph_provider* bitmaps = get_bitmap_glyph_provider()) {
        // Unregistering before deleting means the getter never hands out a destroyed provider. The
        // render handler below is taken down in the same order.
        register_bitmap_glyph_provider(nullptr);
        delete bitmaps;
    }
    close_glyph_texture_cache();
    close_bitmap_glyph_texture_cache();
    // The filter engine draws through the render handler: it goes first.
    close_filter_engine();
    if (render_handler* handler = get_render_handler()) {
        set_render_handler(nullptr);
        delete handler;
    }
    s_initialized = false;
}

void RazidaZO::PreRender()
{
    if (filter_engine::s_instance && m_root.get_ptr())
        filter_engine::s_instance->run(m_root.get_ptr());
}

void RazidaZO::ForceTexturesToVRAM(bool draw)
{
    render_handler* handler = get_render_handler();
    kxswf::array<RazidaZO*>& all = Instances();
    for (int i = 0; i < all.size(); ++i) {
        RazidaZO* host = all[i];
        root* r = host->m_root.get_ptr();
        if (!host->m_player.get_ptr() || !r)
            continue;
        // The bitmaps are laid out and drawn between begin_display and end_display of their own
        // movie; instances without a loaded movie were skipped above.
        r->begin_display();
        if (movie_def_impl* def = r->get_movie_definition()) {
            for (int b = 0; b < def->get_bitmap_info_count(); ++b) {
                bitmap_info* bi = def->get_bitmap_info(b);
                if (!bi)
                    continue;
                bi->layout();
                if (draw && handler) {
                    rect coords;
                    // All four corners coincide, so the quad has no area and covers no pixels. The
                    // draw call still passes the bitmap through the render handler, which is all
                    // that is wanted here.
                    coords.x_min = coords.x_max = coords.y_min = coords.y_max = 0.f;
                    rect uv;
                    uv.x_min = 0.f;
                    uv.x_max = 1.f;
                    uv.y_min = 0.f;
                    uv.y_max = 1.f;
                    handler->draw_bitmap(matrix::identity, bi, coords, uv, rgba(255, 255, 255, 255));
                }
            }
        }
        r->end_display();
    }
}

void RazidaZO::SetWireFrame(bool on)
{
    if (render_handler* handler = get_render_handler())
        handler->set_wire_frame(on);
}

void RazidaZO::Load(const char* path)
{
    if (!get_glyph_provider())
        create_glyph_provider();
    m_player = new player();
    // The owner is set before the file is loaded, so a command the movie raises while loading
    // already finds its host.
    m_player->set_userdata(this);
    if (path) {
        const char* sep = nullptr;
        for (const char* p = path; *p; ++p)
            if (*p == '/' || *p == '\\')
                sep = p;
        if (sep) {
            kx_string dir(path);
            // Keeps the path up to and including the last separator of either kind: in
            // "menus/main.swf" the separator is at index 5, so the length becomes 6 and the
            // directory is "menus/". A bare file name sets no work directory.
            dir.resize(static_cast<int>(sep - path + 1));
            m_player->set_workdir(dir.c_str());
        }
    }
    m_root = path ? m_player->load_file(path) : smart_ptr<root>();
    // Lookups start from the new root movie, or from null when loading failed. The index holds raw
    // character pointers, so entries from a previous movie must not survive.
    m_context = GetFlashRoot();
    m_searchIndex.Clear();
    if (!m_root.get_ptr())
        log_msg("RazidaZO::Load: cannot load '%s'\n", path ? path : "(null)");
}

void RazidaZO::Unload()
{
    if (render_handler* handler = get_render_handler())
        handler->reset();
    // The index, the found list and the context hold plain pointers that keep nothing alive, so
    // they are reset together with the movie. Setting the count to 0 is enough for the list,
    // because GetFound checks it.
    m_searchIndex.Clear();
    m_foundCount = 0;
    m_root = nullptr;
    m_player = nullptr;
    m_context = nullptr;
    ReleasePointers();
    // ReleasePointers leaves the cursor clips alone, as it also serves while the movie stays
    // loaded. They are dropped here because they would otherwise keep characters of the unloaded
    // movie alive.
    for (Controller& c : m_controllers)
        c.m_cursorClip = nullptr;
}

void RazidaZO::ReleasePointers()
{
    for (Controller& c : m_controllers) {
        c.m_focus = nullptr;
        c.m_hover = nullptr;
        c.m_pendingClick = nullptr;
        c.m_bDragging = false;
    }
}

void RazidaZO::Update(int dt, bool catchUp)
{
    // Scripts run during the advance can reach the listener, and through it Unload. The extra
    // reference keeps the root alive until advance returns, even if m_root is cleared meanwhile.
    smart_ptr<root> hold(m_root);
    if (!hold.get_ptr())
        return;
    // The player counts in seconds: a dt of 33 ms becomes 0.033. Pending clicks are looked at
    // afterwards, so a release animation that ends in this step is noticed in the same update.
    hold->advance(static_cast<float>(dt) / 1000.0f, catchUp);
    UpdatePendingClicks();
}

void RazidaZO::Render()
{
    if (m_root.get_ptr())
        m_root->display();
}

void RazidaZO::BeginDisplay()
{
    if (m_root.get_ptr())
        m_root->begin_display();
}

void RazidaZO::EndDisplay()
{
    if (m_root.get_ptr())
        m_root->end_display();
}

void RazidaZO::SetViewport(int x, int y, int width, int height)
{
    if (m_root.get_ptr())
        m_root->set_display_viewport(x, y, width, height);
}

void RazidaZO::SetBounds(int x, int y, int width, int height)
{
    if (m_root.get_ptr())
        m_root->set_display_bounds(x, y, width, height);
}

void RazidaZO::SetOrientation(kxswf::orientation_mode mode)
{
    // The render handler is shared, so the mode is not confined to this instance's movie.
    if (render_handler* handler = get_render_handler())
        handler->set_orientation(mode);
}

void RazidaZO::SetTextBufferingEnabled(bool on)
{
    if (m_root.get_ptr())
        m_root->set_text_buffering(on);
}

character* RazidaZO::GetFlashRoot() const
{
    return m_root.get_ptr() ? m_root->get_root_movie() : nullptr;
}

bool RazidaZO::RegisterDisplayCallback(const char* path, void (*callback)(render_state&, void*), void* userData)
{
    character* c = Find(path);
    if (!c)
        return false;
    c->set_display_callback(callback, userData);
    return true;
}

// Replaces the sprite at the path with a bitmap made from the texture and returns what replace_me
// gives. Null means that the path, the texture, the render handler or the bitmap was missing, or
// that the character is not a sprite.
character* RazidaZO::SetTexture(const char* path, vdr::video::ITexture* texture)
{
    character* c = Find(path);
    if (!c || !texture)
        return nullptr;
    // The smart pointers own the new objects from the start, so the early returns below release
    // them.
    smart_ptr<bitmap_info> bi(get_render_handler() ? get_render_handler()->create_bitmap_info_texture(texture)
                                                   : nullptr);
    if (!bi.get_ptr())
        return nullptr;
    smart_ptr<bitmap_character> def(new bitmap_character(c->get_player(), bi.get_ptr()));
    if (!c->is(AS_SPRITE))
        return nullptr;
    return static_cast<sprite_instance*>(c)->replace_me(def.get_ptr());
}
