#ifndef QBX_ACTION_REPLAY_H_INCLUDED
#define QBX_ACTION_REPLAY_H_INCLUDED

#include <cstdint>

#include "quaternion.h"
#include "vector3d.h"

class AnimatedModel;
class Ball;
class IPlayerModel;
class Player;
class Team;

namespace vdr
{
namespace scene
{
class ISceneManager;
class ISceneNode;
class ITimelineController;
} // namespace scene
} // namespace vdr

//! The last moments of play, one snapshot per frame, for the instant replay:
//! a ring of 601 slots holding at most 600 snapshots, all inside the object.
class ActionReplay
{
public:
    static constexpr int PLAYERS = 22;
    static constexpr int SLOTS = 601;

    struct FrameReplayInfo
    {
        vdr::core::vector3df position[PLAYERS];
        vdr::core::quaternion rotation[PLAYERS];
        int16_t anim[PLAYERS];
        int16_t anim2[PLAYERS];
        int32_t time[PLAYERS];
        float weight[PLAYERS];
        int16_t prevAnim[PLAYERS];
        int16_t prevTime[PLAYERS];
        float prevWeight[PLAYERS];
        vdr::core::vector3df ballPosition;
        vdr::core::quaternion ballRotation;
        vdr::core::vector3df ballShadowPosition;
        bool ballShadowVisible;
        int16_t carrier;
        vdr::core::vector3df cameraPosition;
        vdr::core::vector3df cameraTarget;
    };

    //! Where a snapshot is read from: the match's two teams, the ball's scene
    //! node, the stadium's ball shadow and the scene of the active camera.
    //! Any of them may be null (that part of the snapshot stays zero).
    struct Sources
    {
        const Team* teams[2] = {nullptr, nullptr};
        vdr::scene::ISceneNode* ballNode = nullptr;
        vdr::scene::ISceneNode* ballShadow = nullptr;
        vdr::scene::ISceneManager* scene = nullptr;
    };

    ActionReplay();
    ~ActionReplay() { m_startIndex = m_writeIndex = 0; }
    ActionReplay(const ActionReplay&) = delete;
    ActionReplay& operator=(const ActionReplay&) = delete;

    void SetSources(const Sources& sources) { m_sources = sources; }
    //! Drops the snapshots and what each slot's model was read through: the
    //! models of the next match may take the places of the last one's.
    void ClearFrameArray();
    //! Captures the two teams' play lists.
    void SaveGeneralInfo();
    void SaveGeneralInfo(Player* const* first, Player* const* second);
    //! Records one snapshot, built in its slot; once 600 are held each new one drops the oldest.
    void SaveFrameInfo();

    const FrameReplayInfo& GetFrame(int slot) const { return m_frames[slot]; }
    int GetStartIndex() const { return m_startIndex; }
    int GetWriteIndex() const { return m_writeIndex; }

private:
    void BuildSnapshot(FrameReplayInfo& out);
    //! Moves the indexes past the slot just written.
    void Advance();

    Player* const* m_pPlayList1 = nullptr;
    Player* const* m_pPlayList2 = nullptr;
    FrameReplayInfo m_frames[SLOTS];
    int m_startIndex = 0;
    int m_writeIndex = 0;
    Sources m_sources;
    //! What a slot's model is read through, found again only when the slot's
    //! model changes: its channels stay bound for the model's life.
    struct ModelReader
    {
        IPlayerModel* model = nullptr;
        AnimatedModel* animated = nullptr;
        const vdr::scene::ITimelineController* previous = nullptr;
        const vdr::scene::ITimelineController* main = nullptr;
        const float* weights = nullptr;
        vdr::scene::ISceneNode* node = nullptr;
        //! An animated model with both timelines and its weights.
        bool complete = false;
    };
    void Bind(ModelReader& reader, IPlayerModel* model);

    ModelReader m_readers[PLAYERS];
};

#endif
