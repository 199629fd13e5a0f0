#ifndef QBX_STATIC_SOUND_H_INCLUDED
#define QBX_STATIC_SOUND_H_INCLUDED

#include "CObjectPool.h"
#include "CSound.h"

//! A sound whose whole PCM is in the first buffer of its data.
class StaticSound : public CSound
{
public:
    StaticSound() {}
    //! On a source of its own.
    explicit StaticSound(CSoundData* data);

    //! Takes a source from the pool and attaches the data's buffer; false when
    //! no source is free.
    bool Init(CSoundData* data);
    void UnInit() { CSound::UnInit(); }

private:
    void AttachBuffer();
};

//! 10 static sounds, 1 made at start.
class CStaticSoundsPool : public CObjectPool<StaticSound>
{
public:
    using CObjectPool<StaticSound>::CObjectPool;
    //! Null when no slot or no source is free.
    StaticSound* GetStaticSound(CSoundData* data) { return TakeInitialised(data); }
    void ReleaseStaticSound(StaticSound* sound) { CleanAndGiveBack(sound); }
};

#endif
