/*
 * Keeps meshes under their file names and finds them again by name, index or pointer. Additions
 * are appended and clear Sorted; the next lookup by name sorts the array and then halves it. The
 * cache holds one reference per entry and gives it back on removal or clear. Since a lookup by
 * name or a rename can reorder the array, an index obtained earlier may then belong to another
 * mesh.
 */
#include "CMeshCache.h"

#include "IAnimatedMesh.h"
#include "heapsort.h"

namespace vdr
{
namespace scene
{

namespace
{

// addMesh and getMeshByFilename both pass names through here, so a mesh added as "Tree.OBJ" is
// found as "tree.obj".
core::stringc lowerName(const c8* filename)
{
    core::stringc name(filename ? filename : "");
    name.make_lower();
    return name;
}

} // namespace

CMeshCache::~CMeshCache()
{
    clear();
}

void CMeshCache::addMesh(const c8* filename, IAnimatedMesh* mesh)
{
    if (!mesh)
        return;
    mesh->grab();
    MeshEntry e;
    e.Name = lowerName(filename);
    e.Mesh = mesh;
    Meshes.push_back(e);
    Sorted = false;
}

void CMeshCache::removeAt(u32 index)
{
    // Sorted is left alone, which relies on erase keeping the order of the remaining entries.
    Meshes[index].Mesh->drop();
    Meshes.erase(index);
}

void CMeshCache::removeMesh(const IAnimatedMesh* mesh)
{
    // Through the const object, so that the animated form is the exact match.
    const CMeshCache* self = this;
    const s32 i = mesh ? self->getMeshIndex(mesh) : -1;
    if (i >= 0)
        removeAt(static_cast<u32>(i));
}

void CMeshCache::removeMesh(const IMesh* mesh)
{
    const s32 i = mesh ? getMeshIndex(mesh) : -1;
    if (i >= 0)
        removeAt(static_cast<u32>(i));
}

s32 CMeshCache::getMeshIndex(const IAnimatedMesh* mesh) const
{
    for (u32 i = 0; i < Meshes.size(); ++i)
        if (Meshes[i].Mesh == mesh)
            return static_cast<s32>(i);
    return -1;
}

s32 CMeshCache::getMeshIndex(const IMesh* mesh)
{
    // Compares with the mesh an entry gives for frame 0, so a mesh given only for a later frame is
    // not found.
    for (u32 i = 0; i < Meshes.size(); ++i)
        if (Meshes[i].Mesh && Meshes[i].Mesh->getMesh(0, 255, -1, -1) == mesh)
            return static_cast<s32>(i);
    return -1;
}

IAnimatedMesh* CMeshCache::getMeshByIndex(u32 index)
{
    return index < Meshes.size() ? Meshes[index].Mesh : nullptr;
}

void CMeshCache::sortByName()
{
    core::heapsort(Meshes.pointer(), static_cast<s32>(Meshes.size()));
    Sorted = true;
}

IAnimatedMesh* CMeshCache::getMeshByFilename(const c8* filename)
{
    if (Meshes.empty())
        return nullptr;
    MeshEntry key;
    key.Name = lowerName(filename);
    key.Mesh = nullptr;
    if (!Sorted)
        sortByName();

    // The loop body runs at least once and sets m, which is why an empty array returns earlier.
    // Searching "d" in a, c, e: m = 1 moves left to 2, m = 2 moves right to 1 and the loop ends on
    // "e", so the match is tested once more below.
    s32 left = 0, right = static_cast<s32>(Meshes.size()) - 1, m;
    do {
        m = (left + right) >> 1;
        if (key < Meshes[static_cast<u32>(m)])
            right = m - 1;
        else
            left = m + 1;
    } while (((key < Meshes[static_cast<u32>(m)]) || (Meshes[static_cast<u32>(m)] < key)) && left <= right);

    const MeshEntry& found = Meshes[static_cast<u32>(m)];
    if (!(key < found) && !(found < key))
        return found.Mesh;
    return nullptr;
}

const c8* CMeshCache::getMeshFilename(u32 index) const
{
    return index < Meshes.size() ? Meshes[index].Name.c_str() : nullptr;
}

const c8* CMeshCache::getMeshFilename(const IAnimatedMesh* mesh) const
{
    const s32 i = getMeshIndex(mesh);
    return i < 0 ? nullptr : Meshes[static_cast<u32>(i)].Name.c_str();
}

const c8* CMeshCache::getMeshFilename(const IMesh* mesh)
{
    const s32 i = getMeshIndex(mesh);
    return i < 0 ? nullptr : Meshes[static_cast<u32>(i)].Name.c_str();
}

bool CMeshCache::setMeshFilename(u32 index, const c8* filename)
{
    if (index >= Meshes.size())
        return false;
    Meshes[index].Name = filename ? filename : "";
    // The new name may belong elsewhere in the order. After this sort the index passed in can
    // refer to another entry.
    sortByName();
    return true;
}

bool CMeshCache::setMeshFilename(const IAnimatedMesh* mesh, const c8* filename)
{
    const CMeshCache* self = this;
    const s32 i = self->getMeshIndex(mesh);
    return i >= 0 && setMeshFilename(static_cast<u32>(i), filename);
}

bool CMeshCache::setMeshFilename(const IMesh* mesh, const c8* filename)
{
    const s32 i = getMeshIndex(mesh);
    return i >= 0 && setMeshFilename(static_cast<u32>(i), filename);
}

bool CMeshCache::isMeshLoaded(const c8* filename)
{
    return getMeshByFilename(filename) != nullptr;
}

void CMeshCache::clear()
{
    for (u32 i = 0; i < Meshes.size(); ++i)
        Meshes[i].Mesh->drop();
    Meshes.clear();
    Sorted = true;
}

void CMeshCache::clearUnusedMeshes()
{
    // A count of 1 is the reference taken in addMesh, so nobody else holds the mesh. After a
    // removal i stays, because the next entry has moved into its place.
    for (u32 i = 0; i < Meshes.size();) {
        if (Meshes[i].Mesh->getReferenceCount() == 1)
            removeAt(i);
        else
            ++i;
    }
}

} // namespace scene
} // namespace vdr
