/*
 * Ground-plane geometry for steering: a contact's deflection, an overlap test, a quadratic solver
 * and random points around a centre. The functions keep no state of their own, though the random
 * points draw on the shared GameRand sequence.
 */
#include "AISteering.h"

#include <cmath>

#include "match/GameRand.h"
#include "match/Player.h"

using vdr::core::vector3df;

void CollisionImpactVector(const vector3df& a, const vector3df& b, const vector3df& v, vector3df& out)
{
    const float c = 0.7071068f;
    // The sign of this cross product tells on which side of v the point b lies. With a at the
    // origin, b at (1, 0, 0) and v = (0, 0, 1), s is 1 and the push goes to (-0.707, 0, 0.707),
    // away from b.
    const float s = (a.Z - b.Z) * v.X - v.Z * (a.X - b.X);
    if (s < 0)
        out = vector3df(c * (v.X + v.Z), v.Y, c * (v.Z - v.X));
    else
        out = vector3df(c * (v.X - v.Z), v.Y, c * (v.X + v.Z));
}

bool ZoneCollide(const vector3df& c1, float r1, const vector3df& c2, float r2)
{
    const float r = r1 + r2;
    return r * r > c1.getDistanceFromSQ(c2);
}

float ResolveQuadratic(float a, float b, float c)
{
    // a must not be 0, since every path divides by 2a. For 1, -3, 2 the roots are 1 and 2 and the
    // answer is 2; a negative a swaps their order, hence the comparison.
    const float d = b * b - 4.0f * a * c;
    if (d < 0)
        return -b / (2.0f * a);
    const float root = std::sqrt(d);
    const float x1 = (-b - root) / (2.0f * a);
    const float x2 = (root - b) / (2.0f * a);
    return x1 > x2 ? x1 : x2;
}

const vector3df Hexagram::TOP(0, 0, 1);
const vector3df Hexagram::TOP_RIGHT(0.866f, 0, 0.5f);
const vector3df Hexagram::TOP_LEFT(-0.866f, 0, 0.5f);
const vector3df Hexagram::BOTTOM(0, 0, -1);
const vector3df Hexagram::BOTTOM_RIGHT(0.866f, 0, -0.5f);
const vector3df Hexagram::BOTTOM_LEFT(-0.866f, 0, -0.5f);

Hexagram* Hexagram::GetInstance()
{
    static Hexagram s_instance;
    return &s_instance;
}

vector3df Hexagram::GetRandomVertex(const vector3df& centre, float radius)
{
    const vector3df* const vertices[6] = {&TOP, &TOP_RIGHT, &TOP_LEFT, &BOTTOM, &BOTTOM_RIGHT, &BOTTOM_LEFT};
    return centre + *vertices[GameRand() % 6] * radius;
}

bool Hexagram::ComputeInFieldVertex(const Player& player, vector3df& target, const vector3df& base, float radius)
{
    for (int i = 0; i < 100; ++i) {
        target = GetRandomVertex(base, radius);
        if (player.IsInUpperField(target.X, target.Z))
            return true;
    }
    // The target still holds the last vertex tried.
    return false;
}
