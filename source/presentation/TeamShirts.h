#ifndef QBX_TEAM_SHIRTS_H_INCLUDED
#define QBX_TEAM_SHIRTS_H_INCLUDED

class Team;

//! The team's shirt on its player models: the texture named by the team
//! (home or away kit) is loaded through the video driver and put on every
//! model of the team's model cache, medium and heavy, on every level of
//! detail; the numbers are drawn on it by each model's texture controller.
class TeamShirts
{
public:
    TeamShirts() = delete;

    //! The team texture hook: load true puts the shirt on, false releases
    //! the driver's copy. A shirt that cannot be loaded is logged once with
    //! its file name and the models stay white.
    static void Apply(Team& team, bool load);
};

#endif
