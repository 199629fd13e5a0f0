#include "CFileList.h"

namespace vdr
{
namespace io
{

namespace
{
c8 foldUpperAscii(c8 c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<c8>(c + ('a' - 'A')) : c;
}
} // namespace

bool CFileList::FileEntry::operator<(const FileEntry& other) const
{
    if (isDirectory != other.isDirectory)
        return isDirectory;
    const c8* a = Name.c_str();
    const c8* b = other.Name.c_str();
    for (; *a && *b; ++a, ++b) {
        const c8 ca = foldUpperAscii(*a);
        const c8 cb = foldUpperAscii(*b);
        if (ca != cb)
            return ca < cb;
    }
    return *a == 0 && *b != 0;
}

CFileList::CFileList()
{
    FileEntry parent;
    parent.Name = "..";
    parent.Size = 0;
    parent.isDirectory = true;
    Files.push_back(parent);
    Files.sort();
}

u32 CFileList::getFileCount() const
{
    return Files.size();
}

const c8* CFileList::getFileName(u32 index) const
{
    return index < Files.size() ? Files[index].Name.c_str() : nullptr;
}

const c8* CFileList::getFullFileName(u32 index)
{
    if (index >= Files.size())
        return nullptr;
    FileEntry& entry = Files[index];
    if (entry.FullName.size() < entry.Name.size()) {
        entry.FullName = Path;
        if (Path.size() > 3)
            entry.FullName.append('/');
        entry.FullName.append(entry.Name);
    }
    return entry.FullName.c_str();
}

bool CFileList::isDirectory(u32 index) const
{
    return index < Files.size() && Files[index].isDirectory;
}

} // namespace io
} // namespace vdr
