/*
 * Gives scripts an affine matrix: the as_matrix constructor installs the native methods on the
 * object, and as_global_matrix_ctor makes one and fills its terms from the call's arguments. The
 * methods do nothing unless their this value is an as_matrix. translate, rotate, scale and concat
 * change the matrix in place through apply_after, while clone and transformPoint leave it alone
 * and return new objects. Each step acts on the result of the earlier ones, so order matters:
 * translate(10, 0) then scale(2, 2) takes point (0, 0) to (20, 0), and the reverse order takes it
 * to (10, 0).
 */
#include "as_matrix.h"

#include "as_environment.h"
#include "as_point.h"
#include "builtin_natives.h"
#include "builtin_support.h"

namespace kxswf
{
namespace
{
// M becomes M followed by x: x applies to M's result.
void apply_after(as_matrix* m, matrix x)
{
    // x is the function's own copy, so m->m_matrix stays intact as an operand until the product is
    // assigned; a matrix may therefore be concatenated with itself.
    x.concatenate(m->m_matrix);
    m->m_matrix = x;
}

void as_matrix_translate(const fn_call& fn)
{
    as_matrix* m = this_of_class<as_matrix>(fn, AS_MATRIX);
    if (!m || fn.arg_count < 2)
        return;
    matrix t;
    t.tx = static_cast<float>(fn.arg(0).to_number());
    t.ty = static_cast<float>(fn.arg(1).to_number());
    apply_after(m, t);
}

void as_matrix_rotate(const fn_call& fn)
{
    as_matrix* m = this_of_class<as_matrix>(fn, AS_MATRIX);
    if (!m || fn.arg_count < 1)
        return;
    matrix r;
    r.set_scale_rotation(1.0f, 1.0f, static_cast<float>(fn.arg(0).to_number()));
    apply_after(m, r);
}

void as_matrix_scale(const fn_call& fn)
{
    as_matrix* m = this_of_class<as_matrix>(fn, AS_MATRIX);
    if (!m || fn.arg_count < 2)
        return;
    matrix s;
    s.set_scale_rotation(static_cast<float>(fn.arg(0).to_number()), static_cast<float>(fn.arg(1).to_number()), 0.0f);
    apply_after(m, s);
}

void as_matrix_concat(const fn_call& fn)
{
    as_matrix* m = this_of_class<as_matrix>(fn, AS_MATRIX);
    as_matrix* n = fn.arg_count >= 1 ? object_of_class<as_matrix>(fn.arg(0), AS_MATRIX) : nullptr;
    if (m && n)
        apply_after(m, n->m_matrix);
}

void as_matrix_clone(const fn_call& fn)
{
    as_matrix* m = this_of_class<as_matrix>(fn, AS_MATRIX);
    if (!m)
        return;
    as_matrix* copy = new (swf::MEMHINT_DEFAULT) as_matrix(fn.get_player());
    // Only the transform is carried over; members a script has added to the source object are not.
    copy->m_matrix = m->m_matrix;
    fn.result->set_as_object(copy);
}

void as_matrix_invert(const fn_call& fn)
{
    if (as_matrix* m = this_of_class<as_matrix>(fn, AS_MATRIX)) {
        // Inverting from a copy keeps the source terms unchanged while m_matrix is being
        // overwritten.
        const matrix source = m->m_matrix;
        m->m_matrix.set_inverse(source);
    }
}

void as_matrix_transformPoint(const fn_call& fn)
{
    as_matrix* m = this_of_class<as_matrix>(fn, AS_MATRIX);
    as_point* p = fn.arg_count >= 1 ? object_of_class<as_point>(fn.arg(0), AS_POINT) : nullptr;
    if (!m || !p)
        return;
    const matrix& t = m->m_matrix;
    // With sx = sy = 2, r0 = r1 = 0, tx = 10 and ty = 0, the point (3, 4) gives x = 6 + 0 + 10 =
    // 16 and y = 0 + 8 + 0 = 8.
    const float x = t.sx * p->m_x + t.r1 * p->m_y + t.tx;
    const float y = t.r0 * p->m_x + t.sy * p->m_y + t.ty;
    fn.result->set_as_object(new (swf::MEMHINT_DEFAULT) as_point(fn.get_player(), x, y));
}
} // namespace

as_matrix::as_matrix(player* p) : as_object(p)
{
    builtin_member(kx_stringi("translate"), as_value(as_matrix_translate));
    builtin_member(kx_stringi("rotate"), as_value(as_matrix_rotate));
    builtin_member(kx_stringi("scale"), as_value(as_matrix_scale));
    builtin_member(kx_stringi("concat"), as_value(as_matrix_concat));
    builtin_member(kx_stringi("clone"), as_value(as_matrix_clone));
    builtin_member(kx_stringi("invert"), as_value(as_matrix_invert));
    builtin_member(kx_stringi("transformPoint"), as_value(as_matrix_transformPoint));
}

void as_global_matrix_ctor(const fn_call& fn)
{
    as_matrix* m = new (swf::MEMHINT_DEFAULT) as_matrix(fn.get_player());
    float* const terms[6] = {&m->m_matrix.sx, &m->m_matrix.r1, &m->m_matrix.r0,
                             &m->m_matrix.sy, &m->m_matrix.tx, &m->m_matrix.ty};
    // Arguments left out keep the terms of a default matrix, and those past the sixth are ignored.
    for (int i = 0; i < fn.arg_count && i < 6; ++i)
        *terms[i] = to_finite_float(fn.arg(i));
    fn.result->set_as_object(m);
}
} // namespace kxswf
