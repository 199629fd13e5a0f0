#ifndef QBX_PLAYER_MODEL_CACHE_H_INCLUDED
#define QBX_PLAYER_MODEL_CACHE_H_INCLUDED

#include <cstdint>
#include <vector>

class IPlayerModel;
class IPlayerModelFactory;

//! The models the 11 players of a play list wear: a fixed number of medium
//! (body type 0) and heavy (body type 1) models, handed out in order and all
//! free again after a reset.
class PlayerModelCache
{
public:
    //! Makes the models with the factory; none without one.
    PlayerModelCache(int32_t mediumCount, int32_t heavyCount, IPlayerModelFactory* factory);
    ~PlayerModelCache();
    PlayerModelCache(const PlayerModelCache&) = delete;
    PlayerModelCache& operator=(const PlayerModelCache&) = delete;

    //! The next model of the body type not handed out since the last reset; null when all are out.
    IPlayerModel* GetNextModel(int32_t bodyType);
    //! Hides every model handed out since the last reset and frees them all.
    void ResetCache();
    //! Every model of a body type, handed out or not.
    const std::vector<IPlayerModel*>& GetModels(int32_t bodyType) const { return m_models[bodyType ? 1 : 0]; }

private:
    std::vector<IPlayerModel*> m_models[2];
    int32_t m_used[2] = {0, 0};
};

#endif
