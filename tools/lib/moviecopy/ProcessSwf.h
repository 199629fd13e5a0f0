// The movie preprocessor's copy of a movie: tag by tag into an uncompressed
// version-6 file, optionally with every bitmap replaced by a tiny placeholder
// (kxswf::tools::process_swf).
#ifndef QBX_PROCESS_SWF_H_INCLUDED
#define QBX_PROCESS_SWF_H_INCLUDED

#include <cstdint>

namespace kxswf
{
class kx_file;

namespace tools
{
struct process_options
{
    process_options() : m_zip_whole_file(false), m_strip_bitmaps(false) {}

    bool m_zip_whole_file; // not supported: only logged
    bool m_strip_bitmaps;  // placeholders for bitmaps, no JPEG tables
};

//! Copies the movie at in's position to out's; 0 on success, 1 on failure
//! (out is then incomplete).
int process_swf(kx_file* out, kx_file* in, const process_options& options);
//! One 25-byte DefineBitsLossless tag of a 2 x 1 bitmap for the id.
void write_placeholder_bitmap(kx_file* out, uint16_t id);
} // namespace tools
} // namespace kxswf

#endif
