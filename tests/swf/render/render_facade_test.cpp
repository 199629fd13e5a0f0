/*
 * Checks the free functions in render, which pass drawing calls to one globally installed handler
 * and have fallbacks when there is none. The handler and the mask bound are process-wide state, so
 * the tests depend on what ran before them: the first needs no handler installed, and the second
 * removes its own before it ends. The mask bound works without a handler.
 */
#include <gtest/gtest.h>

#include "RecordingRenderHandler.h"
#include "image.h"
#include "render_handler.h"
#include "smart_ptr.h"

using namespace kxswf;
using kxswftest::RecordingRenderHandler;

TEST(RenderFacade, WithoutHandlerDrawsNothingAndHandsOutPlaceholders)
{
    ASSERT_EQ(get_render_handler(), nullptr);
    render::begin_display(rgba(), 0, 0, 10, 10, 0, 1, 0, 1);
    short coords[4] = {0, 0, 10, 10};
    render::draw_mesh_strip(coords, 2);
    render::begin_submit_mask();
    render::end_display();
    EXPECT_TRUE(render::is_visible(rect()));

    // Each create call gives a new 0 x 0 bitmap rather than null, so callers can query it, but
    // lock() has no pixels to return.
    smart_ptr<bitmap_info> a(render::create_bitmap_info_rgba(nullptr));
    smart_ptr<bitmap_info> b(render::create_bitmap_info_empty());
    ASSERT_NE(a.get_ptr(), nullptr);
    EXPECT_NE(a.get_ptr(), b.get_ptr());
    EXPECT_EQ(a->get_width(), 0);
    EXPECT_EQ(a->get_height(), 0);
    EXPECT_EQ(a->lock(), nullptr);
}

TEST(RenderFacade, ForwardsToTheInstalledHandlerAndLeavesItAliveWhenRemoved)
{
    // Constructing the recorder is enough to install it: nothing here calls set_render_handler
    // before the calls arrive in h.
    auto* h = new RecordingRenderHandler();
    render::begin_display(rgba(1, 2, 3, 4), 5, 6, 7, 8, 0, 20, 0, 40);
    short coords[6] = {0, 0, 1, 1, 2, 2};
    render::draw_triangle_list(coords, 3);
    render::begin_submit_mask();
    render::end_submit_mask();
    render::disable_mask();
    render::set_cursor(render_handler::ACTIVE_CURSOR);
    render::end_display();
    smart_ptr<bitmap_info> bi(render::create_bitmap_info_alpha(4, 4, nullptr));
    const std::vector<std::string> expected = {"begin_display 1,2,3,4 5 6 7 8 0 20 0 40",
                                               "triangles 3",
                                               "begin_submit_mask",
                                               "end_submit_mask",
                                               "disable_mask",
                                               "cursor 1",
                                               "end_display",
                                               "create_bitmap alpha"};
    EXPECT_EQ(h->calls, expected);

    set_render_handler(nullptr);
    // Emptied after the removal, so an entry could only come from a call still reaching the old
    // handler. The test keeps ownership, hence the delete below.
    h->calls.clear();
    render::end_display();
    EXPECT_TRUE(h->calls.empty());
    delete h;
}

TEST(RenderFacade, MaskBoundRoundTrips)
{
    // Expects the initial zero, so no earlier code in the process may have set a bound.
    EXPECT_EQ(render::get_mask_bound().x_max, 0.0f);
    rect r;
    r.x_min = 1;
    r.x_max = 2;
    r.y_min = 3;
    r.y_max = 4;
    render::set_mask_bound(r);
    const rect& got = render::get_mask_bound();
    EXPECT_EQ(got.x_min, 1.0f);
    EXPECT_EQ(got.x_max, 2.0f);
    EXPECT_EQ(got.y_min, 3.0f);
    EXPECT_EQ(got.y_max, 4.0f);
}
