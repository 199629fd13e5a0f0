/*
 * Finds bare numbers written where a named code is expected: sound ids, warnings, AI events, play
 * results and tag codes. findCodeLiteralsInTree walks the source folders and gives each file to a
 * Scanner, which works on a blanked copy of the same length, so that offsets still give line
 * numbers. The constructor pairs the brackets and lists the identifiers. run() then collects
 * scopes, switches, aliases and sound helpers from the whole file before it checks tokens and case
 * labels, because a use may stand above the definition it depends on. Findings go through
 * flagValue into Found.
 */
#include "CodeLiterals.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace qbxlayout
{
namespace
{
// Compared with the file name as given to the Scanner, so it has to be relative to the root and
// use forward slashes.
const char* const SOUND_IDS_HEADER = "source/Audio/SoundIds.h";

//! Calls whose first argument is a sound id, whatever they are called on.
const char* const SOUND_CALLS[] = {"playEx",         "PlayEx",    "PlayExVolume", "PlayVoice",
                                   "IsSoundPlaying", "ClipPlays", "PlayMenuSound"};
//! Calls that take a sound id only when made on the sound manager.
const char* const MANAGER_CALLS[] = {"Stop", "Pause", "Resume", "SetVolume", "SetPitch", "setSourcePos"};

bool isIdentChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

std::string trim(const std::string& s)
{
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

//! An integer literal, maybe signed and in parentheses, and nothing else.
bool isLiteral(std::string s)
{
    s = trim(s);
    // Parentheses come off in pairs before the sign: "(-0x1Fu)" becomes "-0x1Fu", then "0x1Fu",
    // which matches. "(1)+(2)" becomes "1)+(2" and does not.
    while (s.size() >= 2 && s.front() == '(' && s.back() == ')')
        s = trim(s.substr(1, s.size() - 2));
    if (!s.empty() && (s[0] == '-' || s[0] == '+'))
        s = trim(s.substr(1));
    static const std::regex LITERAL("^(0[xX][0-9a-fA-F]+|[0-9]+)[uUlL]*$");
    return std::regex_match(s, LITERAL);
}

//! The text with comments and the insides of string and character literals
//! blanked out; line breaks stay where they were.
std::string stripped(const std::string& in)
{
    // The copy keeps its length and line breaks, so a position in it is the same position in the
    // input.
    std::string out = in;
    std::size_t i = 0;
    const std::size_t n = in.size();
    auto blank = [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to && k < n; ++k)
            if (out[k] != '\n')
                out[k] = ' ';
    };
    while (i < n) {
        const char c = in[i];
        if (c == '/' && i + 1 < n && in[i + 1] == '/') {
            std::size_t e = in.find('\n', i);
            if (e == std::string::npos)
                e = n;
            blank(i, e);
            i = e;
        } else if (c == '/' && i + 1 < n && in[i + 1] == '*') {
            std::size_t e = in.find("*/", i + 2);
            e = e == std::string::npos ? n : e + 2;
            blank(i, e);
            i = e;
        } else if (c == '"' || (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(in[i - 1]))))) {
            // A quote after a digit is a digit separator, not a character literal.
            std::size_t k = i + 1;
            // A backslash takes the next character with it, so an escaped quote does not end the
            // literal. A line break does end it, which limits a stray quote to its own line.
            while (k < n && in[k] != c && in[k] != '\n') {
                if (in[k] == '\\')
                    ++k;
                ++k;
            }
            // The quotes themselves stay, so a blanked literal never looks like a number or an
            // empty argument. An escape at the very end can carry k past n, hence the min.
            blank(i + 1, std::min(k, n));
            i = k + 1;
        } else {
            ++i;
        }
    }
    return out;
}

// An identifier or keyword and its offset in the blanked text. Tokens are stored in ascending
// order of Pos, which bodyAfter relies on.
struct Token
{
    std::string Name;
    std::size_t Pos;
};

struct Range
{
    std::size_t Open;  //!< the opening bracket
    std::size_t Close; //!< its partner, or the end of the text
};

// A switch with a braced body; Subject is the trimmed text between its parentheses.
struct Switch
{
    std::string Subject;
    Range Body;
};

//! A function body whose code parameter carries one kind of code.
struct CodeScope
{
    std::string Param;
    std::string Kind;
    Range Body;
};

class Scanner
{
public:
    Scanner(const std::string& file, const std::string& text) : File(file), T(stripped(text))
    {
        // Holds the offset at which each line starts, in ascending order, as the search in lineOf
        // needs.
        LineStarts.push_back(0);
        for (std::size_t i = 0; i < T.size(); ++i)
            if (T[i] == '\n')
                LineStarts.push_back(i + 1);
        // Each bracket gets the offset of its partner, in both directions. One left without a
        // partner keeps npos, so code that jumps through this table has to test for it or use
        // closing().
        Partner.assign(T.size(), std::string::npos);
        std::vector<std::size_t> stack;
        for (std::size_t i = 0; i < T.size(); ++i) {
            const char c = T[i];
            if (c == '(' || c == '[' || c == '{') {
                stack.push_back(i);
            } else if ((c == ')' || c == ']' || c == '}') && !stack.empty()) {
                // The kinds of the two brackets are not compared: a closer pairs with the latest
                // one still open.
                Partner[stack.back()] = i;
                Partner[i] = stack.back();
                stack.pop_back();
            }
        }
        for (std::size_t i = 0; i < T.size();) {
            if (isIdentChar(T[i]) && !std::isdigit(static_cast<unsigned char>(T[i])) &&
                (i == 0 || !isIdentChar(T[i - 1]))) {
                std::size_t e = i;
                while (e < T.size() && isIdentChar(T[e]))
                    ++e;
                Tokens.push_back({T.substr(i, e - i), i});
                i = e;
            } else if (std::isdigit(static_cast<unsigned char>(T[i]))) {
                // A number is swallowed whole with its letters, so the "xFF" of 0xFF does not
                // become a token.
                while (i < T.size() && (isIdentChar(T[i]) || T[i] == '.'))
                    ++i;
            } else {
                ++i;
            }
        }
    }

    std::vector<CodeLiteral> run()
    {
        // Must come first: checkToken and checkCases read the scopes, switches, aliases and helper
        // names gathered here. Everything is appended to members, so one Scanner is meant for one
        // run.
        collectScopes();
        for (std::size_t t = 0; t < Tokens.size(); ++t)
            checkToken(t);
        checkCases();
        std::sort(Found.begin(), Found.end(),
                  [](const CodeLiteral& a, const CodeLiteral& b) { return a.Line < b.Line; });
        return Found;
    }

private:
    std::size_t skipSpace(std::size_t i) const
    {
        while (i < T.size() && std::isspace(static_cast<unsigned char>(T[i])))
            ++i;
        return i;
    }

    std::size_t closing(std::size_t open) const
    {
        // An unclosed bracket reaches to the end of the text, which keeps the ranges built from it
        // valid.
        return Partner[open] == std::string::npos ? T.size() : Partner[open];
    }

    int lineOf(std::size_t pos) const
    {
        return static_cast<int>(std::upper_bound(LineStarts.begin(), LineStarts.end(), pos) - LineStarts.begin());
    }

    //! The top-level comma-separated parts between an opening bracket and its partner.
    std::vector<Range> parts(std::size_t open) const
    {
        std::vector<Range> out;
        const std::size_t end = closing(open);
        std::size_t from = open + 1;
        for (std::size_t i = open + 1; i < end; ++i) {
            const char c = T[i];
            // Jumping to the partner hides the commas of nested brackets: "(a, g(b, c))" has two
            // parts, not three.
            if ((c == '(' || c == '[' || c == '{') && Partner[i] != std::string::npos && Partner[i] < end)
                i = Partner[i];
            else if (c == ',') {
                out.push_back({from, i});
                from = i + 1;
            }
        }
        // Empty brackets give no parts, so callers can test for a missing argument. After a comma
        // the last part is kept even when blank.
        if (!trim(T.substr(from, end - from)).empty() || !out.empty())
            out.push_back({from, end});
        return out;
    }

    //! Where an expression's value comes from: the branches of a ?:, else the whole.
    void valuePositions(Range r, std::vector<Range>& out) const
    {
        int nested = 0;
        std::size_t question = std::string::npos;
        for (std::size_t i = r.Open; i < r.Close; ++i) {
            const char c = T[i];
            if ((c == '(' || c == '[' || c == '{') && Partner[i] != std::string::npos && Partner[i] < r.Close) {
                i = Partner[i];
            } else if (c == '?') {
                if (question == std::string::npos)
                    question = i;
                else
                    ++nested;
            } else if (c == ':' && question != std::string::npos) {
                // Both colons of a "::" are passed over, as neither belongs to a ?:.
                if ((i + 1 < r.Close && T[i + 1] == ':') || (i > r.Open && T[i - 1] == ':')) {
                    continue;
                }
                // Each further '?' claims one ':' before the first '?' gets its own. In "a ? b ? 1
                // : 2 : 3" the first colon belongs to b, so the split comes at the second: "b ? 1
                // : 2" and "3". The recursion then splits the left part, giving 1, 2 and 3.
                if (nested > 0) {
                    --nested;
                    continue;
                }
                valuePositions({question + 1, i}, out);
                valuePositions({i + 1, r.Close}, out);
                return;
            }
        }
        out.push_back(r);
    }

    void flagValue(Range r, const char* kind)
    {
        std::vector<Range> values;
        valuePositions(r, values);
        for (const Range& v : values) {
            const std::string text = T.substr(v.Open, v.Close - v.Open);
            // Names, calls and sums are not literals and pass unreported, so a declaration's "int
            // id" that goes through the same checks as a call does no harm.
            if (isLiteral(text)) {
                // The leading space is skipped so that the line is that of the number, even when
                // it stands below the operator or comma before it.
                std::size_t at = skipSpace(v.Open);
                Found.push_back({File, lineOf(at), kind, trim(text)});
            }
        }
    }

    //! Every literal element of a brace list, nested lists included.
    void flagElements(std::size_t open, const char* kind)
    {
        for (const Range& p : parts(open)) {
            const std::size_t at = skipSpace(p.Open);
            if (at < p.Close && T[at] == '{')
                flagElements(at, kind);
            else
                flagValue(p, kind);
        }
    }

    //! The operand after a comparison or assignment operator ending at `pos`.
    Range operandAfter(std::size_t pos) const
    {
        std::size_t i = pos;
        for (; i < T.size(); ++i) {
            const char c = T[i];
            // Brackets are crossed whole, so the operators inside them do not end the operand; the
            // next branch does the same for "->", whose '>' would.
            if ((c == '(' || c == '[') && Partner[i] != std::string::npos)
                i = Partner[i];
            else if (c == '-' && i + 1 < T.size() && T[i + 1] == '>')
                ++i;
            else if (std::string(";,)]}?:&|=<>").find(c) != std::string::npos)
                break;
        }
        return {pos, i};
    }

    //! The operand before an operator starting at `pos`.
    Range operandBefore(std::size_t pos) const
    {
        std::size_t i = pos;
        while (i > 0) {
            const char c = T[i - 1];
            // `i` is one past the character looked at, so setting it to the opening bracket's
            // offset goes on with the character before that bracket.
            if ((c == ')' || c == ']') && Partner[i - 1] != std::string::npos)
                i = Partner[i - 1];
            else if (c == '>' && i >= 2 && T[i - 2] == '-')
                i -= 2;
            else if (std::string(";,({[}?:&|=<>!").find(c) != std::string::npos)
                break;
            else
                --i;
        }
        return {i, pos};
    }

    //! Compared with (or, for `assign`, given) a bare number at the token.
    void checkOperands(std::size_t tokenPos, std::size_t tokenEnd, const char* kind, bool assign)
    {
        const std::size_t after = skipSpace(tokenEnd);
        // Handles "name == 3" and "name != 3". The branch below takes a single '=' when `assign`
        // is set, and its look at the next character keeps "==" out.
        if (after + 1 < T.size() && (T[after] == '=' || T[after] == '!') && T[after + 1] == '=')
            flagValue(operandAfter(after + 2), kind);
        else if (assign && after < T.size() && T[after] == '=' && (after + 1 >= T.size() || T[after + 1] != '='))
            flagValue(operandAfter(after + 1), kind);
        std::size_t before = tokenPos;
        while (before > 0 && std::isspace(static_cast<unsigned char>(T[before - 1])))
            --before;
        // The mirrored form, "3 == name": `before` is just after the operator, so its left operand
        // ends at before - 2.
        if (before >= 2 && T[before - 1] == '=' && (T[before - 2] == '=' || T[before - 2] == '!'))
            flagValue(operandBefore(before - 2), kind);
    }

    std::string precedingText(std::size_t pos, std::size_t length) const
    {
        // Near the start of the text the piece is simply shorter; the patterns used on it are
        // anchored at its end.
        const std::size_t from = pos > length ? pos - length : 0;
        return T.substr(from, pos - from);
    }

    bool onSoundManager(std::size_t pos) const
    {
        // The arrow must stand right before the call, so "sound()->Stop(3)" counts and
        // "timer->Stop(3)" does not. Names as common as Stop would otherwise give false findings.
        static const std::regex RECEIVER(
            R"((SoundManager::GetInstance\(\s*\)|\bsound\(\s*\)|\bsound|\bm_pSound\w*)\s*->\s*$)");
        return std::regex_search(precedingText(pos, 64), RECEIVER);
    }

    //! The opening brace of the body after a parameter list closing at `close`, or npos.
    std::size_t bodyAfter(std::size_t t, std::size_t close) const
    {
        static const std::set<std::string> QUALIFIERS = {"const", "override", "final", "noexcept"};
        std::size_t body = skipSpace(close + 1);
        // Steps over qualifiers one by one: in "f(int id) const override {" `body` moves from
        // "const" to "override" to the brace. Tokens inside the parameter list lie before `body`
        // and match nothing. A call or a declaration ends at something other than '{' and gives
        // npos, which is how definitions are told apart.
        for (std::size_t u = t + 1; u < Tokens.size() && Tokens[u].Pos <= body; ++u)
            if (Tokens[u].Pos == body && QUALIFIERS.count(Tokens[u].Name))
                body = skipSpace(body + Tokens[u].Name.size());
        return body < T.size() && T[body] == '{' ? body : std::string::npos;
    }

    void collectScopes()
    {
        static const std::regex INT_PARAM(R"(\bint(32_t)?\s+(\w+)\s*$)");
        for (std::size_t t = 0; t < Tokens.size(); ++t) {
            const Token& tok = Tokens[t];
            const char* kind = nullptr;
            bool firstParam = false;
            if (tok.Name == "TryToWarnPlayerOf" || tok.Name == "AddWarning")
                kind = "warning";
            else if (tok.Name == "HandleAIEvent")
                kind = "AI event", firstParam = true;
            const std::size_t open = skipSpace(tok.Pos + tok.Name.size());
            if (kind && open < T.size() && T[open] == '(') {
                const std::size_t body = bodyAfter(t, closing(open));
                const std::vector<Range> ps = parts(open);
                if (body == std::string::npos || ps.empty())
                    continue;
                // The code is the first parameter of HandleAIEvent and the last one of the two
                // warning functions.
                const Range p = firstParam ? ps.front() : ps.back();
                std::smatch m;
                const std::string decl = T.substr(p.Open, p.Close - p.Open);
                // Accepts a plain int or int32_t parameter whose name ends the text; one without a
                // name or with a default value makes no scope.
                if (std::regex_search(decl, m, INT_PARAM))
                    Scopes.push_back({m[2].str(), kind, {body, closing(body)}});
            }
            // A helper of the file that plays its int parameter plays a sound id.
            if (!kind && open < T.size() && T[open] == '(' && !SoundCalls.count(tok.Name)) {
                const std::size_t body = bodyAfter(t, closing(open));
                const std::vector<Range> ps = parts(open);
                std::smatch m;
                if (body != std::string::npos && !ps.empty()) {
                    const std::string decl = T.substr(ps.front().Open, ps.front().Close - ps.front().Open);
                    if (std::regex_search(decl, m, INT_PARAM)) {
                        // The parameter has to be the first argument, passed as it is: for "void
                        // Cheer(int id) { PlayEx(id, 1); }" Cheer joins SoundCalls, and "Cheer(7)"
                        // is then reported anywhere in the file. The pattern lists four fixed
                        // names, so a helper that merely calls another helper is not added.
                        const std::regex plays(R"(\b(playEx|PlayEx|PlayExVolume|PlayVoice)\s*\(\s*)" + m[2].str() +
                                               R"(\s*[,)])");
                        if (std::regex_search(T.substr(body, closing(body) - body), plays))
                            SoundCalls.insert(tok.Name);
                    }
                }
            }
            if (tok.Name == "m_playResult") {
                // A local copy of the result: `x = ...m_playResult;`.
                const std::size_t end = skipSpace(tok.Pos + tok.Name.size());
                if (end < T.size() && T[end] == ';') {
                    // For "int r = p->m_playResult;" the operand reaches back to the '=', and the
                    // identifier before that, "r", becomes an alias. With "==" the character
                    // before is another '=', so no name is found and nothing is added. Aliases
                    // count by name in the whole file.
                    const Range lhs = operandBefore(tok.Pos);
                    if (lhs.Open > 0 && T[lhs.Open - 1] == '=') {
                        std::size_t e = lhs.Open - 1;
                        while (e > 0 && std::isspace(static_cast<unsigned char>(T[e - 1])))
                            --e;
                        std::size_t b = e;
                        while (b > 0 && isIdentChar(T[b - 1]))
                            --b;
                        if (b < e)
                            ResultAliases.insert(T.substr(b, e - b));
                    }
                }
            }
            if (tok.Name == "switch") {
                const std::size_t sOpen = skipSpace(tok.Pos + tok.Name.size());
                if (sOpen < T.size() && T[sOpen] == '(') {
                    const std::size_t sClose = closing(sOpen);
                    const std::size_t body = skipSpace(sClose + 1);
                    if (body < T.size() && T[body] == '{')
                        Switches.push_back({trim(T.substr(sOpen + 1, sClose - sOpen - 1)), {body, closing(body)}});
                }
            }
        }
    }

    const CodeScope* scopeOf(const std::string& name, std::size_t pos) const
    {
        // The first scope that matches both name and position wins; outside its body the same name
        // means nothing.
        for (const CodeScope& s : Scopes)
            if (s.Param == name && pos > s.Body.Open && pos < s.Body.Close)
                return &s;
        return nullptr;
    }

    bool isResult(const std::string& name) const { return name == "m_playResult" || ResultAliases.count(name) > 0; }

    void checkToken(std::size_t t)
    {
        const Token& tok = Tokens[t];
        const std::size_t end = tok.Pos + tok.Name.size();
        const std::size_t open = skipSpace(end);
        const bool call = open < T.size() && T[open] == '(';
        const std::string before = precedingText(tok.Pos, 16);

        if (call) {
            const bool soundCall = SoundCalls.count(tok.Name) > 0;
            const bool managerCall =
                std::find(std::begin(MANAGER_CALLS), std::end(MANAGER_CALLS), tok.Name) != std::end(MANAGER_CALLS) &&
                onSoundManager(tok.Pos);
            const std::vector<Range> args = parts(open);
            // For these calls the id is the first argument, and both branches of a ?: in it are
            // checked.
            if ((soundCall || managerCall) && !args.empty())
                flagValue(args.front(), "sound id");
            if (tok.Name == "SetPhrase" && !args.empty()) {
                const std::size_t brace = skipSpace(args.front().Open);
                if (brace < T.size() && T[brace] == '{')
                    flagElements(brace, "sound id");
            }
            if (tok.Name == "push_back" && std::regex_search(before, std::regex(R"(s_warningList\s*\.\s*$)")) &&
                !args.empty())
                flagValue(args.front(), "warning");
            if (tok.Name == "AddWarning" && !args.empty())
                flagValue(args.front(), "warning");
            if (tok.Name == "TryToWarnPlayerOf" && args.size() >= 2)
                flagValue(args[1], "warning");
            // A constructor's or destructor's own definition, after "::" or "~", is not an object
            // being made and is left out.
            if ((tok.Name == "Raise" && std::regex_search(before, std::regex(R"(\bEvAI\s*::\s*$)"))) ||
                (tok.Name == "EvAI" && !std::regex_search(before, std::regex(R"((::|~)\s*$)")))) {
                if (!args.empty())
                    flagValue(args.front(), "AI event");
            }
            if (tok.Name == "register_tag_loader" && !args.empty())
                flagValue(args.front(), "tag code");
        }

        // The header that defines the ids has to give them numbers, so this one check is skipped
        // there; the others still apply.
        if (File != SOUND_IDS_HEADER)
            checkSoundDefinitions(tok, end);

        if (isResult(tok.Name))
            checkOperands(tok.Pos, end, "play result", tok.Name == "m_playResult");
        if (tok.Name == "tag_type")
            checkOperands(tok.Pos, end, "tag code", false);
        if (const CodeScope* s = scopeOf(tok.Name, tok.Pos))
            checkOperands(tok.Pos, end, s->Kind.c_str(), false);
    }

    //! Sound ids given a number outside their header: a table named after
    //! sounds, or a SOUND/MUSIC constant.
    void checkSoundDefinitions(const Token& tok, std::size_t end)
    {
        static const std::regex TABLE_NAME("sound|music|voice|clips|cheer|crowd", std::regex::icase);
        static const std::regex CONSTANT_NAME("^([A-Z0-9_]*_)?(SOUND|MUSIC)S?(_[A-Z0-9_]*)?$");
        static const std::regex NOT_AN_ID("FLAG|CATEGORY|DELAY|_MS$|_TIME$|_COUNT$");
        std::size_t i = skipSpace(end);
        bool indexed = false;
        // Passes over the index brackets, of which a table may have several, to reach the '='.
        while (i < T.size() && T[i] == '[') {
            indexed = true;
            i = skipSpace(closing(i) + 1);
        }
        if (i >= T.size() || T[i] != '=' || (i + 1 < T.size() && T[i + 1] == '='))
            return;
        const std::size_t value = skipSpace(i + 1);
        // A table needs both an index and a brace list: "crowdClips[2] = {3, 4}" reports 3 and 4.
        // A constant needs the whole name to match: "MENU_MUSIC = 5" is reported, while
        // "SOUND_DELAY = 5" is held back by NOT_AN_ID and "SOUNDTRACK = 5" does not match.
        if (indexed && value < T.size() && T[value] == '{' && std::regex_search(tok.Name, TABLE_NAME))
            flagElements(value, "sound id");
        else if (!indexed && std::regex_match(tok.Name, CONSTANT_NAME) && !std::regex_search(tok.Name, NOT_AN_ID))
            flagValue(operandAfter(i + 1), "sound id");
    }

    void checkCases()
    {
        for (const Token& tok : Tokens) {
            if (tok.Name != "case")
                continue;
            std::size_t colon = tok.Pos + tok.Name.size();
            // Looks for the single colon that ends the label and steps over "::" in pairs, so
            // "case A::B:" ends at the last colon. One inside a character literal has been blanked
            // already.
            while (colon < T.size() && (T[colon] != ':' || (colon + 1 < T.size() && T[colon + 1] == ':'))) {
                if (T[colon] == ':')
                    ++colon;
                ++colon;
            }
            const Range label{tok.Pos + tok.Name.size(), colon};
            if (!isLiteral(T.substr(label.Open, label.Close - label.Open)))
                continue;
            const Switch* inner = nullptr;
            // Among the switches around the label, the one whose body opens last is the innermost,
            // and that is the one the label belongs to.
            for (const Switch& s : Switches)
                if (tok.Pos > s.Body.Open && tok.Pos < s.Body.Close && (!inner || s.Body.Open > inner->Body.Open))
                    inner = &s;
            if (!inner)
                continue;
            const char* kind = nullptr;
            // The subject must be exactly the parameter's name for a scope to apply. For play
            // results it is enough that the text contains m_playResult, as in "p->m_playResult".
            if (const CodeScope* scope = scopeOf(inner->Subject, tok.Pos))
                kind = scope->Kind.c_str();
            else if (inner->Subject.find("m_playResult") != std::string::npos || ResultAliases.count(inner->Subject))
                kind = "play result";
            if (kind)
                flagValue(label, kind);
        }
    }

    std::string File;
    std::string T;
    std::vector<std::size_t> LineStarts;
    std::vector<std::size_t> Partner;
    std::vector<Token> Tokens;
    std::vector<CodeScope> Scopes;
    std::vector<Switch> Switches;
    std::set<std::string> ResultAliases;
    // Starts with the fixed names and grows in collectScopes with the file's own helpers, so it
    // differs from file to file.
    std::set<std::string> SoundCalls{std::begin(SOUND_CALLS), std::end(SOUND_CALLS)};
    std::vector<CodeLiteral> Found;
};
} // namespace

std::vector<CodeLiteral> findCodeLiterals(const std::string& file, const std::string& text)
{
    return Scanner(file, text).run();
}

std::vector<CodeLiteral> findCodeLiteralsInTree(const fs::path& root)
{
    static const char* const EXTENSIONS[] = {".h", ".hpp", ".inl", ".cpp", ".cc"};
    std::vector<std::string> files;
    for (const char* area : {"source", "tools", "tests", "bench"}) {
        const fs::path dir = root / area;
        // A tree without one of these folders is accepted; the folder adds no files.
        if (!fs::is_directory(dir))
            continue;
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir)) {
            const std::string ext = e.path().extension().string();
            if (e.is_regular_file() &&
                std::find(std::begin(EXTENSIONS), std::end(EXTENSIONS), ext) != std::end(EXTENSIONS))
                files.push_back(fs::relative(e.path(), root).generic_string());
        }
    }
    // Directory iteration has no fixed order, so sorting is what makes the result the same on each
    // run and machine.
    std::sort(files.begin(), files.end());
    std::vector<CodeLiteral> out;
    for (const std::string& f : files) {
        std::ifstream in(root / f, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const std::vector<CodeLiteral> found = findCodeLiterals(f, text.str());
        out.insert(out.end(), found.begin(), found.end());
    }
    return out;
}

std::string describe(const CodeLiteral& c)
{
    // Gives, for example, "source/X.cpp:12: bare sound id 5".
    return c.File + ":" + std::to_string(c.Line) + ": bare " + c.Kind + " " + c.Text;
}

} // namespace qbxlayout
