/*
 * Plays a text script of pointer and tilt input into the running program, and writes the pointer
 * input of a live run in the same format. Script text goes through ScriptReader and
 * QBXInput_ParseLine into one process-wide State, from which QBXInput_BeginFrame takes the lines
 * that are due and hands them to SDL or to the tilt hook. Recording runs the other way: an SDL
 * event filter turns pointer events into lines of a file that QBXInput_StopRecording puts in place
 * of its target. The state has no lock. The first QBXInput_BeginFrame reads the environment, so
 * the log hook and the record guard have to be set before it.
 */
#include "InputScript.h"

#include <SDL/SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "PlainFile.h"
#include "ReplaceFile.h"

namespace
{

// SDL's mouse events hold a coordinate in 16 bits: 65536 would come out of pushPointer's cast as
// 0.
constexpr long MAX_COORDINATE = 65535;
// A motion event holds its buttons as one bit each in a byte. Button 8 is 1 << 7 = 128, the last
// that fits.
constexpr long MAX_BUTTON = 8;
constexpr long MAX_FINGER = 7;
//! The longest line read: far more than any line of the format holds (a
//! tilt line of three long numbers is under 100 bytes). A longer one is
//! skipped, and never held whole.
constexpr std::size_t MAX_LINE = 1024;

struct State
{
    // In order of frame, since EndLine drops a line that goes back. QBXInput_BeginFrame relies on
    // it when it stops at the first line of a later frame.
    std::vector<QBXInput_Line> script;
    // The first line not yet played; it never passes script.size(), so their difference is the
    // pending count.
    std::size_t next = 0;
    int frame = -1;
    bool environmentRead = false;
    QBXInput_TiltHook tilt = nullptr;
    void* tiltUser = nullptr;
    QBXInput_LogHook log = nullptr;
    void* logUser = nullptr;
    QBXInput_FrameHook frameHook = nullptr;
    void* frameUser = nullptr;
    QBXInput_RecordGuard guard = nullptr;
    void* guardUser = nullptr;
    std::FILE* record = nullptr;
    QBXReplace_File recordFile = {}; //!< where the recording is written, and the file it replaces
    std::string recordError;         //!< why the last recording did not start
    // Indexed by QBXInput_Kind, whose press, move and release are 0, 1 and 2. Tilt (3) has no
    // place here and must not reach pushPointer.
    bool refusedSaid[3] = {};        //!< a pointer kind SDL refused was said (press, move, release)
};

// Built on first use, so a hook can be set even while other files' globals are still being
// constructed.
State& state()
{
    static State s;
    return s;
}

// The hook gets a pointer into the caller's string, good only during the call.
void logLine(const std::string& text)
{
    State& s = state();
    if (s.log)
        s.log(s.logUser, text.c_str());
    else
        std::fprintf(stderr, "%s\n", text.c_str());
}

//! The words of a line, split at blanks.
std::vector<std::string> words(const char* text, std::size_t length)
{
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < length) {
        // A carriage return counts as a blank, so a script with CRLF line ends reads the same.
        while (i < length && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r'))
            ++i;
        const std::size_t start = i;
        while (i < length && text[i] != ' ' && text[i] != '\t' && text[i] != '\r')
            ++i;
        if (i > start)
            out.emplace_back(text + start, i - start);
    }
    return out;
}

//! A whole decimal integer within [lo, hi].
bool integer(const std::string& w, long lo, long hi, int& out)
{
    // strtol stops at a zero byte, which would then pass for the end of the word: "12", a zero
    // byte and "x" would read as 12.
    if (w.empty() || w.find('\0') != std::string::npos)
        return false;
    // strtol tells of an overflow through errno and leaves it alone on success, so an older error
    // must be cleared first.
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(w.c_str(), &end, 10);
    if (errno != 0 || *end != 0 || v < lo || v > hi)
        return false;
    out = static_cast<int>(v);
    return true;
}

bool finiteFloat(const std::string& w, float& out)
{
    if (w.empty() || w.find('\0') != std::string::npos)
        return false;
    errno = 0;
    char* end = nullptr;
    const float v = std::strtof(w.c_str(), &end);
    // strtof also reads "inf" and "nan" without an error; only isfinite refuses them.
    if (errno != 0 || *end != 0 || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

void pushPointer(const QBXInput_Line& l)
{
    SDL_Event e;
    std::memset(&e, 0, sizeof(e));
    if (l.kind == QBX_INPUT_MOVE) {
        e.type = SDL_MOUSEMOTION;
        e.motion.which = static_cast<Uint8>(l.finger);
        // The script names one button where SDL wants a mask: button 3 becomes 1 << 2 = 4. Button
        // 0, none held, is kept out of the macro, which would shift by -1.
        e.motion.state = l.button > 0 ? static_cast<Uint8>(SDL_BUTTON(l.button)) : 0;
        e.motion.x = static_cast<Uint16>(l.x);
        e.motion.y = static_cast<Uint16>(l.y);
    } else {
        const bool down = l.kind == QBX_INPUT_PRESS;
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.which = static_cast<Uint8>(l.finger);
        e.button.button = static_cast<Uint8>(l.button);
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = static_cast<Uint16>(l.x);
        e.button.y = static_cast<Uint16>(l.y);
    }
    // Said once for each kind: a script of many lines a frame fills SDL's
    // queue on every frame that follows.
    bool& said = state().refusedSaid[l.kind];
    // The push stands first in the test, so later events are still tried once the message was
    // said. A refused event is not tried again: QBXInput_BeginFrame has already stepped past its
    // line.
    if (SDL_PushEvent(&e) != 0 && !said) {
        said = true;
        const char* kind = l.kind == QBX_INPUT_PRESS ? "press" : l.kind == QBX_INPUT_MOVE ? "move" : "release";
        logLine("input script: frame " + std::to_string(l.frame) + ": SDL refused a " + kind +
                " event; no further refused " + kind + " event is said");
    }
}

void writeRecord(const QBXInput_Line& l)
{
    State& s = state();
    // The longest pointer line, "2147483647 release 65535 65535 8 7" with its newline, takes 35
    // bytes.
    char text[96];
    const int n = QBXInput_FormatLine(&l, text, sizeof(text));
    if (s.record && n > 0)
        std::fwrite(text, 1, static_cast<std::size_t>(n), s.record);
}

//! Sees the events SDL takes from the window system; pushed events pass by it.
int SDLCALL recordFilter(const SDL_Event* e)
{
    QBXInput_Line l;
    std::memset(&l, 0, sizeof(l));
    // QBXInput_BeginFrame has already counted the frame whose pump delivers this event, so a
    // replay pushes it before the pump of the same frame. Before the first frame the count is -1,
    // which no script may hold; 0 stands for it.
    l.frame = state().frame < 0 ? 0 : state().frame;
    switch (e->type) {
    case SDL_MOUSEMOTION: {
        l.kind = QBX_INPUT_MOVE;
        l.x = e->motion.x;
        l.y = e->motion.y;
        l.finger = e->motion.which;
        // A line has room for one button, so the lowest one held is kept: state 5 (buttons 1 and
        // 3) is written as button 1.
        for (int b = 1; b <= MAX_BUTTON; ++b)
            if (e->motion.state & SDL_BUTTON(b)) {
                l.button = b;
                break;
            }
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        l.kind = e->type == SDL_MOUSEBUTTONDOWN ? QBX_INPUT_PRESS : QBX_INPUT_RELEASE;
        l.x = e->button.x;
        l.y = e->button.y;
        l.button = e->button.button;
        l.finger = e->button.which;
        break;
    default:
        return 1;
    }
    // A finger or button above the limits is left out, since the parser would skip its line. The
    // event itself still reaches the game: a filter that returns 1 keeps it in the queue.
    if (l.finger <= MAX_FINGER && l.button <= MAX_BUTTON)
        writeRecord(l);
    return 1;
}

void readEnvironment()
{
    State& s = state();
    if (s.environmentRead)
        return;
    // Set before anything is tried, so a script or recording that fails is not tried again, and
    // logged again, on every frame.
    s.environmentRead = true;
    const char* script = std::getenv("QBX_INPUT_SCRIPT");
    if (script && *script)
        QBXInput_LoadScriptFile(script);
    const char* record = std::getenv("QBX_INPUT_RECORD");
    if (!record || !*record)
        return;
    // Recording starts by emptying its file: never the script being played.
    struct stat played, recorded;
    // Device and inode are compared rather than the names, so a link or another spelling of the
    // path is seen as the same file. A recording file that does not exist yet fails its stat and
    // cannot be the script.
    if (script && *script && stat(script, &played) == 0 && stat(record, &recorded) == 0 &&
        played.st_dev == recorded.st_dev && played.st_ino == recorded.st_ino) {
        logLine(std::string("input script: not recording into ") + record +
                ": it is the script being played (QBX_INPUT_SCRIPT)");
        return;
    }
    char why[512] = "";
    if (s.guard && s.guard(s.guardUser, record, why, sizeof why)) {
        logLine(std::string("input script: not recording into ") + record + ": it is " + why +
                ", which the game reads");
        return;
    }
    if (!QBXInput_StartRecording(record))
        logLine(std::string("input script: cannot record into ") + record + ": " + s.recordError);
}

} // namespace

extern "C" {

void QBXInput_SetTiltHook(QBXInput_TiltHook hook, void* user)
{
    state().tilt = hook;
    state().tiltUser = user;
}

// The comparison keeps an owner that goes away late from removing the hook a newer owner has set.
void QBXInput_ReleaseTiltHook(void* user)
{
    State& s = state();
    if (s.tiltUser == user) {
        s.tilt = nullptr;
        s.tiltUser = nullptr;
    }
}

void QBXInput_SetLogHook(QBXInput_LogHook hook, void* user)
{
    state().log = hook;
    state().logUser = user;
}

void QBXInput_SetFrameHook(QBXInput_FrameHook hook, void* user)
{
    state().frameHook = hook;
    state().frameUser = user;
}

void QBXInput_SetRecordGuard(QBXInput_RecordGuard guard, void* user)
{
    state().guard = guard;
    state().guardUser = user;
}

int QBXInput_GetFrame(void)
{
    return state().frame;
}

// On failure out is left untouched and why gets a string literal, which the caller need not free;
// on success why is set to null.
int QBXInput_ParseLine(const char* text, size_t length, QBXInput_Line* out, const char** why)
{
    const char* reason = nullptr;
    QBXInput_Line l;
    std::memset(&l, 0, sizeof(l));
    const std::vector<std::string> w = words(text ? text : "", text ? length : 0);
    if (w.size() < 2 || !integer(w[0], 0, 0x7FFFFFFF, l.frame)) {
        // integer() fails the same way for every cause, so the causes are told apart here:
        // "99999999999 press" has a frame number that is too large, "abc press" has none.
        const bool digits = !w.empty() && w[0].find_first_not_of("0123456789") == std::string::npos;
        reason = digits && w.size() >= 2 ? "the frame number is too large (at most 2147483647)" : "no frame number";
    } else if (w[1] == "tilt") {
        l.kind = QBX_INPUT_TILT;
        if (w.size() != 5)
            reason = "a tilt line has three values";
        else if (!finiteFloat(w[2], l.tx) || !finiteFloat(w[3], l.ty) || !finiteFloat(w[4], l.tz))
            reason = "a tilt value is not a finite number";
    } else if (w[1] == "press" || w[1] == "move" || w[1] == "release") {
        l.kind = w[1] == "press" ? QBX_INPUT_PRESS : w[1] == "move" ? QBX_INPUT_MOVE : QBX_INPUT_RELEASE;
        if (w.size() != 6)
            reason = "a pointer line has x, y, button and finger";
        else if (!integer(w[2], 0, MAX_COORDINATE, l.x) || !integer(w[3], 0, MAX_COORDINATE, l.y))
            reason = "a coordinate is not within 0 to 65535";
        else if (!integer(w[4], l.kind == QBX_INPUT_MOVE ? 0 : 1, MAX_BUTTON, l.button))
            reason = "the button is not an SDL button";
        else if (!integer(w[5], 0, MAX_FINGER, l.finger))
            reason = "the finger is not within 0 to 7";
    } else {
        reason = "unknown input kind";
    }
    if (why)
        *why = reason;
    if (reason)
        return 0;
    if (out)
        *out = l;
    return 1;
}

int QBXInput_FormatLine(const QBXInput_Line* l, char* buffer, size_t size)
{
    if (!l || !buffer)
        return -1;
    int n;
    if (l->kind == QBX_INPUT_TILT) {
        // Nine significant digits are enough for a float to come back from the text with the same
        // value.
        n = std::snprintf(buffer, size, "%d tilt %.9g %.9g %.9g\n", l->frame, static_cast<double>(l->tx),
                          static_cast<double>(l->ty), static_cast<double>(l->tz));
    } else {
        const char* kind = l->kind == QBX_INPUT_PRESS ? "press" : l->kind == QBX_INPUT_MOVE ? "move" : "release";
        n = std::snprintf(buffer, size, "%d %s %d %d %d %d\n", l->frame, kind, l->x, l->y, l->button, l->finger);
    }
    // snprintf returns the length the whole line needs, so a result of size or more means it was
    // cut. A line of 20 characters needs a buffer of 21, for the terminator.
    return n < 0 || static_cast<size_t>(n) >= size ? -1 : n;
}

namespace
{
//! Takes a script's lines one at a time, each line once it is whole.
class ScriptReader
{
public:
    // Empties the shared script at once, so a reader is made only when the old script is to go:
    // QBXInput_LoadScriptFile opens its file first. Two readers at a time would mix their lines.
    ScriptReader()
    {
        State& s = state();
        s.script.clear();
        s.next = 0;
    }

    //! The next bytes of the script, whose lines may end in a later piece.
    void Feed(const char* bytes, std::size_t length)
    {
        std::size_t at = 0;
        while (at < length) {
            // Without a newline the rest of the piece is only stored: "5 pre" waits in m_line
            // until "ss 10 20 1 0" and a newline arrive in the next piece.
            const void* nl = std::memchr(bytes + at, '\n', length - at);
            const std::size_t end = nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - bytes) : length;
            Take(bytes + at, end - at);
            at = end;
            if (nl) {
                EndLine();
                ++at;
            }
        }
    }

    //! The lines read.
    int Finish()
    {
        // The last line may lack a newline. The flag is tested too, because a line that was too
        // long has left m_line empty.
        if (!m_line.empty() || m_tooLong)
            EndLine();
        return static_cast<int>(state().script.size());
    }

private:
    void Take(const char* bytes, std::size_t length)
    {
        if (m_tooLong)
            return;
        // Checked before the append, so m_line stays within the limit: with 1000 bytes held, 100
        // more drop the line. The flag then swallows its further pieces until EndLine clears it.
        if (m_line.size() + length > MAX_LINE) {
            m_tooLong = true;
            m_line.clear();
            return;
        }
        m_line.append(bytes, length);
    }

    void EndLine()
    {
        // Blank and skipped lines count too, so the number in a message is the line's place in the
        // text.
        ++m_number;
        const bool tooLong = m_tooLong;
        m_tooLong = false;
        // The line and its flag are taken over before the first return, so each way out leaves the
        // reader ready for the next line. The clear is needed because a moved-from string may hold
        // anything.
        const std::string line = std::move(m_line);
        m_line.clear();
        if (tooLong) {
            Skip("it is longer than " + std::to_string(MAX_LINE) + " bytes, which no line of a script needs");
            return;
        }
        if (words(line.data(), line.size()).empty())
            return;
        QBXInput_Line l;
        const char* why = nullptr;
        if (!QBXInput_ParseLine(line.data(), line.size(), &l, &why)) {
            Skip(why);
            return;
        }
        // Lines of the same frame are kept in their order. The comparison is with the last line
        // kept: after frames 10 and 500, lines for 20 and 30 are both skipped.
        if (l.frame < m_lastFrame) {
            Skip("frame " + std::to_string(l.frame) + " comes after frame " + std::to_string(m_lastFrame));
            return;
        }
        m_lastFrame = l.frame;
        state().script.push_back(l);
    }

    void Skip(const std::string& why)
    {
        logLine("input script: line " + std::to_string(m_number) + " skipped: " + why);
    }

    std::string m_line;
    bool m_tooLong = false;
    int m_number = 0;
    int m_lastFrame = 0;
};
} // namespace

// A null text just empties the script. The frame count goes on, so lines for frames already past
// are played at the next QBXInput_BeginFrame.
int QBXInput_LoadScript(const char* text, size_t length)
{
    ScriptReader reader;
    if (text)
        reader.Feed(text, length);
    return reader.Finish();
}

int QBXInput_LoadScriptFile(const char* path)
{
    // Only a plain file: a pipe would hold the game at its open, and a device
    // would never end.
    char why[QBX_PLAIN_WHY_SIZE];
    std::FILE* f = QBXPlain_OpenStream(path, why, sizeof why);
    if (!f) {
        logLine(std::string("input script: cannot read ") + (path ? path : "(null)") + ": " + why +
                "; running without it");
        return -1;
    }
    // Read a piece at a time: only the line being read is held.
    ScriptReader reader;
    char chunk[4096];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof(chunk), f)) > 0)
        reader.Feed(chunk, n);
    const bool read = !std::ferror(f);
    // Taken before fclose, which may change errno.
    const int error = errno;
    std::fclose(f);
    if (!read) {
        // The pieces read before the failure are already in the script; loading nothing empties
        // it, so that no half script is played.
        QBXInput_LoadScript(nullptr, 0);
        logLine(std::string("input script: cannot read ") + path + ": " + std::strerror(error) +
                "; running without it");
        return -1;
    }
    return reader.Finish();
}

int QBXInput_GetPendingCount(void)
{
    const State& s = state();
    return static_cast<int>(s.script.size() - s.next);
}

void QBXInput_BeginFrame(void)
{
    readEnvironment();
    State& s = state();
    ++s.frame;
    // Hands over the lines of the pass before, so a run that ends abruptly leaves them in the file
    // being written.
    if (s.record)
        std::fflush(s.record);
    // Takes overdue lines as well: with a script loaded at frame 100, lines for 0, 50 and 101 are
    // all played when the count becomes 101.
    while (s.next < s.script.size() && s.script[s.next].frame <= s.frame) {
        const QBXInput_Line& l = s.script[s.next++];
        if (l.kind == QBX_INPUT_TILT) {
            if (s.tilt)
                s.tilt(s.tiltUser, l.tx, l.ty, l.tz);
        } else {
            pushPointer(l);
        }
    }
    if (s.frameHook)
        s.frameHook(s.frameUser);
}

int QBXInput_StartRecording(const char* path)
{
    // There is one filter and one stream, so a recording still running is finished and put in
    // place first.
    QBXInput_StopRecording();
    State& s = state();
    s.recordError.clear();
    if (!path || !*path) {
        s.recordError = "no file named";
        return 0;
    }
    // A link is followed: its file is replaced (or made where it leads), the
    // link stays; the recording gets the mode a plain create would give, or
    // the replaced file's.
    char why[512] = "";
    const int fd = QBXReplace_Begin(path, &s.recordFile, why, sizeof why);
    if (fd < 0) {
        s.recordError = why;
        return 0;
    }
    s.record = fdopen(fd, "w");
    if (!s.record) {
        // Read before close can change it. The descriptor is closed by hand because no stream took
        // it over; once fdopen succeeds, fclose does that.
        s.recordError = std::strerror(errno);
        close(fd);
        QBXReplace_Abandon(&s.recordFile);
        return 0;
    }
    // Set last, once there is a stream to write to. SDL holds a single filter, so this replaces
    // one set elsewhere.
    SDL_SetEventFilter(&recordFilter);
    return 1;
}

void QBXInput_StopRecording(void)
{
    State& s = state();
    if (!s.record)
        return;
    // Taken away first, so that no event is written to a stream being closed.
    SDL_SetEventFilter(nullptr);
    // The first failure is the one said: the write, the close or the rename.
    int error = 0;
    // ferror may tell of a write that failed frames ago, with no errno left from it; EIO then
    // stands in.
    errno = 0;
    if (std::fflush(s.record) != 0 || std::ferror(s.record))
        error = errno ? errno : EIO;
    // fclose stands first in the test so that it runs even after an error, or the stream would
    // stay open.
    if (std::fclose(s.record) != 0 && !error)
        error = errno;
    s.record = nullptr;
    // Only a recording written and closed without an error may take the target's place.
    if (!error && QBXReplace_Commit(&s.recordFile) != 0)
        error = errno;
    if (error) {
        logLine(std::string("input script: the recording could not be written into ") + s.recordFile.target + ": " +
                std::strerror(error) + "; the file is left as it was");
        QBXReplace_Abandon(&s.recordFile);
    }
}

// The recording is finished before the count goes back to -1. The hooks and the guard stay set.
void QBXInput_Reset(void)
{
    QBXInput_StopRecording();
    State& s = state();
    s.script.clear();
    s.next = 0;
    s.frame = -1;
    s.environmentRead = false;
    for (bool& said : s.refusedSaid)
        said = false;
}

} // extern "C"
