/*
 * Answers each choice after a seeded wait, so equal seeds and calls give equal picks. Waits and
 * picks draw from one stream, so an extra draw shifts all later ones.
 */
#include "SeededQteChooser.h"

uint32_t SeededQteChooser::Next()
{
    // xorshift32: small, fast and the same on every platform.
    uint32_t x = m_state;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    m_state = x;
    return x;
}

void SeededQteChooser::Offer()
{
    m_wait = 150 + static_cast<int32_t>(Next() % 751);
}

bool SeededQteChooser::Choose(const int32_t ids[3], int32_t dt, int32_t& id)
{
    // A negative wait means none is running.
    if (m_wait < 0)
        Offer();
    m_wait -= dt;
    if (m_wait > 0)
        return false;
    int32_t offered[3];
    int32_t n = 0;
    for (int i = 0; i < 3; ++i)
        if (ids[i] != -1)
            offered[n++] = ids[i];
    if (n == 0)
        return false;
    id = offered[Next() % static_cast<uint32_t>(n)];
    m_wait = -1;
    return true;
}
