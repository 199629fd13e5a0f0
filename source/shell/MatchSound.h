#ifndef QBX_MATCH_SOUND_H_INCLUDED
#define QBX_MATCH_SOUND_H_INCLUDED

#include "match/IMatchSound.h"
#include "Audio/SoundMatchView.h"

//! The match's sounds played by the sound manager: every call of the
//! simulation reaches SoundManager with the arguments the sound code expects
//! (no position, no loop, no fade-in, pitch 1, no end callback).
class MatchSound : public IMatchSound
{
public:
    void PlayEx(int32_t soundId) override;
    void PlayExVolume(int32_t soundId, float volume) override;
    bool IsPlaying(int32_t soundId) const override;
    void PlaySoundEndTackle(bool variant) override;
    void AnnouncerTwoMinWarning(int32_t teamId) override;
    void AnnouncerTouchdown(int32_t teamId) override;
    void AnnouncerNiceKickReturn(int32_t teamId) override;
    void AnnouncerFirstDown(int32_t teamId) override;
    void AnnouncerStartPlay(int32_t kind, int32_t quarter, int32_t down, int32_t yards, int32_t userTeamId,
                            bool userOnOffence, int32_t category) override;
    void Busy(int32_t level, float pitch) override;
};

//! What the crowd and the announcer read of the running match: the match
//! manager's play state, play kind and menus, the offence's quarterback, the
//! defence on the field and the ball's last carrier.
class MatchSoundView : public ISoundMatchView
{
public:
    int32_t GetPlayState() const override;
    int32_t GetPlayKind() const override;
    bool IsPauseMenuOpen() const override;
    bool IsPlayCallScreenOpen() const override;
    bool IsForwardPassThrown() const override;
    bool GetOffenceQBMode(int32_t* mode) const override;
    bool IsOffencePuntFormation() const override;
    bool OffenceHasBall() const override;
    void CountDefence(int32_t* linemen, int32_t* modeFive) const override;
    bool GetLastCarrier(SoundCarrierInfo* carrier) const override;
};

#endif
