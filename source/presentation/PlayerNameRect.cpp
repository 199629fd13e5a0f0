// The name label of a player lives on the screen, so its placement belongs to
// the presentation: the match camera's projection and the HUD's font.
#include "Camera.h"
#include "Hud.h"
#include "ICameraSceneNode.h"
#include "match/Player.h"
#include "SceneHelper.h"

void Player::UpdateNameRect()
{
    if (vdr::scene::ICameraSceneNode* camera = GetMatchCameraNode())
        camera->updateAbsolutePosition();
    const vdr::core::position2d<int> p = SceneHelper::GetScreenCoordinatesFrom3DPosition(m_vPosition);
    const Hud* hud = Hud::GetInstance();
    const int32_t width = hud->MeasurePlayerName(GetName());
    m_nameRect[0] = p.X - width / 2;
    m_nameRect[1] = p.Y;
    m_nameRect[2] = p.X + width / 2;
    m_nameRect[3] = p.Y + hud->GetPlayerNameFontHeight();
}

const int32_t* Player::GetNameRect()
{
    const int64_t area = (int64_t(m_nameRect[2]) - m_nameRect[0]) * (int64_t(m_nameRect[3]) - m_nameRect[1]);
    if (area <= 0)
        UpdateNameRect();
    return m_nameRect;
}
