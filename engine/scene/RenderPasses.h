#ifndef VDR_RENDER_PASSES_H_INCLUDED
#define VDR_RENDER_PASSES_H_INCLUDED

#include "IMaterialRenderer.h"
#include "ISceneManager.h"
#include "ISceneNode.h"
#include "IVideoDriver.h"

namespace vdr
{
namespace scene
{

//! Whether the driver's renderer for the material's type draws in the
//! transparent pass; a type without a renderer counts as solid.
inline bool isTransparentMaterial(ISceneManager* manager, const video::SMaterial& material)
{
    video::IVideoDriver* driver = manager ? manager->getVideoDriver() : nullptr;
    video::IMaterialRenderer* renderer =
        driver ? driver->getMaterialRenderer(static_cast<u32>(material.MaterialType)) : nullptr;
    return renderer && renderer->isTransparent();
}

//! Registers the node for the solid pass when it has solid materials, then
//! for the transparent pass when it has transparent ones.
inline void registerForMaterialPasses(ISceneNode* node, ISceneManager* manager, u32 solid, u32 transparent)
{
    if (!manager)
        return;
    if (solid)
        manager->registerNodeForRendering(node, nullptr, nullptr, ESNRP_SOLID);
    if (transparent)
        manager->registerNodeForRendering(node, nullptr, nullptr, ESNRP_TRANSPARENT);
}

} // namespace scene
} // namespace vdr

#endif
