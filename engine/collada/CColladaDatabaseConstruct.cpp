// The construction operations of the database handle: whole scenes, single
// records and the clip animator. Every engine object comes from the handle's
// factory.

#include <utility>

#include "CAnimationTracks.h"
#include "CColladaCameraSceneNode.h"
#include "CColladaDatabase.h"
#include "CColladaFactory.h"
#include "CColladaImage.h"
#include "CColladaLightSceneNode.h"
#include "CColladaMeshSceneNode.h"
#include "CColladaModularSkinnedMesh.h"
#include "CColladaMorphingMesh.h"
#include "CColladaSkinnedMesh.h"
#include "CEventsManager.h"
#include "CForceSceneNode.h"
#include "CMaterial.h"
#include "CParticleSystemSceneNode.h"
#include "CResFileManager.h"
#include "CRootSceneNode.h"
#include "CSceneNodeAnimator.h"
#include "CSkinnedMeshSceneNode.h"
#include "os.h"

namespace vdr
{
namespace collada
{

namespace
{

//! Clears the cache's auto-unload flag for as long as it lives, so that the
//! temporary handles of a construction never unload a file that the objects
//! being built refer to.
class CAutoUnloadPause
{
public:
    // Saved takes the flag's value before the body clears it. Without a cache it is false and
    // neither the constructor nor the destructor touches a flag.
    CAutoUnloadPause() : Cache(CResFileManager::s_Inst), Saved(Cache && Cache->AutoUnload)
    {
        if (Cache)
            Cache->AutoUnload = false;
    }
    // Puts back the saved value instead of setting true, so pauses can nest. When a scene build
    // started through buildFrom reaches a geometry of another file, the inner pause saves false
    // and restores false, and the flag stays cleared until the outer pause ends.
    ~CAutoUnloadPause()
    {
        if (Cache)
            Cache->AutoUnload = Saved;
    }

    // A copy would restore the flag a second time, possibly while the first pause still has to
    // hold it cleared.
    CAutoUnloadPause(const CAutoUnloadPause&) = delete;
    CAutoUnloadPause& operator=(const CAutoUnloadPause&) = delete;

private:
    // Must stay declared before Saved: members are initialised in declaration order, and the
    // initializer of Saved reads Cache.
    CResFileManager* Cache;
    // The flag as it was when the pause began.
    bool Saved;
};

//! The file of a static construction form: by name, or from an open file.
CResFile* loadFile(const c8* filename)
{
    CResFileManager* cache = CResFileManager::s_Inst;
    // A missing cache, a null name and a failed load all end as a null file, which buildFrom turns
    // into a null result.
    return cache && filename ? cache->load(filename, false, nullptr) : nullptr;
}

// The open-file form; inPlace goes through to the cache unchanged, the name form has no such
// choice.
CResFile* loadFile(io::IReadFile* file, bool inPlace)
{
    CResFileManager* cache = CResFileManager::s_Inst;
    return cache && file ? cache->load(file, false, nullptr, inPlace) : nullptr;
}

//! Builds with a local handle on a loaded file while the auto-unload flag is
//! cleared; null when the file did not load.
template <class Build>
auto buildFrom(CResFile* file, CColladaFactory* factory, Build build)
    -> decltype(build(std::declval<CColladaDatabase&>()))
{
    // Tested before the handle is made, so the build callback always gets a handle that has a
    // file.
    if (!file)
        return nullptr;
    // Must be declared before the handle. Locals are destroyed in reverse order, so the handle
    // lets go of the file while the flag is still cleared; the other way round, its release could
    // unload a file that only the cache still holds.
    CAutoUnloadPause pause;
    // The handle's copies in the built objects keep the file loaded.
    CColladaDatabase database(file, factory);
    // The result is produced before the two locals are destroyed, so objects in it have taken
    // their handle copies by the time this handle goes.
    return build(database);
}

} // namespace

// ---------------------------------------------------------------------------
// Reading the parts of records that the load-time check does not cover:
// instance records, material bindings, camera targets, user properties.

template <class T>
T* CColladaDatabase::instanceRecord(const SInstance& entry) const
{
    // Asks whether sizeof(T) bytes at the entry's target lie inside the image before the pointer
    // is handed out. T is the caller's choice: it has to match entry.Type, which is not looked at
    // here.
    return ResFile && ResFile->getImage().reaches(entry.Instance, sizeof(T)) ? entry.get<T>() : nullptr;
}

// Turns a reference such as "#Box" into "Box" by stepping over its first character. The result
// points into the file's image, so it is valid as long as the file stays loaded.
const c8* CColladaDatabase::referencedId(const res::String& reference) const
{
    if (!ResFile || !ResFile->getImage().isText(reference))
        return nullptr;
    // An empty text is returned as it is, since stepping over its first character would pass the
    // terminator.
    const c8* text = reference.c_str();
    // References carry a leading "#".
    return *text ? text + 1 : text;
}

// Gives the text itself, with nothing dropped; null stands for a text that does not lie inside the
// file.
const c8* CColladaDatabase::optionalText(const res::String& text) const
{
    return ResFile && ResFile->getImage().isText(text) ? text.c_str() : nullptr;
}

// Accepts or rejects a binding list as a whole: one text outside the file makes the answer false,
// and the callers then apply none of the bindings.
bool CColladaDatabase::holdsBindings(const res::vector<SMaterialBinding>& bindings) const
{
    // The array itself has to lie inside the image before the loop below may read its entries.
    if (!ResFile || !ResFile->getImage().holds(bindings))
        return false;
    // A null File or Reference is allowed and means that the binding does not have that part; a
    // text that is present must be readable.
    for (const SMaterialBinding& b : bindings)
        if ((!b.File.isNull() && !optionalText(b.File)) || (!b.Reference.isNull() && !optionalText(b.Reference)))
            return false;
    return true;
}

void CColladaDatabase::bindMaterials(scene::IColladaMesh* mesh, const res::vector<SMaterialBinding>& bindings,
                                     bool otherFiles) const
{
    // Callers pass the result of a construction straight in, so a null mesh is a normal case. With
    // unreadable bindings the mesh keeps the buffer materials it was created with.
    if (!mesh || !holdsBindings(bindings))
        return;
    // One material per buffer: bindings beyond the buffers are ignored.
    const u32 n = bindings.size() < mesh->BufferMaterials.size() ? bindings.size() : mesh->BufferMaterials.size();
    // Runs over the shorter of the two lists. With 3 bindings and 2 buffers, binding 2 is ignored;
    // with 2 bindings and 3 buffers, buffer 2 keeps its material.
    for (u32 j = 0; j < n; ++j) {
        const SMaterialBinding& b = bindings[j];
        // Without otherFiles a binding is resolved by its Index even if it names a file.
        if (otherFiles && !b.File.isNull()) {
            const c8* id = referencedId(b.Reference);
            // What is stored is a material record that lives in a loaded file, not a built
            // CMaterial. A reference that gives no identifier clears the buffer's material.
            mesh->BufferMaterials[j] = id ? getMaterial(b.File.c_str(), id) : nullptr;
        } else {
            // The index counts in the material library of this handle's file, also when the mesh
            // was built from another file. An index outside the library gives null.
            mesh->BufferMaterials[j] = getMaterial(b.Index.get());
        }
    }
}

// ---------------------------------------------------------------------------
// Scenes

CRootSceneNode* CColladaDatabase::constructScene() const
{
    // Also covers a handle whose file did not load, because getRoot then answers null.
    if (!getRoot())
        return nullptr;
    // The root has to exist first: the constructions below file skins, cameras and particle
    // systems in its lists, and the passes after the loop read those lists.
    CRootSceneNode* root = Factory->createScene(*this);
    if (!root)
        return nullptr;

    // Each visual scene instance becomes a child of its own under the root. One that cannot be
    // resolved or built is skipped and the rest of the scene is still made.
    for (const SInstance& entry : getRoot()->Scene) {
        if (entry.Type.get() != SInstance::VISUAL_SCENE)
            continue;
        const SInstanceVisualScene* instance = instanceRecord<SInstanceVisualScene>(entry);
        SVisualScene* visualScene = instance ? getVisualScene(referencedId(instance->Reference)) : nullptr;
        if (!visualScene)
            continue;
        if (scene::ISceneNode* node = constructVisualScene(visualScene, root)) {
            root->addChild(node);
            // Gives up the reference that the construction returned; from here the parent keeps
            // the node alive. The same pair of addChild and drop follows wherever a child is
            // built.
            node->drop();
        }
    }

    // Absolute positions are brought up to date before the box is computed. The box starts as the
    // root's own, goes through computeBoundingBox and is stored back.
    root->updateAbsolutePosition(true);
    core::aabbox3df box = root->getBoundingBox();
    root->computeBoundingBox(box);
    root->setBoundingBox(box);

    // Skins are attached after the loop because attach receives the root, and only now does the
    // tree below it hold the nodes of every visual scene.
    for (scene::CColladaSkinnedMesh* skin : root->Skins)
        skin->attach(root);

    // Targets are resolved as late as this because a camera may be built before the node it aims
    // at: a camera in the first node can name the last one.
    for (CCameraSceneNode* camera : root->Cameras) {
        const SCamera* record = camera->getCamera();
        // A reference "#Aim" is looked up as the UID "Aim". A camera without a record or with a
        // target outside the file is left without a target node.
        const c8* target = record ? referencedId(record->Target) : nullptr;
        // An empty text: no target.
        if (!target || record->Target.c_str()[0] == 0)
            continue;
        camera->setTargetNode(root->getSceneNodeFromUID(target));
    }

    // As with the skins, the particle systems get the root once the tree is complete.
    for (CParticleSystemSceneNode* particles : root->ParticleSystems)
        particles->attach(root);
    return root;
}

CRootSceneNode* CColladaDatabase::constructScene(bool animator) const
{
    CRootSceneNode* root = constructScene();
    // The scene does not depend on the animator: if the file has nothing to animate, the root is
    // returned without one.
    if (root && animator) {
        if (CSceneNodeAnimator* clips = constructAnimator()) {
            root->addAnimator(clips);
            clips->drop();
        }
    }
    return root;
}

CRootSceneNode* CColladaDatabase::constructScene(const c8* filename, CColladaFactory* factory)
{
    // The short form asks for the animator as well.
    return constructScene(filename, true, factory);
}

CRootSceneNode* CColladaDatabase::constructScene(const c8* filename, bool animator, CColladaFactory* factory)
{
    return buildFrom(loadFile(filename), factory,
                     [animator](CColladaDatabase& d) { return d.constructScene(animator); });
}

CRootSceneNode* CColladaDatabase::constructScene(io::IReadFile* file, bool animator, CColladaFactory* factory)
{
    // The short form does not use the file's memory in place.
    return constructScene(file, animator, false, factory);
}

CRootSceneNode* CColladaDatabase::constructScene(io::IReadFile* file, bool animator, bool inPlace,
                                                 CColladaFactory* factory)
{
    return buildFrom(loadFile(file, inPlace), factory,
                     [animator](CColladaDatabase& d) { return d.constructScene(animator); });
}

scene::ISceneNode* CColladaDatabase::constructVisualScene(SVisualScene* visualScene, IRootSceneNode* root) const
{
    if (!visualScene || !ResFile)
        return nullptr;
    // The null record marks a node that stands for the visual scene itself and not for one of its
    // node records.
    CSceneNode* node = Factory->createNode(*this, nullptr);
    if (!node)
        return nullptr;
    // A name that lies outside the file is passed on as null.
    node->setName(optionalText(visualScene->Name));
    for (SNode& record : visualScene->Nodes) {
        // The same root goes down to every level, so lights, cameras and skins from any depth end
        // up in one set of lists.
        if (scene::ISceneNode* child = constructNode(&record, root)) {
            node->addChild(child);
            child->drop();
        }
    }
    return node;
}

// ---------------------------------------------------------------------------
// Nodes

scene::ISceneNode* CColladaDatabase::constructInstance(const SInstance& entry, const SNode& record,
                                                       IRootSceneNode* root) const
{
    // The entry's type decides which record struct its pointer is read as, so a case must pair its
    // enumerator with the matching type. Results carry one reference for constructNode.
    switch (entry.Type.get()) {
    case SInstance::CAMERA: {
        const SInstanceCamera* instance = instanceRecord<SInstanceCamera>(entry);
        // The camera is looked up here and built from its record, because the constructCamera form
        // that takes an SInstanceCamera yields null.
        SCamera* camera = instance ? getCamera(referencedId(instance->Reference)) : nullptr;
        return camera ? constructCamera(camera, root) : nullptr;
    }
    case SInstance::LIGHT: {
        const SInstanceLight* instance = instanceRecord<SInstanceLight>(entry);
        SLight* light = instance ? getLight(referencedId(instance->Reference)) : nullptr;
        return light ? constructLight(light, root) : nullptr;
    }
    case SInstance::GEOMETRY: {
        SInstanceGeometry* instance = instanceRecord<SInstanceGeometry>(entry);
        scene::IColladaMesh* mesh = instance ? constructGeometry(instance, root) : nullptr;
        if (!mesh)
            return nullptr;
        scene::CColladaMeshSceneNode* node = Factory->createMeshNode(*this, mesh, root, userProperty(record));
        // Dropped whether or not a node was made. The node needs a reference of its own, and
        // without a node nothing here would release the mesh later.
        mesh->drop();
        if (node) {
            // The instance cannot be null at this point: a null one gives no mesh, and that case
            // has returned above.
            node->setRenderingLayer(static_cast<s32>(instance->RenderingLayer.get()));
            node->prepareMaterial();
        }
        return node;
    }
    case SInstance::CONTROLLER: {
        SInstanceController* instance = instanceRecord<SInstanceController>(entry);
        scene::IColladaMesh* mesh = instance ? constructController(instance, root) : nullptr;
        if (!mesh)
            return nullptr;
        // Read before the mesh is dropped, since the mesh may be gone after the drop when no node
        // was made. Skins and modular skins get a skin node, a morph gets the plain mesh node.
        const scene::IColladaMesh::E_TYPE type = mesh->getType();
        scene::CColladaMeshSceneNode* node =
            type == scene::IColladaMesh::ET_SKIN || type == scene::IColladaMesh::ET_MODULAR_SKIN
                ? Factory->createSkinNode(*this, mesh, root, userProperty(record))
                : Factory->createMeshNode(*this, mesh, root, userProperty(record));
        mesh->drop();
        if (node) {
            node->setRenderingLayer(static_cast<s32>(instance->RenderingLayer.get()));
            node->prepareMaterial();
            // Set for controller nodes but not for the geometry nodes above.
            node->setAutomaticCulling(scene::EAC_FRUSTUM_BOX);
        }
        return node;
    }
    case SInstance::EMITTER: {
        SInstanceEmitter* instance = instanceRecord<SInstanceEmitter>(entry);
        CParticleSystemSceneNode* particles = instance ? constructEmitter(instance, root) : nullptr;
        if (particles) {
            particles->setRenderingLayer(static_cast<s32>(instance->RenderingLayer.get()));
            particles->prepareMaterial();
        }
        // Null when the instance or its emitter could not be resolved; constructNode skips such an
        // entry.
        return particles;
    }
    case SInstance::FORCE: {
        SInstanceForce* instance = instanceRecord<SInstanceForce>(entry);
        return instance ? constructForce(instance, root) : nullptr;
    }
    // Other types yield no object, among them a visual scene instance found inside a node.
    default:
        return nullptr;
    }
}

SUserProperty* CColladaDatabase::userProperty(const SNode& record) const
{
    // Checks the extent of the SUserProperty struct itself; whatever that struct refers to is not
    // examined here.
    return ResFile && ResFile->getImage().reaches(record.UserProperty, sizeof(SUserProperty))
               ? record.UserProperty.get()
               : nullptr;
}

// Builds depth first: the node, then its instances, then its name and transform, then the child
// records by recursion. The caller receives one reference.
scene::ISceneNode* CColladaDatabase::constructNode(SNode* record, IRootSceneNode* root) const
{
    if (!record || !ResFile)
        return nullptr;
    // A node of one instance may be folded into the object of that instance.
    const bool folding = OptimizeSceneNodes && record->Instances.size() == 1;
    // While folding, no node is made yet and the single instance has to supply it. A record with
    // one geometry instance then gives a mesh node directly, where otherwise a plain node would
    // hold the mesh node as a child. Records with no instance or with two or more get a node of
    // their own.
    scene::ISceneNode* node = folding ? nullptr : Factory->createNode(*this, record);
    if (!folding && !node)
        return nullptr;

    for (const SInstance& entry : record->Instances) {
        scene::ISceneNode* object = constructInstance(entry, *record, root);
        if (!object)
            continue;
        if (folding) {
            // The reference that came with the object becomes the caller's reference to the node,
            // so there is no drop on this path.
            node = object;
        } else {
            node->addChild(object);
            object->drop();
        }
    }
    // Reached with null only when folding and the single instance gave no object. The record's
    // children are then not built either.
    if (!node)
        return nullptr;

    // Name and transform are set after the loop because a folded node exists only from there on,
    // and that object was not created from the node record.
    node->setName(optionalText(record->Name));
    node->setPosition(core::vector3df(record->Position[0], record->Position[1], record->Position[2]));
    // The four stored values are handed over in record order.
    node->setRotation(
        core::quaternion(record->Rotation[0], record->Rotation[1], record->Rotation[2], record->Rotation[3]));
    node->setScale(core::vector3df(record->Scale[0], record->Scale[1], record->Scale[2]));

    for (SNode& childRecord : record->Children) {
        if (scene::ISceneNode* child = constructNode(&childRecord, root)) {
            // For a folded record the children hang below the instance's object, since that object
            // is the node.
            node->addChild(child);
            child->drop();
        }
    }
    return node;
}

// The subtree gets its own root so that what it contains can be filed in that root's lists. The
// passes constructScene runs at the end, for the bounding box, skins, camera targets and particle
// systems, are not run here.
CRootSceneNode* CColladaDatabase::constructNode(SNode* record) const
{
    if (!record || !ResFile)
        return nullptr;
    CRootSceneNode* root = Factory->createScene(*this);
    if (!root)
        return nullptr;
    // A record that yields no node still gives a root, with no children.
    if (scene::ISceneNode* node = constructNode(record, root)) {
        root->addChild(node);
        node->drop();
    }
    return root;
}

CRootSceneNode* CColladaDatabase::constructNode(const c8* uid) const
{
    // The UID is used as given: no leading "#" is dropped, unlike the references read from the
    // file.
    SNode* record = getNode(uid);
    return record ? constructNode(record) : nullptr;
}

CRootSceneNode* CColladaDatabase::constructNode(const c8* filename, const c8* uid, CColladaFactory* factory)
{
    // The lambda keeps the uid pointer, not a copy of the text; it runs before buildFrom returns,
    // so the text has to last only for this call.
    return buildFrom(loadFile(filename), factory, [uid](CColladaDatabase& d) { return d.constructNode(uid); });
}

CRootSceneNode* CColladaDatabase::constructNode(io::IReadFile* file, const c8* uid, CColladaFactory* factory)
{
    return constructNode(file, uid, false, factory);
}

CRootSceneNode* CColladaDatabase::constructNode(io::IReadFile* file, const c8* uid, bool inPlace,
                                                CColladaFactory* factory)
{
    return buildFrom(loadFile(file, inPlace), factory, [uid](CColladaDatabase& d) { return d.constructNode(uid); });
}

// ---------------------------------------------------------------------------
// Geometries and controllers

scene::IColladaMesh* CColladaDatabase::constructGeometry(SGeometry* geometry, IRootSceneNode* root) const
{
    (void)root;
    // A nonzero no-build word gives the same null as a missing record, so callers cannot tell the
    // two apart.
    if (!geometry || geometry->NoBuild.get() != 0)
        return nullptr;
    return Factory->createGeometry(*this, geometry);
}

scene::IColladaMesh* CColladaDatabase::constructGeometry(const c8* filename, const c8* id, IRootSceneNode* root) const
{
    (void)root;
    if (!ResFile || !filename || !CResFileManager::s_Inst)
        return nullptr;
    CAutoUnloadPause pause;
    // The mesh holds its own handle copy; this one goes with the flag still
    // cleared, so the other file stays in the cache.
    CColladaDatabase other(*this, filename, &DefaultFactory);
    // A handle is always constructed; a failed load shows only as its null file.
    if (!other.getResFile()) {
        os::Printer::log("File not found", ELL_ERROR);
        os::Printer::log(filename, ELL_ERROR);
        return nullptr;
    }
    SGeometry* geometry = other.getGeometry(id);
    scene::IColladaMesh* mesh =
        geometry && geometry->NoBuild.get() == 0 ? DefaultFactory.createGeometry(other, geometry) : nullptr;
    // Three cases share this message: no record with that identifier, a record marked not to be
    // built, and a factory that gave nothing.
    if (!mesh) {
        os::Printer::log("Geometry not found", ELL_ERROR);
        os::Printer::log(filename, ELL_ERROR);
        os::Printer::log(id ? id : "", ELL_ERROR);
    }
    return mesh;
}

scene::IColladaMesh* CColladaDatabase::constructGeometry(SInstanceGeometry* instance, IRootSceneNode* root) const
{
    if (!instance || !ResFile)
        return nullptr;
    const c8* id = referencedId(instance->Reference);
    if (!id)
        return nullptr;
    scene::IColladaMesh* mesh;
    // Without a file name the reference is resolved in this handle's file; with one, in that file.
    if (instance->File.isNull()) {
        mesh = constructGeometry(getGeometry(id), root);
    } else {
        const c8* filename = optionalText(instance->File);
        // A file name that lies outside the image gives no mesh and, unlike a file that is not
        // found, logs nothing.
        mesh = filename ? constructGeometry(filename, id, root) : nullptr;
    }
    // Passes true, so a binding may take its material from another file. A null mesh from either
    // branch is accepted.
    bindMaterials(mesh, instance->Materials, true);
    return mesh;
}

scene::IColladaMesh* CColladaDatabase::constructController(SController* controller, IRootSceneNode* root) const
{
    if (!controller)
        return nullptr;
    // The constructors called here differ in what they file in the root, so a new controller type
    // needs its own case and its own filing.
    switch (controller->Type.get()) {
    case SController::SKIN:
        return constructSkin(controller, root);
    case SController::MORPH:
        return constructMorph(controller, root);
    case SController::MODULAR_SKIN:
        return constructModularSkin(controller, root);
    default:
        return nullptr;
    }
}

scene::IColladaMesh* CColladaDatabase::constructController(SInstanceController* instance, IRootSceneNode* root) const
{
    if (!instance || !ResFile)
        return nullptr;
    scene::IColladaMesh* mesh = constructController(getController(referencedId(instance->Reference)), root);
    // Passes false: controller bindings go by index in this file, whatever file they name.
    bindMaterials(mesh, instance->Materials, false);
    return mesh;
}

scene::CColladaSkinnedMesh* CColladaDatabase::constructSkin(SController* controller, IRootSceneNode* root) const
{
    if (!controller)
        return nullptr;
    scene::CColladaSkinnedMesh* skin = Factory->createSkin(*this, controller, nullptr, root);
    // Listing the skin is what lets constructScene attach it later. With a null root the skin is
    // still built, and the caller is left to attach it.
    if (skin && root)
        root->Skins.push_back(skin);
    return skin;
}

CColladaMorphingMesh* CColladaDatabase::constructMorph(SController* controller, IRootSceneNode* root) const
{
    if (!controller)
        return nullptr;
    CColladaMorphingMesh* morph = Factory->createMorph(*this, controller);
    // The factory call does not receive the root, so the listing happens here.
    if (morph && root)
        root->Morphs.push_back(morph);
    return morph;
}

scene::CColladaModularSkinnedMesh* CColladaDatabase::constructModularSkin(SController* controller,
                                                                          IRootSceneNode* root) const
{
    // Makes no list entry itself, unlike constructSkin; the root is handed to the factory instead.
    return controller ? Factory->createModularSkin(*this, controller, root) : nullptr;
}

// ---------------------------------------------------------------------------
// Materials, images, lights, cameras, emitters, forces

CMaterial* CColladaDatabase::constructMaterial(SMaterial* material, IRootSceneNode* root) const
{
    return material && ResFile ? Factory->createMaterial(*this, material, root) : nullptr;
}

CImage* CColladaDatabase::constructImage(SImage* image, IRootSceneNode* root) const
{
    (void)root;
    return image && ResFile ? new (EMH_DEFAULT) CImage(*this, image) : nullptr;
}

CLightSceneNode* CColladaDatabase::constructLight(SLight* light, IRootSceneNode* root) const
{
    if (!light || !ResFile)
        return nullptr;
    CLightSceneNode* node = Factory->createLight(*this, light);
    // The list entry is added to the returned reference, which still belongs to the caller.
    if (node && root)
        root->Lights.push_back(node);
    return node;
}

CCameraSceneNode* CColladaDatabase::constructCamera(SCamera* camera, IRootSceneNode* root) const
{
    if (!camera || !ResFile)
        return nullptr;
    CCameraSceneNode* node = Factory->createCameraNode(*this, camera);
    // constructScene walks this list to resolve camera targets, so a camera built with a null root
    // gets no target from it.
    if (node && root)
        root->Cameras.push_back(node);
    return node;
}

CCameraSceneNode* CColladaDatabase::constructCamera(SInstanceCamera* instance, IRootSceneNode* root) const
{
    (void)instance;
    (void)root;
    return nullptr;
}

CParticleSystemSceneNode* CColladaDatabase::constructEmitter(SEmitter* emitter, res::vector<res::String>* names,
                                                             IRootSceneNode* root) const
{
    return emitter && ResFile ? Factory->createParticleSystem(*this, emitter, names, root) : nullptr;
}

CParticleSystemSceneNode* CColladaDatabase::constructEmitter(s32 index, res::vector<res::String>* names,
                                                             IRootSceneNode* root) const
{
    // Written out by hand, as is the identifier form, because the names argument does not fit the
    // macro used for the other kinds.
    return constructEmitter(getEmitter(index), names, root);
}

CParticleSystemSceneNode* CColladaDatabase::constructEmitter(const c8* id, res::vector<res::String>* names,
                                                             IRootSceneNode* root) const
{
    return constructEmitter(getEmitter(id), names, root);
}

CParticleSystemSceneNode* CColladaDatabase::constructEmitter(SInstanceEmitter* instance, IRootSceneNode* root) const
{
    if (!instance || !ResFile)
        return nullptr;
    SEmitter* emitter = getEmitter(referencedId(instance->Reference));
    if (!emitter)
        return nullptr;
    // The force references are read by the particle node: hand them on only
    // when they lie inside the file.
    res::vector<res::String>* forces = &instance->Forces;
    // The array's extent is checked first; the loop below may read entries only if the array lies
    // inside the image.
    if (!ResFile->getImage().holds(*forces))
        forces = nullptr;
    // A single unreadable name gives up the whole list, and clearing forces also ends the loop.
    // Null entries are let through. The emitter is built either way.
    for (u32 i = 0; forces && i < forces->size(); ++i)
        if (!(*forces)[i].isNull() && !optionalText((*forces)[i]))
            forces = nullptr;
    CParticleSystemSceneNode* particles = Factory->createParticleSystem(*this, emitter, forces, root);
    // Appends one entry per binding in order, null included for an index outside the library, so
    // positions match the bindings. With bindings 0, 99 and 1 in a library of 2 materials, the
    // middle entry is null.
    if (particles && holdsBindings(instance->Materials))
        for (const SMaterialBinding& b : instance->Materials)
            particles->MaterialRecords.push_back(getMaterial(b.Index.get()));
    return particles;
}

particle_system::CForceSceneNode* CColladaDatabase::constructForce(SForce* force, IRootSceneNode* root) const
{
    (void)root;
    if (!force || !ResFile)
        return nullptr;
    // The kind picks the factory operation; the record is passed on unchanged.
    switch (force->Kind.get()) {
    case SForce::GRAVITY:
        return Factory->createParticleSystemGravityForce(*this, force);
    case SForce::WIND:
        return Factory->createParticleSystemWindForce(*this, force);
    case SForce::DEFLECTOR:
        return Factory->createParticleSystemDeflectorForce(*this, force);
    default:
        return nullptr;
    }
}

particle_system::CForceSceneNode* CColladaDatabase::constructForce(SInstanceForce* instance, IRootSceneNode* root) const
{
    // An unresolved reference ends in the record form, which answers null for a null record.
    return instance ? constructForce(getForce(referencedId(instance->Reference)), root) : nullptr;
}

// The index and identifier forms look the record up and build it as the
// record form does.
#define VDR_CONSTRUCT_FORMS(Result, construct, get)                                                                    \
    Result CColladaDatabase::construct(s32 index, IRootSceneNode* root) const                                          \
    {                                                                                                                  \
        return construct(get(index), root);                                                                            \
    }                                                                                                                  \
    Result CColladaDatabase::construct(const c8* id, IRootSceneNode* root) const                                       \
    {                                                                                                                  \
        return construct(get(id), root);                                                                               \
    }

// Each use defines two members. A call constructVisualScene(3, root) becomes
// constructVisualScene(getVisualScene(3), root), where the record pointer that the lookup returns
// selects the record form. A lookup that finds nothing passes null, which the record forms turn
// into a null result.
VDR_CONSTRUCT_FORMS(scene::ISceneNode*, constructVisualScene, getVisualScene)
VDR_CONSTRUCT_FORMS(scene::IColladaMesh*, constructGeometry, getGeometry)
VDR_CONSTRUCT_FORMS(scene::IColladaMesh*, constructController, getController)
VDR_CONSTRUCT_FORMS(CMaterial*, constructMaterial, getMaterial)
VDR_CONSTRUCT_FORMS(CImage*, constructImage, getImage)
VDR_CONSTRUCT_FORMS(CLightSceneNode*, constructLight, getLight)
VDR_CONSTRUCT_FORMS(CCameraSceneNode*, constructCamera, getCamera)
VDR_CONSTRUCT_FORMS(particle_system::CForceSceneNode*, constructForce, getForce)

#undef VDR_CONSTRUCT_FORMS

// ---------------------------------------------------------------------------
// Animation

CAnimationTrack* CColladaDatabase::constructAnimation(SAnimation* animation) const
{
    using namespace animation_track;
    // An animation without a channel has no type to choose a track by, so it is treated like a
    // null animation.
    const SChannel* channel = animation ? animation->Channel.get() : nullptr;
    if (!channel)
        return nullptr;
    const SAnimation& a = *animation;
    const u32 type = channel->ChannelType.get();
    // Several channel types share a track class: a scale channel gets the same CPosition as a
    // position channel, and single axes are paired in the same way.
    switch (type) {
    case SChannel::POSITION:
    case SChannel::SCALE:
        return new (EMH_DEFAULT) CPosition(a);
    case SChannel::POSITION_X:
    case SChannel::SCALE_X:
        return new (EMH_DEFAULT) CPositionX(a);
    case SChannel::POSITION_Y:
    case SChannel::SCALE_Y:
        return new (EMH_DEFAULT) CPositionY(a);
    case SChannel::POSITION_Z:
    case SChannel::SCALE_Z:
        return new (EMH_DEFAULT) CPositionZ(a);
    case SChannel::ROTATION:
        return new (EMH_DEFAULT) CQuaternion(a);
    case SChannel::ROTATION_ANGLE:
        return new (EMH_DEFAULT) CQuaternionAngle(a);
    case SChannel::TEXTURE_OFFSET_U:
        return new (EMH_DEFAULT) COffsetU(a);
    case SChannel::TEXTURE_OFFSET_V:
        return new (EMH_DEFAULT) COffsetV(a);
    case SChannel::MORPH_WEIGHT:
        return new (EMH_DEFAULT) CWeight(a);
    case SChannel::TEXTURE_LIST:
        // The one track here that also gets the file, next to its animation record.
        return new (EMH_DEFAULT) CImageFileList(a, ResFile);
    case SChannel::LIGHT_COLOR:
        return new (EMH_DEFAULT) CLightColor(a);
    case SChannel::VISIBILITY:
        return new (EMH_DEFAULT) CVisibility(a);
    case SChannel::DIFFUSE_COLOR:
    case SChannel::AMBIENT_COLOR:
        return new (EMH_DEFAULT) CLightColor4(a);
    case SChannel::TRANSPARENCY:
        return new (EMH_DEFAULT) CTransparency(a);
    case SChannel::TEXTURE_ROTATION:
        return new (EMH_DEFAULT) CRotateUV(a);
    // Both numbers lie within the 27 to 45 range tested in the default branch, so they need cases
    // of their own; otherwise they would become CFloat tracks.
    case 32:
    case 38:
        return new (EMH_DEFAULT) CVector3d(a);
    default:
        // The float parameters: 27 to 45 without the two vectors.
        if (type >= 27 && type <= 45)
            return new (EMH_DEFAULT) CFloat(a);
        return nullptr;
    }
}

CAnimationTrack* CColladaDatabase::constructAnimation(s32 index) const
{
    return constructAnimation(getAnimation(index));
}

CAnimationTrack* CColladaDatabase::constructAnimation(const c8* id) const
{
    return constructAnimation(getAnimation(id));
}

// Checks first whether there is anything to animate, then adds the animation tracks, the events
// manager and the texture list tracks, in that order.
CSceneNodeAnimator* CColladaDatabase::constructAnimator() const
{
    SCollada* root = getRoot();
    if (!root)
        return nullptr;
    // Counted before anything is created, so that a file without content for an animator costs no
    // allocation.
    u32 lists = 0;
    for (const SImage& image : root->Images)
        if (image.isFileList())
            ++lists;
    // All three must be missing: a file that holds nothing but events still gets an animator.
    if (root->Animations.empty() && lists == 0 && root->Events.isNull())
        return nullptr;

    CSceneNodeAnimator* animator = Factory->createAnimator(*this, getAnimationClipLibrary());
    if (!animator)
        return nullptr;
    // Skips animations whose type has no track, so track numbers can differ from record numbers:
    // if the second of three animations yields none, the third record is the second track added.
    auto add = [animator](CAnimationTrack* track) {
        if (!track)
            return;
        animator->addAnimationTrack(track);
        // The animator keeps the track from here on; this releases the reference of its
        // construction.
        track->drop();
    };
    for (SAnimation& animation : root->Animations)
        add(constructAnimation(&animation));

    // Set to null first, so a file without events leaves the animator with no events manager.
    animator->setEventsManager(nullptr);
    if (!root->Events.isNull()) {
        // Takes the callback and user data that the animator holds at this moment, which is why
        // the animator must already exist.
        CEventsManager* events =
            new (EMH_DEFAULT) CEventsManager(*this, animator->getEventsCallback(), animator->getEventsUserData());
        animator->setEventsManager(events);
        events->drop();
    }

    // These tracks come after those of the animation library, so adding them does not shift the
    // earlier ones. The list's embedded animation goes through the same type switch as a library
    // record.
    for (SImage& image : root->Images)
        if (image.isFileList())
            add(constructAnimation(&image.getFileList()->Animation));
    return animator;
}

CSceneNodeAnimator* CColladaDatabase::constructAnimator(const c8* filename, CColladaFactory* factory)
{
    // The animator is built alone, without a scene; null also covers a file that did not load.
    return buildFrom(loadFile(filename), factory, [](CColladaDatabase& d) { return d.constructAnimator(); });
}

CSceneNodeAnimator* CColladaDatabase::constructAnimator(io::IReadFile* file, CColladaFactory* factory)
{
    return constructAnimator(file, false, factory);
}

CSceneNodeAnimator* CColladaDatabase::constructAnimator(io::IReadFile* file, bool inPlace, CColladaFactory* factory)
{
    return buildFrom(loadFile(file, inPlace), factory, [](CColladaDatabase& d) { return d.constructAnimator(); });
}

} // namespace collada
} // namespace vdr
