#ifndef VDR_C_XML_MESH_WRITER_H_INCLUDED
#define VDR_C_XML_MESH_WRITER_H_INCLUDED

#include "IMeshWriter.h"

namespace vdr
{
namespace io
{
class IFileSystem;
class IXMLWriter;
} // namespace io
namespace video
{
class IVideoDriver;
}
namespace scene
{

//! What the XML mesh writers share: the file system that makes the XML
//! writer, the video driver that turns materials into attributes, and one
//! writeMesh that sets up the XML writer around the document.
class CXMLMeshWriter : public IMeshWriter
{
public:
    //! Takes a reference on the driver, then on the file system, where given.
    CXMLMeshWriter(video::IVideoDriver* driver, io::IFileSystem* fs);
    //! Drops the driver, then the file system.
    ~CXMLMeshWriter() override;

    //! False without a file or a mesh, when the file system gives no XML
    //! writer, or when a write to the file came short. The flags are not
    //! used.
    bool writeMesh(io::IWriteFile* file, IMesh* mesh, s32 flags = 0) override;

protected:
    //! Writes the whole document through Writer.
    virtual void writeDocument(IMesh* mesh) = 0;

    io::IFileSystem* FileSystem;
    video::IVideoDriver* VideoDriver;
    //! The XML writer of the call in progress; null between calls.
    io::IXMLWriter* Writer;
};

} // namespace scene
} // namespace vdr

#endif
