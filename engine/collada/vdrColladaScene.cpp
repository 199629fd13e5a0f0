/*
 * Gives the engine plain functions over the COLLADA classes: loading and cloning scenes, reading a
 * material, building animation sets and blenders, and setting a timeline callback. Callers pass
 * interface pointers, which are narrowed with dynamic_cast, so a null or foreign object gives
 * null, false, zero or no effect. Skins reach a CSkinBindingFactory in two ways: through the
 * factory it owns while a scene is built, and through a loop over the finished copy when a scene
 * is cloned.
 */
#include "vdrColladaScene.h"

#include "CAnimationSet.h"
#include "CColladaDatabase.h"
#include "CColladaFactory.h"
#include "CColladaImage.h"
#include "CColladaSceneCloner.h"
#include "CColladaSkinnedMesh.h"
#include "CMaterial.h"
#include "CRootSceneNode.h"
#include "CSceneNodeAnimatorBlender.h"
#include "CSceneNodeAnimatorSet.h"
#include "CTimelineController.h"
#include "IMeshBuffer.h"

namespace vdr
{
namespace collada
{

namespace
{
//! Hands a skin just made to the binding factory.
void bindSkin(CSkinBindingFactory& owner, scene::CColladaSkinnedMesh& skin)
{
    // A skin without buffers never reaches the hook. For the others the vertex count comes from
    // buffer 0 alone, and the binding carries the address of TexCoord[0], not a copy.
    if (skin.getMeshBufferCount() == 0)
        return;
    const scene::IMeshBuffer* buffer = skin.getMeshBuffer(0u);
    SSkinTexCoords binding{buffer ? buffer->getVertexCount() : 0u, &skin.getVertexArrays().TexCoord[0]};
    owner.bindSkin(binding);
}

//! The engine side of CSkinBindingFactory: the default skin, then the hook.
class CSkinHookFactory : public CColladaFactory
{
public:
    explicit CSkinHookFactory(CSkinBindingFactory* owner) : Owner(owner) {}

    scene::CColladaSkinnedMesh* createSkin(const CColladaDatabase& database, SController* controller,
                                           res::vector<res::String>* names, IRootSceneNode* root) override
    {
        // The qualified call runs the default creation; an unqualified one would enter this
        // override again without end.
        scene::CColladaSkinnedMesh* skin = CColladaFactory::createSkin(database, controller, names, root);
        if (skin)
            bindSkin(*Owner, *skin);
        return skin;
    }

private:
    CSkinBindingFactory* Owner;
};
} // namespace

CColladaFactory* getDefaultFactory()
{
    return &CColladaDatabase::DefaultFactory;
}

scene::ISceneNode* constructScene(const c8* filename, bool animator, CColladaFactory* factory)
{
    return CColladaDatabase::constructScene(filename, animator, factory ? factory : getDefaultFactory());
}

// The cloner is not given the binding's factory, so the hook in createSkin does not run and the
// copied skins are bound here. A node that is null or not a CRootSceneNode gives null.
scene::ISceneNode* cloneScene(scene::ISceneNode* node, CSkinBindingFactory* binding)
{
    const CRootSceneNode* root = dynamic_cast<CRootSceneNode*>(node);
    CRootSceneNode* copy = root ? CColladaSceneCloner::clone(*root) : nullptr;
    if (copy && binding)
        for (scene::CColladaSkinnedMesh* skin : copy->Skins)
            bindSkin(*binding, *skin);
    return copy;
}

// Both outputs are cleared first, so they are null on false. On true recordTexture can still be
// null, when the material has no image; material points at the scene's own SMaterial, so writes
// through it change the scene.
bool getFirstMaterial(scene::ISceneNode* node, video::SMaterial*& material, video::ITexture*& recordTexture)
{
    material = nullptr;
    recordTexture = nullptr;
    CRootSceneNode* root = dynamic_cast<CRootSceneNode*>(node);
    if (!root || root->Materials.empty())
        return false;
    CMaterial* first = dynamic_cast<CMaterial*>(*root->Materials.begin());
    if (!first)
        return false;
    material = &first->getMaterial();
    if (const CImage* image = first->getImage())
        recordTexture = image->getTexture();
    return true;
}

// The hook factory receives this before construction has ended, which works because it only stores
// the pointer. The object must outlast any constructScene call that is given Factory.
CSkinBindingFactory::CSkinBindingFactory() : Factory(new (EMH_DEFAULT) CSkinHookFactory(this)) {}

CSkinBindingFactory::~CSkinBindingFactory()
{
    delete Factory;
}

CAnimationSet* createAnimationSet()
{
    return new (EMH_DEFAULT) CAnimationSet();
}

void dropAnimationSet(CAnimationSet* set)
{
    if (set)
        set->drop();
}

bool addAnimationLibrary(CAnimationSet* set, const c8* filename, CColladaFactory* factory)
{
    if (!set)
        return false;
    // The database lives only for this call. A file that yields no root returns false before the
    // set is touched.
    CColladaDatabase database(filename, factory ? factory : getDefaultFactory());
    if (!database.getRoot())
        return false;
    set->addAnimationLibrary(database);
    return true;
}

s32 getAnimationLibraryCount(const CAnimationSet* set)
{
    return set ? set->getAnimationCount() : 0;
}

void compileAnimationSet(CAnimationSet* set)
{
    if (set)
        set->compile();
}

scene::ISceneNodeAnimator* createAnimatorSet(CAnimationSet* set)
{
    return set ? new (EMH_DEFAULT) CSceneNodeAnimatorSet(set) : nullptr;
}

void setCurrentAnimation(scene::ISceneNodeAnimator* animatorSet, s32 library)
{
    CSceneNodeAnimatorSet* s = dynamic_cast<CSceneNodeAnimatorSet*>(animatorSet);
    // With three libraries, 0 to 2 are accepted, while -1 and 3 leave the current animation as it
    // is.
    if (s && library >= 0 && library < s->getAnimationCount())
        s->setCurrentAnimation(library);
}

scene::ISceneNodeAnimator* createBlender()
{
    return new (EMH_DEFAULT) CSceneNodeAnimatorBlender();
}

void addBlendedAnimator(scene::ISceneNodeAnimator* blender, scene::ISceneNodeAnimator* child)
{
    CSceneNodeAnimatorBlender* b = dynamic_cast<CSceneNodeAnimatorBlender*>(blender);
    ISceneNodeAnimator* c = dynamic_cast<ISceneNodeAnimator*>(child);
    if (b && c)
        b->addAnimator(c);
}

f32* getBlendWeights(scene::ISceneNodeAnimator* blender, s32& count)
{
    CSceneNodeAnimatorBlender* b = dynamic_cast<CSceneNodeAnimatorBlender*>(blender);
    count = b ? static_cast<s32>(b->getWeights().size()) : 0;
    // count is nonzero only when b is set, so b needs no test of its own here.
    return count ? b->getWeights().pointer() : nullptr;
}

void compileBlender(scene::ISceneNodeAnimator* blender)
{
    if (CSceneNodeAnimatorBlender* b = dynamic_cast<CSceneNodeAnimatorBlender*>(blender))
        b->compile();
}

bool setTimelineEndCallback(scene::ITimelineController* timeline, TimelineEndCallback callback, void* userData)
{
    CTimelineController* t = dynamic_cast<CTimelineController*>(timeline);
    if (!t)
        return false;
    t->Callback = callback;
    t->CallbackUserData = userData;
    return true;
}

} // namespace collada
} // namespace vdr
