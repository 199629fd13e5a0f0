#ifndef QBX_SPRITE_ANIM_H_INCLUDED
#define QBX_SPRITE_ANIM_H_INCLUDED

#include <cstdint>

#include "ASprite.h"

//! Plays one animation of a sprite (not owned) at a screen position. Time is
//! in ticks of 30 ms at speed 1.
class SpriteAnim
{
public:
    //! The loop count SetAnim gives a looping animation.
    static constexpr int32_t LOOP_FOREVER = 0x7FFFFFF;

    explicit SpriteAnim(ASprite* sprite);
    virtual ~SpriteAnim() {}

    virtual void Draw();
    //! Advances by the frame time (ms).
    virtual void Update(int32_t dt);

    void Reset();
    void SetPosition(float x, float y);
    void SetAnim(int32_t anim, bool loop);
    void SetAnim(int32_t anim, int32_t loopCount);
    void Restart() { m_time = 0.0f; }
    int32_t GetCurrentAFrame() const;
    bool IsAnimOver() const;
    SpriteRect GetCurrentBoundingRect() const;
    bool IsPointInside(float x, float y) const;

    float m_x = 0.0f, m_y = 0.0f;
    int32_t m_anim = -1;
    float m_time = 0.0f;
    int32_t m_loopCount = 0;
    float m_speed = 1.0f;
    float m_progress = 0.0f;
    uint8_t m_alpha = 255;
    float m_scale = 1.0f;
    ASprite* m_sprite;

protected:
    //! Steps 1 to 5 of Update; false without sprite or animation.
    bool advance(int32_t dt);
};

//! A SpriteAnim whose scale and alpha follow its progress between two ends.
class SpriteAnimEx : public SpriteAnim
{
public:
    explicit SpriteAnimEx(ASprite* sprite) : SpriteAnim(sprite) {}
    void Update(int32_t dt) override;

    float m_scaleStart = 1.0f, m_scaleEnd = 1.0f;
    uint8_t m_alphaStart = 255, m_alphaEnd = 255;
};

//! b when a >= 0, else c.
float FSelect(float a, float b, float c);
//! t as it is.
float PlayPolicy_Onetime(float start, float end, float t);
//! t wrapped into a range of length end - start, a negative t counted back
//! from the range's end.
float PlayPolicy_Loop(float start, float end, float t);

#endif
