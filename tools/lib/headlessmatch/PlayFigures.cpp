/*
 * Sums player statistics into side totals, subtracts two such totals to isolate a stretch of play,
 * and adds up and prints the resulting figures. Shares are worked out from the summed counts when
 * asked for, not stored.
 */
#include "PlayFigures.h"

#include <cstdio>

#include "match/PlayerStats.h"

// A null block gives all zeros.
SideCounts SideCounts::Of(const MatchStatsHalf* half)
{
    SideCounts c;
    if (!half)
        return c;
    for (const PlayerStats& p : half->players) {
        c.passAttempts += p.passAttempts;
        c.completions += p.completions;
        c.passingYards += p.passingYards;
        c.carries += p.rushingAttempts;
        c.rushingYards += p.rushingYards;
    }
    // The block's spare word is the side's count of first downs.
    c.firstDowns = half->spare;
    return c;
}

// Take the earlier count from the later one of the same block: 12 attempts after and 11 before
// give 1. Counts from different blocks can give negative figures.
SideCounts SideCounts::operator-(const SideCounts& o) const
{
    SideCounts c;
    c.passAttempts = passAttempts - o.passAttempts;
    c.completions = completions - o.completions;
    c.passingYards = passingYards - o.passingYards;
    c.carries = carries - o.carries;
    c.rushingYards = rushingYards - o.rushingYards;
    c.firstDowns = firstDowns - o.firstDowns;
    return c;
}

// Adding raw counts weights the shares correctly: 1 of 1 and 1 of 3 passes make 2 of 4, 50 %, not
// the mean of the two shares.
PlayFigures& PlayFigures::operator+=(const PlayFigures& o)
{
    plays += o.plays;
    scrimmagePlays += o.scrimmagePlays;
    passAttempts += o.passAttempts;
    completions += o.completions;
    completionYards += o.completionYards;
    carries += o.carries;
    carryYards += o.carryYards;
    firstDowns += o.firstDowns;
    punts += o.punts;
    return *this;
}

std::string PlayFigures::Line() const
{
    char text[400];
    // Shares are fractions, hence the factor 100: 3 of 4 passes print as 75.0 %. A share of
    // nothing prints as 0.
    std::snprintf(text, sizeof text,
                  "plays %lld scrimmage %lld passes %lld completed %lld (%.1f %%) yards/completion %.2f carries %lld "
                  "yards/carry %.2f first downs %lld (%.1f %% of scrimmage plays) punts %lld (%.1f %% of plays)",
                  static_cast<long long>(plays), static_cast<long long>(scrimmagePlays),
                  static_cast<long long>(passAttempts), static_cast<long long>(completions), 100 * CompletionShare(),
                  YardsPerCompletion(), static_cast<long long>(carries), YardsPerCarry(),
                  static_cast<long long>(firstDowns), 100 * FirstDownShare(), static_cast<long long>(punts),
                  100 * PuntShare());
    return text;
}
