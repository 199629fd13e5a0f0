/*
 * Holds alternative models of one object as hidden children and shows the one that suits the
 * camera distance. Each ComputeLOD measures that distance in its own way and passes it to
 * ChooseByDistance, which calls SwitchModel when the choice changes. The dynamic node chooses
 * before it animates, the static one while it registers for drawing. Without an active camera the
 * current choice stays.
 */
#include "ILODSceneNode.h"

#include <cmath>

#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "ISceneNodeAnimator.h"

using namespace vdr;
using scene::ISceneNode;

float ILODSceneNode::m_fixLODDistance = -1.0f;

// The box spans -1 to 1 until a version containing meshes is added. With no current model, the
// first choice always switches.
ILODSceneNode::ILODSceneNode(int id, const core::vector3df& position, const core::quaternion& rotation,
                             const core::vector3df& scale)
    : ISceneNode(id, position, rotation, scale), m_box(-1, -1, -1, 1, 1, 1), m_pCurrentModel(nullptr),
      m_currentDistance(0)
{}

ILODSceneNode::~ILODSceneNode() {}

namespace
{
//! The world boxes of the meshes below a plain node, merged into box.
void addSubtreeBoxes(ISceneNode* node, core::aabbox3df& box, bool& found)
{
    // The node's own box is not counted, and nothing below a mesh is visited. The first box found
    // replaces the caller's box, so the initial contents do not widen the result.
    for (ISceneNode* child : node->getChildren()) {
        if (child->getType() == scene::ESNT_COLLADA_MESH) {
            const core::aabbox3df& b = child->getTransformedBoundingBox();
            if (found)
                box.addInternalBox(b);
            else
                box = b;
            found = true;
        } else if (child->getType() == scene::ESNT_COLLADA_NODE) {
            addSubtreeBoxes(child, box, found);
        }
    }
}
} // namespace

void ILODSceneNode::AddLOD(ISceneNode* model, float distance)
{
    if (!model)
        return;
    bool found = false;
    core::aabbox3df box;
    addSubtreeBoxes(model, box, found);
    if (found) {
        // The boxes are in world space, so the model's position is subtracted: 95 to 105 around an
        // origin of 100 becomes -5 to 5. Each version with meshes replaces the box of the one
        // before.
        const core::vector3df origin = model->getAbsolutePosition();
        m_box = core::aabbox3df(box.MinEdge - origin, box.MaxEdge - origin);
    }
    m_models.set(distance, model);
    model->setVisible(false);
    addChild(model);
}

// Hiding comes before showing, so passing the current model again leaves it visible. Null hides
// the current model and shows nothing.
void ILODSceneNode::SwitchModel(ISceneNode* model, unsigned int)
{
    if (m_pCurrentModel)
        m_pCurrentModel->setVisible(false);
    m_pCurrentModel = model;
    if (model)
        model->setVisible(true);
}

void ILODSceneNode::ChooseByDistance(float d, unsigned int timeMs)
{
    // Keys are visited in ascending order. With keys 500, 1500 and 4000, a distance of 900 stops
    // at 1500, while 9000 passes them all and keeps 4000. An empty map leaves the choice null.
    auto* chosen = static_cast<core::map<float, ISceneNode*>::Node*>(nullptr);
    for (auto it = m_models.getIterator(); !it.atEnd(); ++it) {
        chosen = it.getNode();
        if (d <= chosen->getKey())
            break;
    }
    if (chosen && chosen->getValue() != m_pCurrentModel) {
        SwitchModel(chosen->getValue(), timeMs);
        m_currentDistance = chosen->getKey();
    }
}

DynamicLODSceneNode::DynamicLODSceneNode(int id, const core::vector3df& position, const core::quaternion& rotation,
                                         const core::vector3df& scale)
    : ILODSceneNode(id, position, rotation, scale), m_pSharedTimeline(nullptr)
{}

void DynamicLODSceneNode::OnAnimate(u32 timeMs)
{
    // Choosing first lets the base step work with the new visibility.
    ComputeLOD(timeMs);
    ISceneNode::OnAnimate(timeMs);
}

void DynamicLODSceneNode::ComputeLOD(unsigned int timeMs)
{
    scene::ISceneManager* smgr = getSceneManager();
    scene::ICameraSceneNode* camera = smgr ? smgr->getActiveCamera() : nullptr;
    if (!camera)
        return;
    // Whole centimetres along the field.
    const float along = camera->getPosition().Z - getPosition().Z;
    // The sign is dropped, so equal distances in front and behind choose alike; x and height play
    // no part.
    const float d = std::fabs(static_cast<float>(core::sat_cast<s32>(along)));
    // Zero counts as a pinned key. The lookup wants the key given to AddLOD, not a distance that
    // falls in its range.
    if (m_fixLODDistance >= 0) {
        // A pinned key this node lacks falls back to the automatic choice.
        if (auto* node = m_models.find(m_fixLODDistance)) {
            if (node->getValue() != m_pCurrentModel) {
                SwitchModel(node->getValue(), timeMs);
                m_currentDistance = m_fixLODDistance;
            }
            return;
        }
    }
    ChooseByDistance(d, timeMs);
}

void DynamicLODSceneNode::ShareTimelineController(scene::ITimelineController* controller)
{
    m_pSharedTimeline = controller;
    // Reaches only the versions added so far, so it belongs after the AddLOD calls. Versions
    // without an animator are skipped.
    for (auto it = m_models.getIterator(); !it.atEnd(); ++it) {
        const ISceneNode::AnimatorList& animators = it->getValue()->getAnimators();
        if (!animators.empty())
            (*animators.begin())->setTimelineCtrl(controller);
    }
}

StaticLODSceneNode::StaticLODSceneNode(int id, const core::vector3df& position, const core::quaternion& rotation,
                                       const core::vector3df& scale)
    : ILODSceneNode(id, position, rotation, scale)
{}

void StaticLODSceneNode::OnRegisterSceneNode()
{
    scene::ISceneManager* smgr = getSceneManager();
    if (isVisible() && smgr)
        smgr->registerNodeForRendering(this, getMaterialCount() ? &getMaterial(0) : nullptr);
    // Must precede the base call, so that the children have their new visibility when it runs. The
    // time can be 0 because SwitchModel ignores it.
    ComputeLOD(0);
    ISceneNode::OnRegisterSceneNode();
}

void StaticLODSceneNode::ComputeLOD(unsigned int timeMs)
{
    scene::ISceneManager* smgr = getSceneManager();
    scene::ICameraSceneNode* camera = smgr ? smgr->getActiveCamera() : nullptr;
    if (!camera)
        return;
    ChooseByDistance(camera->getPosition().getDistanceFrom(getPosition()), timeMs);
}
