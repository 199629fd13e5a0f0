#ifndef QBX_HEADLESS_TEAMS_H_INCLUDED
#define QBX_HEADLESS_TEAMS_H_INCLUDED

#include <cstdint>
#include <memory>
#include <string>

#include "HeadlessPlayerModel.h"

class Ball;
class GameplayManager;
class Team;

//! A loaded match without presentation: the project's tables, both teams with
//! headless models, the ball, and every static of the simulation back to its
//! start, so that two of them in one process behave like two processes.
class HeadlessTeams
{
public:
    HeadlessTeams() = default;
    ~HeadlessTeams();
    HeadlessTeams(const HeadlessTeams&) = delete;
    HeadlessTeams& operator=(const HeadlessTeams&) = delete;

    //! Resets the statics, loads the tables, builds and loads both teams.
    //! False with a message when the tables cannot be loaded.
    bool Build(int32_t homeTeam, int32_t awayTeam, int32_t userTeam, std::string& error);
    //! Destroys the teams and the ball and resets the statics.
    void Destroy();

    //! Every static and singleton of the simulation back to its start.
    static void ResetSimulationStatics();

    //! The match manager's reset between plays.
    void ResetBetweenPlays();
    //! Sets both teams up for a scrimmage play with gathering, or for a kick
    //! with the players at their snap positions; false when a set-up failed.
    bool SetupPlay(int32_t homeFormation, int32_t homePlay, int32_t awayFormation, int32_t awayPlay);
    //! One frame of the players' passes with a fixed frame time, after the
    //! last frame played.
    void Frame(int32_t dt);

    //! The frame last played (set-ups between plays go on from it).
    MatchClock lastFrame{};

    GameplayManager* gm = nullptr;
    std::unique_ptr<Ball> ball;
    std::unique_ptr<Team> home;
    std::unique_ptr<Team> away;

private:
    HeadlessPlayerModelFactory m_factory;
};

#endif
