/*
 * Owns two arrays of player models, lends them out by a rising index per body type and takes them
 * back all at once; a lent pointer is valid only until the next Init or the cache's end.
 */
#include "AnimatedModelCache.h"

AnimatedModelCache::AnimatedModelCache(int midCount, int fatCount)
{
    Init(midCount, fatCount);
}

AnimatedModelCache::~AnimatedModelCache()
{
    Free();
}

void AnimatedModelCache::Free()
{
    // delete[] destroys the last model first.
    for (Pool& pool : m_pools) {
        delete[] pool.models;
        pool = Pool();
    }
}

void AnimatedModelCache::Init(int midCount, int fatCount)
{
    // Hiding comes first, while the lent models still exist.
    ResetCache();
    Free();
    const int counts[2] = {midCount, fatCount};
    for (int body = 0; body < 2; ++body) {
        const int n = counts[body] > 0 ? counts[body] : 0;
        m_pools[body].models = n ? new AnimatedModel[n] : nullptr;
        m_pools[body].size = n;
    }
}

AnimatedModel* AnimatedModelCache::GetNextModel(AnimatedModel::REF_ID body)
{
    if (body != AnimatedModel::REF_ID_MID && body != AnimatedModel::REF_ID_FAT)
        return nullptr;
    Pool& pool = m_pools[body];
    // A pool of 2 gives elements 0 and 1, then null.
    return pool.next < pool.size ? &pool.models[pool.next++] : nullptr;
}

void AnimatedModelCache::ResetCache()
{
    for (Pool& pool : m_pools) {
        for (int i = 0; i < pool.next; ++i)
            pool.models[i].SetVisible(false);
        pool.next = 0;
    }
}
