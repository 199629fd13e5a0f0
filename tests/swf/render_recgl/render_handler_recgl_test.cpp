// The movie render handler at the level of GL calls and driver state:
// frame set-up, batching, styles, masks and the blend-mode renderer.

#include <cmath>

#include "HandlerRecordingSupport.h"
#include "image.h"
#include "smart_ptr.h"
#include "material_renderer_kxswf.h"

using namespace kxswf;
using namespace handlerrec;
using vdr::video::ETS_PROJECTION;
using vdr::video::ETS_VIEW;
using vdr::video::ETS_WORLD;

namespace
{
// Half the absolute cross product of the two edges leaving t[0], so the winding does not matter.
// The pointer must have three vertices behind it. For (0,0), (100,0), (0,100) it gives 0.5 * 10000
// = 5000.
float triangle_area(const vdr::core::vector2df* t)
{
    return 0.5f * std::fabs((t[1].X - t[0].X) * (t[2].Y - t[0].Y) - (t[2].X - t[0].X) * (t[1].Y - t[0].Y));
}

// Takes the list three vertices at a time; the bound i + 2 leaves out an incomplete tail, and an
// empty list gives 0. Overlapping triangles count twice, so the sum equals the covered area only
// for lists without overlap.
float list_area(const array<vdr::core::vector2df>& list)
{
    float sum = 0.f;
    for (int i = 0; i + 2 < list.size(); i += 3)
        sum += triangle_area(&list[i]);
    return sum;
}
} // namespace

TEST_F(HandlerFixture, StripsJoinIntoOneDrawAndAListFlushesThem)
{
    begin();
    red();
    const int16_t four[] = {0, 0, 100, 0, 0, 100, 100, 100};
    const int16_t five[] = {0, 0, 10, 0, 0, 10, 10, 10, 20, 20};
    handler->draw_mesh_strip(four, 4);
    handler->draw_mesh_strip(five, 5);
    // The strips are only queued so far. Clearing here shows that the flush alone issues the draw.
    recgl::clearCalls();
    handler->flush();
    std::vector<Draw> got = draws();
    ASSERT_EQ(got.size(), 1u) << recgl::dump();
    EXPECT_EQ(got[0].mode, unsigned(GL_TRIANGLE_STRIP));
    EXPECT_EQ(got[0].count, 12); // 4 + 1, then 1 + 5 + 1
    // The joint repeats the last vertex of one strip and the first of the next.
    EXPECT_EQ(handler->batch.positions[4], handler->batch.positions[3]);
    EXPECT_EQ(handler->batch.positions[5], handler->batch.positions[6]);

    handler->draw_mesh_strip(four, 4);
    const int16_t tri[] = {0, 0, 10, 0, 0, 10};
    recgl::clearCalls();
    // A list cannot share a draw with strips, so the queued strip goes out first with its 4 + 1
    // vertices. The list itself waits in the batch until end_display, and since the calls are not
    // cleared in between, it then shows up as the second draw.
    handler->draw_triangle_list(tri, 3);
    got = draws();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].count, 5);
    handler->end_display();
    got = draws();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].mode, unsigned(GL_TRIANGLES));
    EXPECT_EQ(got[1].count, 3);
}

TEST_F(HandlerFixture, BatchGrowsToOnePrimitiveAndKeepsItsSize)
{
    begin();
    red();
    // 1023 vertices, two coordinates each. The batch grows to 1025 for them: the strip and one
    // repeated vertex at either end. The later strip of 4 must not shrink it again.
    std::vector<int16_t> strip(2 * 1023, 5);
    handler->draw_mesh_strip(strip.data(), 1023);
    EXPECT_EQ(handler->batch.capacity, 1025);
    handler->flush();
    handler->draw_mesh_strip(strip.data(), 4);
    handler->flush();
    EXPECT_EQ(handler->batch.capacity, 1025);
}

TEST_F(HandlerFixture, EmptyHugeAndUnstyledPrimitives)
{
    begin();
    red();
    const int16_t c[] = {0, 0, 10, 0, 0, 10, 10, 10};
    recgl::clearCalls();
    // Counts that make no primitive, none at all or a line of a single point, must leave the batch
    // empty and not send a zero-length draw.
    handler->draw_mesh_strip(c, 0);
    handler->draw_triangle_list(c, 0);
    handler->draw_line_strip(c, 1);
    handler->flush();
    EXPECT_TRUE(draws().empty());

    // A strip past the reach of 16-bit indices goes in pieces: no draw
    // addresses more than 65536 vertices, and no triangle is lost.
    std::vector<int16_t> big(2 * 70000);
    // The remainder keeps the coordinates below 1000, inside the range of int16_t; only the number
    // of vertices matters here.
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<int16_t>(i % 1000);
    recgl::clearCalls();
    handler->draw_mesh_strip(big.data(), 70000);
    handler->flush();
    std::vector<Draw> got = draws();
    ASSERT_EQ(got.size(), 2u);
    int triangles = 0;
    for (const Draw& dr : got) {
        EXPECT_LE(dr.count, 65536);
        // A strip of n vertices has n - 2 triangles. The two draws hold 70004 vertices together:
        // the 70000 given, two sent again at the cut so that the triangles across it survive, and
        // one closing repeat for each piece. Less 2 per draw, that is 70000.
        triangles += dr.count - 2;
    }
    // Each piece adds its repeated last vertex: one degenerate triangle.
    EXPECT_EQ(triangles, 69998 + 2);

    // A disabled fill draws nothing instead of the previous colour.
    handler->fill_style_disable(0);
    recgl::clearCalls();
    handler->draw_mesh_strip(c, 4);
    handler->flush();
    EXPECT_TRUE(draws().empty());
}

TEST_F(HandlerFixture, FrameSetUpAndEndRestoreTheDriver)
{
    // Each matrix differs from the others in one element, so a transform that is not restored, or
    // is restored into the wrong slot, fails the comparison at the end.
    vdr::core::matrix4 p, v, w;
    p[0] = 3.f;
    v[13] = 7.f;
    w[5] = 2.f;
    d()->setTransform(ETS_PROJECTION, p);
    d()->setTransform(ETS_VIEW, v);
    d()->setTransform(ETS_WORLD, w);
    d()->setOption(vdr::video::EDO_DYNAMIC_BATCHING, true);

    // The handler takes a position and a size, while the driver's viewport is a pair of corners:
    // 10 + 100 and 20 + 200 give the far corner (110, 220).
    handler->begin_display(rgba(), 10, 20, 100, 200, 0.f, 2000.f, 0.f, 4000.f);
    EXPECT_FALSE(d()->getOption(vdr::video::EDO_DYNAMIC_BATCHING));
    EXPECT_EQ(d()->getViewPort(), vdr::core::rect<vdr::s32>(10, 20, 110, 220));
    EXPECT_EQ(s_material.MaterialType, vdr::video::EMT_TRANSPARENT_TEXTURE_VERTEX_ALPHA);
    // The movie's (1000, 2000) is the centre of clip space.
    vdr::core::vector3df centre(1000.f, 2000.f, 0.f);
    // The view matrix alone takes twips to clip space; the projection is left to carry the
    // screen's orientation.
    d()->getTransform(ETS_VIEW).transformVect(centre);
    EXPECT_NEAR(centre.X, 0.f, 1e-6f);
    EXPECT_NEAR(centre.Y, 0.f, 1e-6f);
    red();
    rect_strip(0, 0, 100, 100);
    // A display callback may change the transforms: its end puts the movie's
    // back, and its begin hands over what was queued.
    recgl::clearCalls();
    // One strip is queued at this point. It has to reach GL before the callback runs, as the
    // callback may change the state the strip was meant to be drawn with.
    handler->begin_display_callback();
    EXPECT_EQ(draws().size(), 1u);
    d()->setTransform(ETS_VIEW, v);
    handler->end_display_callback();
    EXPECT_EQ(d()->getTransform(ETS_VIEW), handler->view);
    handler->end_display();

    EXPECT_EQ(d()->getTransform(ETS_PROJECTION), p);
    EXPECT_EQ(d()->getTransform(ETS_VIEW), v);
    EXPECT_EQ(d()->getTransform(ETS_WORLD), w);
    EXPECT_TRUE(d()->getOption(vdr::video::EDO_DYNAMIC_BATCHING));
    // Unlike the transforms and the batching option, the viewport stays as the movie set it after
    // the end of the frame.
    EXPECT_EQ(d()->getViewPort(), vdr::core::rect<vdr::s32>(10, 20, 110, 220));
}

TEST_F(HandlerFixture, OrientationRotatesTheProjection)
{
    // Where the projection sends the x axis: rotated first, then y mirrored.
    const struct
    {
        vdr::video::E_ORTHO_ORIENTATION o;
        float x, y;
    } cases[] = {{vdr::video::EOO_0, 1, 0},
                 {vdr::video::EOO_90, 0, 1},
                 {vdr::video::EOO_180, -1, 0},
                 {vdr::video::EOO_270, 0, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.o);
        // Set before begin, which builds the projection from the orientation the driver has at
        // that moment. For 90 degrees the axis turns to (0, -1) and the mirroring makes it (0, 1);
        // at 0 and 180 degrees y is 0, so the mirroring does not show.
        d()->setOrthoOrientation(c.o);
        begin();
        vdr::core::vector3df axis(1.f, 0.f, 0.f);
        d()->getTransform(ETS_PROJECTION).transformVect(axis);
        EXPECT_NEAR(axis.X, c.x, 1e-6f);
        EXPECT_NEAR(axis.Y, c.y, 1e-6f);
        EXPECT_EQ(handler->get_orientation(), static_cast<orientation_mode>(c.o));
        handler->end_display();
    }
}

TEST_F(HandlerFixture, VisibilityTestsFromTheMovieOrigin)
{
    // The frame shows -500 to 1000 on both axes, so the second rectangle, -400 to -100, lies
    // inside what is shown and still counts as not visible: the test starts at the movie's origin
    // and not at the frame's edge.
    handler->begin_display(rgba(), 0, 0, 320, 480, -500.f, 1000.f, -500.f, 1000.f);
    rect inside, negative;
    inside.x_min = inside.y_min = 10.f;
    inside.x_max = inside.y_max = 20.f;
    negative.x_min = negative.y_min = -400.f;
    negative.x_max = negative.y_max = -100.f;
    EXPECT_TRUE(handler->is_visible(inside));
    EXPECT_FALSE(handler->is_visible(negative));
    EXPECT_EQ(handler->create_video_handler(), nullptr);
    handler->end_display();

    // A reversed rectangle mirrors the picture; its extent stays positive.
    handler->begin_display(rgba(), 0, 0, 320, 480, 1000.f, -500.f, 0.f, 100.f);
    EXPECT_EQ(handler->display_width, 1500.f);
    EXPECT_LT(d()->getTransform(ETS_VIEW)[0], 0.f);
    handler->end_display();
}

TEST_F(HandlerFixture, BlendModeChangesTheMaterialOnce)
{
    begin();
    red();
    handler->set_blend_mode(blend_mode::MULTIPLY);
    rect_strip(0, 0, 10, 10);
    // Setting the mode already in force must not end the batch, or the two strips would go out as
    // two draws.
    handler->set_blend_mode(blend_mode::MULTIPLY);
    rect_strip(0, 0, 20, 20);
    handler->flush();
    EXPECT_EQ(draws().size(), 1u);
    EXPECT_EQ(d()->getLastMaterial().MaterialType, handler->blend_material_type);
    const std::vector<recgl::Call> blends = recgl::callsNamed("glBlendFunc");
    ASSERT_FALSE(blends.empty());
    // The last call counts, since the log also holds the blend functions set before this draw.
    // With these factors the result is source * destination + destination * (1 - source alpha), so
    // a source of zero colour and zero alpha leaves the picture unchanged.
    EXPECT_EQ(blends.back().arg(0), GL_DST_COLOR);
    EXPECT_EQ(blends.back().arg(1), GL_ONE_MINUS_SRC_ALPHA);

    // Layer and lighten draw with the normal material.
    for (blend_mode::id mode : {blend_mode::LAYER, blend_mode::LIGHTEN}) {
        // The mode before each of these must not linger: multiply is still set when the loop
        // starts, and the shared material has to leave the blend renderer.
        handler->set_blend_mode(mode);
        EXPECT_EQ(s_material.MaterialType, vdr::video::EMT_TRANSPARENT_TEXTURE_VERTEX_ALPHA);
    }

    // Ignored while a mask is submitted; masked content draws with type 25.
    handler->set_blend_mode(blend_mode::SCREEN);
    // Submitting a mask replaces the material with the solid one, and the call inside must not
    // bring the blend renderer back. After the submission the content gets the normal material,
    // although screen was the last mode asked for.
    handler->begin_submit_mask();
    handler->set_blend_mode(blend_mode::SCREEN);
    EXPECT_EQ(s_material.MaterialType, vdr::video::EMT_SOLID);
    handler->end_submit_mask();
    EXPECT_EQ(s_material.MaterialType, vdr::video::EMT_TRANSPARENT_TEXTURE_VERTEX_ALPHA);
    handler->disable_mask();
    handler->end_display();
}

TEST_F(HandlerFixture, BlendRendererLeavesTheUnitsAsTheEngineExpects)
{
    begin();
    red();
    handler->set_blend_mode(blend_mode::SCREEN);
    rect_strip(0, 0, 10, 10);
    handler->flush();
    // The state is read from the calls recorded up to here, so this object has to be made after
    // the flush and before the next material is applied.
    glrec::ReplayedState during;
    EXPECT_TRUE(during.on(GL_BLEND));
    EXPECT_TRUE(during.on(GL_ALPHA_TEST));
    // Source + destination * (1 - source): two halves give 0.5 + 0.25 = 0.75, so the result never
    // passes 1. The factor GL_ONE does not weigh the source by its alpha.
    EXPECT_EQ(during.BlendSrc, GL_ONE);
    EXPECT_EQ(during.BlendDst, GL_ONE_MINUS_SRC_COLOR);
    EXPECT_EQ(during.env(1, GL_TEXTURE_ENV_MODE), GL_COMBINE);
    EXPECT_EQ(during.env(1, GL_OPERAND0_RGB), GL_SRC_ALPHA);

    // To the engine's solid material: blending and alpha test off, unit 1
    // back to the defaults the engine's two-layer renderers build on.
    vdr::video::SMaterial solid;
    // Changing to another material is what makes the blend renderer clean up. Its changes to unit
    // 1 would otherwise stay in GL and reach the next material that uses a second layer.
    glrec::apply(d(), solid);
    glrec::ReplayedState after;
    EXPECT_FALSE(after.on(GL_BLEND));
    EXPECT_EQ(after.env(1, GL_TEXTURE_ENV_MODE), GL_MODULATE);
    EXPECT_EQ(after.env(1, GL_OPERAND0_RGB), GL_SRC_COLOR);
    EXPECT_EQ(after.env(1, GL_SRC0_RGB), GL_TEXTURE);
    EXPECT_EQ(after.env(1, GL_COMBINE_ALPHA), GL_MODULATE);
    // Unit 0 has to be selected again, because texture calls in GL act on whichever unit is
    // active.
    EXPECT_EQ(after.ActiveUnit, 0u);
    handler->end_display();

    vdr::u32 s = 0, t = 0;
    // The factors come back through the pointers and the return value tells whether the mode has
    // any of its own. For 13 the sum is source * destination + destination, so two halves give
    // 0.75; for 5 the answer is false.
    EXPECT_TRUE(MaterialRenderer_KxSWF::blend_factors(13, &s, &t));
    EXPECT_EQ(s, unsigned(GL_DST_COLOR));
    EXPECT_EQ(t, unsigned(GL_ONE));
    EXPECT_FALSE(MaterialRenderer_KxSWF::blend_factors(5, &s, &t));
}

TEST_F(HandlerFixture, BlendRendererIsRegisteredOncePerDriver)
{
    // The fixture's handler has already registered the renderer, so the count includes it and must
    // not move again.
    const vdr::u32 before = d()->getMaterialRendererCount();
    const int type = handler->blend_material_type;
    // The new handler is constructed before reset deletes the old one, so two handlers share the
    // driver for a moment. The renderer outlives both, and its type number must stay the same
    // because materials refer to it by that number.
    handler.reset(new render_handler_videruro(d()));
    handler.reset(new render_handler_videruro(d()));
    EXPECT_EQ(d()->getMaterialRendererCount(), before);
    EXPECT_EQ(handler->blend_material_type, type);
    EXPECT_STREQ(d()->getMaterialRendererName(static_cast<vdr::u32>(type)), "MaterialRenderer_KxSWF");
}

TEST_F(HandlerFixture, LineThicknessFollowsTheMatrixScale)
{
    begin();
    handler->line_style_color(rgba(0, 0, 255, 255));
    // The frame maps 6400 twips to 320 pixels, so a width of 20 twips is one pixel at scale 1.
    // Scales 2 and 4 give 2 and 4 pixels; scale 0.5 would give half a pixel and is raised to 1.
    handler->line_style_width(20.f);
    const int16_t line[] = {0, 0, 100, 100, 200, 0};
    const struct
    {
        float scale, thickness;
    } cases[] = {{2.f, 2.f}, {0.5f, 1.f}, {4.f, 4.f}};
    for (const auto& c : cases) {
        matrix m;
        m.sx = m.sy = c.scale;
        handler->set_matrix(m);
        recgl::clearCalls();
        handler->draw_line_strip(line, 3);
        EXPECT_EQ(s_material.Thickness, c.thickness) << c.scale;
        // Read without a flush: a line strip goes to GL within its own call and does not wait in
        // the batch.
        const std::vector<Draw> got = draws();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].mode, unsigned(GL_LINE_STRIP));
        EXPECT_EQ(got[0].count, 3);
    }
    handler->end_display();
}

TEST_F(HandlerFixture, BitmapStylesSetWrapAndTextureCoordinates)
{
    image_rgba* im = create_rgba(4, 2);
    smart_ptr<bitmap_info> bi(handler->create_bitmap_info_rgba(im));
    delete im;
    begin();
    matrix to_pixels; // 20 twips to a pixel
    // The strip of 80 x 40 twips is thus 4 x 2 pixels, exactly the bitmap. At its far corner u is
    // 80 / 20 / 4 = 1 and v is 1 - 40 / 20 / 2 = 0; v is turned over because it starts at 1 on the
    // movie's top edge.
    to_pixels.sx = to_pixels.sy = 1.f / 20.f;
    handler->fill_style_bitmap(0, bi.get_ptr(), to_pixels, render_handler::WRAP_REPEAT);
    rect_strip(0, 0, 80, 40);
    vdr::video::ITexture* t = s_material.getTexture(0);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getWrapU(), vdr::video::ETWM_REPEAT);
    // u from 0 to 1 across 4 pixels, v from 1 down to 0 across 2.
    EXPECT_FLOAT_EQ(handler->batch.texCoords[3].X, 1.f);
    EXPECT_FLOAT_EQ(handler->batch.texCoords[3].Y, 0.f);
    EXPECT_FLOAT_EQ(handler->batch.texCoords[0].Y, 1.f);

    handler->fill_style_bitmap(0, bi.get_ptr(), to_pixels, render_handler::WRAP_CLAMP);
    rect_strip(0, 0, 80, 40);
    // The wrap mode is a property of the texture, not of the style: the same texture object, used
    // again with another style, has changed.
    EXPECT_EQ(t->getWrapU(), vdr::video::ETWM_CLAMP);

    // A colour transform reaches bitmap fills as multipliers only.
    cxform half;
    // Column 0 holds the multipliers and column 1 the added amounts. Red becomes 255 * 0.5 =
    // 127.5, cut to 127; the 100 added to green is left out, so green stays 255.
    half.m_[0][0] = 0.5f;
    half.m_[1][1] = 100.f;
    handler->set_cxform(half);
    handler->fill_style_bitmap(0, bi.get_ptr(), to_pixels, render_handler::WRAP_CLAMP);
    EXPECT_EQ(handler->styles[0].color.r, 127);
    EXPECT_EQ(handler->styles[0].color.g, 255);
    handler->end_display();
}

TEST_F(HandlerFixture, DrawBitmapSnapsToWholePixels)
{
    image_rgba* im = create_rgba(2, 2);
    smart_ptr<bitmap_info> bi(handler->create_bitmap_info_rgba(im));
    delete im;
    begin();
    rect uv;
    uv.x_max = uv.y_max = 1.f;
    const struct
    {
        // Edges move to multiples of 20 twips, one pixel in this frame. 31 is 1.55 pixels and goes
        // to 40, 29.9 is 1.495 and goes to 20; -30 is exactly -1.5 and goes up to -20. Rounding
        // halves away from zero would give -40 there.
        float min, max, snapped_min, snapped_max;
    } cases[] = {
        {0.f, 31.f, 0.f, 40.f},
        {-15.f, -31.f, -20.f, -40.f}, // nearest, halves upward, below 0 too
        {-30.f, 29.9f, -20.f, 20.f},
    };
    for (const auto& c : cases) {
        rect r;
        r.x_min = r.y_min = c.min;
        r.x_max = r.y_max = c.max;
        // Empties the batch so that this bitmap starts at index 0. Its 5 vertices are the four
        // corners and the closing repeat, which puts the minimum corner at 0 and the maximum
        // corner at 3.
        handler->flush();
        handler->draw_bitmap(matrix(), bi.get_ptr(), r, uv, rgba(255, 255, 255, 255));
        ASSERT_EQ(handler->batch.vertexCount, 5);
        EXPECT_EQ(handler->batch.positions[0].X, c.snapped_min);
        EXPECT_EQ(handler->batch.positions[3].Y, c.snapped_max);
        EXPECT_EQ(s_material.getTexture(0)->getWrapU(), vdr::video::ETWM_CLAMP_TO_EDGE);
    }
    handler->flush();
    // With alpha 0 nothing may be queued, so the batch stays as empty as the flush left it.
    handler->draw_bitmap(matrix(), bi.get_ptr(), rect(), uv, rgba(255, 255, 255, 0));
    EXPECT_EQ(handler->batch.vertexCount, 0);
    handler->end_display();
}

TEST_F(HandlerFixture, WireframeDrawsLinesWithoutTextureOrDepth)
{
    begin();
    red();
    handler->set_wire_frame(true);
    rect_strip(0, 0, 10, 10);
    // The driver's last material changes only when something is drawn, so each change of the
    // wireframe setting needs a strip and a flush before it can be checked.
    handler->flush();
    EXPECT_TRUE(d()->getLastMaterial().getFlag(vdr::video::EMF_WIREFRAME));
    EXPECT_EQ(d()->getLastMaterial().MaterialType, vdr::video::EMT_SOLID);
    EXPECT_FALSE(d()->getLastMaterial().getFlag(vdr::video::EMF_ZBUFFER));
    handler->set_wire_frame(false);
    rect_strip(0, 0, 10, 10);
    handler->flush();
    EXPECT_FALSE(d()->getLastMaterial().getFlag(vdr::video::EMF_WIREFRAME));
    EXPECT_EQ(d()->getLastMaterial().MaterialType, vdr::video::EMT_TRANSPARENT_TEXTURE_VERTEX_ALPHA);
    handler->end_display();
}

TEST_F(HandlerFixture, MaskStatesAndDepths)
{
    begin();
    red();
    handler->begin_submit_mask();
    EXPECT_EQ(s_material.MaterialType, vdr::video::EMT_SOLID);
    EXPECT_TRUE(s_material.getFlag(vdr::video::EMF_ZBUFFER));
    EXPECT_TRUE(s_material.getFlag(vdr::video::EMF_ZWRITE_ENABLE));
    // Only the low three bits are compared. They are 3 while the mask writes its depth and 2 while
    // content is tested against it, when depth writing is off so that content cannot alter the
    // mask.
    EXPECT_EQ(s_material.ZBufferFunc & 7u, 3u);
    rect_strip(0, 0, 100, 100);
    EXPECT_FLOAT_EQ(handler->batch.positions[0].Z, 0.001f);
    handler->end_submit_mask();
    EXPECT_EQ(s_material.ZBufferFunc & 7u, 2u);
    EXPECT_FALSE(s_material.getFlag(vdr::video::EMF_ZWRITE_ENABLE));
    handler->disable_mask();
    EXPECT_FALSE(s_material.getFlag(vdr::video::EMF_ZBUFFER));
    handler->begin_submit_mask();
    // The first mask is closed by now, yet its depth is not used again: the next one gets 0.001 +
    // 0.001.
    EXPECT_FLOAT_EQ(handler->mask_depth, 0.002f);
    handler->end_submit_mask();
    handler->disable_mask();

    // A close without an open mask is ignored.
    handler->disable_mask();
    EXPECT_EQ(handler->mask_level, 0);
    rect_strip(0, 0, 10, 10);
    handler->end_display();
}

TEST_F(HandlerFixture, NestedMasksKeepTheOverlap)
{
    begin();
    red();
    handler->begin_submit_mask();
    rect_strip(0, 0, 100, 100);
    handler->end_submit_mask();
    // The outer mask is still open, so this one is nested. Its rectangle covers x from 50 to 150
    // and is cut to the outer one's 0 to 100 as it is recorded: 50 * 100 = 5000 remain of 10000.
    handler->begin_submit_mask();
    rect_strip(50, 0, 150, 100);
    // Fewer than 3 vertices: queued as it is, never recorded.
    const int16_t two[] = {0, 0, 5, 5};
    // Had these two points been recorded, they would break the triples of the list, and the area
    // below could no longer be 5000.
    handler->draw_mesh_strip(two, 2);
    ASSERT_EQ(handler->mask_triangles.size(), 2);
    EXPECT_NEAR(list_area(handler->mask_triangles[0]), 10000.f, 1e-2f);
    EXPECT_NEAR(list_area(handler->mask_triangles[1]), 5000.f, 1e-2f);
    handler->end_submit_mask();
    handler->disable_mask();
    // Closing a mask empties its own list and keeps the outer one's, which is needed to restore
    // the outer mask.
    EXPECT_EQ(handler->mask_triangles[1].size(), 0);
    EXPECT_EQ(handler->mask_level, 1);
    // The outer level was written again at the inner mask's depth.
    EXPECT_EQ(s_material.ZBufferFunc & 7u, 2u);
    handler->disable_mask();
    handler->end_display();
}

TEST_F(HandlerFixture, MaskRunsHoldWholeTriangles)
{
    begin();
    red();
    handler->begin_submit_mask();
    // 200 thin triangles side by side as an outer mask.
    std::vector<int16_t> list;
    // Each triangle is 10 wide and 100 high and starts where the last one ended. The largest x is
    // 2000, which fits int16_t.
    for (int16_t i = 0; i < 200; ++i) {
        const int16_t tri[] = {static_cast<int16_t>(i * 10), 0,  static_cast<int16_t>(i * 10 + 10), 0,
                               static_cast<int16_t>(i * 10), 100};
        list.insert(list.end(), tri, tri + 6);
    }
    handler->draw_triangle_list(list.data(), 600);
    handler->end_submit_mask();
    handler->begin_submit_mask();
    // The rectangle covers all of the outer triangles, so the recorded list holds the pieces cut
    // out by each of them.
    rect_strip(0, 0, 2000, 100);
    recgl::clearCalls();
    handler->end_submit_mask();
    int points = 0;
    for (const Draw& dr : draws()) {
        if (dr.mode == GL_TRIANGLES) {
            // The pieces may go out in several draws, but a draw that ended inside a triangle
            // would shift the corners of those after it. The sum over the draws must equal the
            // recorded list, so a piece lost or sent twice between runs shows as well.
            EXPECT_EQ(dr.count % 3, 0);
            points += dr.count;
        }
    }
    EXPECT_EQ(points, handler->mask_triangles[1].size());
    EXPECT_GT(points, 255);
    handler->disable_mask();
    handler->disable_mask();
    handler->end_display();
}

TEST_F(HandlerFixture, ResetLeavesTheSharedMaterial)
{
    begin();
    red();
    rect_strip(0, 0, 10, 10);
    handler->end_display();
    // A copy, because s_material is shared by the handlers and not owned by this one. The reset
    // sets the driver's current material to solid and must not write through to the shared one.
    const vdr::video::SMaterial before = s_material;
    handler->reset();
    EXPECT_EQ(d()->getCurrentMaterial().MaterialType, vdr::video::EMT_SOLID);
    EXPECT_TRUE(s_material == before);
    // No fill is set again before this frame's strip. A disabled fill draws nothing, so the one
    // draw shows that the red style outlived both the end of the frame and the reset.
    begin();
    recgl::clearCalls();
    rect_strip(0, 0, 10, 10);
    handler->end_display();
    EXPECT_EQ(draws().size(), 1u);
}
