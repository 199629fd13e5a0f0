// The game's handle on one loaded menu movie: its player and root, the clip
// lookups start from, named-instance lookup and manipulation, and the touch
// input the menus feed it (hit tests, focus, button animations, events).
#ifndef QBX_RAZIDAZO_H_INCLUDED
#define QBX_RAZIDAZO_H_INCLUDED

#include <cstdarg>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "as_value.h"
#include "container.h"
#include "geometry.h"
#include "kx_display.h"
#include "kx_string.h"
#include "render_handler.h"
#include "smart_ptr.h"

namespace vdr
{
namespace video
{
class IVideoDriver;
class ITexture;
} // namespace video
} // namespace vdr

namespace kxswf
{
class character;
class player;
class root;
} // namespace kxswf

class RazidaZO
{
public:
    enum
    {
        MAX_FOUND = 2048,
        MAX_CONTROLLERS = 4,
        PATH_SIZE = 256,
        MAX_PATH_NAMES = 32
    };

    // Bits of CollectCharacters' filter.
    enum
    {
        FILTER_VISIBLE = 1,
        FILTER_ENABLED = 2,
        FILTER_NAMED = 4
    };

    // Bits of the input behaviour.
    enum
    {
        INPUT_STICKY_FOCUS = 1,
        INPUT_HIT_FROM_ROOT = 4
    };

    struct InitializationParameters
    {
        vdr::video::IVideoDriver* m_pVideoDriver = nullptr;
        vdr::video::ITexture* (*m_textureLoader)(const char* name, int width, int height) = nullptr;
        int m_glyphCacheWidth = 0;
        int m_glyphCacheHeight = 0;
        int m_bitmapGlyphCacheWidth = 0;
        int m_bitmapGlyphCacheHeight = 0;
        bool m_bPreloadFonts = true;
    };

    //! One pointer sample in screen pixels.
    struct Cursor
    {
        float m_x = 0.f;
        float m_y = 0.f;
        float m_angle = 0.f;
        int m_pressed = 0;
    };

    struct Controller
    {
        Cursor m_lastCursor;
        kxswf::smart_ptr<kxswf::character> m_focus;
        kxswf::smart_ptr<kxswf::character> m_hover;
        kxswf::smart_ptr<kxswf::character> m_cursorClip;
        kxswf::smart_ptr<kxswf::character> m_pendingClick;
        bool m_bEnabled = true;
        bool m_bDragging = false;
    };

    struct Event
    {
        enum
        {
            EVENT_FOCUS_IN = 0,
            EVENT_FOCUS_OUT = 1,
            EVENT_CLICKED = 2,
            EVENT_CONTROLLER = 3,
            EVENT_PRESS = 4,
            EVENT_DRAG = 5,
            EVENT_RELEASE = 6,
            EVENT_RELEASE_OUTSIDE = 7,
            EVENT_ROLL_OVER = 8,
            EVENT_ROLL_OUT = 9
        };

        Event(kxswf::character* c, int type, int controller);

        //! The character's dotted path, made once and cached.
        const char* GetCharacterPath();

        kxswf::character* m_character;
        const char* m_name;
        int m_type;
        float m_x = 0.f;
        float m_y = 0.f;
        float m_unused = 0.f;
        int m_pressed = 0;
        int m_keys = 0;
        int m_controller;
        bool m_bHandled = false;
        char m_path[PATH_SIZE];
    };

    class EventListener
    {
    public:
        virtual void OnEvent(Event& e) = 0;
        virtual void OnFSCommand(const char* command, const char* argument) = 0;
        virtual bool CanHandleEvent(Event& e)
        {
            (void)e;
            return true;
        }

    protected:
        ~EventListener() {}
    };

    //! Named characters of the context by name, with their dotted paths.
    class SearchIndex
    {
    public:
        struct Entry
        {
            kxswf::character* m_character;
            char m_path[PATH_SIZE];
        };

        SearchIndex() = default;
        ~SearchIndex();
        void Init(RazidaZO* owner);
        kxswf::character* Find(const char* path) const;
        void Clear();

    private:
        SearchIndex(const SearchIndex&) = delete;
        SearchIndex& operator=(const SearchIndex&) = delete;

        std::unordered_map<std::string, std::vector<Entry>> m_table;
    };

    RazidaZO();
    virtual ~RazidaZO();

    // Player set-up for the game, once per run of the menus.
    static bool Initialize(InitializationParameters& parameters);
    static bool Initialize(vdr::video::IVideoDriver* videoDriver);
    static void InitializeGlyphTextureCache(int width, int height);
    static void Finalize();
    static bool IsInitialized() { return s_initialized; }
    static void ForceTexturesToVRAM(bool draw);
    static void SetWireFrame(bool on);
    static void ClearFonts();
    //! Every live instance in construction order.
    static kxswf::array<RazidaZO*>& Instances();
    //! Where the player's text engine finds the font files the movies name.
    static void SetFontFileCallback(bool (*callback)(const char* name, bool bold, bool italic, char* out, int size));
    //! Called with every text a screen hands a field (SetText and the
    //! formatted forms), before the field takes it; null for none. For
    //! tools that follow what the game shows.
    typedef void (*TextObserver)(kxswf::character* field, const char* text, bool html);
    static void SetTextObserver(TextObserver observer) { s_textObserver = observer; }

    // What the screens read and set on a character they were handed.
    //! Its instance name, "" for none.
    static const char* NameOf(kxswf::character* c);
    //! Sets a member of a sprite; nothing for null or another kind of character.
    static void SetSpriteMember(kxswf::character* c, const char* name, const kxswf::as_value& value);
    //! A point of the character's own space (twips) in the world (twips).
    static kxswf::point LocalToWorld(kxswf::character* c, const kxswf::point& local);

    void Load(const char* path);
    virtual void Unload();
    virtual void Update(int dt, bool catchUp);
    //! Draws the filtered clips of the movie into the filter engine's cache
    //! before the movie is displayed, when there is an engine.
    void PreRender();
    void Render();
    void BeginDisplay();
    void EndDisplay();
    void SetViewport(int x, int y, int width, int height);
    void SetBounds(int x, int y, int width, int height);
    void SetOrientation(kxswf::orientation_mode mode);
    void SetTextBufferingEnabled(bool on);
    kxswf::root* GetRoot() const { return m_root.get_ptr(); }
    kxswf::character* GetFlashRoot() const;
    kxswf::player* GetPlayer() const { return m_player.get_ptr(); }
    kxswf::character* GetContext() const { return m_context; }
    void SetContext(kxswf::character* c) { m_context = c; }
    bool RegisterDisplayCallback(const char* path, void (*callback)(kxswf::render_state&, void*), void* userData);
    kxswf::character* SetTexture(const char* path, vdr::video::ITexture* texture);

    // Lookup.
    void CollectCharacters(kxswf::character* start, const char* pattern, int filterBits);
    kxswf::character** FindCharacters(kxswf::character* start, const char* pattern, int filterBits);
    kxswf::character* Find(const char* path, kxswf::character* start);
    kxswf::character* Find(const char* path);
    int GetFoundCount() const { return m_foundCount; }
    kxswf::character* GetFound(int i) const { return i >= 0 && i < m_foundCount ? m_found[i] : nullptr; }
    SearchIndex& GetSearchIndex();
    void TraceHierarchy(kxswf::character* c, int flags, int depth);
    void DBG_TraceContextInformation(kxswf::character* c);

    // Character operations; a null character or a path that finds nothing
    // does nothing.
    const char* GetText(kxswf::character* c);
    const char* GetText(const char* path);
    void SetText(kxswf::character* c, const char* text, bool html = false);
    void SetText(const char* path, const char* text, bool html = false);
    void FormatText(kxswf::character* c, const char* format, ...) __attribute__((format(printf, 3, 4)));
    void FormatText(const char* path, const char* format, ...) __attribute__((format(printf, 3, 4)));
    void FormatHTML(kxswf::character* c, const char* format, ...) __attribute__((format(printf, 3, 4)));
    void FormatHTML(const char* path, const char* format, ...) __attribute__((format(printf, 3, 4)));
    bool GotoFrame(kxswf::character* c, const char* label, bool play);
    bool GotoFrame(const char* path, const char* label, bool play);
    bool GotoFrame(kxswf::character* c, int frame, bool play);
    bool GotoFrame(const char* path, int frame, bool play);
    int GetFrameCount(kxswf::character* c);
    int GetFrameCount(const char* path);
    bool IsAnimOver(kxswf::character* c);
    bool IsAnimOver(const char* path);
    bool PlayAnim(kxswf::character* c, const char* label, int unused = 0);
    bool PlayAnim(const char* path, const char* label, int unused = 0);
    void SetVisible(const char* path, bool visible);
    void SetEnabled(kxswf::character* c, bool enabled);
    void SetEnabled(const char* path, bool enabled);
    float GetAlpha(kxswf::character* c);
    void SetAlpha(const char* path, float alpha);
    void SetColorTransform(kxswf::character* c, uint32_t multiply, uint32_t add);
    void SetColorTransform(const char* path, uint32_t multiply, uint32_t add);
    void SetColorFilter(kxswf::character* c, int index, uint32_t colour);
    void SetColorFilter(const char* path, int index, uint32_t colour);
    void SetPosition(kxswf::character* c, float x, float y);
    void SetPosition(const char* path, float x, float y);
    void SetPositionOnly(kxswf::character* c, float x, float y);
    void SetMember(const char* path, const char* name, const kxswf::as_value& value);
    void SetMember(const char* path, const char* name, int value);
    void SetMember(const char* path, const char* name, const char* value);
    void SetLocalVariable(const char* path, const char* name, const kxswf::as_value& value);
    bool InvokeASCallback(kxswf::character* c, const char* function);
    bool InvokeASCallback(const char* path, const char* function);

    // Pointer input.
    void UpdateCursor(const Cursor& cursor, int controller);
    //! A press or a release as it arrives, between frames: the movie sees the
    //! new position with the state before it, so that a press and its release
    //! within one frame both reach what lies under the pointer.
    void TouchEvent(float x, float y, bool pressed, int controller);
    void UpdateInput(int keys, int controller);
    void SetFocus(kxswf::character* c, int controller);
    void SetFocus(const char* path, int controller);
    kxswf::character* GetFocus(int controller) const;
    void SendEvent(Event& e);
    void SetCursor(const char* path, int controller);
    void SetControllerEnabled(int controller, bool enabled);
    void SetInputBehavior(int bits) { m_inputBehavior = bits; }
    int GetInputBehavior() const { return m_inputBehavior; }
    void SetEventListener(EventListener* listener) { m_pListener = listener; }
    EventListener* GetEventListener() const { return m_pListener; }
    void FSCommand(const char* command, const char* argument);
    const Controller& GetController(int i) const { return m_controllers[i]; }
    //! True when any controller waits for a button's release animation.
    bool HasPendingClick() const;
    //! Forgets every controller's focus, hover, pending click and drag: the
    //! screens they point into are going. A click still pending on a screen
    //! that closed would otherwise block the controller for good once the
    //! screen is hidden (a hidden clip never reaches its stop).
    void ReleasePointers();
    //! What takes a touch at the screen point now, as UpdateCursor hit-tests
    //! it: the topmost character there, or the first clip above it that
    //! takes input (an enabled button, a clip with button handlers); null for
    //! none.
    kxswf::character* TouchTargetAt(float x, float y) const;
    void GetLocalPosition(kxswf::character* c, float x, float y, float* outX, float* outY);
    static bool CanHandleMouseEvent(kxswf::character* c);
    static bool sprite_can_handle_mouse_event_callback(kxswf::character* c);

    // Glyphs.
    int PreloadGlyphs(const uint16_t* codes, int count, const char* font, int size, bool bold, bool italic);
    int PreloadGlyphs(const char* utf8, const char* font, int size, bool bold, bool italic);
    bool PreloadGlyphs();

protected:
    //! A screen point in movie pixels, over the display bounds.
    void ScreenToMovie(float x, float y, float* outX, float* outY) const;
    //! TouchTargetAt of a point in movie pixels.
    kxswf::character* TouchTargetInMovie(float mx, float my) const;
    //! Sends the clicked events of finished release animations.
    void UpdatePendingClicks();
    void SetFormatted(kxswf::character* c, bool html, const char* format, va_list args);

    kxswf::character* m_found[MAX_FOUND];
    int m_foundCount;
    SearchIndex m_searchIndex;
    kxswf::smart_ptr<kxswf::player> m_player;
    kxswf::smart_ptr<kxswf::root> m_root;
    kxswf::character* m_context;
    Controller m_controllers[MAX_CONTROLLERS];
    int m_inputBehavior;
    EventListener* m_pListener;

    static bool s_initialized;
    static TextObserver s_textObserver;

private:
    RazidaZO(const RazidaZO&) = delete;
    RazidaZO& operator=(const RazidaZO&) = delete;
};

//! The dotted path of a character's named ancestors (itself included),
//! outermost first; cut at the buffer's size and at 32 names.
void RazidaZOCharacterPath(kxswf::character* c, char* out, int size);

#endif
