// Small steps shared by the engine's XML documents (scene files, GUI
// files): opening them for writing and reading, name tests, skipping an
// element, reading an "attributes" element into a new attribute set.
#ifndef VDR_XML_DOCUMENT_FILES_H_INCLUDED
#define VDR_XML_DOCUMENT_FILES_H_INCLUDED

#include <cwchar>

#include "IAttributes.h"
#include "IFileSystem.h"
#include "IReadFile.h"
#include "IWriteFile.h"
#include "IXMLReader.h"
#include "IXMLWriter.h"
#include "os.h"

namespace vdr
{
namespace io
{

//! Creates the named file (not appending) and hands it to write, whose
//! answer is the result; false when the file cannot be made.
template <class Write>
bool writeNamedFile(IFileSystem* fs, const c8* filename, Write&& write)
{
    IWriteFile* file = fs && filename ? fs->createAndWriteFile(filename, false) : nullptr;
    if (!file)
        return false;
    const bool ok = write(file);
    file->drop();
    return ok;
}

//! Writes the XML header into the file and hands an XML writer over it to
//! body; false, with nothing written, without a file or a writer.
template <class Body>
bool writeDocument(IFileSystem* fs, IWriteFile* file, Body&& body)
{
    IXMLWriter* writer = file && fs ? fs->createXMLWriter(file) : nullptr;
    if (!writer)
        return false;
    writer->writeXMLHeader();
    body(writer);
    writer->drop();
    return true;
}

//! Opens the named file and hands it to read, whose answer is the result;
//! a file that cannot be opened logs the failure with the name as an error
//! and gives false.
template <class Read>
bool readNamedFile(IFileSystem* fs, const c8* filename, const c8* failure, Read&& read)
{
    IReadFile* file = fs && filename ? fs->createAndOpenFile(filename) : nullptr;
    if (!file) {
        os::Printer::log(failure, filename ? filename : "", ELL_ERROR);
        return false;
    }
    const bool ok = read(file);
    file->drop();
    return ok;
}

//! An XML reader over the file, or null after logging as an error either
//! noFile (no file given) or notXML with the file's name (no reader).
inline IXMLReader* createDocumentReader(IFileSystem* fs, IReadFile* file, const c8* noFile, const c8* notXML)
{
    if (!file) {
        os::Printer::log(noFile, ELL_ERROR);
        return nullptr;
    }
    IXMLReader* reader = fs ? fs->createXMLReader(file) : nullptr;
    if (!reader)
        os::Printer::log(notXML, file->getFileName() ? file->getFileName() : "", ELL_ERROR);
    return reader;
}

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
