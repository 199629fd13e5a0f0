/*
 * Plays three clip timelines from the scene time alone, with no models behind them.
 * SelectAnimation picks library and clip, and Advance then moves the timelines, which wrap or
 * clamp at the clip's end and report it through the channel's callback.
 */
#include "HeadlessAnimationChannels.h"

#include <cmath>

#include "vdrTypes.h"

void HeadlessTimeline::update(vdr::s32 sceneTimeMs)
{
    // The first update after construction or a jump just records the scene time; otherwise the
    // whole time since the scene began would count as one step.
    if (m_started)
        m_time += static_cast<float>(sceneTimeMs - m_lastSceneTime) * m_scale;
    m_started = true;
    m_lastSceneTime = sceneTimeMs;
    const float end = static_cast<float>(getCurrentClipEnd());
    if (m_time > end) {
        if (m_loop) {
            const float length = static_cast<float>(getCurrentClipLength());
            // A clip from 20000 to 20400 at time 20450 wraps to 20050. The zero-length test avoids
            // fmod by 0, which gives NaN.
            m_time = static_cast<float>(getCurrentClipStart()) + (length != 0 ? std::fmod(m_time - end, length) : 0);
            if (m_callback)
                m_callback(this, m_callbackData);
        } else {
            m_time = end;
            if (!m_endReached) {
                // Set before the call, so that a callback which jumps or sets a new clip can clear
                // it again.
                m_endReached = true;
                if (m_callback)
                    m_callback(this, m_callbackData);
            }
        }
    }
    CurrentTime = vdr::core::sat_cast<vdr::s32>(m_time);
}

void HeadlessTimeline::jumpTo(vdr::s32 time)
{
    CurrentTime = time;
    m_time = static_cast<float>(time);
    m_started = false;
    m_endReached = false;
}

void HeadlessTimeline::setClip(vdr::s32 index)
{
    m_clip = index;
    m_endReached = false;
    CurrentTime = getCurrentClipStart();
    m_time = static_cast<float>(CurrentTime);
}

HeadlessAnimationChannels::HeadlessAnimationChannels(HeadlessTimeline::ClipLengths lengths)
{
    for (HeadlessTimeline*& t : m_timelines)
        t = new HeadlessTimeline(lengths);
}

HeadlessAnimationChannels::~HeadlessAnimationChannels()
{
    for (HeadlessTimeline* t : m_timelines)
        t->drop();
}

void HeadlessAnimationChannels::SelectAnimation(int channel, int animId, bool withClip)
{
    // The id packs the library in bits 8 to 15 and the clip in bits 0 to 7: 0x0203 is library 2,
    // clip 3.
    m_library[channel] = (animId >> 8) & 0xFF;
    m_timelines[channel]->SetLibrary(m_library[channel]);
    if (withClip)
        m_timelines[channel]->setClip(animId & 0xFF);
}

void HeadlessAnimationChannels::SetEndCallback(int channel, EndCallback callback, void* userData)
{
    m_timelines[channel]->m_callback = callback;
    m_timelines[channel]->m_callbackData = userData;
}

void HeadlessAnimationChannels::SetWeights(float previous, float main, float secondary)
{
    m_weights[0] = previous;
    m_weights[1] = main;
    m_weights[2] = secondary;
}

void HeadlessAnimationChannels::Advance(int32_t sceneTimeMs)
{
    for (HeadlessTimeline* t : m_timelines)
        t->update(sceneTimeMs);
}
