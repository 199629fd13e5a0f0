/*
 * Declares a mesh cache built on one array of name and mesh pairs. The overloads taking an
 * IAnimatedMesh compare stored pointers, while those taking an IMesh have to ask each entry for
 * its mesh. Lookup by name is not const because it may first have to sort the array.
 */
#ifndef VDR_C_MESH_CACHE_H_INCLUDED
#define VDR_C_MESH_CACHE_H_INCLUDED

#include "IMeshCache.h"
#include "vdrArray.h"
#include "vdrString.h"

namespace vdr
{
namespace scene
{

//! Meshes by lower-cased file name, searched by halving after one sort per
//! batch of additions.
class CMeshCache : public IMeshCache
{
public:
    CMeshCache() : Sorted(true) {}
    ~CMeshCache() override;

    void addMesh(const c8* filename, IAnimatedMesh* mesh) override;
    void removeMesh(const IAnimatedMesh* mesh) override;
    void removeMesh(const IMesh* mesh) override;
    u32 getMeshCount() const override { return Meshes.size(); }
    s32 getMeshIndex(const IAnimatedMesh* mesh) const override;
    s32 getMeshIndex(const IMesh* mesh) override;
    IAnimatedMesh* getMeshByIndex(u32 index) override;
    IAnimatedMesh* getMeshByFilename(const c8* filename) override;
    const c8* getMeshFilename(u32 index) const override;
    const c8* getMeshFilename(const IAnimatedMesh* mesh) const override;
    const c8* getMeshFilename(const IMesh* mesh) override;
    bool setMeshFilename(u32 index, const c8* filename) override;
    bool setMeshFilename(const IAnimatedMesh* mesh, const c8* filename) override;
    bool setMeshFilename(const IMesh* mesh, const c8* filename) override;
    bool isMeshLoaded(const c8* filename) override;
    void clear() override;
    void clearUnusedMeshes() override;

private:
    struct MeshEntry
    {
        core::stringc Name;
        // Holds one reference while stored; null only in the temporary key that getMeshByFilename
        // searches with.
        IAnimatedMesh* Mesh;

        // Compares names alone. The search takes two entries as equal when neither is less than
        // the other.
        bool operator<(const MeshEntry& other) const { return Name < other.Name; }
    };

    void sortByName();
    void removeAt(u32 index);

    core::array<MeshEntry> Meshes;
    //! Entries are in name order while set; cleared by every addition.
    bool Sorted;
};

} // namespace scene
} // namespace vdr

#endif
