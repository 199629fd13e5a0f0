// Masks in the depth buffer: each level writes its shape at its own depth
// and masked content passes only at that depth. A mask inside a mask is the
// intersection of both, computed on the processor triangle by triangle.
#include "IVideoDriver.h"
#include "kxswf_render_handler_videruro.h"
#include "kxswf_gpc.h"

namespace kxswf
{
using namespace vdr;
using namespace vdr::video;

namespace
{
// Runs are a multiple of 3 points, so no triangle spans two runs.
const int k_mask_run = 255;
} // namespace

void render_handler_videruro::begin_submit_mask()
{
    batch.flush();
    ++mask_level;
    mask_depth += 0.001f;
    set_depth_state(true, 3, true);
    if (s_material.MaterialType != EMT_SOLID)
        s_material.setMaterialType(EMT_SOLID);
    video_driver->setColorMask(false, false, false, false);
}

void render_handler_videruro::end_submit_mask()
{
    if (mask_level > 1)
        render_mask_intersection();
    batch.flush();
    set_depth_state(true, 2, false);
    if (s_material.MaterialType != EMT_TRANSPARENT_TEXTURE_VERTEX_ALPHA)
        s_material.setMaterialType(EMT_TRANSPARENT_TEXTURE_VERTEX_ALPHA);
    video_driver->setColorMask(true, true, true, true);
}

void render_handler_videruro::disable_mask()
{
    // A close without an open mask would index the level lists at -1.
    if (mask_level <= 0)
        return;
    batch.flush();
    --mask_level;
    set_depth_state(false, s_material.ZBufferFunc & 7u, false);
    video_driver->setColorMask(true, true, true, true);
    if (mask_level < mask_triangles.size())
        mask_triangles[mask_level].resize(0);
    if (mask_level >= 1) {
        // The enclosing level again, at the current (nearer) depth, which the
        // rest of its content is compared with.
        set_depth_state(true, 3, true);
        if (s_material.MaterialType != EMT_SOLID)
            s_material.setMaterialType(EMT_SOLID);
        video_driver->setColorMask(false, false, false, false);
        render_mask_intersection();
        s_material.setMaterialType(EMT_TRANSPARENT_TEXTURE_VERTEX_ALPHA);
        set_depth_state(true, 2, false);
        video_driver->setColorMask(true, true, true, true);
    }
}

int render_handler_videruro::process_mask_intersection(const core::vector3df* p, int n)
{
    if (mask_level == 0 || s_material.MaterialType != EMT_SOLID || n < 3)
        return 0;
    mask_scratch.resize(0);
    for (int i = 2; i < n; ++i) {
        mask_scratch.push_back(core::vector2df(p[i - 2].X, p[i - 2].Y));
        mask_scratch.push_back(core::vector2df(p[i - 1].X, p[i - 1].Y));
        mask_scratch.push_back(core::vector2df(p[i].X, p[i].Y));
    }
    while (mask_triangles.size() < mask_level)
        mask_triangles.push_back(array<core::vector2df>());
    if (mask_level == 1) {
        array<core::vector2df>& level = mask_triangles[0];
        for (int i = 0; i < mask_scratch.size(); ++i)
            level.push_back(mask_scratch[i]);
        return 0;
    }
    const array<core::vector2df>& outer = mask_triangles[mask_level - 2];
    array<core::vector2df>& inner = mask_triangles[mask_level - 1];
    gpc_vertex tv[3], uv[3];
    gpc_vertex_list t_contour = {3, tv}, u_contour = {3, uv};
    int no_hole = 0;
    gpc_polygon subject = {1, &no_hole, &t_contour};
    gpc_polygon clip = {1, &no_hole, &u_contour};
    for (int t = 0; t + 2 < mask_scratch.size(); t += 3) {
        for (int k = 0; k < 3; ++k)
            tv[k] = gpc_vertex{mask_scratch[t + k].X, mask_scratch[t + k].Y};
        for (int u = 0; u + 2 < outer.size(); u += 3) {
            for (int k = 0; k < 3; ++k)
                uv[k] = gpc_vertex{outer[u + k].X, outer[u + k].Y};
            // The clipper works in a fixed scratch arena, reused for every
            // clip; the result lives there until the next reset.
            s_gpc_stack_offset = 0;
            gpc_tristrip result = {0, nullptr};
            gpc_tristrip_clip(GPC_INT, &subject, &clip, &result);
            // Two triangles meet in a convex region: one strip covers it.
            if (result.num_strips > 0) {
                const gpc_vertex_list& strip = result.strip[0];
                for (int j = 2; j < strip.num_vertices; ++j) {
                    for (int q = j - 2; q <= j; ++q)
                        inner.push_back(core::vector2df(strip.vertex[q].x, strip.vertex[q].y));
                }
            }
        }
    }
    return 1;
}

void render_handler_videruro::render_mask_intersection()
{
    if (s_material.getTexture(0))
        s_material.setTexture(0, nullptr);
    update_batch_material();
    if (mask_level >= 1 && mask_level <= mask_triangles.size()) {
        const array<core::vector2df>& list = mask_triangles[mask_level - 1];
        core::vector3df positions[k_mask_run];
        core::vector2df tex[k_mask_run];
        SColor colors[k_mask_run];
        for (int i = 0; i < k_mask_run; ++i)
            colors[i].color = 0xFFFFFFFFu;
        S3DVertexComponentArrays arrays;
        arrays.Position.set(S3DVertexComponentArrays::ECT_FLOAT, positions, sizeof(core::vector3df));
        arrays.TexCoord[0].set(S3DVertexComponentArrays::ECT_FLOAT, tex, sizeof(core::vector2df));
        arrays.Color0.set(S3DVertexComponentArrays::ECT_UNSIGNED_BYTE, colors, sizeof(SColor));
        int run = 0;
        for (int i = 0; i < list.size(); ++i) {
            positions[run].set(list[i].X, list[i].Y, mask_depth);
            tex[run].set(0.f, 0.f);
            if (++run == k_mask_run || i + 1 == list.size()) {
                batch.queueBuffer(arrays, run, run, scene::EPT_TRIANGLES);
                run = 0;
            }
        }
    }
    batch.flush();
}
} // namespace kxswf
