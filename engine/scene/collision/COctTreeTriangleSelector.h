#ifndef VDR_C_OCT_TREE_TRIANGLE_SELECTOR_H_INCLUDED
#define VDR_C_OCT_TREE_TRIANGLE_SELECTOR_H_INCLUDED

#include "CTriangleSelector.h"

namespace vdr
{
namespace scene
{

//! A mesh selector that also sorts its triangles into an octree, so that box
//! and line queries return only the triangles of the cells they reach.
class COctTreeTriangleSelector : public CTriangleSelector
{
public:
    //! A cell with at most minimalPolysPerNode triangles is not split.
    COctTreeTriangleSelector(const IMesh* mesh, const ISceneNode* node, s32 minimalPolysPerNode);
    ~COctTreeTriangleSelector() override;

    using CTriangleSelector::getTriangles;
    void getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount, const core::aabbox3df& box,
                      const core::matrix4* transform = nullptr) const override;
    void getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount, const core::line3df& line,
                      const core::matrix4* transform = nullptr) const override;

    s32 getNodeCount() const { return NodeCount; }

private:
    struct SOctTreeNode
    {
        SOctTreeNode() : Box(-1, -1, -1, 1, 1, 1)
        {
            for (SOctTreeNode*& c : Child)
                c = nullptr;
        }
        ~SOctTreeNode()
        {
            for (SOctTreeNode* c : Child)
                delete c;
        }

        core::array<core::triangle3df> Triangles;
        SOctTreeNode* Child[8];
        core::aabbox3df Box;
    };

    void constructOctTree(SOctTreeNode* node);
    void getTrianglesFromOctTree(const SOctTreeNode* node, s32& trianglesWritten, s32 maximumSize,
                                 const core::aabbox3df& box, const core::matrix4& mat,
                                 core::triangle3df* triangles) const;
    void getTrianglesFromOctTree(const SOctTreeNode* node, s32& trianglesWritten, s32 maximumSize,
                                 const core::line3df& line, const core::aabbox3df& lineBox, const core::matrix4& mat,
                                 core::triangle3df* triangles) const;
    //! The inverse of the node's placement (the placement itself when it
    //! cannot be inverted); identity without a node.
    core::matrix4 toObjectSpace() const;

    SOctTreeNode* Root;
    s32 NodeCount;
    s32 MinimalPolysPerNode;
};

} // namespace scene
} // namespace vdr

#endif
