// The top of the front-end menus: the main menu with quick play and the
// feed line, the game modes, information, about, help tips and the yes/no
// question.
#ifndef QBX_MAIN_SCREENS_H_INCLUDED
#define QBX_MAIN_SCREENS_H_INCLUDED

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "menulayer/AbstractMenu.h"

class GSMenu;
namespace vdr
{
namespace video
{
class ITexture;
} // namespace video
} // namespace vdr
namespace kxswf
{
struct render_state;
} // namespace kxswf

//! The address the social-network buttons open.
extern const char* const SOCIAL_LINK;

//! The feed worker's thread, held by the screen that started it: a new worker
//! waits for the previous one, and the screen's destruction waits for its
//! worker, so that no worker outlives the screen or the front end.
class FeedThread
{
public:
    FeedThread() = default;
    ~FeedThread() { Join(); }
    FeedThread(const FeedThread&) = delete;
    FeedThread& operator=(const FeedThread&) = delete;

    //! Runs the worker body for the screen, after the previous worker has ended.
    void Start(AbstractMenu* screen);
    void Join();
    bool Running() const { return m_thread.joinable(); }

private:
    std::thread m_thread;
};

class MainMenu : public AbstractMenu
{
public:
    using AbstractMenu::AbstractMenu;
    void Show() override;
    void Update() override;
    void OnFSCommand(const char* command, const char* argument) override;

    //! Body of the feed worker: fetches the feed text for the main thread.
    //! It touches neither the movie nor the settings: the main thread started
    //! it with the switch on and applies its result.
    static int GetRSSFeedWrapper(void* screen);
    //! Fetches the feed; there is no feed source, so the text stays empty.
    static void GetRSSFeed(std::string& feed);
    //! The feed line's steps, shared with the settings hub; the worker runs on
    //! the screen's own thread holder.
    static void UpdateFeedLine(AbstractMenu* screen, FeedThread& worker);

    FeedThread m_feedThread;

    //! The fetched feed text, written by the worker under the lock.
    static std::string m_RssFeed;
    static std::mutex s_feedLock;
    //! Set by the worker when its fetch is over; the main thread applies it.
    static std::atomic<bool> s_feedDone;
};

class GameModeMenu : public AbstractMenu
{
public:
    using AbstractMenu::AbstractMenu;
    void Show() override;
    void OnFSCommand(const char* command, const char* argument) override;
};

class InfoMenu : public AbstractMenu
{
public:
    using AbstractMenu::AbstractMenu;
    void Show() override;
    void OnFSCommand(const char* command, const char* argument) override;
};

class AboutMenu : public AbstractMenu
{
public:
    enum
    {
        LINE_SIZE = 128,
        BUILT_LENGTH = 640
    };
    AboutMenu(const char* name, StateBase* owner);
    void Show() override;

    std::vector<std::string> m_lines;
    int m_lineCount = 0;
};

class HelpMenu : public AbstractMenu
{
public:
    enum
    {
        TIP_COUNT = 32
    };
    HelpMenu(const char* name, StateBase* owner);
    ~HelpMenu() override;
    void Show() override;
    void OnFSCommand(const char* command, const char* argument) override;
    void RegisterDisplayCallback() override;
    static void Callback(kxswf::render_state& state, void* screen);

    vdr::video::ITexture* m_pTip = nullptr;
    int m_tipIndex = 0;

private:
    void DropTip();
    void LoadTip();
    void SetCounter();
};

class ConfirmationMenu : public AbstractMenu
{
public:
    using AbstractMenu::AbstractMenu;
    void Show() override;
    void OnFSCommand(const char* command, const char* argument) override;

private:
    void Answer(bool yes);
};

//! A notice over the screen that asked for it: what went wrong, and OK,
//! which takes the player back to that screen as he left it.
class NoticeMenu : public AbstractMenu
{
public:
    using AbstractMenu::AbstractMenu;
    void Show() override;
};

//! Tells the player, on the notice screen over the given one, the text of the
//! string id.
void ShowNotice(AbstractMenu* over, int32_t textId);

#endif
