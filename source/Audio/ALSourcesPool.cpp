/*
 * Supplies the pool with functions that create and delete OpenAL sources, and translates between
 * the pool's element pointers and the plain source names callers hold.
 */
#include "ALSourcesPool.h"

namespace
{

ALuint* GenerateSource()
{
    ALuint* source = new ALuint(0);
    alGenSources(1, source);
    DebugLogAlError();
    return source;
}

void DeleteSource(ALuint* source)
{
    alSourceStop(*source);
    DebugLogAlError();
    // Detaches the buffer, since OpenAL refuses to delete a buffer still attached to a source.
    alSourcei(*source, AL_BUFFER, 0);
    DebugLogAlError();
    alDeleteSources(1, source);
    DebugLogAlError();
    delete source;
}

} // namespace

ALSourcesPool::ALSourcesPool(int32_t capacity, int32_t generatedAtStart)
    : CObjectPool<ALuint>(capacity, generatedAtStart, GenerateSource, DeleteSource)
{}

ALuint ALSourcesPool::GetALSource()
{
    ALuint* source = Take();
    return source ? *source : 0;
}

void ALSourcesPool::ReleaseALSource(ALuint source)
{
    // GiveBack takes the pool's own pointer, so the name is first matched to its slot.
    for (int32_t i = 0; i <= GetHighestUsed(); ++i) {
        ALuint* s = GetSlotElement(i);
        if (s && *s == source) {
            GiveBack(s);
            return;
        }
    }
}
