#ifndef VDR_C_COLLADA_FACTORY_H_INCLUDED
#define VDR_C_COLLADA_FACTORY_H_INCLUDED

#include "SCollada.h"

namespace vdr
{
namespace scene
{
class IColladaMesh;
class CColladaMeshSceneNode;
class CColladaSkinnedMesh;
class CColladaModularSkinnedMesh;
} // namespace scene

namespace collada
{

class CColladaDatabase;
class IRootSceneNode;
class CRootSceneNode;
class CSceneNode;
class CCameraSceneNode;
class CLightSceneNode;
class CMaterial;
class CAnimationTrack;
class CSceneNodeAnimator;
class CColladaMorphingMesh;
class CSkinnedMeshSceneNode;
class CParticleSystemSceneNode;

namespace particle_system
{
class CForceSceneNode;
}

//! Builds the engine object for each kind of record of a scene file. The
//! database handle never constructs an object itself: it asks the factory it
//! was opened with, so a program changes what is built for one kind of
//! record by overriding that one operation. Every result is a new object
//! whose one reference passes to the caller, or null. The factory has no
//! state; it must outlive every handle and construction that uses it.
class CColladaFactory
{
public:
    virtual ~CColladaFactory();

    //! Nothing uses it; null.
    virtual CAnimationTrack* createAnimation();
    //! The clip animator over the file's clip library.
    virtual CSceneNodeAnimator* createAnimator(const CColladaDatabase& database, SLibraryAnimationClips* clips);
    virtual CLightSceneNode* createLight(const CColladaDatabase& database, SLight* light);
    //! The material, prepared for the root before it is returned.
    virtual CMaterial* createMaterial(const CColladaDatabase& database, SMaterial* material, IRootSceneNode* root);
    virtual scene::IColladaMesh* createGeometry(const CColladaDatabase& database, SGeometry* geometry);
    virtual CColladaMorphingMesh* createMorph(const CColladaDatabase& database, SController* controller);
    virtual CSceneNode* createNode(const CColladaDatabase& database, SNode* node);
    virtual CCameraSceneNode* createCameraNode(const CColladaDatabase& database, SCamera* camera);
    //! The node of a static or morphing mesh at the origin; the user property
    //! is not used.
    virtual scene::CColladaMeshSceneNode* createMeshNode(const CColladaDatabase& database, scene::IColladaMesh* mesh,
                                                         IRootSceneNode* root, SUserProperty* userProperty);
    //! The node of a skinned or modular skinned mesh, as createMeshNode.
    virtual CSkinnedMeshSceneNode* createSkinNode(const CColladaDatabase& database, scene::IColladaMesh* mesh,
                                                  IRootSceneNode* root, SUserProperty* userProperty);
    //! The root of a new scene, culled by box against the view frustum.
    virtual CRootSceneNode* createScene(const CColladaDatabase& database);
    virtual scene::CColladaSkinnedMesh* createSkin(const CColladaDatabase& database, SController* controller,
                                                   res::vector<res::String>* names, IRootSceneNode* root);
    virtual scene::CColladaModularSkinnedMesh* createModularSkin(const CColladaDatabase& database,
                                                                 SController* controller, IRootSceneNode* root);
    //! The particle node, initialised before it is returned.
    virtual CParticleSystemSceneNode* createParticleSystem(const CColladaDatabase& database, SEmitter* emitter,
                                                           res::vector<res::String>* forces, IRootSceneNode* root);
    virtual particle_system::CForceSceneNode* createParticleSystemGravityForce(const CColladaDatabase& database,
                                                                               SForce* force);
    virtual particle_system::CForceSceneNode* createParticleSystemWindForce(const CColladaDatabase& database,
                                                                            SForce* force);
    virtual particle_system::CForceSceneNode* createParticleSystemDeflectorForce(const CColladaDatabase& database,
                                                                                 SForce* force);
};

} // namespace collada
} // namespace vdr

#endif
