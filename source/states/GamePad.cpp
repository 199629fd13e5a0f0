/*
 * Lays four touch arms out as a cross and polls them against the touch screen. show and hide add
 * the pad to the application's update and drawing lists and take it off again, with m_hidden
 * keeping the two calls paired. setHand moves the cross sideways, and update raises the flags of
 * the arms being touched.
 */
#include "GamePad.h"

#include "data/ASprite.h"
#include "app/Application.h"
#include "app/TouchScreenSDL.h"

namespace
{
void setElement(GamePad::_Element& e, int32_t frame, short width, short height)
{
    e.frame = frame;
    e.width = width;
    e.height = height;
}

//! Centres the element's hit rectangle on (x, y), keeping its size.
void place(GamePad::_Element& e, short x, short y)
{
    e.centre = Point2D<short>(x, y);
    // An arm of 120 by 40 centred on (420, 220) covers x 360 to 480 and y 200 to 240.
    const short hw = static_cast<short>(e.width / 2);
    const short hh = static_cast<short>(e.height / 2);
    e.rect = util::Rectangle<short>(static_cast<short>(x - hw), static_cast<short>(y - hh), static_cast<short>(x + hw),
                                    static_cast<short>(y + hh));
}
} // namespace

GamePad::GamePad()
{
    // The sizes have to be set before setHand, which builds the hit rectangles from them.
    setElement(m_top, 0, 120, 40);
    setElement(m_left, 1, 40, 120);
    setElement(m_right, 2, 40, 120);
    setElement(m_bottom, 3, 120, 40);
    // These point at the pad's own members, so they are valid only as long as the pad itself.
    m_elements = {&m_top, &m_bottom, &m_left, &m_right};
    setHand(false);
    m_sprite = new ASprite("gamepad.bsprite", nullptr, false);
    m_shared = new ASprite(*m_sprite);
}

GamePad::~GamePad()
{
    hide();
    // The sharing copy goes before the sprite whose data it uses.
    delete m_shared;
    delete m_sprite;
    m_elements.clear();
}

void GamePad::setHand(bool left)
{
    const short x = left ? 60 : 420;
    place(m_top, x, 220);
    place(m_left, static_cast<short>(x - 40), 260);
    place(m_right, static_cast<short>(x + 40), 260);
    place(m_bottom, x, 300);
}

void GamePad::show()
{
    // A second show returns here, so the pad is not registered twice.
    if (!m_hidden)
        return;
    Application* app = Application::GetInstance();
    app->RegisterForUpdate(this);
    app->RegisterForDrawing2D(this);
    m_hidden = false;
}

void GamePad::hide()
{
    if (m_hidden)
        return;
    Application* app = Application::GetInstance();
    app->UnRegisterForUpdate(this);
    app->UnRegisterForDrawing2D(this);
    m_hidden = true;
}

void GamePad::update(double)
{
    const TouchScreenBase* touch = Application::GetInstance()->m_touchScreen;
    if (!touch)
        return;
    for (_Element* e : m_elements)
        if (touch->isRegionPressed(e->rect))
            e->pressed = 1;
}

void GamePad::draw(void* layer) const
{
    if (layerOf(layer) != 2)
        return;
    // Only the frames' extents are asked for: nothing is painted.
    for (const _Element* e : m_elements)
        m_sprite->GetFrameBoundingRect(e->frame);
}

int32_t GamePad::getDrawingLayer() const
{
    return 0;
}

void GamePad::_trace(const char*) const {}
