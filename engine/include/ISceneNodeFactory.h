#ifndef VDR_I_SCENE_NODE_FACTORY_H_INCLUDED
#define VDR_I_SCENE_NODE_FACTORY_H_INCLUDED

#include "ESceneNodeTypes.h"
#include "IReferenceCounted.h"

namespace vdr
{
namespace scene
{

class ISceneNode;

//! Adds scene nodes by type code or type name through the scene manager.
class ISceneNodeFactory : public virtual IReferenceCounted
{
public:
    virtual ~ISceneNodeFactory() {}

    //! The new node, attached to the parent (null: the root), or null.
    virtual ISceneNode* addSceneNode(ESCENE_NODE_TYPE type, ISceneNode* parent = nullptr) = 0;
    virtual ISceneNode* addSceneNode(const c8* typeName, ISceneNode* parent = nullptr) = 0;

    virtual u32 getCreatableSceneNodeTypeCount() const = 0;
    virtual ESCENE_NODE_TYPE getCreateableSceneNodeType(u32 index) const = 0;
    virtual const c8* getCreateableSceneNodeTypeName(u32 index) const = 0;
    virtual const c8* getCreateableSceneNodeTypeName(ESCENE_NODE_TYPE type) const = 0;
};

} // namespace scene
} // namespace vdr

#endif
