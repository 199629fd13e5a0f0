#include "CColladaFactory.h"

#include "CColladaCameraSceneNode.h"
#include "CColladaDatabase.h"
#include "CColladaLightSceneNode.h"
#include "CColladaMesh.h"
#include "CForceSceneNode.h"
#include "CRootSceneNode.h"

namespace vdr
{
namespace collada
{

CColladaFactory::~CColladaFactory()
{
}

CAnimationTrack* CColladaFactory::createAnimation()
{
    return nullptr;
}

CLightSceneNode* CColladaFactory::createLight(const CColladaDatabase& database, SLight* light)
{
    return new (EMH_DEFAULT) CLightSceneNode(database, light);
}

scene::IColladaMesh* CColladaFactory::createGeometry(const CColladaDatabase& database, SGeometry* geometry)
{
    return new (EMH_DEFAULT) scene::CColladaMesh(database, geometry);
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
    return new (EMH_DEFAULT) particle_system::CGravityForceSceneNode(database, force);
}

particle_system::CForceSceneNode* CColladaFactory::createParticleSystemWindForce(const CColladaDatabase& database,
                                                                                 SForce* force)
{
    return new (EMH_DEFAULT) particle_system::CWindForceSceneNode(database, force);
}

particle_system::CForceSceneNode* CColladaFactory::createParticleSystemDeflectorForce(
    const CColladaDatabase& database, SForce* force)
{
    return new (EMH_DEFAULT) particle_system::CDeflectorForceSceneNode(database, force);
}

} // namespace collada
} // namespace vdr
