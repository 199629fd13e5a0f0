#include "AppStandIns.h"

#include <set>
#include <string>

#include "Logs.h"

void LogStandIn(const char* what)
{
    static std::set<std::string> logged;
    if (!logged.insert(what).second)
        return;
    const std::string line = std::string("stand-in: ") + what;
    Logs::info(line.c_str());
}

Team::Team()
{
    LogStandIn("Team");
}

vdr::core::vector3d<float> Player::s_vDirection;
bool Player::s_bAccelo = false;
Player* Player::s_pLastUnderHumanAI = nullptr;
float Player::s_fDirectionDelta = 0.0f;

Player::Player()
{
    LogStandIn("Player");
}

Ball::Ball()
{
    LogStandIn("Ball");
}

Ball* AIBaseState::s_pBall = nullptr;

GameplayManager* GameplayManager::GetInstance()
{
    static GameplayManager instance;
    return &instance;
}

GameplayManager::GameplayManager()
{
    LogStandIn("GameplayManager");
}

bool GameplayManager::IsPlayerHaveBallControl() const
{
    return m_playerHasBall;
}

Player* GameplayManager::GetRealActivePlayer() const
{
    return m_realActivePlayer;
}

vdr::scene::ICameraSceneNode* GameplayManager::GetCameraNode() const
{
    return m_cameraNode;
}

const float QBXConstants::ACCELEROMETER_DIRECTION_RANGE = 90.0f;

SaveGame::SaveGame()
{
    LogStandIn("SaveGame");
}

SaveGame::~SaveGame() {}

SoundManager::SoundManager() {}

SoundManager* SoundManager::GetInstance()
{
    static SoundManager instance;
    return &instance;
}

void SoundManager::Init()
{
    LogStandIn("SoundManager::Init");
}

void SoundManager::update(double) {}

GSMoviePlayer::GSMoviePlayer()
{
    LogStandIn("GSMoviePlayer");
}

void GSMoviePlayer::ctor(const StateMachine*)
{
    LogStandIn("GSMoviePlayer::ctor");
}
