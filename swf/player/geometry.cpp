/*
 * Holds the arithmetic of points, rects and 2x3 matrices, and reads rects and matrices from a
 * stream. A matrix maps x to sx * x + r1 * y + tx and y to r0 * x + sy * y + ty, and the
 * concatenate methods put the new step before the existing ones. The inverse transforms build a
 * temporary inverse on each call, and a rect is transformed by enclosing its four moved corners.
 * Nearly all computed matrix elements pass through guard(), but transformed points do not.
 */
#include "geometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "kxswf_log.h"
#include "stream.h"

namespace kxswf
{
namespace
{
// Stores 0 for a result that is infinite or NaN.
inline float guard(float v)
{
    return std::isfinite(v) ? v : 0.0f;
}
} // namespace

const matrix matrix::identity;

void point::twips_to_pixels()
{
    x /= 20.0f;
    y /= 20.0f;
}

void point::pixels_to_twips()
{
    x *= 20.0f;
    y *= 20.0f;
}

float point::get_length() const
{
    return std::sqrt(x * x + y * y);
}

bool point::bitwise_equal(const point& p) const
{
    // Compares bits, not values: 0.0 and -0.0 differ, while two NaNs with the same bits are equal.
    return std::memcmp(&x, &p.x, sizeof(float)) == 0 && std::memcmp(&y, &p.y, sizeof(float)) == 0;
}

bool rect::point_test(float x, float y) const
{
    return x >= x_min && x <= x_max && y >= y_min && y <= y_max;
}

bool rect::bound_test(const rect& r) const
{
    // Rects that merely touch count as overlapping.
    return !(x_max < r.x_min || x_min > r.x_max || y_min > r.y_max || y_max < r.y_min);
}

void rect::set_to_point(float x, float y)
{
    x_min = x_max = x;
    y_min = y_max = y;
}

void rect::expand_to_point(float x, float y)
{
    // The rect must already hold a point: an all-zero rect expanded to (5, 5) still includes the
    // origin. Start with set_to_point().
    x_min = std::min(x_min, x);
    y_min = std::min(y_min, y);
    x_max = std::max(x_max, x);
    y_max = std::max(y_max, y);
}

void rect::expand_to_rect(const rect& r)
{
    // Two opposite corners are enough as long as r has its minimum below its maximum.
    expand_to_point(r.x_min, r.y_min);
    expand_to_point(r.x_max, r.y_max);
}

point rect::get_corner(int i) const
{
    switch (i) {
    case 0:
        return point(x_min, y_min);
    case 1:
        return point(x_max, y_min);
    case 2:
        return point(x_max, y_max);
    default:
        return point(x_min, y_max);
    }
}

void rect::enclose_transformed_rect(const matrix& m, const rect& r)
{
    // Any corner can become an extreme under rotation, so all four are moved. A quarter turn with
    // r0 = 1 and r1 = -1 takes (0, 0)-(10, 20) to (-20, 0)-(0, 10). The first corner replaces the
    // old contents.
    point p;
    m.transform(&p, point(r.x_min, r.y_min));
    set_to_point(p);
    m.transform(&p, point(r.x_max, r.y_min));
    expand_to_point(p);
    m.transform(&p, point(r.x_min, r.y_max));
    expand_to_point(p);
    m.transform(&p, point(r.x_max, r.y_max));
    expand_to_point(p);
}

void rect::set_lerp(const rect& a, const rect& b, float t)
{
    x_min = a.x_min + t * (b.x_min - a.x_min);
    x_max = a.x_max + t * (b.x_max - a.x_max);
    y_min = a.y_min + t * (b.y_min - a.y_min);
    y_max = a.y_max + t * (b.y_max - a.y_max);
}

void rect::twips_to_pixels()
{
    x_min /= 20.0f;
    x_max /= 20.0f;
    y_min /= 20.0f;
    y_max /= 20.0f;
}

void rect::pixels_to_twips()
{
    x_min *= 20.0f;
    x_max *= 20.0f;
    y_min *= 20.0f;
    y_max *= 20.0f;
}

void rect::read(stream* in)
{
    in->align();
    // One width serves all four fields, and both x values come before the y values.
    const int nbits = in->read_uint(5);
    x_min = static_cast<float>(in->read_sint(nbits));
    x_max = static_cast<float>(in->read_sint(nbits));
    y_min = static_cast<float>(in->read_sint(nbits));
    y_max = static_cast<float>(in->read_sint(nbits));
}

void rect::print() const
{
    log_msg("xmin = %g, ymin = %g, xmax = %g, ymax = %g\n", x_min / 20.0, y_min / 20.0, x_max / 20.0, y_max / 20.0);
}

void matrix::set_identity()
{
    sx = sy = 1.0f;
    r0 = r1 = tx = ty = 0.0f;
}

void matrix::concatenate(const matrix& m)
{
    // All six results are computed before any is stored, since they need the old elements and m
    // may be this matrix. With a scale of 2 here, concatenating a translation of (10, 0) gives tx
    // = 20.
    const float nsx = sx * m.sx + r1 * m.r0;
    const float nr1 = sx * m.r1 + r1 * m.sy;
    const float nr0 = r0 * m.sx + sy * m.r0;
    const float nsy = r0 * m.r1 + sy * m.sy;
    const float ntx = sx * m.tx + r1 * m.ty + tx;
    const float nty = r0 * m.tx + sy * m.ty + ty;
    sx = guard(nsx);
    r1 = guard(nr1);
    r0 = guard(nr0);
    sy = guard(nsy);
    tx = guard(ntx);
    ty = guard(nty);
}

void matrix::concatenate_translation(float x, float y)
{
    tx = guard(tx + sx * x + r1 * y);
    ty = guard(ty + r0 * x + sy * y);
}

void matrix::concatenate_scale(float s)
{
    // The scale acts on the input before the existing steps, so tx and ty stay as they are.
    sx = guard(sx * s);
    r1 = guard(r1 * s);
    r0 = guard(r0 * s);
    sy = guard(sy * s);
}

void matrix::set_lerp(const matrix& a, const matrix& b, float t)
{
    sx = guard(a.sx + t * (b.sx - a.sx));
    r1 = guard(a.r1 + t * (b.r1 - a.r1));
    tx = guard(a.tx + t * (b.tx - a.tx));
    r0 = guard(a.r0 + t * (b.r0 - a.r0));
    sy = guard(a.sy + t * (b.sy - a.sy));
    ty = guard(a.ty + t * (b.ty - a.ty));
}

void matrix::set_inverse(const matrix& m)
{
    const float det = m.sx * m.sy - m.r1 * m.r0;
    // A matrix that flattens the plane has no inverse; only its translation is undone.
    if (det == 0.0f) {
        set_identity();
        tx = guard(-m.tx);
        ty = guard(-m.ty);
        return;
    }
    const float inv = 1.0f / det;
    sx = guard(m.sy * inv);
    sy = guard(m.sx * inv);
    r1 = guard(-m.r1 * inv);
    r0 = guard(-m.r0 * inv);
    // Uses the sx and r1 just inverted, so these lines must come last. For a scale of 2 with tx =
    // 10, sx becomes 0.5 and tx becomes -5. m must be a different object, as its elements are read
    // after the first stores.
    tx = guard(-(sx * m.tx + r1 * m.ty));
    ty = guard(-(r0 * m.tx + sy * m.ty));
}

void matrix::transform(point* result, const point& p) const
{
    // Both values are computed before storing, so result may point at p itself.
    const float x = sx * p.x + r1 * p.y + tx;
    const float y = r0 * p.x + sy * p.y + ty;
    result->x = x;
    result->y = y;
}

void matrix::transform_vector(point* result, const point& p) const
{
    const float x = sx * p.x + r1 * p.y;
    const float y = r0 * p.x + sy * p.y;
    result->x = x;
    result->y = y;
}

void matrix::transform_by_inverse(point* result, const point& p) const
{
    matrix inverse;
    inverse.set_inverse(*this);
    inverse.transform(result, p);
}

void matrix::transform(rect* r) const
{
    // The enclosing call overwrites its target while it still reads source corners, hence the
    // copy.
    const rect source = *r;
    r->enclose_transformed_rect(*this, source);
}

void matrix::transform_by_inverse(rect* r) const
{
    matrix inverse;
    inverse.set_inverse(*this);
    inverse.transform(r);
}

bool matrix::does_flip() const
{
    return get_determinant() < 0.0f;
}

float matrix::get_determinant() const
{
    return sx * sy - r0 * r1;
}

float matrix::get_x_scale() const
{
    const float scale = std::sqrt(sx * sx + r1 * r1);
    // A mirrored matrix reports the flip as a negative x scale; the y scale is not negative.
    return get_determinant() < 0.0f ? -scale : scale;
}

float matrix::get_y_scale() const
{
    return std::sqrt(r0 * r0 + sy * sy);
}

float matrix::get_rotation() const
{
    // Removes the flip that get_x_scale() reports: sx = -1, sy = 1 gives angle 0, not half a turn.
    const float x = get_determinant() < 0.0f ? -sx : sx;
    return std::atan2(r0, x);
}

float matrix::get_max_scale() const
{
    return std::sqrt(std::max(sx * sx + r1 * r1, r0 * r0 + sy * sy));
}

void matrix::set_scale_rotation(float x_scale, float y_scale, float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    sx = guard(x_scale * c);
    r1 = guard(-y_scale * s);
    r0 = guard(x_scale * s);
    sy = guard(y_scale * c);
}

void matrix::read(stream* in)
{
    in->align();
    // The scale and rotation parts are optional, so a missing one must leave 1 or 0 behind.
    set_identity();
    if (in->read_uint(1)) {
        const int nbits = in->read_uint(5);
        // 16.16 fixed point: a raw 32768 becomes 0.5.
        sx = guard(static_cast<float>(in->read_sint(nbits)) / 65536.0f);
        sy = guard(static_cast<float>(in->read_sint(nbits)) / 65536.0f);
    }
    if (in->read_uint(1)) {
        const int nbits = in->read_uint(5);
        r0 = guard(static_cast<float>(in->read_sint(nbits)) / 65536.0f);
        r1 = guard(static_cast<float>(in->read_sint(nbits)) / 65536.0f);
    }
    const int nbits = in->read_uint(5);
    // A width of 0 means no translation, and tx and ty keep their 0.
    if (nbits > 0) {
        tx = static_cast<float>(in->read_sint(nbits));
        ty = static_cast<float>(in->read_sint(nbits));
    }
}

void matrix::print() const
{
    log_msg("| %4.4f %4.4f %4.4f |\n", sx, r1, tx / 20.0);
    log_msg("| %4.4f %4.4f %4.4f |\n", r0, sy, ty / 20.0);
}
} // namespace kxswf
