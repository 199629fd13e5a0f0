#ifndef VDR_I_SCENE_NODE_ANIMATOR_FACTORY_H_INCLUDED
#define VDR_I_SCENE_NODE_ANIMATOR_FACTORY_H_INCLUDED

#include "ESceneNodeAnimatorTypes.h"
#include "IReferenceCounted.h"

namespace vdr
{
namespace scene
{

class ISceneNode;
class ISceneNodeAnimator;

//! Creates animators by type value or type name and adds them to a node.
class ISceneNodeAnimatorFactory : public virtual IReferenceCounted
{
public:
    virtual ~ISceneNodeAnimatorFactory() {}

    //! The new animator, added to the target, with one reference for the
    //! caller; or null.
    virtual ISceneNodeAnimator* createSceneNodeAnimator(ESCENE_NODE_ANIMATOR_TYPE type, ISceneNode* target) = 0;
    virtual ISceneNodeAnimator* createSceneNodeAnimator(const c8* typeName, ISceneNode* target) = 0;

    virtual u32 getCreatableSceneNodeAnimatorTypeCount() const = 0;
    virtual ESCENE_NODE_ANIMATOR_TYPE getCreateableSceneNodeAnimatorType(u32 index) const = 0;
    virtual const c8* getCreateableSceneNodeAnimatorTypeName(u32 index) const = 0;
    virtual const c8* getCreateableSceneNodeAnimatorTypeName(ESCENE_NODE_ANIMATOR_TYPE type) const = 0;
};

} // namespace scene
} // namespace vdr

#endif
