#ifndef VDR_I_SCENE_MANAGER_H_INCLUDED
#define VDR_I_SCENE_MANAGER_H_INCLUDED

#include "IEventReceiver.h"
#include "IReferenceCounted.h"

namespace vdr
{
namespace scene
{

//! The scene manager: the device hands it every event that neither the game
//! nor the GUI absorbed.
class ISceneManager : public virtual IReferenceCounted
{
public:
    //! Hands the event to the active camera; false without one.
    virtual bool postEventFromUser(const SEvent& event) = 0;
    virtual ~ISceneManager() {}
};

} // namespace scene
} // namespace vdr

#endif
