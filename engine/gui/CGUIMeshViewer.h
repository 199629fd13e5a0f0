#ifndef VDR_C_GUI_MESH_VIEWER_H_INCLUDED
#define VDR_C_GUI_MESH_VIEWER_H_INCLUDED

#include "IGUIMeshViewer.h"

namespace vdr
{
namespace gui
{

//! The mesh viewer: a one-pixel 3D frame and the mesh's frame of the engine
//! clock (50 frames a second, repeating) in a viewport inside it.
class CGUIMeshViewer : public IGUIMeshViewer
{
public:
    CGUIMeshViewer(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle);
    ~CGUIMeshViewer() override;

    bool OnEvent(const SEvent& event) override;
    void draw() override;

    void setMesh(scene::IAnimatedMesh* mesh) override;
    scene::IAnimatedMesh* getMesh() const override;
    void setMaterial(const video::SMaterial& material) override;
    const video::SMaterial& getMaterial() const override;

private:
    video::SMaterial Material;
    scene::IAnimatedMesh* Mesh;
};

} // namespace gui
} // namespace vdr

#endif
