#ifndef QBX_QTE_CHOOSER_H_INCLUDED
#define QBX_QTE_CHOOSER_H_INCLUDED

#include <cstdint>

//! Decides the quick-time-event choices of whoever is the user in a run: the
//! play screen's icon taps in the game, a seeded chooser in the headless match.
class QteChooser
{
public:
    virtual ~QteChooser() {}
    //! Called every frame while a choice is awaited, with the three offered ids
    //! (-1 for an empty slot) and the unscaled frame time; answers true with
    //! the chosen id once it has decided.
    virtual bool Choose(const int32_t ids[3], int32_t dt, int32_t& id) = 0;
    //! A new choice is offered.
    virtual void Offer() {}
};

#endif
