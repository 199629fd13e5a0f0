/*
 * Reads a file through a binary stdio stream that is opened and measured at construction. After a
 * failed open the stream stays null, and reads give 0 and seeks false.
 */
#include "CReadFile.h"

#include "CFileSystem.h"
#include "StdioStream.h"

namespace vdr
{
namespace io
{

CReadFile::CReadFile(const c8* fileName) : File(nullptr), FileSize(0), Filename(fileName)
{
    openFile();
}

CReadFile::~CReadFile()
{
    if (File)
        std::fclose(File);
}

void CReadFile::openFile()
{
    if (Filename.empty())
        return;
    File = CFileSystem::open(Filename.c_str(), "rb");
    // Measured once, so later growth of the file does not show in getSize.
    if (File)
        FileSize = stdio::measureSize(File);
}

s32 CReadFile::read(void* buffer, u32 sizeToRead)
{
    if (!isOpen())
        return 0;
    // With an element size of 1, fread returns the bytes read, also when the file ends early.
    return static_cast<s32>(std::fread(buffer, 1, sizeToRead, File));
}

bool CReadFile::seek(s32 finalPos, bool relativeMovement)
{
    if (!isOpen())
        return false;
    return stdio::seek(File, finalPos, relativeMovement);
}

s32 CReadFile::getSize() const
{
    return FileSize;
}

s32 CReadFile::getPos() const
{
    return stdio::tell(File);
}

const c8* CReadFile::getFileName() const
{
    return Filename.c_str();
}

IReadFile* createReadFile(const c8* fileName)
{
    return stdio::keepIfOpen(new (EMH_DEFAULT) CReadFile(fileName));
}

} // namespace io
} // namespace vdr
