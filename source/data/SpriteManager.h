#ifndef QBX_SPRITE_MANAGER_H_INCLUDED
#define QBX_SPRITE_MANAGER_H_INCLUDED

#include <cstdint>

class ASprite;

//! The presentation layer's sprite cache; here its hit test of an
//! animation frame.
class SpriteManager
{
public:
    //! True when (x, y) lies inside the bounding rectangle of the animation
    //! frame painted at the origin, bounds included; false without sprite.
    static bool isPointInsideAFrame(ASprite* sprite, int32_t x, int32_t y, int32_t anim, int32_t aframe);
};

#endif
