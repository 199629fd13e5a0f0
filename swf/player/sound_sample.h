#ifndef KXSWF_SOUND_SAMPLE_H_INCLUDED
#define KXSWF_SOUND_SAMPLE_H_INCLUDED

#include "character_def.h"

namespace kxswf
{
//! A sound definition of the dictionary.
class sound_sample : public character_def
{
public:
    explicit sound_sample(player* p) : character_def(p), m_sound_handler_id(-1) {}
    bool is(int class_id) const override { return class_id == AS_SOUND_SAMPLE || character_def::is(class_id); }

    //! The sound back end's id of the sound; -1 without one.
    int m_sound_handler_id;
};
} // namespace kxswf

#endif
