#ifndef QBX_STATS_COMPUTATION_H_INCLUDED
#define QBX_STATS_COMPUTATION_H_INCLUDED

#include <cstdint>

class Player;

//! The outcomes of a pass and of a block-fight round, from ratings, scores
//! and chance.
class StatsComputation
{
public:
    enum PassOutcome
    {
        PASS_DEFLECTION = 3,
        PASS_INTERFERENCE = 4,
        PASS_COMPLETION = 5,
        PASS_INCOMPLETION = 6
    };

    enum FightOutcome
    {
        FIGHT_FIRST_WINS = 0,
        FIGHT_UNDECIDED = 1,
        FIGHT_SECOND_WINS = 2
    };

    static int32_t PassResult(const Player* passer, const Player* receiver);
    static int32_t BlockFightResult(int32_t first, int32_t second);
};

#endif
