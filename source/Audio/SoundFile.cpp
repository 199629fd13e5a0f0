/*
 * Opens sound files under the application folder, measures them and logs problems with them. Both
 * report functions go through reportOnce and share its set of names, so a file reported as
 * unreadable is not reported again as damaged.
 */
#include "SoundFile.h"

#include <set>
#include <string>

#include "app/program/AppPath.h"
#include "app/Logs.h"
#include "PlainFile.h"

std::FILE* OpenSoundFile(const char* relativePath)
{
    if (!relativePath)
        return nullptr;
    char path[APP_PATH_SIZE];
    const int n = std::snprintf(path, sizeof(path), "%s%s", g_appPath, relativePath);
    // A truncated path could name a different file, so it is refused.
    if (n < 0 || static_cast<std::size_t>(n) >= sizeof(path))
        return nullptr;
    return QBXPlain_OpenStream(path, nullptr, 0);
}

int64_t SoundFileSize(std::FILE* file)
{
    const long here = std::ftell(file);
    if (here < 0 || std::fseek(file, 0, SEEK_END) != 0)
        return 0;
    const long end = std::ftell(file);
    // Callers go on reading from where they were, so the seek to the end is undone.
    std::fseek(file, here, SEEK_SET);
    return end < 0 ? 0 : end;
}

namespace
{
// One warning per file, whatever is wrong with it and however often it plays.
void reportOnce(const char* relativePath, const std::string& what)
{
    static std::set<std::string> reported;
    const std::string name = relativePath ? relativePath : "(unnamed)";
    if (!reported.insert(name).second)
        return;
    Logs::warning(("sound file \"" + name + "\" " + what).c_str());
}
} // namespace

void ReportUnreadableSound(const char* relativePath, bool onlyWhenMissing)
{
    if (onlyWhenMissing) {
        // The file is opened just to see whether it exists; if it opens, the failure had another
        // cause and nothing is logged.
        if (std::FILE* f = OpenSoundFile(relativePath)) {
            std::fclose(f);
            return;
        }
    }
    reportOnce(relativePath, "cannot be read: it stays silent");
}

void ReportDamagedSound(const char* relativePath, const char* why)
{
    reportOnce(relativePath, std::string("is damaged (") + why + "): it plays what it holds");
}
