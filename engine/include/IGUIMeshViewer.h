#ifndef VDR_I_GUI_MESH_VIEWER_H_INCLUDED
#define VDR_I_GUI_MESH_VIEWER_H_INCLUDED

#include "IGUIElement.h"
#include "SMaterial.h"

namespace vdr
{
namespace scene
{
class IAnimatedMesh;
} // namespace scene

namespace gui
{

//! Shows the current frame of an animated mesh inside a framed rectangle,
//! under the view and projection the driver holds when it draws.
class IGUIMeshViewer : public IGUIElement
{
public:
    IGUIMeshViewer(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle)
        : IGUIElement(EGUIET_MESH_VIEWER, environment, parent, id, rectangle)
    {}

    //! One reference held; null shows the frame alone.
    virtual void setMesh(scene::IAnimatedMesh* mesh) = 0;
    virtual scene::IAnimatedMesh* getMesh() const = 0;
    virtual void setMaterial(const video::SMaterial& material) = 0;
    virtual const video::SMaterial& getMaterial() const = 0;
};

} // namespace gui
} // namespace vdr

#endif
