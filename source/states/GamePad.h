#ifndef QBX_GAME_PAD_H_INCLUDED
#define QBX_GAME_PAD_H_INCLUDED

#include <cstdint>
#include <vector>

#include "app/IDrawable.h"
#include "app/IUpdatable.h"
#include "app/Point2D.h"
#include "app/Rectangle.h"

class ASprite;

//! A self-registering on-screen cross of four touch arms (top, left, right,
//! bottom) for one hand. Pressed flags are set by update and never cleared.
class GamePad : public IUpdatable, public IDrawable
{
public:
    struct _Element
    {
        util::Rectangle<short> rect;
        Point2D<short> centre;
        int32_t pressed = 0;
        int32_t frame = 0;
        short width = 0;
        short height = 0;
    };

    //! Lays the arms out for the right hand and loads "gamepad.bsprite".
    GamePad();
    //! A shown pad hides first, leaving the application's lists.
    ~GamePad() override;

    GamePad(const GamePad&) = delete;
    GamePad& operator=(const GamePad&) = delete;

    //! true: the left hand, false: the right hand.
    void setHand(bool left);
    void show();
    void hide();
    bool isHidden() const { return m_hidden; }

    void update(double dt) override;
    void draw(void* layer) const override;
    int32_t getDrawingLayer() const override;
    void _trace(const char* text) const;

    const _Element& top() const { return m_top; }
    const _Element& left() const { return m_left; }
    const _Element& right() const { return m_right; }
    const _Element& bottom() const { return m_bottom; }
    //! Top, bottom, left, right.
    const std::vector<_Element*>& elements() const { return m_elements; }

private:
    bool m_hidden = true;
    _Element m_top;
    _Element m_left;
    _Element m_right;
    _Element m_bottom;
    std::vector<_Element*> m_elements;
    ASprite* m_sprite = nullptr;
    ASprite* m_shared = nullptr;
};

#endif
