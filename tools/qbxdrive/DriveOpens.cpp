#include "DriveOpens.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "DriveEvents.h"
#include "PlainFile.h"
#include "lib/drivefindings/Findings.h"
#include "vdrAppPath.h"

extern "C" std::FILE* __real_fopen(const char* path, const char* mode);
extern "C" int __real_QBXPlain_Open(const char* path, char* why, size_t size);
extern "C" std::FILE* __real_QBXPlain_OpenStream(const char* path, char* why, size_t size);

namespace
{
struct Unopened
{
    std::string path, mode, why;
};

//! Opens come from the main thread, the menus' loaders and the sound; the
//! list outlives every static object, for the opens made at exit.
struct Kept
{
    std::mutex lock;
    std::vector<Unopened> opens;
};
Kept& kept()
{
    static Kept* k = new Kept;
    return *k;
}

//! The path named from the folder, or "" when it lies outside it.
std::string within(const std::string& path, const std::string& folder)
{
    if (folder.empty())
        return "";
    namespace fs = std::filesystem;
    const fs::path rel = fs::path(path).lexically_normal().lexically_relative(fs::path(folder).lexically_normal());
    return rel.empty() || *rel.begin() == ".." || rel == "." ? "" : rel.generic_string();
}

//! Keeps an open that failed for why, or a folder opened to read.
void keep(const char* path, const char* mode, const char* why)
{
    if (!why || !path || !mode)
        return;
    Kept& k = kept();
    std::lock_guard<std::mutex> lock(k.lock);
    k.opens.push_back({path, mode, why});
}
} // namespace

extern "C" std::FILE* __wrap_fopen(const char* path, const char* mode)
{
    std::FILE* file = __real_fopen(path, mode);
    const int error = errno;
    char words[128] = "";
    const char* why = nullptr;
    struct stat info;
    if (!file)
        why = strerror_r(error, words, sizeof words);
    else if (mode && mode[0] == 'r' && fstat(fileno(file), &info) == 0 && S_ISDIR(info.st_mode))
        why = QBXPlain_Kind(info.st_mode);
    keep(path, mode, why);
    errno = error;
    return file;
}

// The readers open through the plain-file opener, which says why it refused.
extern "C" int __wrap_QBXPlain_Open(const char* path, char* why, size_t size)
{
    char words[QBX_PLAIN_WHY_SIZE] = "";
    const int fd = __real_QBXPlain_Open(path, words, sizeof words);
    const int error = errno;
    if (fd < 0)
        keep(path, "rb", words);
    if (why && size)
        std::snprintf(why, size, "%s", words);
    errno = error;
    return fd;
}

extern "C" std::FILE* __wrap_QBXPlain_OpenStream(const char* path, char* why, size_t size)
{
    char words[QBX_PLAIN_WHY_SIZE] = "";
    std::FILE* file = __real_QBXPlain_OpenStream(path, words, sizeof words);
    const int error = errno;
    if (!file)
        keep(path, "rb", words);
    if (why && size)
        std::snprintf(why, size, "%s", words);
    errno = error;
    return file;
}

void NoteUnopenedFiles()
{
    std::vector<Unopened> opens;
    {
        Kept& k = kept();
        std::lock_guard<std::mutex> lock(k.lock);
        opens.swap(k.opens);
    }
    using drivefindings::UnopenedFinding;
    const std::string saves = SaveFilePath("");
    for (const Unopened& o : opens) {
        UnopenedFinding f;
        f.mode = o.mode;
        f.why = o.why;
        // The save folder may lie in the game's folder.
        if (!(f.file = within(o.path, saves)).empty()) {
            f.place = UnopenedFinding::Place::Saves;
        } else if (!(f.file = within(o.path, g_appPath)).empty()) {
            f.place = UnopenedFinding::Place::Data;
        } else {
            f.place = UnopenedFinding::Place::Elsewhere;
            f.file = o.path;
        }
        drivefindings::Note(f);
    }
}
