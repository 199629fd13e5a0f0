// The shader node's per-stage animation: texture frame, texture matrix from
// "tcmod", vertex deformation, vertex colours and texture coordinates, all
// recomputed from the source buffer so that nothing accumulates.

#include "CQuake3ShaderSceneNode.h"

#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "SViewFrustum.h"

#include <cmath>

namespace vdr
{
namespace scene
{

namespace
{

// matchKeyword returns a position in these lists, so their order must match the enums below, and
// the counts 5 and 15 that animate passes must follow any change in length.
const c8* const ModifierList[] = {"tcmod", "deformvertexes", "rgbgen", "tcgen", "map"};
const c8* const FuncList[] = {"scroll",      "scale",     "rotate", "stretch",    "turb",
                              "wave",        "identity",  "vertex", "texture",    "lightmap",
                              "environment", "$lightmap", "bulge",  "autosprite", "autosprite2"};

enum
{
    MOD_TCMOD = 0,
    MOD_DEFORMVERTEXES = 1
};

// OP_TEXTURE must stay 8, the value SModifierFunction starts texCoordSource with: a stage that
// names no source then gets the ordinary texture coordinates.
enum
{
    OP_SCROLL = 0,
    OP_SCALE,
    OP_ROTATE,
    OP_STRETCH,
    OP_TURB,
    OP_WAVE,
    OP_IDENTITY,
    OP_VERTEX,
    OP_TEXTURE,
    OP_LIGHTMAP,
    OP_ENVIRONMENT,
    OP_DOLLAR_LIGHTMAP,
    OP_BULGE,
    OP_AUTOSPRITE,
    OP_AUTOSPRITE2
};

// Rounds towards minus infinity, so negative input also lands in 0..1: -0.25 gives 0.75.
f32 frac(f32 x)
{
    return x - std::floor(x);
}

//! The view matrix of the active camera, or null without one.
const SViewFrustum* activeFrustum(ISceneManager* smgr)
{
    ICameraSceneNode* camera = smgr ? smgr->getActiveCamera() : nullptr;
    return camera ? camera->getViewFrustum() : nullptr;
}

} // namespace

// The lines run in text order and write into DrawBuffer, which all stages share. The texture
// matrix is handed back through the argument and should come in as identity, because tcmod lines
// multiply onto whatever else it holds.
void CQuake3ShaderSceneNode::animate(u32 stage, core::matrix4& texture)
{
    if (stage >= Stages.size())
        return;
    const quake3::SVarGroup& g = group(stage);
    SQ3Texture& s = Stages[stage];

    // Without textures there is no frame to choose.
    if (s.FramesPerSecond != 0.f && !s.Textures.empty()) {
        // At 5 frames per second and 1.5 seconds the product 7.5 gives frame 7, and with 4
        // textures index 3. The saturating cast keeps a very large product from overflowing the
        // integer.
        const s32 frame = core::sat_cast<s32>(std::floor(s.FramesPerSecond * SceneTime));
        s.FrameIndex = static_cast<u32>(frame) % s.Textures.size();
    }

    core::matrix4 m2;
    // One object serves the whole stage: fields a line does not set keep what an earlier line
    // left, and texCoordSource has to last until the call after the loop.
    quake3::SModifierFunction function;

    for (u32 v = 0; v < g.variables.size(); ++v) {
        const quake3::SVariable& variable = g.variables[v];
        u32 pos = 0;
        function.modifier = quake3::matchKeyword(variable.name, pos, ModifierList, 5);
        if (function.modifier < 0) {
            function.modifier = -2;
            continue;
        }
        // Each tcmod line builds its matrix from identity; otherwise a scroll would still carry
        // the scale of the line before it, which is already in texture.
        if (function.modifier == MOD_TCMOD)
            m2.makeIdentity();

        pos = 0;
        function.operation = quake3::matchKeyword(variable.content, pos, FuncList, 15);
        if (function.operation < 0)
            function.operation = -2;

        const core::stringc& content = variable.content;
        // Entries written below keep the identity flag only when they leave
        // the identity as it was.
        const bool wasIdentity = m2.hasIdentityFlag();
        switch (function.operation) {
        case OP_SCROLL: {
            // Every read moves pos, so the two must stay separate statements in this order. A
            // scroll of 0.1 0.2 after 10 seconds shifts u by 1 and v by 2.
            const f32 a = quake3::getAsFloat(content, pos) * SceneTime;
            const f32 b = quake3::getAsFloat(content, pos) * SceneTime;
            m2[8] = a;
            m2[9] = b;
            m2.setIdentityFlag(wasIdentity && a == 0.f && b == 0.f);
            break;
        }
        case OP_SCALE: {
            const f32 a = quake3::getAsFloat(content, pos);
            const f32 b = quake3::getAsFloat(content, pos);
            m2[0] = a;
            m2[5] = b;
            m2.setIdentityFlag(wasIdentity && a == 1.f && b == 1.f);
            break;
        }
        case OP_ROTATE: {
            const f32 r = quake3::getAsFloat(content, pos) * core::DEGTORAD * SceneTime;
            const f32 sr = std::sin(r);
            const f32 cr = std::cos(r);
            m2[0] = cr;
            m2[1] = sr;
            m2[4] = -sr;
            m2[5] = cr;
            // The offsets keep the centre of the image fixed. A rate of 90 after one second has sr
            // = 1 and cr = 0, so the offsets are 1 and 0: (0.5, 0.5) maps to itself while (0, 0)
            // goes to (1, 0).
            m2[8] = 0.5f * (sr - cr) + 0.5f;
            m2[9] = -0.5f * (sr + cr) + 0.5f;
            m2.setIdentityFlag(wasIdentity && r == 0.f);
            break;
        }
        case OP_STRETCH: {
            function.waveform = 0;
            quake3::getModifierFunc(function, content, pos);
            // Coordinates are scaled by the inverse of the wave, so a larger value shows the image
            // larger. A value of 0.5 gives f = 2 and offsets of -0.5, which leaves the centre 0.5
            // where it was.
            const f32 f = 1.f / function.evaluate(SceneTime);
            m2[0] = f;
            m2[5] = f;
            m2[8] = 0.5f - 0.5f * f;
            m2[9] = 0.5f - 0.5f * f;
            m2.setIdentityFlag(wasIdentity && f == 1.f);
            break;
        }
        case OP_TURB:
            function.waveform = 0;
            quake3::getModifierFunc(function, content, pos);
            break;
        case OP_WAVE:
            function.waveform = 0;
            // For deformvertexes the spread stands before the wave's own parameters and must be
            // read first; under the other modifiers the wave drives the vertex colours.
            if (function.modifier == MOD_DEFORMVERTEXES) {
                function.spread = quake3::getAsFloat(content, pos);
                quake3::getModifierFunc(function, content, pos);
                vertextransform_wave(SceneTime, function);
            } else {
                quake3::getModifierFunc(function, content, pos);
                vertextransform_rgbgen(SceneTime, function);
            }
            break;
        case OP_IDENTITY:
        case OP_VERTEX:
            function.waveform = 0;
            vertextransform_rgbgen(SceneTime, function);
            break;
        case OP_TEXTURE:
            function.texCoordSource = OP_TEXTURE;
            break;
        case OP_LIGHTMAP:
        case OP_DOLLAR_LIGHTMAP:
            function.texCoordSource = OP_LIGHTMAP;
            break;
        case OP_ENVIRONMENT:
            function.texCoordSource = OP_ENVIRONMENT;
            break;
        case OP_BULGE:
            function.base = quake3::getAsFloat(content, pos);
            function.amplitude = quake3::getAsFloat(content, pos);
            function.frequency = quake3::getAsFloat(content, pos);
            vertextransform_bulge(SceneTime, function);
            break;
        case OP_AUTOSPRITE:
            vertextransform_autosprite(SceneTime, function);
            break;
        default:
            break;
        }

        if (function.modifier == MOD_TCMOD && !m2.hasIdentityFlag()) {
            // The first change is copied and later ones are multiplied on the right, so the order
            // of the tcmod lines matters. With the identity flag left set, the next line would
            // replace the product instead of extending it.
            if (texture.hasIdentityFlag())
                texture = m2;
            else
                texture = core::matrix4(texture) * m2;
            texture.setIdentityFlag(false);
        }
    }

    // Runs for a stage without a tcgen line too, because the stage before may have left lightmap
    // or environment coordinates in the shared buffer.
    vertextransform_tcgen(SceneTime, function);
}

void CQuake3ShaderSceneNode::vertextransform_wave(f32 dt, quake3::SModifierFunction& function)
{
    // A spread of 0 moves every vertex in one phase instead of filling the
    // positions with not-a-number values.
    function.spread = function.spread != 0.f ? 1.f / function.spread : 0.f;
    // evaluate reads the phase from function, so each vertex overwrites it; starting from the
    // saved value keeps the offsets from adding up from vertex to vertex. With a spread of 100,
    // coordinates that sum to 50 shift the phase by 0.5.
    const f32 phase = function.phase;
    const u32 n = DrawBuffer->Vertices.size();
    for (u32 i = 0; i < n; ++i) {
        const video::S3DVertex2TCoords& src = SourceBuffer->Vertices[i];
        function.phase = phase + (src.Position.X + src.Position.Y + src.Position.Z) * function.spread;
        const f32 d = function.evaluate(dt);
        // Starting from the source position means that a second deformvertexes line replaces the
        // result of the first rather than adding to it.
        DrawBuffer->Vertices[i].Position = src.Position + src.Normal * d;
    }
}

void CQuake3ShaderSceneNode::vertextransform_bulge(f32 dt, quake3::SModifierFunction& function)
{
    function.waveform = 0;
    function.spread = function.base != 0.f ? 1.f / function.base : 0.f;
    const f32 phase = function.phase;
    const f32 d = dt * function.frequency * 0.1f;
    const u32 n = DrawBuffer->Vertices.size();
    for (u32 i = 0; i < n; ++i) {
        const video::S3DVertex2TCoords& src = SourceBuffer->Vertices[i];
        // The phase follows the texture's u coordinate, so the swelling runs along the image and
        // not through space as in the wave.
        function.phase = phase + function.spread * src.TCoords.X;
        const f32 x = frac((d + function.phase) * function.frequency);
        const f32 e = function.base + static_cast<f32>(std::sin(x * 2.0 * core::PI64)) * function.amplitude;
        DrawBuffer->Vertices[i].Position = src.Position + src.Normal * e;
    }
}

void CQuake3ShaderSceneNode::vertextransform_autosprite(f32, quake3::SModifierFunction&)
{
    const SViewFrustum* frustum = activeFrustum(SceneManager);
    if (!frustum)
        return;
    const core::matrix4& m = frustum->Matrices[SViewFrustum::VFM_VIEW];
    // The view matrix takes world directions to camera ones, so the camera's axes in world space
    // are read across it, at 0, 4, 8 and so on.
    const core::vector3df right(m[0], m[4], m[8]);
    const core::vector3df up(m[1], m[5], m[9]);
    const core::vector3df forward(-m[2], -m[6], -m[10]);

    // Whole quads only: a trailing partial one stays as it is.
    const u32 n = DrawBuffer->Vertices.size();
    for (u32 g = 0; g + 3 < n; g += 4) {
        core::aabbox3df box(SourceBuffer->Vertices[g].Position);
        for (u32 k = 1; k < 4; ++k)
            box.addInternalPoint(SourceBuffer->Vertices[g + k].Position);
        const core::vector3df c = box.getCenter();
        const f32 w = (box.MaxEdge.Z - box.MinEdge.Z) * 0.5f;
        const f32 h = (box.MaxEdge.Y - box.MinEdge.Y) * 0.5f;
        video::S3DVertex* v = &DrawBuffer->Vertices[g];
        // Vertices 0 and 1 become opposite corners, as do 2 and 3. The indices are not rewritten,
        // so they have to suit this order.
        v[0].Position = c + right * w + up * h;
        v[1].Position = c - right * w - up * h;
        v[2].Position = c + right * w - up * h;
        v[3].Position = c - right * w + up * h;
        for (u32 k = 0; k < 4; ++k)
            v[k].Normal = forward;
    }
}

void CQuake3ShaderSceneNode::vertextransform_rgbgen(f32 dt, quake3::SModifierFunction& function)
{
    const u32 n = DrawBuffer->Vertices.size();
    switch (function.operation) {
    case OP_IDENTITY:
        for (u32 i = 0; i < n; ++i)
            DrawBuffer->Vertices[i].Color = video::SColor(255, 255, 255, 255);
        break;
    case OP_VERTEX:
        for (u32 i = 0; i < n; ++i)
            DrawBuffer->Vertices[i].Color = SourceBuffer->Vertices[i].Color;
        break;
    case OP_WAVE: {
        // Saturating and then limiting to 0..255 covers waves that leave 0..1; a value of 0.5
        // gives 127. The result goes into alpha as well as the three colours.
        const s32 k = core::sat_cast<s32>(std::floor(function.evaluate(dt) * 255.f));
        const u32 c = k < 0 ? 0u : (k > 254 ? 255u : static_cast<u32>(k));
        const video::SColor colour(c, c, c, c);
        for (u32 i = 0; i < n; ++i)
            DrawBuffer->Vertices[i].Color = colour;
        break;
    }
    default:
        break;
    }
}

void CQuake3ShaderSceneNode::vertextransform_tcgen(f32, quake3::SModifierFunction& function)
{
    const u32 n = DrawBuffer->Vertices.size();
    switch (function.texCoordSource) {
    case OP_TEXTURE:
        for (u32 i = 0; i < n; ++i)
            DrawBuffer->Vertices[i].TCoords = SourceBuffer->Vertices[i].TCoords;
        break;
    case OP_LIGHTMAP:
        for (u32 i = 0; i < n; ++i)
            DrawBuffer->Vertices[i].TCoords = SourceBuffer->Vertices[i].TCoords2;
        break;
    case OP_ENVIRONMENT: {
        // Environment mapping needs a camera; without one the coordinates
        // stay as they are.
        const SViewFrustum* frustum = activeFrustum(SceneManager);
        if (!frustum)
            break;
        const core::matrix4& view = frustum->Matrices[SViewFrustum::VFM_VIEW];
        const core::matrix4& inverse = frustum->Matrices[SViewFrustum::VFM_VIEW_INVERSE];
        auto unit = [](core::vector3df v) {
            const f32 l = v.getLengthSQ();
            return l != 0.f ? v / std::sqrt(l) : v;
        };
        core::vector3df s(1, 0, 0);
        core::vector3df t(0, 1, 0);
        inverse.transformVect(s);
        inverse.transformVect(t);
        s = unit(s);
        t = unit(t);
        for (u32 i = 0; i < n; ++i) {
            core::vector3df m = SourceBuffer->Vertices[i].Position;
            view.transformVect(m);
            m = unit(m);
            // With both vectors at unit length the product lies in -1..1 and maps to 0..1. The
            // second axis is flipped: a product of 1 gives u = 1 but v = 0.
            DrawBuffer->Vertices[i].TCoords.X = 0.5f + 0.5f * m.dotProduct(s);
            DrawBuffer->Vertices[i].TCoords.Y = 0.5f - 0.5f * m.dotProduct(t);
        }
        break;
    }
    default:
        break;
    }
}

void CQuake3ShaderSceneNode::transformtex(const core::matrix4& m, u32 mode)
{
    for (u32 i = 0; i < DrawBuffer->Vertices.size(); ++i) {
        core::vector2df& tc = DrawBuffer->Vertices[i].TCoords;
        // Both results are computed before either is stored, since each needs the old pair. The
        // matrix acts on the coordinates as they stand, so a second call applies it again.
        f32 u = m[0] * tc.X + m[4] * tc.Y + m[8];
        f32 v = m[1] * tc.X + m[5] * tc.Y + m[9];
        if (mode == 0) {
            u = u <= 0.f ? 0.f : (u >= 1.f ? 1.f : u);
            v = v <= 0.f ? 0.f : (v >= 1.f ? 1.f : v);
        }
        tc.X = u;
        tc.Y = v;
    }
}

} // namespace scene
} // namespace vdr
