// The movie description reader over untrusted text: every description is
// either built or refused with a message, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "lib/moviedescription/SwfMake.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 16))
        return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    swfwriter::Bytes movie;
    swfmake::Names names;
    std::string error;
    if (!swfmake::Build(text, &movie, &names, &error) && error.empty())
        __builtin_trap();
    swfmake::MissingNames(names, text);
    return 0;
}
