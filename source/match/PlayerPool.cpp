/*
 * Keeps a squad whose players live as long as the pool and lends the cache's models to those on
 * the play list. SetTeam ties the squad to a roster, Load prepares one model per call, and the
 * grab methods fill the slots, ending in PutOnPlayList. The model factory has to be installed
 * before a pool is built, since the constructor fills the cache from it. Clearing the play list
 * does not return models to the cache: that takes a ResetCache, without which later grabs run out
 * of models.
 */
#include "PlayerPool.h"

#include <cstdio>

#include "GameRand.h"
#include "IPlayerModel.h"
#include "ISceneManager.h"
#include "ISceneNode.h"
#include "app/Logs.h"
#include "Player.h"
#include "data/Structs.h"
#include "data/SubstituteRoles.h"
#include "Team.h"
#include "data/TeamStatInfo.h"
#include "app/SeamRegistry.h"

IPlayerModelFactory* PlayerPool::s_pModelFactory = nullptr;

PlayerPool::PlayerPool(vdr::scene::ISceneNode* parent)
    : m_pNode(nullptr), m_modelCache(MODELS_PER_TYPE, MODELS_PER_TYPE, s_pModelFactory), m_nLoadStep(0),
      m_nTeamIndex(-1)
{
    if (parent && parent->getSceneManager())
        m_pNode = parent->getSceneManager()->addEmptySceneNode(parent, -1);
    for (Player*& p : m_pPlayers)
        p = new Player();
    for (Player*& p : m_pPlayList)
        p = nullptr;
}

PlayerPool::~PlayerPool()
{
    // A pass command marks the receivers it names, players of this pool, as
    // it goes: every command goes while the whole squad is still there.
    for (Player* p : m_pPlayers)
        p->ResetCmdStack();
    for (Player*& p : m_pPlayers) {
        // The models are still alive at this point, because the cache that owns them is a member
        // and is destroyed after this body.
        p->DeInitMesh();
        delete p;
        p = nullptr;
    }
}

int32_t PlayerPool::GetRosterSize() const
{
    const TeamStatInfo* row = TeamStatInfos::Get(m_nTeamIndex);
    if (!row || row->rosterCount <= 0)
        return 0;
    return row->rosterCount > POOL_SIZE ? POOL_SIZE : row->rosterCount;
}

void PlayerPool::SetTeam(Team* team)
{
    m_nTeamIndex = team ? team->GetTeamIndex() : -1;
    const TeamStatInfo* row = TeamStatInfos::Get(m_nTeamIndex);
    if (row && row->rosterCount > POOL_SIZE) {
        char text[96];
        std::snprintf(text, sizeof text, "[PlayerPool] roster of team %d holds %d players, the pool keeps %d",
                      static_cast<int>(m_nTeamIndex), static_cast<int>(row->rosterCount), static_cast<int>(POOL_SIZE));
        Logs::warning(text);
    }
    const int32_t r = GetRosterSize();
    // Entries past the roster are initialised too, with no team and index -1, so a smaller roster
    // leaves no players of a previous team behind.
    for (int32_t i = 0; i < POOL_SIZE; ++i) {
        if (i < r)
            m_pPlayers[i]->Init(team, i);
        else
            m_pPlayers[i]->Init(nullptr, -1);
    }
}

bool PlayerPool::Load()
{
    // The step doubles as the body type, and the call that finds a list used up just moves on.
    // With 11 models of each type that makes 24 calls returning false and a 25th returning true;
    // later calls return false again, so the caller must not miss the one true.
    switch (m_nLoadStep) {
    case 0:
    case 1: {
        const int32_t type = m_nLoadStep;
        if (IPlayerModel* model = m_modelCache.GetNextModel(type))
            model->Init(type);
        else
            m_nLoadStep = type + 1;
        return false;
    }
    case 2:
        // Loading has handed out the whole cache; without this reset no model would be left for a
        // play.
        m_modelCache.ResetCache();
        m_nLoadStep = 3;
        return true;
    default:
        return false;
    }
}

// Swaps neighbours when the comparator answers true, so true means the first belongs after the
// second, the reverse of std::sort. The comparator must be strict: one that is true for equal
// players would keep swapping them without end.
void PlayerPool::SortPlayersPool(bool (*comparator)(const Player*, const Player*))
{
    const int32_t r = GetRosterSize();
    if (r <= 0 || !comparator)
        return;
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (int32_t i = 0; i + 1 < r; ++i) {
            if (m_pPlayers[i + 1]->m_nRosterIndex != -1 && comparator(m_pPlayers[i], m_pPlayers[i + 1])) {
                Player* t = m_pPlayers[i];
                m_pPlayers[i] = m_pPlayers[i + 1];
                m_pPlayers[i + 1] = t;
                swapped = true;
            }
        }
    }
}

void PlayerPool::ClearPlayersFromPlayList()
{
    for (Player*& p : m_pPlayList) {
        VDR_ASSERT(!p || p->m_bInPlayList);
        if (p && p->m_bInPlayList) {
            p->m_bInPlayList = false;
            p->m_nPost = -1;
            if (p->m_pModel)
                p->m_pModel->SetParentNode(nullptr);
            p->DeInitMesh();
            p = nullptr;
        }
    }
}

// The model is fetched before anything is changed, so a failure leaves player and slot untouched.
// Whether the player is free is not tested here; the grab methods check that with IsFree first.
bool PlayerPool::PutOnPlayList(int32_t index, int32_t slot)
{
    if (index < 0 || index >= POOL_SIZE || slot < 0 || slot >= PLAY_LIST_SIZE)
        return false;
    Player* p = m_pPlayers[index];
    IPlayerModel* model = m_modelCache.GetNextModel(p->GetPlayerSize());
    if (!model) {
        Logs::warning("[PlayerPool] no free model left for the play list");
        return false;
    }
    p->InitMesh(model);
    p->m_bInPlayList = true;
    model->SetParentNode(m_pNode);
    m_pPlayList[slot] = p;
    p->m_nPost = slot;
    return true;
}

void PlayerPool::AddPlayerToPlayList(int32_t poolIndex, int32_t slot)
{
    PutOnPlayList(poolIndex, slot);
}

bool PlayerPool::IsFree(int32_t index) const
{
    const Player* p = m_pPlayers[index];
    return p->m_nRosterIndex != -1 && !p->m_bInPlayList;
}

int32_t PlayerPool::NextSubstituteRole(int32_t role)
{
    return SubstituteRoles::Next(role);
}

bool PlayerPool::GrabRoleFromPool(int32_t role, int32_t slot, int32_t depth)
{
    const int32_t r = GetRosterSize();
    // The two substitution loops never end by themselves: after a few random
    // restarts the grab gives up.
    int32_t restarts = 0;
    for (;;) {
        for (int32_t i = 0; i < r; ++i)
            if (IsFree(i) && m_pPlayers[i]->m_pRoster && m_pPlayers[i]->m_pRoster->role == role)
                return PutOnPlayList(i, slot);
        // Starting at depth 0, one pass searches up to 12 roles, the one asked for and 11
        // substitutes, before it restarts from role 11 or 2. A role without a substitute ends the
        // search at once, with no restart.
        if (depth > 10) {
            if (++restarts > MAX_GRAB_RESTARTS) {
                Logs::warning("[PlayerPool] no free player in any substitute role");
                return false;
            }
            role = (GameRand() % 2 == 0) ? 11 : 2;
            depth = 0;
            continue;
        }
        ++depth;
        role = NextSubstituteRole(role);
        if (role < 0)
            return false;
    }
}

int32_t PlayerPool::FindReturner(const Structs::PlayerPost& post) const
{
    // Ranks -1 and 0 both ask for the first returner, rank 1 for the second. A returner order of 0
    // marks a player who is not one.
    const int32_t wanted = post.rank == -1 ? 1 : post.rank + 1;
    const int32_t r = GetRosterSize();
    for (int32_t i = 0; i < r; ++i) {
        const Player* p = m_pPlayers[i];
        if (IsFree(i) && p->m_pRoster && p->m_pRoster->returnerOrder != 0 && p->m_pRoster->returnerOrder == wanted)
            return i;
    }
    return -1;
}

// Without a matching returner the slot goes to role 0 and its substitutes.
bool PlayerPool::GrabReceiverFromPool(const Structs::PlayerPost& post, int32_t slot)
{
    const int32_t i = FindReturner(post);
    if (i >= 0)
        return PutOnPlayList(i, slot);
    return GrabRoleFromPool(0, slot, 0);
}

bool PlayerPool::GrabPlayerTypeFromPool(const Structs::PlayerPost& post, int32_t slot)
{
    // Posts 19 and 20 are filled by returner order; the others are looked up by roster role.
    if (post.role != 19 && post.role != 20)
        return GrabRoleFromPool(post.role, slot, 0);
    return GrabReceiverFromPool(post, slot);
}

bool PlayerPool::GrabAnyFromPool(int32_t slot)
{
    const int32_t r = GetRosterSize();
    // Takes the first free player in the current squad order, which SortPlayersPool may have
    // changed.
    for (int32_t i = 0; i < r; ++i)
        if (IsFree(i))
            return PutOnPlayList(i, slot);
    return false;
}

namespace
{
// Registered during static initialisation, but the test reads the factory each time it runs, so it
// stops being true once one is installed.
const SeamRegistration s_seam("player models", [] { return PlayerPool::GetModelFactory() == nullptr; });
} // namespace
