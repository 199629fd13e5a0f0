#ifndef QBX_I_MATCH_SOUND_H_INCLUDED
#define QBX_I_MATCH_SOUND_H_INCLUDED

#include <cstdint>

//! The sounds the simulation plays; NullMatchSound when none is wired.
class IMatchSound
{
public:
    virtual ~IMatchSound() {}

    //! A sound of the resource table by id: no position, no loop, volume 1,
    //! no fade-in, pitch 1.
    virtual void PlayEx(int32_t soundId) = 0;
    //! The same at a volume from 0 to 1.
    virtual void PlayExVolume(int32_t soundId, float volume) = 0;
    //! The sound is playing now.
    virtual bool IsPlaying(int32_t soundId) const = 0;
    //! The reaction to the end of a tackle; the flag selects the variant.
    virtual void PlaySoundEndTackle(bool variant) = 0;

    //! The announcer's calls of the match clock and the play flow.
    virtual void AnnouncerTwoMinWarning(int32_t teamId) = 0;
    virtual void AnnouncerTouchdown(int32_t teamId) = 0;
    virtual void AnnouncerNiceKickReturn(int32_t teamId) = 0;
    virtual void AnnouncerFirstDown(int32_t teamId) = 0;
    //! The call before a play: its kind (2 kick-off, 4 scrimmage), the
    //! quarter, the down, the yards to go, the user's team, whether it
    //! attacks, and its formation category.
    virtual void AnnouncerStartPlay(int32_t kind, int32_t quarter, int32_t down, int32_t yards, int32_t userTeamId,
                                    bool userOnOffence, int32_t category) = 0;
    //! The crowd's excitement level from the snap on.
    virtual void Busy(int32_t level, float volume) = 0;

    static IMatchSound* Get();
    //! Installs a sound back end; null restores the null one.
    static void Set(IMatchSound* sound);
};

#endif
