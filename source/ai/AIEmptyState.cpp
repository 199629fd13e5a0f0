/*
 * Supplies the one shared empty state, created on first use.
 */
#include "AIEmptyState.h"

AIEmptyState* AIEmptyState::GetInstance()
{
    static AIEmptyState s_instance;
    return &s_instance;
}
