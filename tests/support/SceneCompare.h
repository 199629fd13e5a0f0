// Two scene trees compared through the engine's public node interface: the
// tree, each node's identity and transformations, its materials with their
// textures and, for mesh nodes, every buffer's indices and vertices. Each
// difference is a test failure naming the node's path.
#ifndef QBX_TESTS_SCENE_COMPARE_H_INCLUDED
#define QBX_TESTS_SCENE_COMPARE_H_INCLUDED

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "IMesh.h"
#include "IMeshBuffer.h"
#include "IMeshSceneNode.h"
#include "ISceneNode.h"
#include "ITexture.h"

namespace scene_compare
{

using namespace vdr;

// Walks a copied scene tree and its reference in step and records a test failure for each compared
// value that differs. expectSameTree checks a pair of nodes, hands their materials and mesh
// buffers to the helpers, then calls itself for the children, and the label passed down grows on
// the way. EXPECT checks let the comparison go on; ASSERT checks guard what the following lines
// rely on and leave only the function they stand in, so a mismatch inside one child does not stop
// its siblings. Floats must be equal exactly, with no tolerance: 0 and -0 pass, while a NaN fails
// even against a NaN.
inline void expectSameFloats(const f32* a, const f32* b, int n, const std::string& what)
{
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(a[i], b[i]) << what << " [" << i << "]";
}

inline void expectSameVector(const core::vector3df& a, const core::vector3df& b, const std::string& what)
{
    const f32 x[3] = {a.X, a.Y, a.Z}, y[3] = {b.X, b.Y, b.Z};
    expectSameFloats(x, y, 3, what);
}

inline void expectSameMaterial(const video::SMaterial& a, const video::SMaterial& b, const std::string& what)
{
    // This check can only say that the materials differ somewhere; the ones after it print the
    // type or the texture layer at fault.
    EXPECT_TRUE(a == b) << what;
    EXPECT_EQ(a.MaterialType, b.MaterialType) << what;
    for (u32 layer = 0; layer < video::MATERIAL_MAX_TEXTURES; ++layer) {
        const video::ITexture* ta = a.getTexture(layer);
        const video::ITexture* tb = b.getTexture(layer);
        // Compared by pointer: the copy must share the reference's texture objects, and the same
        // image loaded twice as two objects fails here. The names then show whether two different
        // objects at least carry the same name.
        EXPECT_EQ(ta, tb) << what << " texture " << layer;
        if (ta && tb) {
            EXPECT_STREQ(ta->getName().c_str(), tb->getName().c_str()) << what << " texture " << layer;
        }
    }
}

inline void expectSameBuffer(const scene::IMeshBuffer& a, const scene::IMeshBuffer& b, const std::string& what)
{
    EXPECT_EQ(a.getPrimitiveType(), b.getPrimitiveType()) << what;
    // The loop below indexes both buffers by one count, so unequal counts must end the function
    // first. The vertices are then not compared either.
    ASSERT_EQ(a.getIndexCount(), b.getIndexCount()) << what;
    for (u32 i = 0; i < a.getIndexCount(); ++i)
        EXPECT_EQ(a.getIndices()[i], b.getIndices()[i]) << what << " index " << i;
    ASSERT_EQ(a.getVertexCount(), b.getVertexCount()) << what;
    EXPECT_EQ(a.getVertexType(), b.getVertexType()) << what;
    for (u32 i = 0; i < a.getVertexCount(); ++i) {
        const std::string v = what + " vertex " + std::to_string(i);
        expectSameVector(a.getPosition(i), b.getPosition(i), v + " position");
        expectSameVector(a.getNormal(i), b.getNormal(i), v + " normal");
        // Only texture coordinate set 0 is compared.
        const core::vector2df& ta = a.getTCoords(i, 0);
        const core::vector2df& tb = b.getTCoords(i, 0);
        EXPECT_EQ(ta.X, tb.X) << v << " u";
        EXPECT_EQ(ta.Y, tb.Y) << v << " v";
    }
}

//! a (the copy) against b (the reference), recursively.
inline void expectSameTree(scene::ISceneNode* a, scene::ISceneNode* b, const std::string& path = "")
{
    ASSERT_NE(a, nullptr) << path;
    ASSERT_NE(b, nullptr) << path;
    // The label takes the reference's name, so it stays right for the reference when the names
    // differ. A root "level" with a child "door" gives "/level/door".
    const std::string at = path + "/" + b->getName();
    EXPECT_EQ(a->getType(), b->getType()) << at;
    EXPECT_STREQ(a->getName(), b->getName()) << at;
    EXPECT_STREQ(a->getUID(), b->getUID()) << at;
    EXPECT_STREQ(a->getScopeID(), b->getScopeID()) << at;
    EXPECT_EQ(a->getID(), b->getID()) << at;
    EXPECT_EQ(a->isVisible(), b->isVisible()) << at;
    EXPECT_EQ(a->getAutomaticCulling(), b->getAutomaticCulling()) << at;
    EXPECT_EQ(a->getRenderingLayer(), b->getRenderingLayer()) << at;
    EXPECT_EQ(a->getNodeFlags(), b->getNodeFlags()) << at;
    expectSameVector(a->getPosition(), b->getPosition(), at + " position");
    expectSameVector(a->getScale(), b->getScale(), at + " scale");
    EXPECT_TRUE(a->getRotation() == b->getRotation()) << at << " rotation";
    expectSameFloats(a->getRelativeTransformation().pointer(), b->getRelativeTransformation().pointer(), 16,
                     at + " relative");
    // No update is requested here, so both trees should be equally up to date before the call; a
    // node moved without a refresh can differ in this matrix alone.
    expectSameFloats(a->getAbsoluteTransformation().pointer(), b->getAbsoluteTransformation().pointer(), 16,
                     at + " absolute");
    expectSameVector(a->getBoundingBox().MinEdge, b->getBoundingBox().MinEdge, at + " box");
    expectSameVector(a->getBoundingBox().MaxEdge, b->getBoundingBox().MaxEdge, at + " box");

    ASSERT_EQ(a->getMaterialCount(), b->getMaterialCount()) << at;
    for (u32 i = 0; i < b->getMaterialCount(); ++i)
        expectSameMaterial(a->getMaterial(i), b->getMaterial(i), at + " material " + std::to_string(i));

    auto* meshA = dynamic_cast<scene::IMeshSceneNode*>(a);
    auto* meshB = dynamic_cast<scene::IMeshSceneNode*>(b);
    // Either both nodes are mesh nodes or neither is. Past this line a non-null meshB means a
    // non-null meshA, which the block below relies on when it uses meshA unchecked.
    ASSERT_EQ(meshA != nullptr, meshB != nullptr) << at;
    if (meshB && meshB->getMesh()) {
        ASSERT_NE(meshA->getMesh(), nullptr) << at;
        const scene::IMesh& ma = *meshA->getMesh();
        const scene::IMesh& mb = *meshB->getMesh();
        ASSERT_EQ(ma.getMeshBufferCount(), mb.getMeshBufferCount()) << at;
        for (u32 i = 0; i < mb.getMeshBufferCount(); ++i)
            expectSameBuffer(*ma.getMeshBuffer(i), *mb.getMeshBuffer(i), at + " buffer " + std::to_string(i));
    }

    // Children are gathered into vectors so they can be counted and paired by position. Order
    // therefore matters: "door, lamp" against "lamp, door" compares door with lamp and fails.
    std::vector<scene::ISceneNode*> ca, cb;
    for (scene::ISceneNode* c : a->getChildren())
        ca.push_back(c);
    for (scene::ISceneNode* c : b->getChildren())
        cb.push_back(c);
    ASSERT_EQ(ca.size(), cb.size()) << at;
    for (size_t i = 0; i < cb.size(); ++i)
        expectSameTree(ca[i], cb[i], at);
}

} // namespace scene_compare

#endif
