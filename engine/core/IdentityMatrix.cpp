#include "matrix4.h"

// The identity constructor is constexpr, so the matrix is constant-initialised:
// it is the flagged identity before any dynamic start-up code of any unit runs.
// The attribute makes the compiler refuse anything else.
#if defined(__clang__)
#define VDR_CONSTANT_INIT [[clang::require_constant_initialization]]
#elif defined(__GNUC__)
#define VDR_CONSTANT_INIT __constinit
#else
#define VDR_CONSTANT_INIT
#endif

namespace vdr
{
namespace core
{

VDR_CONSTANT_INIT const matrix4 IdentityMatrix(matrix4::EM4CONST_IDENTITY);

} // namespace core
} // namespace vdr
