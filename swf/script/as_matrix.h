#ifndef KXSWF_AS_MATRIX_H_INCLUDED
#define KXSWF_AS_MATRIX_H_INCLUDED

#include "as_object.h"
#include "geometry.h"

namespace kxswf
{
//! A matrix of the geometry package: an affine transform reached only
//! through its methods (its terms are not members).
class as_matrix : public as_object
{
public:
    explicit as_matrix(player* p);

    bool is(int class_id) const override { return class_id == AS_MATRIX || as_object::is(class_id); }

    matrix m_matrix;
};
} // namespace kxswf

#endif
