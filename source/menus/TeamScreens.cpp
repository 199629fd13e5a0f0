/*
 * Turns touches into a team index and a pixel offset, and shows the teams of the coming game.
 * TeamSelectionMenu passes drags to ScrollingManager; its display callback advances the motion and
 * draws the logos, while Update brings the texts in line with the index. The OK command stores the
 * index in the front end, and in single mode a second round picks the opponent. VsMenu keeps no
 * teams of its own but asks the current competition whenever it needs them. Both menus hold the
 * same sprite slot from constructor to destructor.
 */
#include "TeamScreens.h"

#include <cmath>
#include <cstring>

#include "app/Application.h"
#include "app/EventManager.h"
#include "GSMenu.h"
#include "app/GameEvents.h"
#include "match/GameplayManager.h"
#include "IVideoDriver.h"
#include "career/Playoff.h"
#include "career/Season.h"
#include "career/SeasonRecords.h"
#include "Audio/SoundIds.h"
#include "data/SpriteAnim.h"
#include "data/SpriteManager.h"
#include "data/StringManager.h"
#include "data/TeamStatInfo.h"
#include "app/TouchScreenBase.h"
#include "app/TouchScreenSDL.h"
#include "kx_display.h"

namespace
{
const int SLOT_EXHIBITION_LOGOS = 4;

bool is(const char* a, const char* b)
{
    return a && std::strcmp(a, b) == 0;
}

GSMenu* frontEnd(const AbstractMenu* screen)
{
    return static_cast<GSMenu*>(screen->m_pOwner);
}

// Returns null when the sprite cannot be had. The caller owns the result and gives it back through
// dropLogos, which also releases the slot.
SpriteAnim* grabLogos()
{
    ASprite* sprite = SpriteManager::GetInstance()->Grab(SLOT_EXHIBITION_LOGOS);
    if (!sprite)
        return nullptr;
    SpriteAnim* anim = new SpriteAnim(sprite);
    anim->SetAnim(0, false);
    return anim;
}

void dropLogos(SpriteAnim* anim)
{
    // Null means that the grab failed, so there is nothing to drop and grabs and drops stay
    // paired.
    if (!anim)
        return;
    // The animation was built on the slot's sprite, so it goes before the slot is released.
    delete anim;
    SpriteManager::GetInstance()->Drop(SLOT_EXHIBITION_LOGOS);
}

int wrapTeam(int team)
{
    // The remainder of a negative number is negative in C++, hence the added count: -1 gives 31,
    // and 32 gives 0.
    return ((team % TeamSelectionMenu::TEAM_COUNT) + TeamSelectionMenu::TEAM_COUNT) % TeamSelectionMenu::TEAM_COUNT;
}

const char* shortName(int team)
{
    const TeamStatInfo* info = TeamStatInfos::Get(team);
    return info && info->shortName ? StringManager::ToUpperFirstCharacter(info->shortName) : "";
}
} // namespace

// Scrolling.

void ScrollingManager::MoveEvent(int16_t delta, float factor)
{
    // The strip follows the finger by the full distance; the factor scales only the sample kept
    // for the fling. With a factor of 0.5, a drag of 12 pixels moves the strip 12 and queues 6.
    m_offset += delta;
    AddSpeedToQueue(delta, factor);
    m_bTouching = true;
    m_bScrolling = true;
}

// Keeps the latest m_maxQueue samples, dropping the oldest first.
void ScrollingManager::AddSpeedToQueue(int16_t delta, float factor)
{
    if (static_cast<int>(m_speedQueue.size()) >= m_maxQueue && !m_speedQueue.empty())
        m_speedQueue.pop_front();
    // A sample against the direction of the oldest one discards the queue, so that the two
    // directions do not cancel out in the average. A zero sample never does this.
    if (!m_speedQueue.empty() && m_speedQueue.front() * delta < 0)
        m_speedQueue.clear();
    m_speedQueue.push_back(static_cast<int16_t>(static_cast<int>(static_cast<float>(delta) * factor)));
}

// Works in a fixed order: fix the speed, move the offset, then turn whole items of offset into
// index steps. The speeds are pixels per call, so the pace depends on how often this is called.
int ScrollingManager::ManageScrolling(int& index, int count, int itemSize)
{
    if (m_bTouching) {
        // A finger held still adds a zero on each call, so after ten calls the default queue holds
        // no motion and letting go causes no fling.
        AddSpeedToQueue(0, 1.0f);
    } else if (!m_speedQueue.empty()) {
        float sum = 0.f;
        for (int16_t s : m_speedQueue)
            sum += s;
        // Runs once after release, as the queue is emptied below. Samples 6, 6, 0, 0 average 3 and
        // give a speed of 6; the doubling offsets the factor of 0.5 that onEvent passes.
        m_speed = 2.0f * sum / static_cast<float>(m_speedQueue.size());
        m_speedQueue.clear();
    }
    if (!m_bScrolling)
        return m_offset;
    if (std::fabs(m_speed) > m_maxSpeed) {
        m_speed = std::copysign(m_maxSpeed, m_speed);
    } else if (std::fabs(m_speed) <= m_minSpeed) {
        // A slow strip keeps its direction at the minimum speed, even if that carries it on to the
        // next item. Without a direction it heads for the rest position.
        if (std::fabs(m_speed) > 0.001f)
            m_speed = std::copysign(m_minSpeed, m_speed);
        else
            m_speed = m_offset <= 0 ? m_minSpeed : -m_minSpeed;
        // Rest is reached only at an offset of exactly 0, which the shortened last step below
        // makes possible.
        if (m_offset == 0) {
            m_bScrolling = false;
            m_speed = 0.f;
            return 0;
        }
        if (m_offset > 0 && m_speed < 0) {
            // The last step is cut to the distance left, so the strip does not swing past 0. At
            // the minimum speed of 2, an offset of 5 goes to 3, 1 and 0, and the next call stops
            // the motion.
            m_speed = static_cast<float>(m_offset) < m_minSpeed ? -static_cast<float>(m_offset) : -m_minSpeed;
            m_bScrolling = true;
        } else if (m_offset < 0 && m_speed > 0) {
            m_speed = static_cast<float>(-m_offset) < m_minSpeed ? -static_cast<float>(m_offset) : m_minSpeed;
            m_bScrolling = true;
        }
    }
    // While the finger is down, MoveEvent alone moves the strip.
    if (m_bTouching)
        m_speed = 0.f;
    m_offset = static_cast<int>(static_cast<float>(m_offset) + m_speed);
    // Loses a twentieth per call: from the cap of 30 it takes 53 calls to fall below the minimum
    // of 2.
    m_speed *= 0.95f;
    const int half = itemSize / 2;
    // Brings the offset into the range from -half up to, but not including, half. With items of
    // 176, an offset of 100 becomes -76 and the index drops by one, because moving the strip right
    // brings the left neighbour to the centre. An item size of 0 would make these loops endless.
    if (itemSize > 0) {
        while (m_offset >= half) {
            m_offset -= itemSize;
            --index;
        }
        while (m_offset < -half) {
            m_offset += itemSize;
            ++index;
        }
    }
    if (count > 0) {
        if (index >= count)
            index %= count;
        if (index < 0)
            index = index % count + count;
        // A negative multiple of the count ends up equal to the count above: -32 of 32 gives 32,
        // which must become 0.
        if (index == count)
            index = 0;
    }
    return m_offset;
}

// Team selection.

TeamSelectionMenu::TeamSelectionMenu(const char* name, StateBase* owner)
    : AbstractMenu(name, owner), m_pLogos(grabLogos())
{}

TeamSelectionMenu::~TeamSelectionMenu()
{
    // Detaches before anything is freed, so that no touch event reaches a destroyed receiver.
    Attach(false);
    dropLogos(m_pLogos);
}

void TeamSelectionMenu::Attach(bool on)
{
    AttachTouchEvents(this, on);
}

void TeamSelectionMenu::SetTitleText()
{
    m_pMenu->SetText("MenuTitle.text", MenuText(m_bChoosingOpponent ? 75 : 74));
}

void TeamSelectionMenu::SetSelectionText()
{
    // Writes the wrapped number back, so later readers of m_team get a valid index.
    m_team = wrapTeam(m_team);
    const TeamStatInfo* info = TeamStatInfos::Get(m_team);
    m_pMenu->SetText("TeamTitle", shortName(m_team));
    m_pMenu->FormatText("btnOff.text", MenuFormat(76, "d", "%d"), info ? info->offenceRating : 0);
    m_pMenu->FormatText("btnDef.text", MenuFormat(77, "d", "%d"), info ? info->defenceRating : 0);
}

void TeamSelectionMenu::Show()
{
    SetTitleText();
    // These texts hold the letters and digits that names and ratings may need while the strip
    // moves. They must be in place before PreloadGlyphs and be replaced by the real selection
    // after it.
    m_pMenu->SetText("TeamTitle", "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    m_pMenu->FormatText("btnOff.text", MenuFormat(76, "d", "%d"), 1234567890);
    m_pMenu->FormatText("btnDef.text", MenuFormat(77, "d", "%d"), 1234567890);
    m_pMenu->PreloadGlyphs();
    SetSelectionText();
    m_pMenu->PlayAnim(m_pMenu->Find("template"), "show");
}

void TeamSelectionMenu::Hide()
{
    Attach(false);
}

void TeamSelectionMenu::GotFocus()
{
    Attach(true);
}

void TeamSelectionMenu::LostFocus()
{
    Attach(false);
}

void TeamSelectionMenu::Update()
{
    // The display callback changes m_team as logos pass the centre, so the name and ratings are
    // refreshed here.
    SetSelectionText();
}

void TeamSelectionMenu::ReplayShow()
{
    m_pMenu->GotoFrame(m_name, "show", true);
}

void TeamSelectionMenu::OnFSCommand(const char* command, const char* argument)
{
    GSMenu* fe = frontEnd(this);
    if (is(command, "btnOk")) {
        if (m_bChoosingOpponent) {
            // Second round of a single game: both teams are now known, so the match is set up
            // before the start flag is raised.
            fe->m_opponentTeam = m_team;
            GameplayManager::GetInstance()->SetGameParameters(fe->m_userTeam, fe->m_opponentTeam, 7, fe->m_userTeam,
                                                              GameplayManager::MODE_SINGLE);
            PlayMenuSound(SoundId::MENU_SELECT);
            fe->m_bStartGame = true;
            return;
        }
        fe->m_userTeam = m_team;
        if (fe->m_gameMode == GameplayManager::MODE_SINGLE) {
            // Raised before the replay, because an EnableBtnOk command without "True" that finds
            // it down puts the favourite team back.
            m_bChoosingOpponent = true;
            ReplayShow();
            // The opponent's round starts on the team after the user's, so the two differ at
            // first; team 31 is followed by 0.
            m_team = wrapTeam(m_team + 1);
            m_pMenu->SetText("MenuTitle.text", MenuText(75));
            SetSelectionText();
            // OK stays disabled until the movie sends EnableBtnOk with "True", which stops a
            // second press from passing straight through the new round.
            m_pMenu->SetEnabled(Path("btnOk"), false);
            PlayMenuSound(SoundId::MENU_SELECT);
        } else {
            PlayMenuSound(SoundId::MENU_SELECT);
            // Outside a single game no opponent is picked here, so both fields take the user's
            // team. The settings follow only for a new competition.
            fe->m_opponentTeam = m_team;
            if (fe->m_bNewCompetition)
                PushMenuWithSound("GameSettingsMenu", true);
        }
    } else if (is(command, "EnableBtnOk")) {
        if (is(argument, "True")) {
            m_pMenu->SetEnabled(Path("btnOk"), true);
            return;
        }
        m_pMenu->SetEnabled(Path("btnOk"), false);
        // The favourite team is the starting point for the user's own choice only, not for the
        // opponent's.
        if (fe->m_gameMode == GameplayManager::MODE_SINGLE && !m_bChoosingOpponent)
            m_team = GameplayManager::GetInstance()->m_settings.favoriteTeam;
        SetSelectionText();
    } else if (is(command, "PopMenu")) {
        if (fe->m_gameMode == GameplayManager::MODE_SINGLE) {
            PlayMenuSound(SoundId::MENU_BACK);
            // Going back from the opponent's round returns to the user's team with its earlier
            // choice, and the menu is left only from the first round.
            if (m_bChoosingOpponent) {
                m_bChoosingOpponent = false;
                m_team = fe->m_userTeam;
                SetTitleText();
                SetSelectionText();
                ReplayShow();
            } else {
                m_pMenu->PopMenu();
            }
        } else {
            AbstractMenu::OnFSCommand(command, argument);
        }
        fe->m_bNewCompetition = false;
    } else {
        AbstractMenu::OnFSCommand(command, argument);
    }
}

// With the strip at rest the left crest covers x from 0 to 127 and the right one 352 to 479, both
// at y from 81 to 208. The middle crest and the gaps give 0.
int TeamSelectionMenu::CrestSideAt(int x, int y)
{
    if (y < CREST_TOP || y >= CREST_TOP + CREST_SIZE)
        return 0;
    if (x >= 0 && x < CREST_SIZE)
        return -1;
    if (x >= 2 * ITEM_SIZE && x < 2 * ITEM_SIZE + CREST_SIZE)
        return 1;
    return 0;
}

void TeamSelectionMenu::onEvent(IEvent* event, const EventManager*)
{
    if (!event)
        return;
    if (event->m_id == EV_TOUCH_SCREEN_PRESS) {
        const EvTouchScreenPress* press = static_cast<const EvTouchScreenPress*>(event);
        const bool inStrip = press->m_y <= STRIP_BOTTOM;
        m_scroller.m_bTouching = inStrip && press->m_pressed;
        // A press only starts the record of a possible tap; the decision falls on release.
        if (press->m_pressed) {
            m_bTapInStrip = inStrip;
            m_tapTravel = 0;
            return;
        }
        // A tap on a crest beside the middle one brings its team to the
        // middle, as a drag of one crest would.
        const int side = m_bTapInStrip && m_tapTravel <= TAP_SLOP ? CrestSideAt(press->m_x, press->m_y) : 0;
        m_bTapInStrip = false;
        if (side != 0) {
            m_team = wrapTeam(m_team + side);
            // Clears the drag's remains, including the queued samples, or the next ManageScrolling
            // would turn them into a fling away from the chosen team.
            m_scroller.m_offset = 0;
            m_scroller.m_speed = 0.f;
            m_scroller.m_speedQueue.clear();
            m_scroller.m_bScrolling = false;
            PlayMenuSound(SoundId::MENU_SLIDE);
            SetSelectionText();
        }
    } else if (event->m_id == EV_TOUCH_SCREEN_MOVE) {
        const EvTouchScreenMove* move = static_cast<const EvTouchScreenMove*>(event);
        TouchScreenBase* touch = Application::GetInstance()->m_touchScreen;
        // The row where the touch began decides, so a drag that slides out of the strip still
        // moves it.
        if (touch && touch->m_latchedBeganY <= STRIP_BOTTOM) {
            const int16_t dx = touch->getTouchDisplacement(move->m_touchID).x;
            // Sums distances without their sign: 6 pixels right and 6 back make 12, which is over
            // TAP_SLOP and no tap, though the finger is back where it began. Vertical movement is
            // not counted.
            m_tapTravel += dx < 0 ? -dx : dx;
            m_scroller.MoveEvent(dx, 0.5f);
        }
    }
}

void TeamSelectionMenu::RegisterDisplayCallback()
{
    m_pMenu->RegisterDisplayCallback("TeamSelectionMenu.entry2", &TeamSelectionMenu::CallbackEntry, this);
}

void TeamSelectionMenu::CallbackEntry(kxswf::render_state&, void* screen)
{
    // The pointer must have been registered as a TeamSelectionMenu, since the class has two bases
    // and a pointer to the second may hold another address.
    TeamSelectionMenu* self = static_cast<TeamSelectionMenu*>(screen);
    // Motion advances here and not in Update, and before the check below, so it goes on even when
    // no logos can be drawn.
    const int o = self->m_scroller.ManageScrolling(self->m_team, TEAM_COUNT, ITEM_SIZE);
    if (!self->m_pLogos || !self->m_pDriver)
        return;
    self->m_pDriver->beginScene2D(true);
    // At rest the logos stand at x -176, 0, 176, 352 and 528. The outer two fill the edges when
    // the offset nears half an item in either direction.
    for (int k = -2; k <= 2; ++k) {
        self->m_pLogos->SetAnim(wrapTeam(self->m_team + k), false);
        self->m_pLogos->SetPosition(static_cast<float>(o + ITEM_SIZE + ITEM_SIZE * k), 81.0f);
        self->m_pLogos->Draw();
    }
    self->m_pDriver->endScene2D();
}

// Match-up.

VsMenu::VsMenu(const char* name, StateBase* owner) : AbstractMenu(name, owner), m_pLogo(grabLogos()) {}

VsMenu::~VsMenu()
{
    dropLogos(m_pLogo);
}

namespace
{
// The season's regular weeks: not both week 17 and the playoff under way.
bool regularWeeks(const Season* season)
{
    // A missing season gives false, so a caller may use the pointer once this is true.
    return season && !(season->m_week >= 17 && season->m_inPlayoff);
}

// Null when the mode has no competition at hand. The season comes from the gameplay manager, the
// playoff from the front end.
const ScheduledGame* userGame(const VsMenu* screen)
{
    const GSMenu* fe = frontEnd(screen);
    GameplayManager* gm = GameplayManager::GetInstance();
    if (fe->m_gameMode == GameplayManager::MODE_SEASON && gm->m_pSeason)
        return gm->m_pSeason->GetPlayerGameThisWeek();
    if (fe->m_gameMode == GameplayManager::MODE_PLAYOFF && fe->m_pPlayoff)
        return fe->m_pPlayoff->GetPlayerGameThisRound();
    return nullptr;
}
} // namespace

// Chooses the competition by the same tests as userGame, so the team and the game belong together.
// The -1 makes DrawLogo draw nothing.
int VsMenu::UserTeam() const
{
    const GSMenu* fe = frontEnd(this);
    GameplayManager* gm = GameplayManager::GetInstance();
    if (fe->m_gameMode == GameplayManager::MODE_SEASON && gm->m_pSeason)
        return gm->m_pSeason->m_userTeam;
    if (fe->m_gameMode == GameplayManager::MODE_PLAYOFF && fe->m_pPlayoff)
        return fe->m_pPlayoff->m_userTeam;
    return -1;
}

int VsMenu::OpponentTeam() const
{
    const ScheduledGame* g = userGame(this);
    if (!g)
        return -1;
    // When the user's team plays away, the home team is the opponent.
    return g->home != UserTeam() ? g->home : g->away;
}

const char* VsMenu::DayOrdinalSuffix(int day)
{
    const int units = day % 10;
    // The tens digit is tested first: 12 has units 2 but takes "th", while 22 takes "nd".
    if (day % 100 / 10 == 1 || units < 1 || units > 3)
        return "th";
    return units == 1 ? "st" : units == 2 ? "nd" : "rd";
}

void VsMenu::Show()
{
    GSMenu* fe = frontEnd(this);
    Season* season = GameplayManager::GetInstance()->m_pSeason;
    if (fe->m_gameMode == GameplayManager::MODE_SEASON && regularWeeks(season)) {
        const ScheduledGame* g = season->GetPlayerGameThisWeek();
        // The week is counted from 0 and shown from 1.
        m_pMenu->FormatText("MenuTitle.text", MenuFormat(87, "d", "%d"), season->m_week + 1);
        // Without a game both codes are 0, which fails the range tests below and leaves the
        // subtitles blank. Weekdays 2 to 7 use texts 150 to 155, and weekday 1 uses 156.
        const int weekday = g ? g->weekday : 0;
        const int month = g ? g->month : 0;
        // Date codes outside their ranges show nothing.
        if (weekday >= 1 && weekday <= 7)
            m_pMenu->FormatText("subtitle1", "%s %s", MenuText(weekday == 1 ? 156 : 148 + weekday), MenuText(88));
        else
            m_pMenu->SetText("subtitle1", "");
        // A month within range implies that there is a game, so its day can be read below without
        // another check.
        const TeamStatInfo* home = g ? TeamStatInfos::Get(g->home) : nullptr;
        if (month >= 1 && month <= 12 && home && home->location)
            m_pMenu->FormatText("subtitle2", "%s %d%s @ %s", MenuText(116 + month), g->day, DayOrdinalSuffix(g->day),
                                home->location);
        else
            m_pMenu->SetText("subtitle2", "");
    } else if (fe->m_gameMode != GameplayManager::MODE_SINGLE && fe->m_pPlayoff) {
        // Also reached in season mode once the regular weeks are over. In a single game neither
        // branch runs and the texts stay as they are.
        const Playoff* p = fe->m_pPlayoff;
        if (p->m_round == 3) {
            m_pMenu->SetText("MenuTitle.text", MenuText(139));
        } else {
            const TeamStatInfo* info = TeamStatInfos::Get(p->m_userTeam);
            // Bit 4 of the division picks the text: division 5 gives 134 and division 3 gives 135,
            // as does a missing team record.
            const int conference = info && (info->division & 4) ? 134 : 135;
            // Rounds 0 to 2 map to texts 136 to 138; any other number leaves that half of the
            // title empty.
            const int round = p->m_round >= 0 && p->m_round <= 2 ? 136 + p->m_round : -1;
            m_pMenu->FormatText("MenuTitle.text", "%s %s", MenuText(conference), round < 0 ? "" : MenuText(round));
        }
        m_pMenu->SetText("subtitle1", "");
        m_pMenu->SetText("subtitle2", "");
    }
    m_pMenu->PreloadGlyphs();
    m_pMenu->PlayAnim(m_pMenu->Find("template"), "show");
}

void VsMenu::OnFSCommand(const char* command, const char* argument)
{
    if (!is(command, "StartGame")) {
        AbstractMenu::OnFSCommand(command, argument);
        return;
    }
    GSMenu* fe = frontEnd(this);
    fe->m_bStartGame = true;
    PlayMenuSound(SoundId::MENU_SELECT);
    GameplayManager* gm = GameplayManager::GetInstance();
    // The same tests as in UserTeam, so the match is set up by the competition whose teams are on
    // screen.
    if (fe->m_gameMode == GameplayManager::MODE_SEASON && gm->m_pSeason)
        gm->m_pSeason->SetGameParameters();
    else if (fe->m_gameMode == GameplayManager::MODE_PLAYOFF && fe->m_pPlayoff)
        fe->m_pPlayoff->SetGameParameters();
}

void VsMenu::RegisterDisplayCallback()
{
    m_pMenu->RegisterDisplayCallback("VsMenu.logo0", &VsMenu::CallbackLogo0, this);
    m_pMenu->RegisterDisplayCallback("VsMenu.logo1", &VsMenu::CallbackLogo1, this);
}

void VsMenu::DrawLogo(kxswf::render_state& state, int team)
{
    // Rejects the -1 of a missing team as well as numbers beyond the logos.
    if (team < 0 || team >= TeamSelectionMenu::TEAM_COUNT || !m_pLogo || !m_pDriver)
        return;
    m_pLogo->SetAnim(team, false);
    // Flash matrices count in twentieths of a pixel. The 64 is half a crest's side and centres the
    // logo on the clip's origin: a tx of 4800 is pixel 240, so drawing starts at 176.
    m_pLogo->SetPosition(state.m_world_matrix.tx / 20.0f - 64.0f, state.m_world_matrix.ty / 20.0f - 64.0f);
    m_pDriver->beginScene2D(true);
    m_pLogo->Draw();
    m_pDriver->endScene2D();
}

void VsMenu::CallbackLogo0(kxswf::render_state& state, void* screen)
{
    VsMenu* self = static_cast<VsMenu*>(screen);
    self->DrawLogo(state, self->UserTeam());
}

void VsMenu::CallbackLogo1(kxswf::render_state& state, void* screen)
{
    VsMenu* self = static_cast<VsMenu*>(screen);
    self->DrawLogo(state, self->OpponentTeam());
}
