// The frame of the scene manager: the update, the registration of nodes into
// the render lists with culling, and the render passes of drawAll.

#include <functional>

#include "CAttributes.h"
#include "CSceneManager.h"
#include "IMaterialRenderer.h"
#include "IVideoDriver.h"
#include "os.h"

namespace vdr
{
namespace scene
{

namespace
{

//! Registrations since the last drawAll ended, and those refused or culled.
struct
{
    // The counters are file-wide, so all scene managers of the process add to the same pair. A
    // registration adds one to calls and at most one to culled.
    s32 calls;
    s32 culled;
} Stats = {0, 0};

//! The update time that sets the scene clock to the engine time.
const f32 USE_ENGINE_TIME = -123456.0f;

//! The planes the frustum-box tests check, in their order.
const u32 ALL_PLANES[] = {SViewFrustum::VF_FAR_PLANE,   SViewFrustum::VF_NEAR_PLANE,   SViewFrustum::VF_LEFT_PLANE,
                          SViewFrustum::VF_RIGHT_PLANE, SViewFrustum::VF_BOTTOM_PLANE, SViewFrustum::VF_TOP_PLANE};
// With these three planes a box before the near plane, or above or below the view, is culled only
// when it also misses the frustum's bounding box.
const u32 SIDE_AND_FAR_PLANES[] = {SViewFrustum::VF_LEFT_PLANE, SViewFrustum::VF_RIGHT_PLANE,
                                   SViewFrustum::VF_FAR_PLANE};

bool boxesOverlap(const core::aabbox3df& a, const core::aabbox3df& b)
{
    // Touching edges count as overlap: a box ending at X = 5 meets one starting at X = 5, so a
    // node on the border is kept.
    return a.MinEdge.X <= b.MaxEdge.X && b.MinEdge.X <= a.MaxEdge.X && a.MinEdge.Y <= b.MaxEdge.Y &&
           b.MinEdge.Y <= a.MaxEdge.Y && a.MinEdge.Z <= b.MaxEdge.Z && b.MinEdge.Z <= a.MaxEdge.Z;
}

//! True when the box lies wholly on the outer side of the plane: its corner
//! nearest to the inside is outside.
bool isBoxOutside(const core::aabbox3df& box, const core::plane3df& plane)
{
    const core::vector3df& n = plane.Normal;
    // The normals point out of the frustum, so the corner with the least signed distance decides
    // for the whole box. With n = (1, 0, 0) and D = -10, a box from X = 12 to 15 gives 12 - 10 = 2
    // and is outside; one from 8 to 15 gives -2 and is kept.
    const core::vector3df nearest(n.X >= 0 ? box.MinEdge.X : box.MaxEdge.X, n.Y >= 0 ? box.MinEdge.Y : box.MaxEdge.Y,
                                  n.Z >= 0 ? box.MinEdge.Z : box.MaxEdge.Z);
    return n.dotProduct(nearest) + plane.D > 0;
}

} // namespace

// ---------------------------------------------------------------------------
// Flat node lists and the update

void CSceneManager::notifyHierarchyChanged()
{
    // Only marks the flat lists as stale; the next collectAllNodes() rebuilds them. They hold
    // plain pointers without a grab, so a change of the graph must be reported here before they
    // are walked again, or they would still name removed nodes.
    HierarchyChanged = true;
}

void CSceneManager::collectAllNodes()
{
    if (!HierarchyChanged)
        return;
    RenderCandidates.set_used(0);
    AnimatedNodes.set_used(0);
    collectAllNodes(this);
    HierarchyChanged = false;
}

void CSceneManager::collectAllNodes(ISceneNode* node)
{
    // These types get no registration call, but their animators and children are still collected
    // below. The manager has to be among them: in RenderCandidates it would be called from its own
    // OnRegisterSceneNode() without end.
    switch (node->getType()) {
    case ESNT_EMPTY:
    case ESNT_DUMMY_TRANSFORMATION:
    case ESNT_COLLADA_NODE:
    case ESNT_SCENE_MANAGER:
        break;
    default:
        RenderCandidates.push_back(node);
        break;
    }
    if (!node->getAnimators().empty())
        AnimatedNodes.push_back(node);
    for (ChildList::ConstIterator it = node->getChildren().begin(); it != node->getChildren().end(); ++it)
        collectAllNodes(*it);
}

void CSceneManager::update(f32 time, bool timeOnly)
{
    // The exact comparison works because f32 holds -123456 without rounding. Another value,
    // negative ones included, is a step added to the clock.
    if (time == USE_ENGINE_TIME)
        SceneTime = static_cast<f32>(os::Timer::getTime());
    else
        SceneTime += time;
    // Only the copy handed to the nodes is whole. SceneTime keeps its fraction, so two steps of
    // 0.5 add up to 1 instead of being lost.
    const u32 t = core::sat_cast<u32>(SceneTime);

    collectAllNodes();
    if (timeOnly) {
        for (u32 i = 0; i < AnimatedNodes.size(); ++i)
            AnimatedNodes[i]->OnUpdateTime(t);
    } else {
        OnAnimate(t);
    }
}

void CSceneManager::OnRegisterSceneNode()
{
    collectAllNodes();
    for (u32 i = 0; i < RenderCandidates.size(); ++i)
        RenderCandidates[i]->OnRegisterSceneNode();
}

// ---------------------------------------------------------------------------
// Deletion queue

void CSceneManager::addToDeletionQueue(ISceneNode* node)
{
    if (!node)
        return;
    // This reference keeps the node alive until clearDeletionList(), so a node can be queued for
    // removal while it is still being animated or rendered.
    node->grab();
    DeletionList.push_back(node);
}

void CSceneManager::clearDeletionList()
{
    for (u32 i = 0; i < DeletionList.size(); ++i) {
        // remove() takes the node out of the graph and drop() gives back the queue's reference, in
        // that order, so the node cannot die inside remove(). A node held only by its parent and
        // the queue goes from 2 references to 1, then to 0.
        DeletionList[i]->remove();
        DeletionList[i]->drop();
    }
    DeletionList.clear();
}

// ---------------------------------------------------------------------------
// Registration and culling

bool CSceneManager::SDefaultNodeEntry::operator<(const SDefaultNodeEntry& e) const
{
    return !e.Material || !Material || !(*e.Material < *Material);
}

// Distance is squared, which orders entries as the true distance would but needs no root. The
// camera offset is therefore in squared units: a node 10 units away with an offset of 21 gets 100
// + 21 = 121 and ranks as if 11 units away.
CSceneManager::STransparentNodeEntry::STransparentNodeEntry(ISceneNode* node, const core::vector3df& cameraPos,
                                                            const video::SMaterial* material, void* userData)
    : Node(node), UserData(userData), Material(material),
      Distance(node->getAbsoluteTransformation().getTranslation().getDistanceFromSQ(cameraPos) +
               node->getCameraOffset()),
      RenderingLayer(node->getRenderingLayer())
{}

bool CSceneManager::STransparentNodeEntry::operator<(const STransparentNodeEntry& e) const
{
    if (e.RenderingLayer != RenderingLayer)
        return e.RenderingLayer < RenderingLayer;
    // The farther entry compares as less: 400 comes before 100, so in ascending order blending
    // runs from back to front within a layer.
    if (e.Distance != Distance)
        return e.Distance < Distance;
    if (e.Material && Material)
        return !(*e.Material < *Material);
    // Comparing unrelated pointers with a plain < has no specified result; std::less gives them a
    // consistent order.
    if (!e.Material && !Material)
        return !std::less<const ISceneNode*>()(e.Node, Node);
    // An entry without a material goes before one with a material.
    return e.Material != nullptr;
}

bool CSceneManager::isInCameraList(const ISceneNode* node) const
{
    for (u32 i = 0; i < CameraList.size(); ++i)
        if (CameraList[i].Node == node)
            return true;
    return false;
}

bool CSceneManager::registerNodeForRendering(ISceneNode* node, const video::SMaterial* material, void* userData,
                                             E_SCENE_NODE_RENDER_PASS pass)
{
    ++Stats.calls;
    // A value past ESNRP_NONE is taken as the camera pass. A negative one becomes very large as
    // u32 and ends there too.
    const u32 p = static_cast<u32>(pass) > ESNRP_NONE ? static_cast<u32>(ESNRP_CAMERA) : static_cast<u32>(pass);

    bool taken = true;
    if (p == ESNRP_NONE) {
        taken = false;
    } else if (p == ESNRP_CAMERA) {
        // A camera is listed once per frame, however often it registers. A repeat returns false
        // and counts as culled.
        taken = !isInCameraList(node);
        if (taken)
            CameraList.push_back({node, userData});
    } else if (p >= ESNRP_AUTOMATIC && isCulled(node)) {
        // The camera, light and sky-box passes are never culled.
        taken = false;
    } else {
        // A full list drops the entry; the node still counts as taken.
        bool transparent = p == ESNRP_TRANSPARENT;
        // Only the automatic pass asks the material's renderer. Without a material, a driver or a
        // renderer the node counts as solid, and a node registered explicitly as solid stays so
        // whatever its material.
        if (p == ESNRP_AUTOMATIC && material && Driver) {
            video::IMaterialRenderer* renderer = Driver->getMaterialRenderer(static_cast<u32>(material->MaterialType));
            transparent = renderer && renderer->isTransparent();
        }
        if (p == ESNRP_LIGHT)
            LightList.push_back({node, userData});
        else if (p == ESNRP_SKY_BOX)
            SkyBoxList.push_back({node, userData});
        else if (p == ESNRP_SHADOW)
            ShadowNodeList.push_back({node, userData});
        else if (transparent)
            TransparentNodeList.push_back(STransparentNodeEntry(node, CamWorldPos, material, userData));
        else
            SolidNodeList.push_back(SDefaultNodeEntry(node, material, userData));
    }

    if (!taken)
        ++Stats.culled;
    return taken;
}

// Needs an active camera, which both isCulled() overloads check first. The box must be in the same
// space as the frustum. With planeCount 0 the planes pointer is not read, so null is allowed.
bool CSceneManager::isBoxCulled(const core::aabbox3df& box, const u32* planes, u32 planeCount) const
{
    const SViewFrustum* frustum = ActiveCamera->getViewFrustum();
    if (!boxesOverlap(box, frustum->boundingBox))
        return true;
    for (u32 i = 0; i < planeCount; ++i)
        if (isBoxOutside(box, frustum->planes[planes[i]]))
            return true;
    return false;
}

bool CSceneManager::isBoxCulledByType(const core::aabbox3df& box, s32 cullingType) const
{
    switch (cullingType) {
    case EAC_BOX:
        return isBoxCulled(box, nullptr, 0);
    case EAC_FRUSTUM_BOX:
        return isBoxCulled(box, ALL_PLANES, 6);
    case EAC_FRUSTUM_BOX_3:
        return isBoxCulled(box, SIDE_AND_FAR_PLANES, 3);
    default:
        return false;
    }
}

bool CSceneManager::isCulled(const ISceneNode* node)
{
    // Without an active camera there is no frustum to test against, so the node is kept.
    if (!CullingEnabled || !ActiveCamera || !node)
        return false;
    return isBoxCulledByType(node->getTransformedBoundingBox(), node->getAutomaticCulling());
}

bool CSceneManager::isCulled(const core::aabbox3df& box, E_CULLING_TYPE cullingType)
{
    // The culling switch does not apply here, nor the three-plane test.
    if (!ActiveCamera || cullingType == EAC_FRUSTUM_BOX_3)
        return false;
    return isBoxCulledByType(box, cullingType);
}

// ---------------------------------------------------------------------------
// Drawing

void CSceneManager::renderList(core::unsortedarray<SUnsortedNodeEntry>& list, u32 count)
{
    // Entries from count on are not rendered but still cleared, so they cannot leak into the next
    // frame.
    for (u32 i = 0; i < count; ++i)
        list[i].Node->render(list[i].UserData);
    list.clear();
}

void CSceneManager::drawAll(ISceneNode* start)
{
    // Without a driver the whole frame is skipped, the deletion queue and the counters included.
    if (!Driver)
        return;

    Parameters->setAttribute("drawn", static_cast<s32>(0));
    Driver->setOption(video::EDO_ALLOW_ZWRITE_ON_TRANSPARENT,
                      Parameters->getAttributeAsBool("Allow_ZWrite_On_Transparent"));

    collectAllNodes();

    // The active camera registers before every other node.
    CamWorldPos.set(0, 0, 0);
    // The camera's position must be known before other nodes register, since transparent entries
    // compute their distance from CamWorldPos when they are created. Without a camera the distance
    // is measured from the origin.
    if (ActiveCamera) {
        ActiveCamera->OnRegisterSceneNode();
        CamWorldPos = ActiveCamera->getAbsolutePosition();
    }

    // With a start node only its own OnRegisterSceneNode() is called; the flat list is not walked.
    if (start)
        start->OnRegisterSceneNode();
    else
        OnRegisterSceneNode();

    CurrentRendertime = ESNRP_CAMERA;
    renderList(CameraList, CameraList.size());

    CurrentRendertime = ESNRP_LIGHT;
    // The driver's lights from the last frame go first, so that the light nodes rendered below
    // start from an empty set.
    Driver->deleteAllDynamicLights();
    Driver->setAmbientLight(AmbientLight);
    const u32 maxLights = Driver->getMaximalDynamicLightAmount();
    // With 10 lights registered and 8 allowed, the first 8 in registration order are rendered.
    renderList(LightList, LightList.size() < maxLights ? LightList.size() : maxLights);

    CurrentRendertime = ESNRP_SKY_BOX;
    renderList(SkyBoxList, SkyBoxList.size());

    // The option holds for the solid pass only and is switched off again before shadows and
    // transparent nodes are drawn.
    Driver->setOption(video::EDO_NO_FLUSH_BEFORE_UNBATCHED_DRAW, true);
    CurrentRendertime = ESNRP_SOLID;
    const u32 solidCount = SolidNodeList.size();
    for (u32 i = 0; i < solidCount; ++i) {
        const SDefaultNodeEntry& e = SolidNodeList[i];
        e.Node->render(e.UserData);
    }
    Parameters->setAttribute("drawn", static_cast<s32>(solidCount));
    SolidNodeList.clear();
    Driver->setOption(video::EDO_NO_FLUSH_BEFORE_UNBATCHED_DRAW, false);

    CurrentRendertime = ESNRP_SHADOW;
    // Must be read before renderList(), which empties the list. The stencil shadow is drawn once
    // over all shadow nodes, and not at all when there were none.
    const bool hadShadows = ShadowNodeList.size() > 0;
    renderList(ShadowNodeList, ShadowNodeList.size());
    if (hadShadows)
        Driver->drawStencilShadow(true, ShadowColor, ShadowColor, ShadowColor, ShadowColor);

    CurrentRendertime = ESNRP_TRANSPARENT;
    for (u32 i = 0; i < TransparentNodeList.size(); ++i) {
        const STransparentNodeEntry& e = TransparentNodeList[i];
        e.Node->render(e.UserData);
    }
    TransparentNodeList.clear();

    // Waits until the last pass is over, because the render lists hold plain pointers to nodes
    // that may be queued here.
    clearDeletionList();

    CurrentRendertime = ESNRP_NONE;
    Parameters->setAttribute("calls", Stats.calls);
    Parameters->setAttribute("culled", Stats.culled);
    Stats.calls = 0;
    Stats.culled = 0;
}

} // namespace scene
} // namespace vdr
