#ifndef QBX_GS_ACTION_REPLAY_H_INCLUDED
#define QBX_GS_ACTION_REPLAY_H_INCLUDED

#include <cstdint>
#include <memory>

#include "app/IEvent.h"
#include "data/MatchControls.h"
#include "data/SpriteAnim.h"
#include "app/StateBase.h"

class ActionReplay;
class ASprite;
class GameplayManager;

//! The instant replay: poses the players, the ball and the camera from the
//! match's replay ring, one record every second update, looping from the
//! oldest record to the newest until the exit button is pressed.
class GSActionReplay : public StateBase, public IEventReceiver
{
public:
    static constexpr int32_t ANIM_EXIT = MatchControls::REPLAY_EXIT.anim(0);
    static constexpr int32_t ANIM_EXIT_PRESSED = MatchControls::REPLAY_EXIT.anim(1);

    //! ring: the replay ring to play, null for the game's own.
    explicit GSActionReplay(ActionReplay* ring = nullptr);
    ~GSActionReplay() override;

    void ctor(const StateMachine* sm) override;
    void dtor(const StateMachine* sm) override;
    void update(StateMachine* sm, const FrameTime& frame) override;
    void drawHUD(const StateMachine* sm) override;
    void onEvent(IEvent* event, const EventManager* manager) override;

    //! Poses the scene from the current record and advances; false once the
    //! newest record has been shown in full.
    bool Replay();
    void SetupCamera();

    //! The newest record's index of a ring with its next-write index.
    static int32_t NewestIndex(int32_t writeIndex);

    int32_t GetRecordIndex() const { return m_recordIndex; }
    int32_t GetHalfStep() const { return m_halfStep; }
    const SpriteAnim* GetExitButton() const { return m_exit.get(); }

    //! Set by the in-game menu when it starts a replay; cleared when the replay leaves.
    static bool s_bIsInReplay;

private:
    void pose(const void* record);

    GameplayManager* m_pMatch;
    ActionReplay* m_ring;
    ASprite* m_sprite = nullptr;
    std::unique_ptr<SpriteAnim> m_exit;
    int32_t m_recordIndex = 0;
    int32_t m_halfStep = 0;
};

#endif
