/*
 * Fills the front-end screens' text fields from string ids and answers the button commands that
 * the movie sends. A command that a screen does not treat itself goes on to
 * AbstractMenu::OnFSCommand. Screens talk to each other through their shared GSMenu owner: a
 * screen writes flags, texts or the confirmation actions there, and the next one reads them when
 * shown or answered. The feed line is the one part with a second thread: the worker leaves its
 * text under a lock and raises an atomic flag, and the main thread polls that flag from Update.
 */
#include "MainScreens.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/program/AppPath.h"
#include "GSMenu.h"
#include "match/GameplayManager.h"
#include "IVideoDriver.h"
#include "ITexture.h"
#include "PDL.h"
#include "PlainFile.h"
#include "career/SaveGame.h"
#include "presentation/SceneHelper.h"
#include "career/Season.h"
#include "kx_display.h"
#include "Audio/SoundIds.h"

const char* const SOCIAL_LINK = "http://redirect.qbx.invalid/redir/?from=QBX&op=HANDHELD&game=QBX&t=twitter";

std::string MainMenu::m_RssFeed;
std::mutex MainMenu::s_feedLock;
std::atomic<bool> MainMenu::s_feedDone{false};

namespace
{
const char* const VERSION = "1.0.5";

// The cast is unchecked, so a screen that calls this must have been built with a GSMenu as its
// owner.
GSMenu* owner(AbstractMenu* screen)
{
    return static_cast<GSMenu*>(screen->m_pOwner);
}

GameSettings& settings()
{
    return GameplayManager::GetInstance()->m_settings;
}

// A null first string matches nothing, so commands and arguments may be null; the second must be a
// real string.
bool is(const char* a, const char* b)
{
    return a && std::strcmp(a, b) == 0;
}
} // namespace

// Main menu.

void MainMenu::Show()
{
    static const char* const fields[] = {"MenuTitle.text", "btnQuickplay.text", "btnGameType.text", "btnSettings.text",
                                         "RssFeed1.value.text"};
    // Ids pair with the fields above by position, and the count given to StandardShow must match
    // both arrays.
    static const int32_t ids[] = {78, 3, 5, 32, -1};
    owner(this)->ActivateNormalMode();
    StandardShow(fields, ids, 5);
}

void FeedThread::Start(AbstractMenu* screen)
{
    // Assigning to a std::thread that is still joinable ends the program, so the old worker is
    // joined first; the caller blocks until it is done.
    Join();
    m_thread = std::thread(&MainMenu::GetRSSFeedWrapper, screen);
}

void FeedThread::Join()
{
    // Joining an empty std::thread throws. After a join the thread is no longer joinable, so
    // repeated calls do nothing.
    if (m_thread.joinable())
        m_thread.join();
}

void MainMenu::Update()
{
    UpdateFeedLine(this, m_feedThread);
}

// Runs one step per call: 0 starts the worker, 1 waits for its flag, 2 clears the field, 3 rests.
// Switching the feed off returns to 0, so switching it on again starts a new fetch. An empty
// result leaves the step at 1 with the flag already consumed, and the line stays blank until then.
void MainMenu::UpdateFeedLine(AbstractMenu* screen, FeedThread& worker)
{
    RazidaZO* menu = screen->m_pMenu;
    if (!settings().rssFeedOn) {
        menu->SetText("RssFeed1.value.text", "");
        m_FeedStep.store(0);
        return;
    }
    const int step = m_FeedStep.load();
    if (step == 0) {
        m_FeedStep.store(1);
        // Cleared before the start, not after it: a quick worker could otherwise have its signal
        // wiped and step 1 would wait for good.
        s_feedDone.store(false);
        worker.Start(screen);
    } else if (step == 1 && s_feedDone.exchange(false)) {
        // The worker's result, applied here: the movie is the main thread's.
        bool empty;
        {
            std::lock_guard<std::mutex> lock(s_feedLock);
            empty = m_RssFeed.empty();
        }
        if (empty) {
            menu->SetText("RssFeed1.value.text", "");
        } else {
            menu->SetMember("RssFeed1", "_x", 240);
            m_FeedStep.store(2);
        }
    } else if (step == 2) {
        menu->SetText("RssFeed1.value.text", "");
        m_FeedStep.store(3);
    }
}

int MainMenu::GetRSSFeedWrapper(void*)
{
    std::string feed;
    // The fetch fills a local string without the lock, so a slow one would not hold up the main
    // thread.
    GetRSSFeed(feed);
    {
        std::lock_guard<std::mutex> lock(s_feedLock);
        m_RssFeed = feed;
    }
    // Raised last, so that a main thread that sees the flag finds the text already stored.
    s_feedDone.store(true);
    return 0;
}

void MainMenu::GetRSSFeed(std::string& feed)
{
    feed.clear();
}

void MainMenu::OnFSCommand(const char* command, const char* argument)
{
    if (is(command, "StartGame")) {
        PlayMenuSound(SoundId::MENU_SELECT);
        int home = settings().favoriteTeam;
        // A favorite outside 0 to 31 falls back to team 0.
        if (home < 0 || home > 31)
            home = 0;
        // Draws again until the teams differ: with home 5, a random 37 gives 37 % 32 = 5 and is
        // rejected.
        int away = std::rand() % 32;
        while (away == home)
            away = std::rand() % 32;
        GameplayManager::GetInstance()->SetGameParameters(home, away, 7, home, GameplayManager::MODE_SINGLE);
        // Only a request to the owner; the match parameters have to be set before it.
        owner(this)->m_bStartGame = true;
    } else if (is(command, "StartTwitter")) {
        PlayMenuSound(SoundId::MENU_SELECT);
        PDL_LaunchBrowser(SOCIAL_LINK);
    } else if (is(command, "StartZUP")) {
        PlayMenuSound(SoundId::MENU_SELECT);
    } else {
        AbstractMenu::OnFSCommand(command, argument);
    }
}

// Game modes.

void GameModeMenu::Show()
{
    static const char* const fields[] = {"MenuTitle.text", "btnExhibition.text", "btnSeason.text", "btnPlayoffs.text"};
    static const int32_t ids[] = {79, 8, 9, 10};
    owner(this)->ActivateNormalMode();
    StandardShow(fields, ids, 4);
    m_pMenu->SetText("RssFeed1.value.text", "");
}

// Season and playoffs lead to team selection when no save exists, and a null save service counts
// as no save. With a save the command falls through to the ordinary push of the competition's own
// menu.
void GameModeMenu::OnFSCommand(const char* command, const char* argument)
{
    GSMenu* s = owner(this);
    SaveGame* saves = SaveGame::Service();
    if (is(command, "PushMenu") && is(argument, "SeasonMenu") && !(saves && saves->IsSeasonExist())) {
        s->ActivateSeasonMode();
        s->m_bNewCompetition = true;
        PushMenuWithSound("TeamSelectionMenu", true);
        return;
    }
    if (is(command, "PushMenu") && is(argument, "PlayoffsMenu") && !(saves && saves->IsPlayoffExist())) {
        s->ActivatePlayoffMode();
        s->m_bNewCompetition = true;
        PushMenuWithSound("TeamSelectionMenu", true);
        return;
    }
    if (is(command, "PushMenu")) {
        // Clears what an earlier visit to team selection may have left set; the plain team
        // selection likewise returns to normal mode.
        s->m_bNewCompetition = false;
        if (is(argument, "TeamSelectionMenu"))
            s->ActivateNormalMode();
    }
    AbstractMenu::OnFSCommand(command, argument);
}

// Information.

void InfoMenu::Show()
{
    static const char* const fields[] = {"MenuTitle.text", "btnSettings.text", "btnHelp.text", "btnAbout.text",
                                         "btnTwitter.text"};
    static const int32_t ids[] = {141, 32, 33, 31, 7};
    StandardShow(fields, ids, 5);
}

void InfoMenu::OnFSCommand(const char* command, const char* argument)
{
    if (is(command, "StartTwitter")) {
        PlayMenuSound(SoundId::MENU_SELECT);
        PDL_LaunchBrowser(SOCIAL_LINK);
    } else {
        AbstractMenu::OnFSCommand(command, argument);
    }
}

// About.

AboutMenu::AboutMenu(const char* name, StateBase* owner) : AbstractMenu(name, owner)
{
    // The template is read once, here. If it cannot be opened, m_lines stays empty and Show leaves
    // the movie's text alone.
    char path[APP_PATH_SIZE + 32];
    std::snprintf(path, sizeof path, "%s%s", g_appPath, "about-template.txt");
    std::FILE* f = QBXPlain_OpenStream(path, nullptr, 0);
    if (!f)
        return;
    for (int i = 0; i < 13; ++i)
        m_lines.push_back("\n");
    char line[LINE_SIZE];
    // Newlines are kept and longer lines arrive in pieces of up to 127 characters, so joining the
    // pieces restores the text. A 200-character line with its newline becomes 127 + 74 and counts
    // twice in m_lineCount, which also includes the 13 blank lines.
    while (std::fgets(line, sizeof line, f))
        m_lines.push_back(line);
    std::fclose(f);
    m_lineCount = static_cast<int>(m_lines.size());
}

void AboutMenu::Show()
{
    const char* current = m_pMenu->GetText(Path("text"));
    // A field of 640 characters or more counts as already built and is left as it is; a shorter
    // one is filled again from the same lines.
    if (current && std::strlen(current) < BUILT_LENGTH && !m_lines.empty()) {
        std::string text;
        for (const std::string& l : m_lines)
            text += l;
        // The version goes in literally: the template is no format string.
        const std::size_t at = text.find("%s");
        if (at != std::string::npos)
            text.replace(at, 2, VERSION);
        m_pMenu->SetText(Path("text"), text.c_str());
    }
    m_pMenu->PreloadGlyphs();
    m_pMenu->PlayAnim(m_pMenu->Find("template"), "show");
}

// Help tips.

HelpMenu::HelpMenu(const char* name, StateBase* owner) : AbstractMenu(name, owner)
{
    LoadTip();
}

HelpMenu::~HelpMenu()
{
    DropTip();
}

void HelpMenu::DropTip()
{
    if (m_pTip && m_pDriver)
        m_pDriver->removeTexture(m_pTip);
    // Nulled so that a second drop does nothing and no later draw is handed a removed texture.
    m_pTip = nullptr;
}

// Overwrites m_pTip without releasing it, so DropTip must come first. File numbers start at 0
// while the counter starts at 1: index 0 loads loading_tip00.png and shows 1/32.
void HelpMenu::LoadTip()
{
    if (!m_pDriver)
        return;
    char name[32];
    std::snprintf(name, sizeof name, "loading_tip%02d.png", m_tipIndex);
    m_pTip = m_pDriver->getTexture(name);
    if (m_pTip)
        SceneHelper::SetMinMagFilters(m_pTip, static_cast<vdr::video::E_TEXTURE_FILTER_TYPE>(0),
                                      static_cast<vdr::video::E_TEXTURE_FILTER_TYPE>(0));
}

void HelpMenu::SetCounter()
{
    m_pMenu->FormatText("counter", "%d/%d", m_tipIndex + 1, static_cast<int>(TIP_COUNT));
}

void HelpMenu::Show()
{
    DropTip();
    m_tipIndex = 0;
    LoadTip();
    SetCounter();
    m_pMenu->PreloadGlyphs();
    m_pMenu->PlayAnim(m_pMenu->Find("template"), "show");
}

void HelpMenu::OnFSCommand(const char* command, const char* argument)
{
    if (is(command, "Previous") || is(command, "Next")) {
        DropTip();
        // Going back adds 31 instead of subtracting 1, so the remainder never sees a negative
        // number: 0 goes back to 31, and 31 goes forward to 0.
        m_tipIndex = (m_tipIndex + (is(command, "Next") ? 1 : TIP_COUNT - 1)) % TIP_COUNT;
        LoadTip();
        SetCounter();
        return;
    }
    AbstractMenu::OnFSCommand(command, argument);
    SetCounter();
}

void HelpMenu::RegisterDisplayCallback()
{
    // The movie hands this pointer back to Callback, so the screen must stay alive as long as the
    // movie can draw the clip.
    m_pMenu->RegisterDisplayCallback("HelpMenu.tip", &HelpMenu::Callback, this);
}

void HelpMenu::Callback(kxswf::render_state&, void* screen)
{
    HelpMenu* self = static_cast<HelpMenu*>(screen);
    DrawFullScreenPicture(self->m_pDriver, self->m_pTip);
}

// Confirmation.

void ConfirmationMenu::Show()
{
    m_pMenu->SetText("MenuTitle.text", "");
    m_pMenu->SetText("Question.text", owner(this)->m_confirmText);
    m_pMenu->SetText("btnYes.text", MenuText(69));
    m_pMenu->SetText("btnNo.text", MenuText(70));
    m_pMenu->PreloadGlyphs();
    m_pMenu->PlayAnim(m_pMenu->Find("template"), "show");
}

void ConfirmationMenu::OnFSCommand(const char* command, const char* argument)
{
    if (is(command, "Yes"))
        Answer(true);
    else if (is(command, "No"))
        Answer(false);
    else
        AbstractMenu::OnFSCommand(command, argument);
}

// Two screens are popped before anything is pushed, so a follow-up menu lands on what lay beneath
// both. The action lives in the owner, not in this screen, and remains usable after the pops.
void ConfirmationMenu::Answer(bool yes)
{
    GSMenu* s = owner(this);
    ConfirmAction& a = yes ? s->m_confirmYes : s->m_confirmNo;
    s->m_bConfirmAnswer = yes;
    Menu()->PopMenu(false);
    Menu()->PopMenu(false);
    if (a.bPushMenu) {
        // Ends the name inside its array even if whoever filled it used every character.
        a.menuName[sizeof a.menuName - 1] = '\0';
        PushMenuWithSound(a.menuName, yes);
    }
    if (a.callback) {
        void (*callback)(void*) = a.callback;
        // Cleared before the call, so it runs once, and a callback that sets up another question
        // does not have its new callback erased.
        a.callback = nullptr;
        callback(a.userData);
    }
}

// Notice.

void NoticeMenu::Show()
{
    m_pMenu->SetText("Message.text", owner(this)->m_noticeText);
    m_pMenu->SetText("btnOk.text", MenuText(0));
    m_pMenu->PreloadGlyphs();
    m_pMenu->PlayAnim(m_pMenu->Find("template"), "show");
}

void ShowNotice(AbstractMenu* over, int32_t textId)
{
    GSMenu* fe = owner(over);
    // Copied before the push because NoticeMenu::Show reads it from the owner. Text beyond the
    // buffer is cut, and the "%s" keeps percent signs in it literal.
    std::snprintf(fe->m_noticeText, sizeof fe->m_noticeText, "%s", MenuText(textId));
    over->PushMenuWithSound("NoticeMenu", false);
}
