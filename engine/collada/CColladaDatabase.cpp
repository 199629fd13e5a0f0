/*
 * Gives access to the records of a loaded scene file through a handle that shares the file with
 * other handles by reference count. The constructors obtain a file from the cache or take one
 * directly, and attach and release keep its count balanced for the handle's lifetime. Lookups by
 * index or id go straight to the file's root record and return pointers into its data, so those
 * results are usable only while the file stays loaded. On top of them sit the animation queries,
 * which match channels by target and type, pick the shared track for a channel and find the value
 * a target has when nothing animates it. With no root record, the record lookups answer null.
 */
#include "CColladaDatabase.h"

#include <cstring>

#include "CColladaFactory.h"
#include "CResFileManager.h"
#include "IAnimationTrackEx.h"

namespace vdr
{
namespace collada
{

CColladaFactory CColladaDatabase::DefaultFactory;
bool CColladaDatabase::OptimizeSceneNodes = false;
s32 CColladaDatabase::VersionCheckBehavior = 0;
// The three texture defaults belong to no file: getDefaultValue hands out their addresses, so a
// write through such a pointer changes the default for all databases.
f32 CColladaDatabase::defaultUOffset = 0.f;
f32 CColladaDatabase::defaultVOffset = 0.f;
f32 CColladaDatabase::defaultRotateUV = 0.f;

namespace
{

// Clips are identified by their name, the other libraries by Id. This overload is the better match
// for a clip, so byId needs no special case.
const c8* idOf(const SAnimationClip& c)
{
    return c.Name.c_str();
}

template <class T>
const c8* idOf(const T& r)
{
    return r.Id.c_str();
}

// A null text matches nothing, not even another null, so a record without an id can never be found
// by accident.
bool same(const c8* a, const c8* b)
{
    return a && b && std::strcmp(a, b) == 0;
}

template <class T>
T* byIndex(SCollada* root, res::vector<T> SCollada::*library, s32 index)
{
    // The sign is tested before the cast because the size is unsigned. With 3 records, the indices
    // 0 to 2 pass and -1 or 3 gives null.
    if (!root || index < 0 || static_cast<u32>(index) >= (root->*library).size())
        return nullptr;
    return &(root->*library)[static_cast<u32>(index)];
}

// A linear search in record order: with duplicate ids the first record wins, and the cost grows
// with the size of the library.
template <class T>
T* byId(SCollada* root, res::vector<T> SCollada::*library, const c8* id)
{
    if (!root || !id)
        return nullptr;
    for (T& r : root->*library)
        if (same(idOf(r), id))
            return &r;
    return nullptr;
}

//! Each node before its children, children in record order; without
//! recursion, so that a deep file cannot exhaust the stack.
SNode* searchNodes(SNode* nodes, u32 count, const c8* id)
{
    // One entry per depth: a run of siblings and the position of the next one to visit. For A with
    // child B, followed by sibling C, the order is A, B, C.
    struct Level
    {
        SNode* nodes;
        u32 count;
        u32 next;
    };
    core::array<Level> stack;
    stack.push_back(Level{nodes, count, 0});
    while (!stack.empty()) {
        Level& level = stack.getLast();
        if (level.next == level.count) {
            stack.erase(stack.size() - 1);
            continue;
        }
        // The position moves on before the children are pushed. The push may move the stack's
        // storage and leave level dangling, so level must not be used after it; n stays valid
        // because it lies in the file's data.
        SNode& n = level.nodes[level.next++];
        if (same(n.UID.c_str(), id))
            return &n;
        if (!n.Children.empty())
            stack.push_back(Level{n.Children.pointer(), n.Children.size(), 0});
    }
    return nullptr;
}

// Relies on the position channel types having consecutive values, from POSITION to POSITION_Z; a
// type inserted between them would count as a position.
bool isPosition(u32 type)
{
    return type >= SChannel::POSITION && type <= SChannel::POSITION_Z;
}

bool isRotation(u32 type)
{
    return type == SChannel::ROTATION || type == SChannel::ROTATION_ANGLE;
}

//! The address a colour parameter points to; null for a texture.
void* colorOf(const SColorOrTexture& p)
{
    return p.isTexture() ? nullptr : p.Value.get();
}

} // namespace

CColladaDatabase::CColladaDatabase(const c8* filename, CColladaFactory* factory) : ResFile(nullptr), Factory(factory)
{
    if (CResFileManager::s_Inst)
        attach(CResFileManager::s_Inst->load(filename, false, nullptr));
}

CColladaDatabase::CColladaDatabase(io::IReadFile* file, CColladaFactory* factory)
    : CColladaDatabase(file, false, factory)
{}

CColladaDatabase::CColladaDatabase(io::IReadFile* file, bool inPlace, CColladaFactory* factory)
    : ResFile(nullptr), Factory(factory)
{
    if (CResFileManager::s_Inst)
        attach(CResFileManager::s_Inst->load(file, false, nullptr, inPlace));
}

// Asks the cache for filename with the other handle's file as context, so other must hold a file
// that the cache can work from.
CColladaDatabase::CColladaDatabase(const CColladaDatabase& other, const c8* filename, CColladaFactory* factory)
    : ResFile(nullptr), Factory(factory)
{
    if (CResFileManager::s_Inst)
        attach(CResFileManager::s_Inst->get(other.ResFile, filename, true));
}

CColladaDatabase::CColladaDatabase(CResFile* file, CColladaFactory* factory) : ResFile(nullptr), Factory(factory)
{
    attach(file);
}

// The copy shares the loaded file and takes its own reference, which its destructor gives back.
CColladaDatabase::CColladaDatabase(const CColladaDatabase& other) : ResFile(nullptr), Factory(other.Factory)
{
    attach(other.ResFile);
}

CColladaDatabase& CColladaDatabase::operator=(const CColladaDatabase& other)
{
    if (this != &other) {
        // The new file gets a temporary reference before the old one is let go, so that release
        // cannot destroy what is about to be attached.
        CResFile* keep = other.ResFile;
        if (keep)
            keep->grab();
        release();
        ResFile = nullptr;
        attach(keep);
        if (keep)
            keep->drop();
        Factory = other.Factory;
    }
    return *this;
}

CColladaDatabase::~CColladaDatabase()
{
    release();
}

// Takes a reference only on a file that is already counted. One with a count of zero or less is
// merely pointed to, and release applies the same test, so it is not dropped either. Overwrites
// ResFile without releasing it: the handle must be empty before the call.
void CColladaDatabase::attach(CResFile* file)
{
    ResFile = file;
    if (ResFile && ResFile->getReferenceCount() > 0)
        ResFile->grab();
}

// Gives back this handle's reference and, when the cache has AutoUnload set, unloads a file that
// no other handle uses. For example, a count of 2 falls to 1 after the drop, and that last
// reference is taken to be the cache's; from 3 it falls to 2 and the file stays.
void CColladaDatabase::release()
{
    if (!ResFile || ResFile->getReferenceCount() <= 0)
        return;
    CResFile* file = ResFile;
    ResFile = nullptr;
    // A true result means the object is gone, so file must not be touched after it.
    if (file->drop())
        return;
    CResFileManager* cache = CResFileManager::s_Inst;
    if (!cache || !cache->AutoUnload || file->getReferenceCount() != 1)
        return;
    // Only the file this handle held: another one may have been cached under
    // the name since this one was unloaded by force.
    const core::stringc name(file->getName());
    if (cache->get(name.c_str(), false) == file)
        cache->unload(name.c_str(), false);
}

const c8* CColladaDatabase::getVersion() const
{
    // A file whose version text is missing or damaged loads with warnings:
    // it has no version then.
    SCollada* root = getRoot();
    return root && ResFile->getImage().isText(root->Version) ? root->Version.c_str() : nullptr;
}

SLibraryAnimationClips* CColladaDatabase::getAnimationClipLibrary() const
{
    SCollada* root = getRoot();
    return root ? &root->Clips : nullptr;
}

res::vector<SInstance>* CColladaDatabase::getScene() const
{
    SCollada* root = getRoot();
    return root ? &root->Scene : nullptr;
}

// Defines a pair of lookups for one library, by index and by id. Both give null for a missing root
// or record, and the record found still belongs to the file.
#define VDR_LIBRARY_ACCESSORS(Type, name, library)                                                                     \
    Type* CColladaDatabase::name(s32 index) const                                                                      \
    {                                                                                                                  \
        return byIndex(getRoot(), &SCollada::library, index);                                                          \
    }                                                                                                                  \
    Type* CColladaDatabase::name(const c8* id) const                                                                   \
    {                                                                                                                  \
        return byId(getRoot(), &SCollada::library, id);                                                                \
    }

VDR_LIBRARY_ACCESSORS(SAnimation, getAnimation, Animations)
VDR_LIBRARY_ACCESSORS(SAnimationClip, getAnimationClip, Clips)
VDR_LIBRARY_ACCESSORS(SCamera, getCamera, Cameras)
VDR_LIBRARY_ACCESSORS(SLight, getLight, Lights)
VDR_LIBRARY_ACCESSORS(SImage, getImage, Images)
VDR_LIBRARY_ACCESSORS(SEffect, getEffect, Effects)
VDR_LIBRARY_ACCESSORS(SMaterial, getMaterial, Materials)
VDR_LIBRARY_ACCESSORS(SGeometry, getGeometry, Geometries)
VDR_LIBRARY_ACCESSORS(SController, getController, Controllers)
VDR_LIBRARY_ACCESSORS(SEmitter, getEmitter, Emitters)
VDR_LIBRARY_ACCESSORS(SForce, getForce, Forces)
VDR_LIBRARY_ACCESSORS(SVisualScene, getVisualScene, VisualScenes)

#undef VDR_LIBRARY_ACCESSORS

SMaterial* CColladaDatabase::getMaterial(const c8* filename, const c8* id) const
{
    CResFileManager* cache = CResFileManager::s_Inst;
    if (!ResFile || !cache)
        return nullptr;
    // The other file must stay loaded after the temporary handle goes.
    const bool saved = cache->AutoUnload;
    // AutoUnload is shared by all handles, so it is switched off only for the life of the
    // temporary one and then put back to its former value.
    cache->AutoUnload = false;
    SMaterial* material;
    {
        // The inner block makes this handle's destructor run while AutoUnload is still off. If the
        // flag were restored first, release could unload the file and leave material dangling.
        CColladaDatabase other(*this, filename, Factory);
        material = other.getMaterial(id);
    }
    cache->AutoUnload = saved;
    return material;
}

SNode* CColladaDatabase::getNode(const c8* id) const
{
    // Only the first visual scene is searched; nodes of further scenes are not found here.
    SVisualScene* scene = getVisualScene(0);
    if (!scene || !id || scene->Nodes.empty())
        return nullptr;
    return searchNodes(scene->Nodes.pointer(), scene->Nodes.size(), id);
}

SNode* CColladaDatabase::getNode(const c8* id, SNode* start) const
{
    // The start node is passed as a run of one, so it is tested itself and its descendants follow,
    // but its siblings do not.
    return start && id ? searchNodes(start, 1, id) : nullptr;
}

// Finds the first animation of the target that drives the same kind of value. Positions match as a
// group, and so do rotations: a request for POSITION_X can return an animation of POSITION_Y,
// whatever the sub-index. Other types, the scale axes included, must match exactly along with the
// sub-index, which tells apart the morph weights of one controller.
SAnimation* CColladaDatabase::getAnimation(const c8* target, s32 type, u8 subIndex) const
{
    SCollada* root = getRoot();
    if (!root || !target)
        return nullptr;
    const u32 wanted = static_cast<u32>(type);
    for (SAnimation& a : root->Animations) {
        const SChannel* c = a.Channel.get();
        if (!c || !same(c->Target.c_str(), target))
            continue;
        const u32 t = c->ChannelType.get();
        if (isPosition(wanted)   ? isPosition(t)
            : isRotation(wanted) ? isRotation(t)
                                 : t == wanted && c->SubIndex == subIndex)
            return &a;
    }
    return nullptr;
}

// Looks in this database for a counterpart to a channel, which may come from another file. For a
// channel of this same database the result can be its own animation or an earlier one of the same
// kind.
SAnimation* CColladaDatabase::getBlendableAnimation(const SChannel* channel) const
{
    return channel
               ? getAnimation(channel->Target.c_str(), static_cast<s32>(channel->ChannelType.get()), channel->SubIndex)
               : nullptr;
}

SAnimation* CColladaDatabase::getBlendableAnimation(const SAnimation* animation) const
{
    return animation ? getBlendableAnimation(animation->Channel.get()) : nullptr;
}

IAnimationTrackEx* CColladaDatabase::getAnimationTrackEx(const SChannel* channel)
{
    // The namespace has to be spelled out, because inside the class the plain name finds the
    // member functions and hides the free one.
    return channel ? collada::getAnimationTrackEx(getTrackOperations(channel->ChannelType)) : nullptr;
}

IAnimationTrackEx* CColladaDatabase::getAnimationTrackEx(const SAnimation* animation)
{
    return animation ? getAnimationTrackEx(animation->Channel.get()) : nullptr;
}

// Points value at the stored data itself, not at a copy, and its type depends on the channel type:
// the whole vector for a single position axis, for instance. A null value pointer is allowed and
// makes the call a mere test. The texture types succeed for any target, since their defaults are
// static.
bool CColladaDatabase::getDefaultValue(const c8* target, s32 type, void** value, u8 subIndex) const
{
    void* found = nullptr;
    switch (type) {
    case SChannel::POSITION:
    case SChannel::POSITION_X:
    case SChannel::POSITION_Y:
    case SChannel::POSITION_Z:
        if (SNode* n = getNode(target))
            found = n->Position;
        break;
    case SChannel::ROTATION:
    case SChannel::ROTATION_ANGLE:
        if (SNode* n = getNode(target))
            found = n->Rotation;
        break;
    case SChannel::SCALE:
    case SChannel::SCALE_X:
    case SChannel::SCALE_Y:
    case SChannel::SCALE_Z:
        // The single-axis tracks read their component out of the whole
        // vector, as the position ones do.
        if (SNode* n = getNode(target))
            found = n->Scale;
        break;
    case SChannel::VISIBILITY:
        if (SNode* n = getNode(target))
            found = &n->Visibility;
        break;
    case SChannel::TEXTURE_OFFSET_U:
        found = &defaultUOffset;
        break;
    case SChannel::TEXTURE_OFFSET_V:
        found = &defaultVOffset;
        break;
    case SChannel::TEXTURE_ROTATION:
        found = &defaultRotateUV;
        break;
    // The sub-index is checked against the number of targets before the weights are addressed:
    // with 3 targets, 2 is the last valid one and 3 yields no default.
    case SChannel::MORPH_WEIGHT:
        // Only a morph controller has weights, one per target.
        if (SController* c = getController(target))
            if (SMorph* m = c->getMorph())
                if (subIndex < m->Targets.size())
                    found = &m->Weights.get()[subIndex];
        break;
    case SChannel::LIGHT_COLOR:
        if (SLight* l = getLight(target))
            found = &l->Color;
        break;
    // A diffuse or ambient parameter that holds a texture has no colour to offer, so the result is
    // false even though the effect exists.
    case SChannel::DIFFUSE_COLOR:
        if (SEffect* e = getEffect(target))
            found = colorOf(e->Diffuse);
        break;
    case SChannel::AMBIENT_COLOR:
        if (SEffect* e = getEffect(target))
            found = colorOf(e->Ambient);
        break;
    case SChannel::TRANSPARENCY:
        if (SEffect* e = getEffect(target))
            found = &e->Transparency;
        break;
    default:
        break;
    }
    // Written on failure too, so the caller gets null rather than an old pointer.
    if (value)
        *value = found;
    return found != nullptr;
}

bool CColladaDatabase::getDefaultValue(const SChannel* channel, void** value) const
{
    if (!channel) {
        if (value)
            *value = nullptr;
        return false;
    }
    return getDefaultValue(channel->Target.c_str(), static_cast<s32>(channel->ChannelType.get()), value,
                           channel->SubIndex);
}

// A null animation, or one without a channel, ends in the channel form above, which sets value to
// null and returns false.
bool CColladaDatabase::getDefaultValue(const SAnimation* animation, void** value) const
{
    return getDefaultValue(animation ? animation->Channel.get() : nullptr, value);
}

// Searches the libraries selected in mask and narrows mask to the one that matched, which is how
// the caller learns the type behind the returned pointer. If nothing matches, mask keeps its
// value.
void* CColladaDatabase::find(const c8* id, u32& mask) const
{
    struct Library
    {
        u32 bit;
        void* (*search)(const CColladaDatabase&, const c8*);
    };
    // The table order decides when an id occurs in several libraries: with the image and material
    // bits set and the id present in both, the image is returned and mask becomes FIND_IMAGES. A
    // library without an entry here, such as the cameras or lights, is not searched whatever the
    // mask.
    static const Library libraries[] = {
        {FIND_ANIMATIONS, [](const CColladaDatabase& d, const c8* i) -> void* { return d.getAnimation(i); }},
        {FIND_ANIMATION_CLIPS, [](const CColladaDatabase& d, const c8* i) -> void* { return d.getAnimationClip(i); }},
        {FIND_IMAGES, [](const CColladaDatabase& d, const c8* i) -> void* { return d.getImage(i); }},
        {FIND_EFFECTS, [](const CColladaDatabase& d, const c8* i) -> void* { return d.getEffect(i); }},
        {FIND_MATERIALS, [](const CColladaDatabase& d, const c8* i) -> void* { return d.getMaterial(i); }},
        {FIND_GEOMETRIES, [](const CColladaDatabase& d, const c8* i) -> void* { return d.getGeometry(i); }},
        {FIND_CONTROLLERS, [](const CColladaDatabase& d, const c8* i) -> void* { return d.getController(i); }},
        {FIND_VISUAL_SCENES, [](const CColladaDatabase& d, const c8* i) -> void* { return d.getVisualScene(i); }},
    };
    for (const Library& l : libraries) {
        if (!(mask & l.bit))
            continue;
        if (void* r = l.search(*this, id)) {
            mask = l.bit;
            return r;
        }
    }
    return nullptr;
}

} // namespace collada
} // namespace vdr
