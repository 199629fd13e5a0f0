/*
 * Records a moving object's path as a linked chain of segments taken from a fixed pool, and draws
 * it as blended triangles. PlayObjTrace stretches the newest segment or starts another, recycling
 * the oldest once the pool is full, and refreshes the colour ramp for each new segment. At render
 * time the vertex positions are rebuilt from the chain and the camera position, in two passes over
 * the same arrays.
 */
#include "ObjTraceManager.h"

#include <algorithm>

#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"

using namespace vdr;
using core::vector3df;

ObjTraceManager::ObjTraceManager(float minSpacing, int startAlpha, int minAlpha, int alphaStep)
    : ISceneNode(-1), m_minSpacing(minSpacing), m_color(0, 77, 77, 77), m_startAlpha(static_cast<s16>(startAlpha)),
      m_minAlpha(static_cast<s16>(minAlpha)), m_alphaStep(static_cast<s16>(alphaStep))
{
    for (TraceSegment*& s : m_pool)
        s = new TraceSegment();
    for (int i = 0; i < MAX_VERTICES; ++i) {
        m_indices[i] = static_cast<u16>(i);
        m_colors[i] = m_color;
    }
    // Bound once: later code rewrites these member arrays in place and draws through m_vertices.
    m_vertices.Position.set(video::S3DVertexComponentArrays::ECT_FLOAT, m_positions, sizeof(vector3df));
    m_vertices.Color0.set(video::S3DVertexComponentArrays::ECT_UNSIGNED_BYTE, m_colors, sizeof(video::SColor));
    for (int i = 0; i < 3; ++i)
        m_vertices.PositionScale[i] = 1.0f;
    m_material.setMaterialType(video::EMT_TRANSPARENT_ADD_COLOR);
    m_material.setFlag(video::EMF_LIGHTING, false);
}

ObjTraceManager::~ObjTraceManager()
{
    for (TraceSegment* s : m_pool)
        delete s;
}

void ObjTraceManager::ResetTrail()
{
    m_pFirst = m_pLast = nullptr;
    m_count = 0;
}

void ObjTraceManager::SetAlphaAcrossTraces(int segments)
{
    const int vertices = std::min(segments, MAX_SEGMENTS) * 3;
    int alpha = m_startAlpha;
    // Runs from the newest segment's vertices back to the oldest, lowering alpha once per three.
    // With start 200, step 10 and two segments, vertices 5 to 3 get 190 and 2 to 0 get 180.
    // Positions are zeroed here and refilled when drawing.
    for (int k = vertices - 1; k >= 0; --k) {
        m_indices[k] = static_cast<u16>(k);
        m_positions[k] = vector3df(0, 0, 0);
        if (k % 3 == 2)
            alpha = std::max(alpha - m_alphaStep, static_cast<int>(m_minAlpha));
        m_color.setAlpha(static_cast<u32>(alpha));
        m_colors[k] = m_color;
    }
}

void ObjTraceManager::PlayObjTrace(const vector3df& position, int width)
{
    if (!m_pLast) {
        TraceSegment* s = m_pool[m_count % MAX_SEGMENTS];
        s->next = s->previous = nullptr;
        s->start = position;
        m_pFirst = m_pLast = s;
        ++m_count;
        SetAlphaAcrossTraces(m_count);
        s->end = position;
        s->width = width;
        return;
    }
    // Measured from the segment's start, not its end. With spacing 10 and a start at 0, position 6
    // stretches the segment; position 14 then opens a new one from 6 to 14. A stretched segment
    // keeps its first width.
    if (position.getDistanceFrom(m_pLast->start) <= m_minSpacing) {
        m_pLast->end = position;
        return;
    }
    TraceSegment* s;
    if (m_count < MAX_SEGMENTS) {
        s = m_pool[m_count];
    } else {
        // The oldest segment becomes the newest.
        s = m_pool[m_count % MAX_SEGMENTS];
        // At count 50 slot 0 is reused and slot 1 becomes the oldest; its back link is cleared
        // because slot 0 now sits at the other end.
        m_pFirst = m_pool[(m_count + 1) % MAX_SEGMENTS];
        m_pFirst->previous = nullptr;
    }
    s->previous = m_pLast;
    s->next = nullptr;
    m_pLast->next = s;
    // Keeps growing past the pool size, since it also yields the next slot to reuse. Code that
    // needs the number of live segments must cap it at MAX_SEGMENTS.
    ++m_count;
    m_pLast = s;
    SetAlphaAcrossTraces(m_count);
    // Relies on the back link set above; starting at the previous end leaves no gap in the ribbon.
    s->start = s->previous->end;
    s->end = position;
    s->width = width;
}

void ObjTraceManager::OnRegisterSceneNode()
{
    scene::ISceneManager* smgr = getSceneManager();
    if (m_count < 1 || !smgr)
        return;
    // The box is empty: culling would drop the node.
    const s32 culling = getAutomaticCulling();
    setAutomaticCulling(0);
    smgr->registerNodeForRendering(this, &m_material, nullptr, scene::ESNRP_TRANSPARENT);
    setAutomaticCulling(culling);
}

const core::aabbox3df& ObjTraceManager::getBoundingBox() const
{
    static const core::aabbox3df EMPTY(0, 0, 0, 0, 0, 0);
    return EMPTY;
}

void ObjTraceManager::render(void*)
{
    scene::ISceneManager* smgr = getSceneManager();
    if (!m_pFirst || !smgr)
        return;
    video::IVideoDriver* driver = smgr->getVideoDriver();
    driver->setMaterial(m_material);
    // The segments are stored in world coordinates, so the world transform is the identity.
    driver->setTransform(video::ETS_WORLD, core::matrix4());
    RendTriangleOneWay(true);
    RendTriangleOneWay(false);
}

void ObjTraceManager::RendTriangleOneWay(bool way)
{
    scene::ISceneManager* smgr = getSceneManager();
    scene::ICameraSceneNode* camera = smgr->getActiveCamera();
    const vector3df eye = camera ? camera->getAbsolutePosition() : vector3df(0, 0, 0);
    int i = 0;
    // Oldest first, which matches the ramp's order of vertices.
    for (const TraceSegment* s = m_pFirst; s && i < MAX_SEGMENTS; s = s->next, ++i) {
        const vector3df& a = way ? s->end : s->start;
        const vector3df& b = way ? s->start : s->end;
        // Perpendicular to both the segment and the line to the eye, which turns the strip towards
        // the camera. A segment of no length gives a zero vector and a triangle without area.
        vector3df n = (b - a).crossProduct(eye - a);
        if (n.getLength() != 0)
            n.normalize();
        const float w = static_cast<float>(s->width);
        m_positions[3 * i] = a;
        m_positions[3 * i + 2] = b;
        // Swapping a and b between passes reverses n, and the opposite sign here cancels that, so
        // both triangles lie on the same side of the segment.
        m_positions[3 * i + 1] = way ? a + n * w : a - n * w;
    }
    const u32 triangles = static_cast<u32>(std::min(m_count, MAX_SEGMENTS));
    smgr->getVideoDriver()->drawVertexPrimitiveList(&m_vertices, m_indices, 0, triangles * 3, triangles,
                                                    video::EVT_COMPONENT_ARRAYS, scene::EPT_TRIANGLES,
                                                    video::EIT_16BIT);
}
