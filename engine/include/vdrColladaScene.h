#ifndef VDR_COLLADA_SCENE_H_INCLUDED
#define VDR_COLLADA_SCENE_H_INCLUDED

// What a program needs of the binary scene database without its records:
// building a file's scene, the first material of a built scene, animation
// sets played by animator sets and mixed by blenders, and a factory that
// hands each skinned mesh it builds to the program.

#include "S3DVertexComponentArrays.h"
#include "vdrTypes.h"

namespace vdr
{
namespace scene
{
class ISceneNode;
class ISceneNodeAnimator;
class ITimelineController;
} // namespace scene
namespace video
{
class SMaterial;
class ITexture;
} // namespace video

namespace collada
{

class CColladaFactory;
class CAnimationSet;

//! The factory that builds every record as the engine does.
CColladaFactory* getDefaultFactory();

//! Loads the file through the scene-file cache and builds its whole scene
//! with the factory; with animator, the file's clip animator is added to
//! the root. One reference for the caller, or null (with a log line) when
//! the file cannot be loaded.
scene::ISceneNode* constructScene(const c8* filename, bool animator, CColladaFactory* factory);

//! The first material of a built scene's material list, and the texture its
//! record feeds layer 0 with (null when the record holds no image). False
//! for a node that is no built scene root or a scene without materials.
bool getFirstMaterial(scene::ISceneNode* root, video::SMaterial*& material, video::ITexture*& recordTexture);

//! A skinned mesh just built from a scene file: the vertex count of its first
//! buffer and the texture-coordinate stream its drawing reads every frame.
struct SSkinTexCoords
{
    u32 VertexCount;
    video::S3DVertexComponentArrays::STexCoordComponent* Stream;
};

//! A factory that builds everything as the default one and hands each
//! skinned mesh to bindSkin once it is built. It must outlive every scene
//! construction that uses it.
class CSkinBindingFactory
{
public:
    CSkinBindingFactory();
    virtual ~CSkinBindingFactory();
    CSkinBindingFactory(const CSkinBindingFactory&) = delete;
    CSkinBindingFactory& operator=(const CSkinBindingFactory&) = delete;

    CColladaFactory* getFactory() const { return Factory; }
    virtual void bindSkin(SSkinTexCoords& skin) = 0;

private:
    CColladaFactory* Factory;
};

//! A copy of a scene that constructScene built and nothing has changed since,
//! for another user of the same file: its own nodes, materials, images and
//! skinned meshes (skin buffers, vertex arrays and joints of their own), in
//! the state of the built scene; the file's records and the static meshes
//! over them (the sources of the skins) are shared, as nothing changes them
//! per scene. With binding, each skinned mesh of the copy goes to its
//! bindSkin in the order the construction hands them. One reference for the
//! caller; null, with nothing built, for a node that is no built scene root
//! or a scene holding what is not copied (cameras, lights, particle systems,
//! morphing or modular skins, animators, a buffer drawn with its mesh's own
//! material): such a scene is built from its file instead.
scene::ISceneNode* cloneScene(scene::ISceneNode* root, CSkinBindingFactory* binding);

// Animation sets: one library per scene file, in the order added.

//! A new empty set; one reference for the caller (dropAnimationSet).
CAnimationSet* createAnimationSet();
void dropAnimationSet(CAnimationSet* set);
//! Appends the animations and clips of the file as the next library. False
//! (and nothing added) when the file cannot be loaded.
bool addAnimationLibrary(CAnimationSet* set, const c8* filename, CColladaFactory* factory);
s32 getAnimationLibraryCount(const CAnimationSet* set);
//! Prepares the set once every library is in.
void compileAnimationSet(CAnimationSet* set);

//! An animator that plays one library of the compiled set at a time, with
//! its own timeline; one reference for the caller.
scene::ISceneNodeAnimator* createAnimatorSet(CAnimationSet* set);
//! Selects library i of an animator set and gives its timeline that
//! library's clips; nothing for another animator or a library it lacks.
void setCurrentAnimation(scene::ISceneNodeAnimator* animatorSet, s32 library);

//! An animator mixing the animators appended to it by weight; one reference
//! for the caller.
scene::ISceneNodeAnimator* createBlender();
//! Appends a child (the blender takes a reference) with weight 0.
void addBlendedAnimator(scene::ISceneNodeAnimator* blender, scene::ISceneNodeAnimator* child);
//! The weight of each child, read at every animation step; count entries.
f32* getBlendWeights(scene::ISceneNodeAnimator* blender, s32& count);
void compileBlender(scene::ISceneNodeAnimator* blender);

//! The end-of-clip hook of a scene-file timeline (after every wrap when
//! looping, once when clamping); false for another kind of timeline.
typedef void (*TimelineEndCallback)(scene::ITimelineController* timeline, void* userData);
bool setTimelineEndCallback(scene::ITimelineController* timeline, TimelineEndCallback callback, void* userData);

} // namespace collada
} // namespace vdr

#endif
