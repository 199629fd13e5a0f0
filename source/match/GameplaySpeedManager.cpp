/*
 * Moves one shared speed factor linearly from its value at the start of a ramp to a target.
 */
#include "GameplaySpeedManager.h"

GameplaySpeedManager* GameplaySpeedManager::GetInstance()
{
    static GameplaySpeedManager s_instance;
    return &s_instance;
}

void GameplaySpeedManager::RampTo(float value, int32_t durationMs)
{
    // Repeating the current target leaves the timing of a running ramp alone.
    if (m_target == value)
        return;
    m_start = m_current;
    m_target = value;
    m_duration = durationMs;
    m_remaining = durationMs;
}

void GameplaySpeedManager::Update(int32_t dt)
{
    if (m_remaining <= 0 || m_duration <= 0) {
        m_remaining = 0;
        m_current = m_target;
        return;
    }
    // The factor is taken from the time left before this step: from 1 to 0.5 over 100 ms, steps of
    // 50 give 1, 0.75, then 0.5.
    const int32_t r = m_remaining;
    const int32_t left = r - dt;
    m_remaining = left < 0 ? 0 : left;
    m_current =
        left < 0 ? m_target : m_target + (m_start - m_target) * static_cast<float>(r) / static_cast<float>(m_duration);
}
