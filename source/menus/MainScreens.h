// The top of the front-end menus: the main menu with quick play and the
// feed line, the game modes, information, about, help tips and the yes/no
// question.
#ifndef QBX_MAIN_SCREENS_H_INCLUDED
#define QBX_MAIN_SCREENS_H_INCLUDED

#include <mutex>
#include <string>
#include <vector>

#include "AbstractMenu.h"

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

class MainMenu : public AbstractMenu
{
public:
    using AbstractMenu::AbstractMenu;
    void Show() override;
    void Update() override;
    void OnFSCommand(const char* command, const char* argument) override;

    //! Body of the feed worker: fetches the feed text for the main thread.
    static int GetRSSFeedWrapper(void* screen);
    //! Fetches the feed; there is no feed source, so the text stays empty.
    static void GetRSSFeed(std::string& feed);
    //! The feed line's steps, shared with the settings hub.
    static void UpdateFeedLine(AbstractMenu* screen);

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

#endif
