/*
 * Builds one new object per call from a scene file record and returns it without keeping a
 * pointer, so the calls are independent of each other. Most operations are a single construction
 * that hands the database and the record on unexamined, which leaves a null record to the
 * constructor. The material and the particle system need a second step after construction, done
 * here before the caller sees them. The skin alone turns a null record away, and the plain
 * animation track is never built.
 */
#include "CColladaFactory.h"

#include "CColladaCameraSceneNode.h"
#include "CColladaDatabase.h"
#include "CColladaLightSceneNode.h"
#include "CColladaMesh.h"
#include "CColladaMeshSceneNode.h"
#include "CColladaModularSkinnedMesh.h"
#include "CColladaMorphingMesh.h"
#include "CColladaSkinnedMesh.h"
#include "CForceSceneNode.h"
#include "CMaterial.h"
#include "CParticleSystemSceneNode.h"
#include "CRootSceneNode.h"
#include "CSceneNodeAnimator.h"
#include "CSkinnedMeshSceneNode.h"

namespace vdr
{
namespace collada
{

CColladaFactory::~CColladaFactory() {}

CAnimationTrack* CColladaFactory::createAnimation()
{
    return nullptr;
}

CSceneNodeAnimator* CColladaFactory::createAnimator(const CColladaDatabase& database, SLibraryAnimationClips* clips)
{
    // The root may be null here; the test in the next statement comes before the key is read, so a
    // database without a root gives false instead of a read through null.
    const SCollada* root = database.getRoot();
    return new (EMH_DEFAULT) CSceneNodeAnimator(clips, root && root->SharedKey.get() != 0);
}

CLightSceneNode* CColladaFactory::createLight(const CColladaDatabase& database, SLight* light)
{
    return new (EMH_DEFAULT) CLightSceneNode(database, light);
}

scene::IColladaMesh* CColladaFactory::createGeometry(const CColladaDatabase& database, SGeometry* geometry)
{
    return new (EMH_DEFAULT) scene::CColladaMesh(database, geometry);
}

CColladaMorphingMesh* CColladaFactory::createMorph(const CColladaDatabase& database, SController* controller)
{
    return new (EMH_DEFAULT) CColladaMorphingMesh(database, controller);
}

CParticleSystemSceneNode* CColladaFactory::createParticleSystem(const CColladaDatabase& database, SEmitter* emitter,
                                                                res::vector<res::String>* forces, IRootSceneNode* root)
{
    CParticleSystemSceneNode* node = new (EMH_DEFAULT) CParticleSystemSceneNode(database, emitter, forces, root);
    // An override that constructs its own node takes over this step as well, because nothing in
    // this class initialises the node after it has been returned.
    node->initParticleSystem();
    return node;
}

CMaterial* CColladaFactory::createMaterial(const CColladaDatabase& database, SMaterial* material, IRootSceneNode* root)
{
    CMaterial* made = new (EMH_DEFAULT) CMaterial(database, material);
    // The constructor is not given the root; it reaches the material only through this call. An
    // override that skips the call returns a material that has not been prepared for any root.
    made->prepareMaterial(root);
    return made;
}

scene::CColladaMeshSceneNode* CColladaFactory::createMeshNode(const CColladaDatabase& database,
                                                              scene::IColladaMesh* mesh, IRootSceneNode* root,
                                                              SUserProperty* userProperty)
{
    (void)database;
    (void)userProperty;
    // Zero position, the identity quaternion (0, 0, 0, 1) and unit scale give the node no
    // transform of its own, so the mesh appears exactly where its surroundings put it. A scale of
    // zero would collapse it to a point.
    return new (EMH_DEFAULT) scene::CColladaMeshSceneNode(mesh, root, nullptr, -1, core::vector3df(0, 0, 0),
                                                          core::quaternion(0, 0, 0, 1), core::vector3df(1, 1, 1));
}

CSkinnedMeshSceneNode* CColladaFactory::createSkinNode(const CColladaDatabase& database, scene::IColladaMesh* mesh,
                                                       IRootSceneNode* root, SUserProperty* userProperty)
{
    (void)database;
    (void)userProperty;
    // Starts with the same neutral transform as the mesh node. The database is not passed on, so
    // whatever the node needs from the file has to come through the mesh.
    return new (EMH_DEFAULT) CSkinnedMeshSceneNode(mesh, root, nullptr, -1, core::vector3df(0, 0, 0),
                                                   core::quaternion(0, 0, 0, 1), core::vector3df(1, 1, 1));
}

scene::CColladaSkinnedMesh* CColladaFactory::createSkin(const CColladaDatabase& database, SController* controller,
                                                        res::vector<res::String>* names, IRootSceneNode* root)
{
    // The constructor below takes the controller by reference, so a null pointer has to be stopped
    // before it is dereferenced. Callers must therefore be ready for a null skin.
    if (!controller)
        return nullptr;
    return new (EMH_DEFAULT) scene::CColladaSkinnedMesh(database, *controller, names, root, false);
}

scene::CColladaModularSkinnedMesh* CColladaFactory::createModularSkin(const CColladaDatabase& database,
                                                                      SController* controller, IRootSceneNode* root)
{
    // This constructor takes the controller as a pointer, so unlike in createSkin a null one is
    // passed through to it.
    return new (EMH_DEFAULT) scene::CColladaModularSkinnedMesh(database, controller, root, -1, false);
}

CSceneNode* CColladaFactory::createNode(const CColladaDatabase& database, SNode* node)
{
    return new (EMH_DEFAULT) CSceneNode(database, node);
}

CCameraSceneNode* CColladaFactory::createCameraNode(const CColladaDatabase& database, SCamera* camera)
{
    return new (EMH_DEFAULT) CCameraSceneNode(database, camera);
}

CRootSceneNode* CColladaFactory::createScene(const CColladaDatabase& database)
{
    return new (EMH_DEFAULT) CRootSceneNode(database);
}

particle_system::CForceSceneNode* CColladaFactory::createParticleSystemGravityForce(const CColladaDatabase& database,
                                                                                    SForce* force)
{
    // The kind of force is fixed by which of the three force operations is called; the record is
    // not consulted for it. The caller gets the common base type in each case.
    return new (EMH_DEFAULT) particle_system::CGravityForceSceneNode(database, force);
}

particle_system::CForceSceneNode* CColladaFactory::createParticleSystemWindForce(const CColladaDatabase& database,
                                                                                 SForce* force)
{
    return new (EMH_DEFAULT) particle_system::CWindForceSceneNode(database, force);
}

particle_system::CForceSceneNode* CColladaFactory::createParticleSystemDeflectorForce(const CColladaDatabase& database,
                                                                                      SForce* force)
{
    return new (EMH_DEFAULT) particle_system::CDeflectorForceSceneNode(database, force);
}

} // namespace collada
} // namespace vdr
