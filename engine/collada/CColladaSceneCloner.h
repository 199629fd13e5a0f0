#ifndef VDR_C_COLLADA_SCENE_CLONER_H_INCLUDED
#define VDR_C_COLLADA_SCENE_CLONER_H_INCLUDED

#include <utility>
#include <vector>

#include "matrix4.h"

namespace vdr
{
class IReferenceCounted;

namespace scene
{
class ISceneNode;
class CColladaSkinnedMesh;
} // namespace scene

namespace collada
{

class CRootSceneNode;
class CMaterial;
class CImage;

//! Copies a scene built from a file, so that the next user of the same file
//! gets what the construction would give without reading the records again.
//! The copy has its own nodes, registry, materials, images and skinned
//! meshes; it shares what nothing changes per copy: the file's records and
//! the static meshes over them (the skins' sources included).
//!
//! Only what the construction builds by default is copied: the root, plain
//! nodes, mesh and skin nodes over static meshes and skins of static meshes,
//! materials and images. A scene holding anything else (cameras, lights,
//! particle systems, morphing or modular skins, animators, nodes of other
//! classes, a buffer drawn with its mesh's own material) is refused.
class CColladaSceneCloner
{
public:
    //! The copy, one reference for the caller; null when refused.
    static CRootSceneNode* clone(const CRootSceneNode& source);

private:
    explicit CColladaSceneCloner(CRootSceneNode* copy) : Copy(copy) {}
    CColladaSceneCloner(const CColladaSceneCloner&) = delete;
    CColladaSceneCloner& operator=(const CColladaSceneCloner&) = delete;

    bool cloneRegistry(const CRootSceneNode& source);
    //! Adds copies of the source's children to copy, depth first.
    bool cloneChildren(const scene::ISceneNode& source, scene::ISceneNode& copy);
    //! The node alone (its mesh copied or shared); null when refused.
    scene::ISceneNode* cloneNode(scene::ISceneNode& source);
    bool finishSkins(const CRootSceneNode& source);
    const core::matrix4* jointOf(const core::matrix4* joint) const;

    template <class K, class T>
    static T* counterpart(const std::vector<std::pair<K, T*>>& pairs, K source)
    {
        for (const auto& p : pairs)
            if (p.first == source)
                return p.second;
        return nullptr;
    }

    CRootSceneNode* Copy;
    //! Each object of the source with its copy.
    std::vector<std::pair<const scene::ISceneNode*, scene::ISceneNode*>> Nodes;
    std::vector<std::pair<const IReferenceCounted*, CMaterial*>> Materials;
    std::vector<std::pair<const IReferenceCounted*, CImage*>> Images;
    std::vector<std::pair<const scene::CColladaSkinnedMesh*, scene::CColladaSkinnedMesh*>> Skins;
};

} // namespace collada
} // namespace vdr

#endif
