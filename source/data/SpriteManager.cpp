#include "SpriteManager.h"

#include "ASprite.h"

bool SpriteManager::isPointInsideAFrame(ASprite* sprite, int32_t x, int32_t y, int32_t anim, int32_t aframe)
{
    return sprite && sprite->GetAnimFrameBoundingRect(anim, aframe).contains(x, y);
}
