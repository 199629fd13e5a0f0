#ifndef QBX_ILOD_SCENE_NODE_H_INCLUDED
#define QBX_ILOD_SCENE_NODE_H_INCLUDED

#include "ISceneNode.h"
#include "vdrMap.h"

namespace vdr
{
namespace scene
{
class ITimelineController;
}
} // namespace vdr

//! A node holding several versions of one model, each under a distance key
//! (cm), showing the version whose key is the first not below the distance
//! to the active camera. The versions are children of the node.
class ILODSceneNode : public vdr::scene::ISceneNode
{
public:
    ILODSceneNode(int id, const vdr::core::vector3df& position, const vdr::core::quaternion& rotation,
                  const vdr::core::vector3df& scale);
    ~ILODSceneNode() override;

    //! The versions draw themselves as children.
    void render(void*) override {}
    const vdr::core::aabbox3df& getBoundingBox() const override { return m_box; }

    //! Adds a version under a key (an equal key gets the new version; the old
    //! one stays a hidden child). The version is hidden until the next choice.
    void AddLOD(vdr::scene::ISceneNode* model, float distance);
    //! Hides the version shown and shows the given one.
    void SwitchModel(vdr::scene::ISceneNode* model, unsigned int timeMs);
    //! Pins every node to the version under this key; negative: automatic choice.
    static void FixLODTo(float distance) { m_fixLODDistance = distance; }

    virtual void ComputeLOD(unsigned int timeMs) = 0;

    vdr::scene::ISceneNode* GetCurrentModel() const { return m_pCurrentModel; }
    float GetCurrentDistance() const { return m_currentDistance; }

    static float m_fixLODDistance;

protected:
    //! The first key not below d (the largest when d is above them all); the
    //! version shown changes only when the choice differs.
    void ChooseByDistance(float d, unsigned int timeMs);

    vdr::core::aabbox3df m_box;
    vdr::scene::ISceneNode* m_pCurrentModel;
    float m_currentDistance;
    vdr::core::map<float, vdr::scene::ISceneNode*> m_models;
};

//! Chooses by the distance along the field (z) in its animation step.
class DynamicLODSceneNode : public ILODSceneNode
{
public:
    DynamicLODSceneNode(int id, const vdr::core::vector3df& position, const vdr::core::quaternion& rotation,
                        const vdr::core::vector3df& scale);

    void OnAnimate(vdr::u32 timeMs) override;
    void ComputeLOD(unsigned int timeMs) override;
    //! Gives the controller to the first animator of every version.
    void ShareTimelineController(vdr::scene::ITimelineController* controller);

    vdr::scene::ITimelineController* m_pSharedTimeline;
};

//! Chooses by the full distance when it registers for drawing; not pinned.
class StaticLODSceneNode : public ILODSceneNode
{
public:
    StaticLODSceneNode(int id, const vdr::core::vector3df& position, const vdr::core::quaternion& rotation,
                       const vdr::core::vector3df& scale);

    void OnRegisterSceneNode() override;
    void ComputeLOD(unsigned int timeMs) override;
};

#endif
