/*
 * Remembers the last OpenAL error read.
 */
#include "SoundCommon.h"

#include <cstdio>

namespace
{
ALenum s_lastAlError = AL_NO_ERROR;
}

void DebugLogAlError()
{
    const ALenum error = alGetError();
    if (error != AL_NO_ERROR && error != s_lastAlError)
        std::printf("ERROR: OpenAL %d\n", error);
    // Stored even without an error, so one that returns later prints again.
    s_lastAlError = error;
}

int DebugLastAlError()
{
    return s_lastAlError;
}
