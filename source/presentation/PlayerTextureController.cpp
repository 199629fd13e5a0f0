#include "PlayerTextureController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "data/Arrays.h"

using vdr::core::vector2df;

namespace
{
//! The corners one walk found in one set of coordinates for one number
//! table. The player scenes of a match bind the same few meshes over and over
//! (every model of a body and level shares them), and the same coordinates
//! with the same table always give the same corners.
struct FoundQuads
{
    std::vector<vector2df> uv;
    float u[4][2];
    float v[4][2];
    int corners[4][4]; //!< vertex index, -1 where the corner was not found
    bool active;
};

//! The last walks, newest last; a handful covers every mesh of a match.
std::vector<FoundQuads>& foundQuads()
{
    static std::vector<FoundQuads> found;
    return found;
}
constexpr size_t FOUND_KEPT = 8;
} // namespace

PlayerTextureController::~PlayerTextureController()
{
    delete[] m_pUV;
    for (vector2df* copy : m_earlierCopies)
        delete[] copy;
}

bool PlayerTextureController::Init(uint32_t vertexCount,
                                   vdr::video::S3DVertexComponentArrays::STexCoordComponent& stream)
{
    // Types 4 to 6 are plain floats; the quantised ones would need rewriting in their own units.
    if (stream.Type < 4 || stream.Type > vdr::video::S3DVertexComponentArrays::ECT_FLOAT || !stream.Data)
        return false;
    const size_t stride = stream.Stride ? stream.Stride : sizeof(float) * 2;
    vector2df* copy = new vector2df[vertexCount ? vertexCount : 1];
    const uint8_t* src = static_cast<const uint8_t*>(stream.Data);
    for (uint32_t i = 0; i < vertexCount; ++i) {
        float uv[2];
        std::memcpy(uv, src + i * stride, sizeof(uv));
        copy[i] = vector2df(uv[0], uv[1]);
    }
    stream.Data = copy;
    stream.Stride = 0;
    if (m_pUV)
        m_earlierCopies.push_back(m_pUV);
    m_pUV = copy;
    m_vertexCount = static_cast<int>(vertexCount);
    for (Number& n : m_numbers)
        n = Number();

    // Quads 0 and 1 are the front's left and right parts, 2 and 3 the back's.
    static const int ROWS[4] = {2, 3, 0, 1};
    float u[4][2], v[4][2];
    for (int q = 0; q < 4; ++q) {
        const Structs::NumberTexels& row = Arrays::PlayerNumbersInfo::members[ROWS[q]];
        u[q][0] = row.corner1.u;
        u[q][1] = row.corner3.u;
        v[q][0] = row.corner1.v;
        v[q][1] = row.corner3.v;
    }
    FindQuads(u, v);
    return true;
}

bool PlayerTextureController::AlmostEqualRelative2(float a, float b, float tolerance)
{
    if (a == b)
        return true;
    const float larger = std::fabs(a) > std::fabs(b) ? a : b;
    return std::fabs((a - b) / larger) <= tolerance;
}

void PlayerTextureController::FindQuads(const float (&u)[4][2], const float (&v)[4][2])
{
    const size_t count = m_vertexCount > 0 ? static_cast<size_t>(m_vertexCount) : 0;
    std::vector<FoundQuads>& found = foundQuads();
    for (const FoundQuads& f : found) {
        if (f.uv.size() != count || std::memcmp(f.u, u, sizeof f.u) != 0 || std::memcmp(f.v, v, sizeof f.v) != 0 ||
            (count && std::memcmp(f.uv.data(), m_pUV, count * sizeof(vector2df)) != 0))
            continue;
        for (int q = 0; q < 4; ++q)
            for (int c = 0; c < 4; ++c)
                m_numbers[q].corners[c] = f.corners[q][c] >= 0 ? m_pUV + f.corners[q][c] : nullptr;
        if (f.active)
            m_active = true;
        return;
    }

    const bool active = WalkQuads(u, v);
    if (active)
        m_active = true;
    if (found.size() >= FOUND_KEPT)
        found.erase(found.begin());
    FoundQuads f;
    f.uv.assign(m_pUV, m_pUV + count);
    std::memcpy(f.u, u, sizeof f.u);
    std::memcpy(f.v, v, sizeof f.v);
    for (int q = 0; q < 4; ++q)
        for (int c = 0; c < 4; ++c)
            f.corners[q][c] = m_numbers[q].corners[c] ? static_cast<int>(m_numbers[q].corners[c] - m_pUV) : -1;
    f.active = active;
    found.push_back(std::move(f));
}

bool PlayerTextureController::WalkQuads(const float (&u)[4][2], const float (&v)[4][2])
{
    // One walk over the coordinates for all four quads. Each quad takes the
    // vertices in order until its corners have matched four times, as if it
    // were searched alone; corner c lies at (u[c == 1 || c == 2], v[c >= 2]).
    // Values twice the tolerance apart are told without a division.
    const auto near = [](float a, float b) {
        if (std::fabs(a - b) > 0.02f * std::max(std::fabs(a), std::fabs(b)))
            return false;
        return AlmostEqualRelative2(a, b, 0.01f);
    };
    int matches[4] = {0, 0, 0, 0};
    int open = 4;
    bool active = false;
    for (int i = 0; i < m_vertexCount && open > 0; ++i) {
        vector2df& e = m_pUV[i];
        for (int q = 0; q < 4; ++q) {
            if (matches[q] >= 4)
                continue;
            const bool onU[2] = {near(e.X, u[q][0]), near(e.X, u[q][1])};
            if (!onU[0] && !onU[1])
                continue;
            const bool onV[2] = {near(e.Y, v[q][0]), near(e.Y, v[q][1])};
            static const int CORNER_U[4] = {0, 1, 1, 0};
            static const int CORNER_V[4] = {0, 0, 1, 1};
            for (int c = 0; c < 4; ++c)
                if (onU[CORNER_U[c]] && onV[CORNER_V[c]]) {
                    m_numbers[q].corners[c] = &e;
                    ++matches[q];
                }
            if (matches[q] >= 4) {
                active = true;
                --open;
            }
        }
    }
    return active;
}

void PlayerTextureController::SetQuad(Number& quad, float u0, float u1)
{
    const vector2df corners[4] = {{u0, 0}, {u1, 0}, {u1, CELL_H}, {u0, CELL_H}};
    // A quad found only in part keeps its missing corners missing.
    for (int c = 0; c < 4; ++c)
        if (quad.corners[c])
            *quad.corners[c] = corners[c];
}

void PlayerTextureController::SetNumber(Number& quad, int digit)
{
    SetQuad(quad, (2 * digit + 1) * CELL_W, (2 * digit + 2) * CELL_W);
}

void PlayerTextureController::SetUniqueNumberLeftPart(Number& quad, int digit)
{
    SetQuad(quad, (2 * digit + 1) * CELL_W - CELL_W / 2, (2 * digit + 2) * CELL_W - CELL_W / 2);
}

void PlayerTextureController::SetUniqueNumberRightPart(Number& quad, int digit)
{
    SetQuad(quad, (2 * digit + 2) * CELL_W - CELL_W / 2, (2 * digit + 2) * CELL_W + CELL_W / 2);
}

void PlayerTextureController::SetNumber(int number)
{
    if (!m_active)
        return;
    // The texture has cells for single digits only.
    if (number < 0)
        number = 0;
    if (number > 99)
        number = 99;
    if (number < 10) {
        SetUniqueNumberLeftPart(m_numbers[0], number);
        SetUniqueNumberLeftPart(m_numbers[2], number);
        SetUniqueNumberRightPart(m_numbers[1], number);
        SetUniqueNumberRightPart(m_numbers[3], number);
    } else {
        SetNumber(m_numbers[0], number / 10);
        SetNumber(m_numbers[2], number / 10);
        SetNumber(m_numbers[1], number % 10);
        SetNumber(m_numbers[3], number % 10);
    }
}

bool PlayerTextureController::IsNumberTexel(const vector2df* entry) const
{
    for (const Number& n : m_numbers)
        for (const vector2df* c : n.corners)
            if (c && c == entry)
                return true;
    return false;
}

void PlayerTextureController::ShiftUV(float du, float dv)
{
    // The number corners marked once, rather than looked up for every vertex.
    std::vector<bool> number(static_cast<size_t>(m_vertexCount > 0 ? m_vertexCount : 0), false);
    for (const Number& n : m_numbers)
        for (const vector2df* c : n.corners)
            if (c && c >= m_pUV && c < m_pUV + m_vertexCount)
                number[static_cast<size_t>(c - m_pUV)] = true;
    for (int i = 0; i < m_vertexCount; ++i)
        if (!number[static_cast<size_t>(i)]) {
            m_pUV[i].X += du;
            m_pUV[i].Y += dv;
        }
}

void PlayerTextureController::SetSkin(int skin)
{
    // Steps (u, v) from one skin to another; the texture holds four skins two by two.
    static const int displacementMap[4][4][2] = {
        {{0, 0}, {1, 0}, {0, -1}, {1, -1}},
        {{-1, 0}, {0, 0}, {-1, -1}, {0, -1}},
        {{0, 1}, {1, 1}, {0, 0}, {1, 0}},
        {{-1, 1}, {0, 1}, {-1, 0}, {0, 0}},
    };
    if (skin < 0 || skin > 3)
        return;
    const int* step = displacementMap[m_skin][skin];
    ShiftUV(static_cast<float>(step[0]) * SKIN_DU, static_cast<float>(step[1]) * SKIN_DV);
    m_skin = skin;
}
