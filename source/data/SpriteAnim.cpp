/*
 * Keeps the playback clock of one sprite animation and turns it into a frame to draw or hit-test.
 * SetAnim picks the animation and rewinds, Update moves the clock through advance, and Draw and
 * the queries derive the current frame from m_time. SpriteAnimEx runs the same clock and then
 * blends scale and alpha from m_progress, so its results depend on advance having run first.
 */
#include "SpriteAnim.h"

#include <cmath>

#include "SpriteManager.h"
#include "vdrTypes.h"

using vdr::core::sat_cast;

SpriteAnim::SpriteAnim(ASprite* sprite) : m_sprite(sprite) {}

void SpriteAnim::Reset()
{
    // The sprite pointer is saved because the assignment puts the other SpriteAnim fields back to
    // their defaults, position and speed included. The ends held by a SpriteAnimEx are not
    // touched.
    ASprite* sprite = m_sprite;
    *this = SpriteAnim(sprite);
}

void SpriteAnim::SetPosition(float x, float y)
{
    m_x = x;
    m_y = y;
}

void SpriteAnim::SetAnim(int32_t anim, bool loop)
{
    SetAnim(anim, loop ? LOOP_FOREVER : 0);
}

void SpriteAnim::SetAnim(int32_t anim, int32_t loopCount)
{
    m_anim = anim;
    m_time = 0.0f;
    m_loopCount = loopCount;
}

bool SpriteAnim::advance(int32_t dt)
{
    if (!m_sprite || m_anim < 0)
        return false;
    const float duration = static_cast<float>(m_sprite->GetAnimDuration(m_anim));
    m_time += static_cast<float>(dt) * (1.0f / 30.0f) * m_speed;
    // fmodf by 0 gives NaN: an animation of no duration stays at time 0.
    if (m_loopCount != 0 && duration > 0.0f) {
        if (m_time >= 0.0f) {
            m_time = std::fmod(m_time, duration);
        } else {
            // A clock running backwards wraps to the end: with duration 10, a time of -13 gives
            // fmod(-3, 10) = -3, then 7.
            const float r = std::fmod(duration + m_time, duration);
            m_time = r < 0.0f ? r + duration : r;
        }
    }
    if (m_time > duration)
        m_time = duration;
    if (m_time < 0.0f)
        m_time = 0.0f;
    m_progress = duration != 0.0f ? m_time / duration : 0.0f;
    return true;
}

void SpriteAnim::Update(int32_t dt)
{
    advance(dt);
}

void SpriteAnim::Draw()
{
    const int32_t aframe = GetCurrentAFrame();
    if (aframe < 0)
        return;
    m_sprite->PaintAFrame(m_anim, aframe, sat_cast<int32_t>(m_x), sat_cast<int32_t>(m_y), 0, m_scale, m_alpha);
}

int32_t SpriteAnim::GetCurrentAFrame() const
{
    if (!m_sprite || m_anim < 0)
        return -1;
    return m_sprite->GetAFrame(m_anim, sat_cast<int32_t>(m_time));
}

bool SpriteAnim::IsAnimOver() const
{
    if (!m_sprite)
        return true;
    const float duration = static_cast<float>(m_sprite->GetAnimDuration(m_anim));
    if (duration <= 1.0f)
        return true;
    if (m_speed < 0.0f)
        return m_time <= 0.0f;
    if (m_speed > 0.0f)
        return m_time >= duration;
    return false;
}

SpriteRect SpriteAnim::GetCurrentBoundingRect() const
{
    const int32_t aframe = GetCurrentAFrame();
    if (aframe < 0)
        return SpriteRect();
    return m_sprite->GetAnimFrameBoundingRect(m_anim, aframe);
}

bool SpriteAnim::IsPointInside(float x, float y) const
{
    const int32_t aframe = GetCurrentAFrame();
    if (aframe < 0)
        return false;
    // The box is relative to the paint origin, so the animation's position is taken off the point
    // first.
    const vdr::core::position2d<int32_t> p(sat_cast<int32_t>(x - m_x), sat_cast<int32_t>(y - m_y));
    return SpriteManager::isPointInsideAFrame(*m_sprite, p, m_anim, aframe);
}

void SpriteAnimEx::Update(int32_t dt)
{
    advance(dt);
    m_scale = m_scaleStart + (m_scaleEnd - m_scaleStart) * m_progress;
    // The difference is taken as int and may be negative: from 200 to 100 at progress 0.5 gives
    // 150.
    const float alpha = static_cast<float>(m_alphaStart) + static_cast<float>(m_alphaEnd - m_alphaStart) * m_progress;
    m_alpha = static_cast<uint8_t>(sat_cast<uint32_t>(alpha));
}

float FSelect(float a, float b, float c)
{
    return a >= 0.0f ? b : c;
}

float PlayPolicy_Onetime(float, float, float t)
{
    return t;
}

float PlayPolicy_Loop(float start, float end, float t)
{
    const float range = end - start;
    // The result is an offset from 0, not from start: for 2 to 6, a t of 7 gives 3 and -1 also
    // gives 3. The ends must differ, as fmod by 0 is NaN.
    const float r = std::fmod(t, range);
    return r < 0.0f ? r + range : r;
}
