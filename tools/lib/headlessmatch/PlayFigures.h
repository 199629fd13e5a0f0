#ifndef QBX_PLAY_FIGURES_H_INCLUDED
#define QBX_PLAY_FIGURES_H_INCLUDED

#include <cstdint>
#include <string>

struct MatchStatsHalf;

//! What one side's statistics block counted: the game's own counters, summed
//! over its players, so that the figures of a play are what the match itself
//! recorded for it.
struct SideCounts
{
    int64_t passAttempts = 0;
    int64_t completions = 0;
    double passingYards = 0;
    int64_t carries = 0;
    double rushingYards = 0;
    int64_t firstDowns = 0;

    static SideCounts Of(const MatchStatsHalf* half);
    SideCounts operator-(const SideCounts& o) const;
};

//! The figures of the sport over some plays: what a pass, a carry and a
//! possession give.
struct PlayFigures
{
    //! Every play, kick-offs and tries included.
    int64_t plays = 0;
    //! Plays from scrimmage that are no kick: the offence's runs and passes.
    int64_t scrimmagePlays = 0;
    int64_t passAttempts = 0;
    int64_t completions = 0;
    //! The yards of the completed passes.
    double completionYards = 0;
    int64_t carries = 0;
    double carryYards = 0;
    //! Scrimmage plays that gained a first down or scored a touchdown.
    int64_t firstDowns = 0;
    int64_t punts = 0;

    PlayFigures& operator+=(const PlayFigures& o);

    double CompletionShare() const { return Share(completions, passAttempts); }
    double YardsPerCompletion() const { return Share(completionYards, completions); }
    double YardsPerCarry() const { return Share(carryYards, carries); }
    double FirstDownShare() const { return Share(firstDowns, scrimmagePlays); }
    double PuntShare() const { return Share(punts, plays); }

    //! One line: the counts and the five figures.
    std::string Line() const;

private:
    static double Share(double part, double whole) { return whole > 0 ? part / whole : 0; }
};

#endif
