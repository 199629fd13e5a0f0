#ifndef QBX_GAME_SETTINGS_H_INCLUDED
#define QBX_GAME_SETTINGS_H_INCLUDED

#include <cstdint>

class SoundManager;

//! The user's options record, embedded in the match manager for the whole run.
class GameSettings
{
public:
    enum QuaterLength
    {
        QUARTER_2_MIN = 0,
        QUARTER_5_MIN = 1,
        QUARTER_8_MIN = 2
    };

    static constexpr int TUTORIAL_STEPS = 11;

    //! Period length in ms of a quarter-length choice; -1 for a value outside 0 to 2.
    static int32_t GetPeriodLenght(int32_t length);

    //! Sound switch off: every volume to 0, the stored volumes kept for later.
    //! On: full master volume, then music, effects (and crowd, which follows
    //! the effects) and voice from the stored percentages. The argument is unused.
    void ApplySoundSettings(bool) const;
    //! The same on a given sound manager; nothing for null.
    void ApplySoundSettingsTo(SoundManager* sound) const;
    //! Selects the touch-pad controller (index 1). The argument is unused.
    void ApplyControlSettings(bool) const;
    //! Makes sure the match manager exists. The argument is unused.
    void ApplyGameSettings(bool) const;
    //! The three above: the match manager, the sound, the controller.
    void ApplyAllSettings(bool) const;

    //! 0 easy, 1 medium, 2 hard.
    int32_t difficulty = 0;
    int32_t quarterLength = QUARTER_2_MIN;
    int32_t favoriteTeam = 24;
    int32_t spare = 5;
    bool soundOn = true;
    int32_t musicVolume = 70;
    int32_t sfxVolume = 70;
    int32_t voiceVolume = 70;
    bool tutorialStepShown[TUTORIAL_STEPS] = {};
    bool uiOrientationSet = false;
    bool rssFeedOn = false;
    bool vibrationOn = true;
};

#endif
