// The default operations whose products (animator, material, morphing mesh,
// mesh and skinned-mesh nodes, skinned meshes, particle system) are not part
// of the engine yet: each builds nothing until its class comes.

#include "CColladaFactory.h"

namespace vdr
{
namespace collada
{

CSceneNodeAnimator* CColladaFactory::createAnimator(const CColladaDatabase&, SLibraryAnimationClips*)
{
    return nullptr;
}

CMaterial* CColladaFactory::createMaterial(const CColladaDatabase&, SMaterial*, IRootSceneNode*)
{
    return nullptr;
}

CColladaMorphingMesh* CColladaFactory::createMorph(const CColladaDatabase&, SController*)
{
    return nullptr;
}

scene::CColladaMeshSceneNode* CColladaFactory::createMeshNode(const CColladaDatabase&, scene::IColladaMesh*,
                                                              IRootSceneNode*, SUserProperty*)
{
    return nullptr;
}

CSkinnedMeshSceneNode* CColladaFactory::createSkinNode(const CColladaDatabase&, scene::IColladaMesh*,
                                                       IRootSceneNode*, SUserProperty*)
{
    return nullptr;
}

scene::CColladaSkinnedMesh* CColladaFactory::createSkin(const CColladaDatabase&, SController*,
                                                        res::vector<res::String>*, IRootSceneNode*)
{
    return nullptr;
}

scene::CColladaModularSkinnedMesh* CColladaFactory::createModularSkin(const CColladaDatabase&, SController*,
                                                                      IRootSceneNode*)
{
    return nullptr;
}

CParticleSystemSceneNode* CColladaFactory::createParticleSystem(const CColladaDatabase&, SEmitter*,
                                                                res::vector<res::String>*, IRootSceneNode*)
{
    return nullptr;
}

} // namespace collada
} // namespace vdr
