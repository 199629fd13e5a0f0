/*
 * Gives command-line tools a common frame: help, error lines, number parsing, exit statuses and
 * output files that appear under their final name when whole. runProgram stores the program's name
 * and texts in file-level pointers, which the message functions read, then answers a help request
 * or calls the tool's run function. Either way the status passes through finish, which can still
 * turn it into a failure. OutputFile is used in the order open, write, commit; whatever is not
 * committed is discarded by its destructor.
 */
#include "CommandLine.h"

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cli
{
namespace
{
// Borrowed pointers, not copies: the strings given to setProgram must outlive later messages. The
// initial values let messages work before it is called.
const char* s_name = "tool";
const char* s_usage = "";
const char* s_reference = "";

//! The text with a line end after it.
void putText(const char* text, std::FILE* to)
{
    std::fputs(text, to);
    // Testing *text first keeps the index from wrapping below zero on an empty string.
    if (*text && text[std::strlen(text) - 1] != '\n')
        std::fputc('\n', to);
}

void say(const char* format, va_list args)
{
    std::fprintf(stderr, "%s: ", s_name);
    std::vfprintf(stderr, format, args);
    std::fputc('\n', stderr);
}

// Gives "." for "a.bdae", "/" for "/a.bdae" and "x/y" for "x/y/a.bdae". Without the case for slash
// 0, a file in the root would yield an empty path, which stat cannot find.
std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}
} // namespace

void setProgram(const char* name, const char* usage, const char* reference)
{
    s_name = name;
    s_usage = usage;
    s_reference = reference;
}

// Help counts only as the sole argument; with anything beside it, the tool's own parsing decides.
bool helpAsked(int argc, char** argv, HelpForms forms)
{
    if (argc != 2 || !argv[1])
        return false;
    const bool asked =
        std::strcmp(argv[1], "--help") == 0 || (forms == HELP_LONG_AND_SHORT && std::strcmp(argv[1], "-h") == 0);
    if (!asked)
        return false;
    putText(s_usage, stdout);
    std::fputc('\n', stdout);
    putText(s_reference, stdout);
    return true;
}

int runProgram(int argc, char** argv, const char* name, const char* usage, const char* reference,
               int (*run)(int argc, char** argv), HelpForms forms)
{
    setProgram(name, usage, reference);
    if (helpAsked(argc, argv, forms))
        return finish(STATUS_DONE);
    return finish(run(argc, argv));
}

const char* programName()
{
    return s_name;
}

int wrongUsage(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    say(format, args);
    va_end(args);
    return usage();
}

int usage()
{
    putText(s_usage, stderr);
    return STATUS_USAGE;
}

int fail(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    say(format, args);
    va_end(args);
    return STATUS_FAILED;
}

// Leaves value untouched on failure. With the range 0 to 10, "7" is accepted, "-0" fails on its
// sign, "7x" on the rest after the digits and "11" on the range.
bool parseInteger(const char* text, long long low, long long high, long long& value)
{
    if (!text || !*text)
        return false;
    const bool negative = text[0] == '-';
    if (negative && low >= 0)
        return false;
    // strtoll would take leading blanks and a plus; a number here is digits.
    const char* digits = negative ? text + 1 : text;
    if (*digits < '0' || *digits > '9')
        return false;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // reject a good number.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text, &end, 10);
    if (errno == ERANGE || *end || v < low || v > high)
        return false;
    value = v;
    return true;
}

bool numberOption(const char* option, const char* text, long long low, long long high, long long& value)
{
    if (parseInteger(text, low, high, value))
        return true;
    std::fprintf(stderr, "%s: %s takes a whole number from %lld to %lld, not '%s'\n", s_name, option, low, high,
                 text ? text : "");
    return false;
}

// An unset or empty variable succeeds and leaves value alone, so the caller must put the default
// there first.
bool environmentNumber(const char* name, long long low, long long high, long long& value)
{
    const char* text = std::getenv(name);
    if (!text || !*text)
        return true;
    return numberOption(name, text, low, high, value);
}

// Compares device and inode, so links and different spellings of one path match. False if either
// path cannot be examined.
bool sameFile(const std::string& a, const std::string& b)
{
    struct stat sa, sb;
    return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool isFolder(const std::string& path)
{
    struct stat s;
    return stat(path.c_str(), &s) == 0 && S_ISDIR(s.st_mode);
}

OutputFile::OutputFile(std::string path) : m_path(std::move(path)) {}

OutputFile::~OutputFile()
{
    discard();
}

bool OutputFile::open()
{
    if (m_path.empty()) {
        m_error = "no output file named";
        return false;
    }
    if (isFolder(m_path)) {
        m_error = m_path + " is a folder";
        return false;
    }
    struct stat old;
    const bool exists = stat(m_path.c_str(), &old) == 0;
    // m_temporary stays empty on this route, so commit skips the rename and discard removes
    // nothing.
    if (exists && !S_ISREG(old.st_mode)) {
        // Renamed over, the device or pipe itself would be replaced by a file.
        m_file = std::fopen(m_path.c_str(), "wb");
        if (!m_file) {
            m_error = "cannot write " + m_path + ": " + std::strerror(errno);
            return false;
        }
        return true;
    }
    m_target = m_path;
    struct stat link;
    // Renaming over a symbolic link would replace the link, so its resolved target is used
    // instead. realpath allocates the result, hence the free.
    if (exists && lstat(m_path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        if (char* real = realpath(m_path.c_str(), nullptr)) {
            m_target = real;
            std::free(real);
        }
    }
    const std::string folder = folderOf(m_target);
    if (!isFolder(folder)) {
        m_error = "cannot write " + m_path + ": no folder " + folder;
        return false;
    }
    // The temporary file sits beside the target because rename cannot cross file systems. mkstemp
    // overwrites the X's in pattern, which then holds the real name.
    std::string pattern = m_target + ".tmp-XXXXXX";
    const int fd = mkstemp(&pattern[0]);
    if (fd < 0) {
        m_error = "cannot write " + m_path + ": " + std::strerror(errno);
        return false;
    }
    // mkstemp makes the file for its owner alone; the output gets the mode a
    // plain create would give it (or the mode of the file it replaces).
    mode_t mode;
    if (exists) {
        mode = old.st_mode & 07777;
    } else {
        // umask can be read only by setting it, so the old mask is put back at once. A mask of 022
        // gives 0666 & ~022 = 0644.
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    fchmod(fd, mode);
    // Recorded before fdopen, so that discard can remove the file if that fails.
    m_temporary = pattern;
    m_file = fdopen(fd, "wb");
    if (!m_file) {
        ::close(fd);
        m_error = "cannot write " + m_path + ": " + std::strerror(errno);
        discard();
        return false;
    }
    return true;
}

// Success may mean just that the bytes are buffered; a full disk can surface as late as commit.
bool OutputFile::write(const void* data, std::size_t size)
{
    if (!m_file)
        return false;
    if (size == 0 || std::fwrite(data, 1, size, m_file) == size)
        return true;
    m_error = "cannot write " + m_path + ": " + std::strerror(errno);
    return false;
}

bool OutputFile::commit()
{
    if (!m_file) {
        if (m_error.empty())
            m_error = "cannot write " + m_path;
        return false;
    }
    // ferror also catches an earlier failed write that the flush would not report. errno is saved
    // next because fclose may change it.
    const bool written = std::fflush(m_file) == 0 && !std::ferror(m_file);
    const int writeErrno = errno;
    const bool closed = std::fclose(m_file) == 0;
    // The stream is gone even when fclose fails, so the pointer is cleared before discard could
    // close it again.
    m_file = nullptr;
    if (!written || !closed) {
        m_error = "cannot write " + m_path + ": " + std::strerror(written ? errno : writeErrno);
        discard();
        return false;
    }
    if (!m_temporary.empty() && std::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        m_error = "cannot write " + m_path + ": " + std::strerror(errno);
        discard();
        return false;
    }
    m_temporary.clear();
    return true;
}

// Clears what it releases, so a repeated call, such as the destructor's after a failed commit,
// does nothing.
void OutputFile::discard()
{
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    if (!m_temporary.empty()) {
        std::remove(m_temporary.c_str());
        m_temporary.clear();
    }
}

bool writeFile(const std::string& path, const void* data, std::size_t size, std::string& error)
{
    OutputFile out(path);
    if (!out.open() || !out.write(data, size) || !out.commit()) {
        error = out.error().empty() ? "cannot write " + path : out.error();
        return false;
    }
    return true;
}

// Output to stdout is buffered, so a full disk may show up only at this flush; a run that reported
// success then ends with STATUS_FAILED.
int finish(int status)
{
    const bool flushed = std::fflush(stdout) == 0;
    if (!flushed || std::ferror(stdout)) {
        const int why = errno;
        // Cleared, so that the exit's own flush does not write the same
        // bytes once more.
        std::clearerr(stdout);
        std::fprintf(stderr, "%s: cannot write standard output: %s\n", s_name,
                     why ? std::strerror(why) : "a write failed");
        return STATUS_FAILED;
    }
    return status;
}
} // namespace cli
