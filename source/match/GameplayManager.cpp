/*
 * Manages the match manager's lifetime, sets up a match's teams and sides, and converts lengths.
 * The single instance is built on first request and afterwards only rebuilt in place. Its
 * constructor publishes the address of its scrimmage line to the behaviour states, and its
 * destructor withdraws it.
 */
#include "GameplayManager.h"

#include <cmath>
#include <new>

#include "ai/AIBaseState.h"
#include "data/DataFiles.h"
#include "app/QBXConstants.h"
#include "Ball.h"
#include "career/Season.h"
#include "vdrTypes.h"

namespace
{
GameplayManager* s_instance = nullptr;
} // namespace

GameplayManager* GameplayManager::GetInstance()
{
    if (!s_instance)
        s_instance = new GameplayManager();
    return s_instance;
}

void GameplayManager::ResetInstance()
{
    // Rebuilt at the same address: the players and the behaviour states keep
    // the pointer they took at construction.
    if (!s_instance)
        return;
    // The destructor runs first so that the season, playoff and statistics objects are freed
    // before new ones are allocated; pointers to those three have to be fetched again after a
    // reset.
    s_instance->~GameplayManager();
    new (s_instance) GameplayManager();
}

GameplayManager::GameplayManager() : m_pSeason(new Season()), m_pPlayoff(new Playoff()), m_pMatchStats(new MatchStats())
{
    AIBaseState::s_pScrimmageLine = &m_scrimmageLine;
}

GameplayManager::~GameplayManager()
{
    // Cleared only while it still points here, so destroying one manager leaves another's line
    // published.
    if (AIBaseState::s_pScrimmageLine == &m_scrimmageLine)
        AIBaseState::s_pScrimmageLine = nullptr;
    delete m_pMatchStats;
    delete m_pPlayoff;
    delete m_pSeason;
}

void GameplayManager::SetGameParameters(int32_t home, int32_t away, int32_t stadium, int32_t userTeam, int32_t mode)
{
    m_homeTeamId = home;
    m_awayTeamId = away;
    m_stadiumChoice = stadium;
    m_gameMode = mode;
    m_difficulty = m_settings.difficulty;
    m_resumeFromSave = false;
    // Any team other than the home one puts the user on side 1.
    const int32_t user = userTeam == home ? 0 : 1;
    m_userSide = user;
    m_cpuSide = 1 - user;
    m_offence = user;
    m_defence = 1 - user;
}

const char* GameplayManager::GetStadiumName(int32_t index)
{
    if (index < 0 || index >= STADIUM_COUNT)
        return nullptr;
    return DataFiles::STADIUM_NAMES[index];
}

float GameplayManager::WholeCentimetres(float v)
{
    return static_cast<float>(vdr::core::sat_cast<int32_t>(v));
}

float GameplayManager::YardsBetween(float from, float to, float direction)
{
    // With direction -1 a move towards lower z is a gain. Halves round away from zero: 2.5 yards
    // become 3 and -2.5 become -3.
    const float yards = std::round((to - from) * QBXConstants::CM_TO_YARDS * direction);
    // No "-0": a play that moved the ball nowhere gained 0.
    return yards == 0 ? 0.0f : yards;
}
