#ifndef VDR_C_COLLADA_DATABASE_H_INCLUDED
#define VDR_C_COLLADA_DATABASE_H_INCLUDED

#include "CResFile.h"

namespace vdr
{
namespace io
{
class IReadFile;
}

namespace scene
{
class ISceneNode;
class IColladaMesh;
class CColladaSkinnedMesh;
class CColladaModularSkinnedMesh;
} // namespace scene

namespace collada
{

class CColladaFactory;
class IAnimationTrackEx;
class IRootSceneNode;
class CRootSceneNode;
class CMaterial;
class CImage;
class CLightSceneNode;
class CCameraSceneNode;
class CColladaMorphingMesh;
class CParticleSystemSceneNode;
class CAnimationTrack;
class CSceneNodeAnimator;

namespace particle_system
{
class CForceSceneNode;
}

//! A value handle on one loaded ".bdae" file and the factory that builds
//! engine objects from its records. The handle holds one reference on the
//! file; objects built from the file keep a copy, which keeps it loaded.
//! Records are read in place; every lookup is a linear scan in file order.
class CColladaDatabase
{
public:
    //! Loads the named file through the cache (loading it on a miss).
    CColladaDatabase(const c8* filename, CColladaFactory* factory);
    //! Loads from an open file; with inPlace, a file held entirely in memory
    //! is relocated in its own memory and used there.
    CColladaDatabase(io::IReadFile* file, CColladaFactory* factory);
    CColladaDatabase(io::IReadFile* file, bool inPlace, CColladaFactory* factory);
    //! Loads the named file resolved against the folder of other's file.
    CColladaDatabase(const CColladaDatabase& other, const c8* filename, CColladaFactory* factory);
    //! A handle on a file the cache has loaded already.
    CColladaDatabase(CResFile* file, CColladaFactory* factory);

    CColladaDatabase(const CColladaDatabase& other);
    CColladaDatabase& operator=(const CColladaDatabase& other);
    //! Releases the handle's reference; while the cache's auto-unload flag is
    //! set, a file that then only the cache holds is unloaded.
    ~CColladaDatabase();

    //! Null when the file could not be loaded.
    CResFile* getResFile() const { return ResFile; }
    CColladaFactory* getFactory() const { return Factory; }
    SCollada* getRoot() const { return ResFile ? ResFile->getRoot() : nullptr; }

    //! The format version text; null when the file has none.
    const c8* getVersion() const;
    SLibraryAnimationClips* getAnimationClipLibrary() const;
    //! The scene-instance list of the root.
    res::vector<SInstance>* getScene() const;

    // Records by number (null outside the library) and by identifier (the
    // first record whose identifier equals the text, case-sensitive).
    SAnimation* getAnimation(s32 index) const;
    SAnimation* getAnimation(const c8* id) const;
    SAnimationClip* getAnimationClip(s32 index) const;
    SAnimationClip* getAnimationClip(const c8* id) const;
    SCamera* getCamera(s32 index) const;
    SCamera* getCamera(const c8* id) const;
    SLight* getLight(s32 index) const;
    SLight* getLight(const c8* id) const;
    SImage* getImage(s32 index) const;
    SImage* getImage(const c8* id) const;
    SEffect* getEffect(s32 index) const;
    SEffect* getEffect(const c8* id) const;
    SMaterial* getMaterial(s32 index) const;
    SMaterial* getMaterial(const c8* id) const;
    SGeometry* getGeometry(s32 index) const;
    SGeometry* getGeometry(const c8* id) const;
    SController* getController(s32 index) const;
    SController* getController(const c8* id) const;
    SEmitter* getEmitter(s32 index) const;
    SEmitter* getEmitter(const c8* id) const;
    SForce* getForce(s32 index) const;
    SForce* getForce(const c8* id) const;
    SVisualScene* getVisualScene(s32 index) const;
    SVisualScene* getVisualScene(const c8* id) const;

    //! The material of another file, resolved against the folder of this
    //! handle's file and loaded into the cache when needed.
    SMaterial* getMaterial(const c8* filename, const c8* id) const;

    //! The first node of the first visual scene whose UID equals the text,
    //! each node before its children, children in record order.
    SNode* getNode(const c8* id) const;
    //! The same search in the subtree that begins at start, start first.
    SNode* getNode(const c8* id, SNode* start) const;

    //! The first animation of the target whose channel matches the type: any
    //! position type (1 to 4) for a position type, either rotation type (5,
    //! 9) for a rotation type, else the same type and sub-index.
    SAnimation* getAnimation(const c8* target, s32 type, u8 subIndex) const;
    SAnimation* getBlendableAnimation(const SChannel* channel) const;
    SAnimation* getBlendableAnimation(const SAnimation* animation) const;

    //! The shared track of the channel's type (the kind the post-load pass
    //! stores); null for a type without one or outside 1 to 47, and for a
    //! null channel or animation.
    static IAnimationTrackEx* getAnimationTrackEx(const SChannel* channel);
    static IAnimationTrackEx* getAnimationTrackEx(const SAnimation* animation);

    //! Stores the address of the rest value of the channel's target in the
    //! file and answers true, or stores null and answers false.
    bool getDefaultValue(const c8* target, s32 type, void** value, u8 subIndex) const;
    bool getDefaultValue(const SChannel* channel, void** value) const;
    bool getDefaultValue(const SAnimation* animation, void** value) const;

    //! Library bits of find.
    enum
    {
        FIND_ANIMATIONS = 1,
        FIND_ANIMATION_CLIPS = 2,
        FIND_IMAGES = 4,
        FIND_EFFECTS = 8,
        FIND_MATERIALS = 16,
        FIND_GEOMETRIES = 32,
        FIND_CONTROLLERS = 64,
        FIND_VISUAL_SCENES = 128
    };

    //! Searches the libraries whose bits the mask holds, in bit order; the
    //! record found, with the mask replaced by its library's bit, or null
    //! with the mask unchanged.
    void* find(const c8* id, u32& mask) const;

    // Construction. Every operation returns a new object with one reference
    // for the caller, or null for a null record, an identifier that no record
    // has or when the factory gives nothing. References inside the file
    // carry a leading "#", which the instance forms drop before looking up.

    //! The whole scene of the file under a new root; with animator set, the
    //! file's clip animator (when it has one) is added to the root.
    CRootSceneNode* constructScene() const;
    CRootSceneNode* constructScene(bool animator) const;
    //! Load the file through the cache and build it in one call; the file
    //! stays loaded while the objects built from it live.
    static CRootSceneNode* constructScene(const c8* filename, CColladaFactory* factory);
    static CRootSceneNode* constructScene(const c8* filename, bool animator, CColladaFactory* factory);
    static CRootSceneNode* constructScene(io::IReadFile* file, bool animator, CColladaFactory* factory);
    static CRootSceneNode* constructScene(io::IReadFile* file, bool animator, bool inPlace, CColladaFactory* factory);

    //! A node without record named after the visual scene, over its nodes.
    scene::ISceneNode* constructVisualScene(SVisualScene* visualScene, IRootSceneNode* root) const;
    scene::ISceneNode* constructVisualScene(s32 index, IRootSceneNode* root) const;
    scene::ISceneNode* constructVisualScene(const c8* id, IRootSceneNode* root) const;

    //! The node of the record with its instances and its subtree.
    scene::ISceneNode* constructNode(SNode* node, IRootSceneNode* root) const;
    //! The node's subtree under a new root of its own.
    CRootSceneNode* constructNode(SNode* node) const;
    //! The same for the node of the first visual scene with that UID.
    CRootSceneNode* constructNode(const c8* uid) const;
    static CRootSceneNode* constructNode(const c8* filename, const c8* uid, CColladaFactory* factory);
    static CRootSceneNode* constructNode(io::IReadFile* file, const c8* uid, CColladaFactory* factory);
    static CRootSceneNode* constructNode(io::IReadFile* file, const c8* uid, bool inPlace, CColladaFactory* factory);

    //! Static meshes; only geometries whose no-build word is 0 are built.
    scene::IColladaMesh* constructGeometry(SGeometry* geometry, IRootSceneNode* root) const;
    scene::IColladaMesh* constructGeometry(s32 index, IRootSceneNode* root) const;
    scene::IColladaMesh* constructGeometry(const c8* id, IRootSceneNode* root) const;
    //! The geometry of another file (resolved against this file's folder),
    //! built with the default factory; logs when the file or the geometry
    //! is missing.
    scene::IColladaMesh* constructGeometry(const c8* filename, const c8* id, IRootSceneNode* root) const;
    //! The instanced geometry with the instance's material bindings applied.
    scene::IColladaMesh* constructGeometry(SInstanceGeometry* instance, IRootSceneNode* root) const;

    //! The mesh of a controller by its type: skins are filed in the root's
    //! skin list, morphs in its morph list.
    scene::IColladaMesh* constructController(SController* controller, IRootSceneNode* root) const;
    scene::IColladaMesh* constructController(s32 index, IRootSceneNode* root) const;
    scene::IColladaMesh* constructController(const c8* id, IRootSceneNode* root) const;
    //! With the instance's material bindings of this file applied.
    scene::IColladaMesh* constructController(SInstanceController* instance, IRootSceneNode* root) const;
    scene::CColladaSkinnedMesh* constructSkin(SController* controller, IRootSceneNode* root) const;
    CColladaMorphingMesh* constructMorph(SController* controller, IRootSceneNode* root) const;
    scene::CColladaModularSkinnedMesh* constructModularSkin(SController* controller, IRootSceneNode* root) const;

    CMaterial* constructMaterial(SMaterial* material, IRootSceneNode* root) const;
    CMaterial* constructMaterial(s32 index, IRootSceneNode* root) const;
    CMaterial* constructMaterial(const c8* id, IRootSceneNode* root) const;

    //! Made by the handle itself; the root is not used.
    CImage* constructImage(SImage* image, IRootSceneNode* root) const;
    CImage* constructImage(s32 index, IRootSceneNode* root) const;
    CImage* constructImage(const c8* id, IRootSceneNode* root) const;

    //! Filed in the root's light list.
    CLightSceneNode* constructLight(SLight* light, IRootSceneNode* root) const;
    CLightSceneNode* constructLight(s32 index, IRootSceneNode* root) const;
    CLightSceneNode* constructLight(const c8* id, IRootSceneNode* root) const;

    //! Filed in the root's camera list.
    CCameraSceneNode* constructCamera(SCamera* camera, IRootSceneNode* root) const;
    CCameraSceneNode* constructCamera(s32 index, IRootSceneNode* root) const;
    CCameraSceneNode* constructCamera(const c8* id, IRootSceneNode* root) const;
    //! Builds nothing: null.
    CCameraSceneNode* constructCamera(SInstanceCamera* instance, IRootSceneNode* root) const;

    //! The particle system files itself in the root's list.
    CParticleSystemSceneNode* constructEmitter(SEmitter* emitter, res::vector<res::String>* names,
                                               IRootSceneNode* root) const;
    CParticleSystemSceneNode* constructEmitter(s32 index, res::vector<res::String>* names, IRootSceneNode* root) const;
    CParticleSystemSceneNode* constructEmitter(const c8* id, res::vector<res::String>* names,
                                               IRootSceneNode* root) const;
    //! With the instance's force list and its materials of this file.
    CParticleSystemSceneNode* constructEmitter(SInstanceEmitter* instance, IRootSceneNode* root) const;

    //! The force node of the record's kind; null for another kind.
    particle_system::CForceSceneNode* constructForce(SForce* force, IRootSceneNode* root) const;
    particle_system::CForceSceneNode* constructForce(s32 index, IRootSceneNode* root) const;
    particle_system::CForceSceneNode* constructForce(const c8* id, IRootSceneNode* root) const;
    particle_system::CForceSceneNode* constructForce(SInstanceForce* instance, IRootSceneNode* root) const;

    //! The track of the animation's channel type; null for a type without
    //! one.
    CAnimationTrack* constructAnimation(SAnimation* animation) const;
    CAnimationTrack* constructAnimation(s32 index) const;
    CAnimationTrack* constructAnimation(const c8* id) const;
    //! The clip animator of the file: one track per animation, then one per
    //! texture list, and the file's events; null when the file has none of
    //! these.
    CSceneNodeAnimator* constructAnimator() const;
    static CSceneNodeAnimator* constructAnimator(const c8* filename, CColladaFactory* factory);
    static CSceneNodeAnimator* constructAnimator(io::IReadFile* file, CColladaFactory* factory);
    static CSceneNodeAnimator* constructAnimator(io::IReadFile* file, bool inPlace, CColladaFactory* factory);

    //! The factory of callers that need no special objects; lives for the
    //! whole run.
    static CColladaFactory DefaultFactory;

    static bool OptimizeSceneNodes;
    //! 1: a file whose format version differs is refused; else it loads with
    //! warnings.
    static s32 VersionCheckBehavior;

    //! The rest values of the texture offset and rotation channels; never
    //! written.
    static f32 defaultUOffset;
    static f32 defaultVOffset;
    static f32 defaultRotateUV;

private:
    void attach(CResFile* file);
    void release();

    // Instance records, material bindings and the texts they hold are not
    // covered by the load-time check: these read them only inside the image.
    template <class T>
    T* instanceRecord(const SInstance& entry) const;
    //! The identifier a "#" reference names; null for a text outside the file.
    const c8* referencedId(const res::String& reference) const;
    const c8* optionalText(const res::String& text) const;
    SUserProperty* userProperty(const SNode& record) const;
    bool holdsBindings(const res::vector<SMaterialBinding>& bindings) const;
    //! Fills the mesh's buffer materials from the bindings, one per buffer;
    //! with otherFiles, a binding naming another file takes that file's
    //! material by identifier.
    void bindMaterials(scene::IColladaMesh* mesh, const res::vector<SMaterialBinding>& bindings, bool otherFiles) const;
    //! The object one instance entry of a node yields, or null.
    scene::ISceneNode* constructInstance(const SInstance& entry, const SNode& record, IRootSceneNode* root) const;

    CResFile* ResFile;
    CColladaFactory* Factory;
};

} // namespace collada
} // namespace vdr

#endif
