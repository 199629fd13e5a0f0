#ifndef QBX_BDAE_H_INCLUDED
#define QBX_BDAE_H_INCLUDED

// The scene-file fixture writer: lays out a readable description as a
// ".bdae" image, and lists the records of a loaded image in the same form.

#include <cstdint>
#include <string>

#include "BdaeDescription.h"
#include "BdaeImage.h"

namespace vdr
{
namespace collada
{
class CResFile;
}
} // namespace vdr

namespace bdae
{

//! Builds the image a description gives. False with a message (naming the
//! line) for a syntax error, an unknown field or a value of the wrong kind.
bool write(const std::string& description, BuiltImage& image, std::string& error);
bool write(const Value& root, BuiltImage& image, std::string& error);

//! The records of a loaded file as a description, every field written out,
//! each index as a record number again. Writing the listing gives the same
//! image back, so the listing is stable: one file loaded in place or streamed
//! lists the same. A field that leads outside the file (a text or a record
//! of a file cut short) is listed as <outside> and counted in outside.
std::string dump(const vdr::collada::CResFile& file, uint32_t* outside = nullptr);

} // namespace bdae

#endif
