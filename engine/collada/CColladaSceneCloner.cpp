/*
 * Builds an independent second scene graph from an existing one in four passes: registry, nodes,
 * skin joints, node state. Each pass reads the pairs of source and copy that earlier passes
 * recorded: mesh nodes find their materials there, and joints are matched through the node pairs.
 * A pass that meets something it cannot copy returns false or null, and the unfinished copy is
 * dropped whole.
 */
#include "CColladaSceneCloner.h"

#include <typeinfo>

#include "CColladaImage.h"
#include "CColladaMesh.h"
#include "CColladaMeshSceneNode.h"
#include "CColladaSkinnedMesh.h"
#include "CMaterial.h"
#include "CRootSceneNode.h"
#include "CSkinnedMeshSceneNode.h"

namespace vdr
{
namespace collada
{

namespace
{
// Compares the dynamic type exactly. A derived node fails here although a dynamic_cast would
// accept it, so it is refused rather than copied as its base with its own part lost.
template <class T>
bool isExactly(const scene::ISceneNode& node)
{
    return typeid(node) == typeid(T);
}
} // namespace

CRootSceneNode* CColladaSceneCloner::clone(const CRootSceneNode& source)
{
    // Tested before anything is allocated. These are the root's contents that no later pass
    // copies; skins are missing from the test because finishSkins handles them.
    if (typeid(source) != typeid(CRootSceneNode) || !source.ParticleSystems.empty() || !source.Morphs.empty() ||
        !source.Cameras.empty() || !source.Lights.empty() || !source.getAnimators().empty() ||
        !source.getBindedAnimators().empty() || source.getTriangleSelector())
        return nullptr;
    CRootSceneNode* copy = new (EMH_DEFAULT) CRootSceneNode(source.CSceneNode::getDatabase());
    copy->setBoundingBox(source.getBoundingBox());
    CColladaSceneCloner cloner(copy);
    // The root is paired too, so a joint may resolve to it and its state is copied with the
    // others.
    cloner.Nodes.emplace_back(&source, copy);
    if (!cloner.cloneRegistry(source) || !cloner.cloneChildren(source, *copy) || !cloner.finishSkins(source)) {
        copy->drop();
        return nullptr;
    }
    // The node state last: attaching the children changes their flags.
    for (const auto& n : cloner.Nodes)
        n.second->copyState(*n.first);
    return copy;
}

// Images go before materials, because a material's image is looked up among the pairs made by the
// first loop. Both lists keep the source's order.
bool CColladaSceneCloner::cloneRegistry(const CRootSceneNode& source)
{
    for (IReferenceCounted* entry : source.Images) {
        const CImage* image = dynamic_cast<const CImage*>(entry);
        if (!image)
            return false;
        CImage* copy = new (EMH_DEFAULT) CImage(image->getDatabase(), image->getImage());
        copy->setTexture(image->getTexture());
        Copy->Images.push_back(copy);
        Images.emplace_back(entry, copy);
    }
    for (IReferenceCounted* entry : source.Materials) {
        const CMaterial* material = dynamic_cast<const CMaterial*>(entry);
        if (!material)
            return false;
        CImage* image = nullptr;
        if (material->getImage()) {
            // The cast gives the lookup the same base pointer type as the stored keys, which both
            // template deduction and the comparison need.
            image = counterpart(Images, static_cast<const IReferenceCounted*>(material->getImage()));
            // An image the scene does not list is not the scene's to copy.
            if (!image)
                return false;
        }
        CMaterial* copy = material->clone(image);
        Copy->Materials.push_back(copy);
        Materials.emplace_back(entry, copy);
    }
    return true;
}

// Each pair is recorded before descending, so a root holding A (with child B) and C gives the
// order root, A, B, C. After a failure the nodes already attached stay under copy and go with the
// root.
bool CColladaSceneCloner::cloneChildren(const scene::ISceneNode& source, scene::ISceneNode& copy)
{
    for (scene::ISceneNode* child : source.getChildren()) {
        scene::ISceneNode* childCopy = cloneNode(*child);
        if (!childCopy)
            return false;
        copy.addChild(childCopy);
        // The parent holds its own reference now, so the creating one is released.
        childCopy->drop();
        Nodes.emplace_back(child, childCopy);
        if (!cloneChildren(*child, *childCopy))
            return false;
    }
    return true;
}

scene::ISceneNode* CColladaSceneCloner::cloneNode(scene::ISceneNode& source)
{
    if (!source.getAnimators().empty() || !source.getBindedAnimators().empty() || source.getTriangleSelector())
        return nullptr;
    if (isExactly<CSceneNode>(source))
        return static_cast<CSceneNode&>(source).cloneAlone();

    const bool skinNode = isExactly<CSkinnedMeshSceneNode>(source);
    if (!skinNode && !isExactly<scene::CColladaMeshSceneNode>(source))
        return nullptr;
    const scene::CColladaMeshSceneNode& node = static_cast<scene::CColladaMeshSceneNode&>(source);
    scene::IColladaMesh* mesh = node.getColladaMesh();
    if (!mesh || !node.drawsSceneMaterialsOnly())
        return nullptr;
    core::array<CMaterial*> materials;
    materials.reallocate(node.getSceneMaterials().size());
    for (u32 i = 0; i < node.getSceneMaterials().size(); ++i) {
        // The list keeps its order and length. A null entry has no pair, as cloneRegistry refuses
        // null entries, and so refuses the node.
        CMaterial* copy = counterpart(Materials, static_cast<const IReferenceCounted*>(node.getSceneMaterials()[i]));
        if (!copy)
            return nullptr;
        materials.push_back(copy);
    }

    scene::IColladaMesh* meshCopy = nullptr;
    if (typeid(*mesh) == typeid(scene::CColladaMesh)) {
        meshCopy = mesh;
        // The extra reference matches the one a cloned skin starts with, so the single drop below
        // serves both branches.
        meshCopy->grab();
    } else if (typeid(*mesh) == typeid(scene::CColladaSkinnedMesh)) {
        scene::CColladaSkinnedMesh* skin = static_cast<scene::CColladaSkinnedMesh*>(mesh);
        scene::CColladaSkinnedMesh* skinCopy = skin->clone(Copy);
        if (!skinCopy)
            return nullptr;
        Skins.emplace_back(skin, skinCopy);
        meshCopy = skinCopy;
    } else {
        return nullptr;
    }

    const core::vector3df zero(0, 0, 0), one(1, 1, 1);
    const core::quaternion still(0, 0, 0, 1);
    scene::CColladaMeshSceneNode* copy =
        skinNode ? new (EMH_DEFAULT) CSkinnedMeshSceneNode(meshCopy, Copy, node.getNode(), -1, zero, still, one)
                 : new (EMH_DEFAULT) scene::CColladaMeshSceneNode(meshCopy, Copy, node.getNode(), -1, zero, still, one);
    meshCopy->drop();
    copy->takeMaterials(node, materials);
    return copy;
}

// Skins identify a joint by the address of its node's absolute matrix, so the address is what gets
// matched. A matrix belonging to no copied node gives null.
const core::matrix4* CColladaSceneCloner::jointOf(const core::matrix4* joint) const
{
    for (const auto& n : Nodes)
        if (&n.first->getAbsoluteTransformation() == joint)
            return &n.second->getAbsoluteTransformation();
    return nullptr;
}

// Runs after the whole tree is copied, since a joint's node may come later in the tree than the
// mesh node using it.
bool CColladaSceneCloner::finishSkins(const CRootSceneNode& source)
{
    for (const auto& s : Skins)
        if (!s.second->remapJoints([this](const core::matrix4* joint) { return jointOf(joint); }))
            return false;
    // The registry lists the skins in the order they were built.
    for (scene::CColladaSkinnedMesh* skin : source.Skins) {
        scene::CColladaSkinnedMesh* copy = counterpart(Skins, static_cast<const scene::CColladaSkinnedMesh*>(skin));
        if (!copy)
            return false;
        Copy->Skins.push_back(copy);
    }
    // Catches skins the registry does not list once each: two nodes drawing one listed skin record
    // two pairs for one entry, 1 against 2, and the scene is refused.
    return Copy->Skins.size() == Skins.size();
}

} // namespace collada
} // namespace vdr
