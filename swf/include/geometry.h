#ifndef KXSWF_GEOMETRY_H_INCLUDED
#define KXSWF_GEOMETRY_H_INCLUDED

#include <cstdint>

namespace kxswf
{
class stream;

//! A point or vector; movie lengths are twips (20 to a pixel).
struct point
{
    point() : x(0), y(0) {}
    point(float px, float py) : x(px), y(py) {}

    void twips_to_pixels();
    void pixels_to_twips();
    float get_length() const;
    //! Compares the bit patterns: 0 and -0 differ.
    bool bitwise_equal(const point& p) const;

    float x;
    float y;
};

class matrix;

//! Axis-aligned rectangle; both x bounds come first.
struct rect
{
    rect() : x_min(0), x_max(0), y_min(0), y_max(0) {}

    //! Edges count as inside.
    bool point_test(float x, float y) const;
    //! Rectangles that only touch overlap.
    bool bound_test(const rect& r) const;
    void set_to_point(float x, float y);
    void set_to_point(const point& p) { set_to_point(p.x, p.y); }
    void expand_to_point(float x, float y);
    void expand_to_point(const point& p) { expand_to_point(p.x, p.y); }
    void expand_to_rect(const rect& r);
    //! 0 (x_min, y_min), 1 (x_max, y_min), 2 (x_max, y_max), 3 (x_min, y_max).
    point get_corner(int i) const;
    //! The bounding box of r's four corners transformed by m.
    void enclose_transformed_rect(const matrix& m, const rect& r);
    void set_lerp(const rect& a, const rect& b, float t);
    void twips_to_pixels();
    void pixels_to_twips();
    //! An SWF RECT record.
    void read(stream* in);
    void print() const;

    float x_min;
    float x_max;
    float y_min;
    float y_max;
};

//! 2D affine transform: x' = sx x + r1 y + tx, y' = r0 x + sy y + ty. The
//! arithmetic stores 0 for any result that is not finite.
class matrix
{
public:
    static const matrix identity;

    matrix() { set_identity(); }

    void set_identity();
    //! this = this * m: m applies first.
    void concatenate(const matrix& m);
    void concatenate_translation(float tx, float ty);
    void concatenate_scale(float s);
    void set_lerp(const matrix& a, const matrix& b, float t);
    //! m must be another object than this.
    void set_inverse(const matrix& m);
    void transform(point* result, const point& p) const;
    void transform_vector(point* result, const point& p) const;
    void transform_by_inverse(point* result, const point& p) const;
    void transform(rect* r) const;
    void transform_by_inverse(rect* r) const;
    bool does_flip() const;
    float get_determinant() const;
    //! Length of the row (sx, r1), negative when the matrix flips.
    float get_x_scale() const;
    //! Length of the row (r0, sy).
    float get_y_scale() const;
    float get_rotation() const;
    float get_max_scale() const;
    //! x_scale goes into the first column, y_scale into the second; the
    //! translation is kept.
    void set_scale_rotation(float x_scale, float y_scale, float angle);
    //! An SWF MATRIX record.
    void read(stream* in);
    void print() const;

    // Row 0 then row 1.
    float sx, r1, tx;
    float r0, sy, ty;
};

} // namespace kxswf

#endif
