#include "PlayerTextureController.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "Arrays.h"

using vdr::core::vector2df;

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
    for (int q = 0; q < 4; ++q) {
        const Structs::NumberTexels& row = Arrays::PlayerNumbersInfo::members[ROWS[q]];
        FindQuad(m_numbers[q], row.corner1.u, row.corner1.v, row.corner3.u, row.corner3.v);
    }
    return true;
}

bool PlayerTextureController::AlmostEqualRelative2(float a, float b, float tolerance)
{
    if (a == b)
        return true;
    const float larger = std::fabs(a) > std::fabs(b) ? a : b;
    return std::fabs((a - b) / larger) <= tolerance;
}

void PlayerTextureController::FindQuad(Number& quad, float ua, float va, float ub, float vb)
{
    const float cu[4] = {ua, ub, ub, ua};
    const float cv[4] = {va, va, vb, vb};
    int matches = 0;
    for (int i = 0; i < m_vertexCount; ++i) {
        vector2df& e = m_pUV[i];
        for (int c = 0; c < 4; ++c)
            if (AlmostEqualRelative2(e.X, cu[c], 0.01f) && AlmostEqualRelative2(e.Y, cv[c], 0.01f)) {
                quad.corners[c] = &e;
                ++matches;
            }
        if (matches >= 4) {
            m_active = true;
            return;
        }
    }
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
    for (int i = 0; i < m_vertexCount; ++i)
        if (!IsNumberTexel(&m_pUV[i])) {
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
