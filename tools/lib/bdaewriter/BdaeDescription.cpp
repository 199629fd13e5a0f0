/*
 * Turns the text of a scene description into a tree of values, and quotes strings so that they can
 * be read back. Parsing is one pass by recursive descent: the first character of a value picks its
 * reader, and records and lists call back for what they contain. All readers share one position,
 * line counter and nesting depth. The first error stops the whole pass and comes back with its
 * line number. Numbers are kept as they were spelled, not converted here.
 */
#include "BdaeDescription.h"

#include <cctype>
#include <cstdio>

namespace bdae
{

// Searches from the front, so fields keep the order they were written in. The pointer leads into
// the fields vector and is good only until a field is added.
const Value* Value::field(const std::string& name) const
{
    for (const auto& f : fields)
        if (f.first == name)
            return &f.second;
    return nullptr;
}

namespace
{

// Good for one run, as position, line and depth are not reset. It keeps a reference to the source,
// which must outlive it.
class Parser
{
public:
    explicit Parser(const std::string& s) : S(s) {}

    // The outermost value must be a record. On failure root may hold the part read so far; on
    // success error is left untouched.
    bool run(Value& root, std::string& error)
    {
        skip();
        if (!record(root)) {
            error = Error;
            return false;
        }
        skip();
        // One record makes a whole description: "{} {}" fails here at the second brace.
        if (Pos != S.size()) {
            error = where() + "text after the description";
            return false;
        }
        return true;
    }

private:
    std::string where() const { return "line " + std::to_string(Line) + ": "; }

    // Keeps only the first message, which comes from the place where reading went wrong. It
    // returns false every time so that a reader can end with "return fail(...)".
    bool fail(const std::string& why)
    {
        if (Error.empty())
            Error = where() + why;
        return false;
    }

    void skip()
    {
        while (Pos < S.size()) {
            const char c = S[Pos];
            if (c == '#') {
                // Stops on the line end without taking it, so the next turn of the outer loop
                // counts the line.
                while (Pos < S.size() && S[Pos] != '\n')
                    ++Pos;
            } else if (std::isspace(static_cast<unsigned char>(c))) {
                if (c == '\n')
                    ++Line;
                ++Pos;
            } else {
                return;
            }
        }
    }

    // Signs and the dot belong to a word, so "-1.5e+3" is read in one piece. Commas and colons do
    // not: "a: 1" fails with "unexpected ':'". The cast is needed because isalnum is undefined for
    // negative char values.
    static bool isWordChar(char c)
    {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '-' || c == '+';
    }

    // May return an empty string without moving on; both callers treat that as an error, so no
    // loop can stand still on it.
    std::string word()
    {
        const size_t start = Pos;
        while (Pos < S.size() && isWordChar(S[Pos]))
            ++Pos;
        return S.substr(start, Pos - start);
    }

    //! Records and lists are read by recursion: a limit on their nesting
    //! keeps a hostile description from running out of stack. It lies well
    //! past what the dump prints (256 levels).
    static constexpr int MAX_NESTING = 1024;

    //! Enters one level of nesting; false past the limit.
    bool deeper()
    {
        // Level 1024 still passes and 1025 fails. The count goes down only at a closing bracket,
        // which is enough because a failure ends the whole parse.
        if (++Depth <= MAX_NESTING)
            return true;
        return fail("records and lists nested deeper than " + std::to_string(MAX_NESTING) + " levels");
    }

    bool record(Value& v)
    {
        v.kind = Value::Record;
        v.line = Line;
        // value() has already seen the brace, but run() calls in without looking, so it is tested
        // here.
        if (Pos >= S.size() || S[Pos] != '{')
            return fail("'{' expected");
        ++Pos;
        if (!deeper())
            return false;
        for (;;) {
            skip();
            if (Pos >= S.size())
                return fail("'}' missing");
            if (S[Pos] == '}') {
                ++Pos;
                --Depth;
                return true;
            }
            const std::string name = word();
            // A word may start with a digit or a sign, a field name may not: "1a" is refused.
            if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_'))
                return fail("field name expected");
            // Tested before the value is skipped to, so the message has the line of the repeated
            // name.
            if (v.field(name))
                return fail("field '" + name + "' given twice");
            skip();
            Value item;
            if (!value(item))
                return false;
            v.fields.emplace_back(name, std::move(item));
        }
    }

    // Called only with '[' at the position, so that character is passed over unchecked. Items need
    // no separator but white space, "[1 2 3]", and may differ in kind.
    bool list(Value& v)
    {
        v.kind = Value::List;
        v.line = Line;
        ++Pos;
        if (!deeper())
            return false;
        for (;;) {
            skip();
            if (Pos >= S.size())
                return fail("']' missing");
            if (S[Pos] == ']') {
                ++Pos;
                --Depth;
                return true;
            }
            Value item;
            if (!value(item))
                return false;
            v.items.push_back(std::move(item));
        }
    }

    bool text(Value& v)
    {
        v.kind = Value::Text;
        v.line = Line;
        ++Pos;
        while (Pos < S.size() && S[Pos] != '"') {
            char c = S[Pos++];
            // The line counter has not moved yet, so the message names the line on which the text
            // was opened. A line end inside a text has to be written as \n.
            if (c == '\n')
                return fail("text runs past the end of the line");
            if (c == '\\') {
                // A backslash as the very last character leaves the loop, and the test below
                // reports the text as not closed.
                if (Pos >= S.size())
                    break;
                const char e = S[Pos++];
                switch (e) {
                case 'n':
                    c = '\n';
                    break;
                case 't':
                    c = '\t';
                    break;
                case '"':
                case '\\':
                    c = e;
                    break;
                case 'x': {
                    // The length is tested first, so both digits can be read. Exactly two are
                    // taken: "\x414" gives 'A' followed by '4'. With both known to be hex digits,
                    // stoi cannot throw.
                    if (Pos + 2 > S.size() || !std::isxdigit(static_cast<unsigned char>(S[Pos])) ||
                        !std::isxdigit(static_cast<unsigned char>(S[Pos + 1])))
                        return fail("\\x needs two hex digits");
                    c = static_cast<char>(std::stoi(S.substr(Pos, 2), nullptr, 16));
                    Pos += 2;
                    break;
                }
                default:
                    return fail(std::string("unknown escape \\") + e);
                }
            }
            v.text.push_back(c);
        }
        if (Pos >= S.size())
            return fail("text not closed");
        ++Pos;
        return true;
    }

    bool value(Value& v)
    {
        if (Pos >= S.size())
            return fail("value expected");
        const char c = S[Pos];
        if (c == '{')
            return record(v);
        if (c == '[')
            return list(v);
        if (c == '"')
            return text(v);
        v.line = Line;
        const std::string w = word();
        if (w.empty())
            return fail(std::string("unexpected '") + c + "'");
        if (w == "null") {
            v.kind = Value::Null;
            return true;
        }
        // Any word other than null lands here with its spelling kept, and nothing tests that it is
        // numeric: "abc" becomes a Number with the text "abc".
        v.kind = Value::Number;
        v.text = w;
        return true;
    }

    const std::string& S;
    size_t Pos = 0;
    int Line = 1;
    int Depth = 0;
    std::string Error;
};

} // namespace

bool parseDescription(const std::string& source, Value& root, std::string& error)
{
    // The readers only append, so fields left from an earlier parse would stay and be reported as
    // given twice.
    root = Value();
    return Parser(source).run(root, error);
}

// Counterpart of the parser's text(): what it writes reads back to the same bytes. The result is
// printable ASCII on a single line, whatever the input holds.
std::string quoteText(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (u < 0x20 || u >= 0x7f) {
            // Room for the backslash, the x, two digits and the closing zero. Taking the byte as
            // unsigned keeps it to two digits: 0xe9 gives \xe9, where a negative char would widen
            // to eight.
            char hex[5];
            std::snprintf(hex, sizeof(hex), "\\x%02x", u);
            out += hex;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

} // namespace bdae
