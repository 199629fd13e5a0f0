#ifndef VDR_C_ROOT_SCENE_NODE_H_INCLUDED
#define VDR_C_ROOT_SCENE_NODE_H_INCLUDED

#include "CColladaSceneNode.h"
#include "IRootSceneNode.h"

namespace vdr
{
namespace collada
{

//! The node every scene built from a file hangs under, and the registry of
//! that scene. The registry part is built first and goes last, so the
//! materials and images it holds outlive the nodes of the scene.
class CRootSceneNode : public IRootSceneNode, public CSceneNode
{
public:
    //! No node record; culled by box against the view frustum.
    explicit CRootSceneNode(const CColladaDatabase& database);

    scene::ESCENE_NODE_TYPE getType() const override { return scene::ESNT_COLLADA_ROOT; }
    //! The name of the scene's file; null without one.
    const c8* getUID() const override;

    //! The node's attributes, then "Source": the file name (empty without a
    //! file). "Source" is not read back.
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
};

} // namespace collada
} // namespace vdr

#endif
