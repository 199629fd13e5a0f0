#ifndef QBX_SCENE_HELPER_H_INCLUDED
#define QBX_SCENE_HELPER_H_INCLUDED

#include "EMaterialTypes.h"
#include "ESceneNodeTypes.h"
#include "ITexture.h"
#include "SColor.h"
#include "position2d.h"
#include "vector3d.h"

namespace vdr
{
namespace scene
{
class ISceneNode;
class ISceneManager;
class ICameraSceneNode;
} // namespace scene
namespace video
{
class IVideoDriver;
}
} // namespace vdr

//! The name of an engine node type for diagnostics; null for a code it does not know.
const char* GetType(vdr::scene::ESCENE_NODE_TYPE type);

//! Operations over the scene graph that the presentation, the states and the
//! menus share. No instances, no state: the device is the application's.
class SceneHelper
{
public:
    SceneHelper() = delete;

    //! The tree setters apply to the subtree first (children in list order,
    //! over a copy of the list), then to the node itself.
    static void SetTexture(vdr::scene::ISceneNode* node, vdr::video::ITexture* texture);
    static void SetLightFlag(vdr::scene::ISceneNode* node, bool on);
    static void SetDiffuseColor(vdr::scene::ISceneNode* node, vdr::video::SColor& color);
    static void SetStaticFlag(vdr::scene::ISceneNode* node, bool on);

    //! On the first material of a built scene: layer 0 takes the texture its
    //! record holds (when the record holds one), and the material the type.
    //! Nothing for a node that is no built scene root.
    static void SetColladaMaterialType(vdr::scene::ISceneNode* root, vdr::video::E_MATERIAL_TYPE type);

    //! Depth first, the node itself first; depth 0 the node alone, -1 unlimited.
    static vdr::scene::ISceneNode* FindNodeByName(vdr::scene::ISceneNode* node, const char* name, int depth);
    //! FindNodeByName with unlimited depth for each of count names, in one
    //! walk: found[i] is what FindNodeByName(node, names[i], -1) returns.
    static void FindNodesByName(vdr::scene::ISceneNode* node, const char* const* names, int count,
                                vdr::scene::ISceneNode** found);
    //! True when child is below parent (parent itself does not count).
    static bool IsNodeChildOf(vdr::scene::ISceneNode* parent, vdr::scene::ISceneNode* child);
    //! Removes, bottom-up, every node named "*_PIVOT*" left without children.
    static void CleanNode(vdr::scene::ISceneNode* node);
    static void PrintNodeHierarchy(vdr::scene::ISceneNode* node, int level);

    //! The first Collada camera below the node of that name (anywhere in the
    //! scene when no node has the name); null when there is none.
    static vdr::scene::ICameraSceneNode* GetColladaCamera(const char* name, vdr::scene::ISceneNode* start);
    static vdr::scene::ICameraSceneNode* SetActiveColladaCamera(const char* name, vdr::scene::ISceneNode* start);

    static void SetMinMagFilters(vdr::video::ITexture* texture, vdr::video::E_TEXTURE_FILTER_TYPE minFilter,
                                 vdr::video::E_TEXTURE_FILTER_TYPE magFilter);
    static void UnloadTexture(const char* name);
    //! Mip-map generation for the textures created from now on.
    static void SetMipMapsFlag(bool on);

    //! Turns the camera's projection a quarter turn for the device's
    //! orientation: +90 degrees for a non-zero code, -90 for 0, the picture
    //! taking the turned render target's aspect (UIOrientationBase::TurnProjection).
    static void SetCameraOrientationOfDevice(vdr::scene::ICameraSceneNode* camera, int orientation);

    //! The point of the field plane (y = 0) under a landscape screen position,
    //! through the active camera's ray; (0, 0, 0) for a ray parallel to the
    //! field or without a scene manager. Points behind the ray's start count.
    static vdr::core::vector3d<float> GetFieldPositionFromScreenCoordinates(const vdr::core::position2d<int>& p);
    //! The landscape screen position of a world point seen by the active
    //! camera: (-1000, -1000) without a camera or driver, (-10000, -10000)
    //! behind it.
    static vdr::core::position2d<int> GetScreenCoordinatesFrom3DPosition(const vdr::core::vector3d<float>& q);

    //! The application's scene manager and driver (null before the device exists).
    static vdr::scene::ISceneManager* GetSceneManager();
    //! A held node let go: children removed, taken off its parent, the
    //! holder's reference dropped, the pointer cleared. Null does nothing.
    static void ReleaseNode(vdr::scene::ISceneNode*& node);
    static vdr::video::IVideoDriver* GetDriver();
};

#endif
