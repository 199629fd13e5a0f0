#ifndef VDR_I_TRIANGLE_SELECTOR_H_INCLUDED
#define VDR_I_TRIANGLE_SELECTOR_H_INCLUDED

#include "IReferenceCounted.h"
#include "aabbox3d.h"
#include "line3d.h"
#include "matrix4.h"
#include "triangle3d.h"

namespace vdr
{
namespace scene
{

//! Hands out the triangles of a piece of the scene in world space, further
//! transformed by the caller's matrix when one is given. Every query writes
//! from the start of the array, never more than its capacity, and sets the
//! out count to the number written.
class ITriangleSelector : public virtual IReferenceCounted
{
public:
    virtual ~ITriangleSelector() {}

    //! How many triangles a query for all of them can return.
    virtual s32 getTriangleCount() const = 0;

    virtual void getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount,
                              const core::matrix4* transform = nullptr) const = 0;

    //! The triangles that may touch the world-space box (maybe more).
    virtual void getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount,
                              const core::aabbox3df& box, const core::matrix4* transform = nullptr) const = 0;

    //! The triangles that may touch the world-space segment (maybe more).
    virtual void getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount,
                              const core::line3df& line, const core::matrix4* transform = nullptr) const = 0;
};

} // namespace scene
} // namespace vdr

#endif
