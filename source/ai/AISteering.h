#ifndef QBX_AI_STEERING_H_INCLUDED
#define QBX_AI_STEERING_H_INCLUDED

#include "vector3d.h"

class Player;

//! The push of a contact: v turned by 45 degrees in the ground plane, towards
//! the side given by where b stands relative to a; its length is |v|.
void CollisionImpactVector(const vdr::core::vector3df& a, const vdr::core::vector3df& b, const vdr::core::vector3df& v,
                           vdr::core::vector3df& out);

//! Two spheres overlap (touching is not overlapping).
bool ZoneCollide(const vdr::core::vector3df& c1, float r1, const vdr::core::vector3df& c2, float r2);

//! The larger root of a x² + b x + c; -b / 2a when there is no real root.
float ResolveQuadratic(float a, float b, float c);

//! The six vertices of a hexagram in the ground plane, as random targets.
class Hexagram
{
public:
    static Hexagram* GetInstance();

    //! centre + radius × a random vertex (rand() % 6, in the order below).
    static vdr::core::vector3df GetRandomVertex(const vdr::core::vector3df& centre, float radius);
    //! Up to 100 random vertices around the base until one lies beyond the
    //! scrimmage line for the player; whether the last one does.
    static bool ComputeInFieldVertex(const Player& player, vdr::core::vector3df& target,
                                     const vdr::core::vector3df& base, float radius);

    static const vdr::core::vector3df TOP;
    static const vdr::core::vector3df TOP_RIGHT;
    static const vdr::core::vector3df TOP_LEFT;
    static const vdr::core::vector3df BOTTOM;
    static const vdr::core::vector3df BOTTOM_RIGHT;
    static const vdr::core::vector3df BOTTOM_LEFT;
};

#endif
