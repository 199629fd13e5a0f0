#ifndef KXSWF_CANVAS_H_INCLUDED
#define KXSWF_CANVAS_H_INCLUDED

#include "kxswf_shape.h"

namespace kxswf
{
//! The drawing surface behind a movie clip's drawing methods: a shape whose
//! styles and paths are built call by call (coordinates in twips). Styles
//! are only appended, so a path's style numbers stay valid.
class canvas : public shape_character_def
{
public:
    explicit canvas(player* p);
    ~canvas() override;
    //! A copy of the drawing (a duplicated clip's), charged as its own.
    canvas& operator=(const canvas& other);

    bool is(int class_id) const override { return class_id == AS_CANVAS || class_id == AS_CHARACTER_DEF; }

    void move_to(float x, float y);
    void line_to(float x, float y);
    void curve_to(float cx, float cy, float ax, float ay);
    void begin_fill(const rgba& color);
    void end_fill();
    void set_line_style(uint16_t width, const rgba& color);
    //! Starts a path at the current point with the current styles.
    void add_path(bool new_shape);
    //! A straight edge back to the current path's start when it is open.
    void close_path();

    float m_current_x;
    float m_current_y;
    int m_current_fill; // 1-based; 0 none
    int m_current_line; // 1-based; 0 none
    int m_current_path; // index into the paths; -1 none

private:
    // What the drawing holds is its movie's stage's: each path, edge and
    // style drawn is charged as it is made.
    void count_drawn(int64_t bytes);

    value_account* m_stage_account = nullptr;
    int64_t m_stage_bytes = 0;
};
} // namespace kxswf

#endif
