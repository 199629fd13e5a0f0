#ifndef KXSWF_GPC_H_INCLUDED
#define KXSWF_GPC_H_INCLUDED

#include <cstddef>
#include <cstdio>

namespace kxswf
{
//! Boolean operations on polygons by a scanbeam sweep, with every working
//! record and the result taken from one static arena that the caller resets.
//! No heap is used; a clip whose working memory would pass the arena ends
//! with an empty result.

struct gpc_vertex
{
    float x;
    float y;
};

struct gpc_vertex_list
{
    int num_vertices;
    gpc_vertex* vertex;
};

struct gpc_polygon
{
    int num_contours;
    int* hole; // non-zero: the contour is a hole
    gpc_vertex_list* contour;
};

//! Each strip's vertices make the triangles 0 1 2, 1 2 3, ...
struct gpc_tristrip
{
    int num_strips;
    gpc_vertex_list* strip;
};

enum gpc_op
{
    GPC_DIFF = 0, // subject minus clip
    GPC_INT = 1,
    GPC_XOR = 2,
    GPC_UNION = 3
};

//! The arena: 8 KiB hold the render handler's clips of two triangles many
//! times over with 64-bit pointers; larger polygons need a larger arena.
const std::size_t GPC_STACK_HEAP_SIZE = 64 * 1024;
extern unsigned char s_gpc_stack_heap[GPC_STACK_HEAP_SIZE];
//! Bytes handed out since the last reset.
extern std::size_t s_gpc_stack_offset;

//! n bytes aligned for any type, null for 0 bytes or when the arena is full.
void* gpc_alloc(std::size_t n);
void gpc_reset();

void gpc_tristrip_clip(gpc_op op, gpc_polygon* subject, gpc_polygon* clip, gpc_tristrip* result);
//! The same clip as closed contours with their hole flags.
void gpc_polygon_clip(gpc_op op, gpc_polygon* subject, gpc_polygon* clip, gpc_polygon* result);
//! The polygon cut into strips: a difference with an empty clip polygon.
void gpc_polygon_to_tristrip(gpc_polygon* polygon, gpc_tristrip* result);
//! Appends a copy of the contour; nothing changes when the arena is full.
void gpc_add_contour(gpc_polygon* polygon, gpc_vertex_list* contour, int hole);
//! These clear pointers and counts: the memory goes back with the reset.
void gpc_free_polygon(gpc_polygon* polygon);
void gpc_free_tristrip(gpc_tristrip* tristrip);
//! Text form: contour count, then per contour its vertex count, its hole
//! flag when asked for, and one "x y" line per vertex. Reading returns false
//! (and an empty polygon) on a malformed text or a full arena.
bool gpc_read_polygon(std::FILE* fp, int read_hole_flags, gpc_polygon* polygon);
void gpc_write_polygon(std::FILE* fp, int write_hole_flags, const gpc_polygon* polygon);
} // namespace kxswf

#endif
