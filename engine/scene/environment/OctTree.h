#ifndef VDR_OCT_TREE_H_INCLUDED
#define VDR_OCT_TREE_H_INCLUDED

#include <cmath>
#include <cstring>

#include "SViewFrustum.h"
#include "aabbox3d.h"
#include "vdrArray.h"

namespace vdr
{

//! Sorts the triangles of a static mesh, given as chunks (one per mesh
//! buffer), into a tree of boxes and answers which triangles lie in nodes
//! that are not wholly outside a view frustum. The answer for chunk i is
//! written into result i, a buffer allocated once at the chunk's index count.
//! Only vertex positions are read, so the three vertex records share the code.
//!
//! For the query, the tree is also laid out flat: the nodes in pre-order,
//! each with the index runs it holds in one buffer per chunk, where the runs
//! follow one another in pre-order, so that a subtree's triangles of a chunk
//! form one range. A node wholly inside the frustum hands over its subtree
//! with one copy per chunk, and the query never chases a node pointer.
template <class T>
class OctTree
{
public:
    struct SMeshChunk
    {
        SMeshChunk() : MaterialIndex(0) {}
        core::array<T> Vertices;
        //! A triangle list into Vertices.
        core::array<u16> Indices;
        s32 MaterialIndex;
    };

    struct SIndexChunk
    {
        SIndexChunk() : MaterialIndex(0) {}
        core::array<u16> Indices;
        s32 MaterialIndex;
    };

    struct SIndexResult
    {
        u16* Indices;
        s32 UsedCount;
        s32 Capacity;
    };

    //! Builds the whole tree; the chunks are read now only. Nodes holding at
    //! most minimalPolysPerNode indices (three per triangle) do not split.
    //! Incomplete trailing triangles and triangles naming a vertex past the
    //! chunk's vertices are left out.
    OctTree(const core::array<SMeshChunk>& meshes, s32 minimalPolysPerNode = 128)
        : Root(nullptr), Results(nullptr), ResultCount(meshes.size()), NodeTotal(0), Ordered(nullptr)
    {
        Results = new SIndexResult[ResultCount];
        core::array<SIndexChunk>* indexChunks = new core::array<SIndexChunk>();
        indexChunks->reallocate(ResultCount);
        for (u32 i = 0; i < ResultCount; ++i) {
            const SMeshChunk& chunk = meshes[i];
            Results[i].UsedCount = 0;
            Results[i].Capacity = static_cast<s32>(chunk.Indices.size());
            Results[i].Indices = new u16[chunk.Indices.size() ? chunk.Indices.size() : 1];

            indexChunks->push_back(SIndexChunk());
            SIndexChunk& entry = (*indexChunks)[i];
            entry.MaterialIndex = chunk.MaterialIndex;
            const u32 complete = chunk.Indices.size() - chunk.Indices.size() % 3;
            const u32 vertexCount = chunk.Vertices.size();
            bool allValid = complete == chunk.Indices.size();
            for (u32 k = 0; allValid && k < complete; ++k)
                allValid = chunk.Indices[k] < vertexCount;
            if (allValid) {
                entry.Indices = chunk.Indices;
            } else {
                entry.Indices.reallocate(complete);
                for (u32 k = 0; k < complete; k += 3)
                    if (chunk.Indices[k] < vertexCount && chunk.Indices[k + 1] < vertexCount &&
                        chunk.Indices[k + 2] < vertexCount) {
                        entry.Indices.push_back(chunk.Indices[k]);
                        entry.Indices.push_back(chunk.Indices[k + 1]);
                        entry.Indices.push_back(chunk.Indices[k + 2]);
                    }
            }
        }
        Ordered = new core::array<u16>[ResultCount ? ResultCount : 1];
        for (u32 i = 0; i < ResultCount; ++i)
            Ordered[i].reallocate((*indexChunks)[i].Indices.size());
        Root = new OctTreeNode(NodeTotal, 0, meshes, indexChunks, minimalPolysPerNode);
        layOut();
    }

    ~OctTree()
    {
        for (u32 i = 0; i < ResultCount; ++i)
            delete[] Results[i].Indices;
        delete[] Results;
        delete[] Ordered;
        delete Root;
    }

    OctTree(const OctTree&) = delete;
    OctTree& operator=(const OctTree&) = delete;

    //! Rewrites every result with the triangles of the nodes not wholly
    //! outside the frustum, given in the tree's own space, in pre-order.
    void collectVisibleIndices(const scene::SViewFrustum& frustum)
    {
        for (u32 i = 0; i < ResultCount; ++i)
            Results[i].UsedCount = 0;
        const SFlatNode* nodes = Flat.const_pointer();
        const u32 count = Flat.size() - 1; // the last entry only ends the runs
        for (u32 n = 0; n < count;) {
            const SFlatNode& node = nodes[n];
            const s32 where = classify(node.Box, frustum);
            if (where > 0) {
                n = node.SubtreeEnd;
            } else if (where < 0) {
                // Each box lies within its parent's: the whole subtree is
                // inside, and its triangles lie in one range per chunk.
                if (node.SubtreeEnd == n + 1)
                    copyRuns(node.RunFirst, nodes[n + 1].RunFirst);
                else
                    copySpans(node.SpanFirst, node.SpanFirst + node.SpanCount);
                n = node.SubtreeEnd;
            } else {
                copyRuns(node.RunFirst, nodes[n + 1].RunFirst);
                ++n;
            }
        }
    }

    //! Bytes the flat layout takes: the pre-order index buffers (which the
    //! nodes' lists view), the flat nodes and their runs and subtree ranges.
    u64 getLayoutBytes() const
    {
        u64 bytes = static_cast<u64>(Flat.allocated_size()) * sizeof(SFlatNode) +
                    static_cast<u64>(Runs.allocated_size() + Spans.allocated_size()) * sizeof(SRun) +
                    static_cast<u64>(ResultCount) * sizeof(core::array<u16>);
        for (u32 i = 0; i < ResultCount; ++i)
            bytes += static_cast<u64>(Ordered[i].allocated_size()) * sizeof(u16);
        return bytes;
    }

    SIndexResult* getResults() const { return Results; }
    u32 getResultCount() const { return ResultCount; }
    u32 getNodeTotal() const { return NodeTotal; }

    //! Appends the boxes of every node that overlaps the box, in pre-order.
    void getBoundingBoxes(const core::aabbox3df& box, core::array<const core::aabbox3df*>& outBoxes) const
    {
        Root->getBoundingBoxes(box, outBoxes);
    }

private:
    class OctTreeNode
    {
    public:
        //! Takes over the index chunks and builds the subtree depth first.
        OctTreeNode(u32& nodeCount, u32 currentDepth, const core::array<SMeshChunk>& allMeshes,
                    core::array<SIndexChunk>* indices, s32 minimalPolysPerNode)
            : IndexChunks(nullptr), Depth(currentDepth + 1)
        {
            ++nodeCount;
            for (OctTreeNode*& child : Children)
                child = nullptr;

            u32 first = 0;
            while (first < indices->size() && (*indices)[first].Indices.empty())
                ++first;
            if (first == indices->size()) {
                delete indices;
                return;
            }
            const SIndexChunk& start = (*indices)[first];
            Box.reset(allMeshes[first].Vertices[start.Indices[0]].Position);

            s64 totalPrimitives = 0;
            for (u32 i = 0; i < indices->size(); ++i) {
                const core::array<u16>& list = (*indices)[i].Indices;
                const core::array<T>& vertices = allMeshes[i].Vertices;
                totalPrimitives += list.size();
                for (u32 j = 0; j < list.size(); ++j)
                    Box.addInternalPoint(vertices[list[j]].Position);
            }

            if (totalPrimitives > minimalPolysPerNode && !Box.isEmpty()) {
                const core::vector3df middle = Box.getCenter();
                core::vector3df edges[8];
                Box.getEdges(edges);
                core::array<u16> keepIndices;

                for (u32 ch = 0; ch < 8; ++ch) {
                    core::aabbox3df accept(middle);
                    accept.addInternalPoint(edges[ch]);

                    core::array<SIndexChunk>* childList = new core::array<SIndexChunk>();
                    childList->reallocate(allMeshes.size());
                    bool added = false;
                    s64 moved = 0;
                    for (u32 i = 0; i < allMeshes.size(); ++i) {
                        childList->push_back(SIndexChunk());
                        SIndexChunk& target = (*childList)[i];
                        target.MaterialIndex = allMeshes[i].MaterialIndex;
                        core::array<u16>& list = (*indices)[i].Indices;
                        const core::array<T>& vertices = allMeshes[i].Vertices;
                        for (u32 t = 0; t + 2 < list.size(); t += 3) {
                            const u16 a = list[t], b = list[t + 1], c = list[t + 2];
                            if (accept.isPointInside(vertices[a].Position) &&
                                accept.isPointInside(vertices[b].Position) &&
                                accept.isPointInside(vertices[c].Position)) {
                                target.Indices.push_back(a);
                                target.Indices.push_back(b);
                                target.Indices.push_back(c);
                                added = true;
                                moved += 3;
                            } else {
                                keepIndices.push_back(a);
                                keepIndices.push_back(b);
                                keepIndices.push_back(c);
                            }
                        }
                        list.swap(keepIndices);
                        keepIndices.set_used(0);
                    }

                    // When the centre rounds onto a bound (a box a few ulps
                    // wide at large coordinates), a child can take every
                    // triangle with the very same box, again and again. Such
                    // a child is not built: its triangles stay here.
                    if (added && moved == totalPrimitives && sameBox(allMeshes, *childList)) {
                        for (u32 i = 0; i < allMeshes.size(); ++i)
                            (*indices)[i].Indices.swap((*childList)[i].Indices);
                        delete childList;
                        break;
                    }

                    if (added)
                        Children[ch] = new OctTreeNode(nodeCount, Depth, allMeshes, childList, minimalPolysPerNode);
                    else
                        delete childList;
                }
            }
            IndexChunks = indices;
        }

        ~OctTreeNode()
        {
            delete IndexChunks;
            for (OctTreeNode* child : Children)
                delete child;
        }

        OctTreeNode(const OctTreeNode&) = delete;
        OctTreeNode& operator=(const OctTreeNode&) = delete;

        void getBoundingBoxes(const core::aabbox3df& box, core::array<const core::aabbox3df*>& outBoxes) const
        {
            if (!Box.intersectsWithBox(box))
                return;
            outBoxes.push_back(&Box);
            for (const OctTreeNode* child : Children)
                if (child)
                    child->getBoundingBoxes(box, outBoxes);
        }

        const core::aabbox3df& getBox() const { return Box; }
        const core::array<SIndexChunk>* getIndexChunks() const { return IndexChunks; }
        const OctTreeNode* getChild(u32 k) const { return Children[k]; }
        u32 getDepth() const { return Depth; }

    private:
        //! Whether the tight box of the triangles in the list equals this
        //! node's box exactly.
        bool sameBox(const core::array<SMeshChunk>& allMeshes, const core::array<SIndexChunk>& list) const
        {
            bool started = false;
            core::aabbox3df box;
            for (u32 i = 0; i < list.size(); ++i)
                for (u32 j = 0; j < list[i].Indices.size(); ++j) {
                    const core::vector3df& p = allMeshes[i].Vertices[list[i].Indices[j]].Position;
                    if (!started)
                        box.reset(p);
                    else
                        box.addInternalPoint(p);
                    started = true;
                }
            return started && box.MinEdge.X == Box.MinEdge.X && box.MinEdge.Y == Box.MinEdge.Y &&
                   box.MinEdge.Z == Box.MinEdge.Z && box.MaxEdge.X == Box.MaxEdge.X && box.MaxEdge.Y == Box.MaxEdge.Y &&
                   box.MaxEdge.Z == Box.MaxEdge.Z;
        }

        core::aabbox3df Box;
        core::array<SIndexChunk>* IndexChunks;
        OctTreeNode* Children[8];
        u32 Depth;

        friend class OctTree;
    };

public:
    //! The root, for inspection.
    const OctTreeNode* getRoot() const { return Root; }

private:
    //! Triangles of one chunk in the pre-order buffer.
    struct SRun
    {
        const u16* Indices;
        u32 Chunk;
        u32 Count;
    };

    //! A node of the flat layout. Its own runs are Runs[RunFirst] up to the
    //! next node's RunFirst; its subtree is the nodes up to SubtreeEnd, and
    //! the ranges its triangles fill per chunk are Spans[SpanFirst] on
    //! (a leaf has none: its runs are its subtree).
    struct SFlatNode
    {
        core::aabbox3df Box;
        u32 SubtreeEnd;
        u32 RunFirst;
        u32 SpanFirst;
        u32 SpanCount;
    };

    //! 1 when the box lies more than 1e-6 beyond one plane (all eight corners
    //! outside it), -1 when it lies more than 1e-6 inside every plane, 0
    //! otherwise.
    static s32 classify(const core::aabbox3df& box, const scene::SViewFrustum& frustum)
    {
        const core::vector3df centre = box.getCenter();
        const core::vector3df half = box.MaxEdge - centre;
        bool inside = true;
        for (s32 p = 0; p < scene::SViewFrustum::VF_PLANE_COUNT; ++p) {
            const core::plane3df& plane = frustum.planes[p];
            // The nearest and the farthest corner along the normal.
            const f32 mid = plane.getDistanceTo(centre);
            const f32 reach = std::fabs(plane.Normal.X * half.X) + std::fabs(plane.Normal.Y * half.Y) +
                              std::fabs(plane.Normal.Z * half.Z);
            if (mid - reach > 1e-6f)
                return 1;
            if (mid + reach >= -1e-6f)
                inside = false;
        }
        return inside ? -1 : 0;
    }

    void copyRuns(u32 first, u32 end) { copy(Runs.const_pointer() + first, Runs.const_pointer() + end); }
    void copySpans(u32 first, u32 end) { copy(Spans.const_pointer() + first, Spans.const_pointer() + end); }

    void copy(const SRun* run, const SRun* end)
    {
        for (; run != end; ++run) {
            SIndexResult& r = Results[run->Chunk];
            std::memcpy(r.Indices + r.UsedCount, run->Indices, run->Count * sizeof(u16));
            r.UsedCount += static_cast<s32>(run->Count);
        }
    }

    //! Builds the flat layout from the nodes; the buffers are already
    //! allocated at their chunks' counts. The nodes' own lists then become
    //! views of their runs, so the triangles are held once.
    void layOut()
    {
        core::array<u32> starts, runBegins, spanBegins;
        core::array<core::array<u16>*> lists;
        Flat.reallocate(NodeTotal + 1);
        appendPreOrder(Root, starts, runBegins, spanBegins, lists);
        Flat.push_back(SFlatNode());
        Flat.getLast().RunFirst = Runs.size();
        Runs.reallocate(Runs.size());
        Spans.reallocate(Spans.size());
        // The buffers are complete: the runs take their addresses now.
        for (u32 i = 0; i < Runs.size(); ++i) {
            u16* at = Ordered[Runs[i].Chunk].pointer() + runBegins[i];
            Runs[i].Indices = at;
            lists[i]->set_pointer(at, Runs[i].Count, false, false);
        }
        for (u32 i = 0; i < Spans.size(); ++i)
            Spans[i].Indices = Ordered[Spans[i].Chunk].const_pointer() + spanBegins[i];
    }

    //! Appends the node and its subtree, with each run's offset into its
    //! buffer in runBegins and spanBegins and the node list it came from in
    //! lists. starts holds each chunk's fill where every node on the path
    //! from the root began.
    void appendPreOrder(OctTreeNode* node, core::array<u32>& starts, core::array<u32>& runBegins,
                        core::array<u32>& spanBegins, core::array<core::array<u16>*>& lists)
    {
        const u32 n = Flat.size();
        Flat.push_back(SFlatNode());
        Flat[n].Box = node->Box;
        Flat[n].RunFirst = Runs.size();
        const u32 level = starts.size();
        for (u32 i = 0; i < ResultCount; ++i)
            starts.push_back(Ordered[i].size());
        if (core::array<SIndexChunk>* chunks = node->IndexChunks)
            for (u32 i = 0; i < chunks->size(); ++i) {
                core::array<u16>& list = (*chunks)[i].Indices;
                if (list.empty()) {
                    // The split leaves room in lists it emptied: freed.
                    list.clear();
                    continue;
                }
                Runs.push_back(SRun{nullptr, i, list.size()});
                runBegins.push_back(Ordered[i].size());
                lists.push_back(&list);
                for (u32 k = 0; k < list.size(); ++k)
                    Ordered[i].push_back(list[k]);
            }
        bool leaf = true;
        for (OctTreeNode* child : node->Children)
            if (child) {
                appendPreOrder(child, starts, runBegins, spanBegins, lists);
                leaf = false;
            }
        Flat[n].SubtreeEnd = Flat.size();
        Flat[n].SpanFirst = Spans.size();
        Flat[n].SpanCount = 0;
        if (!leaf)
            for (u32 i = 0; i < ResultCount; ++i) {
                const u32 from = starts[level + i];
                if (Ordered[i].size() > from) {
                    Spans.push_back(SRun{nullptr, i, Ordered[i].size() - from});
                    spanBegins.push_back(from);
                    ++Flat[n].SpanCount;
                }
            }
        starts.set_used(level);
    }

    OctTreeNode* Root;
    SIndexResult* Results;
    u32 ResultCount;
    u32 NodeTotal;
    //! One buffer per chunk: every node's triangles of the chunk, in pre-order.
    core::array<u16>* Ordered;
    //! The nodes in pre-order, and one more entry that ends the last runs.
    core::array<SFlatNode> Flat;
    core::array<SRun> Runs;
    core::array<SRun> Spans;
};

} // namespace vdr

#endif
