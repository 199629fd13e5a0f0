#ifndef QBX_GS_ANIM_TEST_H_INCLUDED
#define QBX_GS_ANIM_TEST_H_INCLUDED

#include <cstdint>

#include "IEvent.h"
#include "StateBase.h"
#include "position2d.h"

class PerfStats;
namespace vdr
{
namespace scene
{
class ICameraSceneNode;
class ISceneNode;
} // namespace scene
namespace video
{
class ITexture;
}
} // namespace vdr

//! A development bench for the player model's rendering: a free camera and a
//! player model whose kit texture is put on for five frames and taken off for
//! five. Started with "qbx --test-state GSAnimTest".
class GSAnimTest : public StateBase, public IEventReceiver
{
public:
    static constexpr const char* MODEL = "model_reference_mid_250.bdae";

    void ctor(const StateMachine* sm) override;
    void dtor(const StateMachine* sm) override;
    void update(StateMachine* sm) override;
    void onEvent(IEvent* event, const EventManager* manager) override;

    //! A scene built from a file with its lighting off; null when it cannot be loaded.
    static vdr::scene::ISceneNode* LoadScene(const char* file);
    //! Whether the kit is on at a count of the swap cycle (0 to 9).
    static bool KitOnAt(int32_t count) { return count % 10 < 5; }

    int32_t GetCounter() const { return m_counter; }

private:
    vdr::scene::ICameraSceneNode* m_camera = nullptr;
    vdr::scene::ISceneNode* m_model = nullptr;
    vdr::video::ITexture* m_kit = nullptr;
    bool m_built = false;
    int32_t m_counter = 0;
    bool m_touched = false;
    vdr::core::position2d<int32_t> m_touch;
    PerfStats* m_stats = nullptr;
};

#endif
