#ifndef VDR_C_COLLADA_DATABASE_H_INCLUDED
#define VDR_C_COLLADA_DATABASE_H_INCLUDED

#include "CResFile.h"

namespace vdr
{
namespace io
{
class IReadFile;
}

namespace collada
{

class CColladaFactory;
class IAnimationTrackEx;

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

    CResFile* ResFile;
    CColladaFactory* Factory;
};

} // namespace collada
} // namespace vdr

#endif
