#ifndef VDR_I_META_TRIANGLE_SELECTOR_H_INCLUDED
#define VDR_I_META_TRIANGLE_SELECTOR_H_INCLUDED

#include "ITriangleSelector.h"

namespace vdr
{
namespace scene
{

//! A selector that answers with the triangles of its members, in the order
//! they were added.
class IMetaTriangleSelector : public ITriangleSelector
{
public:
    //! Ignores null; the same selector may be added more than once.
    virtual void addTriangleSelector(ITriangleSelector* toAdd) = 0;
    //! Removes the first entry of the selector; false when it is not there.
    virtual bool removeTriangleSelector(ITriangleSelector* toRemove) = 0;
    virtual void removeAllTriangleSelectors() = 0;
};

} // namespace scene
} // namespace vdr

#endif
