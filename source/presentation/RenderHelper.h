#ifndef QBX_RENDER_HELPER_H_INCLUDED
#define QBX_RENDER_HELPER_H_INCLUDED

#include <cstdint>

#include "rect.h"

//! A development overlay: the video driver's frame statistics in one line of
//! GUI text at the bottom left of the screen. The game never creates it.
class RenderHelper
{
public:
    static RenderHelper* GetInst();
    static void Release();
    static int32_t GetNextGUIID();

    RenderHelper();
    ~RenderHelper() {}

    //! An empty static text of the id under the GUI root: no border, no
    //! wrap, a filled background, opaque white text at the upper left.
    static void AddStaticText(int32_t id, const vdr::core::rect<int32_t>& rectangle);
    //! "FPS: n, Tris: n, DrawCallCount: n, TextureBinding: n".
    void UpdateDisplayedStats();

    int32_t GetID() const { return m_id; }

    static RenderHelper* s_pRenderHelper;
    static int32_t m_nextGUIID;

private:
    int32_t m_id;
};

#endif
