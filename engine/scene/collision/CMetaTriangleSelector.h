/*
 * Declares a selector that has no triangles of its own but holds references to other selectors and
 * passes queries on to them.
 */
#ifndef VDR_C_META_TRIANGLE_SELECTOR_H_INCLUDED
#define VDR_C_META_TRIANGLE_SELECTOR_H_INCLUDED

#include "IMetaTriangleSelector.h"
#include "vdrArray.h"

namespace vdr
{
namespace scene
{

//! Joins selectors: every query asks the members in insertion order and
//! writes their answers one after the other.
class CMetaTriangleSelector : public IMetaTriangleSelector
{
public:
    CMetaTriangleSelector() {}
    ~CMetaTriangleSelector() override;

    s32 getTriangleCount() const override;
    void getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount,
                      const core::matrix4* transform = nullptr) const override;
    void getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount, const core::aabbox3df& box,
                      const core::matrix4* transform = nullptr) const override;
    void getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount, const core::line3df& line,
                      const core::matrix4* transform = nullptr) const override;

    void addTriangleSelector(ITriangleSelector* toAdd) override;
    bool removeTriangleSelector(ITriangleSelector* toRemove) override;
    void removeAllTriangleSelectors() override;

private:
    // Runs query on each member while room is left and sums the counts. The body can stay in the
    // .cpp because the getTriangles overloads that use it are there too.
    template <class Query>
    void collect(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount, const Query& query) const;

    // Holds no null, but may hold a selector more than once, each entry with its own reference.
    core::array<ITriangleSelector*> TriangleSelectors;
};

} // namespace scene
} // namespace vdr

#endif
