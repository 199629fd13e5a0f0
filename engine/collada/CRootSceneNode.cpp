/*
 * Puts a root node over a file's scene and identifies it by its source: getUID fetches the file's
 * name from the database, and serializeAttributes writes that name after the attributes of
 * CSceneNode.
 */
#include "CRootSceneNode.h"

#include "IAttributes.h"

namespace vdr
{
namespace collada
{

CRootSceneNode::CRootSceneNode(const CColladaDatabase& database)
    : IRootSceneNode(database), CSceneNode(database, nullptr)
{
    setAutomaticCulling(scene::EAC_FRUSTUM_BOX);
}

const c8* CRootSceneNode::getUID() const
{
    const CResFile* file = CSceneNode::getDatabase().getResFile();
    return file ? file->getName().c_str() : nullptr;
}

void CRootSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    if (!out)
        return;
    CSceneNode::serializeAttributes(out, options);
    out->addString("Source", getUID());
}

} // namespace collada
} // namespace vdr
