/*
 * Stands in for an animated player model by tracking clip time alone. SetAnim puts a request in
 * the pending fields, Update takes it over at the start of the next frame, advances the time and
 * reports clip ends through FireEnd, and Animate turns the time just advanced into movement.
 * Animate must therefore follow Update in a frame. Clip lengths and travel come from a
 * HeadlessClipTable, which models can share.
 */
#include "HeadlessPlayerModel.h"

#include <cmath>
#include <sstream>

#include "lib/toolcli/CommandLine.h"
#include "match/GameplayManager.h"

using vdr::core::vector3df;

// Lines that do not start with an integer are skipped, blank and comment lines among them. A
// repeated id takes its last line, and entries read before a bad line stay in the table.
bool HeadlessClipTable::Load(const std::string& path, std::string& error)
{
    std::string text;
    if (!cli::readInput(path, text, error))
        return false;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        const size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        std::istringstream fields(line);
        int32_t id;
        if (!(fields >> id))
            continue;
        HeadlessClip clip;
        int loop = 0;
        // A length of zero is refused because Update wraps by subtracting the length and Animate
        // divides by it.
        if (!(fields >> clip.length >> loop >> clip.rootTravel >> clip.eventTime) || clip.length <= 0) {
            error = path + ":" + std::to_string(lineNo) + ": expected id length loop travel event";
            return false;
        }
        clip.loop = loop != 0;
        m_clips[id] = clip;
    }
    return true;
}

const HeadlessClip& HeadlessClipTable::Find(int32_t animId) const
{
    auto it = m_clips.find(animId);
    return it == m_clips.end() ? m_default : it->second;
}

const HeadlessClipTable& HeadlessClipTable::Project()
{
    static const HeadlessClipTable table = [] {
        HeadlessClipTable t;
        std::string error;
        t.Load(std::string(QBX_MATCH_DATA_DIR) + "/match/clips.txt", error);
        return t;
    }();
    return table;
}

// A table passed in is not owned and must outlive the model.
HeadlessPlayerModel::HeadlessPlayerModel(const HeadlessClipTable* clips)
    : m_clips(clips ? clips : &HeadlessClipTable::Project())
{}

bool HeadlessPlayerModel::SetAnim(const AnimRequest& request)
{
    const int32_t animId = request.animId;
    const int32_t priority = request.priority;
    const bool loop = request.loop;
    // A request pending for this frame holds off the lower ones, as the one playing does.
    if (priority < m_priorityFloor || priority < m_currentPriority || (m_pending != -1 && priority < m_pendingPriority))
        return false;
    // Asking again for the clip that plays changes nothing.
    if (animId == m_current && m_pending == -1 && loop == m_loop && !m_ended)
        return true;
    m_pending = animId;
    m_pendingLoop = loop;
    m_pendingRoot = request.rootMotion;
    m_pendingPriority = priority;
    // Each accepted request drops an earlier start time, so SetRequestedStartTime has to come
    // after SetAnim.
    m_pendingStart = -1;
    return true;
}

int32_t HeadlessPlayerModel::GetClipLength() const
{
    return m_current == -1 ? 0 : m_clips->Find(m_current).length;
}

// The function alone is the key: attaching it again with other user data redirects the existing
// entry instead of adding a second call.
void HeadlessPlayerModel::Attach(AnimCallback callback, void* userData)
{
    for (auto& c : m_callbacks)
        if (c.first == callback) {
            c.second = userData;
            return;
        }
    m_callbacks.emplace_back(callback, userData);
}

void HeadlessPlayerModel::Detach(AnimCallback callback)
{
    for (size_t i = 0; i < m_callbacks.size(); ++i)
        if (m_callbacks[i].first == callback) {
            m_callbacks.erase(m_callbacks.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

void HeadlessPlayerModel::FireEnd()
{
    // A copy, so that a callback may detach itself or another one; a callback
    // detached by an earlier one in this round is not called.
    const auto round = m_callbacks;
    for (const auto& c : round) {
        bool attached = false;
        for (const auto& now : m_callbacks)
            attached = attached || now.first == c.first;
        // A callback that returns false is detached; returning true keeps it for the next end.
        if (attached && !c.first(this, m_current, false, c.second))
            Detach(c.first);
    }
}

void HeadlessPlayerModel::Update(const MatchClock& clock)
{
    // The switch comes before the advance, so a new clip already receives this frame's time.
    if (m_pending != -1) {
        m_current = m_pending;
        m_loop = m_pendingLoop;
        m_rootMotion = m_pendingRoot;
        m_currentPriority = m_pendingPriority;
        m_pending = -1;
        m_time = m_pendingStart > 0 ? m_pendingStart : 0;
        m_pendingStart = -1;
        m_ended = false;
        m_noBlend = false;
    }
    m_frameAdvance = 0;
    if (m_current == -1 || m_ended)
        return;
    const int32_t length = m_clips->Find(m_current).length;
    const int32_t dt = clock.dtScaled;
    m_frameAdvance = dt;
    m_time += dt;
    if (m_loop) {
        // At 990 ms of a 1000 ms clip, a 33 ms frame leaves 23 ms and fires once. A frame longer
        // than the clip fires once per wrap. A clip requested by a callback waits for the next
        // Update, so the length stays right here.
        while (m_time >= length) {
            m_time -= length;
            FireEnd();
        }
    } else if (m_time >= length) {
        // Just the part of the frame inside the clip moves the player: from 990 of 1000 ms, a 33
        // ms frame counts 10. A start time beyond the clip's end makes this negative, which
        // Animate ignores.
        m_frameAdvance = dt - (m_time - length);
        m_time = length;
        m_ended = true;
        // The priorities drop before the callbacks run, so that a callback can request a follow-up
        // clip of low priority.
        m_priorityFloor = 0;
        m_currentPriority = 0;
        m_pendingPriority = 0;
        FireEnd();
    }
}

void HeadlessPlayerModel::Animate(vector3df& position, const MatchClock&)
{
    if (!m_rootMotion || m_current == -1 || m_frameAdvance <= 0)
        return;
    const HeadlessClip& clip = m_clips->Find(m_current);
    // Travel is spread evenly over the clip: 300 cm in 1000 ms gives 9.9 cm for a 33 ms frame.
    const float step = clip.rootTravel * static_cast<float>(m_frameAdvance) / static_cast<float>(clip.length);
    const double yaw = static_cast<double>(m_nodeRotation.Y) * 3.14159265358979323846 / 180.0;
    // Yaw 0 moves along +Z and yaw 90 along +X.
    position.X += step * static_cast<float>(std::sin(yaw));
    position.Z += step * static_cast<float>(std::cos(yaw));
}

// The offsets are along the world axes; the node's rotation is not applied.
vector3df HeadlessPlayerModel::GetDummyPosition(Dummy which) const
{
    switch (which) {
    case DUMMY_FRONT:
        return m_nodePosition + vector3df(0, 110, 10);
    case DUMMY_BACK:
        return m_nodePosition + vector3df(0, 110, -10);
    case DUMMY_HAND:
        return m_nodePosition + vector3df(20, 120, 0);
    default:
        return m_nodePosition + vector3df(0, 100, 0);
    }
}
