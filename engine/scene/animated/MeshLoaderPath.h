#ifndef VDR_MESH_LOADER_PATH_H_INCLUDED
#define VDR_MESH_LOADER_PATH_H_INCLUDED

#include "vdrString.h"

namespace vdr
{
namespace scene
{

//! Splits a file name at its last '/' or '\', whichever comes later. With
//! returnPath the folder part including the separator (empty without one),
//! otherwise the part after it (the whole name without a separator).
inline core::stringc stripPathFromString(const core::stringc& name, bool returnPath)
{
    const s32 slash = name.findLast('/');
    const s32 backSlash = name.findLast('\\');
    const s32 last = slash > backSlash ? slash : backSlash;
    if (last < 0)
        return returnPath ? core::stringc() : name;
    if (returnPath)
        return name.subString(0, last + 1);
    return name.subString(last + 1, static_cast<s32>(name.size()) - last - 1);
}

//! The texture name a model file refers to, looked for beside the model:
//! the model's folder followed by the texture's bare file name.
inline core::stringc textureBesideModel(const c8* modelName, const core::stringc& textureName)
{
    return stripPathFromString(core::stringc(modelName ? modelName : ""), true) +
           stripPathFromString(textureName, false);
}

} // namespace scene
} // namespace vdr

#endif
