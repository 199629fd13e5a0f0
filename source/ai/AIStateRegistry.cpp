/*
 * Holds one program-wide list of behaviour states and lets the match reset them together, each
 * through its own ResetForMatch.
 */
#include "AIStateRegistry.h"

#include <algorithm>
#include <vector>

#include "AIBaseState.h"

namespace
{
std::vector<AIBaseState*>& states()
{
    // Built by the first state's constructor, so it outlives every state.
    static std::vector<AIBaseState*> s_states;
    return s_states;
}
} // namespace

void AIStateRegistry::Add(AIBaseState* state)
{
    states().push_back(state);
}

void AIStateRegistry::Remove(AIBaseState* state)
{
    auto& list = states();
    // std::remove only moves the kept entries forward and erase cuts the tail; a state that is not
    // listed changes nothing.
    list.erase(std::remove(list.begin(), list.end(), state), list.end());
}

void AIStateRegistry::ResetAll()
{
    for (AIBaseState* s : states())
        s->ResetForMatch();
}

std::size_t AIStateRegistry::Count()
{
    return states().size();
}
