// The parts of the HUD that come and go during a match: the play-result and
// first-down pop-ups, the TV presentation and the player-name flags.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "data/ASprite.h"
#include "app/Application.h"
#include "match/Ball.h"
#include "match/GameplayManager.h"
#include "Hud.h"
#include "HudNumber.h"
#include "HudString.h"
#include "IVideoDriver.h"
#include "match/Player.h"
#include "app/QBXConstants.h"
#include "SceneHelper.h"
#include "Audio/SoundIds.h"
#include "Audio/SoundManager.h"
#include "data/SpriteAnim.h"
#include "data/SpriteManager.h"
#include "data/StringManager.h"
#include "match/Team.h"
#include "data/TeamStatInfo.h"
#include "vdrTypes.h"
#include "app/SeamRegistry.h"

using vdr::core::sat_cast;

namespace
{
constexpr int32_t ANIM_POPUP_OPEN = Hud::ANIM_POPUP_OPEN;
constexpr int32_t ANIM_POPUP_SHOWN = Hud::ANIM_POPUP_SHOWN;
constexpr int32_t ANIM_POPUP_CLOSE = Hud::ANIM_POPUP_CLOSE;
// Playback speed of the text pop-up in all three phases, and of the first-down pop-up while it
// opens and closes; only its shown phase runs at its own speed.
constexpr float POPUP_SPEED = 1.5f;
constexpr float FIRST_DOWN_SHOWN_SPEED = 1.8f;
constexpr const char* UNKNOWN_HEADSHOT = "tvp_unkwon.png";
//! The word of a run or a pass that lost ground, in place of its kind.
constexpr int32_t LOSS_TEXT = 0x2006;

// Without a string manager the result is an empty string, so the callers can still hand it to
// snprintf as a %s argument.
const char* text(int32_t id)
{
    StringManager* sm = Application::GetInstance()->m_stringManager;
    return sm ? sm->getString(id) : "";
}

//! Milliseconds of an animation of frames of 1/30 s.
int32_t animMs(const ASprite* sprite, int32_t anim)
{
    // Multiplies before dividing so that short animations keep their precision: 20 frames give
    // 20000 / 30 = 666 ms.
    return sprite->GetAnimDuration(anim) * 1000 / 30;
}

//! "%d" of n followed by the texts of a and b.
void numberThen(char* buffer, std::size_t size, int32_t n, const char* a, const char* b)
{
    std::snprintf(buffer, size, "%d%s%s", n, a, b);
}

//! The bounding rectangle of the player's current frame; an empty one (no
//! frame, nothing painted) counts as a point at the origin.
SpriteRect currentRect(const SpriteAnim* anim)
{
    SpriteRect r = anim->GetCurrentBoundingRect();
    return r.left > r.right || r.top > r.bottom ? SpriteRect() : r;
}

//! Rounds half away from zero.
int32_t roundGain(float gain)
{
    // Keeps the gain's sign: 4.5 becomes 5 and -3.5 becomes -4, while -0.4 becomes 0 and so does
    // not count as a loss.
    return sat_cast<int32_t>(std::round(gain));
}
} // namespace

bool (*Hud::s_isCoachViewSettled)() = nullptr;
namespace
{
void ownNameRect(Player* player)
{
    player->UpdateNameRect();
}
// Remembers the default of s_updateNameRect, so that the seam entry at the end can tell whether
// the hook still points to it.
void (*const s_ownNameRect)(Player*) = &ownNameRect;
} // namespace

void (*Hud::s_updateNameRect)(Player*) = &ownNameRect;

// Checks the two flags first, flag A before flag B, and only then the play result. It has side
// effects, a sound for a touchback and the touchdown hook, so it should run once per opening, as
// startPopupText does.
bool Hud::ChooseTextPopupText(char* buffer, std::size_t size)
{
    // Leaves a valid empty string behind on the paths that return false without writing, which
    // needs a size of at least 1.
    buffer[0] = '\0';
    const GameplayManager* gm = GameplayManager::GetInstance();
    if (m_textPopupFlagA) {
        // The user's opponent: the defence when the user has the ball.
        const int32_t side = gm->m_offence == gm->m_userSide ? gm->m_defence : gm->m_offence;
        const TeamStatInfo* team = TeamStatInfos::Get(gm->GetTeamID(side));
        std::snprintf(buffer, size, "%s%s", text(0x203A),
                      team ? StringManager::ToUpperFirstCharacter(team->shortName) : "");
        return true;
    }
    if (m_textPopupFlagB) {
        std::snprintf(buffer, size, "%s", text(0x204F));
        return buffer[0] != '\0';
    }
    const int32_t code = gm->m_playResult;
    const int32_t n = roundGain(gm->m_playGain);
    int32_t id = -1;
    // Says whether the result's own text from the switch applies. After a change of possession it
    // normally does not: an interception then shows 0x200B instead of its own 0x2005. Kicks at
    // goal and tries have separate texts for that case, and a punt from scrimmage goes back to the
    // switch, since handing over the ball is its ordinary outcome.
    bool table = !gm->m_possessionChanged;
    if (gm->m_possessionChanged) {
        if (code == GameplayManager::RESULT_FIELD_GOAL || code == GameplayManager::RESULT_KICKED_TRY)
            id = 0x2011;
        else if (code == GameplayManager::RESULT_TRY)
            id = 0x201D;
        else if (gm->m_playKind == GameplayManager::KIND_SCRIMMAGE &&
                 gm->m_kickingKind == GameplayManager::KICKING_PUNT)
            table = true;
        else
            id = 0x200B;
    }
    if (table) {
        switch (code) {
        case GameplayManager::RESULT_RUN:
        case GameplayManager::RESULT_PASS:
            // A loss reads as the yards lost, not as a negative gain.
            if (n < 0)
                numberThen(buffer, size, -n, text(0x2004), text(LOSS_TEXT));
            else
                numberThen(buffer, size, n, text(0x2004), text(code == GameplayManager::RESULT_RUN ? 0x2002 : 0x200C));
            return true;
        case GameplayManager::RESULT_SACK: {
            const char* fmt = text(0x2017);
            // The format comes from the string table, so its conversions are checked against the
            // one int passed here before snprintf uses it. A text that does not fit falls back to
            // the bare number.
            if (formatMatches(fmt, "d"))
                std::snprintf(buffer, size, fmt, n);
            else
                std::snprintf(buffer, size, "%d", n);
            return true;
        }
        case GameplayManager::RESULT_INCOMPLETE:
            id = 0x2007;
            break;
        case GameplayManager::RESULT_DEFLECTED:
            id = 0x2008;
            break;
        case GameplayManager::RESULT_INTERCEPTION:
            id = 0x2005;
            break;
        case GameplayManager::RESULT_FUMBLE:
            id = 0x200F;
            break;
        case GameplayManager::RESULT_TOUCHDOWN:
            if (s_showTouchdownAnim)
                s_showTouchdownAnim();
            // No text is wanted: false makes startPopupText end the pop-up at once, leaving the
            // screen to the touchdown animation started through the hook.
            return false;
        case GameplayManager::RESULT_SAFETY:
            id = 0x2009;
            break;
        case GameplayManager::RESULT_TOUCHBACK:
            id = 0x200A;
            SoundManager::GetInstance()->playEx(SoundId::INTERCEPTION_POPUP, nullptr, false, 1.0f, 0, 1.0f, nullptr);
            break;
        case GameplayManager::RESULT_KICK_RETURN:
            // A kick-off fair-caught was not returned.
            if (gm->m_pBall && gm->m_pBall->GetState() == Ball::STATE_FAIR_CATCH) {
                id = 0x2019;
                break;
            }
            numberThen(buffer, size, n, text(0x2004), text(0x2003));
            return true;
        case GameplayManager::RESULT_KICKOFF_DEAD:
            id = 0x2012;
            break;
        case GameplayManager::RESULT_PUNT: {
            const Ball* ball = gm->m_pBall;
            // The fair catch is tested before the ball's place, so a punt caught that way never
            // reads as out of the field. With no ball both tests fail and the yards are shown.
            if (ball && ball->GetState() == Ball::STATE_FAIR_CATCH) {
                id = 0x2019;
            } else if (ball && !Player::IsInField(ball->GetPosition()->X, ball->GetPosition()->Z, 0.0f)) {
                id = 0x2013;
            } else {
                const char* fmt = text(0x2018);
                // Three arguments are passed, an int and two strings, so the table's format must
                // take exactly these in this order; otherwise the same parts are joined without
                // it.
                if (formatMatches(fmt, "dss"))
                    std::snprintf(buffer, size, fmt, n, text(0x2004), text(0x2003));
                else
                    numberThen(buffer, size, n, text(0x2004), text(0x2003));
                return true;
            }
            break;
        }
        case GameplayManager::RESULT_FIELD_GOAL:
        case GameplayManager::RESULT_KICKED_TRY:
            id = 0x2010;
            break;
        case GameplayManager::RESULT_TRY:
            id = 0x201C;
            break;
        case GameplayManager::RESULT_DELAY_OF_GAME:
            id = 0x2014;
            break;
        case GameplayManager::RESULT_OFFSIDE:
            id = 0x2015;
            break;
        case GameplayManager::RESULT_STALLED_BALL:
            id = 0x2016;
            break;
        default:
            // A result code that is not listed shows nothing, so a new code needs its own case
            // here before it can have a pop-up.
            return false;
        }
    }
    std::snprintf(buffer, size, "%s", text(id));
    // An empty text counts as no text, so the pop-up closes instead of showing a blank pill.
    return buffer[0] != '\0';
}

// Always writes a text, unlike ChooseTextPopupText. A try comes first because down and distance do
// not apply to it; then goal to go, inches, and plain yards, so third down with 7 to go gives "3 &
// 7".
void Hud::ChooseFirstDownText(char* buffer, std::size_t size)
{
    const GameplayManager* gm = GameplayManager::GetInstance();
    if (gm->m_playKind == GameplayManager::KIND_TRY) {
        std::snprintf(buffer, size, "%s", text(0x2022));
        return;
    }
    const int32_t d = gm->m_down;
    const int32_t m = ToGoShown(gm->m_firstDownZ, gm->m_distance);
    if (m == TO_GO_GOAL) {
        std::snprintf(buffer, size, "%d%s", d, text(0x200D));
        return;
    }
    if (m == 0)
        std::snprintf(buffer, size, "%d%s", d, text(0x200E));
    else
        std::snprintf(buffer, size, "%d & %d", d, m);
}

void Hud::setPopupVisible(int32_t& state, bool show)
{
    // A show counts only from POPUP_HIDDEN, so a pop-up that is running or has finished must be
    // hidden before it can be shown again. The same holds for the text pop-up's initial state of
    // -1, which a first hide turns into POPUP_HIDDEN.
    const bool changed = show ? state == POPUP_HIDDEN : state != POPUP_HIDDEN;
    if (!changed)
        return;
    state = show ? POPUP_OPENING : POPUP_HIDDEN;
    // popupFrame starts a phase only when the animation playing is not yet that phase's own.
    // Without this reset, a pop-up hidden while opening and shown again would resume the old
    // animation and keep the old text. Both pop-ups share this one player, so a change of either
    // resets it.
    if (m_pPopupAnim)
        m_pPopupAnim->SetAnim(-1, false);
}

void Hud::SetTextPopupVisible(bool show, bool flagA, bool flagB)
{
    // The flags are stored even when the state does not change. They are read when the opening
    // starts in the next drawn frame, so the text reflects the match at that moment and not at
    // this call.
    m_textPopupFlagA = flagA;
    m_textPopupFlagB = flagB;
    setPopupVisible(m_textPopupState, show);
}

void Hud::SetFirstDownPopupVisible(bool show)
{
    setPopupVisible(m_firstDownPopupState, show);
}

void Hud::DrawTextPopup(int32_t dt)
{
    popupFrame(m_textPopupState, false, dt);
}

void Hud::DrawFirstDownPopup(int32_t dt)
{
    popupFrame(m_firstDownPopupState, true, dt);
}

// Chooses the text and places it for the opening. It runs once per opening, from popupFrame, after
// the pill's animation has been set.
void Hud::startPopupText(int32_t anchorY, bool firstDown)
{
    // Measures the shown pill, although the opening one is playing, so the text sits on the centre
    // of its resting shape and does not follow the growing one. With left 100 and right 380 the
    // anchor is 240.
    SpriteRect r = m_pFontSprite->GetAnimFrameBoundingRect(ANIM_POPUP_SHOWN, 0);
    if (r.left > r.right || r.top > r.bottom)
        r = SpriteRect();
    HudString* t = m_pPopupText;
    t->m_anchorX = (r.left + r.right) / 2;
    t->m_y = (r.top + r.bottom) / 2 + anchorY;
    char buffer[256];
    bool ok = true;
    if (firstDown)
        ChooseFirstDownText(buffer, sizeof buffer);
    else
        ok = ChooseTextPopupText(buffer, sizeof buffer);
    if (!ok) {
        m_pPopupAnim->SetAnim(-1, false);
        (firstDown ? m_firstDownPopupState : m_textPopupState) = POPUP_CLOSING;
        return;
    }
    t->m_alphaStart = 0;
    t->m_alphaEnd = 255;
    t->m_scaleStart = 3.0f;
    t->m_scaleEnd = 1.0f;
    t->m_elapsed = 0;
    // Lasts half the opening's frames, because popupFrame starts updating the text only past the
    // middle of the opening. The half is cut to whole frames first: 15 frames give 7, then 7000 /
    // 30 = 233 ms.
    t->m_duration =
        sat_cast<int32_t>(static_cast<float>(m_pFontSprite->GetAnimDuration(ANIM_POPUP_OPEN)) * 0.5f) * 1000 / 30;
    t->SetString(buffer);
    // A new text has a new width, so its left edge must be derived again from the anchor.
    t->m_dirty = true;
    t->m_shown = true;
}

// Runs one pop-up through opening, shown and closing, one phase per call. Each phase sets itself
// up on its first frame, recognised by the animation not being its own yet, then updates and
// draws, and passes on the state when its animation is over. The next phase therefore begins with
// the next call.
void Hud::popupFrame(int32_t& state, bool firstDown, int32_t dt)
{
    // The comparison also covers the text pop-up's initial -1, so nothing is drawn before the
    // first show.
    if (!IsLoaded() || state <= POPUP_HIDDEN)
        return;
    SpriteAnimEx* anim = m_pPopupAnim;
    HudString* t = m_pPopupText;
    switch (state) {
    case POPUP_OPENING:
        if (anim->m_anim != ANIM_POPUP_OPEN) {
            anim->SetAnim(ANIM_POPUP_OPEN, false);
            anim->m_speed = POPUP_SPEED;
            anim->SetPosition(0.0f, firstDown ? 160.0f : 0.0f);
            // The text's offset is 15 above the pill's in both cases: 145 against 160 for the
            // first down, -15 against 0 for the play result.
            startPopupText(firstDown ? 145 : -15, firstDown);
            // startPopupText may have found no text and moved the state on; drawing would then run
            // on an animation that has just been cleared.
            if (state != POPUP_OPENING)
                return;
        }
        anim->Update(dt);
        anim->Draw();
        // The text comes in over the second half only, once the pill is partly open, and its own
        // timer does not run before that.
        if (anim->m_progress > 0.5f) {
            t->Update(dt);
            t->Draw();
        }
        if (anim->IsAnimOver())
            state = POPUP_SHOWN;
        break;
    case POPUP_SHOWN:
        if (anim->m_anim != ANIM_POPUP_SHOWN) {
            anim->SetAnim(ANIM_POPUP_SHOWN, false);
            anim->m_speed = firstDown ? FIRST_DOWN_SHOWN_SPEED : POPUP_SPEED;
            // Sets the current values as well as both ends of the fade, so the text stands at full
            // opacity and normal size however far the opening had brought it, and further updates
            // leave it there.
            t->m_alpha = 255;
            t->m_scale = 1.0f;
            t->m_alphaStart = t->m_alphaEnd = 255;
            t->m_scaleStart = t->m_scaleEnd = 1.0f;
        }
        anim->Update(dt);
        anim->Draw();
        t->Update(dt);
        t->Draw();
        if (anim->IsAnimOver())
            state = POPUP_CLOSING;
        break;
    case POPUP_CLOSING:
        // The pop-up has finished. The state stays at POPUP_CLOSING with nothing drawn until a
        // hide returns it to POPUP_HIDDEN.
        if (anim->m_anim == -1)
            return;
        if (anim->m_anim != ANIM_POPUP_CLOSE) {
            anim->SetAnim(ANIM_POPUP_CLOSE, false);
            anim->m_speed = POPUP_SPEED;
            // Reverses the opening: the text fades from 255 to 0 while it grows from 1 to 3 times
            // its size.
            t->m_alphaStart = 255;
            t->m_alphaEnd = 0;
            t->m_scaleStart = 1.0f;
            t->m_scaleEnd = 3.0f;
            t->m_elapsed = 0;
            t->m_duration = animMs(m_pFontSprite, ANIM_POPUP_CLOSE);
        }
        anim->Update(dt);
        anim->Draw();
        // The text is dropped at the middle of the closing, so the pill finishes alone.
        if (anim->m_progress < 0.5f) {
            t->Update(dt);
            t->Draw();
        }
        if (anim->IsAnimOver()) {
            anim->SetAnim(-1, false);
            t->m_shown = false;
            // The flags belong to the text pop-up and apply to one showing; the end of a
            // first-down pop-up must leave them as they are.
            if (!firstDown)
                m_textPopupFlagA = m_textPopupFlagB = false;
        }
        break;
    default:
        break;
    }
}

// Expects four entries. An element that does not exist is skipped, and its name is not kept for
// later.
void Hud::SetTVPresNames(const char* const names[4])
{
    for (int32_t i = 0; i < 4; ++i)
        if (m_pTVPresNames[i])
            m_pTVPresNames[i]->SetString(names[i]);
}

void Hud::SetTVPresRoles(const char* const roles[4])
{
    for (int32_t i = 0; i < 4; ++i)
        if (m_pTVPresRoles[i])
            m_pTVPresRoles[i]->SetString(roles[i]);
}

void Hud::SetTVPresNumbers(const int32_t numbers[4])
{
    for (int32_t i = 0; i < 4; ++i) {
        HudNumber* n = m_pTVPresNumbers[i];
        // Marks the number dirty only on a real change, so an unchanged one is not measured again.
        if (n && n->m_value != numbers[i]) {
            n->m_value = numbers[i];
            n->m_dirty = true;
        }
    }
}

// Falls back to the unknown head when the card names no picture or the driver cannot supply it.
// Null comes back when there is no driver, and DrawTVPres then leaves the picture out.
vdr::video::ITexture* Hud::LoadTVPresPicture(const char* picture)
{
    vdr::video::IVideoDriver* driver = hudVideoDriver();
    if (!driver)
        return nullptr;
    // A blank card names no picture: an empty name would find whichever
    // texture the driver holds without a name.
    vdr::video::ITexture* texture = picture && *picture ? driver->getTexture(picture) : nullptr;
    if (!texture)
        texture = driver->getTexture(UNKNOWN_HEADSHOT);
    SceneHelper::SetMinMagFilters(texture, vdr::video::ETFT_NEAREST, vdr::video::ETFT_NEAREST);
    return texture;
}

void Hud::SetTVPresHeadshots(const char* const pictures[4])
{
    // Must come first: the loop overwrites the four pointers, and the old textures could no longer
    // be removed from the driver.
    UnLoadTVPresPicture();
    for (int32_t i = 0; i < 4; ++i)
        m_pTVPresHeadshots[i] = LoadTVPresPicture(pictures[i]);
}

void Hud::SetTVPresVisible(bool shown)
{
    if (shown) {
        m_tvPresShown = 1;
        return;
    }
    m_tvPresShown = 0;
    // Hiding also gives up the pictures, so they have to be set again before the next showing, or
    // the cards appear without them. Names, roles and numbers stay.
    UnLoadTVPresPicture();
}

void Hud::UnLoadTVPresPicture()
{
    vdr::video::IVideoDriver* driver = hudVideoDriver();
    for (int32_t i = 0; i < 4; ++i) {
        vdr::video::ITexture*& t = m_pTVPresHeadshots[i];
        if (!t)
            continue;
        // Two cards may share one picture (the unknown head): remove it once.
        for (int32_t j = i + 1; j < 4; ++j)
            if (m_pTVPresHeadshots[j] == t)
                m_pTVPresHeadshots[j] = nullptr;
        if (driver)
            driver->removeTexture(t);
        t = nullptr;
    }
}

namespace
{
//! Moves a text element, marking it dirty only when its place changed.
template <class Element>
void moveAnchor(Element* n, int32_t x, int32_t y)
{
    // Skipping an unchanged place saves a measuring pass in every frame in which the cards stand
    // still.
    if (n->m_anchorX != x || n->m_y != y) {
        n->m_anchorX = x;
        n->m_y = y;
        n->m_dirty = true;
    }
}
} // namespace

// Lays out the bar and the four cards anew in each frame, then draws them. The hit tests below use
// the positions set here, so they match what was last drawn.
void Hud::DrawTVPres()
{
    if (!IsLoaded() || !m_tvPresShown)
        return;
    SpriteAnim* bar = m_pTVPresBar;
    // Puts the bar's lower edge on the bottom of the 320-high screen: a bottom of 40 gives y =
    // 280.
    bar->SetPosition(15.0f, static_cast<float>(320 - currentRect(bar).bottom));
    const int32_t b2 = currentRect(bar).bottom;
    const SpriteRect card0 = currentRect(m_pTVPresCards[0]);
    const int32_t r = card0.right;
    // Stacks the cards above the bar with an overlap of 35. With a bar bottom of 40 and a card
    // bottom of 110, cy is 320 - 40 - 110 + 35 = 205, so the cards end at 315, 35 below the bar's
    // top.
    const float cy = static_cast<float>(320 - b2 - card0.bottom + 35);
    // The cards stand edge to edge from x = 4, spaced by the first card's right edge: with r = 115
    // they start at 4, 119, 234 and 349. A card of another width would not fit this row.
    const int32_t xs[4] = {4, r + 4, 2 * (r + 2), 3 * r + 4};
    bar->Draw();
    vdr::video::IVideoDriver* driver = hudVideoDriver();
    for (int32_t i = 0; i < 4; ++i) {
        SpriteAnim* card = m_pTVPresCards[i];
        card->SetPosition(static_cast<float>(xs[i]), cy);
        const int32_t x = xs[i], y = sat_cast<int32_t>(cy);
        moveAnchor(m_pTVPresNames[i], x + 4, y + 73);
        moveAnchor(m_pTVPresRoles[i], x + 79, y - 2);
        // A number above 9 starts 9 further left to make room for its second digit.
        moveAnchor(m_pTVPresNumbers[i], m_pTVPresNumbers[i]->m_value > 9 ? x + 75 : x + 84, y + 28);
        card->Draw();
        if (driver && m_pTVPresHeadshots[i]) {
            const vdr::video::SColor white[4] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
            // Source and target are both 50 by 70, so the picture is drawn unscaled; only that top
            // left part of a larger one is seen.
            driver->draw2DImage(m_pTVPresHeadshots[i], vdr::core::rect<vdr::s32>(x + 8, y, x + 58, y + 70),
                                vdr::core::rect<vdr::s32>(0, 0, 50, 70), nullptr, white, true);
        }
        if (m_pTVPresNames[i]->m_pText)
            m_pTVPresNames[i]->Draw();
        if (m_pTVPresRoles[i]->m_pText)
            m_pTVPresRoles[i]->Draw();
        m_pTVPresNumbers[i]->Draw();
    }
}

bool Hud::IsPointInsideTVPres(const vdr::core::position2d<int32_t>& p) const
{
    if (!m_tvPresShown)
        return false;
    for (int32_t i = 0; i < 4; ++i)
        if (IsPointInsideAnim(m_pTVPresCards[i], p))
            return true;
    return IsPointInsideAnim(m_pTVPresBar, p);
}

bool Hud::IsPointInsideNthTVPres(const vdr::core::position2d<int32_t>& p, int32_t card) const
{
    // The range is tested before the array is indexed, so a card number outside 0 to 3 is simply a
    // miss.
    return m_tvPresShown && card >= 0 && card < 4 && IsPointInsideAnim(m_pTVPresCards[card], p);
}

bool Hud::IsPointInsideTVPresBar(const vdr::core::position2d<int32_t>& p) const
{
    return m_tvPresShown && IsPointInsideAnim(m_pTVPresBar, p);
}

void Hud::SetPlayerShowNameFlag(int32_t slot, bool show, bool side)
{
    if (slot < 0 || slot >= QBXConstants::PLAYERS_PER_SIDE)
        return;
    // The flags lie in two halves of 11: side true uses 0 to 10, side false 11 to 21, so slot 3
    // with side false is flag 14. labelledTeam reads the first half when m_sides[0] is the user's
    // team, and the two must agree.
    m_showPlayerName[(side ? 0 : QBXConstants::PLAYERS_PER_SIDE) + slot] = show;
}

void Hud::ResetPlayerShowNameFlag()
{
    for (bool& f : m_showPlayerName)
        f = false;
}

namespace
{
//! The user's team and the first of its 11 name flags, or null.
const Team* labelledTeam(const bool* flags, const bool*& teamFlags)
{
    const GameplayManager* gm = GameplayManager::GetInstance();
    const Team* home = gm->m_sides[0].team;
    // Only m_sides[0] is asked; if it is missing or not the user's, m_sides[1] is taken without a
    // check and may be null, which the callers test.
    const bool homeIsUser = home && home->IsPlayerTeam();
    teamFlags = flags + (homeIsUser ? 0 : QBXConstants::PLAYERS_PER_SIDE);
    return homeIsUser ? home : gm->m_sides[1].team;
}
} // namespace

void Hud::ShowPlayersName()
{
    if (!IsLoaded())
        return;
    const GameplayManager* gm = GameplayManager::GetInstance();
    const bool live = gm->m_playState == GameplayManager::PLAY_LIVE;
    // Before the snap the names need the settled coach view and a closed play call. The hook is
    // tested for null before it is called.
    const bool beforeSnap = gm->m_playState == GameplayManager::PLAY_WAIT_SNAP && s_isCoachViewSettled &&
                            s_isCoachViewSettled() && !gm->m_playCallOpen;
    if (!live && !beforeSnap)
        return;
    const bool* flags = nullptr;
    const Team* team = labelledTeam(m_showPlayerName, flags);
    if (!team)
        return;
    for (int32_t slot = 0; slot < QBXConstants::PLAYERS_PER_SIDE; ++slot) {
        Player* player = flags[slot] ? team->GetPlayListPlayer(slot) : nullptr;
        if (!player)
            continue;
        // The rectangle must be current before DrawPlayerName, which starts from it, moves it
        // clear of other labels and stores the result back.
        if (s_updateNameRect)
            s_updateNameRect(player);
        DrawPlayerName(player);
    }
}

void Hud::DrawPlayerName(Player* player)
{
    if (!IsLoaded() || !player)
        return;
    // left, top, right, bottom
    int32_t r[4] = {player->m_nameRect[0], player->m_nameRect[1], player->m_nameRect[2], player->m_nameRect[3]};
    const GameplayManager* gm = GameplayManager::GetInstance();
    if (gm->m_playState == GameplayManager::PLAY_WAIT_SNAP) {
        const bool* flags = nullptr;
        const Team* team = labelledTeam(m_showPlayerName, flags);
        for (int32_t slot = 0; team && slot < QBXConstants::PLAYERS_PER_SIDE; ++slot) {
            const Player* other = flags[slot] ? team->GetPlayListPlayer(slot) : nullptr;
            if (!other || other == player)
                continue;
            const int32_t* o = other->m_nameRect;
            // Strict comparisons, so labels that only touch along an edge do not count as
            // overlapping.
            const bool overlaps = r[0] < o[2] && o[0] < r[2] && r[1] < o[3] && o[1] < r[3];
            if (!overlaps)
                continue;
            // Up in steps of 2 until it clears the other label vertically.
            while (r[3] > o[1]) {
                r[1] -= 2;
                r[3] -= 2;
            }
        }
    }
    const int32_t w = r[2] - r[0], h = r[3] - r[1];
    const int32_t cx = r[0] + w / 2, cy = r[1] + h / 2;
    // Only a label whose centre is on the screen, and which can fit there, is pushed inside. For a
    // player out of view it stays outside and does not stick to the edge.
    if (cx >= 0 && cx <= 480 && cy >= 0 && cy <= 320 && w <= 480 && h <= 320) {
        if (r[2] > 480) {
            // Shifts the whole label and keeps its width: 400 to 490 becomes 390 to 480. The other
            // three edges work the same way.
            r[0] -= r[2] - 480;
            r[2] = 480;
        }
        if (r[3] > 320) {
            r[1] -= r[3] - 320;
            r[3] = 320;
        }
        if (r[0] < 0) {
            // r[0] is negative here, so subtracting it moves the right edge to the right; it has
            // to happen before r[0] is set to 0.
            r[2] -= r[0];
            r[0] = 0;
        }
        if (r[1] < 0) {
            r[3] -= r[1];
            r[1] = 0;
        }
    }
    const char* name = player->GetName();
    const int32_t width = MeasurePlayerName(name);
    int32_t x = r[0] + (r[2] - r[0]) / 2 - width / 2;
    SpriteManager::DrawString(m_pFontSprite, name, 259, x, r[1], -1, false, false, 230, 1.0f);
    // Stores the final place, so labels drawn later in this frame avoid where this one really
    // stands.
    for (int32_t i = 0; i < 4; ++i)
        player->m_nameRect[i] = r[i];
}

int32_t Hud::MeasurePlayerName(const char* name) const
{
    int32_t x = 0;
    // Must use the same sprite, first glyph, spacing and scale as the drawing call in
    // DrawPlayerName, or names would sit off centre.
    return SpriteManager::DrawString(m_pFontSprite, name, 259, x, 0, -1, false, true, 230, 1.0f);
}

int32_t Hud::GetPlayerNameFontHeight() const
{
    // Steps of 15 with the size held to 0 to 2: size 0 or below gives 15, size 1 gives 30, size 2
    // or above gives 45.
    return 15 * (m_playerNameSize < 0 ? 1 : (m_playerNameSize > 2 ? 3 : m_playerNameSize + 1));
}

namespace
{
// Each entry pairs a name with a test that is true while the hook still has its default. For the
// name rectangles the default is a real function, so the test compares with s_ownNameRect instead
// of null.
const SeamRegistration s_seams[] = {
    {"Hud coach view", [] { return Hud::s_isCoachViewSettled == nullptr; }},
    {"Hud touchdown", [] { return Hud::s_showTouchdownAnim == nullptr; }},
    {"Hud name rectangles", [] { return Hud::s_updateNameRect == s_ownNameRect; },
     "the player's own name rectangle, projected from the match camera; nothing replaces it"},
};
} // namespace
