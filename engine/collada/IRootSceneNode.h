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
class CMaterial;
class CImage;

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

    //! The first material of the list with the identifier (exact,
    //! case-sensitive), or null.
    CMaterial* findMaterial(const c8* id) const;
    //! The material with the identifier, built by the database for this root
    //! and filed when the list has none; null when it cannot be built.
    CMaterial* getMaterial(const c8* id, const CColladaDatabase& database);
    //! The first image of the list with the identifier, or null.
    CImage* findImage(const c8* id) const;
    //! The image with the identifier, built by the database and filed when
    //! the list has none; null when it cannot be built.
    CImage* getImage(const c8* id, const CColladaDatabase& database);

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
