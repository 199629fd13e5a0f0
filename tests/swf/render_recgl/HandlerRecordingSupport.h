// The movie render handler over the engine's GL driver over the recording
// GL: what reaches GL, call by call, without an X server.
#ifndef QBX_TESTS_HANDLER_RECORDING_SUPPORT_H_INCLUDED
#define QBX_TESTS_HANDLER_RECORDING_SUPPORT_H_INCLUDED

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../../engine/gles_recgl/GlesRecordingSupport.h"
#include "kxswf_render_handler_videruro.h"

namespace handlerrec
{
//! One draw as GL received it.
struct Draw
{
    unsigned mode;
    int count;
};

//! The glDrawElements and glDrawArrays calls recorded so far.
inline std::vector<Draw> draws()
{
    std::vector<Draw> out;
    for (const recgl::Call& c : recgl::calls()) {
        if (c.name == "glDrawElements" || c.name == "glDrawArrays")
            out.push_back(Draw{static_cast<unsigned>(c.arg(0)),
                               static_cast<int>(c.name == "glDrawElements" ? c.arg(1) : c.arg(2))});
    }
    return out;
}

//! A driver over a fresh recording GL and a handler over it, in a frame
//! showing the movie rectangle 0..6400 x 0..9600 twips in 320 x 480 pixels.
struct HandlerFixture : testing::Test
{
    HandlerFixture()
    {
        recgl::reset();
        driver.reset(new glrec::RecDriver());
        handler.reset(new kxswf::render_handler_videruro(driver->Driver));
    }
    ~HandlerFixture() override
    {
        handler.reset();
        driver.reset();
    }
    vdr::video::COpenGLESDriver* d() const { return driver->Driver; }
    void begin() { handler->begin_display(kxswf::rgba(), 0, 0, 320, 480, 0.f, 6400.f, 0.f, 9600.f); }
    //! A red solid fill in slot 0.
    void red() { handler->fill_style_color(0, kxswf::rgba(255, 0, 0, 255)); }
    //! A rectangle as a strip of 4 twip coordinates.
    void rect_strip(int16_t x0, int16_t y0, int16_t x1, int16_t y1)
    {
        const int16_t c[] = {x0, y0, x1, y0, x0, y1, x1, y1};
        handler->draw_mesh_strip(c, 4);
    }

    std::unique_ptr<glrec::RecDriver> driver;
    std::unique_ptr<kxswf::render_handler_videruro> handler;
};
} // namespace handlerrec

#endif
