#ifndef QBX_TOOLS_MESHFIX_H_INCLUDED
#define QBX_TOOLS_MESHFIX_H_INCLUDED

// A unit box of 6 quads (12 triangles) with a texture and a light map,
// written byte for byte in the map formats that have no sample files: OCT,
// CSM, DMF, MY3D and LMTS. Each can be damaged on purpose.

#include <cstdint>
#include <string>
#include <vector>

namespace meshfix
{

enum Format
{
    FORMAT_OCT,
    FORMAT_CSM,
    FORMAT_DMF,
    FORMAT_MY3D,
    FORMAT_LMTS
};

enum Damage
{
    DAMAGE_NONE,
    //! The file cut after Options::TruncateAt bytes.
    DAMAGE_TRUNCATE,
    //! A record count far beyond the data.
    DAMAGE_BAD_COUNT,
    //! A record id or chunk id the format does not allow there.
    DAMAGE_BAD_ID,
    //! A face index past the vertices.
    DAMAGE_BAD_INDEX,
    //! A fixed-size name field without its terminating zero.
    DAMAGE_NAME_WITHOUT_NUL
};

struct Options
{
    Damage Kind = DAMAGE_NONE;
    uint64_t TruncateAt = 0;
    //! Format-specific material variants (see the writers): 0 is the
    //! textured, light-mapped box.
    int Variant = 0;
};

//! The texture every box names and the light map DMF and LMTS name.
const char* const TEXTURE_NAME = "boxtex.tga";
const char* const LIGHTMAP_NAME = "boxlm.tga";

//! The colour (0xAARRGGBB) of the light-map texel at column x, row y in every
//! light map the boxes carry.
uint32_t lightmapTexel(uint32_t x, uint32_t y);
//! The colour of the 2 x 2 texture's pixel (x, y).
uint32_t textureTexel(uint32_t x, uint32_t y);

//! The file's bytes.
std::string write(Format format, const Options& options = Options());
//! Format names "oct", "csm", "dmf", "my3d", "lmts"; false for another.
bool formatByName(const std::string& name, Format& format);
//! An uncompressed 32-bit TGA of the texture (2 x 2) or light map
//! (size x size).
std::string textureTGA();
std::string lightmapTGA(uint32_t size = 16);

} // namespace meshfix

#endif
