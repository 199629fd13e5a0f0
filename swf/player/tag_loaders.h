#ifndef KXSWF_TAG_LOADERS_H_INCLUDED
#define KXSWF_TAG_LOADERS_H_INCLUDED

#include "movie_def_impl.h"

namespace kxswf
{
class kx_file;

//! Registers the loader table once; again after clears_tag_loaders.
void ensure_loaders_registered();

//! Decompresses one zlib stream from in into the buffer and leaves in right
//! after the stream's last byte. Returns the bytes written; the rest of the
//! buffer is untouched.
int inflate_wrapper(kx_file* in, void* buffer, int buffer_bytes);

bool get_verbose_parse();
bool get_verbose_debug();
bool get_verbose_action();
bool get_verbose_dlist();
void set_verbose_action(bool verbose);
void set_verbose_parse(bool verbose);
void set_verbose_dlist(bool verbose);

// The loaders of the control and bookkeeping tags.
void end_loader(stream* in, int tag_type, movie_definition_sub* m);
void null_loader(stream* in, int tag_type, movie_definition_sub* m);
void jpeg_tables_loader(stream* in, int tag_type, movie_definition_sub* m);
void frame_label_loader(stream* in, int tag_type, movie_definition_sub* m);
void export_loader(stream* in, int tag_type, movie_definition_sub* m);
void import_loader(stream* in, int tag_type, movie_definition_sub* m);
void define_enable_debugger_loader(stream* in, int tag_type, movie_definition_sub* m);
void define_video_loader(stream* in, int tag_type, movie_definition_sub* m);
void video_loader(stream* in, int tag_type, movie_definition_sub* m);
void define_tabindex_loader(stream* in, int tag_type, movie_definition_sub* m);
void define_file_attribute_loader(stream* in, int tag_type, movie_definition_sub* m);
void define_csm_textsetting_loader(stream* in, int tag_type, movie_definition_sub* m);
void symbol_class_loader(stream* in, int tag_type, movie_definition_sub* m);
void define_metadata_loader(stream* in, int tag_type, movie_definition_sub* m);
void define_scene_loader(stream* in, int tag_type, movie_definition_sub* m);
void sound_stream_head_loader(stream* in, int tag_type, movie_definition_sub* m);
void sound_stream_block_loader(stream* in, int tag_type, movie_definition_sub* m);
//! DefineShape, DefineShape2, 3 and 4 (codes 2, 22, 32, 83).
void define_shape_loader(stream* in, int tag_type, movie_definition_sub* m);
} // namespace kxswf

#endif
