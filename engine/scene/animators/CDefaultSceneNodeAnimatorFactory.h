#ifndef VDR_C_DEFAULT_SCENE_NODE_ANIMATOR_FACTORY_H_INCLUDED
#define VDR_C_DEFAULT_SCENE_NODE_ANIMATOR_FACTORY_H_INCLUDED

#include "ISceneNodeAnimatorFactory.h"

namespace vdr
{
namespace gui
{
class ICursorControl;
}
namespace scene
{

class ISceneManager;

//! Makes the engine's nine animators with fixed settings and attaches them.
class CDefaultSceneNodeAnimatorFactory : public ISceneNodeAnimatorFactory
{
public:
    //! The manager is borrowed (it owns the factory); the cursor control is
    //! grabbed.
    CDefaultSceneNodeAnimatorFactory(ISceneManager* mgr, gui::ICursorControl* crs);
    ~CDefaultSceneNodeAnimatorFactory() override;

    ISceneNodeAnimator* createSceneNodeAnimator(ESCENE_NODE_ANIMATOR_TYPE type, ISceneNode* target) override;
    ISceneNodeAnimator* createSceneNodeAnimator(const c8* typeName, ISceneNode* target) override;
    u32 getCreatableSceneNodeAnimatorTypeCount() const override;
    ESCENE_NODE_ANIMATOR_TYPE getCreateableSceneNodeAnimatorType(u32 index) const override;
    const c8* getCreateableSceneNodeAnimatorTypeName(u32 index) const override;
    const c8* getCreateableSceneNodeAnimatorTypeName(ESCENE_NODE_ANIMATOR_TYPE type) const override;

    //! Exact, case-sensitive; ESNAT_UNKNOWN for anything else.
    static ESCENE_NODE_ANIMATOR_TYPE getTypeFromName(const c8* name);

private:
    ISceneManager* Manager;
    gui::ICursorControl* CursorControl;
};

} // namespace scene
} // namespace vdr

#endif
