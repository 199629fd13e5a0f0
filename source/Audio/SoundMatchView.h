#ifndef QBX_SOUND_MATCH_VIEW_H_INCLUDED
#define QBX_SOUND_MATCH_VIEW_H_INCLUDED

#include <cstdint>

//! The ball's last carrier as the end-of-tackle call reads him.
struct SoundCarrierInfo
{
    //! His mode word (1 while a passer is in his passing phase).
    int32_t mode = 0;
    //! His position along the field in cm, 0 at midfield.
    float z = 0.0f;
    //! Whether he has crossed the line of scrimmage, and midfield, in his
    //! team's direction of play.
    bool pastScrimmage = false;
    bool pastMidfield = false;
};

//! What the crowd and the announcer read of the running match. The sound
//! manager reads the match only through this view, so that it can be given a
//! scripted match.
class ISoundMatchView
{
public:
    virtual ~ISoundMatchView() {}
    //! The match manager's play state (1 live, 5 waiting for the snap).
    virtual int32_t GetPlayState() const = 0;
    //! 0 scrimmage, 1 kick-off, 2 try.
    virtual int32_t GetPlayKind() const = 0;
    virtual bool IsPauseMenuOpen() const = 0;
    virtual bool IsPlayCallScreenOpen() const = 0;
    //! A forward pass was thrown in this play.
    virtual bool IsForwardPassThrown() const = 0;
    //! The offence's on-field quarterback's mode word; false without one.
    virtual bool GetOffenceQBMode(int32_t* mode) const = 0;
    virtual bool IsOffencePuntFormation() const = 0;
    virtual bool OffenceHasBall() const = 0;
    //! Over the eleven on-field players of the defending team: the linemen and
    //! the players whose mode word is 5.
    virtual void CountDefence(int32_t* linemen, int32_t* modeFive) const = 0;
    //! The ball's last carrier; false when there is none.
    virtual bool GetLastCarrier(SoundCarrierInfo* carrier) const = 0;
};

//! The view the sound manager starts with. Until the match simulation is
//! linked in, it sees no match: no play running, no menu open, no players.
ISoundMatchView* GetDefaultSoundMatchView();

#endif
