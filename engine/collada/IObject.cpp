#include "IObject.h"

namespace vdr
{
namespace collada
{

const c8 IObject::EmptyId[1] = {0};

} // namespace collada
} // namespace vdr
