/*
 * Builds levels of a single patch in memory and checks the three ways CQ3LevelMesh turns a patch
 * face into triangles, plus the conversion of one file vertex. patchLevel writes the bytes,
 * PatchFixture loads them and holds the mesh together with an empty buffer, and the tests call a
 * createCurvedSurface variant by face index and inspect that buffer. Control points have
 * fractional coordinates, so the snapping to whole units shows. Expected positions are computed
 * apart from the mesh code, with Bernstein polynomials.
 */
#include "quake3/CQ3LevelMesh.h"

#include "LevelFileWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace vdr;
using namespace vdr::scene;
using namespace q3test;

namespace
{

//! One patch face of w x h control points from vertex first on, over a
//! vertex lump of vertexCount points on a wavy grid with fractional coordinates.
std::string patchLevel(s32 w, s32 h, s32 first, u32 vertexCount, u8 shade)
{
    std::string vertices;
    for (u32 i = 0; i < vertexCount; ++i) {
        // Fractional steps and offsets keep the points off whole units. Seven points make a row
        // here, whatever width the patch itself has.
        const f32 x = (i % 7) * 37.3f + (std::rand() % 100) * 0.37f;
        const f32 y = (i / 7) * 29.1f - (std::rand() % 100) * 0.21f;
        const f32 z = std::sin(i * 0.7f) * 40.f + 0.25f;
        for (f32 f : {x, y, z, 0.1f * i, 0.2f, 0.5f, 0.5f, 0.f, 0.f, 1.f})
            putF32(vertices, f);
        vertices.append(4, static_cast<char>(shade));
    }
    std::vector<std::string> lumps(17);
    lumps[kVertices] = vertices;
    // The product is taken unsigned because the 65537 x 65537 case would overflow a signed int;
    // unsigned it wraps to 131073.
    lumps[kFaces] =
        faceRecord(0, 2, first, static_cast<s32>(static_cast<u32>(w) * static_cast<u32>(h)), 0, 0, -1, w, h);
    return levelFile(lumps);
}

// One loaded patch level and an output buffer; the destructor drops both. A vertexCount of 0
// stands for exactly w * h points, so a test that wants a lump of another size passes its own
// count.
struct PatchFixture
{
    PatchFixture(s32 w, s32 h, s32 first = 0, u32 vertexCount = 0, u8 shade = 255) : mesh(new CQ3LevelMesh())
    {
        // A fixed seed gives each fixture of the same size the same control points.
        std::srand(7);
        const std::string bytes = patchLevel(w, h, first, vertexCount ? vertexCount : static_cast<u32>(w * h), shade);
        io::IReadFile* file = io::createMemoryReadFile(bytes.data(), static_cast<s32>(bytes.size()), "p.bsp", false);
        loaded = mesh->loadFile(file);
        file->drop();
    }
    ~PatchFixture()
    {
        buffer->drop();
        mesh->drop();
    }
    CQ3LevelMesh* mesh;
    CMeshBuffer<video::S3DVertex2TCoords>* buffer = new CMeshBuffer<video::S3DVertex2TCoords>();
    bool loaded;
};

// Weight of control point k (0 to 2) in a quadratic Bezier curve at t. At t = 0.5 the weights are
// 0.25, 0.5 and 0.25; they add up to 1 for every t.
f64 bernstein(u32 k, f64 t)
{
    return k == 0 ? (1 - t) * (1 - t) : (k == 1 ? 2 * t * (1 - t) : t * t);
}

} // namespace

TEST(Quake3BezierPatch, CountsAndClosedFormPositions)
{
    // A patch splits into (w - 1) / 2 by (h - 1) / 2 pieces, in whole division. Level 8 gives a
    // piece 9 x 9 = 81 vertices and 8 x 8 x 6 = 384 indices, so 5 x 5 makes four pieces: 324 and
    // 1536. The 4 x 3 case leaves its last column unused and matches 3 x 3.
    struct Case
    {
        s32 w, h;
        u32 vertices, indices;
    } cases[] = {{3, 3, 81, 384}, {5, 3, 162, 768}, {5, 5, 324, 1536}, {4, 3, 81, 384}};
    for (const Case& c : cases) {
        PatchFixture f(c.w, c.h);
        ASSERT_TRUE(f.loaded);
        ASSERT_TRUE(f.mesh->createCurvedSurface2(f.buffer, 0, 8, true));
        EXPECT_EQ(f.buffer->getVertexCount(), c.vertices) << c.w << "x" << c.h;
        ASSERT_EQ(f.buffer->getIndexCount(), c.indices) << c.w << "x" << c.h;
        for (u32 i = 0; i < f.buffer->getIndexCount(); ++i)
            ASSERT_LT(f.buffer->Indices[i], f.buffer->getVertexCount());

        // Pieces in order, each (L+1)^2 vertices with vertex (i, j) at i*(L+1)+j.
        const auto& grid = f.mesh->getVertices();
        // Runs on across the pieces, since they follow one another in the buffer.
        u32 v = 0;
        for (s32 r = 0; r < (c.h - 1) / 2; ++r)
            for (s32 col = 0; col < (c.w - 1) / 2; ++col)
                for (u32 i = 0; i <= 8; ++i)
                    for (u32 j = 0; j <= 8; ++j, ++v) {
                        f64 expected[3] = {0, 0, 0};
                        for (u32 a = 0; a < 3; ++a)
                            for (u32 b = 0; b < 3; ++b) {
                                // Neighbouring pieces share a line of control points: with w = 5,
                                // piece 1 starts at column 2, the last column of piece 0.
                                const tBSPVertex& p = grid[(2 * r + a) * c.w + 2 * col + b];
                                const f64 weight = bernstein(a, i / 8.0) * bernstein(b, j / 8.0);
                                expected[0] += weight * p.vPosition[0];
                                // The file's Z is the height and becomes Y; its Y becomes Z.
                                expected[1] += weight * p.vPosition[2];
                                expected[2] += weight * p.vPosition[1];
                            }
                        const core::vector3df& got = f.buffer->Vertices[v].Position;
                        // Rounding to the nearest whole unit moves a coordinate by at most 0.5.
                        EXPECT_LE(std::fabs(got.X - expected[0]), 0.5) << v;
                        EXPECT_LE(std::fabs(got.Y - expected[1]), 0.5) << v;
                        EXPECT_LE(std::fabs(got.Z - expected[2]), 0.5) << v;
                        EXPECT_EQ(got.X, std::floor(got.X));
                    }
    }
}

TEST(Quake3BezierPatch, AppendsAfterExistingVerticesAndKeepsColours)
{
    PatchFixture f(3, 3, 0, 0, 16);
    ASSERT_TRUE(f.mesh->createCurvedSurface2(f.buffer, 0, 8, true));
    ASSERT_TRUE(f.mesh->createCurvedSurface2(f.buffer, 0, 8, false));
    ASSERT_EQ(f.buffer->getVertexCount(), 162u);
    // The second call has to add the 81 vertices already present to its indices, so its first
    // index, at place 384, is 81 and not 0.
    EXPECT_EQ(f.buffer->Indices[384], 81);
    // Four times a shade of 16 is 64 per channel; without the flag white.
    const video::SColor shaded = f.buffer->Vertices[40].Color;
    // Alpha is scaled like the colours. Vertex 40 is the middle of the first copy (4 * 9 + 4), and
    // 121 is the same point 81 vertices later. Blending may cost one step of rounding.
    for (u32 channel : {shaded.getAlpha(), shaded.getRed(), shaded.getGreen(), shaded.getBlue()})
        EXPECT_NEAR(channel, 64u, 1u);
    EXPECT_EQ(f.buffer->Vertices[121].Color, video::SColor(255, 255, 255, 255));
}

TEST(Quake3BezierPatch, BadPatchesAddNothing)
{
    // The first three have no full 3 x 3 piece and succeed with nothing added. The others must
    // fail: nine points from vertex 1 run past a lump of nine, -1 lies before it, 65537 x 65537
    // needs more points than exist even when the product wraps, and 810 * 81 = 65610 vertices
    // exceed the 65536 that 16-bit indices reach.
    struct Case
    {
        s32 w, h, first;
        u32 vertexCount;
        bool accepted;
    } cases[] = {
        {2, 3, 0, 0, true},   {3, 1, 0, 0, true},          {0, 0, 0, 1, true},        {3, 3, 1, 9, false},
        {3, 3, -1, 9, false}, {65537, 65537, 0, 9, false}, {1621, 3, 0, 4863, false}, // 810 pieces of 81 vertices
                                                                                      // overflow 16-bit indices
    };
    for (const Case& c : cases) {
        PatchFixture f(c.w, c.h, c.first, c.vertexCount);
        ASSERT_TRUE(f.loaded);
        EXPECT_EQ(f.mesh->createCurvedSurface2(f.buffer, 0, 8, true), c.accepted) << c.w << "x" << c.h;
        EXPECT_EQ(f.buffer->getVertexCount(), 0u);
        EXPECT_EQ(f.buffer->getIndexCount(), 0u);
    }
    PatchFixture f(3, 3);
    // Face 1 is past the single face, and a level of 0 has no steps to divide a piece into.
    EXPECT_FALSE(f.mesh->createCurvedSurface2(f.buffer, 1, 8, true));
    EXPECT_FALSE(f.mesh->createCurvedSurface2(f.buffer, 0, 0, true));
}

TEST(Quake3BezierPatch, ThirdsAndControlGridSteps)
{
    // In thirds, a piece is 3 x 3 cells with four vertices of their own, 36 together. The control
    // grid has w * h shared vertices and (w - 1) * (h - 1) * 6 indices: 4 x 3 gives 12 and 36, and
    // 2 x 3, too narrow for a piece, still gives 6 and 12.
    struct Case
    {
        s32 w, h;
        u32 thirdsVertices, gridVertices, gridIndices;
    } cases[] = {{3, 3, 36, 9, 24}, {5, 3, 72, 15, 48}, {4, 3, 36, 12, 36}, {2, 3, 0, 6, 12}, {3, 1, 0, 3, 0}};
    for (const Case& c : cases) {
        PatchFixture thirds(c.w, c.h);
        ASSERT_TRUE(thirds.mesh->createCurvedSurface(thirds.buffer, 0));
        EXPECT_EQ(thirds.buffer->getVertexCount(), c.thirdsVertices) << c.w << "x" << c.h;
        EXPECT_EQ(thirds.buffer->getIndexCount(), c.thirdsVertices / 4 * 6) << c.w << "x" << c.h;

        PatchFixture grid(c.w, c.h, 0, 0, 100);
        ASSERT_TRUE(grid.mesh->createCurvedSurface3(grid.buffer, 0, 0, true));
        EXPECT_EQ(grid.buffer->getVertexCount(), c.gridVertices) << c.w << "x" << c.h;
        EXPECT_EQ(grid.buffer->getIndexCount(), c.gridIndices) << c.w << "x" << c.h;
        for (u32 i = 0; i < grid.buffer->getIndexCount(); ++i)
            ASSERT_LT(grid.buffer->Indices[i], grid.buffer->getVertexCount());
    }

    // The thirds' corners are the grid's corners, snapped; the grid step
    // converts each control point on its own (colour times four, capped).
    PatchFixture f(3, 3, 0, 0, 100);
    ASSERT_TRUE(f.mesh->createCurvedSurface(f.buffer, 0));
    const tBSPVertex& first = f.mesh->getVertices()[0];
    EXPECT_EQ(f.buffer->Vertices[0].Position,
              core::vector3df(std::floor(first.vPosition[0] + 0.5f), std::floor(first.vPosition[2] + 0.5f),
                              std::floor(first.vPosition[1] + 0.5f)));
    EXPECT_EQ(f.buffer->Vertices[0].Color, video::SColor(255, 255, 255, 255));
    PatchFixture g(3, 3, 0, 0, 50);
    ASSERT_TRUE(g.mesh->createCurvedSurface3(g.buffer, 0, 0, true));
    EXPECT_EQ(g.buffer->Vertices[4].Color, video::SColor(200, 200, 200, 200));
    // Zero width beside the largest height: the call must succeed and add nothing.
    PatchFixture empty(0, 0x7FFFFFFF, 0, 1);
    EXPECT_TRUE(empty.mesh->createCurvedSurface3(empty.buffer, 0, 0, true));
    EXPECT_EQ(empty.buffer->getVertexCount(), 0u);
    EXPECT_FALSE(g.mesh->createCurvedSurface(g.buffer, 3));
    EXPECT_FALSE(g.mesh->createCurvedSurface3(g.buffer, -1, 0, true));
}

TEST(Quake3BezierPatch, FileVertexConversionSwapsAndSnaps)
{
    // Position, texture and lightmap coordinates, normal, then RGBA bytes. The -3.5 becomes -3
    // because halves round upwards, and the normal of length 2 comes out with length 1. Red 100 *
    // 4 is capped at 255, while green gives 200 and blue 40.
    tBSPVertex source = {{10.4f, 20.6f, -3.5f}, {0.25f, 0.5f}, {0.125f, 1.f}, {0.f, 0.f, 2.f}, {100, 50, 10, 255}};
    video::S3DVertex2TCoords v;
    CQ3LevelMesh::copy(&v, &source, true);
    EXPECT_EQ(v.Position, core::vector3df(10.f, -3.f, 21.f));
    EXPECT_EQ(v.Normal, core::vector3df(0.f, 1.f, 0.f));
    EXPECT_EQ(v.Color, video::SColor(255, 255, 200, 40));
    EXPECT_EQ(v.TCoords2, core::vector2df(0.125f, 1.f));
    CQ3LevelMesh::copy(&v, &source, false);
    EXPECT_EQ(v.Color, video::SColor(255, 255, 255, 255));
}
