#include "CControllerBuildGuard.h"

namespace vdr
{
namespace collada
{

namespace
{
//! The innermost controller being built on this thread.
thread_local const CControllerBuildGuard* Innermost = nullptr;
} // namespace

CControllerBuildGuard::CControllerBuildGuard(const SController* controller)
    : Controller(controller), Outer(Innermost), Entered(true)
{
    for (const CControllerBuildGuard* g = Outer; g; g = g->Outer)
        if (g->Controller == controller)
            Entered = false;
    if (Entered)
        Innermost = this;
}

CControllerBuildGuard::~CControllerBuildGuard()
{
    if (Entered)
        Innermost = Outer;
}

} // namespace collada
} // namespace vdr
