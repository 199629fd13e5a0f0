#ifndef VDR_E_MATERIAL_FLAGS_H_INCLUDED
#define VDR_E_MATERIAL_FLAGS_H_INCLUDED

namespace vdr
{
namespace video
{

//! Material flags: bit values in SMaterial::Flags, not indices.
enum E_MATERIAL_FLAG
{
    //! Smooth shading; off gives flat shading.
    EMF_GOURAUD_SHADING = 0x1,
    //! Fixed-function lighting.
    EMF_LIGHTING = 0x2,
    //! In Flags: derived, set while the diffuse colour may come from the
    //! vertices (lighting off, key bit 0 set, or ambient equal to diffuse).
    EMF_DIFFUSE_BATCHABLE = 0x4,
    //! As a setFlag argument: key bit 0, which makes the diffuse colour
    //! count as batchable.
    EMF_FORCE_DIFFUSE_BATCHABLE = 0x4,
    EMF_NORMALIZE_NORMALS = 0x8,
    EMF_FOG_ENABLE = 0x10,
    //! Outline every primitive with lines instead of filling it.
    EMF_WIREFRAME = 0x20,
    //! Draw the vertices of filled primitives as points.
    EMF_DRAW_AS_POINTS = 0x40,
    //! Depth test.
    EMF_ZBUFFER = 0x80,
    //! Depth writes.
    EMF_ZWRITE_ENABLE = 0x100,
    EMF_BACK_FACE_CULLING = 0x200,
    EMF_FRONT_FACE_CULLING = 0x400
};

} // namespace video
} // namespace vdr

#endif
