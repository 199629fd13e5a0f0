/*
 * Walks and changes the engine's scene graph, picks cameras and converts between screen and field
 * positions. The tree setters share one recursive walk, forTree(), and differ in the function they
 * pass to it, while the searches and the pivot clean-up recurse on their own. Operations that need
 * the scene manager or driver fetch it from the application's device on each call, and do nothing
 * or return a fallback when it is null. The two coordinate conversions pass through the device
 * orientation in opposite directions.
 */
#include "SceneHelper.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "app/Application.h"
#include "ICameraSceneNode.h"
#include "ISceneCollisionManager.h"
#include "ISceneManager.h"
#include "ISceneNode.h"
#include "IVideoDriver.h"
#include "app/UIOrientationBase.h"
#include "VideruroDevice.h"
#include "vdrColladaScene.h"

using namespace vdr;
using scene::ISceneNode;

// Searches a static table of four-character codes from the top. The names are string literals, so
// the caller may keep the pointer and must not free it.
const char* GetType(scene::ESCENE_NODE_TYPE type)
{
    struct Entry
    {
        u32 code;
        const char* name;
    };
    static const Entry TYPES[] = {
        {MAKE_VDR_ID('c', 'u', 'b', 'e'), "CUBE"},
        {MAKE_VDR_ID('s', 'p', 'h', 'r'), "SPHERE"},
        {MAKE_VDR_ID('t', 'e', 'x', 't'), "TEXT"},
        {MAKE_VDR_ID('w', 'a', 't', 'r'), "WATER_SURFACE"},
        {MAKE_VDR_ID('t', 'e', 'r', 'r'), "TERRAIN"},
        {MAKE_VDR_ID('s', 'k', 'y', '_'), "SKY_BOX"},
        {MAKE_VDR_ID('s', 'h', 'd', 'w'), "SHADOW_VOLUME"},
        {MAKE_VDR_ID('o', 'c', 't', 't'), "OCT_TREE"},
        {MAKE_VDR_ID('m', 'e', 's', 'h'), "MESH"},
        {MAKE_VDR_ID('l', 'g', 'h', 't'), "LIGHT"},
        {MAKE_VDR_ID('e', 'm', 't', 'y'), "EMPTY"},
        {MAKE_VDR_ID('d', 'm', 'm', 'y'), "DUMMY_TRANSFORMATION"},
        {MAKE_VDR_ID('c', 'a', 'm', '_'), "CAMERA"},
        {MAKE_VDR_ID('c', 'a', 'm', 'M'), "CAMERA_MAYA"},
        {MAKE_VDR_ID('c', 'a', 'm', 'F'), "CAMERA_FPS"},
        {MAKE_VDR_ID('c', 'a', 'm', 'T'), "CAMERA_TARGET"},
        {MAKE_VDR_ID('b', 'i', 'l', 'l'), "BILLBOARD"},
        {MAKE_VDR_ID('a', 'm', 's', 'h'), "ANIMATED_MESH"},
        {MAKE_VDR_ID('p', 't', 'c', 'l'), "PARTICLE_SYSTEM"},
        {MAKE_VDR_ID('m', 'd', '3', '_'), "MD3_SCENE_NODE"},
        {MAKE_VDR_ID('s', 'm', 'g', 'r'), "SCENE_MANAGER"},
        {MAKE_VDR_ID('d', 'a', 'e', 'r'), "COLLADA_ROOT"},
        {MAKE_VDR_ID('d', 'a', 'e', 'n'), "COLLADA_NODE"},
        {MAKE_VDR_ID('d', 'a', 'e', 'm'), "COLLADA_MESH"},
        {MAKE_VDR_ID('d', 'a', 'e', 'c'), "COLLADA_CAMERA"},
        {MAKE_VDR_ID('u', 'n', 'k', 'n'), "UNKNOWN"},
        {MAKE_VDR_ID('a', 'n', 'y', '_'), "ANY"},
    };
    for (const Entry& e : TYPES)
        if (e.code == static_cast<u32>(type))
            return e.name;
    return nullptr;
}

namespace
{
//! Applies f to the subtree (children first) and then to the node. f changes
//! what the nodes hold, never the tree: the walk goes over the child lists
//! themselves.
template <class F>
void forTree(ISceneNode* node, const F& f)
{
    if (!node)
        return;
    for (ISceneNode* child : node->getChildren())
        forTree(child, f);
    f(node);
}
} // namespace

void SceneHelper::SetTexture(ISceneNode* node, video::ITexture* texture)
{
    forTree(node, [texture](ISceneNode* n) { n->setMaterialTexture(0, texture); });
}

void SceneHelper::SetLightFlag(ISceneNode* node, bool on)
{
    forTree(node, [on](ISceneNode* n) { n->setMaterialFlag(video::EMF_LIGHTING, on); });
}

void SceneHelper::SetDiffuseColor(ISceneNode* node, video::SColor& color)
{
    // Capturing the colour by reference is enough, because forTree() runs the lambda before this
    // call returns.
    forTree(node, [&color](ISceneNode* n) {
        for (u32 i = 0; i < n->getMaterialCount(); ++i)
            n->getMaterial(i).setDiffuseColor(color);
    });
}

void SceneHelper::SetStaticFlag(ISceneNode* node, bool on)
{
    forTree(node, [on](ISceneNode* n) { n->SetOption(scene::ESNO_STATIC, on); });
}

void SceneHelper::SetColladaMaterialType(ISceneNode* root, video::E_MATERIAL_TYPE type)
{
    // Filled in by getFirstMaterial(). The material is touched only after that reports success;
    // recordTexture may still be null, and then layer 0 keeps the texture it has.
    video::SMaterial* material = nullptr;
    video::ITexture* recordTexture = nullptr;
    if (!collada::getFirstMaterial(root, material, recordTexture))
        return;
    // The setters keep the references and the change marks.
    if (recordTexture)
        material->setTexture(0, recordTexture);
    material->setMaterialType(type);
}

ISceneNode* SceneHelper::FindNodeByName(ISceneNode* node, const char* name, int depth)
{
    if (!node || !name)
        return nullptr;
    if (std::strcmp(node->getName(), name) == 0)
        return node;
    if (depth == 0)
        return nullptr;
    // A negative depth is passed on as -1 and so never meets the stop at 0. With depth 2 the
    // children are searched with 1 and the grandchildren with 0, where only the node's own name is
    // compared.
    for (ISceneNode* child : node->getChildren())
        if (ISceneNode* found = FindNodeByName(child, name, depth < 0 ? -1 : depth - 1))
            return found;
    return nullptr;
}

namespace
{
//! The pre-order walk of FindNodesByName; the number of names still missing.
int findNames(ISceneNode* node, const char* const* names, int count, ISceneNode** found, int missing)
{
    // The loop goes on after a match, so a name listed twice gets the same node in both slots: for
    // two equal names missing starts at 2, and one matching node brings it to 0. Filled slots are
    // skipped, which keeps the first match in pre-order, the one FindNodeByName() would return.
    for (int i = 0; i < count; ++i)
        if (!found[i] && names[i] && std::strcmp(node->getName(), names[i]) == 0) {
            found[i] = node;
            --missing;
        }
    for (ISceneNode* child : node->getChildren()) {
        // Each child's result is carried to the next, so the remaining siblings are skipped, at
        // this level and those above, once no name is missing.
        if (missing == 0)
            break;
        missing = findNames(child, names, count, found, missing);
    }
    return missing;
}
} // namespace

void SceneHelper::FindNodesByName(ISceneNode* node, const char* const* names, int count, ISceneNode** found)
{
    // Null names are left out of the count: no node can fill their slots, and counting them would
    // keep the walk from ending early.
    int missing = 0;
    for (int i = 0; i < count; ++i) {
        found[i] = nullptr;
        if (names[i])
            ++missing;
    }
    if (node && missing > 0)
        findNames(node, names, count, found, missing);
}

bool SceneHelper::IsNodeChildOf(ISceneNode* parent, ISceneNode* child)
{
    if (!parent || !child)
        return false;
    // Starting at the parent keeps a node from counting as its own child. Going upwards visits
    // only the ancestors, not the whole subtree of parent.
    for (ISceneNode* p = child->getParent(); p; p = p->getParent())
        if (p == parent)
            return true;
    return false;
}

void SceneHelper::CleanNode(ISceneNode* node)
{
    if (!node)
        return;
    // A child's clean-up can remove that child from this list and nothing
    // else of it: the walk steps past each child before cleaning it.
    const ISceneNode::ChildList& children = node->getChildren();
    for (ISceneNode::ChildList::ConstIterator it = children.begin(); it != children.end();) {
        ISceneNode* child = *it;
        ++it;
        CleanNode(child);
    }
    // Tested after the children are cleaned, so nested pivots collapse in one call: if A_PIVOT
    // holds only B_PIVOT, B goes first, A is then empty and goes too. The root passed in can be
    // removed as well, so a caller that uses it afterwards needs its own reference.
    if (std::strstr(node->getName(), "_PIVOT") && node->getChildren().empty())
        node->remove();
}

void SceneHelper::PrintNodeHierarchy(ISceneNode* node, int level)
{
    if (!node)
        return;
    const char* name = node->getName();
    const char* type = GetType(node->getType());
    // The width argument pads an empty string, so level 2 indents by two spaces. A negative width
    // would mean left-justified padding, hence the clamp to 0.
    std::printf("%*s%s : (%s)\n", level < 0 ? 0 : level, "", *name ? name : "<no_name>", type ? type : "?");
    for (ISceneNode* child : node->getChildren())
        PrintNodeHierarchy(child, level + 1);
}

scene::ICameraSceneNode* SceneHelper::GetColladaCamera(const char* name, ISceneNode* start)
{
    scene::ISceneManager* smgr = GetSceneManager();
    if (!smgr)
        return nullptr;
    ISceneNode* from = smgr->getSceneNodeFromName(name, start);
    // The cast relies on the search asking for the Collada camera type alone; a null result stays
    // null.
    return static_cast<scene::ICameraSceneNode*>(smgr->getSceneNodeFromType(scene::ESNT_COLLADA_CAMERA, from));
}

scene::ICameraSceneNode* SceneHelper::SetActiveColladaCamera(const char* name, ISceneNode* start)
{
    scene::ICameraSceneNode* camera = GetColladaCamera(name, start);
    // The camera is handed over even when the search found none, so the manager then receives
    // null.
    if (scene::ISceneManager* smgr = GetSceneManager())
        smgr->setActiveCamera(camera);
    return camera;
}

void SceneHelper::SetMinMagFilters(video::ITexture* texture, video::E_TEXTURE_FILTER_TYPE minFilter,
                                   video::E_TEXTURE_FILTER_TYPE magFilter)
{
    if (!texture)
        return;
    texture->setMinFilter(minFilter);
    texture->setMagFilter(magFilter);
}

void SceneHelper::UnloadTexture(const char* name)
{
    video::IVideoDriver* driver = GetDriver();
    if (!driver || !name)
        return;
    if (video::ITexture* texture = driver->findTexture(name))
        driver->removeTexture(texture);
}

void SceneHelper::SetMipMapsFlag(bool on)
{
    if (video::IVideoDriver* driver = GetDriver())
        driver->setOption(video::EDO_CREATE_MIP_MAPS, on);
}

void SceneHelper::SetCameraOrientationOfDevice(scene::ICameraSceneNode* camera, int orientation)
{
    UIOrientationBase::TurnProjection(camera, orientation != 0);
}

// Undoes the orientation to get device coordinates, asks the collision manager for the ray through
// that point and cuts the ray with the plane y = 0. Without an orientation object the coordinates
// are used as they come.
core::vector3d<float> SceneHelper::GetFieldPositionFromScreenCoordinates(const core::position2d<int>& p)
{
    Point2D<short> s(static_cast<short>(p.X), static_cast<short>(p.Y));
    if (const UIOrientationIPhone* orientation = Application::GetInstance()->m_orientation)
        orientation->InverseConvertCoord(s);
    scene::ISceneManager* smgr = GetSceneManager();
    scene::ISceneCollisionManager* collision = smgr ? smgr->getSceneCollisionManager() : nullptr;
    if (!collision)
        return core::vector3d<float>(0, 0, 0);
    const core::line3d<float> ray = collision->getRayFromScreenCoordinates(core::position2d<s32>(s.x, s.y));
    const core::vector3d<float>& a = ray.start;
    const core::vector3d<float>& b = ray.end;
    // Equal heights would divide by zero below. The comparison is exact, so a nearly level ray
    // still gives a point, possibly very far away.
    if (b.Y == a.Y)
        return core::vector3d<float>(0, 0, 0);
    // Solves a.Y + t * (b.Y - a.Y) = 0. From (0, 10, 0) to (20, -10, 40), t is -10 / -20 = 0.5 and
    // the result (10, 0, 20). t is not limited to 0..1, so the point may lie beyond either end.
    const float t = -a.Y / (b.Y - a.Y);
    return core::vector3d<float>(a.X + t * (b.X - a.X), 0, a.Z + t * (b.Z - a.Z));
}

core::position2d<int> SceneHelper::GetScreenCoordinatesFrom3DPosition(const core::vector3d<float>& q)
{
    scene::ISceneManager* smgr = GetSceneManager();
    scene::ISceneCollisionManager* collision = smgr ? smgr->getSceneCollisionManager() : nullptr;
    // This fallback is returned directly and does not go through the orientation conversion.
    if (!collision)
        return core::position2d<int>(-1000, -1000);
    const core::position2d<s32> screen = collision->getScreenCoordinatesFrom3DPosition(q);
    Point2D<short> s(static_cast<short>(screen.X), static_cast<short>(screen.Y));
    if (const UIOrientationIPhone* orientation = Application::GetInstance()->m_orientation)
        orientation->ConvertCoord(s);
    return core::position2d<int>(s.x, s.y);
}

// Null until the device exists, so callers test the result before use.
scene::ISceneManager* SceneHelper::GetSceneManager()
{
    VideruroDevice* device = Application::GetInstance()->m_device;
    return device ? device->getSceneManager() : nullptr;
}

video::IVideoDriver* SceneHelper::GetDriver()
{
    VideruroDevice* device = Application::GetInstance()->m_device;
    return device ? device->getVideoDriver() : nullptr;
}

void SceneHelper::ReleaseNode(vdr::scene::ISceneNode*& node)
{
    if (!node)
        return;
    // The holder's reference keeps the node alive through removeAll() and remove(); drop() comes
    // last because it may destroy the node. Clearing the caller's pointer makes a second call do
    // nothing.
    node->removeAll();
    node->remove();
    node->drop();
    node = nullptr;
}
