#ifndef QBX_PLAYER_POOL_H_INCLUDED
#define QBX_PLAYER_POOL_H_INCLUDED

#include <cstdint>

#include "PlayerModelCache.h"
#include "app/QBXConstants.h"
#include "vdrAssert.h"

class IPlayerModelFactory;
class Player;
class Team;

namespace Structs
{
class PlayerPost;
}

namespace vdr
{
namespace scene
{
class ISceneNode;
}
} // namespace vdr

//! A team's squad: 60 players made once, the play list of the 11 who take
//! part in the current play, and the models those 11 wear.
class PlayerPool
{
public:
    static constexpr int32_t POOL_SIZE = 60;
    static constexpr int32_t PLAY_LIST_SIZE = QBXConstants::PLAYERS_PER_SIDE;
    //! Models of each body type in the cache.
    static constexpr int32_t MODELS_PER_TYPE = 11;
    //! Random restarts of a substitution search before it gives up.
    static constexpr int32_t MAX_GRAB_RESTARTS = 8;

    //! The factory every pool makes its models with; the presentation or the
    //! headless match installs it before the teams are built.
    static void SetModelFactory(IPlayerModelFactory* factory) { s_pModelFactory = factory; }
    static IPlayerModelFactory* GetModelFactory() { return s_pModelFactory; }

    explicit PlayerPool(vdr::scene::ISceneNode* parent);
    ~PlayerPool();
    PlayerPool(const PlayerPool&) = delete;
    PlayerPool& operator=(const PlayerPool&) = delete;

    void SetTeam(Team* team);
    //! One step of the staged model loading; true once, when all are done.
    bool Load();
    //! Reorders the squad entries with a bubble sort on the comparator.
    void SortPlayersPool(bool (*comparator)(const Player*, const Player*));
    void ClearPlayersFromPlayList();
    void AddPlayerToPlayList(int32_t poolIndex, int32_t slot);
    bool GrabPlayerTypeFromPool(const Structs::PlayerPost& post, int32_t slot);
    bool GrabRoleFromPool(int32_t role, int32_t slot, int32_t depth);
    bool GrabReceiverFromPool(const Structs::PlayerPost& post, int32_t slot);
    //! Puts any free squad player in the slot; the last resort of the play set-up.
    bool GrabAnyFromPool(int32_t slot);

    //! The roster size R of the team's row; 0 without a team, at most 60.
    int32_t GetRosterSize() const;
    Player* const* GetPlayList() const { return m_pPlayList; }
    Player* GetPlayListPlayer(int32_t slot) const
    {
        VDR_ASSERT(slot >= 0 && slot < PLAY_LIST_SIZE);
        return m_pPlayList[slot];
    }
    Player* GetPoolPlayer(int32_t index) const
    {
        VDR_ASSERT(index >= 0 && index < POOL_SIZE);
        return m_pPlayers[index];
    }
    PlayerModelCache& GetModelCache() { return m_modelCache; }
    int32_t GetLoadStep() const { return m_nLoadStep; }

    //! The substitute tried after a role; -1 when the role has none.
    static int32_t NextSubstituteRole(int32_t role);

private:
    bool IsFree(int32_t index) const;
    bool PutOnPlayList(int32_t index, int32_t slot);
    //! The first free squad entry with the returner order the post asks for; -1 none.
    int32_t FindReturner(const Structs::PlayerPost& post) const;

    Player* m_pPlayList[PLAY_LIST_SIZE];
    Player* m_pPlayers[POOL_SIZE];
    vdr::scene::ISceneNode* m_pNode;
    PlayerModelCache m_modelCache;
    int32_t m_nLoadStep;
    int32_t m_nTeamIndex;

    static IPlayerModelFactory* s_pModelFactory;
};

#endif
