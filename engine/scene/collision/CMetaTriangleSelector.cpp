/*
 * Answers triangle queries for a group of selectors by filling the caller's one array member by
 * member. The three getTriangles overloads differ only in the query they hand to collect, which
 * keeps track of room and count. The list holds a reference to each member, taken on adding and
 * released on removal or destruction. Null is refused on adding, so the loops use the members
 * unchecked.
 */
#include "CMetaTriangleSelector.h"

namespace vdr
{
namespace scene
{

CMetaTriangleSelector::~CMetaTriangleSelector()
{
    removeAllTriangleSelectors();
}

s32 CMetaTriangleSelector::getTriangleCount() const
{
    s32 total = 0;
    for (u32 i = 0; i < TriangleSelectors.size(); ++i)
        total += TriangleSelectors[i]->getTriangleCount();
    return total;
}

template <class Query>
void CMetaTriangleSelector::collect(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount,
                                    const Query& query) const
{
    s32 total = 0;
    for (u32 i = 0; i < TriangleSelectors.size(); ++i) {
        s32 written = 0;
        // With arraySize 10 and members yielding 6 and 8 triangles, the second is offered room 4
        // at triangles + 6. A third has room 0, is not asked and adds nothing, as written starts
        // at 0 for each member.
        const s32 room = arraySize - total;
        if (room > 0)
            query(TriangleSelectors[i], triangles + total, room, written);
        total += written;
    }
    outTriangleCount = total;
}

void CMetaTriangleSelector::getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount,
                                         const core::matrix4* transform) const
{
    collect(triangles, arraySize, outTriangleCount,
            [&](const ITriangleSelector* s, core::triangle3df* out, s32 room, s32& written) {
                s->getTriangles(out, room, written, transform);
            });
}

void CMetaTriangleSelector::getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount,
                                         const core::aabbox3df& box, const core::matrix4* transform) const
{
    collect(triangles, arraySize, outTriangleCount,
            [&](const ITriangleSelector* s, core::triangle3df* out, s32 room, s32& written) {
                s->getTriangles(out, room, written, box, transform);
            });
}

void CMetaTriangleSelector::getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount,
                                         const core::line3df& line, const core::matrix4* transform) const
{
    collect(triangles, arraySize, outTriangleCount,
            [&](const ITriangleSelector* s, core::triangle3df* out, s32 room, s32& written) {
                s->getTriangles(out, room, written, line, transform);
            });
}

void CMetaTriangleSelector::addTriangleSelector(ITriangleSelector* toAdd)
{
    if (!toAdd)
        return;
    // The same selector may be added twice; its triangles then come twice, and each entry holds
    // its own reference.
    TriangleSelectors.push_back(toAdd);
    toAdd->grab();
}

bool CMetaTriangleSelector::removeTriangleSelector(ITriangleSelector* toRemove)
{
    // Only the first match goes, with the one reference that entry held. A selector added twice
    // needs two calls.
    for (u32 i = 0; i < TriangleSelectors.size(); ++i) {
        if (TriangleSelectors[i] == toRemove) {
            toRemove->drop();
            TriangleSelectors.erase(i);
            return true;
        }
    }
    return false;
}

void CMetaTriangleSelector::removeAllTriangleSelectors()
{
    for (u32 i = 0; i < TriangleSelectors.size(); ++i)
        TriangleSelectors[i]->drop();
    TriangleSelectors.clear();
}

} // namespace scene
} // namespace vdr
