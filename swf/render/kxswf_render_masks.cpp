// Masks in the depth buffer: each level writes its shape at its own depth
// and masked content passes only at that depth. A mask inside a mask is the
// intersection of both, computed on the processor triangle by triangle.
#include "IVideoDriver.h"
#include "kxswf_render_handler_videruro.h"
#include "mask_clip.h"

namespace kxswf
{
using namespace vdr;
using namespace vdr::video;

namespace
{
// Runs are a multiple of 3 points, so no triangle spans two runs.
const int k_mask_run = 255;

// Appends the triangles of a strip (a list reads the same way, with the
// bridging triangles between its own).
void append_strip_triangles(array<core::vector2df>* out, const core::vector2df* q, int m)
{
    for (int j = 2; j < m; ++j) {
        out->push_back(q[j - 2]);
        out->push_back(q[j - 1]);
        out->push_back(q[j]);
    }
}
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
    core::vector2df strip[mask_clip_max_points];
    for (int t = 0; t + 2 < mask_scratch.size(); t += 3) {
        for (int u = 0; u + 2 < outer.size(); u += 3) {
            const int m = intersect_triangles(&mask_scratch[t], &outer[u], strip);
            append_strip_triangles(&inner, strip, m);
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
