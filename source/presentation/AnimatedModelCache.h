#ifndef QBX_ANIMATED_MODEL_CACHE_H_INCLUDED
#define QBX_ANIMATED_MODEL_CACHE_H_INCLUDED

#include "AnimatedModel.h"
#include "match/IPlayerModel.h"

//! The models of one team, pre-made in two pools by body type and handed
//! out in order until the next reset.
class AnimatedModelCache
{
public:
    AnimatedModelCache(int midCount, int fatCount);
    ~AnimatedModelCache();
    AnimatedModelCache(const AnimatedModelCache&) = delete;
    AnimatedModelCache& operator=(const AnimatedModelCache&) = delete;

    //! Both pools of constructed, unbuilt models; hides the models handed
    //! out so far first.
    void Init(int midCount, int fatCount);
    //! The pool's model at its next free index; null when the pool is used up.
    AnimatedModel* GetNextModel(AnimatedModel::REF_ID body);
    AnimatedModel* GetNextMidModel() { return GetNextModel(AnimatedModel::REF_ID_MID); }
    AnimatedModel* GetNextFatModel() { return GetNextModel(AnimatedModel::REF_ID_FAT); }
    //! Hides every model handed out and starts both pools again.
    void ResetCache();

    int GetPoolSize(AnimatedModel::REF_ID body) const { return m_pools[body].size; }

private:
    struct Pool
    {
        AnimatedModel* models = nullptr;
        int size = 0;
        int next = 0;
    };
    void Free();

    Pool m_pools[2];
};

//! What the match's player pools make their models with: the player model on
//! its scenes, built by the pool's loading (Init with the body type).
class AnimatedModelFactory : public IPlayerModelFactory
{
public:
    IPlayerModel* CreateModel() override { return new AnimatedModel(); }
};

#endif
