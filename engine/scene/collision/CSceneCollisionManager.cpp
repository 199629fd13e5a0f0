/*
 * Turns screen points and rays into picked scene nodes, finds where a ray meets a selector's
 * triangles, and moves an ellipsoid through the world so that it slides along what it hits. Screen
 * picking builds a ray from the camera frustum and then walks the node tree, testing bounding
 * boxes in each node's own space. Ellipsoid movement divides space by the radius, so that the
 * ellipsoid becomes a unit sphere, and runs one recursive pass for the motion and a second for
 * gravity. Ray and ellipsoid queries both resize and refill the member array Triangles, so its
 * contents last only until the next such query or recursion level.
 */
#include "CSceneCollisionManager.h"

#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "ISceneNode.h"
#include "ITriangleSelector.h"
#include "IVideoDriver.h"
#include "SViewFrustum.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace vdr
{
namespace scene
{

namespace
{

// Takes its argument by value, so normalizing works on a copy and the caller's vector keeps its
// length. Callers rely on this where they use both the vector and its direction.
core::vector3df normalized(core::vector3df v)
{
    return v.normalize();
}

// The corner where three frustum planes meet; the origin when they do not
// meet in a point.
core::vector3df frustumCorner(const SViewFrustum& f, s32 a, s32 b, s32 c)
{
    core::vector3df p(0, 0, 0);
    f.planes[a].getIntersectionWithPlanes(f.planes[b], f.planes[c], p);
    return p;
}

bool isZero(const core::vector3df& v)
{
    return core::iszero(v.X) && core::iszero(v.Y) && core::iszero(v.Z);
}

} // namespace

// The driver may be null; the screen conversions test for it before use. The grab here is paired
// with the drop in the destructor.
CSceneCollisionManager::CSceneCollisionManager(ISceneManager* smanager, video::IVideoDriver* driver)
    : SceneManager(smanager), Driver(driver)
{
    if (Driver)
        Driver->grab();
}

CSceneCollisionManager::~CSceneCollisionManager()
{
    if (Driver)
        Driver->drop();
}

// Builds the ray from three corners of the far plane: up-left is the origin, and the edges to
// up-right and down-left serve as the screen's x and y axes in world space. Without a scene
// manager, driver or camera it returns a line whose two ends are both the origin, which callers
// can recognise by start == end.
core::line3d<f32> CSceneCollisionManager::getRayFromScreenCoordinates(core::position2d<s32> pos,
                                                                      ICameraSceneNode* camera)
{
    core::line3d<f32> ln(0, 0, 0, 0, 0, 0);
    if (!SceneManager || !Driver)
        return ln;
    Driver->Orientation3D_ScreenPos2Internal(pos.X, pos.Y);
    if (!camera)
        camera = SceneManager->getActiveCamera();
    if (!camera)
        return ln;

    const SViewFrustum* f = camera->getViewFrustum();
    const core::vector3df farLeftUp =
        frustumCorner(*f, SViewFrustum::VF_FAR_PLANE, SViewFrustum::VF_TOP_PLANE, SViewFrustum::VF_LEFT_PLANE);
    const core::vector3df farRightUp =
        frustumCorner(*f, SViewFrustum::VF_FAR_PLANE, SViewFrustum::VF_TOP_PLANE, SViewFrustum::VF_RIGHT_PLANE);
    const core::vector3df farLeftDown =
        frustumCorner(*f, SViewFrustum::VF_FAR_PLANE, SViewFrustum::VF_BOTTOM_PLANE, SViewFrustum::VF_LEFT_PLANE);
    const core::vector3df lefttoright = farRightUp - farLeftUp;
    const core::vector3df uptodown = farLeftDown - farLeftUp;

    const core::rect<s32>& viewPort = Driver->getViewPort();
    const f32 w = static_cast<f32>(viewPort.LowerRightCorner.X - viewPort.UpperLeftCorner.X);
    const f32 h = static_cast<f32>(viewPort.LowerRightCorner.Y - viewPort.UpperLeftCorner.Y);
    // Screen position as a fraction of the viewport size. In an 800 by 600 viewport, (400, 150)
    // gives dx = 0.5 and dy = 0.25, so the ray ends halfway along the far plane's top edge and a
    // quarter of the way down.
    const f32 dx = static_cast<f32>(pos.X) / w;
    const f32 dy = static_cast<f32>(pos.Y) / h;

    // Orthogonal rays run parallel, so the start is shifted across the view by the same fractions,
    // measured from the centre: dx = 0.5 means no shift. Perspective rays all leave from the
    // camera position.
    if (camera->isOrthogonal())
        ln.start = f->cameraPosition + (lefttoright * (dx - 0.5f)) + (uptodown * (dy - 0.5f));
    else
        ln.start = f->cameraPosition;
    ln.end = farLeftUp + (lefttoright * dx) + (uptodown * dy);
    return ln;
}

// Projects a world position through view and projection to pixels, with y growing downwards. Two
// sentinel results stand for failure: (-1000, -1000) when scene manager, driver or camera is
// missing, and (-10000, -10000) when the point has a negative w, which means it lies behind a
// perspective camera.
core::position2d<s32> CSceneCollisionManager::getScreenCoordinatesFrom3DPosition(const core::vector3df& pos3d,
                                                                                 ICameraSceneNode* camera)
{
    if (!SceneManager || !Driver)
        return core::position2d<s32>(-1000, -1000);
    if (!camera)
        camera = SceneManager->getActiveCamera();
    if (!camera)
        return core::position2d<s32>(-1000, -1000);

    const core::rect<s32>& viewPort = Driver->getViewPort();
    const s32 halfW = (viewPort.LowerRightCorner.X - viewPort.UpperLeftCorner.X) / 2;
    const s32 halfH = (viewPort.LowerRightCorner.Y - viewPort.UpperLeftCorner.Y) / 2;

    const core::matrix4 trans = camera->getProjectionMatrix() * camera->getViewMatrix();
    f32 transformed[4] = {pos3d.X, pos3d.Y, pos3d.Z, 1.0f};
    trans.multiplyWith1x4Matrix(transformed);

    if (transformed[3] < 0)
        return core::position2d<s32>(-10000, -10000);

    // The perspective divide, with w == 0 treated as 1 to avoid dividing by zero. For a viewport
    // 800 wide, halfW is 400; a transformed x of 1 with w = 2 gives 400 * 1 * 0.5 = 200, hence
    // pixel 600. Adding 0.5 before floor rounds to the nearest pixel.
    const f32 zDiv = transformed[3] == 0.0f ? 1.0f : 1.0f / transformed[3];
    const f32 fw = static_cast<f32>(halfW);
    const f32 fh = static_cast<f32>(halfH);
    s32 x = halfW + core::sat_cast<s32>(std::floor(fw * transformed[0] * zDiv + 0.5f));
    s32 y = halfH - core::sat_cast<s32>(std::floor(fh * transformed[1] * zDiv + 0.5f));
    Driver->Orientation3D_Internal2ScreenPos(x, y);
    return core::position2d<s32>(x, y);
}

ISceneNode* CSceneCollisionManager::getSceneNodeFromScreenCoordinatesBB(core::position2d<s32> pos, s32 idBitMask,
                                                                        bool noDebugObjects)
{
    const core::line3d<f32> ln = getRayFromScreenCoordinates(pos, nullptr);
    // Equal ends are how getRayFromScreenCoordinates reports that it had no camera or driver, and
    // such a line has no direction to pick along.
    if (ln.start == ln.end)
        return nullptr;
    return getSceneNodeFromRayBB(ln, idBitMask, noDebugObjects, nullptr);
}

// Picks along the camera's line of sight: the ray starts at its absolute position, points at its
// target and is as long as its far value. The camera must be given here; there is no fallback to
// the active one.
ISceneNode* CSceneCollisionManager::getSceneNodeFromCameraBB(ICameraSceneNode* camera, s32 idBitMask,
                                                             bool noDebugObjects)
{
    if (!camera)
        return nullptr;
    const core::vector3df start = camera->getAbsolutePosition();
    const core::vector3df end = start + normalized(camera->getTarget() - start) * camera->getFarValue();
    return getSceneNodeFromRayBB(core::line3d<f32>(start, end), idBitMask, noDebugObjects, nullptr);
}

// Searches below root, or below the scene's root node when none is given. The root itself is not a
// candidate, because the walk tests children only. Returns null when no box is hit.
ISceneNode* CSceneCollisionManager::getSceneNodeFromRayBB(const core::line3d<f32>& ray, s32 idBitMask,
                                                          bool noDebugObjects, ISceneNode* root)
{
    ISceneNode* best = nullptr;
    f32 dist = FLT_MAX;
    if (!root && SceneManager)
        root = SceneManager->getRootSceneNode();
    if (root)
        getPickedNodeBB(root, ray, idBitMask, noDebugObjects, dist, best);
    return best;
}

// Depth-first walk that carries the best node and its distance through the two reference
// parameters, so they must be initialised before the first call and are shared by the whole
// recursion.
void CSceneCollisionManager::getPickedNodeBB(ISceneNode* root, const core::line3df& ray, s32 bits, bool noDebugObjects,
                                             f32& outbestdistance, ISceneNode*& outbestnode)
{
    const ISceneNode::ChildList& children = root->getChildren();
    for (ISceneNode::ChildList::ConstIterator it = children.begin(); it != children.end(); ++it) {
        ISceneNode* current = *it;
        // Skipping here also skips the recursive call below, so an invisible node hides its entire
        // subtree from picking.
        if (!current->isVisible())
            continue;

        // Decides only whether this node may be picked itself. A node that fails the debug or id
        // test still has its children searched. With bits == 0 any id passes; otherwise one common
        // bit is enough, so id 6 passes mask 2 but not mask 1.
        const bool testSelf = !(noDebugObjects && current->isDebugObject()) && (bits == 0 || (current->getID() & bits));
        if (testSelf) {
            core::matrix4 mat;
            // Without an inverse the ray cannot be brought into the node's space. The continue
            // leaves out the node's children as well.
            if (!current->getAbsoluteTransformation().getInverse(mat))
                continue;

            // Works on a copy, since the ray must stay in world space for the siblings and
            // children that are tested next.
            core::line3df line(ray);
            mat.transformVect(line.start);
            mat.transformVect(line.end);
            const core::aabbox3df& box = current->getBoundingBox();
            if (box.intersectsWithLine(line)) {
                core::vector3df edges[8];
                box.getEdges(edges);
                // A box is ranked by the squared distance to its farthest corner, not by where the
                // ray enters it. This lets a small object win over a large box that surrounds or
                // precedes it: along one axis, a box from 5 to 50 scores 2500 and one from 10 to
                // 12 scores 144, so the second is picked.
                f32 distance = 0.0f;
                for (s32 e = 0; e < 8; ++e) {
                    const f32 t = edges[e].getDistanceFromSQ(line.start);
                    if (t > distance)
                        distance = t;
                }
                if (distance < outbestdistance) {
                    outbestnode = current;
                    outbestdistance = distance;
                }
            }
        }
        getPickedNodeBB(current, ray, bits, noDebugObjects, outbestdistance, outbestnode);
    }
}

// Finds the hit nearest to the ray's start among the selector's triangles. The two outputs are
// written only when a hit is accepted, so they keep their old values when the result is false.
bool CSceneCollisionManager::getCollisionPoint(const core::line3d<f32>& ray, ITriangleSelector* selector,
                                               core::vector3df& outIntersection, core::triangle3df& outTriangle)
{
    if (!selector)
        return false;

    const s32 totalcnt = selector->getTriangleCount();
    // The array must hold totalcnt entries before the selector writes through the raw pointer. A
    // negative count is turned into 0 because the cast to u32 would make it huge. The selector may
    // deliver fewer, so the loop runs to cnt.
    Triangles.set_used(static_cast<u32>(totalcnt > 0 ? totalcnt : 0));
    s32 cnt = 0;
    selector->getTriangles(Triangles.pointer(), totalcnt, cnt, ray);

    const core::vector3df linevect = normalized(ray.end - ray.start);
    // Squared, despite the name, and so are ds, de and nearest below. Comparing squares gives the
    // same order without square roots.
    const f32 raylength = ray.start.getDistanceFromSQ(ray.end);
    const core::vector3df minimum(std::min(ray.start.X, ray.end.X), std::min(ray.start.Y, ray.end.Y),
                                  std::min(ray.start.Z, ray.end.Z));
    const core::vector3df maximum(std::max(ray.start.X, ray.end.X), std::max(ray.start.Y, ray.end.Y),
                                  std::max(ray.start.Z, ray.end.Z));

    // Corners far away do not mean a far hit (a large triangle can be met
    // near its middle), so only the per-axis bounds reject early.
    f32 nearest = FLT_MAX;
    bool found = false;
    for (s32 i = 0; i < cnt; ++i) {
        const core::triangle3df& t = Triangles[static_cast<u32>(i)];
        // Drops a triangle when its three corners lie beyond the same side of the ray's bounding
        // box, since no point of it can then be on the segment.
        if ((t.pointA.X < minimum.X && t.pointB.X < minimum.X && t.pointC.X < minimum.X) ||
            (t.pointA.X > maximum.X && t.pointB.X > maximum.X && t.pointC.X > maximum.X) ||
            (t.pointA.Y < minimum.Y && t.pointB.Y < minimum.Y && t.pointC.Y < minimum.Y) ||
            (t.pointA.Y > maximum.Y && t.pointB.Y > maximum.Y && t.pointC.Y > maximum.Y) ||
            (t.pointA.Z < minimum.Z && t.pointB.Z < minimum.Z && t.pointC.Z < minimum.Z) ||
            (t.pointA.Z > maximum.Z && t.pointB.Z > maximum.Z && t.pointC.Z > maximum.Z))
            continue;

        const core::vector3df normal = normalized((t.pointC - t.pointA).crossProduct(t.pointB - t.pointA));
        // Near zero means that the ray runs parallel to the triangle's plane, or that the triangle
        // has no usable normal; dividing by it below would give a useless distance. The sign is
        // not tested, so both faces of a triangle can be hit.
        const f32 ndot = normal.dotProduct(linevect);
        if (std::fabs(ndot) <= core::ROUNDING_ERROR_f32)
            continue;
        const f32 d = -(normal.dotProduct(ray.start) - normal.dotProduct(t.pointA)) / ndot;
        const core::vector3df p = ray.start + linevect * d;
        if (!t.isPointInside(p))
            continue;

        const f32 ds = p.getDistanceFromSQ(ray.start);
        const f32 de = p.getDistanceFromSQ(ray.end);
        // Both conditions together keep the hit within the segment, because d may be negative or
        // too long. For a ray from 0 to 10 the limit is 100: a hit at -1 has de = 121 and one at
        // 12 has ds = 144, so both are refused.
        if (ds < raylength && de < raylength && ds < nearest) {
            nearest = ds;
            outTriangle = t;
            outIntersection = p;
            found = true;
        }
    }
    return found;
}

core::vector3df CSceneCollisionManager::getCollisionResultPosition(ITriangleSelector* selector,
                                                                   const core::vector3df& position,
                                                                   const core::vector3df& radius,
                                                                   const core::vector3df& direction,
                                                                   core::triangle3df& triout, bool& outFalling,
                                                                   f32 slidingSpeed, const core::vector3df& gravity)
{
    // A zero radius on any axis would make the division into ellipsoid space fail, so the position
    // is returned unmoved.
    if (!selector || radius.X == 0.0f || radius.Y == 0.0f || radius.Z == 0.0f)
        return position;
    return collideEllipsoidWithWorld(selector, position, radius, direction, slidingSpeed, gravity, triout, outFalling);
}

// Runs the motion first and gravity second, so that gravity acts from the place the motion ended.
// Positions and velocities are divided by the radius on the way in, and the result and the hit
// triangle are multiplied by it on the way out.
core::vector3df CSceneCollisionManager::collideEllipsoidWithWorld(ITriangleSelector* selector,
                                                                  const core::vector3df& position,
                                                                  const core::vector3df& radius,
                                                                  const core::vector3df& velocity, f32 slidingSpeed,
                                                                  const core::vector3df& gravity,
                                                                  core::triangle3df& triout, bool& outFalling)
{
    SCollisionData colData{};
    colData.R3Position = position;
    colData.R3Velocity = velocity;
    colData.eRadius = radius;
    colData.nearestDistance = FLT_MAX;
    colData.selector = selector;
    colData.slidingSpeed = slidingSpeed;
    colData.triangleHits = 0;

    core::vector3df eSpacePosition = colData.R3Position / colData.eRadius;
    const core::vector3df eSpaceVelocity = colData.R3Velocity / colData.eRadius;
    core::vector3df finalPos = collideWithWorld(0, colData, eSpacePosition, eSpaceVelocity);
    outFalling = false;

    if (!isZero(gravity)) {
        // The candidate box in collideWithWorld is built from these world-space fields, so they
        // have to describe the gravity move before the second pass. Clearing triangleHits makes
        // the count tell about gravity alone: no hit means that nothing held the ellipsoid up.
        colData.R3Position = finalPos * colData.eRadius;
        colData.R3Velocity = gravity;
        colData.triangleHits = 0;
        eSpacePosition = finalPos;
        finalPos = collideWithWorld(0, colData, eSpacePosition, gravity / colData.eRadius);
        outFalling = (colData.triangleHits == 0);
    }

    // Reflects the last pass that ran. With gravity, a wall met during the motion is not reported
    // if the fall hits nothing, and triout is then left as it was.
    if (colData.triangleHits) {
        triout = colData.intersectionTriangle;
        triout.pointA *= colData.eRadius;
        triout.pointB *= colData.eRadius;
        triout.pointC *= colData.eRadius;
    }
    return finalPos * colData.eRadius;
}

// Moves a unit sphere by vel, stops it just short of the nearest contact and recurses with the
// part of the motion that slides along the contact plane. Positions here are in ellipsoid space.
// Depths 0 to 5 test triangles; a deeper call returns its position, which bounds the work in
// corners where the sphere bounces between planes.
core::vector3df CSceneCollisionManager::collideWithWorld(s32 recursionDepth, SCollisionData& colData,
                                                         core::vector3df pos, core::vector3df vel)
{
    const f32 veryCloseDistance = colData.slidingSpeed;
    if (recursionDepth > 5)
        return pos;

    // Every level starts its own search, so the nearest hit of the previous level must be cleared.
    // triangleHits is left alone because it accumulates over the whole pass.
    colData.velocity = vel;
    colData.normalizedVelocity = normalized(vel);
    colData.basePoint = pos;
    colData.foundCollision = false;
    colData.nearestDistance = FLT_MAX;

    // The candidate box covers the whole pass, so every level sees the same
    // triangles.
    core::aabbox3df box(colData.R3Position);
    box.addInternalPoint(colData.R3Position + colData.R3Velocity);
    box.MinEdge -= colData.eRadius;
    box.MaxEdge += colData.eRadius;

    const s32 totalTriangleCnt = colData.selector->getTriangleCount();
    Triangles.set_used(static_cast<u32>(totalTriangleCnt > 0 ? totalTriangleCnt : 0));

    core::matrix4 scaleMatrix;
    // The box is in world space, but the triangles are to be tested against a unit sphere. This
    // matrix has the selector return them already divided by the radius.
    scaleMatrix.setScale(core::vector3df(1.0f / colData.eRadius.X, 1.0f / colData.eRadius.Y, 1.0f / colData.eRadius.Z));
    s32 triangleCnt = 0;
    colData.selector->getTriangles(Triangles.pointer(), totalTriangleCnt, triangleCnt, box, &scaleMatrix);
    for (s32 i = 0; i < triangleCnt; ++i)
        testTriangleIntersection(&colData, Triangles[static_cast<u32>(i)]);

    if (!colData.foundCollision)
        return pos + vel;

    const core::vector3df destinationPoint = pos + vel;
    core::vector3df newBasePoint = pos;
    // Stops short of the contact by veryCloseDistance so that rounding cannot leave the sphere
    // inside the surface: a contact at 0.5 with a gap of 0.0005 gives a move of 0.4995. A sphere
    // already closer than the gap stays where it is.
    if (colData.nearestDistance >= veryCloseDistance) {
        core::vector3df v = normalized(vel) * (colData.nearestDistance - veryCloseDistance);
        newBasePoint = colData.basePoint + v;
        colData.intersectionPoint -= normalized(v) * veryCloseDistance;
    }

    const core::vector3df slidePlaneOrigin = colData.intersectionPoint;
    // The slide plane is tangent to the sphere at the contact. Ignoring the gap, a sphere at (0,
    // 1.5, 0) moving by (1, -1, 0) over the floor y = 0 stops at (0.5, 1, 0) and touches (0.5, 0,
    // 0). The destination (1, 0.5, 0) projects to (1, 0, 0), which leaves (0.5, 0, 0) as the new
    // velocity.
    const core::vector3df slidePlaneNormal = normalized(newBasePoint - colData.intersectionPoint);
    const core::plane3df slidingPlane(slidePlaneOrigin, slidePlaneNormal);
    const core::vector3df newDestinationPoint =
        destinationPoint - slidePlaneNormal * slidingPlane.getDistanceTo(destinationPoint);
    const core::vector3df newVelocityVector = newDestinationPoint - colData.intersectionPoint;

    if (newVelocityVector.getLength() < veryCloseDistance)
        return newBasePoint;
    return collideWithWorld(recursionDepth + 1, colData, newBasePoint, newVelocityVector);
}

// Sweeps the unit sphere along velocity against one triangle, first its inside, then its corners
// and edges. Returns true only if this contact is nearer than the one stored in colData, which it
// then replaces.
bool CSceneCollisionManager::testTriangleIntersection(SCollisionData* colData, const core::triangle3df& triangle)
{
    const core::vector3df& A = triangle.pointA;
    const core::vector3df& B = triangle.pointB;
    const core::vector3df& C = triangle.pointC;
    const core::vector3df normal = normalized((C - A).crossProduct(B - A));
    // Motion along the normal means the sphere approaches from behind or is leaving, so triangles
    // are solid from one side only. Corner order decides which side that is.
    if (normal.dotProduct(colData->normalizedVelocity) > 0.0f)
        return false;

    const core::vector3df& p = colData->basePoint;
    const core::vector3df& v = colData->velocity;
    const f32 signedDistToTrianglePlane = normal.dotProduct(p - A);
    const f32 normalDotVelocity = normal.dotProduct(v);

    f32 t0, t1;
    bool embeddedInPlane = false;
    // Motion parallel to the plane would divide by zero below. The sphere then either stays clear
    // of the plane, at distance 1 or more, or cuts it during the whole move, in which case only
    // corners and edges can be hit.
    if (core::iszero(normalDotVelocity)) {
        if (std::fabs(signedDistToTrianglePlane) >= 1.0f)
            return false;
        embeddedInPlane = true;
        t0 = 0.0f;
        t1 = 1.0f;
    } else {
        // The times at which the sphere touches the plane from either side. A distance of 1.5 with
        // normalDotVelocity = -1 gives 2.5 and 0.5, which are swapped, so contact starts at 0.5.
        // An interval wholly outside 0 to 1 is no contact within this move.
        t0 = (-1.0f - signedDistToTrianglePlane) / normalDotVelocity;
        t1 = (1.0f - signedDistToTrianglePlane) / normalDotVelocity;
        if (t0 > t1)
            std::swap(t0, t1);
        if (t0 > 1.0f || t1 < 0.0f)
            return false;
        t0 = std::clamp(t0, 0.0f, 1.0f);
        t1 = std::clamp(t1, 0.0f, 1.0f);
    }

    core::vector3df collisionPoint;
    bool foundCollision = false;
    f32 t = 1.0f;

    if (!embeddedInPlane) {
        const core::vector3df planeIntersectionPoint = (p - normal) + (v * t0);
        const core::vector3df f = B - A, g = C - A, w = planeIntersectionPoint - A;
        const f32 a = f.dotProduct(f), b = f.dotProduct(g), c = g.dotProduct(g);
        const f32 d = w.dotProduct(f), e = w.dotProduct(g);
        // Unnormalised barycentric test of the touching point. With A = (0,0,0), B = (1,0,0), C =
        // (0,1,0) and the point (0.25, 0.25, 0), x and y are 0.25 and z is -0.5, so it lies
        // inside.
        const f32 x = (d * c) - (e * b);
        const f32 y = (e * a) - (d * b);
        const f32 z = x + y - ((a * c) - (b * b));
        if (std::signbit(z) && !std::signbit(x) && !std::signbit(y)) {
            foundCollision = true;
            t = t0;
            collisionPoint = planeIntersectionPoint;
        }
    }

    if (!foundCollision) {
        const f32 velocitySqaredLength = v.getLengthSQ();
        f32 newT;
        const core::vector3df* corners[3] = {&A, &B, &C};
        for (const core::vector3df* V : corners) {
            // Solves for the time when the sphere's centre is at distance 1 from the corner. With
            // p at the origin, v = (4,0,0) and the corner at (3,0,0), the terms are 16, -24 and 8,
            // with roots 0.5 and 1; the first contact is at 0.5.
            const f32 b = 2.0f * v.dotProduct(p - *V);
            const f32 c = (*V - p).getLengthSQ() - 1.0f;
            if (getLowestRoot(velocitySqaredLength, b, c, t, &newT)) {
                t = newT;
                foundCollision = true;
                collisionPoint = *V;
                break;
            }
        }

        const core::vector3df* edges[3][2] = {{&A, &B}, {&B, &C}, {&C, &A}};
        for (const auto& e : edges) {
            const core::vector3df edge = *e[1] - *e[0];
            const core::vector3df baseToVertex = *e[0] - p;
            const f32 edgeSqaredLength = edge.getLengthSQ();
            const f32 edgeDotVelocity = edge.dotProduct(v);
            const f32 edgeDotBaseToVertex = edge.dotProduct(baseToVertex);
            // The same question for the infinite line through the edge. Passing t as the upper
            // limit means that an edge replaces an earlier find only if it is reached sooner.
            const f32 a = edgeSqaredLength * -velocitySqaredLength + edgeDotVelocity * edgeDotVelocity;
            const f32 b =
                edgeSqaredLength * (2.0f * v.dotProduct(baseToVertex)) - 2.0f * edgeDotVelocity * edgeDotBaseToVertex;
            const f32 c =
                edgeSqaredLength * (1.0f - baseToVertex.getLengthSQ()) + edgeDotBaseToVertex * edgeDotBaseToVertex;
            if (getLowestRoot(a, b, c, t, &newT)) {
                // Where along the edge the contact lies, 0 being its first corner and 1 its
                // second. Outside that range the sphere met the line beyond the edge's ends, so
                // the root is not used.
                const f32 f = (edgeDotVelocity * newT - edgeDotBaseToVertex) / edgeSqaredLength;
                if (f >= 0.0f && f <= 1.0f) {
                    t = newT;
                    foundCollision = true;
                    collisionPoint = *e[0] + edge * f;
                }
            }
        }
    }

    if (!foundCollision)
        return false;

    // The time t is a fraction of the move; multiplied by the velocity's length it becomes a
    // distance in ellipsoid space, the unit in which collideWithWorld compares it with the sliding
    // gap.
    const f32 distToCollision = t * v.getLength();
    if (!colData->foundCollision || distToCollision < colData->nearestDistance) {
        colData->nearestDistance = distToCollision;
        colData->intersectionPoint = collisionPoint;
        colData->foundCollision = true;
        colData->intersectionTriangle = triangle;
        ++colData->triangleHits;
        return true;
    }
    return false;
}

// A negative determinant means no real root, and *root is left untouched whenever the result is
// false.
bool CSceneCollisionManager::getLowestRoot(f32 a, f32 b, f32 c, f32 maxR, f32* root)
{
    const f32 determinant = b * b - 4.0f * a * c;
    if (determinant < 0.0f)
        return false;
    const f32 sqrtD = std::sqrt(determinant);
    f32 r1 = (-b - sqrtD) / (2 * a);
    f32 r2 = (-b + sqrtD) / (2 * a);
    // A negative a, as the edge test produces, reverses the order of the two roots. For -64, 96
    // and -32 the formulas give 1 and then 0.5.
    if (r1 > r2)
        std::swap(r1, r2);
    // With a == 0 the divisions above give infinity or NaN, which isfinite refuses. Both limits
    // are exclusive, so contact at time 0 does not count.
    if (std::isfinite(r1) && r1 > 0 && r1 < maxR) {
        *root = r1;
        return true;
    }
    if (std::isfinite(r2) && r2 > 0 && r2 < maxR) {
        *root = r2;
        return true;
    }
    return false;
}

} // namespace scene
} // namespace vdr
