/*
 * Fills two lists once, one per body type, then lends models in order by advancing a count per
 * list; a reset hides the lent ones and rewinds the counts.
 */
#include "PlayerModelCache.h"

#include "IPlayerModel.h"

PlayerModelCache::PlayerModelCache(int32_t mediumCount, int32_t heavyCount, IPlayerModelFactory* factory)
{
    const int32_t counts[2] = {mediumCount, heavyCount};
    for (int type = 0; type < 2; ++type)
        for (int32_t i = 0; factory && i < counts[type]; ++i)
            if (IPlayerModel* model = factory->CreateModel())
                m_models[type].push_back(model);
}

PlayerModelCache::~PlayerModelCache()
{
    for (auto& models : m_models)
        for (IPlayerModel* model : models)
            delete model;
}

IPlayerModel* PlayerModelCache::GetNextModel(int32_t bodyType)
{
    // A nonzero body type picks the heavy list, so the index stays inside the two arrays.
    const int type = bodyType ? 1 : 0;
    if (m_used[type] >= static_cast<int32_t>(m_models[type].size()))
        return nullptr;
    return m_models[type][m_used[type]++];
}

void PlayerModelCache::ResetCache()
{
    for (int type = 0; type < 2; ++type) {
        for (int32_t i = 0; i < m_used[type]; ++i)
            m_models[type][i]->SetVisible(false);
        m_used[type] = 0;
    }
}
