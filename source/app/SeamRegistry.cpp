#include "SeamRegistry.h"

namespace
{
// Built on first use: registrations run during static initialisation, in no
// fixed order across files.
std::vector<SeamEntry>& entries()
{
    static std::vector<SeamEntry> all;
    return all;
}
} // namespace

const std::vector<SeamEntry>& SeamRegistry::All()
{
    return entries();
}

SeamRegistration::SeamRegistration(const char* name, bool (*atDefault)(), const char* defaultIsReal)
{
    entries().push_back({name, atDefault, defaultIsReal});
}
