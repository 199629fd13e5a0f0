// Arbitrary attribute sets for every engine animator and the particle
// system node, emitters and affectors that read attributes: the bytes pick the attributes and their
// values (zeros, huge and odd numbers included); each object reads the set,
// runs a few frames at times taken from the bytes and writes its settings
// back. The mesh emitter, which reads no attributes, gets its settings from
// the bytes.
#include <cstdint>
#include <cstring>

#include "CAttributes.h"
#include "CCubeSceneNode.h"
#include "CMeshBuffer.h"
#include "CSceneManager.h"
#include "ISceneNodeAnimator.h"
#include "ISceneNodeAnimatorFactory.h"
#include "SMesh.h"
#include "particles/CParticleAffectors.h"
#include "particles/CParticleBoxEmitter.h"
#include "particles/CParticleMeshEmitter.h"
#include "particles/CParticlePointEmitter.h"
#include "particles/CParticleSystemSceneNode.h"

using namespace vdr;
using namespace vdr::scene;

namespace
{

// Every name an animator reads, list entries included.
const c8* const Names[] = {"Center",
                           "Radius",
                           "Speed",
                           "Direction",
                           "Start",
                           "End",
                           "TimeForWay",
                           "Loop",
                           "Tightness",
                           "Point1",
                           "Point2",
                           "Point3",
                           "Rotation",
                           "TimePerFrame",
                           "Texture1",
                           "Texture2",
                           "Gravity",
                           "Translation",
                           "AnimateCameraTarget",
                           "Box",
                           "MinParticlesPerSecond",
                           "MaxParticlesPerSecond",
                           "MinStartColor",
                           "MaxStartColor",
                           "MinLifeTime",
                           "MaxLifeTime",
                           "MaxAngleDegrees",
                           "TargetColor",
                           "FadeOutTime",
                           "TimeForceLost",
                           "TargetSize",
                           "Variation",
                           "GrowForTime",
                           "FadeForTime",
                           "SpinTime",
                           "GlobalParticles",
                           "ParticleWidth",
                           "ParticleHeight",
                           "Emitter",
                           "Affector"};
// Taken from the array, so a new name can be picked at once. It also changes which name a byte
// picks: with 40 names, byte 42 gives index 2, "Speed".
const u32 NameCount = sizeof(Names) / sizeof(Names[0]);

// A cursor over the fuzz input, which it does not own. Reads past the end give zeros, so the code
// below can ask for values without checking what is left.
struct Reader
{
    const uint8_t* p;
    size_t left;
    bool more() const { return left > 0; }
    uint8_t byte()
    {
        if (!left)
            return 0;
        --left;
        return *p++;
    }
    uint32_t u32v()
    {
        uint32_t v = 0;
        // The first byte ends up highest: 0, 0, 1, 2 gives 258. If the input ends early the low
        // bytes are zero, so a lone last byte of 1 gives 0x01000000.
        for (int i = 0; i < 4; ++i)
            v = (v << 8) | byte();
        return v;
    }
    f32 f32v()
    {
        // Mostly small numbers and their edges, sometimes raw bit patterns.
        const uint8_t kind = byte();
        // An exhausted input gives kind 0, and so 0.0f.
        switch (kind % 4) {
        case 0:
            return 0.0f;
        case 1:
            // Runs from -8 to 7.9375 in steps of 1/16; byte 24 gives 1.5.
            return static_cast<f32>(static_cast<int8_t>(byte())) / 16.0f;
        case 2:
            return static_cast<f32>(static_cast<int8_t>(byte())) * 1e-3f;
        default: {
            // Any bit pattern can come out here, infinities and NaN included.
            const uint32_t bits = u32v();
            f32 f;
            std::memcpy(&f, &bits, 4);
            return f;
        }
        }
    }
    core::vector3df vec() { return core::vector3df(f32v(), f32v(), f32v()); }
};

} // namespace

// Builds one attribute set and passes it in turn to the animators, the emitters, the affectors and
// the particle system. All stages draw from the same reader, so one more read in an early stage
// shifts the values of every later one and changes what a stored input does.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Reader in{data, size};
    io::CAttributes* attr = new (EMH_DEFAULT) io::CAttributes();
    // At most 23 attributes, and fewer when the input runs out first; a first byte of 50 asks for
    // 2.
    for (int n = in.byte() % 24; n > 0 && in.more(); --n) {
        const c8* name = Names[in.byte() % NameCount];
        // The type is chosen apart from the name, so "Center" may be stored as a whole number or a
        // bool, and the objects have to cope with a type they did not expect.
        switch (in.byte() % 6) {
        case 5: {
            // An enum ignores the name picked above, though its byte is used up. It goes in as
            // "Emitter" or "Affector" with the matching list of type names, and its index is 0 to
            // 7 whatever the length of that list.
            const bool emitter = in.byte() & 1;
            const c8* const* names = emitter ? ParticleEmitterTypeNames : ParticleAffectorTypeNames;
            attr->addEnum(emitter ? "Emitter" : "Affector", in.byte() % 8, names);
            break;
        }
        case 0:
            attr->setAttribute(name, static_cast<s32>(in.u32v()));
            break;
        case 1:
            attr->setAttribute(name, in.f32v());
            break;
        case 2:
            attr->setAttribute(name, (in.byte() & 1) != 0);
            break;
        case 3:
            attr->setAttribute(name, in.vec());
            break;
        default:
            attr->setAttribute(name, core::quaternion(in.f32v(), in.f32v(), in.f32v(), in.f32v()));
            break;
        }
    }
    io::SAttributeReadWriteOptions options{(in.byte() & 1) ? io::EARWF_FOR_EDITOR : 0};

    CSceneManager* smgr = new (EMH_DEFAULT) CSceneManager(nullptr, nullptr, nullptr);
    ISceneNode* node = smgr->addCubeSceneNode();
    ISceneNodeAnimatorFactory* factory = smgr->getDefaultSceneNodeAnimatorFactory();
    // The factory is asked for its own count, so an animator type added there is run without a
    // change here.
    for (u32 t = 0; t < factory->getCreatableSceneNodeAnimatorTypeCount(); ++t) {
        ISceneNodeAnimator* a = factory->createSceneNodeAnimator(factory->getCreateableSceneNodeAnimatorType(t), node);
        // A type the factory does not create is skipped before any frame time is read, so it uses
        // no input.
        if (!a)
            continue;
        a->deserializeAttributes(attr, &options);
        // Each time is a fresh 32-bit value, so the clock may jump back between frames.
        for (int frame = 0; frame < 4; ++frame)
            a->animateNode(node, in.u32v());
        // Settings are written to a new set each time, which leaves the shared one unchanged for
        // the next object.
        io::CAttributes* out = new (EMH_DEFAULT) io::CAttributes();
        a->serializeAttributes(out, &options);
        out->drop();
        a->drop();
    }
    smgr->drop();

    // The mesh emitter reads no attributes: its settings come from the bytes,
    // over a mesh of 3, 5 and 0 vertices.
    SMesh* mesh = new (EMH_DEFAULT) SMesh();
    for (u32 count : {3u, 5u, 0u}) {
        auto* b = new (EMH_DEFAULT) CMeshBuffer<video::S3DVertex>();
        for (u32 k = 0; k < count; ++k) {
            const core::vector3df position = in.vec();
            const core::vector3df normal = in.vec();
            b->Vertices.push_back(video::S3DVertex(position, normal, video::SColor(0xFFFFFFFF), core::vector2df()));
        }
        mesh->addMeshBuffer(b);
        // This gives up the local hold while the mesh is still in use further down, so the mesh
        // must keep its own.
        b->drop();
    }
    // The mesh emitter's settings are read one statement at a time, which fixes the order in which
    // they take bytes.
    const bool useNormals = in.byte() & 1;
    const bool everyVertex = in.byte() & 1;
    const core::vector3df meshDirection = in.vec();
    const f32 modifier = in.f32v();
    // May be negative or far beyond the three buffers of the mesh.
    const s32 bufferNumber = static_cast<s32>(in.u32v());
    IParticleEmitter* emitters[] = {
        new (EMH_DEFAULT) CParticlePointEmitter(),
        new (EMH_DEFAULT) CParticleBoxEmitter(core::aabbox3df(-1, -1, -1, 1, 1, 1)),
        new (EMH_DEFAULT) CParticleMeshEmitter(mesh, useNormals, meshDirection, modifier, bufferNumber, everyVertex)};
    for (IParticleEmitter* e : emitters) {
        e->deserializeAttributes(0, attr, &options);
        SParticle* out = nullptr;
        u32 now = 0;
        for (int frame = 0; frame < 4; ++frame) {
            const u32 step = in.u32v();
            // The sum is unsigned and wraps: a step of 0xFFFFFFFF moves the clock back by one.
            now += step;
            const s32 n = e->emitt(now, step, out);
            // Touching each particle lets a memory checker catch a count larger than the array
            // behind it. With a count of 0 the pointer is not followed and may still be null.
            for (s32 i = 0; i < n; ++i)
                (void)out[i].position.X;
        }
        io::CAttributes* out2 = new (EMH_DEFAULT) io::CAttributes();
        e->serializeAttributes(out2, &options);
        out2->drop();
        e->drop();
    }
    // Dropped only after the loop, since the mesh emitter was built on it.
    mesh->drop();

    // Affectors over particles of arbitrary ages, read from any index and
    // given settings through the setters too.
    SParticle particles[8];
    for (SParticle& p : particles) {
        p = SParticle{};
        p.position = in.vec();
        p.startVelocity = in.vec();
        p.startTime = in.u32v();
        // Read apart from the start time, so a particle may end before it starts.
        p.endTime = in.u32v();
        p.color.color = p.startColor.color = in.u32v();
        p.sizeVariation = in.f32v();
        p.spinVariation = in.f32v();
    }
    CParticleFadeOutAffector* fade = new (EMH_DEFAULT) CParticleFadeOutAffector(video::SColor(0), in.u32v());
    CParticleGravityAffector* gravity = new (EMH_DEFAULT) CParticleGravityAffector(in.vec(), in.u32v());
    CParticleSizeAffector* sizer = new (EMH_DEFAULT) CParticleSizeAffector(in.f32v(), in.f32v(), in.u32v(), in.u32v());
    CParticleSpinAffector* spin = new (EMH_DEFAULT) CParticleSpinAffector(in.u32v(), in.f32v());
    // The setters run on about half the inputs, before the loop below reads the attribute set into
    // the same objects.
    if (in.byte() & 1) {
        fade->setFadeOutTime(in.f32v());
        gravity->setTimeForceLost(in.f32v());
        sizer->setGrowForTime(in.f32v());
        sizer->setFadeForTime(in.f32v());
        spin->setSpinTime(in.f32v());
        spin->setVariation(in.f32v());
    }
    IParticleAffector* affectors[] = {
        new (EMH_DEFAULT) CParticleAttractionAffector(in.vec(), in.f32v(), in.byte() & 1, true, true, true),
        fade,
        gravity,
        new (EMH_DEFAULT) CParticleRotationAffector(in.vec(), in.vec()),
        sizer,
        spin};
    const s32 count = attr->getAttributeCount();
    for (IParticleAffector* a : affectors) {
        // The start index runs from 0 to the count itself, one past the last attribute: with 3
        // attributes it is 0 to 3. An empty set gives 0 and uses no byte.
        a->deserializeAttributes(count ? static_cast<s32>(in.byte() % (count + 1)) : 0, attr, &options);
        u32 now = in.u32v();
        for (int frame = 0; frame < 3; ++frame) {
            // Takes 0 to 8 of the 8 particles. They are not reset in between, so each affector
            // works on what the one before it left.
            a->affect(now, particles, in.byte() % 9);
            now += in.u32v() % 5000;
        }
        io::CAttributes* out3 = new (EMH_DEFAULT) io::CAttributes();
        a->serializeAttributes(out3, &options);
        out3->drop();
        a->drop();
    }

    // The particle system reads the whole set, then runs frames.
    CParticleSystemSceneNode* system = new (EMH_DEFAULT) CParticleSystemSceneNode(in.byte() & 1, -1);
    system->deserializeAttributes(attr, &options);
    // The first time lies between 1 and 100000, never 0, and each later step is below 3000.
    u32 now = 1 + in.u32v() % 100000;
    for (int frame = 0; frame < 4; ++frame) {
        system->doParticleSystem(now);
        now += in.u32v() % 3000;
    }
    io::CAttributes* out4 = new (EMH_DEFAULT) io::CAttributes();
    system->serializeAttributes(out4, &options);
    out4->drop();
    ISceneNode* copy = system->clone();
    copy->drop();
    system->drop();
    // Released last, because every stage above reads it.
    attr->drop();
    return 0;
}
