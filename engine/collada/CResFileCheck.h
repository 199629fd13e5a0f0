#ifndef VDR_C_RES_FILE_CHECK_H_INCLUDED
#define VDR_C_RES_FILE_CHECK_H_INCLUDED

#include "SCollada.h"

namespace vdr
{
namespace collada
{

//! Checks the records of a relocated image that the cache and the database
//! handle follow: the root, every library, every record identifier, the node
//! trees, the animations (channels, samplers), the image lists, the effects'
//! lists and parameters and the controllers' data. A processed image (the
//! root's post-processed flag set) must also have every index field turned
//! into a link onto a record of the right list. Returns null when the image
//! is sound, else the reason.
const c8* checkRecords(const res::File& image, const SCollada& root);

//! The root field at header offset 28 of a relocated image.
const res::Rel32<SCollada>& rootField(const res::File& image);

} // namespace collada
} // namespace vdr

#endif
