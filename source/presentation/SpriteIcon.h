#ifndef QBX_SPRITE_ICON_H_INCLUDED
#define QBX_SPRITE_ICON_H_INCLUDED

#include <cstdint>

#include "match/Scalable.h"
#include "data/SpriteAnim.h"
#include "vector3d.h"
#include "position2d.h"

//! Left, top, right, bottom in screen pixels.
struct IconRect
{
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

//! A sprite animation placed at a screen position with an alignment, a touch
//! rectangle that follows its size, an optional clamp into a screen area and
//! an optional scale to follow.
class SpriteIcon : private SpriteAnim
{
public:
    //! Alignment bits 0-1 (horizontal) and 2-3 (vertical): 1 the anchor is
    //! the frame's own origin, 2 the right or bottom edge, other values centre.
    //! ALIGN_NONE skips the alignment altogether.
    static constexpr int ALIGN_NONE = 5;

    SpriteIcon(ASprite* sprite, const vdr::core::position2d<int>& pos, int anim);
    ~SpriteIcon() override {}

    void Draw() override;
    void Update(int32_t dt) override;

    void setAnimID(int anim, bool loop, bool force);
    void UpdateBoundingRect();
    bool isPointInside(vdr::core::position2d<int> p) const;
    //! Squared distance from the rectangle's centre; -1 when hidden or
    //! without animation.
    float getDistanceSQ(vdr::core::position2d<int> p) const;
    bool isPointInsideAsCercle(vdr::core::position2d<int> p, int margin) const;

    int getAnimID() const { return m_anim; }
    int32_t getLoopCount() const { return m_loopCount; }
    float getScale() const { return m_scale; }
    uint8_t getAlpha() const { return m_alpha; }
    void setAlpha(uint8_t alpha) { m_alpha = alpha; }

    ASprite* m_pSprite;
    vdr::core::position2d<int> m_pos;
    bool m_visible = true;
    bool m_useScalable = false;
    Scalable* m_pScalable = nullptr;
    IconRect m_frameRect;
    IconRect m_boundingRect;
    IconRect m_clampRect;
    bool m_clamp = false;
    int m_align = 0;

protected:
    //! The base's update, the linked scale, the rectangle.
    void updateIcon(int32_t dt);
    bool hitTestable() const { return m_visible && m_anim != -1; }
    void takeFrameRect(int anim);
    //! The squared distance of p from the rectangle's centre.
    int64_t centreDistanceSQ(vdr::core::position2d<int> p) const;
};

class ITargetable;

//! An icon that follows an object of the field: every update projects the
//! object's position plus an offset to the screen. Without a target it
//! neither moves nor draws.
class SpriteIconTarget : public SpriteIcon
{
public:
    SpriteIconTarget(ASprite* sprite, int anim, const ITargetable* target, const vdr::core::vector3d<float>& offset);

    void Draw() override;
    void Update(int32_t dt) override;

    //! Added to the target's position (cm).
    vdr::core::vector3d<float> m_offset;
    const ITargetable* m_pTarget;
};

#endif
