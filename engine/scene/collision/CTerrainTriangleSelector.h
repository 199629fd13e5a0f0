#ifndef VDR_C_TERRAIN_TRIANGLE_SELECTOR_H_INCLUDED
#define VDR_C_TERRAIN_TRIANGLE_SELECTOR_H_INCLUDED

#include "ITriangleSelector.h"
#include "vdrArray.h"

namespace vdr
{
namespace scene
{

class ITerrainSceneNode;

//! The triangles of a terrain, kept patch by patch at one level of detail,
//! in the space of the terrain's (already transformed) vertices. Queries
//! hand out whole patches only: a patch that does not fit is skipped and
//! later, smaller ones are still tried.
class CTerrainTriangleSelector : public ITriangleSelector
{
public:
    CTerrainTriangleSelector(ITerrainSceneNode* node, s32 LOD);
    ~CTerrainTriangleSelector() override;

    //! Rebuilds every patch from the terrain; the patches of an earlier call
    //! are dropped first. LOD -1 takes each patch at its current level.
    virtual void setTriangleData(ITerrainSceneNode* node, s32 LOD);

    s32 getTriangleCount() const override;
    void getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount,
                      const core::matrix4* transform = nullptr) const override;
    void getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount, const core::aabbox3df& box,
                      const core::matrix4* transform = nullptr) const override;
    void getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount, const core::line3df& line,
                      const core::matrix4* transform = nullptr) const override;

    struct SGeoMipMapTrianglePatch
    {
        core::array<core::triangle3df> Triangles;
        s32 NumTriangles = 0;
        core::aabbox3df Box;
    };

    struct SGeoMipMapTrianglePatches
    {
        core::array<SGeoMipMapTrianglePatch> TrianglePatchArray;
        s32 NumPatches = 0;
        s32 TotalTriangles = 0;
    };

private:
    //! Writes the patches that pass the test, in record order.
    template <class ACCEPT>
    void collect(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount, const core::matrix4* transform,
                 ACCEPT accept) const;

    ITerrainSceneNode* SceneNode;
    SGeoMipMapTrianglePatches TrianglePatches;
};

} // namespace scene
} // namespace vdr

#endif
