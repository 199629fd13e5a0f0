#ifndef QBX_SEAM_REGISTRY_H_INCLUDED
#define QBX_SEAM_REGISTRY_H_INCLUDED

#include <vector>

//! Every seam through which the match reaches the rest of the game registers
//! here, next to where it is stored, so that a check can walk all of them
//! without a list of its own.
struct SeamEntry
{
    //! The seam's name, for messages.
    const char* name;
    //! The seam holds its default (the do-nothing object, or null).
    bool (*atDefault)();
    //! Null when the program must install its own implementation for a match;
    //! otherwise why the default is the program's real behaviour.
    const char* defaultIsReal;
};

namespace SeamRegistry
{
const std::vector<SeamEntry>& All();
} // namespace SeamRegistry

//! Registers a seam at static initialisation; define one at namespace scope
//! in the file that stores the seam.
struct SeamRegistration
{
    SeamRegistration(const char* name, bool (*atDefault)(), const char* defaultIsReal = nullptr);
};

#endif
