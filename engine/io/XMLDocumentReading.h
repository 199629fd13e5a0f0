// Small steps shared by the readers of the engine's XML documents (scene
// files, GUI files): name tests, skipping an element, reading an
// "attributes" element into a new attribute set.
#ifndef VDR_XML_DOCUMENT_READING_H_INCLUDED
#define VDR_XML_DOCUMENT_READING_H_INCLUDED

#include <cwchar>

#include "IAttributes.h"
#include "IFileSystem.h"
#include "IXMLReader.h"

namespace vdr
{
namespace io
{

//! True when the reader's current node carries the name.
inline bool nodeNamed(IXMLReader* reader, const wchar_t* name)
{
    const wchar_t* n = reader->getNodeName();
    return n && std::wcscmp(n, name) == 0;
}

//! Reads past the end of the element the reader stands on. The reader
//! reports an end for empty elements too.
inline void skipElement(IXMLReader* reader)
{
    u32 depth = 1;
    while (depth && reader->read()) {
        if (reader->getNodeType() == EXN_ELEMENT)
            ++depth;
        else if (reader->getNodeType() == EXN_ELEMENT_END)
            --depth;
    }
}

//! Attributes of the element the reader stands on into a new set, or null
//! without a file system.
inline IAttributes* readAttributes(IFileSystem* fs, video::IVideoDriver* driver, IXMLReader* reader,
                                   bool currentElementOnly)
{
    if (!fs)
        return nullptr;
    IAttributes* attr = fs->createEmptyAttributes(driver);
    if (attr)
        attr->read(reader, currentElementOnly);
    return attr;
}

} // namespace io
} // namespace vdr

#endif
