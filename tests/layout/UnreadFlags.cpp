#include "UnreadFlags.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <utility>

namespace fs = std::filesystem;

namespace qbxlayout
{
namespace
{
const char* const MANAGER = "source/match/GameplayManager.h";

bool nameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool blank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string wholeFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream whole;
    whole << in.rdbuf();
    return whole.str();
}

struct SourceFile
{
    std::string rel;
    std::string text;
};

//! The flags a "bool ...;" statement of the header declares ("bool m_a,
//! m_b = true, m_c[2] = {true, true};" declares all three), and the spans of
//! those statements, in which a mention is no read.
void declaredFlags(const std::string& header, std::vector<std::string>& flags,
                   std::vector<std::pair<size_t, size_t>>& spans)
{
    const std::regex statement(R"(\n[ \t]*bool[ \t]+(m_\w+[^;]*);)");
    for (std::sregex_iterator it(header.begin(), header.end(), statement), end; it != end; ++it) {
        const std::string list = (*it)[1];
        spans.emplace_back(static_cast<size_t>(it->position(0)), static_cast<size_t>(it->position(0) + it->length(0)));
        // The pieces between commas outside brackets, braces and parentheses.
        int depth = 0;
        size_t piece = 0;
        for (size_t i = 0; i <= list.size(); ++i) {
            const char c = i < list.size() ? list[i] : ',';
            if (c == '(' || c == '[' || c == '{')
                ++depth;
            else if (c == ')' || c == ']' || c == '}')
                --depth;
            if (c != ',' || depth != 0)
                continue;
            size_t a = piece;
            while (a < i && blank(list[a]))
                ++a;
            size_t b = a;
            while (b < i && nameChar(list[b]))
                ++b;
            const std::string name = list.substr(a, b - a);
            if (name.rfind("m_", 0) == 0)
                flags.push_back(name);
            piece = i + 1;
        }
    }
}

//! The names the game gives the match manager: whatever is declared as a
//! pointer or reference to it (a variable, a parameter, a member, a function
//! returning it: "GameplayManager* g", "const GameplayManager& gm()").
std::set<std::string> managerNames(const std::vector<SourceFile>& files)
{
    static const std::string CLASS = "GameplayManager";
    std::set<std::string> names;
    for (const SourceFile& f : files) {
        const std::string& t = f.text;
        for (size_t at = t.find(CLASS); at != std::string::npos; at = t.find(CLASS, at + CLASS.size())) {
            size_t p = at + CLASS.size();
            if ((at > 0 && nameChar(t[at - 1])) || (p < t.size() && nameChar(t[p])))
                continue;
            const auto skipBlanks = [&]() {
                while (p < t.size() && blank(t[p]))
                    ++p;
            };
            const auto skipConst = [&]() {
                skipBlanks();
                if (t.compare(p, 5, "const") == 0 && p + 5 < t.size() && !nameChar(t[p + 5]))
                    p += 5;
                skipBlanks();
            };
            skipConst();
            const size_t marks = p;
            while (p < t.size() && (t[p] == '*' || t[p] == '&'))
                ++p;
            if (p == marks)
                continue;
            skipConst();
            const size_t start = p;
            while (p < t.size() && nameChar(t[p]))
                ++p;
            if (p > start && t.compare(start, p - start, "operator") != 0)
                names.insert(t.substr(start, p - start));
        }
    }
    return names;
}

//! The manager's own files: its header, and every file that defines a
//! member of it (a line at the left margin naming "GameplayManager::").
bool ownFile(const SourceFile& f)
{
    if (f.rel == MANAGER)
        return true;
    for (size_t line = 0; line < f.text.size();) {
        const size_t end = std::min(f.text.find('\n', line), f.text.size());
        const char first = f.text[line];
        if (!blank(first) && first != '/' && first != '#' && first != '*' &&
            f.text.substr(line, end - line).find("GameplayManager::") != std::string::npos)
            return true;
        line = end + 1;
    }
    return false;
}

//! The object a member access at `at` goes through ("g" of "g->m_x", "gm" of
//! "gm()->m_x", "GetInstance" of "GameplayManager::GetInstance()->m_x"),
//! with whether it is qualified by "GameplayManager::"; empty when the
//! mention is no member access.
std::string accessedThrough(const std::string& text, size_t at, bool& viaClass)
{
    viaClass = false;
    size_t p = at;
    while (p > 0 && blank(text[p - 1]))
        --p;
    if (p >= 2 && text.compare(p - 2, 2, "->") == 0)
        p -= 2;
    else if (p >= 1 && text[p - 1] == '.')
        p -= 1;
    else
        return std::string();
    while (p > 0 && blank(text[p - 1]))
        --p;
    // A call: the name before its parentheses.
    if (p > 0 && text[p - 1] == ')') {
        int depth = 0;
        while (p > 0) {
            const char c = text[--p];
            if (c == ')')
                ++depth;
            else if (c == '(' && --depth == 0)
                break;
        }
        while (p > 0 && blank(text[p - 1]))
            --p;
    }
    size_t start = p;
    while (start > 0 && nameChar(text[start - 1]))
        --start;
    const std::string name = text.substr(start, p - start);
    viaClass = start >= 17 && text.compare(start - 17, 17, "GameplayManager::") == 0;
    return name;
}
} // namespace

std::vector<std::string> findUnreadFlags(const fs::path& root)
{
    std::vector<std::string> out;
    const std::string header = wholeFile(root / MANAGER);
    std::vector<std::string> flags;
    std::vector<std::pair<size_t, size_t>> declarations;
    declaredFlags(header, flags, declarations);
    if (flags.empty())
        return out;

    std::vector<SourceFile> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root / "source", ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const std::string ext = it->path().extension().string();
        if (it->is_regular_file(ec) && (ext == ".cpp" || ext == ".h"))
            files.push_back({fs::relative(it->path(), root).generic_string(), wholeFile(it->path())});
    }
    std::sort(files.begin(), files.end(), [](const SourceFile& a, const SourceFile& b) { return a.rel < b.rel; });
    const std::set<std::string> names = managerNames(files);
    std::vector<bool> own;
    for (const SourceFile& f : files)
        own.push_back(ownFile(f));

    const std::regex declared(R"(\bbool[ \t]+$)");
    for (const std::string& flag : flags) {
        // A mention reads the flag when it is the manager's member (through
        // a name of the manager, or unqualified or through "this" in the
        // manager's own files) and is not in a comment, not a declaration,
        // not a constructor's "m_flag(...)" and not a plain store
        // ("m_flag = ", "m_flag[i] = ", but not "==").
        const std::regex store("^" + flag + R"((\[[^\]]*\])?[ \t]*=[^=])");
        const std::regex initialised("^" + flag + R"([ \t]*[({])");
        bool read = false;
        for (size_t i = 0; i < files.size() && !read; ++i) {
            const std::string& text = files[i].text;
            for (size_t at = text.find(flag); at != std::string::npos && !read;
                 at = text.find(flag, at + flag.size())) {
                const size_t past = at + flag.size();
                if ((at > 0 && nameChar(text[at - 1])) || (past < text.size() && nameChar(text[past])))
                    continue;
                if (files[i].rel == MANAGER &&
                    std::any_of(declarations.begin(), declarations.end(),
                                [at](const std::pair<size_t, size_t>& s) { return at >= s.first && at < s.second; }))
                    continue;
                const size_t lineStart = text.rfind('\n', at) + 1;
                const std::string before = text.substr(lineStart, at - lineStart);
                const std::string after = text.substr(at, text.find('\n', at) - at);
                if (before.find("//") != std::string::npos || std::regex_search(before, declared) ||
                    std::regex_search(after, store) || std::regex_search(after, initialised))
                    continue;
                bool viaClass = false;
                const std::string through = accessedThrough(text, at, viaClass);
                if (through.empty())
                    read = own[i];
                else if (through == "this")
                    read = own[i];
                else
                    read = names.count(through) > 0 || (through == "GetInstance" && viaClass);
            }
        }
        if (!read)
            out.push_back(flag + " (" + MANAGER + "): no code of the game reads it; drop it, or give it its reader");
    }
    return out;
}

} // namespace qbxlayout
