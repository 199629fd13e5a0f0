#ifndef VDR_DEBUG_NORMALS_H_INCLUDED
#define VDR_DEBUG_NORMALS_H_INCLUDED

#include "matrix4.h"

namespace vdr
{
namespace video
{
class IVideoDriver;
}
namespace scene
{

class IMesh;
class IMeshBuffer;
class ISceneManager;

//! The arrow the normals views draw, made once and then found in the mesh
//! cache under "__debugnormal"; null when it cannot be made.
IMesh* getDebugNormalArrow(ISceneManager* smgr);

//! Draws the arrow, turned from +y onto the normal, at every vertex of the
//! buffer. The world transformation of a vertex is before x arrow x after,
//! where a null matrix stands for none.
void drawNormalArrows(video::IVideoDriver* driver, const IMesh* arrow, const IMeshBuffer* mb,
                      const core::matrix4* before, const core::matrix4* after);

} // namespace scene
} // namespace vdr

#endif
