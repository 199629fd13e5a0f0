#include "CommandLine.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

#include <fcntl.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "PlainFile.h"

namespace cli
{
namespace
{
const char* s_name = "tool";
const char* s_usage = "";
const char* s_reference = "";

//! The text with a line end after it.
void putText(const char* text, std::FILE* to)
{
    std::fputs(text, to);
    if (*text && text[std::strlen(text) - 1] != '\n')
        std::fputc('\n', to);
}

void say(const char* format, va_list args)
{
    std::fprintf(stderr, "%s: ", s_name);
    std::vfprintf(stderr, format, args);
    std::fputc('\n', stderr);
}

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

//! The options given so far, with their values (givenOnce).
std::map<std::string, std::string> s_given;
//! Why standard output could not be written, when flushOutput() found it so.
int s_outputError = 0;

// The temporary files of the run, for the signal handler: each slot's path
// is written before the slot is marked used, and the handler only reads
// marked slots. A path that does not fit, or a run with more files at once,
// is not removed by a signal (its file is still removed on every other way
// out).
constexpr int TEMPORARY_SLOTS = 64;
constexpr std::size_t SLOT_BYTES = 4096;
struct TemporarySlot
{
    std::atomic<bool> claimed{false};
    std::atomic<bool> used{false};
    char path[SLOT_BYTES];
};
TemporarySlot s_temporaries[TEMPORARY_SLOTS];
std::atomic<pid_t> s_child{0};

const int STOP_SIGNALS[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE};

// The thread that took the first stop signal, and removes the files.
std::atomic<pid_t> s_stopping{0};

//! The signal's default action, which the signal raised then takes.
void endBy(int sig)
{
    struct sigaction plain;
    std::memset(&plain, 0, sizeof plain);
    plain.sa_handler = SIG_DFL;
    sigemptyset(&plain.sa_mask);
    sigaction(sig, &plain, nullptr);
    raise(sig);
}

// Only async-signal-safe calls: the child is stopped and waited for (it may
// be writing one of the files), the files are unlinked, and the signal is
// raised again under its default action, which ends the run as it would have
// without the handler once the handler returns. Every stop signal is held
// while it runs (the action's mask), so that a second one (a second Ctrl-C,
// or timeout's signal to the child and then to its group) waits until the
// files are gone; one that another thread takes meanwhile waits there for
// the run to end, and one held until then ends the run itself.
void onStopSignal(int sig)
{
    const pid_t self = static_cast<pid_t>(syscall(SYS_gettid));
    pid_t first = 0;
    if (!s_stopping.compare_exchange_strong(first, self)) {
        if (first == self) {
            endBy(sig);
            return;
        }
        for (;;)
            pause();
    }
    const int saved = errno;
    const pid_t child = s_child.load();
    if (child > 0) {
        kill(child, sig);
        waitpid(child, nullptr, 0);
    }
    for (TemporarySlot& slot : s_temporaries)
        if (slot.used.load())
            unlink(slot.path);
    errno = saved;
    endBy(sig);
}

// Installed with the first temporary file, for the signals whose action is
// still the default one: a signal the caller ignores stays ignored, and one a
// library already handles stays its.
void installStopHandlers()
{
    static std::atomic<bool> installed{false};
    if (installed.exchange(true))
        return;
    for (const int sig : STOP_SIGNALS) {
        struct sigaction old;
        if (sigaction(sig, nullptr, &old) != 0 || (old.sa_flags & SA_SIGINFO) || old.sa_handler != SIG_DFL)
            continue;
        struct sigaction action;
        std::memset(&action, 0, sizeof action);
        action.sa_handler = onStopSignal;
        sigemptyset(&action.sa_mask);
        for (const int held : STOP_SIGNALS)
            sigaddset(&action.sa_mask, held);
        sigaction(sig, &action, nullptr);
    }
}

//! Holds the stop signals back while a temporary file is made and noted, or
//! a child started or reaped and noted, so that none arrives between the two.
class StopSignalsHeld
{
public:
    StopSignalsHeld()
    {
        sigset_t set;
        sigemptyset(&set);
        for (const int sig : STOP_SIGNALS)
            sigaddset(&set, sig);
        pthread_sigmask(SIG_BLOCK, &set, &m_old);
    }
    ~StopSignalsHeld() { pthread_sigmask(SIG_SETMASK, &m_old, nullptr); }
    //! The signal mask from before: a child started meanwhile gets it.
    const sigset_t& previous() const { return m_old; }

private:
    sigset_t m_old;
};

//! The slot of a new temporary file, or -1.
int noteTemporary(const std::string& path)
{
    if (path.size() >= SLOT_BYTES)
        return -1;
    for (int i = 0; i < TEMPORARY_SLOTS; ++i) {
        TemporarySlot& slot = s_temporaries[i];
        bool free = false;
        if (!slot.claimed.compare_exchange_strong(free, true))
            continue;
        std::memcpy(slot.path, path.c_str(), path.size() + 1);
        slot.used.store(true);
        return i;
    }
    return -1;
}

void forgetTemporary(int& slot)
{
    if (slot < 0)
        return;
    s_temporaries[slot].used.store(false);
    s_temporaries[slot].claimed.store(false);
    slot = -1;
}

//! Where writing the link at path puts the bytes (QBXReplace_Target). Empty,
//! with errno set, for a loop or a link that cannot be read.
std::string linkEnd(const std::string& path)
{
    char target[QBX_REPLACE_PATH_SIZE];
    return QBXReplace_Target(path.c_str(), target, sizeof target) == 0 ? std::string(target) : std::string();
}

//! The path with its links and its folder resolved; for a file not there
//! yet, its folder resolved and its name as given.
std::string resolvedPath(const std::string& path)
{
    if (char* real = realpath(path.c_str(), nullptr)) {
        std::string r = real;
        std::free(real);
        return r;
    }
    const std::size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (char* real = realpath(folderOf(path).c_str(), nullptr)) {
        std::string r = real;
        std::free(real);
        return (r == "/" ? r : r + "/") + name;
    }
    return path;
}
} // namespace

void setProgram(const char* name, const char* usage, const char* reference)
{
    s_name = name;
    s_usage = usage;
    s_reference = reference;
    // What the run reads is kept from now on, the program first.
    QBXPlain_Record(1);
    QBXPlain_Note("/proc/self/exe", "the program itself");
}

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

int wrongArguments(int argc, char** argv, int first, const char* wanted)
{
    for (int i = first; i < argc; ++i)
        if (argv[i] && argv[i][0] == '-' && argv[i][1])
            return wrongUsage("unknown option '%s'", argv[i]);
    const int given = argc > first ? argc - first : 0;
    if (given == 0)
        return wrongUsage("no argument, where the usage takes %s", wanted);
    return wrongUsage("%d argument%s, where the usage takes %s", given, given == 1 ? "" : "s", wanted);
}

std::string shown(const std::string& word, std::size_t limit)
{
    std::string out;
    for (std::size_t i = 0; i < word.size() && i < limit; ++i) {
        const unsigned char c = static_cast<unsigned char>(word[i]);
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    return word.size() > limit ? out + "..." : out;
}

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

bool environmentNumber(const char* name, long long low, long long high, long long& value)
{
    const char* text = std::getenv(name);
    if (!text || !*text)
        return true;
    return numberOption(name, text, low, high, value);
}

bool givenOnce(const char* option, const char* value)
{
    const auto given = s_given.emplace(option, value ? value : "");
    if (given.second)
        return true;
    if (value)
        std::fprintf(stderr, "%s: %s given twice ('%s' and '%s')\n", s_name, option, shown(given.first->second).c_str(),
                     shown(value).c_str());
    else
        std::fprintf(stderr, "%s: %s given twice\n", s_name, option);
    return false;
}

std::string whyUnreadable(const std::string& path)
{
    char why[QBX_PLAIN_WHY_SIZE];
    return QBXPlain_Why(path.c_str(), why, sizeof why);
}

std::string cannotRead(const std::string& path, const std::string& reason)
{
    std::string why = reason.empty() ? whyUnreadable(path) : reason;
    if (why.empty())
        why = "it cannot be read";
    return "cannot read " + path + ": " + why;
}

std::FILE* openInput(const std::string& path, std::string& error, StandardInput dash)
{
    if (dash == STANDARD_INPUT_AS_DASH && path == "-")
        return stdin;
    char why[QBX_PLAIN_WHY_SIZE];
    std::FILE* f = QBXPlain_OpenStream(path.c_str(), why, sizeof why);
    if (!f)
        error = cannotRead(path, why);
    return f;
}

bool readInput(const std::string& path, std::string& bytes, std::string& error)
{
    std::FILE* f = openInput(path, error);
    if (!f)
        return false;
    bytes.clear();
    char chunk[1 << 16];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;)
        bytes.append(chunk, n);
    const bool read = !std::ferror(f);
    const int why = errno;
    std::fclose(f);
    if (!read)
        error = cannotRead(path, std::strerror(why));
    return read;
}

bool checkInput(const std::string& path, std::string& error)
{
    std::FILE* f = openInput(path, error);
    if (!f)
        return false;
    std::fclose(f);
    return true;
}

bool sameFile(const std::string& a, const std::string& b)
{
    struct stat sa, sb;
    return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool samePath(const std::string& a, const std::string& b)
{
    // A link is compared where it leads: written, its file is made there.
    const auto written = [](const std::string& path) {
        const std::string end = linkEnd(path);
        return resolvedPath(end.empty() ? path : end);
    };
    return sameFile(a, b) || written(a) == written(b);
}

bool isFolder(const std::string& path)
{
    struct stat s;
    return stat(path.c_str(), &s) == 0 && S_ISDIR(s.st_mode);
}

void noteInput(const std::string& path)
{
    QBXPlain_Note(path.c_str(), nullptr);
}

std::string inputAt(const std::string& path)
{
    // Only a file is replaced; a device or a pipe is written straight.
    struct stat s;
    if (stat(path.c_str(), &s) != 0 || !S_ISREG(s.st_mode))
        return "";
    char read[QBX_PLAIN_WHY_SIZE];
    return QBXPlain_WasRead(path.c_str(), read, sizeof read) ? std::string(read) : std::string();
}

std::string readByRun(const std::string& output)
{
    const std::string input = inputAt(output);
    if (input.empty())
        return "";
    return "cannot write " + output + ": it is " + input + ", which the run reads (nothing written)";
}

bool noInputAmong(const std::vector<std::string>& outputs, std::string& error)
{
    for (const std::string& output : outputs) {
        error = readByRun(output);
        if (!error.empty())
            return false;
    }
    return true;
}

bool runChild(const std::vector<std::string>& args, int& status)
{
    status = -1;
    if (args.empty())
        return false;
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    {
        const StopSignalsHeld held;
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        // The child runs with the signals the tool had, not with those held here.
        posix_spawnattr_setsigmask(&attributes, &held.previous());
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
        const int failed = posix_spawnp(&pid, argv[0], nullptr, &attributes, argv.data(), environ);
        posix_spawnattr_destroy(&attributes);
        if (failed)
            return false;
        s_child.store(pid);
    }
    // Waited for without reaping it: until it is reaped below, with the stop
    // signals held, its pid cannot be taken by another process.
    siginfo_t info;
    while (waitid(P_PID, pid, &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
    }
    const StopSignalsHeld held;
    s_child.store(0);
    int waited = 0;
    pid_t reaped;
    while ((reaped = waitpid(pid, &waited, 0)) < 0 && errno == EINTR) {
    }
    if (reaped == pid)
        status = waited;
    return true;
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
    m_error = readByRun(m_path);
    if (!m_error.empty())
        return false;
    struct stat old;
    const bool exists = stat(m_path.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        // Renamed over, the device or pipe itself would be replaced by a file.
        m_file = std::fopen(m_path.c_str(), "wb");
        if (!m_file) {
            m_error = "cannot write " + m_path + ": " + std::strerror(errno);
            return false;
        }
        return true;
    }
    // A link stays a link, one that leads to no file yet too: the file is
    // replaced, or made, where it leads; it gets the mode a plain create
    // would give it, or the mode of the file it replaces.
    installStopHandlers();
    char why[512] = "";
    int fd = -1;
    {
        const StopSignalsHeld held;
        fd = QBXReplace_Begin(m_path.c_str(), &m_replace, why, sizeof why);
        if (fd >= 0)
            m_slot = noteTemporary(m_replace.temporary);
    }
    if (fd < 0) {
        m_error = "cannot write " + m_path + ": " + why;
        return false;
    }
    m_temporary = m_replace.temporary;
    m_file = fdopen(fd, "wb");
    if (!m_file) {
        ::close(fd);
        m_error = "cannot write " + m_path + ": " + std::strerror(errno);
        discard();
        return false;
    }
    return true;
}

bool OutputFile::write(const void* data, std::size_t size)
{
    if (!m_file)
        return false;
    if (size == 0 || std::fwrite(data, 1, size, m_file) == size)
        return true;
    m_error = "cannot write " + m_path + ": " + std::strerror(errno);
    return false;
}

bool OutputFile::close()
{
    if (!m_file) {
        if (!m_closed && m_error.empty())
            m_error = "cannot write " + m_path;
        return m_closed;
    }
    const bool written = std::fflush(m_file) == 0 && !std::ferror(m_file);
    const int writeErrno = errno;
    const bool closed = std::fclose(m_file) == 0;
    m_file = nullptr;
    if (!written || !closed) {
        m_error = "cannot write " + m_path + ": " + std::strerror(written ? errno : writeErrno);
        discard();
        return false;
    }
    m_closed = true;
    return true;
}

bool OutputFile::commit()
{
    if (!close())
        return false;
    // The run may have read the file since it was opened (a movie's import,
    // a table it is built to read).
    const std::string read = m_temporary.empty() ? "" : readByRun(m_path);
    if (!read.empty()) {
        m_error = read;
        discard();
        return false;
    }
    if (!m_temporary.empty() && QBXReplace_Commit(&m_replace) != 0) {
        m_error = "cannot write " + m_path + ": " + std::strerror(errno);
        discard();
        return false;
    }
    m_temporary.clear();
    m_closed = false;
    forgetTemporary(m_slot);
    return true;
}

void OutputFile::discard()
{
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    m_closed = false;
    if (!m_temporary.empty()) {
        QBXReplace_Abandon(&m_replace);
        m_temporary.clear();
    }
    forgetTemporary(m_slot);
}

ScratchFile::~ScratchFile()
{
    if (!m_path.empty())
        std::remove(m_path.c_str());
    forgetTemporary(m_slot);
}

bool ScratchFile::make(const std::string& beside, const std::string& suffix, std::string& error)
{
    std::string pattern = beside + ".tmp-XXXXXX" + suffix;
    installStopHandlers();
    int fd = -1;
    {
        const StopSignalsHeld held;
        fd = mkstemps(&pattern[0], static_cast<int>(suffix.size()));
        if (fd >= 0)
            m_slot = noteTemporary(pattern);
    }
    if (fd < 0) {
        error = "cannot write beside " + beside + ": " + std::strerror(errno);
        return false;
    }
    ::close(fd);
    m_path = pattern;
    return true;
}

bool writeFile(const std::string& path, const void* data, std::size_t size, std::string& error)
{
    return writeFiles({{path, data, size}}, error);
}

bool writeFiles(const std::vector<FileBytes>& files, std::string& error)
{
    std::vector<std::unique_ptr<OutputFile>> outputs;
    const auto failed = [&error](const OutputFile& out) {
        error = out.error().empty() ? "cannot write " + out.path() : out.error();
        return false;
    };
    for (const FileBytes& f : files) {
        outputs.push_back(std::make_unique<OutputFile>(f.path));
        OutputFile& out = *outputs.back();
        if (!out.open() || !out.write(f.data, f.size) || !out.close())
            return failed(out);
    }
    // Every one is checked before the first is renamed into place.
    for (const FileBytes& f : files) {
        error = readByRun(f.path);
        if (!error.empty())
            return false;
    }
    for (const std::unique_ptr<OutputFile>& out : outputs)
        if (!out->commit())
            return failed(*out);
    return true;
}

bool flushOutput()
{
    errno = 0;
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return true;
    // The first failure's reason: a later flush of nothing fails without one.
    if (!s_outputError)
        s_outputError = errno;
    return false;
}

int finish(int status)
{
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    if (!flushed || std::ferror(stdout)) {
        const int why = s_outputError ? s_outputError : errno;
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
