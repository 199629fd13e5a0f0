/*
 * Runs a particle system as a scene node: an emitter supplies new particles, affectors change
 * them, and the living ones are drawn as billboard quads from one mesh buffer. OnAnimate drives
 * doParticleSystem, which updates the particle list and the bounding box; OnRegisterSceneNode
 * queues the node while particles live, and render rebuilds the quads from that same list. The
 * node holds a counted reference to its emitter and to each affector. Both can be recreated from
 * attributes, and clone rebuilds the emitter but shares the affectors.
 */
#include "CParticleSystemSceneNode.h"

#include "CParticleAffectors.h"
#include "CParticleAnimatedMeshSceneNodeEmitter.h"
#include "CParticleBoxEmitter.h"
#include "CParticleMeshEmitter.h"
#include "CParticlePointEmitter.h"
#include "CParticleRoundEmitters.h"
#include "IAnimatedMeshSceneNode.h"
#include "IAttributes.h"
#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "SViewFrustum.h"
#include "os.h"

#include <cmath>

namespace vdr
{
namespace scene
{

namespace
{

const core::aabbox3df DefaultEmitterBox(-10, 0, -10, 5, 30, 10);
const core::vector3df DefaultDirection(0.0f, 0.03f, 0.0f);
const video::SColor DefaultMinColor(0xFF000000), DefaultMaxColor(0xFFFFFFFF);

} // namespace

CParticleSystemSceneNode::CParticleSystemSceneNode(bool createDefaultEmitter, s32 id, const core::vector3df& position,
                                                   const core::vector3df& rotation, const core::vector3df& scale)
    : IParticleSystemSceneNode(id, position, core::quaternion(rotation), scale), Emitter(nullptr),
      ParticleSize(5.0f, 5.0f), LastEmitTime(0), Buffer(new (EMH_DEFAULT) CMeshBuffer<video::S3DVertex>()),
      BillboardType(EPBT_CAMERA_PLANE), ParticlesAreGlobal(true), Transparency(1.0f)
{
    Particles.set_granularity(64);
    Buffer->Vertices.set_granularity(256);
    Buffer->Indices.set_granularity(256);
    if (createDefaultEmitter)
        setDefaultEmitter();
}

CParticleSystemSceneNode::~CParticleSystemSceneNode()
{
    if (Emitter)
        Emitter->drop();
    Buffer->drop();
    removeAllAffectors();
    // The emitter keeps only a plain pointer to this node, so the emitter is dropped above before
    // the node it reads.
    if (EmitterNodeCopy)
        EmitterNodeCopy->drop();
}

void CParticleSystemSceneNode::setDefaultEmitter()
{
    IParticleEmitter* e =
        createBoxEmitter(DefaultEmitterBox, DefaultDirection, 5, 10, DefaultMinColor, DefaultMaxColor, 2000, 4000, 0);
    // The create methods return an object with one reference that belongs to the caller.
    // setEmitter adds the node's own, so the drop gives the first one back and leaves the node as
    // sole holder.
    setEmitter(e);
    e->drop();
}

video::SMaterial& CParticleSystemSceneNode::getMaterial(u32)
{
    return Buffer->Material;
}

void CParticleSystemSceneNode::setEmitter(IParticleEmitter* emitter)
{
    // Grabbing before dropping matters when the current emitter is set again: its count goes from
    // 1 to 2 and back to 1, while the other order would destroy it at 0. Null is allowed and
    // leaves the node without an emitter.
    if (emitter)
        emitter->grab();
    if (Emitter)
        Emitter->drop();
    Emitter = emitter;
}

void CParticleSystemSceneNode::addAffector(IParticleAffector* affector)
{
    if (!affector)
        return;
    affector->grab();
    AffectorList.push_back(affector);
}

void CParticleSystemSceneNode::removeAllAffectors()
{
    for (IParticleAffector* a : AffectorList)
        a->drop();
    AffectorList.clear();
}

IParticleBoxEmitter* CParticleSystemSceneNode::createBoxEmitter(const core::aabbox3df& box,
                                                                const core::vector3df& direction, u32 minPPS,
                                                                u32 maxPPS, const video::SColor& minStartColor,
                                                                const video::SColor& maxStartColor, u32 lifeTimeMin,
                                                                u32 lifeTimeMax, s32 maxAngleDegrees)
{
    return new (EMH_DEFAULT) CParticleBoxEmitter(box, direction, minPPS, maxPPS, minStartColor, maxStartColor,
                                                 lifeTimeMin, lifeTimeMax, maxAngleDegrees);
}

IParticleCylinderEmitter* CParticleSystemSceneNode::createCylinderEmitter(
    const core::vector3df& center, f32 radius, const core::vector3df& normal, f32 length, bool outlineOnly,
    const core::vector3df& direction, u32 minPPS, u32 maxPPS, const video::SColor& minStartColor,
    const video::SColor& maxStartColor, u32 lifeTimeMin, u32 lifeTimeMax, s32 maxAngleDegrees)
{
    return new (EMH_DEFAULT)
        CParticleCylinderEmitter(center, radius, normal, length, outlineOnly, direction, minPPS, maxPPS, minStartColor,
                                 maxStartColor, lifeTimeMin, lifeTimeMax, maxAngleDegrees);
}

IParticleAnimatedMeshSceneNodeEmitter* CParticleSystemSceneNode::createAnimatedMeshSceneNodeEmitter(
    IAnimatedMeshSceneNode* node, bool useNormalDirection, const core::vector3df& direction,
    f32 normalDirectionModifier, s32 mbNumber, bool everyMeshVertex, u32 minPPS, u32 maxPPS,
    const video::SColor& minStartColor, const video::SColor& maxStartColor, u32 lifeTimeMin, u32 lifeTimeMax,
    s32 maxAngleDegrees)
{
    return new (EMH_DEFAULT) CParticleAnimatedMeshSceneNodeEmitter(
        node, useNormalDirection, direction, normalDirectionModifier, mbNumber, everyMeshVertex, minPPS, maxPPS,
        minStartColor, maxStartColor, lifeTimeMin, lifeTimeMax, maxAngleDegrees);
}

IParticleMeshEmitter* CParticleSystemSceneNode::createMeshEmitter(
    IMesh* mesh, bool useNormalDirection, const core::vector3df& direction, f32 normalDirectionModifier, s32 mbNumber,
    bool everyMeshVertex, u32 minPPS, u32 maxPPS, const video::SColor& minStartColor,
    const video::SColor& maxStartColor, u32 lifeTimeMin, u32 lifeTimeMax, s32 maxAngleDegrees)
{
    return new (EMH_DEFAULT)
        CParticleMeshEmitter(mesh, useNormalDirection, direction, normalDirectionModifier, mbNumber, everyMeshVertex,
                             minPPS, maxPPS, minStartColor, maxStartColor, lifeTimeMin, lifeTimeMax, maxAngleDegrees);
}

IParticleEmitter* CParticleSystemSceneNode::createPointEmitter(const core::vector3df& direction, u32 minPPS, u32 maxPPS,
                                                               const video::SColor& minStartColor,
                                                               const video::SColor& maxStartColor, u32 lifeTimeMin,
                                                               u32 lifeTimeMax, s32 maxAngleDegrees)
{
    return new (EMH_DEFAULT) CParticlePointEmitter(direction, minPPS, maxPPS, minStartColor, maxStartColor, lifeTimeMin,
                                                   lifeTimeMax, maxAngleDegrees);
}

IParticleRingEmitter* CParticleSystemSceneNode::createRingEmitter(const core::vector3df& center, f32 radius,
                                                                  f32 ringThickness, const core::vector3df& direction,
                                                                  u32 minPPS, u32 maxPPS,
                                                                  const video::SColor& minStartColor,
                                                                  const video::SColor& maxStartColor, u32 lifeTimeMin,
                                                                  u32 lifeTimeMax, s32 maxAngleDegrees)
{
    return new (EMH_DEFAULT)
        CParticleRingEmitter(center, radius, ringThickness, direction, minPPS, maxPPS, minStartColor, maxStartColor,
                             lifeTimeMin, lifeTimeMax, maxAngleDegrees);
}

IParticleSphereEmitter* CParticleSystemSceneNode::createSphereEmitter(const core::vector3df& center, f32 radius,
                                                                      const core::vector3df& direction, u32 minPPS,
                                                                      u32 maxPPS, const video::SColor& minStartColor,
                                                                      const video::SColor& maxStartColor,
                                                                      u32 lifeTimeMin, u32 lifeTimeMax,
                                                                      s32 maxAngleDegrees)
{
    return new (EMH_DEFAULT) CParticleSphereEmitter(center, radius, direction, minPPS, maxPPS, minStartColor,
                                                    maxStartColor, lifeTimeMin, lifeTimeMax, maxAngleDegrees);
}

IParticleAttractionAffector* CParticleSystemSceneNode::createAttractionAffector(const core::vector3df& point, f32 speed,
                                                                                bool attract, bool affectX,
                                                                                bool affectY, bool affectZ)
{
    return new (EMH_DEFAULT) CParticleAttractionAffector(point, speed, attract, affectX, affectY, affectZ);
}

IParticleFadeOutAffector* CParticleSystemSceneNode::createFadeOutParticleAffector(const video::SColor& targetColor,
                                                                                  u32 timeNeededToFadeOut)
{
    return new (EMH_DEFAULT) CParticleFadeOutAffector(targetColor, timeNeededToFadeOut);
}

IParticleGravityAffector* CParticleSystemSceneNode::createGravityAffector(const core::vector3df& gravity,
                                                                          u32 timeForceLost)
{
    return new (EMH_DEFAULT) CParticleGravityAffector(gravity, timeForceLost);
}

IParticleRotationAffector* CParticleSystemSceneNode::createRotationAffector(const core::vector3df& speed,
                                                                            const core::vector3df& pivotPoint)
{
    return new (EMH_DEFAULT) CParticleRotationAffector(speed, pivotPoint);
}

IParticleSizeAffector* CParticleSystemSceneNode::createSizeAffector(f32 targetSize, f32 variation, u32 growTime,
                                                                    u32 fadeTime)
{
    return new (EMH_DEFAULT) CParticleSizeAffector(targetSize, variation, growTime, fadeTime);
}

IParticleSpinAffector* CParticleSystemSceneNode::createSpinAffector(u32 spinTime, f32 variation)
{
    return new (EMH_DEFAULT) CParticleSpinAffector(spinTime, variation);
}

// The base class gets timeMs, but the particles run on the engine timer; while that is stopped
// they are not updated and nothing is emitted.
void CParticleSystemSceneNode::OnAnimate(u32 timeMs)
{
    ISceneNode::OnAnimate(timeMs);
    if (!os::Timer::isStopped())
        doParticleSystem(os::Timer::getTime());
}

// Advances the system to now. The affectors run after emission and before movement, so they also
// see particles born in this call, and a velocity they change already counts for this call's step.
void CParticleSystemSceneNode::doParticleSystem(u32 now)
{
    // 0 marks a system that has not run yet. The first call only notes the time, as otherwise the
    // whole clock value would count as elapsed.
    if (LastEmitTime == 0) {
        LastEmitTime = now;
        return;
    }
    const u32 elapsed = now - LastEmitTime;
    // Stored before the visibility test, so time spent hidden is not passed to the emitter in one
    // lump when the node is shown again.
    LastEmitTime = now;

    if (Emitter && isVisible() && Emitter->getMaxParticlesPerSecond() != 0) {
        SParticle* array = nullptr;
        const s32 n = Emitter->emitt(now, elapsed, array);
        if (n > 0 && array) {
            // The unsigned difference depends on the list never holding more than MaxParticles,
            // which the cap on taken ensures. With room for 3 and 5 emitted, the first 3 are kept
            // and the other 2 are lost.
            const u32 room = MaxParticles - Particles.size();
            const u32 taken = static_cast<u32>(n) < room ? static_cast<u32>(n) : room;
            const u32 first = Particles.size();
            // Copied, since the array belongs to the emitter, which reuses it on its next due
            // call.
            for (u32 i = 0; i < taken; ++i)
                Particles.push_back(array[i]);
            // Starts at the first new particle: the older ones were transformed at birth, and
            // doing it again would shift them on every update. Global particles get world
            // positions here and so stay behind when the node moves.
            for (u32 i = first; i < Particles.size(); ++i) {
                AbsoluteTransformation.rotateVect(Particles[i].startVelocity);
                if (ParticlesAreGlobal)
                    AbsoluteTransformation.transformVect(Particles[i].position);
            }
        }
    }

    if (Particles.empty())
        return;

    for (IParticleAffector* a : AffectorList)
        a->affect(now, Particles.pointer(), Particles.size());

    core::aabbox3df box;
    // Starting from the node's own place keeps the box valid even if no particle survives the
    // pass.
    box.reset(ParticlesAreGlobal ? AbsoluteTransformation.getTranslation() : core::vector3df(0, 0, 0));

    // One stable compaction pass: the living keep their order.
    const f32 step = static_cast<f32>(elapsed);
    u32 kept = 0;
    for (u32 i = 0; i < Particles.size(); ++i) {
        SParticle& p = Particles[i];
        // A particle whose endTime equals now still lives through this call.
        if (now > p.endTime)
            continue;
        // Velocity is in units per millisecond: the default 0.03 on Y over 16 ms lifts a particle
        // by 0.48.
        p.position += p.velocity * step;
        box.addInternalPoint(p.position);
        // kept never passes i, so no unread particle is overwritten. With five particles and
        // number 1 expired, 2, 3 and 4 move to 1, 2 and 3, and kept ends at 4.
        if (kept != i)
            Particles[kept] = p;
        ++kept;
    }
    Particles.set_used(kept);

    // The box so far holds centres only, so half the longer side is added all round, 2.5 for the
    // default size of 5 by 5.
    const f32 m = (ParticleSize.Width > ParticleSize.Height ? ParticleSize.Width : ParticleSize.Height) * 0.5f;
    box.MinEdge -= core::vector3df(m, m, m);
    box.MaxEdge += core::vector3df(m, m, m);

    // Global positions gave a world box, which is brought into the node's space here. If the
    // matrix has no inverse, the world box is kept as it is.
    if (ParticlesAreGlobal) {
        core::matrix4 inv;
        if (AbsoluteTransformation.getInverse(inv)) {
            core::aabbox3df local;
            const f32 mins[3] = {box.MinEdge.X, box.MinEdge.Y, box.MinEdge.Z};
            const f32 maxs[3] = {box.MaxEdge.X, box.MaxEdge.Y, box.MaxEdge.Z};
            f32 lo[3], hi[3];
            for (u32 k = 0; k < 3; ++k) {
                // Finds the axis-aligned box around the transformed one without visiting its eight
                // corners: each output axis starts at the translation, and each matrix entry adds
                // its smaller product to lo and its larger to hi. An entry of -1 with the range 2
                // to 5 gives -2 and -5, so lo takes -5 and hi takes -2.
                lo[k] = hi[k] = inv[12 + k];
                for (u32 j = 0; j < 3; ++j) {
                    const f32 a = inv[4 * j + k] * mins[j];
                    const f32 b = inv[4 * j + k] * maxs[j];
                    lo[k] += a < b ? a : b;
                    hi[k] += a < b ? b : a;
                }
            }
            box.MinEdge.set(lo[0], lo[1], lo[2]);
            box.MaxEdge.set(hi[0], hi[1], hi[2]);
        }
    }
    Buffer->BoundingBox = box;
}

void CParticleSystemSceneNode::OnRegisterSceneNode()
{
    // render draws only when its data pointer is not null; a static gives the registration an
    // address that outlives this call.
    static int userValue = 1;
    if (isVisible() && !Particles.empty() && SceneManager)
        SceneManager->registerNodeForRendering(this, &Buffer->Material, &userValue, ESNRP_AUTOMATIC);
    ISceneNode::OnRegisterSceneNode();
}

// Grows the buffers to four vertices and six indices per particle and fills in what stays constant
// for a quad, its texture corners and its indices. The arrays are never shrunk here, so after a
// peak the quads at the end wait unused with valid content.
void CParticleSystemSceneNode::reallocateBuffers()
{
    const u32 n = Particles.size();
    const u32 oldVertices = Buffer->Vertices.size();
    const u32 oldIndices = Buffer->Indices.size();
    if (4 * n <= oldVertices && 6 * n <= oldIndices)
        return;

    Buffer->Vertices.set_used(4 * n);
    for (u32 i = oldVertices; i + 3 < Buffer->Vertices.size(); i += 4) {
        Buffer->Vertices[i + 0].TCoords.set(0.0f, 1.0f);
        Buffer->Vertices[i + 1].TCoords.set(0.0f, 0.0f);
        Buffer->Vertices[i + 2].TCoords.set(1.0f, 0.0f);
        Buffer->Vertices[i + 3].TCoords.set(1.0f, 1.0f);
    }
    Buffer->Indices.set_used(6 * n);
    // Vertices and indices grow together, so the old vertex count is the first vertex of the first
    // new quad. Quad 1 gets 4, 6, 5 and 4, 7, 6. A 16-bit index reaches 65536 vertices, so the
    // system must stay within 16384 particles.
    u16 b = static_cast<u16>(oldVertices);
    for (u32 i = oldIndices; i + 5 < Buffer->Indices.size(); i += 6, b = static_cast<u16>(b + 4)) {
        u16* idx = &Buffer->Indices[i];
        idx[0] = b;
        idx[1] = static_cast<u16>(b + 2);
        idx[2] = static_cast<u16>(b + 1);
        idx[3] = b;
        idx[4] = static_cast<u16>(b + 3);
        idx[5] = static_cast<u16>(b + 2);
    }
}

// Builds the quads for the active camera and then draws them: h and v are half edges shared by all
// particles, n is their common normal, and size or spin adjusts the edges per particle. Nothing
// happens without a driver and a camera.
void CParticleSystemSceneNode::render(void* data)
{
    if (!SceneManager)
        return;
    video::IVideoDriver* driver = SceneManager->getVideoDriver();
    ICameraSceneNode* camera = SceneManager->getActiveCamera();
    if (!driver || !camera)
        return;

    bool sized = false, spun = false;
    // Without a fade-out affector the blend moves toward transparent black.
    video::SColor fadeTarget(0);
    // The affector types decide what is read per particle: size counts only with a size affector
    // and spinAngle only with a spin affector. With several fade-out affectors the last in the
    // list sets the target.
    for (IParticleAffector* a : AffectorList) {
        switch (a->getType()) {
        case EPAT_SIZE:
            sized = true;
            break;
        case EPAT_SPIN:
            spun = true;
            break;
        case EPAT_FADE_OUT:
            fadeTarget = static_cast<IParticleFadeOutAffector*>(a)->getTargetColor();
            break;
        default:
            break;
        }
    }

    const f32 W = ParticleSize.Width, H = ParticleSize.Height;
    core::vector3df h, v, n;
    if (BillboardType == EPBT_UP_VECTOR) {
        core::vector3df d = camera->getTarget() - camera->getAbsolutePosition();
        if (d.getLength() != 0.0f)
            d.normalize();
        const core::vector3df u = camera->getUpVector();
        // Both h and v are perpendicular to the up vector, so the quads lie flat with it as their
        // normal. For a view along (0, 0, 1) and up (0, 1, 0), h points along (-1, 0, 0) and v
        // along (0, 0, -1). The length tests leave a zero vector unnormalised.
        h = d.crossProduct(u);
        if (h.getLength() != 0.0f)
            h.normalize();
        h *= W * 0.5f;
        v = h.crossProduct(u);
        if (v.getLength() != 0.0f)
            v.normalize();
        v *= H * 0.5f;
        n = u;
    } else {
        const core::matrix4& V = camera->getViewFrustum()->Matrices[SViewFrustum::VFM_VIEW];
        // Elements 0, 4 and 8 of the view matrix are the camera's right axis in world space, 1, 5
        // and 9 its up axis, and 2, 6 and 10 its view axis. The minus sign makes v point down, to
        // match the texture corners set in reallocateBuffers.
        h.set(V[0], V[4], V[8]);
        h *= W * 0.5f;
        v.set(V[1], V[5], V[9]);
        v *= -H * 0.5f;
        n.set(V[2], V[6], V[10]);
    }

    // Has to come before the vertex pointer is taken, since growing the array can move its
    // storage.
    reallocateBuffers();

    const f32 t = Transparency < 0.0f ? 0.0f : Transparency;
    video::S3DVertex* vertices = Buffer->Vertices.pointer();
    for (u32 i = 0; i < Particles.size(); ++i) {
        SParticle& p = Particles[i];
        if (Transparency < 1.0f)
            p.color = p.color.getInterpolated(fadeTarget, t);
        core::vector3df hh = h, vv = v;
        if (sized) {
            // h is W / 2 long, so dividing by W leaves half of p.size: with W 5 and size 2, the
            // half edge goes from 2.5 to 1. ParticleSize cancels out and the quad becomes square.
            hh = h * p.size / W;
            vv = v * p.size / H;
        }
        if (spun) {
            // A quaternion takes half the angle, in radians; turning about the normal keeps the
            // quad in its plane.
            const f32 half = p.spinAngle * 0.5f;
            const f32 s = std::sin(half);
            const core::matrix4 turn = core::quaternion(n.X * s, n.Y * s, n.Z * s, std::cos(half)).getMatrix();
            turn.rotateVect(hh);
            turn.rotateVect(vv);
        }
        // Read once: the vertex stores could otherwise alias the record.
        const core::vector3df left = p.position - hh, right = p.position + hh;
        const video::SColor colour = p.color;
        video::S3DVertex* q = vertices + 4 * i;
        // The order of the corners must match reallocateBuffers: corner 0 is left and down, with
        // texture coordinate (0, 1).
        q[0].Position = left + vv;
        q[1].Position = left - vv;
        q[2].Position = right - vv;
        q[3].Position = right + vv;
        for (u32 k = 0; k < 4; ++k)
            q[k].Color = colour;
    }
    // Every quad shares the normal, which changes only with the camera: the
    // quads that already hold it keep it.
    const bool sameNormal = n.X == FilledNormal.X && n.Y == FilledNormal.Y && n.Z == FilledNormal.Z;
    const u32 count = Particles.size();
    // With 10 quads filled and the same normal, 6 particles write nothing and the count stays 10;
    // 12 particles then write vertices 40 to 47. A new normal starts again from 0 and counts only
    // the quads it wrote.
    const u32 first = sameNormal ? NormalsFilled : 0;
    for (u32 i = 4 * first; i < 4 * count; ++i)
        vertices[i].Normal = n;
    FilledNormal = n;
    NormalsFilled = first > count ? first : count;

    if (!data)
        return;

    core::matrix4 world;
    // Global particles already hold world positions. Local ones are moved by the node's
    // translation alone, so its rotation and scale do not act on the quads here.
    if (!ParticlesAreGlobal)
        world.setTranslation(AbsoluteTransformation.getTranslation());
    driver->setTransform(video::ETS_WORLD, world);
    driver->setMaterial(Buffer->Material);
    // Draws only the living part of the buffers: 100 particles give 400 vertices and 200
    // triangles, however large the arrays have grown.
    driver->drawVertexPrimitiveList(Buffer->Vertices.const_pointer(), Buffer->Indices.const_pointer(), 0, 4 * count,
                                    2 * count, video::EVT_STANDARD, Buffer->getPrimitiveType(), Buffer->getIndexType());
}

void CParticleSystemSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    if (!out)
        return;
    ISceneNode::serializeAttributes(out, options);
    out->addBool("GlobalParticles", ParticlesAreGlobal);
    out->addFloat("ParticleWidth", ParticleSize.Width);
    out->addFloat("ParticleHeight", ParticleSize.Height);
    // The reader relies on this order: the emitter's attributes follow its type, and each affector
    // is an "Affector" entry followed by its own attributes. EPET_COUNT stands for no emitter.
    out->addEnum("Emitter", Emitter ? static_cast<s32>(Emitter->getType()) : static_cast<s32>(EPET_COUNT),
                 ParticleEmitterTypeNames);
    if (Emitter)
        Emitter->serializeAttributes(out, options);
    for (IParticleAffector* a : AffectorList) {
        out->addEnum("Affector", static_cast<s32>(a->getType()), ParticleAffectorTypeNames);
        a->serializeAttributes(out, nullptr);
    }
    if (options && (options->Flags & 2))
        out->addEnum("Affector", static_cast<s32>(EPAT_NONE), ParticleAffectorTypeNames);
}

void CParticleSystemSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    if (!in)
        return;
    ISceneNode::deserializeAttributes(in, options);
    ParticlesAreGlobal = in->getAttributeAsBool("GlobalParticles");
    ParticleSize.Width = in->getAttributeAsFloat("ParticleWidth");
    ParticleSize.Height = in->getAttributeAsFloat("ParticleHeight");
    if (!in->existsAttribute("Emitter"))
        return;

    setEmitter(nullptr);
    IParticleEmitter* created = nullptr;
    // Only point and box emitters are rebuilt; any other type leaves the node without an emitter.
    switch (in->getAttributeAsEnumeration("Emitter", ParticleEmitterTypeNames)) {
    case EPET_POINT:
        created = createPointEmitter(DefaultDirection, 5, 10, DefaultMinColor, DefaultMaxColor, 2000, 4000, 0);
        break;
    case EPET_BOX:
        created = createBoxEmitter(DefaultEmitterBox, DefaultDirection, 5, 10, DefaultMinColor, DefaultMaxColor, 2000,
                                   4000, 0);
        break;
    default:
        break;
    }
    // Assigned without setEmitter: the reference from creation becomes the node's own.
    Emitter = created;

    // The emitter returns the index of its last attribute, "MaxAngleDegrees", so with that at 20
    // the affectors are looked for from 21.
    s32 i = Emitter ? Emitter->deserializeAttributes(0, in, nullptr) + 1 : 1;
    removeAllAffectors();
    while (i >= 0 && i < in->getAttributeCount()) {
        const c8* name = in->getAttributeName(i);
        if (!name || core::stringc(name) != "Affector")
            break;
        IParticleAffector* a = nullptr;
        switch (in->getAttributeAsEnumeration(i, ParticleAffectorTypeNames)) {
        case EPAT_FADE_OUT:
            a = createFadeOutParticleAffector(video::SColor(0), 1000);
            break;
        case EPAT_GRAVITY:
            a = createGravityAffector(core::vector3df(0.0f, -0.03f, 0.0f), 1000);
            break;
        case EPAT_SIZE:
            a = createSizeAffector(1.0f, 0.0f, 1000, 0);
            break;
        case EPAT_SPIN:
            a = createSpinAffector(1000, 0.0f);
            break;
        default:
            break;
        }
        // Steps over the "Affector" entry itself, so the affector reads from its own first
        // attribute. A type with no case above creates nothing, and the loop goes on only if
        // another "Affector" entry follows directly.
        ++i;
        if (a) {
            // A reader that goes nowhere must not hold the loop.
            const s32 next = a->deserializeAttributes(i, in, options);
            i = next > i ? next : i;
            addAffector(a);
            a->drop();
        }
    }
}

ISceneNode* CParticleSystemSceneNode::clone()
{
    // false, because the emitter is built below; a default one would be overwritten by the
    // assignment to copy->Emitter without being dropped.
    CParticleSystemSceneNode* copy =
        new (EMH_DEFAULT) CParticleSystemSceneNode(false, ID, RelativeTranslation, core::vector3df(), RelativeScale);
    copy->cloneMembers(this);
    copy->Buffer->Material = Buffer->Material;
    // The affectors are shared, not copied: changing one alters both systems.
    for (IParticleAffector* a : AffectorList)
        copy->addAffector(a);
    copy->ParticleSize = ParticleSize;
    copy->LastEmitTime = LastEmitTime;
    copy->ParticlesAreGlobal = ParticlesAreGlobal;

    IParticleEmitter* e = nullptr;
    if (Emitter) {
        // The casts rely on each type value being reported by the one class that the matching
        // create method builds. They are needed because the life times and the angle are read
        // through the emitter classes, not through the interface.
        switch (Emitter->getType()) {
        case EPET_POINT: {
            auto* s = static_cast<CParticlePointEmitter*>(Emitter);
            e = createPointEmitter(s->getDirection(), s->getMinParticlesPerSecond(), s->getMaxParticlesPerSecond(),
                                   s->getMinStartColor(), s->getMaxStartColor(), s->getMinLifeTime(),
                                   s->getMaxLifeTime(), s->getMaxAngleDegrees());
            break;
        }
        case EPET_BOX: {
            auto* s = static_cast<CParticleBoxEmitter*>(Emitter);
            e = createBoxEmitter(s->getBox(), s->getDirection(), s->getMinParticlesPerSecond(),
                                 s->getMaxParticlesPerSecond(), s->getMinStartColor(), s->getMaxStartColor(),
                                 s->getMinLifeTime(), s->getMaxLifeTime(), s->getMaxAngleDegrees());
            break;
        }
        case EPET_CYLINDER: {
            auto* s = static_cast<CParticleCylinderEmitter*>(Emitter);
            e = createCylinderEmitter(s->getCenter(), s->getRadius(), s->getNormal(), s->getLength(),
                                      s->getOutlineOnly(), s->getDirection(), s->getMinParticlesPerSecond(),
                                      s->getMaxParticlesPerSecond(), s->getMinStartColor(), s->getMaxStartColor(),
                                      s->getMinLifeTime(), s->getMaxLifeTime(), s->getMaxAngleDegrees());
            break;
        }
        case EPET_RING: {
            auto* s = static_cast<CParticleRingEmitter*>(Emitter);
            e = createRingEmitter(s->getCenter(), s->getRadius(), s->getRingThickness(), s->getDirection(),
                                  s->getMinParticlesPerSecond(), s->getMaxParticlesPerSecond(), s->getMinStartColor(),
                                  s->getMaxStartColor(), s->getMinLifeTime(), s->getMaxLifeTime(),
                                  s->getMaxAngleDegrees());
            break;
        }
        case EPET_SPHERE: {
            auto* s = static_cast<CParticleSphereEmitter*>(Emitter);
            e = createSphereEmitter(s->getCenter(), s->getRadius(), s->getDirection(), s->getMinParticlesPerSecond(),
                                    s->getMaxParticlesPerSecond(), s->getMinStartColor(), s->getMaxStartColor(),
                                    s->getMinLifeTime(), s->getMaxLifeTime(), s->getMaxAngleDegrees());
            break;
        }
        case EPET_MESH: {
            // The mesh is shared.
            auto* s = static_cast<CParticleMeshEmitter*>(Emitter);
            e = createMeshEmitter(const_cast<IMesh*>(s->getMesh()), s->getUseNormalDirection(), s->getDirection(),
                                  s->getNormalDirectionModifier(), s->getMBNumber(), s->getEveryMeshVertex(),
                                  s->getMinParticlesPerSecond(), s->getMaxParticlesPerSecond(), s->getMinStartColor(),
                                  s->getMaxStartColor(), s->getMinLifeTime(), s->getMaxLifeTime(),
                                  s->getMaxAngleDegrees());
            break;
        }
        case EPET_ANIMATED_MESH: {
            // The node is copied; the copy of this node holds the copied node
            // for as long as its emitter reads it.
            auto* s = static_cast<CParticleAnimatedMeshSceneNodeEmitter*>(Emitter);
            ISceneNode* node = s->getNode() ? s->getNode()->clone() : nullptr;
            copy->EmitterNodeCopy = node;
            e = createAnimatedMeshSceneNodeEmitter(
                static_cast<IAnimatedMeshSceneNode*>(node), s->getUseNormalDirection(), s->getDirection(),
                s->getNormalDirectionModifier(), s->getMBNumber(), s->getEveryMeshVertex(),
                s->getMinParticlesPerSecond(), s->getMaxParticlesPerSecond(), s->getMinStartColor(),
                s->getMaxStartColor(), s->getMinLifeTime(), s->getMaxLifeTime(), s->getMaxAngleDegrees());
            break;
        }
        default:
            break;
        }
    }
    copy->Emitter = e;
    return copy;
}

} // namespace scene
} // namespace vdr
