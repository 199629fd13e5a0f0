#ifndef QBX_OBJ_TRACE_MANAGER_H_INCLUDED
#define QBX_OBJ_TRACE_MANAGER_H_INCLUDED

#include "ISceneNode.h"
#include "S3DVertexComponentArrays.h"
#include "SColor.h"
#include "SMaterial.h"

//! A fading ribbon behind a moving object (the ball in flight): a chain of at
//! most 50 straight segments drawn as camera-facing strips whose alpha falls
//! from the newest segment to the oldest. Nothing is allocated after construction.
class ObjTraceManager : public vdr::scene::ISceneNode
{
public:
    static constexpr int MAX_SEGMENTS = 50;
    static constexpr int MAX_VERTICES = MAX_SEGMENTS * 3;

    struct TraceSegment
    {
        vdr::core::vector3df start;
        vdr::core::vector3df end;
        int width = 0;
        TraceSegment* next = nullptr;
        TraceSegment* previous = nullptr;
    };

    ObjTraceManager(float minSpacing, int startAlpha, int minAlpha, int alphaStep);
    ~ObjTraceManager() override;
    ObjTraceManager(const ObjTraceManager&) = delete;
    ObjTraceManager& operator=(const ObjTraceManager&) = delete;

    //! Feeds the object's position and the ribbon's width (cm).
    void PlayObjTrace(const vdr::core::vector3df& position, int width);
    void ResetTrail();
    //! The colour ramp over the vertices of that many segments.
    void SetAlphaAcrossTraces(int segments);

    void OnRegisterSceneNode() override;
    void render(void* data) override;
    const vdr::core::aabbox3df& getBoundingBox() const override;

    const TraceSegment* GetFirst() const { return m_pFirst; }
    const TraceSegment* GetLast() const { return m_pLast; }
    const TraceSegment* GetPoolSegment(int i) const { return m_pool[i]; }
    int GetCount() const { return m_count; }
    vdr::video::SColor GetVertexColor(int i) const { return m_colors[i]; }
    const vdr::core::vector3df& GetVertexPosition(int i) const { return m_positions[i]; }

private:
    void RendTriangleOneWay(bool way);

    TraceSegment* m_pFirst = nullptr;
    TraceSegment* m_pLast = nullptr;
    TraceSegment* m_pool[MAX_SEGMENTS];
    int m_count = 0;
    float m_minSpacing;
    vdr::core::vector3df m_positions[MAX_VERTICES];
    vdr::video::SColor m_colors[MAX_VERTICES];
    vdr::u16 m_indices[MAX_VERTICES];
    vdr::video::SColor m_color;
    vdr::s16 m_startAlpha;
    vdr::s16 m_minAlpha;
    vdr::s16 m_alphaStep;
    vdr::video::S3DVertexComponentArrays m_vertices;
    vdr::video::SMaterial m_material;
};

#endif
