// The engine render handler: frame set-up, style slots, the conversion of
// primitives into engine vertices and the vertex batch. Masks are in
// kxswf_render_masks.cpp, the blend modes in material_renderer_kxswf.cpp.
#include "kxswf_render_handler_videruro.h"
#include "kxswf_texture_cache.h"

#include <GLES/gl.h>

#include <cmath>
#include <cstring>

#include "IVideoDriver.h"
#include "bitmap_info_ogl.h"
#include "kx_alloc.h"
#include "material_renderer_kxswf.h"
#include "vdrMath.h"

namespace kxswf
{
using namespace vdr;
using namespace vdr::video;

// One material shared by all handlers in the process. Style, blend and mask code edit it freely; a
// change reaches the driver only when update_batch_material copies it into the batch or
// draw_line_strip sets it directly.
SMaterial s_material;

namespace
{
const char* const k_blend_renderer_name = "MaterialRenderer_KxSWF";
const u32 k_dynamic_batching = EDO_DYNAMIC_BATCHING;

// Only for types where all-zero bytes are a valid value, because the memset overwrites whatever
// the constructors wrote. The caller owns the array and releases it with free_array.
template <class T>
T* new_zeroed(int n)
{
    T* p = new (swf::MEMHINT_DEFAULT) T[static_cast<size_t>(n)];
    std::memset(static_cast<void*>(p), 0, sizeof(T) * static_cast<size_t>(n));
    return p;
}

// Clearing the pointer makes a second call harmless, and it lets reserve_conversion see that the
// buffers are gone although its capacity field still holds the old size.
template <class T>
void free_array(T*& p)
{
    delete[] p;
    p = nullptr;
}

// Indices always equal their slot; they are written once per allocation.
u16* new_indices(int n)
{
    // Sixteen bits limit n to 65536 slots; beyond that the cast would wrap and indices would point
    // back to the first vertices.
    u16* p = new (swf::MEMHINT_DEFAULT) u16[static_cast<size_t>(n)];
    for (int i = 0; i < n; ++i)
        p[i] = static_cast<u16>(i);
    return p;
}

// The colour as GL reads a colour array of unsigned bytes: red, green, blue,
// alpha in memory, whatever the byte order of the machine.
SColor gl_color(const rgba& c)
{
    const u8 bytes[4] = {c.r, c.g, c.b, c.a};
    SColor out;
    std::memcpy(&out.color, bytes, 4);
    return out;
}

// The result only borrows the three arrays, so it must be used before they are freed or regrown.
// The strides set here are what BufferedRenderer::append later steps by.
S3DVertexComponentArrays describe(core::vector3df* positions, core::vector2df* tex, SColor* colors)
{
    S3DVertexComponentArrays a;
    a.Position.set(S3DVertexComponentArrays::ECT_FLOAT, positions, sizeof(core::vector3df));
    a.TexCoord[0].set(S3DVertexComponentArrays::ECT_FLOAT, tex, sizeof(core::vector2df));
    a.TexCoord[0].Scale[0] = a.TexCoord[0].Scale[1] = 1.f;
    a.Color0.set(S3DVertexComponentArrays::ECT_UNSIGNED_BYTE, colors, sizeof(SColor));
    for (int i = 0; i < 3; ++i)
        a.PositionScale[i] = 1.f;
    return a;
}

// Nearest whole pixel (20 twips), halves upward, for negative coordinates
// too.
float snap_to_pixel(float twips)
{
    // The double keeps the sums exact for large coordinates. 29.9 floors to 29, 39 / 20 floors to
    // 1 and gives 20; 30 gives 40; -10 gives 0 and -11 gives -20.
    const double k = std::floor(static_cast<double>(twips));
    return static_cast<float>(std::floor((k + 10.0) / 20.0) * 20.0);
}

// The mode belongs to the texture and not to the material, so it stays in force until another call
// here changes it.
void set_wrap(ITexture* t, E_TEXTURE_WRAP_MODE mode)
{
    if (t->getWrapU() != mode)
        t->setWrapU(mode);
    if (t->getWrapV() != mode)
        t->setWrapV(mode);
}
} // namespace

// --- the batch ---

BufferedRenderer::BufferedRenderer(IVideoDriver* video_driver)
    : wireframe(false), vertexCount(0), capacity(0), primitiveType(scene::EPT_TRIANGLE_STRIP), positions(nullptr),
      texCoords(nullptr), colors(nullptr), indices(nullptr), driver(video_driver), draw_calls(0)
{
    allocate(1024);
}

// Vertices still queued are discarded, not drawn. The driver is not touched, which matters because
// the handler's destructor body has already dropped its reference by the time this member is
// destroyed.
BufferedRenderer::~BufferedRenderer()
{
    freeBuffers();
}

// Overwrites the pointers without freeing them, so callers with live buffers must run freeBuffers
// first. vertexCount is left alone and has to be 0 when the arrays are replaced.
void BufferedRenderer::allocate(int n)
{
    capacity = n;
    positions = new_zeroed<core::vector3df>(n);
    texCoords = new_zeroed<core::vector2df>(n);
    colors = new_zeroed<SColor>(n);
    indices = new_indices(n);
}

void BufferedRenderer::freeBuffers()
{
    free_array(positions);
    free_array(texCoords);
    free_array(colors);
    free_array(indices);
}

// Copies one vertex out of arrays that may have any stride. There is no bounds check: queueBuffer
// must have made room beforehand.
void BufferedRenderer::append(const S3DVertexComponentArrays& arrays, int i)
{
    const u8* p = static_cast<const u8*>(arrays.Position.Data) + static_cast<size_t>(i) * arrays.Position.Stride;
    const u8* t = static_cast<const u8*>(arrays.TexCoord[0].Data) + static_cast<size_t>(i) * arrays.TexCoord[0].Stride;
    const u8* c = static_cast<const u8*>(arrays.Color0.Data) + static_cast<size_t>(i) * arrays.Color0.Stride;
    std::memcpy(&positions[vertexCount], p, sizeof(core::vector3df));
    std::memcpy(&texCoords[vertexCount], t, sizeof(core::vector2df));
    std::memcpy(&colors[vertexCount], c, sizeof(SColor));
    ++vertexCount;
}

// Gathers primitives of one type into a single draw. Strips are joined by repeating vertices: a b
// c d followed by e f g h is stored as a b c d d e e f g h h. Its 9 triangles are the 4 real ones
// and 5 with a repeated corner, which cover no area. The joins can flip the winding of what
// follows, so the material must not cull faces.
void BufferedRenderer::queueBuffer(const S3DVertexComponentArrays& arrays, int n, int,
                                   scene::E_PRIMITIVE_TYPE primitive)
{
    // The two extra places are for the repeated first and last vertex of a strip. Primitives too
    // long for them are dropped, so draw_mesh_primitive cuts its pieces shorter than this limit.
    if (n <= 0 || n + 2 > max_vertices)
        return;
    // Flushing has to come before primitiveType changes, because flush counts the triangles by the
    // type of what is already queued. A primitive larger than the whole buffer also passes through
    // here, which empties the batch before it is regrown.
    if (vertexCount + n + 2 >= capacity || primitive != primitiveType)
        flush();
    if (n + 2 > capacity) {
        // The batch is empty here: nothing is lost.
        freeBuffers();
        allocate(n + 2);
    }
    primitiveType = primitive;
    const bool strip = primitive == scene::EPT_TRIANGLE_STRIP;
    // The first strip in a batch has nothing to be joined to and needs no leading repeat.
    if (strip && vertexCount > 0)
        append(arrays, 0);
    for (int i = 0; i < n; ++i)
        append(arrays, i);
    // Each strip is closed with its last vertex repeated, whether or not another follows. Even a
    // strip of one vertex therefore leaves two in the batch, and the subtraction of 2 in flush
    // cannot go below zero.
    if (strip)
        append(arrays, n - 1);
}

void BufferedRenderer::flush()
{
    if (vertexCount > 0) {
        // The glyph atlases send their pending pixel changes to their textures.
        texture_cache::unlock_all();
        const u32 primitives = primitiveType == scene::EPT_TRIANGLE_STRIP ? static_cast<u32>(vertexCount - 2)
                                                                          : static_cast<u32>(vertexCount / 3);
        // The overrides go into the batch's own copy of the material. s_material keeps its texture
        // and type, and update_batch_material copies them back for the next primitive.
        if (wireframe) {
            driver->setColorMask(true, true, true, true);
            material.setMaterialType(EMT_SOLID);
            material.setFlag(EMF_ZBUFFER, false);
            material.setTexture(0, nullptr);
            material.setFlag(EMF_WIREFRAME, true);
        }
        const S3DVertexComponentArrays arrays = describe(positions, texCoords, colors);
        driver->setMaterial(material);
        driver->drawVertexPrimitiveList(&arrays, indices, 0, static_cast<u32>(vertexCount), primitives,
                                        EVT_COMPONENT_ARRAYS, primitiveType, EIT_16BIT);
        ++draw_calls;
    }
    // Keeps the arrays and their capacity; only the count is reset, so the next primitive starts
    // without a leading repeat.
    vertexCount = 0;
}

// --- the handler ---

render_handler_videruro::style::style() : mode(MODE_DISABLED), bitmap(nullptr), width(0.f) {}

// Takes a reference on the driver, reserves a first conversion buffer and finds or registers the
// blend renderer. The batch is built before this body runs and holds the driver pointer without a
// reference of its own, relying on the one taken here.
render_handler_videruro::render_handler_videruro(IVideoDriver* driver)
    : video_driver(driver), batch(driver), blend_renderer(nullptr), blend_material_type(0), saved_batching(false),
      display_width(0.f), display_height(0.f), mask_level(0),
      mask_depth(0.f), conversion{0, nullptr, nullptr, nullptr, nullptr}
{
    video_driver->grab();
    reserve_conversion(256);
    // One registration per driver: the menu layer makes a new handler every
    // time it starts, and the driver never forgets a renderer.
    for (u32 i = 0; i < video_driver->getMaterialRendererCount(); ++i) {
        const c8* name = video_driver->getMaterialRendererName(i);
        if (name && std::strcmp(name, k_blend_renderer_name) == 0) {
            // A matching name does not prove the type, so the cast decides. On a failed cast the
            // search goes on, and in the end a new renderer is registered.
            blend_renderer = dynamic_cast<MaterialRenderer_KxSWF*>(video_driver->getMaterialRenderer(i));
            if (blend_renderer) {
                // The handler needs its own reference here because its destructor drops one in
                // either case. For a renderer created below, that is the reference it was born
                // with.
                blend_renderer->grab();
                blend_material_type = static_cast<int>(i);
                return;
            }
        }
    }
    blend_renderer = new (swf::MEMHINT_DEFAULT) MaterialRenderer_KxSWF(video_driver);
    // The index the driver returns doubles as the material type that set_blend_mode selects, just
    // as the loop above uses the index it found.
    blend_material_type = video_driver->addMaterialRenderer(blend_renderer, k_blend_renderer_name);
}

render_handler_videruro::~render_handler_videruro()
{
    freeBuffers();
    if (blend_renderer)
        blend_renderer->drop();
    // The batch (a member) is destroyed after this body, and the shared
    // material lives to the end of the process: both let go of their movie
    // texture now, while its driver surely still exists.
    batch.material.setTexture(0, nullptr);
    if (s_material.getTexture(0))
        s_material.setTexture(0, nullptr);
    // Last, because the texture releases above still need the driver.
    video_driver->drop();
}

render_handler* create_render_handler_videruro(void* video_driver)
{
    return new (swf::MEMHINT_DEFAULT) render_handler_videruro(static_cast<IVideoDriver*>(video_driver));
}

// Only ever grows. The old contents are not carried over, and pointers taken from conversion
// before the call are stale after it, so callers reserve first and fetch pointers afterwards.
void render_handler_videruro::reserve_conversion(int n)
{
    if (conversion.capacity >= n && conversion.positions)
        return;
    freeBuffers();
    conversion.capacity = n;
    conversion.positions = new_zeroed<core::vector3df>(n);
    conversion.texCoords = new_zeroed<core::vector2df>(n);
    conversion.colors = new_zeroed<SColor>(n);
    conversion.indices = new_indices(n);
}

void render_handler_videruro::freeBuffers()
{
    free_array(conversion.positions);
    free_array(conversion.texCoords);
    free_array(conversion.colors);
    free_array(conversion.indices);
}

// Shifts the vertex arrays to start at first, so indices counted from 0 still fit. The result is
// valid until the buffers next grow.
S3DVertexComponentArrays render_handler_videruro::conversion_arrays(int first) const
{
    return describe(conversion.positions + first, conversion.texCoords + first, conversion.colors + first);
}

// --- bitmaps ---

bitmap_info* render_handler_videruro::create_bitmap_info_empty()
{
    return new (swf::MEMHINT_DEFAULT) bitmap_info_ogl(video_driver);
}

bitmap_info* render_handler_videruro::create_bitmap_info_alpha(int w, int h, unsigned char* data)
{
    return new (swf::MEMHINT_DEFAULT) bitmap_info_ogl(video_driver, w, h, data);
}

bitmap_info* render_handler_videruro::create_bitmap_info_rgb(image_rgb* im)
{
    return new (swf::MEMHINT_DEFAULT) bitmap_info_ogl(video_driver, im);
}

bitmap_info* render_handler_videruro::create_bitmap_info_rgba(image_rgba* im)
{
    return new (swf::MEMHINT_DEFAULT) bitmap_info_ogl(video_driver, im);
}

bitmap_info* render_handler_videruro::create_bitmap_info_texture(ITexture* texture)
{
    return new (swf::MEMHINT_DEFAULT) bitmap_info_ogl(video_driver, texture);
}

bitmap_info* render_handler_videruro::create_bitmap_info_native(int w, int h, const membuf* data)
{
    // The buffer passes to the bitmap, which deletes it once decoded.
    return new (swf::MEMHINT_DEFAULT) bitmap_info_ogl(video_driver, w, h, const_cast<membuf*>(data));
}

bitmap_info* render_handler_videruro::create_bitmap_info_target(int w, int h)
{
    return bitmap_info_ogl::create_target(video_driver, w, h);
}

void render_handler_videruro::set_target(bitmap_info* target)
{
    // What is queued belongs to the target drawn so far.
    batch.flush();
    // A null target, or a bitmap of another class, comes out of the cast as null and selects a
    // null render target.
    const bitmap_info_ogl* ogl = dynamic_cast<const bitmap_info_ogl*>(target);
    video_driver->setRenderTarget(ogl ? ogl->get_texture() : nullptr, true, true, SColor(0));
}

// --- frame ---

void render_handler_videruro::begin_display(rgba, int viewport_x0, int viewport_y0, int viewport_width,
                                            int viewport_height, float x0, float x1, float y0, float y1)
{
    // Absolute sizes, because the rectangle may be given reversed; is_visible needs positive
    // extents, while the view matrix below keeps the signs.
    display_width = std::fabs(x1 - x0);
    display_height = std::fabs(y1 - y0);

    // The host's transforms and batching option are kept until end_display puts them back, so the
    // two calls must come in pairs and not nested: a second begin would overwrite the saved
    // values.
    saved_projection = video_driver->getTransform(ETS_PROJECTION);
    saved_view = video_driver->getTransform(ETS_VIEW);
    saved_world = video_driver->getTransform(ETS_WORLD);
    saved_batching = video_driver->getOption(k_dynamic_batching);

    video_driver->setViewPort(
        core::rect<s32>(viewport_x0, viewport_y0, viewport_x0 + viewport_width, viewport_y0 + viewport_height));
    video_driver->setColorMask(true, true, true, true);
    video_driver->setOption(k_dynamic_batching, false);
    video_driver->clearZBuffer();

    mask_level = 0;
    mask_depth = 0.f;
    // Empties each level's triangle list but keeps the levels themselves.
    for (int i = 0; i < mask_triangles.size(); ++i)
        mask_triangles[i].resize(0);

    // The plain state that each frame starts from. set_blend_mode returns to this same type for
    // modes without a special renderer.
    s_material.setMaterialType(EMT_TRANSPARENT_TEXTURE_VERTEX_ALPHA);
    s_material.setFlag(EMF_ZBUFFER, false);
    s_material.setFlag(EMF_ZWRITE_ENABLE, false);
    s_material.setFlag(EMF_LIGHTING, false);
    s_material.setFlag(EMF_BACK_FACE_CULLING, false);
    s_material.setFlag(EMF_FRONT_FACE_CULLING, false);

    // y mirrored, z to 0.5 z + 0.5; the screen rotation applies first.
    projection.makeIdentity();
    // Together with the -1 in the view matrix below, a vertex with mask_depth 0 ends at depth 0.5
    // and one with 0.2 at 0.4: a larger mask_depth gives a smaller depth.
    projection[5] = -1.f;
    projection[10] = 0.5f;
    projection[14] = 0.5f;
    f32 angle = 0.f;
    switch (video_driver->getOrthoOrientation()) {
    case EOO_90:
        angle = -90.f;
        break;
    case EOO_180:
        angle = 180.f;
        break;
    case EOO_270:
        angle = 90.f;
        break;
    default:
        break;
    }
    if (angle != 0.f) {
        core::matrix4 rotation;
        rotation.setRotationDegrees(core::vector3df(0.f, 0.f, angle));
        projection *= rotation;
    }
    video_driver->setTransform(ETS_PROJECTION, projection);

    // The movie rectangle to clip space, with signed extents so that a
    // reversed rectangle mirrors the picture.
    view = core::matrix4(core::matrix4::EM4CONST_NOTHING);
    // With x0 = 0 and x1 = 11000, x = 0 maps to -1 and x = 11000 to 1. In the same way y0 maps to
    // -1, which the mirrored projection turns into the top edge. Both extents are divisors, so
    // neither may be zero.
    view[0] = 2.f / (x1 - x0);
    view[5] = 2.f / (y1 - y0);
    view[10] = -1.f;
    view[12] = -(x1 + x0) / (x1 - x0);
    view[13] = -(y1 + y0) / (y1 - y0);
    view[15] = 1.f;
    video_driver->setTransform(ETS_VIEW, view);

    world.makeIdentity();
    video_driver->setTransform(ETS_WORLD, world);
}

void render_handler_videruro::end_display()
{
    // Must come before the transforms are restored, or the queued shapes would be drawn with the
    // host's matrices.
    batch.flush();
    video_driver->setTransform(ETS_PROJECTION, saved_projection);
    video_driver->setTransform(ETS_VIEW, saved_view);
    video_driver->setTransform(ETS_WORLD, saved_world);
    video_driver->setOption(k_dynamic_batching, saved_batching);
}

void render_handler_videruro::end_display_callback()
{
    // Sets the matrices kept by begin_display again, for use after other code has changed them
    // within a frame. The saved host state is untouched, so end_display still works as usual.
    video_driver->setTransform(ETS_PROJECTION, projection);
    video_driver->setTransform(ETS_VIEW, view);
    video_driver->setTransform(ETS_WORLD, world);
}

void render_handler_videruro::clear_frame_buffer()
{
    glClearColor(0.f, 0.f, 0.f, 0.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void render_handler_videruro::read_frame_buffer(int x, int y, int width, int height, unsigned char* dst)
{
    // Shapes still queued belong to the frame being read.
    batch.flush();
    // dst needs width * height * 4 bytes. GL counts y from the bottom, so the first row written is
    // the lowest one.
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, dst);
}

bool render_handler_videruro::is_visible(const rect& bound)
{
    rect frame;
    frame.x_max = display_width;
    frame.y_max = display_height;
    return frame.bound_test(bound);
}

void render_handler_videruro::reset()
{
    // The driver leaves the movie's material and renderer and lets go of
    // its textures.
    video_driver->setMaterial(SMaterial());
}

orientation_mode render_handler_videruro::get_orientation()
{
    return static_cast<orientation_mode>(video_driver->getOrthoOrientation());
}

void render_handler_videruro::set_blend_mode(blend_mode::id mode)
{
    // A mask being submitted keeps its solid material.
    if (s_material.MaterialType == EMT_SOLID)
        return;
    // The three special modes share one material type, and Param1 tells its renderer which of them
    // to apply. Primitives already queued keep their mode, since the changed material makes
    // update_batch_material flush them first.
    if (mode == blend_mode::MULTIPLY || mode == blend_mode::SCREEN || mode == blend_mode::OVERLAY) {
        if (s_material.MaterialType != blend_material_type)
            s_material.setMaterialType(static_cast<E_MATERIAL_TYPE>(blend_material_type));
        if (s_material.Param1 != static_cast<f32>(mode))
            s_material.setParam1(static_cast<f32>(mode));
    } else if (s_material.MaterialType != EMT_TRANSPARENT_TEXTURE_VERTEX_ALPHA) {
        s_material.setMaterialType(EMT_TRANSPARENT_TEXTURE_VERTEX_ALPHA);
    }
}

// --- styles ---

void render_handler_videruro::fill_style_disable(int fill_side)
{
    // Slots 0 and 1 are the two fill sides and slot 2 is the line style, so the range check also
    // protects the line style from a wrong side number.
    if (fill_side >= 0 && fill_side < 2)
        styles[fill_side].mode = style::MODE_DISABLED;
}

void render_handler_videruro::fill_style_color(int fill_side, const rgba& color)
{
    if (fill_side < 0 || fill_side >= 2)
        return;
    styles[fill_side].mode = style::MODE_COLOR;
    // The colour transform is applied now, not at drawing time: a later change of current_cxform
    // does not alter a style already set.
    styles[fill_side].color = current_cxform.transform(color);
}

void render_handler_videruro::fill_style_bitmap(int fill_side, bitmap_info* bi, const matrix& m, bitmap_wrap_mode wm)
{
    if (fill_side < 0 || fill_side >= 2)
        return;
    style& s = styles[fill_side];
    s.bitmap = bi;
    s.mode = wm == WRAP_REPEAT ? style::MODE_BITMAP_WRAP : style::MODE_BITMAP_CLAMP;
    s.bitmap_matrix = m;
    s.bitmap_cxform = current_cxform;
    s.bitmap_cxform.clamp();
    // Bitmap fills take the multipliers only.
    u8 channel[4];
    // Column 0 of each row is the multiplier: 1.0 becomes 255 and 0 becomes 0. The result serves
    // as the vertex colour that tints the texture.
    for (int i = 0; i < 4; ++i)
        channel[i] = core::sat_cast<u8>(s.bitmap_cxform.m_[i][0] * 255.f);
    s.color = rgba(channel[0], channel[1], channel[2], channel[3]);
}

void render_handler_videruro::line_style_disable()
{
    styles[2].mode = style::MODE_DISABLED;
}

void render_handler_videruro::line_style_color(rgba color)
{
    styles[2].mode = style::MODE_COLOR;
    styles[2].color = current_cxform.transform(color);
}

void render_handler_videruro::line_style_width(float width)
{
    styles[2].width = width;
}

// --- primitives ---

void render_handler_videruro::update_batch_material()
{
    s_material.setFlag(EMF_BACK_FACE_CULLING, false);
    s_material.setFlag(EMF_FRONT_FACE_CULLING, false);
    // Queued vertices have to be drawn with the material they were queued under, so the flush
    // comes before the copy. Callers finish all changes to s_material before calling this.
    if (s_material != batch.material)
        batch.flush();
    batch.material = s_material;
}

void render_handler_videruro::bind_bitmap_texture(bitmap_info* bi)
{
    ITexture* texture = nullptr;
    if (bi) {
        // Runs before get_texture, so that the texture read is the one in place after the layout.
        bi->layout();
        if (const bitmap_info_ogl* ogl = dynamic_cast<const bitmap_info_ogl*>(bi))
            texture = ogl->get_texture();
    }
    if (s_material.getTexture(0) != texture)
        s_material.setTexture(0, texture); // counts the references of both
}

void render_handler_videruro::set_depth_state(bool test, u32 func, bool write)
{
    if (s_material.getFlag(EMF_ZBUFFER) != test)
        s_material.setFlag(EMF_ZBUFFER, test);
    // Only the low three bits of the field are compared. The setters run just for real
    // differences.
    if ((s_material.ZBufferFunc & 7u) != func)
        s_material.setZBufferFunc(func);
    if (s_material.getFlag(EMF_ZWRITE_ENABLE) != write)
        s_material.setFlag(EMF_ZWRITE_ENABLE, write);
}

void render_handler_videruro::draw_mesh_strip(const void* coords, int vertex_count)
{
    draw_mesh_primitive(scene::EPT_TRIANGLE_STRIP, static_cast<const int16_t*>(coords), vertex_count);
}

void render_handler_videruro::draw_triangle_list(const void* coords, int vertex_count)
{
    // Drops an incomplete last triangle, 8 vertices becoming 6, so that lists joined in one batch
    // stay aligned to groups of three.
    draw_mesh_primitive(scene::EPT_TRIANGLES, static_cast<const int16_t*>(coords), vertex_count - vertex_count % 3);
}

void render_handler_videruro::draw_mesh_primitive(scene::E_PRIMITIVE_TYPE primitive, const int16_t* coords, int count)
{
    // A style that applies nothing draws nothing: it does not inherit the
    // colour or texture of what was drawn before.
    const style& fill = styles[0];
    if (count <= 0 || !coords || fill.mode == style::MODE_DISABLED)
        return;

    // Indices are 16-bit: longer primitives go in pieces. Strip pieces
    // overlap by two vertices and start at even offsets, so every triangle
    // is drawn once; list pieces hold whole triangles.
    const bool strip = primitive == scene::EPT_TRIANGLE_STRIP;
    const int piece = BufferedRenderer::max_vertices - 4; // even, and a multiple of 3
    // Were a piece 12 vertices, a strip of 20 would go as 0 to 11 and 10 to 19: 10 plus 8
    // triangles, the same 18 as in one run.
    const int step = strip ? piece - 2 : piece;
    for (int first = 0; first < count; first += step) {
        const int n = count - first < piece ? count - first : piece;
        if (strip && first > 0 && n < 3)
            break;
        // Before pos is taken, since growing replaces the arrays.
        reserve_conversion(n + 2);
        const int16_t* in = coords + 2 * static_cast<size_t>(first);
        core::vector3df* pos = conversion.positions;
        for (int i = 0; i < n; ++i)
            pos[i].set(in[2 * i], in[2 * i + 1], mask_depth);

        if (fill.mode == style::MODE_COLOR) {
            // A colour fill must not sample the texture left by an earlier bitmap fill.
            if (s_material.getTexture(0))
                s_material.setTexture(0, nullptr);
        } else {
            bind_bitmap_texture(fill.bitmap);
            if (s_material.AmbientColor.color != 0xFFFFFFFFu)
                s_material.setAmbientColor(SColor(0xFFFFFFFFu));
            ITexture* texture = s_material.getTexture(0);
            if (texture)
                set_wrap(texture, fill.mode == style::MODE_BITMAP_WRAP ? ETWM_REPEAT : ETWM_CLAMP);
            // Without a bitmap the sizes are 0, which selects the constant texture coordinate
            // below and avoids dividing by zero.
            const float w = fill.bitmap ? static_cast<float>(fill.bitmap->get_width()) : 0.f;
            const float h = fill.bitmap ? static_cast<float>(fill.bitmap->get_height()) : 0.f;
            const matrix& m = fill.bitmap_matrix;
            core::vector2df* tex = conversion.texCoords;
            for (int i = 0; i < n; ++i) {
                if (w > 0.f && h > 0.f) {
                    // The bitmap matrix takes shape coordinates to bitmap pixels, and the division
                    // makes them fractions. With sx = sy = 0.05, no other terms and a 64 by 64
                    // bitmap, the point (640, 320) is pixel (32, 16) and gives 0.5 and 1 - 0.25 =
                    // 0.75; v runs upward.
                    tex[i].X = (m.sx * pos[i].X + m.r1 * pos[i].Y + m.tx) / w;
                    tex[i].Y = 1.f - (m.r0 * pos[i].X + m.sy * pos[i].Y + m.ty) / h;
                } else {
                    tex[i].set(0.f, 0.f);
                }
            }
        }
        const SColor color = gl_color(fill.color);
        for (int i = 0; i < n; ++i)
            conversion.colors[i] = color;

        update_batch_material();

        const matrix& cm = current_matrix;
        // Positions are transformed in place only now, because the texture coordinates above are
        // worked out from the untransformed shape coordinates.
        for (int i = 0; i < n; ++i) {
            const float x = pos[i].X, y = pos[i].Y;
            pos[i].X = cm.sx * x + cm.r1 * y + cm.tx;
            pos[i].Y = cm.r0 * x + cm.sy * y + cm.ty;
        }
        submit(primitive, 0, n);
        // Needed for strips: their step is two short of a piece, so first could still be below
        // count when every vertex has gone out.
        if (first + n >= count)
            break;
    }
}

void render_handler_videruro::submit(scene::E_PRIMITIVE_TYPE primitive, int first, int n)
{
    // Gets positions already transformed by the current matrix. When it returns true, nothing is
    // queued here. The arrays are described only after this call, so they match the buffers as
    // they then stand.
    if (process_mask_intersection(conversion.positions + first, n))
        return;
    batch.queueBuffer(conversion_arrays(first), n, n, primitive);
}

void render_handler_videruro::draw_line_strip(const void* coords, int vertex_count)
{
    const int16_t* in = static_cast<const int16_t*>(coords);
    if (!in || vertex_count < 2)
        return;
    // Lines go straight to the driver, so shapes queued earlier must be drawn first or they would
    // cover the lines.
    batch.flush();

    // The mean of the two scales times the width, from twips to pixels: scales of 1 and a width of
    // 40 give 2 pixels.
    f32 thickness = (std::fabs(current_matrix.get_x_scale()) + std::fabs(current_matrix.get_y_scale())) *
                    styles[2].width * 0.5f / 20.f;
    // Written as a negation so that a NaN also ends up as 1, the thinnest line.
    if (!(thickness > 1.f))
        thickness = 1.f;
    if (s_material.Thickness != thickness)
        s_material.setThickness(thickness);
    if (s_material.getTexture(0))
        s_material.setTexture(0, nullptr);
    video_driver->setMaterial(s_material);

    // Lines bypass the batch; long ones go in pieces that share their end
    // points, within the reach of 16-bit indices.
    const int piece = BufferedRenderer::max_vertices - 1;
    const SColor color = gl_color(styles[2].color);
    const matrix& cm = current_matrix;
    // Each piece starts on the last point of the one before, so no segment is lost: with pieces of
    // 5, nine points go as 0 to 4 and 4 to 8, which makes 8 segments.
    for (int first = 0; first + 1 < vertex_count; first += piece - 1) {
        const int n = vertex_count - first < piece ? vertex_count - first : piece;
        reserve_conversion(n);
        const int16_t* p = in + 2 * static_cast<size_t>(first);
        for (int i = 0; i < n; ++i) {
            const float x = p[2 * i], y = p[2 * i + 1];
            conversion.positions[i].set(cm.sx * x + cm.r1 * y + cm.tx, cm.r0 * x + cm.sy * y + cm.ty, mask_depth);
            conversion.colors[i] = color;
        }
        const S3DVertexComponentArrays arrays = conversion_arrays(0);
        video_driver->drawVertexPrimitiveList(&arrays, conversion.indices, 0, static_cast<u32>(n),
                                              static_cast<u32>(n - 1), EVT_COMPONENT_ARRAYS, scene::EPT_LINE_STRIP,
                                              EIT_16BIT);
    }
}

// Places the bitmap by m alone, and takes the colour as given: neither current_matrix nor
// current_cxform is applied here.
void render_handler_videruro::draw_bitmap(const matrix& m, bitmap_info* bi, const rect& c, const rect& t, rgba color)
{
    if (color.a == 0)
        return;
    point p[4];
    m.transform(&p[0], point(c.x_min, c.y_min));
    m.transform(&p[1], point(c.x_max, c.y_min));
    m.transform(&p[2], point(c.x_min, c.y_max));
    // An affine matrix keeps a rectangle a parallelogram, so the fourth corner follows from the
    // others: (0, 0), (100, 0) and (0, 50) give (100, 50). This corner order forms a strip of two
    // triangles.
    p[3] = point(p[1].x + p[2].x - p[0].x, p[1].y + p[2].y - p[0].y);

    bind_bitmap_texture(bi);
    // Keeps filtering at the border from blending in texels of the opposite side.
    if (ITexture* texture = s_material.getTexture(0))
        set_wrap(texture, ETWM_CLAMP_TO_EDGE);
    update_batch_material();

    const float u[4] = {t.x_min, t.x_max, t.x_min, t.x_max};
    const float v[4] = {1.f - t.y_min, 1.f - t.y_min, 1.f - t.y_max, 1.f - t.y_max};
    const SColor vertex_color = gl_color(color);
    for (int i = 0; i < 4; ++i) {
        // No reservation is needed for four vertices: the constructor reserved 256 and the buffers
        // never shrink.
        conversion.positions[i].set(snap_to_pixel(p[i].x), snap_to_pixel(p[i].y), mask_depth);
        conversion.texCoords[i].set(u[i], v[i]);
        conversion.colors[i] = vertex_color;
    }
    submit(scene::EPT_TRIANGLE_STRIP, 0, 4);
}
} // namespace kxswf
