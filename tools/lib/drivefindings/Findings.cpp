#include "Findings.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "lib/toolcli/CommandLine.h"

namespace drivechecks
{

const char* const FINDINGS_HEADER = "qbxdrive findings 1";

namespace
{
const char* const KIND_WORDS[] = {"control", "card", "screen", "movie"};
const char* const MEETS_WORDS[] = {"labelled", "not-labelled", "no-control", "nothing-drawn", "on-card",
                                   "no-card",  "clear",        "on-control", "on-button",     "no-button"};
const char* const OUTCOME_WORDS[] = {"measured", "drawn-nothing", "no-head"};
const char* const BANNER_WORDS[] = {"shown", "no-text", "outside"};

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

std::string escaped(const std::string& text)
{
    std::string out;
    for (char c : text)
        out += c == '\t' ? "\\t" : c == '\n' ? "\\n" : c == '\\' ? "\\\\" : std::string(1, c);
    return out;
}

bool unescaped(const std::string& field, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            out += field[i];
            continue;
        }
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

//! The fields of a record, joined by tabs.
class Record
{
public:
    Record& operator<<(const std::string& text)
    {
        m_text += (m_text.empty() ? "" : "\t") + escaped(text);
        return *this;
    }
    Record& operator<<(const char* text) { return *this << std::string(text); }
    Record& operator<<(long long n) { return *this << std::to_string(n); }
    Record& operator<<(const Box& b) { return *this << b.left << b.top << b.right << b.bottom; }
    Record& operator<<(const Point& p) { return *this << p.x << p.y; }
    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};

std::string boxText(const Box& b)
{
    return std::to_string(b.left) + " " + std::to_string(b.top) + " " + std::to_string(b.right) + " " +
           std::to_string(b.bottom);
}

std::string pointText(const Point& p)
{
    return std::to_string(p.x) + " " + std::to_string(p.y);
}

//! Reads the fields of one record in order; the first failure is kept.
class Fields
{
public:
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
    std::size_t count() const { return m_fields.size(); }
    bool text(std::string& out)
    {
        if (!take())
            return false;
        if (!unescaped(m_fields[m_next - 1], out))
            return fail("an escape other than \\t, \\n or \\\\");
        return true;
    }
    bool number(long long low, long long high, long long& out)
    {
        if (!take())
            return false;
        if (!cli::parseInteger(m_fields[m_next - 1].c_str(), low, high, out))
            return fail("'" + cli::shown(m_fields[m_next - 1]) + "' is no number from " + std::to_string(low) + " to " +
                        std::to_string(high));
        return true;
    }
    template <class T>
    bool number(T& out)
    {
        long long v = 0;
        if (!number(-1000000000LL, 1000000000LL, v))
            return false;
        out = static_cast<T>(v);
        return true;
    }
    bool box(Box& b) { return number(b.left) && number(b.top) && number(b.right) && number(b.bottom); }
    bool point(Point& p) { return number(p.x) && number(p.y); }
    template <std::size_t N>
    bool word(const char* const (&words)[N], const char* what, int& out)
    {
        if (!take())
            return false;
        out = indexOf(words, m_fields[m_next - 1]);
        if (out < 0)
            return fail("'" + cli::shown(m_fields[m_next - 1]) + "' is no " + what);
        return true;
    }
    //! Every field was read.
    bool done()
    {
        if (!m_error.empty())
            return false;
        if (m_next != m_fields.size())
            return fail(std::to_string(m_fields.size() - m_next) + " fields too many");
        return true;
    }
    const std::string& error() const { return m_error; }

private:
    bool take()
    {
        if (!m_error.empty())
            return false;
        if (m_next >= m_fields.size())
            return fail("a field missing");
        ++m_next;
        return true;
    }
    bool fail(const std::string& why)
    {
        if (m_error.empty())
            m_error = why;
        return false;
    }

    std::vector<std::string> m_fields;
    std::size_t m_next = 0;
    std::string m_error;
};

bool parseRecord(const std::string& line, Findings& out, std::string& error)
{
    Fields f(line);
    std::string kind;
    f.text(kind);
    if (kind == "tap") {
        TapFinding t;
        int k = 0, m = 0;
        if (f.word(KIND_WORDS, "kind of tap", k) && f.number(t.x) && f.number(t.y) && f.text(t.state) &&
            f.text(t.what) && f.word(MEETS_WORDS, "verdict of a tap", m) && f.text(t.sheet) && f.number(t.anim) &&
            f.done()) {
            t.kind = static_cast<TapKind>(k);
            t.meets = static_cast<Meets>(m);
            out.taps.push_back(t);
            return true;
        }
    } else if (kind == "placement") {
        PlacementFinding p;
        int o = 0;
        if (f.number(p.slot) && f.word(OUTCOME_WORDS, "outcome of a placement", o) && f.box(p.rect) && f.box(p.drawn) &&
            f.point(p.head) && f.point(p.feet) && f.point(p.anchor) && f.point(p.corner) && f.done()) {
            p.outcome = static_cast<PlacementFinding::Outcome>(o);
            out.placements.push_back(p);
            return true;
        }
    } else if (kind == "banner") {
        BannerFinding b;
        int k = 0;
        if (f.word(BANNER_WORDS, "banner finding", k) && f.number(b.frame)) {
            b.kind = static_cast<BannerFinding::Kind>(k);
            const bool rest = b.kind == BannerFinding::Kind::Shown         ? f.number(b.frames) && f.text(b.text)
                              : b.kind == BannerFinding::Kind::TextOutside ? f.box(b.glyph) && f.box(b.pill)
                                                                           : true;
            if (rest && f.done()) {
                out.banners.push_back(b);
                return true;
            }
        }
    } else if (kind == "figures") {
        FiguresFinding g;
        long long user = 0, own = 0;
        g.yardsRead = f.count() > 11;
        bool yards = true;
        if (f.number(g.frame) && f.number(g.quarter) && f.number(g.kind) && f.number(0, 1, user) && f.number(g.down) &&
            f.number(g.toGo) && f.number(g.yardLine) && f.number(0, 1, own) && f.text(g.resultBefore) &&
            f.text(g.firstDown)) {
            for (int side = 0; side < 2 && g.yardsRead; ++side)
                for (int k = 0; k < 3; ++k)
                    yards = yards && f.number(g.yards[side][k]);
        }
        if (yards && f.done()) {
            g.userOffence = user != 0;
            g.ownHalf = own != 0;
            out.figures.push_back(g);
            return true;
        }
    } else if (kind == "replay") {
        ReplayFinding r;
        if (f.text(r.kind) && f.number(r.records) && f.number(r.still) && f.number(r.frames) && f.number(r.moved) &&
            f.done()) {
            out.replays.push_back(r);
            return true;
        }
    } else if (f.error().empty()) {
        error = "'" + cli::shown(kind) + "' is no kind of record";
        return false;
    }
    f.done();
    error = kind + " record: " + f.error();
    return false;
}

struct FindingsFile
{
    std::unique_ptr<cli::OutputFile> output;
    bool failed = false;
};
FindingsFile g_file;

void dropAtExit()
{
    DropFindings();
}

void write(const std::string& record)
{
    if (!g_file.output)
        return;
    const std::string line = record + "\n";
    g_file.failed = g_file.failed || !g_file.output->write(line.data(), line.size());
}
//! Prints the finding's line and writes its record.
template <class Finding>
void note(const Finding& f)
{
    std::printf("qbxdrive: %s\n", LineOf(f).c_str());
    write(RecordOf(f));
}
} // namespace

std::string VerdictOf(const TapFinding& f)
{
    const std::string on = "on " + f.sheet + " animation " + std::to_string(f.anim);
    std::string verdict;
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
        verdict = "on the button " + f.sheet;
        break;
    case Meets::NoButton:
        verdict = "on no button";
        break;
    }
    return verdict;
}

std::string LineOf(const TapFinding& f)
{
    return std::string("tapped ") + wordOf(KIND_WORDS, static_cast<int>(f.kind)) + " " + std::to_string(f.x) + " " +
           std::to_string(f.y) + " in " + f.state + " for " + f.what + ": " + VerdictOf(f);
}

std::string LineOf(const PlacementFinding& f)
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
    return receiver + " at " + boxText(f.rect) + " drawn " + boxText(f.drawn) + " head " + pointText(f.head) +
           " feet " + pointText(f.feet) + " anchor " + pointText(f.anchor);
}

std::string LineOf(const BannerFinding& f)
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

std::string LineOf(const FiguresFinding& f)
{
    std::string yards;
    for (int side = 0; side < 2 && f.yardsRead; ++side)
        yards += std::string(side == 0 ? ", yards shown: user " : ", other ") + std::to_string(f.yards[side][2]) +
                 " = " + std::to_string(f.yards[side][0]) + " + " + std::to_string(f.yards[side][1]);
    std::string line = "figures at the snap of frame " + std::to_string(f.frame) + ": ";
    if (f.kind != 0)
        return line + "play kind " + std::to_string(f.kind) + ", no spot" +
               (f.resultBefore.empty() ? "" : ", after \"" + f.resultBefore + "\"") + yards;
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

std::string LineOf(const ReplayFinding& f)
{
    return "replay of the " + f.kind + ": " + std::to_string(f.records) + " records, " + std::to_string(f.still) +
           " still, " + std::to_string(f.moved) + " of " + std::to_string(f.frames) + " frames moved";
}

std::string RecordOf(const TapFinding& f)
{
    Record r;
    r << "tap" << wordOf(KIND_WORDS, static_cast<int>(f.kind)) << f.x << f.y << f.state << f.what
      << wordOf(MEETS_WORDS, static_cast<int>(f.meets)) << f.sheet << f.anim;
    return r.text();
}

std::string RecordOf(const PlacementFinding& f)
{
    Record r;
    r << "placement" << f.slot << wordOf(OUTCOME_WORDS, static_cast<int>(f.outcome)) << f.rect << f.drawn << f.head
      << f.feet << f.anchor << f.corner;
    return r.text();
}

std::string RecordOf(const BannerFinding& f)
{
    Record r;
    r << "banner" << wordOf(BANNER_WORDS, static_cast<int>(f.kind)) << f.frame;
    if (f.kind == BannerFinding::Kind::Shown)
        r << f.frames << f.text;
    else if (f.kind == BannerFinding::Kind::TextOutside)
        r << f.glyph << f.pill;
    return r.text();
}

std::string RecordOf(const FiguresFinding& f)
{
    Record r;
    r << "figures" << f.frame << f.quarter << f.kind << (f.userOffence ? 1 : 0) << f.down << f.toGo << f.yardLine
      << (f.ownHalf ? 1 : 0) << f.resultBefore << f.firstDown;
    for (int side = 0; side < 2 && f.yardsRead; ++side)
        for (int k = 0; k < 3; ++k)
            r << f.yards[side][k];
    return r.text();
}

std::string RecordOf(const ReplayFinding& f)
{
    Record r;
    r << "replay" << f.kind << f.records << f.still << f.frames << f.moved;
    return r.text();
}

bool ParseFindings(const std::string& text, Findings& out, std::string& error)
{
    out = Findings();
    std::istringstream lines(text);
    std::string line;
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
        error = "the last record is cut short (no line break at the end)";
        return false;
    }
    return true;
}

bool ReadFindings(const std::string& path, Findings& out, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    std::ostringstream whole;
    whole << in.rdbuf();
    if (!ParseFindings(whole.str(), out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool OpenFindings(const std::string& path, std::string& error)
{
    if (path.empty() || g_file.output)
        return true;
    g_file.output = std::make_unique<cli::OutputFile>(path);
    if (!g_file.output->open()) {
        error = g_file.output->error();
        g_file.output.reset();
        return false;
    }
    write(FINDINGS_HEADER);
    std::atexit(dropAtExit);
    return true;
}

void Note(const TapFinding& f)
{
    note(f);
}

void Note(const PlacementFinding& f)
{
    note(f);
}

void Note(const BannerFinding& f)
{
    note(f);
}

void Note(const ReplayFinding& f)
{
    note(f);
}

void Note(const FiguresFinding& f)
{
    note(f);
}

bool CloseFindings(std::string& error)
{
    if (!g_file.output)
        return true;
    const bool committed = !g_file.failed && g_file.output->commit();
    if (!committed)
        error = g_file.failed ? "a record could not be written" : g_file.output->error();
    g_file.output.reset();
    g_file.failed = false;
    return committed;
}

void DropFindings()
{
    g_file.output.reset();
    g_file.failed = false;
}

} // namespace drivechecks
