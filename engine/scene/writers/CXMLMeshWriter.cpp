/*
 * Runs the part common to the XML mesh writers: it holds references on the driver and file system
 * for the object's lifetime, and for each writeMesh call creates an XML writer, lets the subclass
 * write the document and releases the writer again.
 */
#include "CXMLMeshWriter.h"

#include "IFileSystem.h"
#include "IVideoDriver.h"
#include "IXMLWriter.h"
#include "MeshWriterSupport.h"

namespace vdr
{
namespace scene
{

CXMLMeshWriter::CXMLMeshWriter(video::IVideoDriver* driver, io::IFileSystem* fs)
    : FileSystem(fs), VideoDriver(driver), Writer(nullptr)
{
    if (VideoDriver)
        VideoDriver->grab();
    if (FileSystem)
        FileSystem->grab();
}

CXMLMeshWriter::~CXMLMeshWriter()
{
    if (VideoDriver)
        VideoDriver->drop();
    if (FileSystem)
        FileSystem->drop();
}

bool CXMLMeshWriter::writeMesh(io::IWriteFile* file, IMesh* mesh, s32 flags)
{
    (void)flags;
    if (!file)
        return false;
    if (!mesh) {
        os::Printer::log("No mesh to write", file->getFileName(), ELL_WARNING);
        return false;
    }
    writer::CCheckedWriteFile checked(file);
    Writer = FileSystem ? FileSystem->createXMLWriter(&checked) : nullptr;
    if (!Writer) {
        os::Printer::log("Could not write file", file->getFileName(), ELL_INFORMATION);
        return false;
    }
    os::Printer::log("Writing mesh", file->getFileName(), ELL_INFORMATION);
    writeDocument(mesh);
    // The XML writer uses the stack object checked, so it must go before this method returns.
    // Asking failed() afterwards also counts anything written during the release.
    Writer->drop();
    Writer = nullptr;
    return !checked.failed();
}

} // namespace scene
} // namespace vdr
