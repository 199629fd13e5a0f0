/*
 * Writes a file through a binary stdio stream opened at construction. After a failed open the
 * stream stays null, and writes give 0 and seeks false.
 */
#include "CWriteFile.h"

#include "CFileSystem.h"
#include "StdioStream.h"

namespace vdr
{
namespace io
{

CWriteFile::CWriteFile(const c8* fileName, bool append) : Filename(fileName), File(nullptr), FileSize(0)
{
    if (Filename.empty())
        return;
    File = CFileSystem::open(Filename.c_str(), append ? "ab" : "wb");
    if (File)
        FileSize = stdio::measureSize(File);
}

CWriteFile::~CWriteFile()
{
    if (File)
        std::fclose(File);
}

s32 CWriteFile::write(const void* buffer, u32 sizeToWrite)
{
    if (!File)
        return 0;
    // A result below sizeToWrite means a write error; buffered bytes may reach the file as late as
    // the fclose.
    return static_cast<s32>(std::fwrite(buffer, 1, sizeToWrite, File));
}

bool CWriteFile::seek(s32 finalPos, bool relativeMovement)
{
    if (!File)
        return false;
    // In append mode stdio writes at the end of the file, whatever position was set here.
    return stdio::seek(File, finalPos, relativeMovement);
}

s32 CWriteFile::getPos() const
{
    return stdio::tell(File);
}

const c8* CWriteFile::getFileName() const
{
    return Filename.c_str();
}

IWriteFile* createWriteFile(const c8* fileName, bool append)
{
    return stdio::keepIfOpen(new (EMH_DEFAULT) CWriteFile(fileName, append));
}

} // namespace io
} // namespace vdr
