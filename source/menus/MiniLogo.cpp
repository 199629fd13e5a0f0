/*
 * Draws one animation frame set from a shared sprite slot at a movie clip's position.
 */
#include "MiniLogo.h"

#include "IVideoDriver.h"
#include "data/SpriteAnim.h"
#include "data/SpriteManager.h"
#include "kx_display.h"

namespace
{
const int SLOT_MINI_LOGOS = 5;
} // namespace

MiniLogo::MiniLogo()
{
    if (ASprite* sprite = SpriteManager::GetInstance()->Grab(SLOT_MINI_LOGOS)) {
        m_pAnim = new SpriteAnim(sprite);
        m_pAnim->SetAnim(0, false);
    }
}

MiniLogo::~MiniLogo()
{
    if (m_pAnim) {
        // The animation goes before the sprite it was built on, and the slot is dropped only if
        // the grab succeeded.
        delete m_pAnim;
        SpriteManager::GetInstance()->Drop(SLOT_MINI_LOGOS);
    }
}

void MiniLogo::Draw(vdr::video::IVideoDriver* driver, const kxswf::render_state& state, int anim)
{
    if (!m_pAnim || !driver || anim < 0)
        return;
    m_pAnim->SetAnim(anim, false);
    // Movie coordinates are twentieths of a pixel: tx 2000 gives 100 - 32 = 68.
    m_pAnim->SetPosition(state.m_world_matrix.tx / 20.0f - 32.0f, state.m_world_matrix.ty / 20.0f - 11.0f);
    driver->beginScene2D(true);
    m_pAnim->Draw();
    driver->endScene2D();
}
