#ifndef QBX_TUTORIAL_H_INCLUDED
#define QBX_TUTORIAL_H_INCLUDED

#include <cstdint>

#include "PopupMovie.h"

class ASprite;
class GameSettings;

//! The match's explanation pop-ups: eleven steps, each shown at most once
//! per saved settings and one at a time in the movie screen "TutorialPopUp",
//! most of them slowing the game to a stop while they are up. A tap closes a
//! step once it has been up 1250 ms. Without "tutorial.swf" every call does
//! nothing.
class Tutorial
{
public:
    enum TutorialStep
    {
        NOT_LOADED = -2,
        NONE = -1,
        STEPS = 11
    };
    static constexpr int32_t MIN_TIME = 1250;

    //! The seen flags live in these settings (the match manager's).
    explicit Tutorial(GameSettings* settings);
    ~Tutorial();
    Tutorial(const Tutorial&) = delete;
    Tutorial& operator=(const Tutorial&) = delete;

    void Load();
    void Unload();

    //! Shows a step not seen yet, unless another step is up: the step then
    //! stays unseen for the next time it is asked for.
    void ShowTutorial(int32_t step, bool pausing, int32_t rampMs);
    void HideTutorial(bool resume, int32_t rampMs);
    //! Takes the step down when it is the one up or coming, as its closing
    //! tap would; a step that never came up stays unseen, to come the next
    //! time it is asked for.
    void WithdrawTutorial(int32_t step);
    void Update(int32_t ms);
    void Draw();
    //! A step is on screen (a pausing one only once the game has stopped).
    bool isShow() const;
    bool isStepDisplayed(int32_t step) const;
    bool isTutorialOver() const;

    int32_t GetStep() const { return m_step; }
    int32_t GetMinTimeLeft() const { return m_minTime; }

private:
    int32_t m_step = NOT_LOADED;
    bool m_pausing = false;
    //! The step on screen has come up (a pausing one once the game stopped).
    bool m_cameUp = false;
    int32_t m_ramp = 0;
    int32_t m_minTime = -1;
    float m_speedToRestore = 1.0f;
    GameSettings* m_settings;
    ASprite* m_icons = nullptr;
    PopupMovie m_movie;
};

//! "TouchDownPopUp" of the same movie, shown for 1000 ms after a touchdown.
class TouchdownAnim
{
public:
    static constexpr int32_t SHOW_TIME = 1000;

    void Load() { m_movie.Load(); }
    void Unload()
    {
        m_shown = false;
        m_movie.Unload();
    }
    void Show();
    void Hide();
    void Update(int32_t ms);
    void Draw();
    bool IsShown() const { return m_shown; }

private:
    PopupMovie m_movie;
    bool m_shown = false;
    int32_t m_timeLeft = 0;
};

#endif
