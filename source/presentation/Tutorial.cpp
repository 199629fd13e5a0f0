#include "Tutorial.h"

#include "data/ASprite.h"
#include "data/MatchControls.h"
#include "menulayer/AbstractMenu.h"
#include "app/Application.h"
#include "career/GameSettings.h"
#include "match/GameplaySpeedManager.h"
#include "IVideoDriver.h"
#include "career/SaveGame.h"
#include "SpriteIcon.h"
#include "data/SpriteManager.h"
#include "match/Tackle.h"
#include "app/TouchScreenSDL.h"

namespace
{

constexpr int32_t ICON_SLOT = 1;
constexpr int32_t STRING_TOUCH = 8227;

//! A hint of a step: the icon of a contact's choice, or the pad's button A
//! or B in one of its states, drawn where the play screen draws that icon
//! and as it draws it: a tap where the page showed it meets the icon once
//! the page is gone.
struct Hint
{
    enum Kind : int16_t
    {
        CHOICE,
        PAD_A,
        PAD_B
    };
    int16_t kind;
    //! The choice's id, or the button's state (MatchControls::PAD_BUTTONS).
    int16_t which;
};
struct StepInfo
{
    int32_t title, description;
    int32_t hintCount;
    Hint hints[3];
};
// The pad's states: 1 switch player, 2 camera, 3 snap, 4 throw away, 5 run,
// 6 interception, 7 knock-away.
const StepInfo STEP_INFO[Tutorial::STEPS] = {
    {8228, 8229, 2, {{Hint::PAD_A, 2}, {Hint::PAD_B, 3}}},
    {8230, 8231, 2, {{Hint::PAD_A, 2}, {Hint::PAD_B, 1}}},
    {8244, 8245, 0, {}},
    {8232, 8233, 0, {}},
    {8234, 8235, 2, {{Hint::PAD_A, 5}, {Hint::PAD_B, 4}}},
    {8236, 8237, 3, {{Hint::CHOICE, 0}, {Hint::CHOICE, 1}, {Hint::CHOICE, 2}}},
    {8238, 8239, 2, {{Hint::CHOICE, 3}, {Hint::CHOICE, 4}}},
    {8240, 8241, 2, {{Hint::CHOICE, 10}, {Hint::CHOICE, 11}}},
    {8242, 8243, 2, {{Hint::PAD_A, 7}, {Hint::PAD_B, 6}}},
    {8248, 8249, 1, {{Hint::CHOICE, 15}}},
    {8246, 8247, 1, {{Hint::CHOICE, 15}}},
};

//! The hint's animation and the centre of its icon; false when it has none.
bool hintIcon(const Hint& hint, int32_t& anim, int32_t& x, int32_t& y)
{
    if (hint.kind == Hint::CHOICE) {
        anim = MatchControls::ChoiceAnim(hint.which);
        return anim >= 0 && Tackle::ChoicePlace(hint.which, x, y);
    }
    anim = MatchControls::PadButtonAnim(hint.which, false);
    x = MatchControls::PAD_BUTTON_X[hint.kind == Hint::PAD_A ? 0 : 1];
    y = MatchControls::PAD_BUTTON_Y;
    return anim >= 0;
}

GameplaySpeedManager* speed()
{
    return GameplaySpeedManager::GetInstance();
}

//! A ramp of the game speed; one of no length arrives at once.
void rampTo(float value, int32_t ms)
{
    GameplaySpeedManager* s = speed();
    s->RampTo(value, ms);
    if (ms <= 0 && s->m_target == value) {
        s->m_current = value;
        s->m_remaining = 0;
    }
}

} // namespace

Tutorial::Tutorial(GameSettings* settings) : m_settings(settings) {}

Tutorial::~Tutorial()
{
    Unload();
}

void Tutorial::Load()
{
    if (m_step != NOT_LOADED)
        return;
    // Without its movie the tutorial stays unloaded and every call does nothing.
    if (!m_movie.Load())
        return;
    m_step = NONE;
    m_icons = SpriteManager::GetInstance()->Grab(ICON_SLOT);
}

void Tutorial::Unload()
{
    if (m_step == NOT_LOADED)
        return;
    m_step = NOT_LOADED;
    m_movie.Unload();
    if (m_icons) {
        SpriteManager::GetInstance()->Drop(ICON_SLOT);
        m_icons = nullptr;
    }
}

bool Tutorial::isStepDisplayed(int32_t step) const
{
    return m_settings && step >= 0 && step < STEPS && m_settings->tutorialStepShown[step];
}

bool Tutorial::isTutorialOver() const
{
    if (m_step == NOT_LOADED)
        return false;
    for (int32_t s = 0; s < STEPS; ++s)
        if (!isStepDisplayed(s))
            return false;
    return true;
}

void Tutorial::ShowTutorial(int32_t step, bool pausing, int32_t rampMs)
{
    if (m_step == NOT_LOADED || step < 0 || step >= STEPS || isStepDisplayed(step))
        return;
    // One page at a time: a page asked for while another is up would mark
    // that one seen before it could be read (a pausing one is not even drawn
    // before the game has stopped). The later page stays unseen and comes
    // when it is asked for again.
    if (m_step != NONE)
        return;
    m_speedToRestore = speed()->m_target == 0.0f ? 0.0f : 1.0f;
    m_step = step;
    if (m_settings)
        m_settings->tutorialStepShown[step] = true;
    m_minTime = MIN_TIME;
    m_pausing = pausing;
    m_cameUp = false;
    m_ramp = rampMs;
    if (pausing && speed()->m_target != 0.0f)
        rampTo(0.0f, rampMs);
    m_movie.Push(PopupMovie::TUTORIAL);
    RuduVA& menu = m_movie.Menu();
    menu.SetText("TutorialPopUp.touch_screen", MenuText(STRING_TOUCH));
    menu.SetText("TutorialPopUp.title", MenuText(STEP_INFO[step].title));
    menu.SetText("TutorialPopUp.description", MenuText(STEP_INFO[step].description));
}

void Tutorial::HideTutorial(bool resume, int32_t rampMs)
{
    if (m_step < 0)
        return;
    // The seen flags persist with the settings.
    if (SaveGame* save = Application::GetInstance()->m_saveGame)
        save->SaveGameSettings();
    m_step = NONE;
    m_movie.Pop();
    if (resume && m_speedToRestore != speed()->m_target)
        rampTo(m_speedToRestore, rampMs);
}

void Tutorial::WithdrawTutorial(int32_t step)
{
    if (m_step < 0 || m_step != step)
        return;
    // Unmarked first: the closing saves the flags.
    if (!m_cameUp && m_settings)
        m_settings->tutorialStepShown[step] = false;
    HideTutorial(m_pausing, m_ramp);
}

void Tutorial::Update(int32_t ms)
{
    if (m_step < 0)
        return;
    if (m_pausing && speed()->m_current != 0.0f)
        return;
    m_cameUp = true;
    TouchScreenBase* touch = Application::GetInstance()->m_touchScreen;
    if (m_minTime <= 0 && touch && touch->m_latchedEnded) {
        touch->m_latchedEnded = false;
        HideTutorial(m_pausing, m_ramp);
        return;
    }
    m_movie.Update(ms);
    if (m_minTime >= 0)
        m_minTime -= ms;
}

bool Tutorial::isShow() const
{
    if (m_step < 0)
        return false;
    return !m_pausing || speed()->m_current == 0.0f;
}

void Tutorial::Draw()
{
    if (!isShow())
        return;
    m_movie.Draw();
    const StepInfo& info = STEP_INFO[m_step];
    vdr::video::IVideoDriver* driver = MenuVideoDriver();
    if (info.hintCount == 0 || !m_icons || !driver)
        return;
    driver->beginScene2D(true);
    for (int32_t i = 0; i < info.hintCount; ++i) {
        int32_t anim = -1, x = 0, y = 0;
        if (!hintIcon(info.hints[i], anim, x, y))
            continue;
        // Centred on its place, as the play screen draws its icons.
        SpriteIcon icon(m_icons, vdr::core::position2d<int>(x, y), anim);
        icon.m_align = 0;
        icon.UpdateBoundingRect();
        icon.Draw();
    }
    driver->endScene2D();
}

void TouchdownAnim::Show()
{
    if (!m_movie.IsLoaded())
        return;
    m_shown = true;
    m_timeLeft = SHOW_TIME;
    m_movie.Push(PopupMovie::TOUCHDOWN);
}

void TouchdownAnim::Hide()
{
    if (!m_shown)
        return;
    m_movie.Pop();
    m_shown = false;
}

void TouchdownAnim::Update(int32_t ms)
{
    if (!m_shown)
        return;
    m_movie.Update(ms);
    m_timeLeft -= ms;
    if (m_timeLeft < 0)
        Hide();
}

void TouchdownAnim::Draw()
{
    if (m_shown)
        m_movie.Draw();
}
