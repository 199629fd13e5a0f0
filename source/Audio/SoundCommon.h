#ifndef QBX_SOUND_COMMON_H_INCLUDED
#define QBX_SOUND_COMMON_H_INCLUDED

#include <AL/al.h>
#include <AL/alc.h>

//! Reads alGetError after an OpenAL call and prints "ERROR: OpenAL %d\n" when
//! the value is not 0 and differs from the last value read. One last value is
//! held for the whole sound code, so a repeated error prints once.
void DebugLogAlError();

//! The same check without printing, for tests: the last value read.
int DebugLastAlError();

//! The OpenAL format of 16-bit samples with that channel count.
inline ALenum SoundFormat16(int channels)
{
    return channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
}

#endif
