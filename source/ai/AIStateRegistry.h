#ifndef QBX_AI_STATE_REGISTRY_H_INCLUDED
#define QBX_AI_STATE_REGISTRY_H_INCLUDED

#include <cstddef>

class AIBaseState;

//! The list of the behaviour-state instances alive. Each state class keeps
//! one instance for the whole program (its GetInstance), so the players'
//! slots never dangle; between matches the match resets every instance to
//! its constructed state through here, so that one match never sees the
//! shared fields another left behind.
class AIStateRegistry
{
public:
    static void Add(AIBaseState* state);
    static void Remove(AIBaseState* state);
    //! Every registered state back to its constructed state.
    static void ResetAll();
    static std::size_t Count();
};

#endif
