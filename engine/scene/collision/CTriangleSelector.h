#ifndef VDR_C_TRIANGLE_SELECTOR_H_INCLUDED
#define VDR_C_TRIANGLE_SELECTOR_H_INCLUDED

#include "ITriangleSelector.h"
#include "vdrArray.h"

namespace vdr
{
namespace scene
{

class IMesh;
class ISceneNode;

//! The triangles of a mesh, copied once in the node's object space and
//! placed in the world by the node's absolute transformation at each query.
//! Box and line queries answer with every triangle.
class CTriangleSelector : public ITriangleSelector
{
public:
    //! An empty selector (the base of the box selector).
    explicit CTriangleSelector(const ISceneNode* node);
    //! The triangles of every buffer of the mesh.
    CTriangleSelector(const IMesh* mesh, const ISceneNode* node);
    //! An empty selector; the box is not used.
    CTriangleSelector(const core::aabbox3df& box, const ISceneNode* node);

    s32 getTriangleCount() const override;
    void getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount,
                      const core::matrix4* transform = nullptr) const override;
    void getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount, const core::aabbox3df& box,
                      const core::matrix4* transform = nullptr) const override;
    void getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount, const core::line3df& line,
                      const core::matrix4* transform = nullptr) const override;

    //! Appends the complete triangles of every buffer of the mesh, each index
    //! triple in reverse order. A trailing incomplete triple and a triple with
    //! an index past the buffer's vertices are left out.
    static void appendMeshTriangles(const IMesh* mesh, core::array<core::triangle3df>& out);

    //! The transform (null: identity) times the node's absolute
    //! transformation when there is a node.
    static core::matrix4 placement(const ISceneNode* node, const core::matrix4* transform);

protected:
    const ISceneNode* SceneNode;
    //! Written by the box selector's queries, hence mutable.
    mutable core::array<core::triangle3df> Triangles;
};

} // namespace scene
} // namespace vdr

#endif
