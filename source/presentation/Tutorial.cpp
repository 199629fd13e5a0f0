#include "Tutorial.h"

#include "data/ASprite.h"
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

//! A hint of a step: an animation of the icons' sheet drawn at (x, y), or,
//! when it pictures the icon of a choice (choice >= 0), drawn where the
//! match puts that icon, as the icon is drawn: a tap where the page showed
//! it meets the icon once the page is gone.
struct Icon
{
    int16_t anim, x, y, choice;
};
struct StepInfo
{
    int32_t title, description;
    int32_t iconCount;
    Icon icons[3];
};
const StepInfo STEP_INFO[Tutorial::STEPS] = {
    {8228, 8229, 2, {{60, 340, 255, -1}, {68, 410, 255, -1}}},
    {8230, 8231, 2, {{60, 340, 255, -1}, {64, 410, 255, -1}}},
    {8244, 8245, 0, {}},
    {8232, 8233, 0, {}},
    {8234, 8235, 2, {{62, 340, 255, -1}, {66, 410, 255, -1}}},
    {8236, 8237, 3, {{4, 0, 0, 0}, {5, 0, 0, 1}, {6, 0, 0, 2}}},
    {8238, 8239, 2, {{7, 0, 0, 3}, {8, 0, 0, 4}}},
    {8240, 8241, 2, {{10, 0, 0, 10}, {11, 0, 0, 11}}},
    {8242, 8243, 2, {{73, 340, 255, -1}, {74, 410, 255, -1}}},
    {8248, 8249, 1, {{58, 0, 0, 15}}},
    {8246, 8247, 1, {{58, 410, 220, -1}}},
};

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
    if (info.iconCount == 0 || !m_icons || !driver)
        return;
    driver->beginScene2D(true);
    for (int32_t i = 0; i < info.iconCount; ++i) {
        const Icon& hint = info.icons[i];
        int32_t x = 0, y = 0;
        if (hint.choice >= 0 && Tackle::ChoicePlace(hint.choice, x, y)) {
            // Centred on its place, as the play screen draws a choice's icon.
            SpriteIcon icon(m_icons, vdr::core::position2d<int>(x, y), hint.anim);
            icon.m_align = 0;
            icon.UpdateBoundingRect();
            icon.Draw();
        } else {
            m_icons->PaintAFrame(hint.anim, 0, hint.x, hint.y, 0, 1.0f, 255);
        }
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
