#ifndef QBX_GS_SUMMARY_H_INCLUDED
#define QBX_GS_SUMMARY_H_INCLUDED

#include <cstdint>
#include <memory>

#include "app/StateBase.h"

class GameplayManager;
class SpriteAnim;
namespace vdr
{
namespace video
{
class ITexture;
}
} // namespace vdr

//! The pause between periods and the end of a match: the field cleared under
//! the stadium's fly-over camera; at the game end the result until a tap;
//! then the team statistics; then the next quarter (play call, or the coin
//! toss before overtime) or, at the game end, the front-end menu.
class GSSummary : public StateBase
{
public:
    enum Phase
    {
        PHASE_SETUP = 0,
        PHASE_CHOOSE_RESULT = 1,
        PHASE_RESULT = 2,
        PHASE_OPEN_STATS = 3,
        PHASE_WAIT_STATS = 4
    };
    //! Result animations of sprite slot 1.
    enum
    {
        ANIM_LOSS = 69,
        ANIM_TIE = 70,
        ANIM_WIN = 71,
        ANIM_CHAMPION = 72
    };
    static constexpr int32_t TAP_GUARD = 500;

    GSSummary();
    ~GSSummary() override;

    void ctor(const StateMachine* sm) override;
    void dtor(const StateMachine* sm) override;
    void update(StateMachine* sm, const FrameTime& frame) override;
    void animate(StateMachine* sm) override;
    void drawHUD(const StateMachine* sm) override;

    //! The result animation of the human team's score against the other's.
    static int32_t ResultAnim(int32_t human, int32_t other, bool crowncup);

    int32_t GetPhase() const { return m_phase; }
    int32_t GetResultAnim() const;

private:
    void setUpView();
    void chooseResult();
    //! Leaves the state (this object is deleted on return); dt is the
    //! frame's unscaled ms, for the loading picture shown at game end.
    void leave(StateMachine* sm, int32_t dt);

    GameplayManager* m_pMatch;
    int32_t m_timer = 0;
    std::unique_ptr<SpriteAnim> m_result;
    vdr::video::ITexture* m_logo = nullptr;
    int32_t m_phase = PHASE_SETUP;
    int32_t m_nextPhase = PHASE_OPEN_STATS;
    int32_t m_closingFrames = 0;
};

#endif
