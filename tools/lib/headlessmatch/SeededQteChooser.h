#ifndef QBX_SEEDED_QTE_CHOOSER_H_INCLUDED
#define QBX_SEEDED_QTE_CHOOSER_H_INCLUDED

#include <cstdint>

#include "match/QteChooser.h"

//! The headless match's user: picks one of the offered ids after a delay of
//! 150 to 900 ms, from its own seeded stream so that the simulation's draws
//! stay untouched. The delay runs on unscaled time: a tackle choice stops
//! the game clock until it is made.
class SeededQteChooser : public QteChooser
{
public:
    explicit SeededQteChooser(uint32_t seed) : m_state(seed ? seed : 1u) {}

    void Offer() override;
    bool Choose(const int32_t ids[3], int32_t dt, int32_t& id) override;

private:
    uint32_t Next();

    uint32_t m_state;
    int32_t m_wait = -1;
};

#endif
