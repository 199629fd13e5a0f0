#ifndef QBX_PLAYER_TEXTURE_CONTROLLER_H_INCLUDED
#define QBX_PLAYER_TEXTURE_CONTROLLER_H_INCLUDED

#include <cstdint>
#include <vector>

#include "S3DVertexComponentArrays.h"
#include "vector2d.h"

//! Jersey number and skin of one player scene, shown by rewriting the texture
//! coordinates of its skinned mesh: four number quads get digit cells, every
//! other vertex moves to the skin's quarter of the texture.
class PlayerTextureController
{
public:
    //! The corners of one number quad: (ua, va), (ub, va), (ub, vb), (ua, vb).
    struct Number
    {
        vdr::core::vector2df* corners[4] = {nullptr, nullptr, nullptr, nullptr};
    };

    //! A digit cell of the number texture.
    static constexpr float CELL_W = 25.0f / 512.0f;
    static constexpr float CELL_H = 45.0f / 512.0f;
    //! One skin step in u and in v.
    static constexpr float SKIN_DU = 0.5f;
    static constexpr float SKIN_DV = 233.0f / 512.0f;

    PlayerTextureController() = default;
    virtual ~PlayerTextureController();
    PlayerTextureController(const PlayerTextureController&) = delete;
    PlayerTextureController& operator=(const PlayerTextureController&) = delete;

    //! Takes over the stream's coordinates: copies them into the controller,
    //! points the stream at the copy and finds the number quads of the number
    //! table. A second mesh is bound in the same way; the earlier copies stay
    //! alive (their meshes still draw from them) and the controller serves the
    //! last. False for a stream that is not two floats per vertex (types 4 to 6).
    bool Init(uint32_t vertexCount, vdr::video::S3DVertexComponentArrays::STexCoordComponent& stream);

    //! Shows 0 to 99 (other numbers are clamped); nothing while inactive.
    void SetNumber(int number);
    //! Skins 0 to 3; the body coordinates move, the number quads stay.
    void SetSkin(int skin);
    void ShiftUV(float du, float dv);
    bool IsNumberTexel(const vdr::core::vector2df* entry) const;
    static bool AlmostEqualRelative2(float a, float b, float tolerance);

    bool IsActive() const { return m_active; }
    int GetSkin() const { return m_skin; }
    const vdr::core::vector2df* GetUV() const { return m_pUV; }
    int GetVertexCount() const { return m_vertexCount; }
    const Number& GetQuad(int i) const { return m_numbers[i]; }

private:
    //! The corners of the four number quads, (u[q][0], v[q][0]) to (u[q][1], v[q][1]).
    void FindQuads(const float (&u)[4][2], const float (&v)[4][2]);
    //! The walk over the coordinates behind FindQuads; true when a quad was
    //! found whole.
    bool WalkQuads(const float (&u)[4][2], const float (&v)[4][2]);
    //! Writes the corners that were found, from u0 to u1 and v 0 to h.
    static void SetQuad(Number& quad, float u0, float u1);
    void SetNumber(Number& quad, int digit);
    void SetUniqueNumberLeftPart(Number& quad, int digit);
    void SetUniqueNumberRightPart(Number& quad, int digit);

    Number m_numbers[4];
    bool m_active = false;
    vdr::core::vector2df* m_pUV = nullptr;
    int m_vertexCount = 0;
    int m_skin = 0;
    //! Copies of earlier meshes bound to this controller, kept for them.
    std::vector<vdr::core::vector2df*> m_earlierCopies;
};

#endif
