/*
 * Keeps the findings of a drive: Note prints each as a readable line and writes it as a record of
 * tab-separated fields, and ParseFindings turns such records back into findings. A record is the
 * kind's RECORD name and then its fields, which one fieldsOf overload per kind lists for both the
 * writer and the reader, so the two directions share one order. OpenFindings has to come before
 * Note for records to be kept, and CloseFindings commits them; without it they are dropped at
 * exit. The open output is shared by the threads under one lock. Reading starts with the header
 * line and stops at the first bad record.
 */
#include "Findings.h"

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <mutex>
#include <sstream>
#include <type_traits>

#include "lib/toolcli/CommandLine.h"

namespace drivefindings
{

// ParseFindings compares the whole first line with this, so a file with another number in it is
// refused before any record is read.
const char* const FINDINGS_HEADER = "qbxdrive findings 2";

namespace
{
// The word tables are indexed by the numeric value of their enum, and the reader casts a word's
// position back to it. A table must therefore keep the order of its enum: a word moved or put in
// the middle still compiles but gives other words to the values.
const char* const KIND_WORDS[] = {"control", "card", "screen", "movie"};
const char* const MEETS_WORDS[] = {"labelled", "not-labelled", "no-control", "nothing-drawn", "on-card",
                                   "no-card",  "clear",        "on-control", "on-button",     "no-button"};
const char* const OUTCOME_WORDS[] = {"measured", "drawn-nothing", "no-head"};
const char* const BANNER_WORDS[] = {"shown", "no-text", "outside"};
const char* const SHOT_WORDS[] = {"written", "failed", "not-taken"};
const char* const ANSWER_WORDS[] = {"screen", "shows", "notice", "nothing", "greyed"};
const char* const SEEN_WORDS[] = {"blank", "offered", "greyed"};
const char* const PLACE_WORDS[] = {"data", "saves", "elsewhere"};

// A value outside the table becomes "?", which no table holds, so a record with it can be written
// but is refused when read.
template <std::size_t N>
const char* wordOf(const char* const (&words)[N], int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < N ? words[index] : "?";
}

template <std::size_t N>
int indexOf(const char* const (&words)[N], const std::string& word)
{
    for (std::size_t i = 0; i < N; ++i)
        if (word == words[i])
            return static_cast<int>(i);
    return -1;
}

// Tabs separate fields and line breaks separate records, so neither may stand in a text. The
// backslash is doubled so that a text which really holds a backslash and a t does not come back as
// a tab.
std::string escaped(const std::string& text)
{
    std::string out;
    for (char c : text)
        out += c == '\t' ? "\\t" : c == '\n' ? "\\n" : c == '\\' ? "\\\\" : std::string(1, c);
    return out;
}

// The reverse of escaped. On false, out holds what was decoded up to the bad escape.
bool unescaped(const std::string& field, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            out += field[i];
            continue;
        }
        // A backslash as the last character has nothing to escape; without this test the next line
        // would look past the field's end.
        if (++i == field.size())
            return false;
        if (field[i] == 't')
            out += '\t';
        else if (field[i] == 'n')
            out += '\n';
        else if (field[i] == '\\')
            out += '\\';
        else
            return false;
    }
    return true;
}

//! printf into a string.
std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
// Prints twice: the first call has no buffer and only returns the length, the second fills a
// string of that length. The first call uses up its argument list, so the second needs the copy. A
// negative length, vsnprintf's sign of failure, gives an empty string.
std::string format(const char* pattern, ...)
{
    va_list args;
    va_start(args, pattern);
    va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(nullptr, 0, pattern, args);
    va_end(args);
    std::string out(n > 0 ? static_cast<std::size_t>(n) : 0, '\0');
    // The size counts one more than the string's length because vsnprintf also writes a closing
    // zero, which falls on the string's own terminator.
    if (n > 0)
        std::vsnprintf(&out[0], out.size() + 1, pattern, again);
    va_end(again);
    return out;
}

// Each kind's fields, in the order of its record, through one visitor: the
// writer (Record) or the reader (Fields), which offer the same calls. A
// reader that fails keeps its first error and reads nothing more.

template <class V>
void fieldsOf(V& v, TapFinding& f)
{
    // The order, number and types of these calls are the file's format, here and in the overloads
    // below. When they change, a new number in FINDINGS_HEADER makes files of the earlier format
    // fail at their first line instead of being read into the wrong fields.
    v.word(KIND_WORDS, "kind of tap", f.kind);
    v.number(f.x);
    v.number(f.y);
    v.text(f.state);
    v.text(f.what);
    v.word(MEETS_WORDS, "verdict of a tap", f.meets);
    v.text(f.sheet);
    v.number(f.anim);
}

template <class V>
void fieldsOf(V& v, PlacementFinding& f)
{
    v.number(f.slot);
    v.word(OUTCOME_WORDS, "outcome of a placement", f.outcome);
    v.box(f.rect);
    v.box(f.drawn);
    v.point(f.head);
    v.point(f.feet);
    v.point(f.anchor);
    v.point(f.corner);
}

template <class V>
void fieldsOf(V& v, FollowFinding& f)
{
    v.number(f.slot);
    v.number(f.frames);
    v.number(f.worst);
    v.box(f.rect);
    v.point(f.head);
}

template <class V>
void fieldsOf(V& v, BannerFinding& f)
{
    // The kind has to come first: the reader needs it to know which fields follow. If the word is
    // bad, the kept error turns the calls below into no-ops, whichever branch is taken.
    v.word(BANNER_WORDS, "banner finding", f.kind);
    v.number(f.frame);
    if (f.kind == BannerFinding::Kind::Shown) {
        v.number(f.frames);
        v.text(f.text);
    } else if (f.kind == BannerFinding::Kind::TextOutside) {
        v.box(f.glyph);
        v.box(f.pill);
    }
}

template <class V>
void fieldsOf(V& v, FiguresFinding& f)
{
    v.number(f.frame);
    v.number(f.quarter);
    v.number(f.kind);
    v.flag(f.userOffence);
    v.number(f.down);
    v.number(f.toGo);
    v.number(f.yardLine);
    v.flag(f.ownHalf);
    v.text(f.resultBefore);
    v.text(f.firstDown);
    // The reader sees whether the yards are there by whether fields remain, so they must stay last
    // in the record. Once one of them is present all are needed; a part of them fails as a field
    // missing.
    if (v.optional(f.yardsRead))
        for (auto& side : f.yards)
            for (int32_t& n : side)
                v.number(n);
}

template <class V>
void fieldsOf(V& v, ReplayFinding& f)
{
    v.text(f.kind);
    v.number(f.records);
    v.number(f.still);
    v.number(f.frames);
    v.number(f.moved);
}

template <class V>
void fieldsOf(V& v, PaintedFinding& f)
{
    v.text(f.state);
    v.text(f.sheet);
    v.number(f.anim);
}

template <class V>
void fieldsOf(V& v, StateFinding& f)
{
    v.text(f.name);
    v.number(f.frame);
}

template <class V>
void fieldsOf(V& v, SnapFinding& f)
{
    v.number(f.number);
    v.number(f.frame);
    v.number(f.quarter);
    v.number(f.down);
    v.real(f.scrimmage);
    v.real(f.firstDownAt);
    v.flag(f.userAttacks);
}

template <class V>
void fieldsOf(V& v, WhistleFinding& f)
{
    v.number(f.frame);
    v.number(f.result);
}

template <class V>
void fieldsOf(V& v, SummaryFinding& f)
{
    v.number(f.period);
    v.flag(f.gameEnd);
}

template <class V>
void fieldsOf(V& v, ScoreFinding& f)
{
    v.number(f.home);
    v.number(f.away);
}

template <class V>
void fieldsOf(V& v, ShownPlayClockFinding& f)
{
    v.number(f.seconds);
}

template <class V>
void fieldsOf(V& v, SoundFinding& f)
{
    v.number(f.id);
    v.number(f.frame);
}

template <class V>
void fieldsOf(V& v, AudioFinding& f)
{
    v.number(f.rate);
    v.number(f.channels);
    v.number(f.frame);
}

template <class V>
void fieldsOf(V& v, FinalScoreFinding& f)
{
    v.text(f.shownHome);
    v.text(f.shownAway);
    v.number(f.home);
    v.number(f.away);
}

template <class V>
void fieldsOf(V& v, YardsFinding& f)
{
    // The left column is written whole before the right one.
    for (YardsFinding::Column* c : {&f.left, &f.right}) {
        v.text(c->total);
        v.text(c->passing);
        v.text(c->rushing);
    }
}

template <class V>
void fieldsOf(V& v, KitsFinding& f)
{
    v.text(f.home);
    v.text(f.away);
}

template <class V>
void fieldsOf(V& v, MatchEventFinding& f)
{
    v.number(f.code);
}

template <class V>
void fieldsOf(V& v, PocketFinding& f)
{
    v.real(f.cm);
}

template <class V>
void fieldsOf(V& v, ShotFinding& f)
{
    v.text(f.name);
    v.word(SHOT_WORDS, "outcome of a shot", f.outcome);
    v.flag(f.walk);
    v.number(f.cameraMode);
    v.number(f.icons);
}

template <class V>
void fieldsOf(V& v, ReceiverIconFinding& f)
{
    v.box(f.rect);
}

template <class V>
void fieldsOf(V& v, EndFinding& f)
{
    v.text(f.why);
    v.number(f.frames);
}

template <class V>
void fieldsOf(V& v, ScreenFinding& f)
{
    v.text(f.name);
}

template <class V>
void fieldsOf(V& v, SettingsFinding& f)
{
    v.number(f.difficulty);
    v.number(f.quarter);
    v.number(f.sound);
    v.number(f.vibration);
}

template <class V>
void fieldsOf(V& v, SeasonFinding& f)
{
    v.number(f.week);
    v.number(f.playoffRound);
    v.number(f.champion);
    v.number(f.userTeam);
    v.number(f.saved);
}

template <class V>
void fieldsOf(V& v, DepthFinding& f)
{
    // A list takes the fields up to the record's end, so nothing can follow it. No rosters means a
    // record of the name alone, which reads back as an empty list.
    v.list(f.rosters, [](V& each, int32_t& roster) { each.number(roster); });
}

template <class V>
void fieldsOf(V& v, WalkTapFinding& f)
{
    v.text(f.action);
    v.number(f.x);
    v.number(f.y);
}

template <class V>
void fieldsOf(V& v, PickFinding& f)
{
    v.text(f.level);
    v.number(f.index);
    v.number(f.count);
    v.number(f.value);
}

template <class V>
void fieldsOf(V& v, PointFinding& f)
{
    v.number(f.home);
    v.number(f.away);
    v.number(f.quarter);
    v.number(f.down);
    v.real(f.distance);
    v.number(f.clock);
    v.real(f.spot);
    v.number(f.offence);
    v.number(f.kind);
    v.number(f.playClock);
    v.flag(f.runs);
}

template <class V>
void fieldsOf(V& v, PlayClockFinding& f)
{
    v.number(f.ms);
}

template <class V>
void fieldsOf(V& v, SaveFinding& f)
{
    v.text(f.file);
    v.flag(f.written);
}

template <class V>
void fieldsOf(V& v, ShownFinding& f)
{
    v.text(f.path);
    v.flag(f.shown);
}

template <class V>
void fieldsOf(V& v, TextFinding& f)
{
    v.text(f.path);
    v.flag(f.present);
    v.text(f.text);
}

template <class V>
void fieldsOf(V& v, AnswerFinding& f)
{
    v.text(f.screen);
    v.text(f.control);
    v.word(ANSWER_WORDS, "answer of a tap", f.what);
}

template <class V>
void fieldsOf(V& v, BlindTapFinding& f)
{
    v.text(f.screen);
    v.text(f.control);
    v.number(f.x);
    v.number(f.y);
    v.text(f.target);
}

template <class V>
void fieldsOf(V& v, ControlsFinding& f)
{
    v.text(f.screen);
    v.number(f.count);
}

template <class V>
void fieldsOf(V& v, ControlFinding& f)
{
    v.text(f.screen);
    v.text(f.path);
    v.word(SEEN_WORDS, "state of a control", f.seen);
}

template <class V>
void fieldsOf(V& v, SetTextFinding& f)
{
    v.text(f.screen);
    v.text(f.path);
    v.text(f.text);
}

template <class V>
void fieldsOf(V& v, SavesFinding& f)
{
    // Each file takes two fields, its name and a number. With an odd count the last name finds no
    // number, and the whole record is refused.
    v.list(f.files, [](V& each, std::pair<std::string, uint64_t>& file) {
        each.text(file.first);
        each.number(file.second);
    });
}

template <class V>
void fieldsOf(V& v, CutFinding& f)
{
    v.text(f.file);
    v.number(f.from);
    v.number(f.to);
    v.flag(f.done);
}

template <class V>
void fieldsOf(V& v, BlockFinding& f)
{
    v.text(f.file);
    v.flag(f.block);
    v.flag(f.done);
}

template <class V>
void fieldsOf(V& v, UnopenedFinding& f)
{
    v.word(PLACE_WORDS, "place of a file", f.place);
    v.text(f.file);
    v.text(f.mode);
    v.text(f.why);
}

//! Writes the fields of a record, joined by tabs.
class Record
{
public:
    void text(const std::string& t) { add(escaped(t)); }
    template <class T>
    void number(const T& n)
    {
        add(std::to_string(n));
    }
    void flag(bool b) { add(b ? "1" : "0"); }
    // Seventeen significant digits are enough for a double to come back as exactly the same value.
    void real(double d) { add(format("%.17g", d)); }
    // The unnamed parameter is the description the reader puts in its errors; it is taken here
    // only so that one call in fieldsOf suits both classes.
    template <std::size_t N, class E>
    void word(const char* const (&words)[N], const char*, const E& e)
    {
        add(wordOf(words, static_cast<int>(e)));
    }
    void box(const Box& b)
    {
        number(b.left);
        number(b.top);
        number(b.right);
        number(b.bottom);
    }
    void point(const Point& p)
    {
        number(p.x);
        number(p.y);
    }
    // The writer goes by the finding's own flag. The flag is not written: the tail's presence
    // stands for it.
    bool optional(bool present) { return present; }
    template <class T, class Each>
    void list(std::vector<T>& items, Each each)
    {
        for (T& item : items)
            each(*this, item);
    }
    const std::string& textSoFar() const { return m_text; }

private:
    // The tab goes before a field unless nothing is written yet, so an empty first field would
    // lose its separator. RecordOf starts with the RECORD name, after which empty texts keep their
    // places.
    void add(const std::string& field) { m_text += (m_text.empty() ? "" : "\t") + field; }
    std::string m_text;
};

//! Reads the fields of one record in order; the first failure is kept.
class Fields
{
public:
    // Splits at the tabs and keeps empty fields: two tabs in a row give an empty field between
    // them, and an empty line gives one empty field. The fields stay escaped until text() reads
    // them, so a tab inside a text cannot split it.
    explicit Fields(const std::string& line)
    {
        std::size_t from = 0;
        for (;;) {
            const std::size_t tab = line.find('\t', from);
            m_fields.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
            if (tab == std::string::npos)
                break;
            from = tab + 1;
        }
    }
    void text(std::string& out)
    {
        // After an earlier failure take() is false and out stays as it was, which lets fieldsOf
        // run to its end without testing each call.
        if (take() && !unescaped(current(), out))
            fail("an escape other than \\t, \\n or \\\\");
    }
    template <class T>
    void number(T& out)
    {
        static_assert(std::is_integral_v<T>, "a whole number");
        // The limits are those of the field's own type, so the cast below cannot change the value:
        // an int32_t takes -2147483648 to 2147483647, an unsigned type starts at 0. For a 64-bit
        // unsigned type the top is cut to LLONG_MAX, since the number is parsed as a long long.
        constexpr long long low = std::is_signed_v<T> ? static_cast<long long>(std::numeric_limits<T>::min()) : 0;
        constexpr long long high =
            static_cast<unsigned long long>(std::numeric_limits<T>::max()) > static_cast<unsigned long long>(LLONG_MAX)
                ? LLONG_MAX
                : static_cast<long long>(std::numeric_limits<T>::max());
        long long v = 0;
        if (whole(low, high, v))
            out = static_cast<T>(v);
    }
    // Only 0 and 1 are taken; a 2 is refused rather than read as true.
    void flag(bool& out)
    {
        long long v = 0;
        if (whole(0, 1, v))
            out = v != 0;
    }
    void real(double& out)
    {
        if (!take())
            return;
        const std::string& field = current();
        char* end = nullptr;
        // strtod sets errno on a range error but does not clear it on success, so an earlier error
        // would otherwise look like one of this number.
        errno = 0;
        const double v = std::strtod(field.c_str(), &end);
        // The end pointer must have reached the field's end, which refuses "12x". An empty field
        // passes that test and needs its own, and ERANGE refuses values a double cannot hold, such
        // as 1e999.
        if (field.empty() || *end != '\0' || errno == ERANGE)
            fail("'" + cli::shown(field) + "' is no number");
        else
            out = v;
    }
    template <std::size_t N, class E>
    void word(const char* const (&words)[N], const char* what, E& out)
    {
        if (!take())
            return;
        const int index = indexOf(words, current());
        if (index < 0)
            fail("'" + cli::shown(current()) + "' is no " + what);
        else
            out = static_cast<E>(index);
    }
    void box(Box& b)
    {
        number(b.left);
        number(b.top);
        number(b.right);
        number(b.bottom);
    }
    void point(Point& p)
    {
        number(p.x);
        number(p.y);
    }
    //! A tail of fields that may be left out: whether it is there.
    bool optional(bool& present)
    {
        // After an error the tail counts as absent, so its fields are not looked at.
        present = m_error.empty() && m_next < m_fields.size();
        return present;
    }
    //! Items to the end of the record.
    template <class T, class Each>
    void list(std::vector<T>& items, Each each)
    {
        items.clear();
        // The loop ends only when the fields run out or one fails, so `each` must read at least
        // one field per item.
        while (m_error.empty() && m_next < m_fields.size()) {
            items.emplace_back();
            each(*this, items.back());
        }
    }
    //! Every field was read.
    bool done()
    {
        // To be asked last. Fields left over are an error too: a score record with three numbers
        // has one too many, which shows a record of another format.
        if (!m_error.empty())
            return false;
        if (m_next != m_fields.size())
            return fail(std::to_string(m_fields.size() - m_next) + " fields too many");
        return true;
    }
    const std::string& error() const { return m_error; }

private:
    // Valid only after a take() that returned true: m_next then stands one past the field just
    // taken.
    const std::string& current() const { return m_fields[m_next - 1]; }
    bool take()
    {
        if (!m_error.empty())
            return false;
        if (m_next >= m_fields.size())
            return fail("a field missing");
        ++m_next;
        return true;
    }
    bool whole(long long low, long long high, long long& out)
    {
        if (!take())
            return false;
        if (!cli::parseInteger(current().c_str(), low, high, out))
            return fail("'" + cli::shown(current()) + "' is no number from " + std::to_string(low) + " to " +
                        std::to_string(high));
        return true;
    }
    // Returns false in all cases, so that callers can fail and return in one statement. Later
    // failures are mostly consequences of the first and do not replace it.
    bool fail(const std::string& why)
    {
        if (m_error.empty())
            m_error = why;
        return false;
    }

    // The fields as they stand in the line, still escaped, with the record's name as the first.
    std::vector<std::string> m_fields;
    // The index of the next field to take.
    std::size_t m_next = 0;
    // Empty as long as nothing has failed; this is the test the reading calls go by.
    std::string m_error;
};

//! Reads the record's fields after its name as the I-th kind of finding, when
//! that kind's name is `name`.
template <std::size_t I>
bool parseAs(const std::string& name, Fields& fields, Finding& out, bool& known)
{
    using T = std::variant_alternative_t<I, Finding>;
    // `known` does two jobs: it stops the remaining kinds once one has matched, and it tells
    // parseRecord whether a failure lies in the name or in the fields.
    if (known || name != T::RECORD)
        return false;
    known = true;
    T f;
    fieldsOf(fields, f);
    if (!fields.done())
        return false;
    // Set only after the whole record was read, so a half-filled finding never leaves this
    // function.
    out = std::move(f);
    return true;
}

template <std::size_t... I>
bool parseAny(const std::string& name, Fields& fields, Finding& out, bool& known, std::index_sequence<I...>)
{
    // The fold tries the kinds in the variant's order and stops at the first that succeeds. If the
    // matching kind fails, the rest return at once because `known` is set.
    return (parseAs<I>(name, fields, out, known) || ...);
}

bool parseRecord(const std::string& line, Findings& out, std::string& error)
{
    Fields fields(line);
    std::string name;
    fields.text(name);
    bool known = false;
    Finding f;
    // The indices cover all alternatives of Finding, so a new kind is read without a change here.
    // It does need a RECORD name and its fieldsOf and lineOf overloads, or the code does not
    // compile.
    if (parseAny(name, fields, f, known, std::make_index_sequence<std::variant_size_v<Finding>>())) {
        out.records.push_back(std::move(f));
        return true;
    }
    // A known kind reports what was wrong in its fields; otherwise the name itself is the error.
    error = known ? name + " record: " + fields.error() : "'" + cli::shown(name) + "' is no kind of record";
    return false;
}

std::string boxText(const Box& b)
{
    return format("%d %d %d %d", b.left, b.top, b.right, b.bottom);
}

std::string pointText(const Point& p)
{
    return format("%d %d", p.x, p.y);
}

// The lines.

std::string lineOf(const TapFinding& f)
{
    return std::string("tapped ") + wordOf(KIND_WORDS, static_cast<int>(f.kind)) + " " + std::to_string(f.x) + " " +
           std::to_string(f.y) + " in " + f.state + " for " + f.what + ": " + VerdictOf(f);
}

std::string lineOf(const PlacementFinding& f)
{
    const std::string receiver = "receiver " + std::to_string(f.slot);
    switch (f.outcome) {
    case PlacementFinding::Outcome::DrawnNothing:
        return receiver + " drawn nothing";
    case PlacementFinding::Outcome::NoHead:
        return receiver + " without a head";
    case PlacementFinding::Outcome::Measured:
        break;
    }
    // The corner is left out of this line and found only in the record.
    return receiver + " at " + boxText(f.rect) + " drawn " + boxText(f.drawn) + " head " + pointText(f.head) +
           " feet " + pointText(f.feet) + " anchor " + pointText(f.anchor);
}

std::string lineOf(const FollowFinding& f)
{
    return "receiver " + std::to_string(f.slot) + " followed over " + std::to_string(f.frames) + " frames, " +
           std::to_string(f.worst) + " pixels off his move at most, at " + boxText(f.rect) + " head " +
           pointText(f.head);
}

std::string lineOf(const BannerFinding& f)
{
    switch (f.kind) {
    case BannerFinding::Kind::NoText:
        return "banner at frame " + std::to_string(f.frame) + " shows no text";
    case BannerFinding::Kind::TextOutside:
        return "banner at frame " + std::to_string(f.frame) + " shows text outside its pill: glyph " +
               boxText(f.glyph) + ", pill " + boxText(f.pill);
    case BannerFinding::Kind::Shown:
        break;
    }
    return "banner shown on " + std::to_string(f.frames) + " frames: " + f.text;
}

// Puts together what was shown at a snap, for example "3 & goal at opponent's 8, user attacks",
// with the earlier result, the banner and the yards added where there are any.
std::string lineOf(const FiguresFinding& f)
{
    std::string yards;
    // Index 2 is the total and 0 and 1 are its parts: {80, 40, 120} for the user reads "user 120 =
    // 80 + 40". If the yards were not read the loop does not run and the text stays empty.
    for (int side = 0; side < 2 && f.yardsRead; ++side)
        yards += std::string(side == 0 ? ", yards shown: user " : ", other ") + std::to_string(f.yards[side][2]) +
                 " = " + std::to_string(f.yards[side][0]) + " + " + std::to_string(f.yards[side][1]);
    std::string line = "figures at the snap of frame " + std::to_string(f.frame) + ": ";
    // Kinds other than 0 are printed without down, distance and spot, and without the first-down
    // banner.
    if (f.kind != 0)
        return line + "play kind " + std::to_string(f.kind) + ", no spot" +
               (f.resultBefore.empty() ? "" : ", after \"" + f.resultBefore + "\"") + yards;
    // The distance doubles as a code: below 0 means goal to go and 0 means inches, while 7 prints
    // as 7.
    line += std::to_string(f.down) + " & " +
            (f.toGo < 0    ? std::string("goal")
             : f.toGo == 0 ? std::string("inches")
                           : std::to_string(f.toGo)) +
            (f.ownHalf ? " at own " : " at opponent's ") + std::to_string(f.yardLine) + ", " +
            (f.userOffence ? "user" : "computer") + " attacks";
    if (!f.resultBefore.empty())
        line += ", after \"" + f.resultBefore + "\"";
    if (!f.firstDown.empty())
        line += ", banner \"" + f.firstDown + "\"";
    return line + yards;
}

std::string lineOf(const ReplayFinding& f)
{
    return "replay of the " + f.kind + ": " + std::to_string(f.records) + " records, " + std::to_string(f.still) +
           " still, " + std::to_string(f.moved) + " of " + std::to_string(f.frames) + " frames moved";
}

std::string lineOf(const PaintedFinding&)
{
    // An empty line makes Note print nothing; the record is still written.
    return "";
}

std::string lineOf(const StateFinding& f)
{
    return format("state %s at frame %ld", f.name.c_str(), f.frame);
}

std::string lineOf(const SnapFinding& f)
{
    // The positions are rounded to whole numbers for the reader of the line. The record keeps them
    // exactly.
    return format("snap %d at frame %ld in quarter %d, down %d at %.0f (first down at %.0f), %s attacks", f.number,
                  f.frame, f.quarter, f.down, f.scrimmage, f.firstDownAt, f.userAttacks ? "user" : "computer");
}

std::string lineOf(const WhistleFinding& f)
{
    return format("whistle at frame %ld, result %d", f.frame, f.result);
}

std::string lineOf(const SummaryFinding& f)
{
    return format("summary of period %d%s", f.period, f.gameEnd ? ", the game's end" : "");
}

std::string lineOf(const ScoreFinding& f)
{
    return format("score %d-%d", f.home, f.away);
}

std::string lineOf(const ShownPlayClockFinding& f)
{
    return format("shown play clock %d", f.seconds);
}

std::string lineOf(const SoundFinding& f)
{
    return format("sound %d at frame %ld", f.id, f.frame);
}

std::string lineOf(const AudioFinding& f)
{
    return format("audio %ld Hz, %d channels from frame %ld", f.rate, f.channels, f.frame);
}

std::string lineOf(const FinalScoreFinding& f)
{
    // What was shown is kept as text and the match's score as numbers, so a screen that showed
    // something other than a number can still be reported.
    return format("final score %s-%s shown, %d-%d in the match", f.shownHome.c_str(), f.shownAway.c_str(), f.home,
                  f.away);
}

std::string lineOf(const YardsFinding& f)
{
    return format("yards %s = %s + %s, %s = %s + %s", f.left.total.c_str(), f.left.passing.c_str(),
                  f.left.rushing.c_str(), f.right.total.c_str(), f.right.passing.c_str(), f.right.rushing.c_str());
}

std::string lineOf(const KitsFinding& f)
{
    return "kits " + f.home + " and " + f.away;
}

std::string lineOf(const MatchEventFinding& f)
{
    return format("ai event %d", f.code);
}

std::string lineOf(const PocketFinding& f)
{
    return format("quarterback moved %.0f cm in the pocket", f.cm);
}

std::string lineOf(const ShotFinding& f)
{
    const bool failed = f.outcome == ShotFinding::Outcome::Failed;
    // A shot of the walk and a frame of the match are worded differently, and only the walk's says
    // that a shot was not taken.
    if (f.walk)
        return "shot " + f.name +
               (failed                                        ? " failed"
                : f.outcome == ShotFinding::Outcome::NotTaken ? " not taken (no QBXDRIVE_SHOTS)"
                                                              : "");
    std::string line = "frame " + f.name;
    // A negative mode, or a negative icon count below, means there is none to tell and leaves that
    // part out; a count of 0 is printed.
    if (f.cameraMode >= 0)
        line += " in camera mode " + std::to_string(f.cameraMode);
    if (f.icons >= 0)
        line += " with " + std::to_string(f.icons) + " receiver icons";
    return line + (failed ? " failed" : "");
}

std::string lineOf(const ReceiverIconFinding& f)
{
    return "receiver icon " + boxText(f.rect);
}

std::string lineOf(const EndFinding& f)
{
    // A negative frame count leaves only the reason.
    return f.frames < 0 ? f.why : format("%s after %ld frames", f.why.c_str(), f.frames);
}

std::string lineOf(const ScreenFinding& f)
{
    return "screen " + f.name;
}

std::string lineOf(const SettingsFinding& f)
{
    return format("settings difficulty %d quarter %d sound %d vibration %d", f.difficulty, f.quarter, f.sound,
                  f.vibration);
}

std::string lineOf(const SeasonFinding& f)
{
    return format("season at week %d, playoff round %d, champion %d, user's team %d, saved %d", f.week, f.playoffRound,
                  f.champion, f.userTeam, f.saved);
}

std::string lineOf(const DepthFinding& f)
{
    std::string line = "depth";
    for (int32_t roster : f.rosters)
        line += " " + std::to_string(roster);
    return line;
}

std::string lineOf(const WalkTapFinding& f)
{
    return format("tap %s at %d %d", f.action.c_str(), f.x, f.y);
}

std::string lineOf(const PickFinding& f)
{
    return format("pick %s %d of %d, value %d", f.level.c_str(), f.index, f.count, f.value);
}

std::string lineOf(const PointFinding& f)
{
    // %.9g shows at most nine significant digits and no trailing zeros, so a distance of 10 prints
    // as "10".
    return format("point score %d-%d quarter %d down %d distance %.9g clock %d spot %.9g offence %d kind %d play "
                  "clock %d game clock %s",
                  f.home, f.away, f.quarter, f.down, f.distance, f.clock, f.spot, f.offence, f.kind, f.playClock,
                  f.runs ? "runs" : "stands");
}

std::string lineOf(const PlayClockFinding& f)
{
    return format("play clock %d", f.ms);
}

std::string lineOf(const SaveFinding& f)
{
    return "save " + f.file + (f.written ? " written" : " not written");
}

std::string lineOf(const ShownFinding& f)
{
    return "shown " + f.path + (f.shown ? " yes" : " no");
}

std::string lineOf(const TextFinding& f)
{
    // "(none)" tells a text that is not present from one that is there but empty, which prints
    // nothing after the path.
    return "text " + f.path + " " + (f.present ? f.text : "(none)");
}

std::string lineOf(const AnswerFinding& f)
{
    return "answer " + f.screen + " " + f.control + " " + wordOf(ANSWER_WORDS, static_cast<int>(f.what));
}

std::string lineOf(const BlindTapFinding& f)
{
    // The joined string is a temporary that lives until the whole statement ends, so its c_str()
    // stays valid while format runs.
    return format("blind tap %s %s at %d %d: on %s", f.screen.c_str(), f.control.c_str(), f.x, f.y,
                  f.target.empty() ? "no button" : ("the button " + f.target).c_str());
}

std::string lineOf(const ControlsFinding& f)
{
    return format("controls %s %d", f.screen.c_str(), f.count);
}

std::string lineOf(const ControlFinding& f)
{
    // A blank control has its state at the end of the line; the others begin with theirs, as in
    // "greyed", then screen and path.
    if (f.seen == ControlFinding::Seen::Blank)
        return "control " + f.screen + " " + f.path + " blank";
    return std::string(wordOf(SEEN_WORDS, static_cast<int>(f.seen))) + " " + f.screen + " " + f.path;
}

std::string lineOf(const SetTextFinding& f)
{
    // The line shows the text's line breaks as \n (and \r), on one line.
    std::string shown;
    for (char c : f.text)
        shown += c == '\n' ? "\\n" : c == '\r' ? "\\r" : std::string(1, c);
    // Backslashes are not doubled in this form, so it cannot be turned back into the text; the
    // record can.
    return "set " + f.screen + " " + f.path + " " + shown;
}

std::string lineOf(const SavesFinding& f)
{
    std::string line = "saves";
    for (const auto& file : f.files)
        line += " " + file.first + ":" + std::to_string(file.second);
    return line;
}

std::string lineOf(const CutFinding& f)
{
    // %ju expects a uintmax_t, so the casts keep the pattern right whatever the width of the
    // fields.
    return format("cut %s from %ju to %ju bytes%s", f.file.c_str(), static_cast<uintmax_t>(f.from),
                  static_cast<uintmax_t>(f.to), f.done ? "" : " failed");
}

std::string lineOf(const BlockFinding& f)
{
    return std::string(f.block ? "block " : "unblock ") + f.file + (f.done ? "" : " failed");
}

std::string lineOf(const UnopenedFinding& f)
{
    // Indexed by the place, in the order of PLACE_WORDS; for a file elsewhere no folder is named.
    const char* const in[] = {" in the data folder", " in the save folder", ""};
    return "could not open " + f.file + in[static_cast<int>(f.place)] + " (" + f.mode + "): " + f.why;
}

struct FindingsFile
{
    // Null while no findings file is open; Note then only prints.
    std::unique_ptr<cli::OutputFile> output;
    // Set by the first write that fails and kept until the file is closed or dropped, so that
    // CloseFindings can refuse to commit.
    bool failed = false;
};
// Read and changed only with g_lock held.
FindingsFile g_file;
//! Findings come from the main thread and the menus' loaders.
std::mutex g_lock;

// Runs at exit even after CloseFindings, when nothing is left to drop. DropFindings takes g_lock,
// so a thread must not call exit while holding it.
void dropAtExit()
{
    DropFindings();
}

// The caller must hold g_lock; this function does not take it, since a std::mutex cannot be locked
// twice by one thread.
void write(const std::string& record)
{
    if (!g_file.output)
        return;
    const std::string line = record + "\n";
    // After a failure nothing more is written, so no record can follow a gap. The failure is not
    // reported here but by CloseFindings.
    g_file.failed = g_file.failed || !g_file.output->write(line.data(), line.size());
}
} // namespace

std::string VerdictOf(const TapFinding& f)
{
    // Built for all outcomes but used only by those that met a sprite, giving for example "on hud
    // animation 3, labelled".
    const std::string on = "on " + f.sheet + " animation " + std::to_string(f.anim);
    std::string verdict;
    // There is no default, so a compiler that warns about missing enum cases can point out a new
    // outcome here. A value outside the enum would give an empty verdict.
    switch (f.meets) {
    case Meets::Labelled:
        verdict = on + ", labelled";
        break;
    case Meets::NotLabelled:
        verdict = on + ", not labelled";
        break;
    case Meets::NoControl:
        verdict = on + ", no control";
        break;
    case Meets::NothingDrawn:
        verdict = "on nothing drawn";
        break;
    case Meets::OnCard:
        verdict = "on a card";
        break;
    case Meets::NoCard:
        verdict = "on no card";
        break;
    case Meets::Clear:
        verdict = "clear of the controls";
        break;
    case Meets::OnControl:
        verdict = on + ", a control";
        break;
    case Meets::OnButton:
        // For a movie's button the sheet field carries the button's name, and the animation has no
        // part in the text.
        verdict = "on the button " + f.sheet;
        break;
    case Meets::NoButton:
        verdict = "on no button";
        break;
    }
    return verdict;
}

std::string LineOf(const Finding& f)
{
    // The variant's current type picks the lineOf overload at compile time.
    return std::visit([](const auto& finding) { return lineOf(finding); }, f);
}

std::string RecordOf(const Finding& f)
{
    return std::visit(
        [](const auto& finding) {
            using T = std::decay_t<decltype(finding)>;
            // fieldsOf takes its finding by non-const reference because the reader fills it in, so
            // the writer hands it a copy.
            T copy = finding;
            Record r;
            // The name goes first because parseRecord reads it to choose the kind. A score of 14
            // and 7 becomes the name, 14 and 7, joined by tabs.
            r.text(T::RECORD);
            fieldsOf(r, copy);
            return r.textSoFar();
        },
        f);
}

bool ParseFindings(const std::string& text, Findings& out, std::string& error)
{
    // Earlier contents are dropped even if the parse then fails. On false, out holds the records
    // before the bad one, so it is complete only on true.
    out = Findings();
    std::istringstream lines(text);
    std::string line;
    // getline removes only the line feed. A carriage return before it stays in the line and makes
    // the comparison fail.
    if (!std::getline(lines, line) || line != FINDINGS_HEADER) {
        error = std::string("line 1: not a findings file (its first line is not \"") + FINDINGS_HEADER + "\")";
        return false;
    }
    for (long number = 2; std::getline(lines, line); ++number) {
        std::string why;
        if (!parseRecord(line, out, why)) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
    }
    // Every record ends its line: a last one without its line break was cut.
    if (!text.empty() && text.back() != '\n') {
        // getline hands over a last line with or without its break, and a number cut from 140 to
        // 14 still parses, so the loop above cannot notice the loss.
        error = "the last record is cut short (no line break at the end)";
        return false;
    }
    return true;
}

bool ReadFindings(const std::string& path, Findings& out, std::string& error)
{
    std::string whole;
    if (!cli::readInput(path, whole, error))
        return false;
    if (!ParseFindings(whole, out, error)) {
        // A parse error knows only its line, so the path is put in front; an error from readInput
        // is passed on as it is.
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool OpenFindings(const std::string& path, std::string& error)
{
    std::lock_guard<std::mutex> lock(g_lock);
    // An empty path means that no file is wanted and counts as success. If a file is already open
    // it stays, and the new path is ignored.
    if (path.empty() || g_file.output)
        return true;
    g_file.output = std::make_unique<cli::OutputFile>(path);
    if (!g_file.output->open()) {
        // The message is fetched before the reset, which destroys the object that holds it.
        // Without the reset, Note would go on to write to an output that did not open.
        error = g_file.output->error();
        g_file.output.reset();
        return false;
    }
    // A header that cannot be written does not fail this call; it sets the failed flag, and
    // CloseFindings reports it.
    write(FINDINGS_HEADER);
    // If the program exits without CloseFindings, the output is destroyed without a commit.
    std::atexit(dropAtExit);
    return true;
}

void Note(const Finding& f)
{
    // The line is built before the lock is taken, which shortens the time other threads wait.
    const std::string line = LineOf(f);
    // One lock covers both the print and the record, so the lines and the records of several
    // threads come in the same order.
    std::lock_guard<std::mutex> lock(g_lock);
    if (!line.empty())
        std::printf("qbxdrive: %s\n", line.c_str());
    write(RecordOf(f));
}

// With no file open this succeeds and leaves error alone, so it may be called whether or not
// findings were wanted.
bool CloseFindings(std::string& error)
{
    std::lock_guard<std::mutex> lock(g_lock);
    if (!g_file.output)
        return true;
    // After a failed write the commit is not even tried, so a file with records missing is not
    // passed off as complete.
    const bool committed = !g_file.failed && g_file.output->commit();
    // The error has to be read before the reset below destroys the output.
    if (!committed)
        error = g_file.failed ? "a record could not be written" : g_file.output->error();
    // Done after success and failure alike, so that OpenFindings can start a new file.
    g_file.output.reset();
    g_file.failed = false;
    return committed;
}

// Gives the output up without a commit and forgets its failure. It may be called with no file
// open.
void DropFindings()
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_file.output.reset();
    g_file.failed = false;
}

} // namespace drivefindings
