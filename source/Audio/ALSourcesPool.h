#ifndef QBX_AL_SOURCES_POOL_H_INCLUDED
#define QBX_AL_SOURCES_POOL_H_INCLUDED

#include <cstdint>

#include "CObjectPool.h"
#include "SoundCommon.h"

//! OpenAL source names handed out lowest slot first; sources are generated on
//! first demand up to the capacity and deleted only with the pool.
class ALSourcesPool : public CObjectPool<ALuint>
{
public:
    ALSourcesPool(int32_t capacity, int32_t generatedAtStart);

    //! A source now in use; 0 when every slot is in use.
    ALuint GetALSource();
    //! Frees the slot of that source; an unknown name changes nothing.
    void ReleaseALSource(ALuint source);
};

#endif
