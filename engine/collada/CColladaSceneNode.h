#ifndef VDR_C_COLLADA_SCENE_NODE_H_INCLUDED
#define VDR_C_COLLADA_SCENE_NODE_H_INCLUDED

#include "CEmptySceneNode.h"
#include "IObject.h"

namespace vdr
{
namespace collada
{

//! The grouping node built from a node record of a scene file. Its name,
//! identity and rest transform come from the record, which stays in the
//! loaded file (kept loaded by the node's database copy). A node without
//! record (the scene root) answers the empty text and null.
class CSceneNode : public scene::CEmptySceneNode, public IObject
{
public:
    //! No parent, id -1; the record may be null.
    CSceneNode(const CColladaDatabase& database, SNode* node);

    scene::ESCENE_NODE_TYPE getType() const override { return scene::ESNT_COLLADA_NODE; }
    //! The record's identifier; never null.
    const c8* getUID() const override;
    //! The record's scope identifier; never null.
    const c8* getScopeID() const override;
    //! The record's user-property record, or null.
    const void* getUserProperty() const override;
    //! The first text of the user-property record, or null.
    const c8* getUserPropertyStr() const override;

    //! Restores position, rotation and scale from the record; recursive
    //! then resets every child, with or without a record of its own.
    void resetTransform(bool recursive) override;

    SNode* getNode() const { return Node; }

    //! A node of the same record, identifier, database and box, without
    //! children, animators or scene manager; its node state is taken over
    //! apart (copyState).
    CSceneNode* cloneAlone() const;

    //! Merges into box the world-space boxes of the Collada meshes below the
    //! node, through Collada nodes only; false, with box untouched, when
    //! there is none.
    bool computeBoundingBox(core::aabbox3df& box) const;

protected:
    SNode* Node;

private:
    void setTransformFromRecord();
    //! The user-property record when it lies inside the file image.
    const SUserProperty* userProperty() const;
};

} // namespace collada
} // namespace vdr

#endif
