/*
 * Loads, paints and frees the 2D overlay of the match. Load takes two sprite sheets and builds the
 * numbers, strings and animations on them; DrawHUD then paints the parts whose flag or state is
 * set, reading scores and clocks from GameplayManager at each draw, while its dt drives the popups
 * and the pause button. The loading screen runs apart from this: splash and tips have their own
 * load and unload calls but share a single loading animation, so whichever was loaded last owns
 * it.
 */
#include "Hud.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "data/DataFiles.h"
#include "data/ASprite.h"
#include "app/Application.h"
#include "match/GameplayManager.h"
#include "HudNumber.h"
#include "HudString.h"
#include "IController.h"
#include "IVideoDriver.h"
#include "data/MatchControls.h"
#include "app/QBXConstants.h"
#include "SceneHelper.h"
#include "data/SpriteAnim.h"
#include "data/SpriteManager.h"
#include "match/Team.h"
#include "vdrDevice.h"
#include "vdrTypes.h"

using vdr::core::sat_cast;

namespace
{
// Sprite slots of the HUD.
constexpr int32_t SLOT_FONT = 0;
constexpr int32_t SLOT_MANEUVER = 1;
constexpr int32_t SLOT_SPLASH = 3;

// Animations of the font sheet.
constexpr int32_t ANIM_BOARD = 201;
constexpr int32_t ANIM_PAUSE = MatchControls::PAUSE_BUTTON.anim(0);
constexpr int32_t ANIM_PAUSE_FLASH = MatchControls::PAUSE_BUTTON.anim(1);
constexpr int32_t ANIM_DIGITS = 218;
constexpr int32_t ANIM_DIGITS_ALT = 228;
// Four animations in a row, one per down: third down is 253 + 3 - 1 = 255.
constexpr int32_t ANIM_ORDINALS = 253;
constexpr int32_t ANIM_GOAL = 257;
constexpr int32_t ANIM_INCHES = 258;
constexpr int32_t ANIM_TEAM_MARKS = 374;
constexpr int32_t ANIM_ARROW_A = 412;
constexpr int32_t ANIM_ARROW_B = 413;

// Animations of the manoeuvre sheet.
constexpr int32_t ANIM_QTE_OPEN = 14;
constexpr int32_t ANIM_QTE_BACK = 15;
constexpr int32_t ANIM_QTE_CLOSE = 16;
constexpr int32_t ANIM_TV_BAR = MatchControls::TV_BAR.anim(0);
// By team.
constexpr int32_t ANIM_TV_CARDS = MatchControls::TV_CARDS.anim(0);
static_assert(MatchControls::PAUSE_BUTTON.touch == MatchControls::Touch::Frame &&
                  MatchControls::TV_BAR.touch == MatchControls::Touch::Frame &&
                  MatchControls::TV_CARDS.touch == MatchControls::Touch::Frame,
              "the HUD hit-tests its controls by the extent they paint (IsPointInsideAnim)");

// May be null, so callers test the result before using it.
IController* activeController()
{
    return Application::GetInstance()->GetActiveController();
}

HudNumber* newNumber(ASprite* sprite, int32_t digits, int32_t x, int32_t y, uint32_t align)
{
    HudNumber* n = new HudNumber(sprite, digits);
    n->m_anchorX = x;
    n->m_y = y;
    n->m_align = align;
    return n;
}

HudString* newString(ASprite* sprite, int32_t firstGlyph, uint32_t align)
{
    HudString* s = new HudString(sprite, firstGlyph);
    s->m_align = align;
    return s;
}

// Nulling the pointer matters as much as the delete: the loading animation and the tip sheet are
// tested against null to decide whether they exist.
template <class T>
void release(T*& p)
{
    delete p;
    p = nullptr;
}
} // namespace

void (*Hud::s_showTouchdownAnim)() = nullptr;

vdr::video::IVideoDriver* hudVideoDriver()
{
    Application* app = Application::GetInstance();
    return app->m_device ? app->m_device->getVideoDriver() : nullptr;
}

Hud* Hud::GetInstance()
{
    static Hud instance;
    return &instance;
}

Hud::Hud()
{
    // The sheet registry must outlive the HUD, whose destructor drops its sheets.
    SpriteManager::GetInstance();
    // Runs before Load has built anything, which is why HideAll tests the popup animation first.
    HideAll();
}

Hud::~Hud()
{
    Unload();
    UnloadTips();
    UnloadSplash();
}

void Hud::Load()
{
    if (IsLoaded())
        return;
    SpriteManager* sm = SpriteManager::GetInstance();
    m_pFontSprite = sm->Grab(SLOT_FONT);
    // An alias, like the TV presentation sheet below: four pointers stand for two grabbed sheets,
    // so Unload drops two slots.
    m_pTextSprite = m_pFontSprite;
    m_pManeuverSprite = sm->Grab(SLOT_MANEUVER);
    m_pTVPresSprite = m_pManeuverSprite;

    m_pHomeScore = newNumber(m_pFontSprite, ANIM_DIGITS, m_boardX + 69, m_boardY + 2, 0);
    m_pAwayScore = newNumber(m_pFontSprite, ANIM_DIGITS, m_boardX + 154, m_boardY + 2, 0);
    m_pPlayClock = newNumber(m_pFontSprite, ANIM_DIGITS, m_boardX + 345, m_boardY + 2, 0);
    m_pPopupText = newString(m_pFontSprite, 0, 0);
    for (int32_t i = 0; i < 4; ++i) {
        m_pTVPresNames[i] = newString(m_pFontSprite, 259, HUD_ALIGN_LEFT);
        m_pTVPresNames[i]->m_spacing = 0;
        m_pTVPresRoles[i] = newString(m_pTextSprite, 94, HUD_ALIGN_LEFT);
        // The font sheet's large digits (its glyphs from '0' at 15); on the
        // manoeuvre sheet 15 and 16 are the quick-time panel's frames.
        m_pTVPresNumbers[i] = newNumber(m_pFontSprite, 15, 0, 0, HUD_ALIGN_LEFT);
    }
    m_pScoreBoard = new SpriteAnim(m_pFontSprite);
    m_pQTEAnim = new SpriteAnimEx(m_pManeuverSprite);
    m_pPopupAnim = new SpriteAnimEx(m_pFontSprite);
    m_pTVPresBar = new SpriteAnim(m_pTVPresSprite);
    m_pTVPresBar->SetAnim(ANIM_TV_BAR, false);
    const GameplayManager* gm = GameplayManager::GetInstance();
    for (SpriteAnim*& card : m_pTVPresCards) {
        card = new SpriteAnim(m_pTVPresSprite);
        // The card's look is fixed here from the team on the user's side, so teams and side must
        // be set before Load.
        card->SetAnim(ANIM_TV_CARDS + gm->GetTeamID(gm->m_userSide), false);
    }
    m_pPauseAnim = new SpriteAnim(m_pFontSprite);
    m_pPauseAnim->SetAnim(ANIM_PAUSE, false);
    m_boardX = 0;
    m_boardY = 0;
    m_scoreBoardShown = true;
    if (IController* c = activeController())
        c->Load();
}

void Hud::Unload()
{
    if (!IsLoaded())
        return;
    // The controller is unloaded first, in reverse of Load, where it comes last.
    if (IController* c = activeController())
        c->Unload();
    SpriteManager* sm = SpriteManager::GetInstance();
    sm->Drop(SLOT_FONT);
    UnLoadTVPresPicture();
    release(m_pHomeScore);
    release(m_pAwayScore);
    release(m_pPlayClock);
    release(m_pPopupText);
    for (int32_t i = 0; i < 4; ++i) {
        release(m_pTVPresNames[i]);
        release(m_pTVPresRoles[i]);
        release(m_pTVPresNumbers[i]);
        release(m_pTVPresCards[i]);
    }
    release(m_pScoreBoard);
    release(m_pQTEAnim);
    release(m_pPopupAnim);
    release(m_pTVPresBar);
    release(m_pPauseAnim);
    sm->Drop(SLOT_MANEUVER);
    m_pFontSprite = m_pTextSprite = m_pManeuverSprite = m_pTVPresSprite = nullptr;
}

// Resets what is shown without freeing anything, so the parts can be started again with no new
// Load.
void Hud::HideAll()
{
    m_scoreBoardShown = false;
    m_textPopupFlagA = m_textPopupFlagB = false;
    m_textPopupState = POPUP_HIDDEN;
    m_firstDownPopupState = POPUP_HIDDEN;
    if (m_pPopupAnim)
        m_pPopupAnim->SetAnim(-1, false);
    SetTVPresVisible(false);
    m_qteState = 0;
    m_pauseState = 0;
    m_padShown = false;
}

void Hud::DrawHUD(int32_t dt)
{
    if (!IsLoaded())
        return;
    // Later parts paint over earlier ones: the TV presentation lies at the bottom and the pause
    // button on top.
    if (m_tvPresShown)
        DrawTVPres();
    if (m_scoreBoardShown)
        DrawScoreBoardHUD();
    if (m_qteState > 0)
        DrawPopupQTE(dt);
    if (m_textPopupState > 0)
        DrawTextPopup(dt);
    // The pad needs both its own flag and controller number 1 as the active one.
    if (m_padShown && Application::GetInstance()->m_activeController == 1)
        DrawDPad();
    if (m_firstDownPopupState > 0)
        DrawFirstDownPopup(dt);
    if (m_pauseState != 0)
        DrawPauseMenu(dt);
}

void Hud::SetScoreBoardPosition(int32_t x, int32_t y)
{
    m_boardX = x;
    m_boardY = y;
    if (!IsLoaded())
        return;
    m_pHomeScore->m_anchorX = x + 69;
    m_pHomeScore->m_y = y + 2;
    // The fields are written directly, so the number has to be marked as changed by hand. A board
    // at x = 10 puts the scores at 79 and 164.
    m_pHomeScore->m_dirty = true;
    m_pAwayScore->m_anchorX = x + 154;
    m_pAwayScore->m_y = y + 2;
    m_pAwayScore->m_dirty = true;
}

void Hud::DrawScoreBoardHUD()
{
    if (!IsLoaded())
        return;
    const GameplayManager* gm = GameplayManager::GetInstance();
    const int32_t bx = m_boardX, by = m_boardY;

    // Clamped to 0..4, because the result picks one of five board animations, 201 to 205.
    const int32_t quarter = gm->m_quarter < 0 ? 0 : (gm->m_quarter > 4 ? 4 : gm->m_quarter);
    m_pScoreBoard->SetAnim(ANIM_BOARD + quarter, false);
    m_pScoreBoard->SetPosition(static_cast<float>(bx), static_cast<float>(by));
    m_pScoreBoard->Draw();

    DrawHudAnim(bx + 2, by, ANIM_TEAM_MARKS + gm->m_homeTeamId, 0);
    DrawHudAnim(bx + 88, by, ANIM_TEAM_MARKS + gm->m_awayTeamId, 0);

    HudNumber* scores[2] = {m_pHomeScore, m_pAwayScore};
    for (int32_t side = 0; side < 2; ++side) {
        // Marked dirty on a real change alone, so an unchanged score keeps its prepared state from
        // frame to frame.
        if (scores[side]->m_value != gm->m_sides[side].score) {
            scores[side]->m_value = gm->m_sides[side].score;
            scores[side]->m_dirty = true;
        }
        scores[side]->Draw();
    }

    const bool scrimmage = gm->m_playKind == GameplayManager::KIND_SCRIMMAGE;
    if (scrimmage) {
        const float z = gm->m_scrimmageLine.Z;
        const int32_t line = YardLine(z);
        const Team* user = gm->m_sides[gm->m_userSide].team;
        const bool userPositive = user && user->GetDirection() > 0.0f;
        // ARROW_A means the line lies in the half that the user's direction sign points to:
        // direction positive with z > 0, or not positive with z <= 0. The other two pairings give
        // ARROW_B. A missing user team counts as not positive.
        DrawHudAnim(181, 6, (z > 0.0f) == !userPositive ? ANIM_ARROW_B : ANIM_ARROW_A, 0);
        SpriteManager::DrawNumberCst(m_pFontSprite, ANIM_DIGITS, line, 203, 2, 0, false, false, 255, 1.0f);
    }

    char clock[32];
    FormatClock(clock, sizeof clock, gm->m_timer.m_gameClock);
    DrawString(378, -7, clock, FONT_MEDIUM);

    if (gm->m_playState != GameplayManager::PLAY_LIVE && gm->m_timer.m_playClockRunning) {
        // The play clock itself, on defence too: less the 20 s at which the
        // defence's play call is made for the user, it would read 20 at a
        // fresh call and go up by 20 when the call closes.
        const int32_t seconds = (gm->m_timer.m_playClock + 999) / 1000;
        // Seconds are rounded up, so 9001 ms still shows 10 in the normal digits and 9000 ms shows
        // 9 in the alternative ones.
        const int32_t base = seconds <= 9 ? ANIM_DIGITS_ALT : ANIM_DIGITS;
        if (m_pPlayClock->m_value != seconds || m_pPlayClock->m_digitBase != base) {
            m_pPlayClock->m_value = seconds;
            m_pPlayClock->m_digitBase = base;
            m_pPlayClock->m_dirty = true;
        }
        m_pPlayClock->Draw();
    }

    if (scrimmage)
        drawDownAndDistance(bx + 250, by + 2);
}

// Rounds up to whole seconds, so the clock reads 0:00 only once no time is left: 1 ms gives 0:01,
// 59000 ms gives 0:59 and 59001 ms gives 1:00.
void Hud::FormatClock(char* buffer, std::size_t size, int32_t remainingMs)
{
    const int32_t t = remainingMs + 999;
    std::snprintf(buffer, size, "%d:%02d", t / 60000, (t % 60000) / 1000);
}

int32_t Hud::YardLine(float z)
{
    // z is measured from midfield, so both halves count alike: 20 yards to either side gives 30.
    // Beyond the goal line the difference turns negative and is held at 0.
    const int32_t line = 50 - std::abs(sat_cast<int32_t>(z * QBXConstants::CM_TO_YARDS));
    return line < 0 ? 0 : (line > 50 ? 50 : line);
}

int32_t Hud::ToGoShown(float firstDownZ, float distance)
{
    // A first-down line at or past the field's z limit can't be reached short of scoring, so a
    // marker value replaces the yards.
    if (static_cast<float>(std::abs(sat_cast<int32_t>(firstDownZ))) >= QBXConstants::FIELD_Z_HIGHER_LIMIT)
        return TO_GO_GOAL;
    const float yards = distance * QBXConstants::CM_TO_YARDS;
    // 0 stands for inches and is drawn as a word. Above 0.95 yards the distance is rounded to the
    // nearest yard: 0.96 gives 1 and 9.6 gives 10.
    return yards <= 0.95f ? 0 : sat_cast<int32_t>(yards + 0.5f);
}

void Hud::drawDownAndDistance(int32_t x, int32_t y)
{
    const GameplayManager* gm = GameplayManager::GetInstance();
    // Held to 1..4 so that the ordinal stays within its four animations.
    int32_t down = gm->m_down < 1 ? 1 : (gm->m_down > 4 ? 4 : gm->m_down);
    const int32_t ordinal = ANIM_ORDINALS + down - 1;
    const int32_t n = ToGoShown(gm->m_firstDownZ, gm->m_distance);
    const bool goalToGo = n == TO_GO_GOAL;
    if (goalToGo)
        x -= 5;
    SpriteManager::DrawAnimAsCharacter(m_pFontSprite, ordinal, x, y, 0, false, false, 255, 1.0f);
    x += 3;
    if (goalToGo) {
        SpriteManager::DrawAnimAsCharacter(m_pFontSprite, ANIM_GOAL, x, y, 0, false, false, 255, 1.0f);
        return;
    }
    if (n == 0)
        SpriteManager::DrawAnimAsCharacter(m_pFontSprite, ANIM_INCHES, x, y, 0, false, false, 255, 1.0f);
    else
        SpriteManager::DrawNumber(m_pFontSprite, ANIM_DIGITS, n, x, y, 0, false, false, 255, 1.0f);
}

// Starts the panel, or restarts it if it is already up. The state runs 1 opening, 2 looping, 3
// closing and back to 0, hidden; DrawPopupQTE makes the later steps.
void Hud::StartPopupQTE(int32_t loopAnim, int32_t durationMs, int32_t iconAnim)
{
    m_qteLoopAnim = loopAnim;
    m_qteTimeLeft = durationMs;
    m_qteIconAnim = iconAnim;
    m_qteState = 1;
    if (m_pQTEAnim)
        m_pQTEAnim->SetAnim(ANIM_QTE_OPEN, false);
}

void Hud::DrawPopupQTE(int32_t dt)
{
    if (!IsLoaded())
        return;
    switch (m_qteState) {
    case 1:
        if (m_pQTEAnim->IsAnimOver()) {
            m_pQTEAnim->SetAnim(m_qteLoopAnim, true);
            m_qteState = 2;
        }
        break;
    case 2:
        m_pManeuverSprite->PaintAFrame(ANIM_QTE_BACK, 0, 0, 0, 0, 1.0f, 255);
        // A negative icon means a panel without one.
        if (m_qteIconAnim >= 0)
            m_pManeuverSprite->PaintAFrame(m_qteIconAnim, 0, 0, 0, 0, 1.0f, 255);
        // The time runs in the loop state alone, so the opening animation doesn't shorten it. With
        // 1000 ms and frames of 16 ms, the panel starts to close on the 63rd loop frame, at -8.
        m_qteTimeLeft -= dt;
        if (m_qteTimeLeft < 0) {
            m_pQTEAnim->SetAnim(ANIM_QTE_CLOSE, false);
            m_qteState = 3;
        }
        break;
    case 3:
        if (m_pQTEAnim->IsAnimOver()) {
            m_pQTEAnim->SetAnim(-1, false);
            m_qteState = 0;
        }
        break;
    default:
        break;
    }
    // Drawn before it is advanced, so an animation set above shows its start before time moves it
    // on.
    m_pQTEAnim->Draw();
    m_pQTEAnim->Update(dt);
}

void Hud::MakePauseMenuFlash()
{
    // Flashing starts from the resting state alone: a hidden button stays hidden and a running
    // flash isn't restarted.
    if (m_pauseState != 1 || !m_pPauseAnim)
        return;
    m_pauseState = 2;
    m_pPauseAnim->SetAnim(ANIM_PAUSE_FLASH, false);
}

void Hud::DrawPauseMenu(int32_t dt)
{
    if (!IsLoaded() || m_pauseState == 0)
        return;
    // The flash ends by itself here, and the button goes back to its resting animation.
    if (m_pauseState == 2 && m_pPauseAnim->IsAnimOver()) {
        m_pauseState = 1;
        m_pPauseAnim->SetAnim(ANIM_PAUSE, false);
    }
    m_pPauseAnim->Draw();
    m_pPauseAnim->Update(dt);
}

bool Hud::IsPointInsideAnim(const SpriteAnim* anim, const vdr::core::position2d<int32_t>& p)
{
    // An animation number below 0 means that nothing is set, so there is no extent to test.
    if (!anim || !anim->m_sprite || anim->m_anim < 0)
        return false;
    return anim->IsPointInside(static_cast<float>(p.X), static_cast<float>(p.Y));
}

bool Hud::IsPointInsidePauseMenu(const vdr::core::position2d<int32_t>& p) const
{
    // A hidden button keeps its animation object, so the state is tested first or it would still
    // take touches.
    return m_pauseState != 0 && IsPointInsideAnim(m_pPauseAnim, p);
}

void Hud::DrawDPad()
{
    if (IController* c = activeController())
        c->Draw();
}

// With ownFrame the picture is drawn in a 2D scene opened and closed here; without it, the
// caller's frame must already be open.
void Hud::UpdateLoadingAnim(bool ownFrame, int32_t dt)
{
    if (!m_pLoadingAnim)
        return;
    vdr::video::IVideoDriver* driver = ownFrame ? hudVideoDriver() : nullptr;
    if (driver)
        driver->beginScene2D(true);
    AdvanceLoadingAnim(dt);
    m_pLoadingAnim->Draw();
    if (driver)
        driver->endScene2D();
}

// Lets time pass without painting, and does nothing while no loading animation exists.
void Hud::AdvanceLoadingAnim(int32_t dt)
{
    if (m_pLoadingAnim)
        m_pLoadingAnim->Update(dt);
}

void Hud::LoadSplash()
{
    if (m_pSplashSprite)
        return;
    m_pSplashSprite = SpriteManager::GetInstance()->Grab(SLOT_SPLASH);
    // The animation may still belong to the tips; it is replaced, while the tip sheet itself stays
    // until UnloadTips.
    delete m_pLoadingAnim;
    m_pLoadingAnim = new SpriteAnim(m_pSplashSprite);
    m_pLoadingAnim->SetAnim(1, true);
}

void Hud::UnloadSplash()
{
    if (!m_pSplashSprite)
        return;
    // After LoadSplash and then LoadTips the animation runs on the tip sheet, and it must survive
    // the splash being dropped.
    if (m_pLoadingAnim && m_pLoadingAnim->m_sprite == m_pSplashSprite)
        release(m_pLoadingAnim);
    SpriteManager::GetInstance()->Drop(SLOT_SPLASH);
    m_pSplashSprite = nullptr;
}

void Hud::SetSplashAnim(int32_t anim)
{
    // The number is meant for the splash sheet, so it is ignored while the tips own the animation.
    if (m_pSplashSprite && m_pLoadingAnim && m_pLoadingAnim->m_sprite == m_pSplashSprite)
        m_pLoadingAnim->SetAnim(anim, true);
}

void Hud::LoadTips()
{
    if (m_pTipSprite)
        return;
    char picture[32];
    // Copied to a local buffer because the formatted string is a temporary, and the name is needed
    // again for the texture lookup. Tip 7 gives loading_tip07.png.
    std::snprintf(picture, sizeof picture, "%s",
                  DataFiles::format("loading_tip%02d.png", std::rand() % DataFiles::TIP_COUNT).c_str());
    // Made with new instead of being grabbed from the registry, so UnloadTips deletes it rather
    // than dropping a slot.
    m_pTipSprite = new ASprite("loading_tip.bsprite", picture, false);
    delete m_pLoadingAnim;
    m_pLoadingAnim = new SpriteAnim(m_pTipSprite);
    m_pLoadingAnim->SetAnim(1, true);
    vdr::video::IVideoDriver* driver = hudVideoDriver();
    SceneHelper::SetMinMagFilters(driver ? driver->getTexture(picture) : nullptr, vdr::video::ETFT_NEAREST,
                                  vdr::video::ETFT_NEAREST);
}

void Hud::UnloadTips()
{
    if (!m_pTipSprite)
        return;
    if (m_pLoadingAnim && m_pLoadingAnim->m_sprite == m_pTipSprite)
        release(m_pLoadingAnim);
    release(m_pTipSprite);
}

Hud::FontInfo Hud::GetFontInfo(FONT_SIZE size) const
{
    // The sizes differ by their first glyph within the sheet: 94 for medium, 0 for large and 259
    // for the rest.
    switch (size) {
    case FONT_MEDIUM:
        return {m_pTextSprite, 94, -1};
    case FONT_LARGE:
        return {m_pTextSprite, 0, -1};
    default:
        return {m_pFontSprite, 259, -1};
    }
}

void Hud::DrawString(int32_t x, int32_t y, const char* text, FONT_SIZE size)
{
    const FontInfo f = GetFontInfo(size);
    SpriteManager::DrawString(f.sprite, text, f.firstGlyph, x, y, -1, false, false, 255, 1.0f);
}

void Hud::DrawStringCenter(int32_t x, int32_t y, const char* text, FONT_SIZE size, uint8_t alpha, float scale)
{
    const FontInfo f = GetFontInfo(size);
    int32_t pen = x;
    // This pass measures the width at the same scale as the drawing. For x = 240 and a width of
    // 101 the text then starts at 240 - 50 = 190.
    const int32_t w = SpriteManager::DrawString(f.sprite, text, f.firstGlyph, pen, y, -1, false, true, alpha, scale);
    // Set anew from x, so the drawing doesn't depend on where measuring left the pen.
    pen = x - w / 2;
    SpriteManager::DrawString(f.sprite, text, f.firstGlyph, pen, y, -1, false, false, alpha, scale);
}

void Hud::DrawHudAnim(int32_t x, int32_t y, int32_t anim, int32_t frame)
{
    // Before Load and after Unload there is no sheet, and the call does nothing.
    if (m_pFontSprite)
        m_pFontSprite->PaintAFrame(anim, frame, x, y, 0, 1.0f, 255);
}
