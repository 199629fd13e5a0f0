// The movie dump: walks a SWF file tag by tag with its own small tag table
// and describes the header, frames, shapes, bitmaps, sprites, placements,
// removals, labels and the background colour as indented text lines. Every
// line goes through the player's message log; parser::log_callback prints
// them on standard output once it is installed as the log sink.
#ifndef QBX_SWFDUMP_H_INCLUDED
#define QBX_SWFDUMP_H_INCLUDED

namespace kxswf
{
class kx_file;
class stream;
} // namespace kxswf

namespace parser
{
typedef void (*tag_handler)(kxswf::stream* in, int tag_type);

//! Dumps one file; false when it does not start with a SWF header.
bool parse_swf(kxswf::kx_file* in);
void register_tag_loader(int tag_type, tag_handler handler);
//! Prints one message behind a tab for each indentation level.
void log_callback(bool error, const char* message);

void parse_end_movie(kxswf::stream* in, int tag_type);
void parse_show_frame(kxswf::stream* in, int tag_type);
void parse_define_shape123(kxswf::stream* in, int tag_type);
void parse_place_object12(kxswf::stream* in, int tag_type);
void parse_remove_object12(kxswf::stream* in, int tag_type);
void parse_define_bits(kxswf::stream* in, int tag_type);
void parse_jpeg_tables(kxswf::stream* in, int tag_type);
void parse_set_background_color(kxswf::stream* in, int tag_type);
void parse_do_action(kxswf::stream* in, int tag_type);
void parse_define_sprite(kxswf::stream* in, int tag_type);
void parse_set_framelabel(kxswf::stream* in, int tag_type);
void parse_define_shape_morph(kxswf::stream* in, int tag_type);
} // namespace parser

#endif
