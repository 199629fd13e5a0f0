#ifndef QBX_GS_PRESENTATION_H_INCLUDED
#define QBX_GS_PRESENTATION_H_INCLUDED

#include <cstdint>

#include "data/SpriteAnim.h"
#include "app/StateBase.h"

class ASprite;
class GameplayManager;
namespace vdr
{
namespace scene
{
class ISceneNode;
}
} // namespace vdr

//! The show between a loaded match and its first play call: the helmet
//! clash, the home team's entrance and the coin toss (only the toss before
//! overtime). It ends by switching to the play-call screen.
class GSPresentation : public StateBase
{
public:
    enum Phase
    {
        PHASE_GRAB = 0,
        PHASE_SPRITES = 1,
        PHASE_START = 2,
        PHASE_HELMETS_SETUP = 3,
        PHASE_HELMETS = 4,
        PHASE_HELMETS_END = 5,
        PHASE_ENTRANCE_SETUP = 6,
        PHASE_ENTRANCE = 7,
        PHASE_COIN_SETUP = 8,
        PHASE_TITLE = 9,
        PHASE_CALL = 10,
        PHASE_TOSS = 11,
        PHASE_RESULT = 12,
        PHASE_KICK_CHOICE = 13,
        PHASE_KICK_CHOSEN = 14,
        PHASE_LOST = 15,
        PHASE_LOST_OK = 16
    };
    static constexpr int32_t ENTRANCE_TIME = 20000;
    static constexpr int32_t RESULT_TIME = 3000;

    //! The seed the constructor gives rand() before it draws the coin; the
    //! default is SDL_GetTicks. Tests put their own.
    static void SetSeedSource(uint32_t (*seed)());

    GSPresentation();
    ~GSPresentation() override;

    void ctor(const StateMachine* sm) override;
    void dtor(const StateMachine* sm) override;
    void update(StateMachine* sm, const FrameTime& frame) override;
    void animate(StateMachine* sm) override;
    void drawHUD(const StateMachine* sm) override;

    int32_t GetPhase() const { return m_phase; }
    int32_t GetChoice() const { return m_choice; }
    bool GetCoinResult() const { return m_coinResult; }
    const SpriteAnim& CallA() const { return m_callA; }
    const SpriteAnim& CallB() const { return m_callB; }
    const SpriteAnim& OkButton() const { return m_okButton; }
    const SpriteAnim& Banner() const { return m_banner; }

    //! Whether the name's logo is drawn mirrored on the second helmet.
    static bool IsMirrorException(const char* shortName);

private:
    void startShow();
    void setUpHelmets();
    void endHelmets();
    void setUpEntrance(const FrameTime& frame);
    void setUpCoin();
    void handleTap(int32_t x, int32_t y);
    //! Returns true when the presentation has finished.
    bool runPhase(bool tap, const FrameTime& frame);
    void finish(StateMachine* sm);

    GameplayManager* m_match;
    ASprite* m_sprite = nullptr;
    int32_t m_choice = -1;
    int32_t m_timer = 0;
    bool m_once = false;
    bool m_coinResult = false;
    vdr::scene::ISceneNode* m_helmetScene = nullptr;
    vdr::scene::ISceneNode* m_coinScene = nullptr;
    SpriteAnim m_callA{nullptr};
    SpriteAnim m_callB{nullptr};
    SpriteAnim m_okButton{nullptr};
    SpriteAnim m_banner{nullptr};
    int32_t m_phase = -1;
};

#endif
