#ifndef VDR_MESH_WRITER_SUPPORT_H_INCLUDED
#define VDR_MESH_WRITER_SUPPORT_H_INCLUDED

// What the mesh writers share: a write file that notices short writes, and
// safe views of a buffer's vertex records and indices.

#include "IMeshBuffer.h"
#include "IWriteFile.h"
#include "S3DVertex.h"
#include "os.h"

namespace vdr
{
namespace scene
{
namespace writer
{

//! Passes writes on to a file and remembers whether one came short. After
//! the first short write nothing more reaches the file, so a document is
//! never continued past a gap. Lives on the caller's stack: whoever grabs it
//! drops it again before the call that made it returns.
class CCheckedWriteFile : public io::IWriteFile
{
public:
    explicit CCheckedWriteFile(io::IWriteFile* file) : File(file), Failed(false) {}

    s32 write(const void* buffer, u32 sizeToWrite) override
    {
        if (Failed)
            return 0;
        const s32 written = File->write(buffer, sizeToWrite);
        if (written < 0 || static_cast<u32>(written) != sizeToWrite)
            Failed = true;
        return written;
    }
    bool seek(s32 finalPos, bool relativeMovement) override { return File->seek(finalPos, relativeMovement); }
    s32 getPos() const override { return File->getPos(); }
    const c8* getFileName() const override { return File->getFileName(); }

    //! True once a write came short; logs the failure the first time asked.
    bool failed()
    {
        if (Failed && !Reported) {
            os::Printer::log("Could not write file", File->getFileName(), ELL_ERROR);
            Reported = true;
        }
        return Failed;
    }

private:
    io::IWriteFile* File;
    bool Failed;
    bool Reported = false;
};

//! True for the interleaved record layouts (standard, two texture
//! coordinates, tangents).
inline bool hasVertexRecords(video::E_VERTEX_TYPE type)
{
    return type == video::EVT_STANDARD || type == video::EVT_2TCOORDS || type == video::EVT_TANGENTS;
}

//! The vertices a buffer really holds: its count when it has vertex data,
//! else 0.
inline u32 vertexCountOf(const IMeshBuffer* mb)
{
    return mb->getVertices() ? mb->getVertexCount() : 0;
}

//! The indices a buffer really holds: its count when it has an index list,
//! else 0.
inline u32 indexCountOf(const IMeshBuffer* mb)
{
    return mb->getIndices() ? mb->getIndexCount() : 0;
}

//! The records of an interleaved buffer, typed; T must match the buffer's
//! vertex type.
template <class T>
const T* recordsOf(const IMeshBuffer* mb)
{
    return static_cast<const T*>(mb->getVertices());
}

//! Vertex i of an interleaved buffer as the standard part every layout
//! starts with. The buffer's type must be one of hasVertexRecords.
inline const video::S3DVertex& standardPart(const IMeshBuffer* mb, u32 i)
{
    switch (mb->getVertexType()) {
    case video::EVT_2TCOORDS:
        return recordsOf<video::S3DVertex2TCoords>(mb)[i];
    case video::EVT_TANGENTS:
        return recordsOf<video::S3DVertexTangents>(mb)[i];
    default:
        return recordsOf<video::S3DVertex>(mb)[i];
    }
}

//! True when the triangle at index position first names only vertices
//! below the count.
inline bool isWholeTriangle(const u16* indices, u32 first, u32 vertexCount)
{
    return indices[first] < vertexCount && indices[first + 1] < vertexCount && indices[first + 2] < vertexCount;
}

} // namespace writer
} // namespace scene
} // namespace vdr

#endif
