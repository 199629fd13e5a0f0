/*
 * Draws a sprite animation at a screen anchor and tests touches against the same rectangle. Each
 * update advances the animation and rebuilds m_boundingRect from the anchor, the extent of the
 * animation's first frame, the alignment, the scale and the clamp area. Drawing and hit tests only
 * read that rectangle, so a changed position or alignment takes effect with the next update, and a
 * new icon needs one before its first use. SpriteIconTarget takes its anchor from a projected
 * field position instead.
 */
#include "SpriteIcon.h"

#include "data/ASprite.h"
#include "SceneHelper.h"
#include "match/ITargetable.h"
#include "vdrTypes.h"

using vdr::core::position2d;
using vdr::core::sat_cast;

// An anim of -1 means no animation; the frame rectangle then stays empty.
SpriteIcon::SpriteIcon(ASprite* sprite, const position2d<int>& pos, int anim)
    : SpriteAnim(sprite), m_pSprite(sprite), m_pos(pos)
{
    if (anim != -1)
        takeFrameRect(anim);
    SpriteAnim::SetAnim(anim, static_cast<int32_t>(0));
}

// Only frame 0 is measured, so the touch area does not jump while the animation plays.
void SpriteIcon::takeFrameRect(int anim)
{
    if (!m_pSprite)
        return;
    SpriteRect r = m_pSprite->GetAnimFrameBoundingRect(anim, 0);
    // A frame that paints nothing (or an animation the sheet lacks) has no
    // extent: it counts as a point at the anchor.
    if (r.left > r.right || r.top > r.bottom)
        r = SpriteRect();
    m_frameRect.left = r.left;
    m_frameRect.top = r.top;
    m_frameRect.right = r.right;
    m_frameRect.bottom = r.bottom;
}

void SpriteIcon::setAnimID(int anim, bool loop, bool force)
{
    // Compared before SetAnim changes m_anim. The same animation restarts only with force; a
    // different one is set in either case.
    const bool differs = anim != m_anim;
    if (differs && anim != -1)
        takeFrameRect(anim);
    if (force || differs)
        SpriteAnim::SetAnim(anim, loop);
}

void SpriteIcon::Update(int32_t dt)
{
    updateIcon(dt);
}

void SpriteIcon::updateIcon(int32_t dt)
{
    SpriteAnim::Update(dt);
    if (m_useScalable && m_pScalable)
        m_scale = m_pScalable->m_scale;
    UpdateBoundingRect();
}

void SpriteIcon::Draw()
{
    if (!m_visible)
        return;
    const int32_t aframe = GetCurrentAFrame();
    if (aframe == -1)
        return;
    m_pSprite->PaintAFrame(m_anim, aframe, m_boundingRect.left, m_boundingRect.top, 0, m_scale, m_alpha);
}

namespace
{
//! Moves both edges of one axis.
void shift(int32_t& lo, int32_t& hi, int32_t by)
{
    lo += by;
    hi += by;
}

//! Shrinks one axis towards its anchor by s pixels.
void shrink(int32_t& lo, int32_t& hi, int align, int32_t s)
{
    if (align == 1) {
        hi -= s;
    } else if (align == 2) {
        lo += s;
    } else {
        hi -= s / 2;
        lo += (s + 1) / 2;
    }
}
} // namespace

void SpriteIcon::UpdateBoundingRect()
{
    // Without an animation the old rectangle stays, but hitTestable keeps the touch tests from
    // using it.
    if (m_anim == -1)
        return;
    IconRect r;
    r.left = m_pos.X + m_frameRect.left;
    r.top = m_pos.Y + m_frameRect.top;
    r.right = m_pos.X + m_frameRect.right;
    r.bottom = m_pos.Y + m_frameRect.bottom;

    // ALIGN_NONE, 5, splits into 1 and 1, so scaling below still keeps the left and top edges. The
    // default 0 centres both axes.
    const int h = m_align & 3;
    const int v = (m_align >> 2) & 3;
    if (m_align != ALIGN_NONE) {
        // With the anchor at 100 and a frame from 0 to 40, right alignment gives 60 to 100 and
        // centring gives 80 to 120.
        if (h == 2)
            shift(r.left, r.right, -(r.right - r.left));
        else if (h != 1)
            shift(r.left, r.right, (r.left - r.right) / 2);
        if (v == 2)
            shift(r.top, r.bottom, -(r.bottom - r.top));
        else if (v != 1)
            shift(r.top, r.bottom, (r.top - r.bottom) / 2);
    }

    // Scaling comes after alignment, so the aligned edge or centre holds: a centred 80 to 120 at
    // scale 0.5 becomes 90 to 110.
    if (m_scale != 1.0f) {
        const float k = 1.0f - m_scale;
        shrink(r.left, r.right, h, sat_cast<int32_t>(k * static_cast<float>(r.right - r.left)));
        shrink(r.top, r.bottom, v, sat_cast<int32_t>(k * static_cast<float>(r.bottom - r.top)));
    }

    if (m_clamp) {
        const IconRect& c = m_clampRect;
        // A rectangle larger than the area on either axis is not clamped at all. One that fits is
        // moved, not cut: 460 to 500 in an area ending at 480 becomes 440 to 480.
        if (r.right - r.left <= c.right - c.left && r.bottom - r.top <= c.bottom - c.top) {
            if (r.right > c.right)
                shift(r.left, r.right, c.right - r.right);
            if (r.bottom > c.bottom)
                shift(r.top, r.bottom, c.bottom - r.bottom);
            if (r.left < c.left)
                shift(r.left, r.right, c.left - r.left);
            if (r.top < c.top)
                shift(r.top, r.bottom, c.top - r.top);
        }
    }
    m_boundingRect = r;
}

bool SpriteIcon::isPointInside(position2d<int> p) const
{
    const IconRect& r = m_boundingRect;
    // All four edges belong to the rectangle.
    return hitTestable() && r.left <= p.X && p.X <= r.right && r.top <= p.Y && p.Y <= r.bottom;
}

int64_t SpriteIcon::centreDistanceSQ(position2d<int> p) const
{
    const IconRect& r = m_boundingRect;
    // Widened before the addition, so the sum of two large edges cannot overflow 32 bits.
    const int64_t dx = (static_cast<int64_t>(r.left) + r.right) / 2 - p.X;
    const int64_t dy = (static_cast<int64_t>(r.top) + r.bottom) / 2 - p.Y;
    return dx * dx + dy * dy;
}

float SpriteIcon::getDistanceSQ(position2d<int> p) const
{
    if (!hitTestable())
        return -1.0f;
    return static_cast<float>(centreDistanceSQ(p));
}

bool SpriteIcon::isPointInsideAsCercle(position2d<int> p, int margin) const
{
    if (!hitTestable())
        return false;
    // The circle's radius is half the height plus the margin: height 40 and margin 10 give 30.
    // With a margin below 1 the point must also lie inside the rectangle.
    const float radius =
        static_cast<float>(margin) + static_cast<float>(m_boundingRect.bottom - m_boundingRect.top) * 0.5f;
    const bool near = static_cast<float>(centreDistanceSQ(p)) < radius * radius;
    if (margin >= 1)
        return near;
    return isPointInside(p) && near;
}

// --- SpriteIconTarget ---

SpriteIconTarget::SpriteIconTarget(ASprite* sprite, int anim, const ITargetable* target,
                                   const vdr::core::vector3d<float>& offset)
    : SpriteIcon(sprite, position2d<int>(0, 0), anim), m_offset(offset), m_pTarget(target)
{}

void SpriteIconTarget::Update(int32_t dt)
{
    if (!m_visible || !m_pTarget)
        return;
    // When the target has no position the icon keeps its last place and goes on animating.
    if (const vdr::core::vector3d<float>* at = m_pTarget->GetPosition())
        m_pos = SceneHelper::GetScreenCoordinatesFrom3DPosition(*at + m_offset);
    updateIcon(dt);
}

void SpriteIconTarget::Draw()
{
    if (m_pTarget)
        SpriteIcon::Draw();
}
