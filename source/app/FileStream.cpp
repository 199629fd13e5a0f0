/*
 * Wraps one stdio file and builds the whole-file helpers on it. Open closes what was open, turns
 * the flags into a mode and keeps m_file only when it is not a folder. While m_file is null, reads
 * and writes give 0 and seeks do nothing. Exist, Load and Create work through a local FileStream,
 * whose destructor closes the file on every way out.
 */
#include "FileStream.h"

#include <climits>
#include <cstdint>
#include <sys/stat.h>

#include "app/program/AppPath.h"
#include "app/program/Memory.h"
#include "PlainFile.h"

namespace
{
const char* stdioMode(int32_t flags)
{
    switch (flags) {
    case 0:
    case 1:
        return "rb";
    case 2:
    case 3:
        return "r+b";
    case 8:
    case 10:
        return "ab";
    default:
        // The bits count only for values not listed above: 16, 32 and 48 give "wb+", while 4 has
        // neither bit and gives null, which makes Open fail.
        return (flags & (16 | 32)) ? "wb+" : nullptr;
    }
}

int whenceOf(int32_t whence)
{
    switch (whence) {
    case Stream::FROM_POSITION:
        return SEEK_CUR;
    case Stream::FROM_END:
        return SEEK_END;
    default:
        return SEEK_SET;
    }
}
} // namespace

FileStream::FileStream() {}

FileStream::FileStream(const char* name, int32_t flags)
{
    Open(name, flags);
}

FileStream::~FileStream()
{
    Close();
}

bool FileStream::Open(const char* name, int32_t flags)
{
    // Comes before the checks, so that a failed Open also leaves the earlier file closed.
    Close();
    const char* mode = stdioMode(flags);
    if (!name || !mode)
        return false;
    char path[PATH_SIZE];
    if (!vdr::io::joinPath(g_appPath, name, path, sizeof(path)))
        return false;
    // A file to read is a plain file: a folder would read as one of any size,
    // and a pipe or a device would hold the open or the reads.
    m_file = mode[0] == 'r' && mode[1] != '+' ? QBXPlain_OpenStream(path, nullptr, 0) : std::fopen(path, mode);
    // A folder also opens to be read and written.
    struct stat s;
    if (m_file && (fstat(fileno(m_file), &s) != 0 || S_ISDIR(s.st_mode))) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    m_open = m_file != nullptr;
    return m_open;
}

void FileStream::Close()
{
    if (m_file)
        std::fclose(m_file);
    m_file = nullptr;
    m_open = false;
}

int32_t FileStream::Read(void* dst, int32_t count)
{
    if (!m_file || !dst || count <= 0)
        return 0;
    // Fewer bytes than asked for means the end of the file or an error.
    return static_cast<int32_t>(std::fread(dst, 1, static_cast<std::size_t>(count), m_file));
}

int32_t FileStream::Write(const void* src, int32_t count)
{
    if (!m_file || !src || count <= 0)
        return 0;
    return static_cast<int32_t>(std::fwrite(src, 1, static_cast<std::size_t>(count), m_file));
}

void FileStream::Seek(int32_t offset, int32_t whence)
{
    if (m_file)
        std::fseek(m_file, offset, whenceOf(whence));
}

int32_t FileStream::Tell() const
{
    if (!m_file)
        return 0;
    const long pos = std::ftell(m_file);
    // Positions are 32-bit here, so one past INT32_MAX gives -1, as a failed ftell does.
    return pos < 0 || pos > INT32_MAX ? -1 : static_cast<int32_t>(pos);
}

// Measures by moving to the end and back: at byte 10 of a 100-byte file it returns 100, and the
// next read still starts at byte 10.
int32_t FileStream::Size()
{
    if (!m_file)
        return 0;
    const long here = std::ftell(m_file);
    std::fseek(m_file, 0, SEEK_END);
    const long end = std::ftell(m_file);
    std::fseek(m_file, here < 0 ? 0 : here, SEEK_SET);
    return end < 0 || end > INT32_MAX ? -1 : static_cast<int32_t>(end);
}

bool FileStream::IsValid() const
{
    return m_file != nullptr;
}

bool FileStream::Exist(const char* name)
{
    FileStream f;
    return f.Open(name, 0);
}

void* FileStream::Load(const char* name, int32_t* size)
{
    if (size)
        *size = 0;
    FileStream f;
    if (!f.Open(name, 0))
        return nullptr;
    const int32_t len = f.Size();
    // Takes in the -1 of Size too, so a file over INT32_MAX bytes is refused like an empty one.
    if (len <= 0)
        return nullptr;
    void* block = GameAlloc(static_cast<std::size_t>(len));
    if (!block)
        return nullptr;
    if (f.Read(block, len) != len) {
        GameFree(block);
        return nullptr;
    }
    if (size)
        *size = len;
    return block;
}

void FileStream::Unload(void* block)
{
    GameFree(block);
}

bool FileStream::Create(const char* name)
{
    FileStream f;
    return f.Open(name, 32);
}

bool FileStream::Delete(const char* name)
{
    if (!name)
        return false;
    char path[260];
    const int n = std::snprintf(path, sizeof(path), "./%s", name);
    // A cut path could name another file, so it is refused. "./", the name and the terminator
    // share 260 bytes, which leaves 257 for the name.
    if (n < 0 || static_cast<std::size_t>(n) >= sizeof(path))
        return false;
    return std::remove(path) == 0;
}
