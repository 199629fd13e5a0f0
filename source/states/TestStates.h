#ifndef QBX_TEST_STATES_H_INCLUDED
#define QBX_TEST_STATES_H_INCLUDED

#include "vector3d.h"

class StateBase;
namespace vdr
{
namespace scene
{
class ICameraSceneNode;
}
} // namespace vdr

//! The development states by name ("GSTutorial", "GSAnimTest",
//! "GSAnimTest:PROCEDURE", "GSAnimQTETest"), which the game starts in place of
//! the intro when it is run with "--test-state NAME"; null for any other name.
StateBase* CreateTestState(const char* name);

//! The animation benches' free-flying camera, made active: at the position,
//! looking at the target, near plane 100 and far plane 200000, its picture
//! laid across the screen as the device is held; null without a scene.
vdr::scene::ICameraSceneNode* AddBenchCamera(const vdr::core::vector3df& position, const vdr::core::vector3df& target);
//! Lays a camera's picture across the screen as the device is held, as the
//! match's cameras are; after any change of its clip planes or view angle,
//! which rebuild the projection.
void TurnBenchCamera(vdr::scene::ICameraSceneNode* camera);

#endif
