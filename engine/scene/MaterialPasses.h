#ifndef VDR_MATERIAL_PASSES_H_INCLUDED
#define VDR_MATERIAL_PASSES_H_INCLUDED

#include "IMaterialRenderer.h"
#include "IMesh.h"
#include "IMeshBuffer.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"

namespace vdr
{
namespace scene
{

//! Whether the manager's driver draws the material in the transparent pass:
//! its renderer exists and says so.
inline bool isTransparentMaterial(ISceneManager* smgr, const video::SMaterial& material)
{
    video::IVideoDriver* driver = smgr ? smgr->getVideoDriver() : nullptr;
    video::IMaterialRenderer* renderer =
        driver ? driver->getMaterialRenderer(static_cast<u32>(material.MaterialType)) : nullptr;
    return renderer && renderer->isTransparent();
}

//! Registers the node for the solid pass when one of its count materials is
//! solid and for the transparent pass when one is transparent, looking no
//! further once both are found. materialAt(i) gives a material pointer;
//! null counts as solid.
template <class MaterialAt>
void registerForMaterialPasses(ISceneManager* smgr, ISceneNode* node, u32 count, MaterialAt materialAt)
{
    u32 solid = 0, transparent = 0;
    for (u32 i = 0; i < count && !(solid && transparent); ++i) {
        const video::SMaterial* material = materialAt(i);
        if (material && isTransparentMaterial(smgr, *material))
            ++transparent;
        else
            ++solid;
    }
    if (!smgr)
        return;
    if (solid)
        smgr->registerNodeForRendering(node, nullptr, nullptr, ESNRP_SOLID);
    if (transparent)
        smgr->registerNodeForRendering(node, nullptr, nullptr, ESNRP_TRANSPARENT);
}

//! Replaces the materials by copies of the mesh's buffer materials, one per
//! buffer; a missing buffer repeats the material before it (the default
//! material for the first).
inline void copyBufferMaterials(const IMesh* mesh, core::array<video::SMaterial>& materials)
{
    materials.clear();
    video::SMaterial working;
    for (u32 i = 0; i < mesh->getMeshBufferCount(); ++i) {
        if (const IMeshBuffer* mb = mesh->getMeshBuffer(i))
            working = mb->getMaterial();
        materials.push_back(working);
    }
}

} // namespace scene
} // namespace vdr

#endif
