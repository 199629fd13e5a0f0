#ifndef VDR_C_CONTROLLER_BUILD_GUARD_H_INCLUDED
#define VDR_C_CONTROLLER_BUILD_GUARD_H_INCLUDED

namespace vdr
{
namespace collada
{

struct SController;

//! Marks a controller as being built for as long as the guard lives. A file
//! whose controllers name each other in a ring (a morph or skin whose source
//! leads back to itself, a modular skin among its own modules) would
//! otherwise build without end: the second entry of the same controller is
//! refused. Guards nest on the stack of the building thread.
class CControllerBuildGuard
{
public:
    explicit CControllerBuildGuard(const SController* controller);
    ~CControllerBuildGuard();

    CControllerBuildGuard(const CControllerBuildGuard&) = delete;
    CControllerBuildGuard& operator=(const CControllerBuildGuard&) = delete;

    //! False when the controller was already being built further up.
    bool entered() const { return Entered; }

private:
    const SController* Controller;
    const CControllerBuildGuard* Outer;
    bool Entered;
};

} // namespace collada
} // namespace vdr

#endif
