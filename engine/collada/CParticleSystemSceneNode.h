#ifndef VDR_C_PARTICLE_SYSTEM_SCENE_NODE_H_INCLUDED
#define VDR_C_PARTICLE_SYSTEM_SCENE_NODE_H_INCLUDED

#include "IObject.h"
#include "ISceneNode.h"
#include "vdrArray.h"

namespace vdr
{
namespace collada
{

class CMaterial;
class IRootSceneNode;

//! The node of an emitter instance of a scene file. It carries the
//! emitter's identity and materials and takes part in registration and
//! rendering, but simulates and draws no particles.
class CParticleSystemSceneNode : public scene::ISceneNode, public IObject
{
public:
    //! Id -1 at the origin; files itself in the root's particle systems.
    //! forces are the instance's references to nodes with force children.
    CParticleSystemSceneNode(const CColladaDatabase& database, SEmitter* emitter, res::vector<res::String>* forces,
                             IRootSceneNode* root);
    ~CParticleSystemSceneNode() override;

    //! Nothing is simulated.
    virtual void initParticleSystem();
    //! Finds or builds the scene material of each material record (shared
    //! through the root's material list) and holds one reference on each.
    virtual void prepareMaterial();
    //! Binds the force children of every node the force references name
    //! under root.
    virtual void attach(scene::ISceneNode* root);

    scene::ESCENE_NODE_TYPE getType() const override { return scene::ESNT_PARTICLE_SYSTEM; }
    //! The emitter's identifier.
    const c8* getUID() const override { return getId(); }

    //! When visible: alone, in the transparent pass, with its first
    //! material.
    void OnRegisterSceneNode() override;
    //! Sets the world transformation to the identity; draws nothing.
    void render(void* data) override;

    //! The engine material of material index; layer 0 first follows the
    //! material's animated image.
    video::SMaterial& getMaterial(u32 index) override;
    u32 getMaterialCount() const override { return Materials.size(); }
    //! (-1, -1, -1) to (1, 1, 1), the same for every particle node.
    const core::aabbox3df& getBoundingBox() const override;
    scene::ISceneNode* clone() override { return nullptr; }

    SEmitter* getEmitter() const { return Emitter; }
    res::vector<res::String>* getForces() const { return Forces; }

    //! The material records of the instance's bindings, in binding order;
    //! filled by the scene construction before prepareMaterial.
    core::array<SMaterial*> MaterialRecords;

protected:
    //! Where render keeps a copy of the active camera's view matrix; nothing
    //! allocates it.
    core::matrix4* ViewMatrix;
    SEmitter* Emitter;
    res::vector<res::String>* Forces;
    IRootSceneNode* Root;
    //! One reference held on each.
    core::array<CMaterial*> Materials;
};

} // namespace collada
} // namespace vdr

#endif
