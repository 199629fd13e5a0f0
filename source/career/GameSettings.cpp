/*
 * Turns the stored options into values and calls the rest of the game understands. The Apply
 * methods read the record and push it into the sound manager and the application; none of them
 * changes the record itself.
 */
#include "GameSettings.h"

#include "app/Application.h"
#include "match/GameplayManager.h"
#include "Audio/SoundManager.h"

int32_t GameSettings::GetPeriodLenght(int32_t length)
{
    switch (length) {
    case QUARTER_2_MIN:
        return 120000;
    case QUARTER_5_MIN:
        return 300000;
    case QUARTER_8_MIN:
        return 480000;
    default:
        return -1;
    }
}

void GameSettings::ApplySoundSettings(bool) const
{
    ApplySoundSettingsTo(SoundManager::GetInstance());
}

void GameSettings::ApplySoundSettingsTo(SoundManager* sound) const
{
    if (!sound)
        return;
    if (!soundOn) {
        // Returning here keeps the stored percentages below from raising the volumes again.
        sound->SetVolumeForAll(0.0f);
        return;
    }
    sound->SetVolumeForAll(1.0f);
    // Percentages become fractions: the default 70 gives 0.7, and 100 gives full volume.
    sound->SetVolumeForMusic(musicVolume / 100.0f);
    sound->SetVolumeForSFX(sfxVolume / 100.0f);
    // The crowd has no volume of its own: it follows the effects.
    sound->SetVolumeForCrowd(sfxVolume / 100.0f);
    sound->SetVolumeForVFX(voiceVolume / 100.0f);
}

void GameSettings::ApplyControlSettings(bool) const
{
    Application::GetInstance()->m_activeController = 1;
}

void GameSettings::ApplyGameSettings(bool) const
{
    // The call is made for its effect alone; the result is not used.
    GameplayManager::GetInstance();
}

void GameSettings::ApplyAllSettings(bool b) const
{
    ApplyGameSettings(b);
    ApplySoundSettings(b);
    ApplyControlSettings(b);
}
