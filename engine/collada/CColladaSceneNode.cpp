/*
 * Ties a scene node to its record in the loaded file: the constructor and resetTransform read the
 * rest transform from it, and the getters answer from it. User properties are reached through one
 * checked accessor, and boxes are gathered by recursion through child nodes.
 */
#include "CColladaSceneNode.h"

namespace vdr
{
namespace collada
{

namespace
{

const c8* orEmpty(const c8* text)
{
    return text ? text : "";
}

} // namespace

CSceneNode::CSceneNode(const CColladaDatabase& database, SNode* node)
    : scene::CEmptySceneNode(-1), IObject(database), Node(node)
{
    if (!Node)
        return;
    setId(Node->UID.c_str());
    setName(Node->Name.c_str());
    setTransformFromRecord();
}

void CSceneNode::setTransformFromRecord()
{
    const SNode& n = *Node;
    setPosition(core::vector3df(n.Position[0], n.Position[1], n.Position[2]));
    setRotation(core::quaternion(n.Rotation[0], n.Rotation[1], n.Rotation[2], n.Rotation[3]));
    setScale(core::vector3df(n.Scale[0], n.Scale[1], n.Scale[2]));
}

// The null record keeps the constructor from setting identifier, name and transform; record and
// identifier are then assigned directly, and copyState brings the rest.
CSceneNode* CSceneNode::cloneAlone() const
{
    CSceneNode* copy = new (EMH_DEFAULT) CSceneNode(Database, nullptr);
    copy->Node = Node;
    copy->Id = Id;
    copy->setBoundingBox(getBoundingBox());
    return copy;
}

const c8* CSceneNode::getUID() const
{
    return Node ? orEmpty(Node->UID.c_str()) : "";
}

const c8* CSceneNode::getScopeID() const
{
    return Node ? orEmpty(Node->ScopeId.c_str()) : "";
}

const SUserProperty* CSceneNode::userProperty() const
{
    if (!Node || Node->UserProperty.isNull())
        return nullptr;
    // The load-time check does not cover this field: follow it only into
    // the file's image.
    const CResFile* file = Database.getResFile();
    // The whole record must fit in the image, not just its first byte, before it is dereferenced.
    if (file && !file->getImage().reaches(Node->UserProperty, sizeof(SUserProperty)))
        return nullptr;
    return Node->UserProperty.get();
}

const void* CSceneNode::getUserProperty() const
{
    return userProperty();
}

const c8* CSceneNode::getUserPropertyStr() const
{
    const SUserProperty* p = userProperty();
    if (!p)
        return nullptr;
    const CResFile* file = Database.getResFile();
    // A record inside the image can still hold a text pointer leading out of it, so the text is
    // checked separately.
    if (file && !file->getImage().isText(p->Text))
        return nullptr;
    return p->Text.c_str();
}

bool CSceneNode::computeBoundingBox(core::aabbox3df& box) const
{
    bool found = false;
    // The first box replaces the caller's content instead of joining it, so the initial value of
    // box never widens the result.
    auto merge = [&](const core::aabbox3df& b) {
        if (found) {
            box.addInternalBox(b);
        } else {
            box = b;
            found = true;
        }
    };
    for (ISceneNode* child : getChildren()) {
        if (child->getType() == scene::ESNT_COLLADA_MESH) {
            merge(child->getTransformedBoundingBox());
        } else if (child->getType() == scene::ESNT_COLLADA_NODE) {
            const CSceneNode* node = dynamic_cast<const CSceneNode*>(child);
            core::aabbox3df t(-1.f, -1.f, -1.f, 1.f, 1.f, 1.f);
            if (node && node->computeBoundingBox(t))
                merge(t);
        }
    }
    return found;
}

void CSceneNode::resetTransform(bool recursive)
{
    // A node without a record keeps its current transform, but the recursion still passes through
    // it.
    if (Node)
        setTransformFromRecord();
    if (!recursive)
        return;
    for (ISceneNode* child : getChildren())
        child->resetTransform(true);
}

} // namespace collada
} // namespace vdr
