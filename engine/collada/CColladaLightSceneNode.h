#ifndef VDR_C_COLLADA_LIGHT_SCENE_NODE_H_INCLUDED
#define VDR_C_COLLADA_LIGHT_SCENE_NODE_H_INCLUDED

#include "CColladaDatabase.h"
#include "CLightSceneNode.h"

namespace vdr
{
namespace collada
{

//! The engine light node with its light taken from a light record of a
//! scene file. The record, kept for identity, lies in the loaded file, which
//! outlives the node.
class CLightSceneNode : public scene::CLightSceneNode
{
public:
    //! Builds the light from the record's kind, colour, intensity and
    //! parameter block. The handle is the file the record lies in; a
    //! parameter block outside it is logged and left unread.
    CLightSceneNode(const CColladaDatabase& database, SLight* light);
    ~CLightSceneNode() override;

    //! The record's identifier ("" when it has none).
    const c8* getUID() const override;
    SLight* getLightID() const { return Light; }

private:
    SLight* Light;
};

} // namespace collada
} // namespace vdr

#endif
