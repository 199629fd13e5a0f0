#ifndef KXSWF_RENDER_HANDLER_VIDERURO_H_INCLUDED
#define KXSWF_RENDER_HANDLER_VIDERURO_H_INCLUDED

#include "EPrimitiveTypes.h"
#include "S3DVertexComponentArrays.h"
#include "SMaterial.h"
#include "container.h"
#include "matrix4.h"
#include "render_handler.h"

namespace vdr
{
namespace video
{
class IVideoDriver;
}
} // namespace vdr

namespace kxswf
{
class MaterialRenderer_KxSWF;

//! The material every movie draw edits in place: type 25 normally, the blend
//! renderer's type for multiply, screen and overlay, type 0 while a mask is
//! submitted. Process-wide, main thread only.
extern vdr::video::SMaterial s_material;

//! Gathers the movie's primitives into few driver draws: strips are joined by
//! repeating the last vertex of one and the first of the next, and the batch
//! goes to the driver only when its primitive type or material changes, when
//! it is full or when the handler hands the driver over.
class BufferedRenderer
{
public:
    //! Indices are 16-bit: a batch never holds more vertices than this.
    static const int max_vertices = 65536;

    explicit BufferedRenderer(vdr::video::IVideoDriver* video_driver);
    ~BufferedRenderer();

    //! Appends one primitive of n vertices (4 triangle strip, 6 triangle
    //! list); the second count is not used. n + 2 must not pass max_vertices.
    void queueBuffer(const vdr::video::S3DVertexComponentArrays& arrays, int n, int unused,
                     vdr::scene::E_PRIMITIVE_TYPE primitive);
    //! Draws what is queued and empties the batch.
    void flush();
    void freeBuffers();

    //! Draw calls made since creation (statistics for tests and benchmarks).
    int drawCalls() const { return draw_calls; }

    bool wireframe;
    int vertexCount;
    int capacity;
    vdr::scene::E_PRIMITIVE_TYPE primitiveType;
    vdr::core::vector3df* positions;
    vdr::core::vector2df* texCoords;
    vdr::video::SColor* colors;
    vdr::video::SMaterial material;
    vdr::u16* indices;
    vdr::video::IVideoDriver* driver;

private:
    BufferedRenderer(const BufferedRenderer&) = delete;
    BufferedRenderer& operator=(const BufferedRenderer&) = delete;

    void allocate(int n);
    void append(const vdr::video::S3DVertexComponentArrays& arrays, int i);

    int draw_calls;
};

//! The render handler over the engine's OpenGL ES driver: the movie is drawn
//! in the driver's 3D mode with its own projection, vertices transformed on
//! the processor, masks in the depth buffer.
class render_handler_videruro : public render_handler
{
public:
    explicit render_handler_videruro(vdr::video::IVideoDriver* driver);
    ~render_handler_videruro() override;

    bitmap_info* create_bitmap_info_empty() override;
    bitmap_info* create_bitmap_info_alpha(int w, int h, unsigned char* data) override;
    bitmap_info* create_bitmap_info_rgb(image_rgb* im) override;
    bitmap_info* create_bitmap_info_rgba(image_rgba* im) override;
    bitmap_info* create_bitmap_info_texture(vdr::video::ITexture* texture) override;
    bitmap_info* create_bitmap_info_native(int w, int h, const membuf* data) override;
    bitmap_info* create_bitmap_info_target(int w, int h) override;
    void* create_video_handler() override { return nullptr; }

    void begin_display(rgba background_color, int viewport_x0, int viewport_y0, int viewport_width, int viewport_height,
                       float x0, float x1, float y0, float y1) override;
    void end_display() override;
    void set_blend_mode(blend_mode::id mode) override;
    void set_target(bitmap_info* target) override;
    void clear_frame_buffer() override;
    void read_frame_buffer(int x, int y, int width, int height, unsigned char* dst) override;
    void set_wire_frame(bool on) override { batch.wireframe = on; }

    void set_matrix(const matrix& m) override { current_matrix = m; }
    void set_cxform(const cxform& cx) override { current_cxform = cx; }
    void draw_mesh_strip(const void* coords, int vertex_count) override;
    void draw_triangle_list(const void* coords, int vertex_count) override;
    void draw_line_strip(const void* coords, int vertex_count) override;
    void fill_style_disable(int fill_side) override;
    void fill_style_color(int fill_side, const rgba& color) override;
    void fill_style_bitmap(int fill_side, bitmap_info* bi, const matrix& m, bitmap_wrap_mode wm) override;
    void line_style_disable() override;
    void line_style_color(rgba color) override;
    void line_style_width(float width) override;
    void draw_bitmap(const matrix& m, bitmap_info* bi, const rect& coords, const rect& uv_coords, rgba color) override;
    void set_antialiased(bool) override {}

    void begin_submit_mask() override;
    void end_submit_mask() override;
    void disable_mask() override;

    void flush() override { batch.flush(); }
    bool is_visible(const rect& bound) override;
    void open() override {}
    void reset() override;
    orientation_mode get_orientation() override;
    void begin_display_callback() override { batch.flush(); }
    void end_display_callback() override;

    //! Takes the transformed positions of a filled primitive while a nested
    //! mask is submitted (the primitive is then not queued): nonzero when
    //! taken.
    int process_mask_intersection(const vdr::core::vector3df* positions, int count);
    //! Draws the current level's mask triangles into the depth buffer.
    void render_mask_intersection();
    void freeBuffers();

    //! One style slot: 0 left fill, 1 right fill, 2 line.
    struct style
    {
        enum mode_id
        {
            MODE_DISABLED = 0,
            MODE_COLOR = 1,
            MODE_BITMAP_WRAP = 2,
            MODE_BITMAP_CLAMP = 3
        };
        style();
        int mode;
        rgba color;
        //! Not referenced: the caller keeps it alive.
        bitmap_info* bitmap;
        matrix bitmap_matrix;
        cxform bitmap_cxform;
        float width;
    };

    vdr::video::IVideoDriver* video_driver;
    vdr::core::matrix4 saved_projection, saved_view, saved_world;
    vdr::core::matrix4 projection, view, world;
    BufferedRenderer batch;
    MaterialRenderer_KxSWF* blend_renderer;
    int blend_material_type;
    bool saved_batching;
    float display_width, display_height;
    matrix current_matrix;
    cxform current_cxform;
    int mask_level;
    float mask_depth;
    array<array<vdr::core::vector2df>> mask_triangles;
    array<vdr::core::vector2df> mask_scratch;
    struct conversion_buffers
    {
        int capacity;
        vdr::core::vector3df* positions;
        vdr::core::vector2df* texCoords;
        vdr::video::SColor* colors;
        vdr::u16* indices;
    } conversion;
    style styles[3];

private:
    render_handler_videruro(const render_handler_videruro&) = delete;
    render_handler_videruro& operator=(const render_handler_videruro&) = delete;

    //! Makes sure the conversion buffers hold n vertices.
    void reserve_conversion(int n);
    //! The common path of strips and lists.
    void draw_mesh_primitive(vdr::scene::E_PRIMITIVE_TYPE primitive, const int16_t* coords, int count);
    //! Offers n transformed positions of the conversion buffers to the mask
    //! step and queues them unless it takes them.
    void submit(vdr::scene::E_PRIMITIVE_TYPE primitive, int first, int n);
    //! The material update of the batch before a filled primitive.
    void update_batch_material();
    //! Puts the bitmap's texture on layer 0 of the shared material.
    void bind_bitmap_texture(bitmap_info* bi);
    vdr::video::S3DVertexComponentArrays conversion_arrays(int first) const;
    //! Depth states of the shared material.
    void set_depth_state(bool test, vdr::u32 func, bool write);
};

//! A new engine render handler for the driver (an IVideoDriver*, not null).
render_handler* create_render_handler_videruro(void* video_driver);
} // namespace kxswf

#endif
