#ifndef VDR_COLLADA_I_ROOT_SCENE_NODE_H_INCLUDED
#define VDR_COLLADA_I_ROOT_SCENE_NODE_H_INCLUDED

#include "IObject.h"
#include "IReferenceCounted.h"
#include "vdrList.h"

namespace vdr
{
namespace scene
{
class CColladaSkinnedMesh;
}

namespace collada
{

class CParticleSystemSceneNode;
class CColladaMorphingMesh;
class CCameraSceneNode;
class CLightSceneNode;

//! The registry of one scene built from a file: the construction and the
//! nodes file here what later constructions look up and share by identifier.
//! Lists are searched front to back and grow at the back; nothing is ever
//! removed while the root lives.
//!
//! The root holds one reference on every entry of Materials (CMaterial
//! objects) and Images (CImage objects) and drops it when it goes; the
//! entries of the other lists belong to the scene graph or to their nodes.
class IRootSceneNode : public IObject
{
public:
    explicit IRootSceneNode(const CColladaDatabase& database) : IObject(database) {}
    ~IRootSceneNode();

    IRootSceneNode(const IRootSceneNode&) = delete;
    IRootSceneNode& operator=(const IRootSceneNode&) = delete;

    //! Filed by each particle node when it is built.
    core::list<CParticleSystemSceneNode*> ParticleSystems;
    core::list<scene::CColladaSkinnedMesh*> Skins;
    core::list<CColladaMorphingMesh*> Morphs;
    core::list<CCameraSceneNode*> Cameras;
    //! CMaterial objects, one reference each held by the root.
    core::list<IReferenceCounted*> Materials;
    //! CImage objects, one reference each held by the root.
    core::list<IReferenceCounted*> Images;
    core::list<CLightSceneNode*> Lights;
};

} // namespace collada
} // namespace vdr

#endif
