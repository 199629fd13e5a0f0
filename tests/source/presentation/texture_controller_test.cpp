// Jersey numbers and skins: the number quads found in a mesh's texture
// coordinates, the digit cells they get, the skin shifts of the body.
#include <gtest/gtest.h>

#include <vector>

#include "data/Arrays.h"
#include "presentation/PlayerTextureController.h"

using vdr::core::vector2df;
using vdr::video::S3DVertexComponentArrays;

namespace
{
constexpr float W = PlayerTextureController::CELL_W;
constexpr float H = PlayerTextureController::CELL_H;

//! Number-table rectangles: row r spans u from 0.1 + 0.2 r to 0.2 + 0.2 r, v from 0.6 to 0.7.
struct TextureControllerFixture : public ::testing::Test
{
    TextureControllerFixture()
    {
        for (int r = 0; r < 4; ++r) {
            Structs::NumberTexels& row = Arrays::PlayerNumbersInfo::members[r];
            row.corner1.u = ua(r);
            row.corner1.v = 0.6f;
            row.corner3.u = ua(r) + 0.1f;
            row.corner3.v = 0.7f;
        }
        // Interleaved vertices (position, uv): two body vertices, then each
        // row's four corners in a scrambled order.
        vertices.push_back({0, 0.05f, 0.05f});
        vertices.push_back({0, 0.3f, 0.2f});
        for (int r = 0; r < 4; ++r) {
            vertices.push_back({0, ua(r) + 0.1f, 0.7f});
            vertices.push_back({0, ua(r), 0.6f});
            vertices.push_back({0, ua(r) + 0.1f, 0.6f});
            vertices.push_back({0, ua(r), 0.7f * 1.001f}); // within the relative tolerance
        }
        stream.set(S3DVertexComponentArrays::ECT_FLOAT, &vertices[0].u, sizeof(Vertex));
    }
    static float ua(int row) { return 0.1f + 0.2f * static_cast<float>(row); }

    struct Vertex
    {
        float x, u, v;
    };
    std::vector<Vertex> vertices;
    S3DVertexComponentArrays::STexCoordComponent stream{};
    PlayerTextureController controller;
};

//! The u span a quad shows.
std::pair<float, float> span(const PlayerTextureController::Number& q)
{
    return {q.corners[0]->X, q.corners[1]->X};
}

TEST_F(TextureControllerFixture, BindingCopiesTheCoordinatesAndFindsTheQuads)
{
    ASSERT_TRUE(controller.Init(static_cast<uint32_t>(vertices.size()), stream));
    EXPECT_TRUE(controller.IsActive());
    EXPECT_EQ(stream.Data, controller.GetUV());
    EXPECT_EQ(stream.Stride, 0u);
    EXPECT_EQ(controller.GetUV()[1], vector2df(0.3f, 0.2f));
    // Quad 0 comes from row 2: its corner (ua, va) is vertex 2 + 4 * 2 + 1.
    EXPECT_EQ(controller.GetQuad(0).corners[0], controller.GetUV() + 11);
    EXPECT_EQ(controller.GetQuad(2).corners[2], controller.GetUV() + 2);
}

TEST_F(TextureControllerFixture, NumbersShowTheirDigitCells)
{
    controller.Init(static_cast<uint32_t>(vertices.size()), stream);
    struct Case
    {
        int number;
        float left0, right0; // quads 0 and 2
        float left1, right1; // quads 1 and 3
    };
    const Case cases[] = {
        {7, 14.5f * W, 15.5f * W, 15.5f * W, 16.5f * W},
        {42, 9 * W, 10 * W, 5 * W, 6 * W},
        {10, 3 * W, 4 * W, 1 * W, 2 * W},
        {0, 0.5f * W, 1.5f * W, 1.5f * W, 2.5f * W},
        {123, 19 * W, 20 * W, 19 * W, 20 * W}, // clamped to 99
        {-4, 0.5f * W, 1.5f * W, 1.5f * W, 2.5f * W},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        controller.SetNumber(c.number);
        for (int q : {0, 2}) {
            EXPECT_FLOAT_EQ(span(controller.GetQuad(q)).first, c.left0);
            EXPECT_FLOAT_EQ(span(controller.GetQuad(q)).second, c.right0);
        }
        for (int q : {1, 3}) {
            EXPECT_FLOAT_EQ(span(controller.GetQuad(q)).first, c.left1);
            EXPECT_FLOAT_EQ(span(controller.GetQuad(q)).second, c.right1);
        }
        EXPECT_FLOAT_EQ(controller.GetQuad(0).corners[2]->Y, H);
        EXPECT_FLOAT_EQ(controller.GetQuad(0).corners[0]->Y, 0.0f);
    }
}

TEST_F(TextureControllerFixture, SkinsMoveTheBodyAndLeaveTheNumbers)
{
    controller.Init(static_cast<uint32_t>(vertices.size()), stream);
    controller.SetNumber(42);
    const vector2df corner = *controller.GetQuad(1).corners[0];
    controller.SetSkin(1);
    EXPECT_FLOAT_EQ(controller.GetUV()[0].X, 0.55f);
    controller.SetSkin(2);
    EXPECT_FLOAT_EQ(controller.GetUV()[0].X, 0.05f);
    EXPECT_FLOAT_EQ(controller.GetUV()[0].Y, 0.05f - 0.455078125f);
    controller.SetSkin(1);
    EXPECT_FLOAT_EQ(controller.GetUV()[0].X, 0.55f);
    EXPECT_FLOAT_EQ(controller.GetUV()[0].Y, 0.05f);
    EXPECT_EQ(*controller.GetQuad(1).corners[0], corner);
    controller.SetSkin(7);
    EXPECT_EQ(controller.GetSkin(), 1) << "a skin outside 0-3 is ignored";
}

TEST_F(TextureControllerFixture, PartlyMatchedQuadsSkipTheirMissingCorners)
{
    // Row 3 (quad 1) loses two corners; the other quads still activate the controller.
    vertices[2 + 12].u = 0.99f;
    vertices[2 + 13].v = 0.01f;
    controller.Init(static_cast<uint32_t>(vertices.size()), stream);
    ASSERT_TRUE(controller.IsActive());
    const PlayerTextureController::Number& q = controller.GetQuad(1);
    EXPECT_EQ(q.corners[0], nullptr);
    EXPECT_EQ(q.corners[2], nullptr);
    controller.SetNumber(42);
    EXPECT_FLOAT_EQ(q.corners[1]->X, 6 * W);
}

TEST_F(TextureControllerFixture, NoQuadsLeavesTheControllerInactive)
{
    for (int r = 0; r < 4; ++r)
        Arrays::PlayerNumbersInfo::members[r].corner1.u = 0.95f;
    controller.Init(static_cast<uint32_t>(vertices.size()), stream);
    EXPECT_FALSE(controller.IsActive());
    const std::vector<vector2df> before(controller.GetUV(), controller.GetUV() + vertices.size());
    controller.SetNumber(42);
    EXPECT_EQ(std::vector<vector2df>(controller.GetUV(), controller.GetUV() + vertices.size()), before);
}

TEST_F(TextureControllerFixture, ASecondMeshKeepsTheFirstCopyAlive)
{
    std::vector<Vertex> second = vertices;
    S3DVertexComponentArrays::STexCoordComponent stream2{};
    stream2.set(S3DVertexComponentArrays::ECT_FLOAT, &second[0].u, sizeof(Vertex));
    controller.Init(static_cast<uint32_t>(vertices.size()), stream);
    const vector2df* first = static_cast<const vector2df*>(stream.Data);
    controller.Init(static_cast<uint32_t>(second.size()), stream2);
    // The first mesh still draws from its copy (the sanitiser checks the read).
    EXPECT_FLOAT_EQ(first[1].X, 0.3f);
    EXPECT_NE(stream2.Data, stream.Data);
}

//! Vertex index of every corner of every quad, -1 where none was found.
std::vector<int> cornerIndices(const PlayerTextureController& c)
{
    std::vector<int> out;
    for (int q = 0; q < 4; ++q)
        for (const vector2df* corner : c.GetQuad(q).corners)
            out.push_back(corner ? static_cast<int>(corner - c.GetUV()) : -1);
    return out;
}

TEST_F(TextureControllerFixture, EveryBindingOfTheSameCoordinatesFindsWhatAFreshWalkFinds)
{
    // Bound once, numbered (which rewrites that controller's copy), then bound
    // again in a second controller: the same corners, at its own copy.
    controller.Init(static_cast<uint32_t>(vertices.size()), stream);
    const std::vector<int> first = cornerIndices(controller);
    controller.SetNumber(42);
    const auto bindAgain = [this](PlayerTextureController& c) {
        S3DVertexComponentArrays::STexCoordComponent s{};
        s.set(S3DVertexComponentArrays::ECT_FLOAT, &vertices[0].u, sizeof(Vertex));
        c.Init(static_cast<uint32_t>(vertices.size()), s);
        return cornerIndices(c);
    };
    PlayerTextureController again;
    EXPECT_EQ(bindAgain(again), first);
    EXPECT_TRUE(again.IsActive());
    again.SetNumber(42);
    for (int q = 0; q < 4; ++q)
        EXPECT_EQ(*again.GetQuad(q).corners[0], *controller.GetQuad(q).corners[0]);

    // The same count with other coordinates, or the same coordinates with
    // another table, is walked anew.
    vertices[2 + 12].u = 0.99f;
    PlayerTextureController moved;
    std::vector<int> expected = first;
    expected[1 * 4 + 2] = -1; // row 3 is quad 1; its corner (ub, vb) is gone
    EXPECT_EQ(bindAgain(moved), expected);
    vertices[2 + 12].u = ua(3) + 0.1f;
    for (int r = 0; r < 4; ++r)
        Arrays::PlayerNumbersInfo::members[r].corner1.u = 0.95f;
    // Only the corners on the table's far u are left (vertices 2 + 4 r + 2 and 2 + 4 r).
    std::vector<int> farOnly(16, -1);
    const int rows[4] = {2, 3, 0, 1};
    for (int q = 0; q < 4; ++q) {
        farOnly[q * 4 + 1] = 2 + 4 * rows[q] + 2;
        farOnly[q * 4 + 2] = 2 + 4 * rows[q];
    }
    PlayerTextureController noTable;
    EXPECT_EQ(bindAgain(noTable), farOnly);
    EXPECT_FALSE(noTable.IsActive());
}

TEST(TextureController, RefusesAQuantisedStream)
{
    int16_t raw[4] = {1, 2, 3, 4};
    S3DVertexComponentArrays::STexCoordComponent s{};
    s.set(S3DVertexComponentArrays::ECT_SHORT, raw, 4);
    PlayerTextureController c;
    EXPECT_FALSE(c.Init(2, s));
    EXPECT_EQ(s.Data, raw);
    EXPECT_TRUE(PlayerTextureController::AlmostEqualRelative2(100.0f, 100.9f, 0.01f));
    EXPECT_FALSE(PlayerTextureController::AlmostEqualRelative2(100.0f, 102.0f, 0.01f));
}
} // namespace
