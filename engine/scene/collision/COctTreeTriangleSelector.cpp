/*
 * Sorts a mesh's triangles into nested cells once, at construction, and then answers box and line
 * queries by skipping the cells they miss. The tree stays in the mesh's own space: a query is
 * carried there by the inverse of the node's transformation, and the triangles found are carried
 * out again by a placement matrix. That transformation is read on each query, so the node may move
 * without a rebuild. Each triangle sits in exactly one cell, so no query returns it twice.
 */
#include "COctTreeTriangleSelector.h"

#include "ISceneNode.h"
#include "os.h"

#include <cstdio>

namespace vdr
{
namespace scene
{

namespace
{

// Strictly below the minimum or above the maximum on one axis with all
// three corners.
bool outsideOnAnAxis(const core::triangle3df& t, const core::aabbox3df& b)
{
    // Indexing from X relies on X, Y and Z lying side by side. A false result does not prove that
    // the triangle meets the box, only that no single axis separates them.
    for (int a = 0; a < 3; ++a) {
        const f32 pa = (&t.pointA.X)[a], pb = (&t.pointB.X)[a], pc = (&t.pointC.X)[a];
        const f32 mn = (&b.MinEdge.X)[a], mx = (&b.MaxEdge.X)[a];
        if ((pa < mn && pb < mn && pc < mn) || (pa > mx && pb > mx && pc > mx))
            return true;
    }
    return false;
}

void writeTransformed(core::triangle3df& out, const core::triangle3df& in, const core::matrix4& m)
{
    m.transformVect(out.pointA, in.pointA);
    m.transformVect(out.pointB, in.pointB);
    m.transformVect(out.pointC, in.pointC);
}

} // namespace

COctTreeTriangleSelector::COctTreeTriangleSelector(const IMesh* mesh, const ISceneNode* node, s32 minimalPolysPerNode)
    : CTriangleSelector(mesh, node), Root(nullptr), NodeCount(0), MinimalPolysPerNode(minimalPolysPerNode)
{
    // Without triangles Root stays null and box and line queries return 0. constructOctTree needs
    // at least one, since it reads the first.
    if (Triangles.empty())
        return;
    const u32 start = os::Timer::getRealTime();
    Root = new SOctTreeNode();
    // The tree shares out this copy, while the inherited list stays whole.
    Root->Triangles = Triangles;
    constructOctTree(Root);
    const u32 end = os::Timer::getRealTime();
    c8 text[200];
    std::snprintf(text, sizeof(text), "Needed %ums to create OctTreeTriangleSelector.(%d nodes, %u polys)", end - start,
                  NodeCount, Triangles.size());
    os::Printer::log(text, ELL_INFORMATION);
}

COctTreeTriangleSelector::~COctTreeTriangleSelector()
{
    // Each cell deletes its children, so this frees the whole tree; a null Root is fine.
    delete Root;
}

void COctTreeTriangleSelector::constructOctTree(SOctTreeNode* node)
{
    ++NodeCount;
    // The box of -1 to 1 set by the cell's constructor must go first, or it would enlarge a small
    // cell. Measured before triangles move down, the box also covers the cells below, so a query
    // that misses it can skip them all.
    node->Box.reset(node->Triangles[0].pointA);
    for (u32 i = 0; i < node->Triangles.size(); ++i) {
        node->Box.addInternalPoint(node->Triangles[i].pointA);
        node->Box.addInternalPoint(node->Triangles[i].pointB);
        node->Box.addInternalPoint(node->Triangles[i].pointC);
    }
    // With a minimum of 2, a cell of 2 triangles stays whole and one of 3 is tried for splitting.
    if (node->Box.isEmpty() || static_cast<s32>(node->Triangles.size()) <= MinimalPolysPerNode)
        return;

    const core::vector3df middle = node->Box.getCenter();
    core::vector3df edges[8];
    node->Box.getEdges(edges);

    for (s32 c = 0; c < 8; ++c) {
        // An octant reaches from the middle to one corner. A triangle across a dividing plane fits
        // in none and stays in this cell; one that fits leaves the list at once, so later octants
        // cannot take it too.
        core::aabbox3df box(middle);
        box.addInternalPoint(edges[c]);

        core::array<core::triangle3df> keep;
        SOctTreeNode* child = new SOctTreeNode();
        for (u32 i = 0; i < node->Triangles.size(); ++i) {
            if (node->Triangles[i].isTotalInsideBox(box))
                child->Triangles.push_back(node->Triangles[i]);
            else
                keep.push_back(node->Triangles[i]);
        }
        node->Triangles.swap(keep);

        // An empty octant leaves its slot null and is not counted in NodeCount.
        if (child->Triangles.empty()) {
            delete child;
        } else {
            node->Child[c] = child;
            constructOctTree(child);
        }
    }
}

core::matrix4 COctTreeTriangleSelector::toObjectSpace() const
{
    core::matrix4 inv;
    if (SceneNode) {
        inv = SceneNode->getAbsoluteTransformation();
        inv.makeInverse();
    }
    return inv;
}

void COctTreeTriangleSelector::getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount,
                                            const core::aabbox3df& box, const core::matrix4* transform) const
{
    core::aabbox3df invbox = box;
    if (SceneNode)
        toObjectSpace().transformBoxEx(invbox);
    const core::matrix4 mat = placement(SceneNode, transform);

    s32 written = 0;
    if (Root)
        getTrianglesFromOctTree(Root, written, arraySize, invbox, mat, triangles);
    outTriangleCount = written;
}

void COctTreeTriangleSelector::getTrianglesFromOctTree(const SOctTreeNode* node, s32& trianglesWritten, s32 maximumSize,
                                                       const core::aabbox3df& box, const core::matrix4& mat,
                                                       core::triangle3df* triangles) const
{
    if (!node->Box.intersectsWithBox(box))
        return;

    // This cell's own triangles are written without a test against the box, so some may lie
    // outside it. The count is cut to the room left: 90 written, 25 here and 100 allowed give 25 -
    // 15 = 10.
    s32 cnt = static_cast<s32>(node->Triangles.size());
    if (cnt + trianglesWritten > maximumSize)
        cnt -= cnt + trianglesWritten - maximumSize;
    for (s32 i = 0; i < cnt; ++i)
        writeTransformed(triangles[trianglesWritten++], node->Triangles[static_cast<u32>(i)], mat);

    for (const SOctTreeNode* child : node->Child)
        if (child)
            getTrianglesFromOctTree(child, trianglesWritten, maximumSize, box, mat, triangles);
}

void COctTreeTriangleSelector::getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount,
                                            const core::line3df& line, const core::matrix4* transform) const
{
    core::line3df objectLine(line);
    if (SceneNode) {
        const core::matrix4 inv = toObjectSpace();
        inv.transformVect(objectLine.start);
        inv.transformVect(objectLine.end);
    }
    // Starting from one end and adding the other gives the tightest box round the segment, used
    // below to reject both cells and triangles.
    core::aabbox3df lineBox(objectLine.start);
    lineBox.addInternalPoint(objectLine.end);
    const core::matrix4 mat = placement(SceneNode, transform);

    s32 written = 0;
    if (Root)
        getTrianglesFromOctTree(Root, written, arraySize, objectLine, lineBox, mat, triangles);
    outTriangleCount = written;
}

void COctTreeTriangleSelector::getTrianglesFromOctTree(const SOctTreeNode* node, s32& trianglesWritten, s32 maximumSize,
                                                       const core::line3df& line, const core::aabbox3df& lineBox,
                                                       const core::matrix4& mat, core::triangle3df* triangles) const
{
    if (!node->Box.intersectsWithBox(lineBox) || !node->Box.intersectsWithLine(line))
        return;

    s32 cnt = static_cast<s32>(node->Triangles.size());
    if (cnt + trianglesWritten > maximumSize)
        cnt -= cnt + trianglesWritten - maximumSize;
    for (s32 i = 0; i < cnt; ++i) {
        const core::triangle3df& t = node->Triangles[static_cast<u32>(i)];
        // Unlike the box query, this one tests the triangles too, but only against the box round
        // the segment; those let through may still miss the line.
        if (!outsideOnAnAxis(t, lineBox))
            writeTransformed(triangles[trianglesWritten++], t, mat);
    }

    for (const SOctTreeNode* child : node->Child)
        if (child)
            getTrianglesFromOctTree(child, trianglesWritten, maximumSize, line, lineBox, mat, triangles);
}

} // namespace scene
} // namespace vdr
