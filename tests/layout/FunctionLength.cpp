#include "FunctionLength.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace qbxlayout
{
namespace
{
//! The text with comments, string and character literals and preprocessor
//! lines blanked (newlines kept), so that braces and parentheses are code.
std::string codeOnly(const std::string& s)
{
    std::string out = s;
    const std::size_t n = s.size();
    auto blank = [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to && k < n; ++k)
            if (out[k] != '\n')
                out[k] = ' ';
    };
    bool lineStart = true;
    for (std::size_t i = 0; i < n;) {
        const char c = s[i];
        if (lineStart && c == '#') {
            // A directive, with its continuation lines.
            std::size_t j = i;
            while (j < n && !(s[j] == '\n' && s[j - 1] != '\\'))
                ++j;
            blank(i, j);
            i = j;
            continue;
        }
        if (c != ' ' && c != '\t')
            lineStart = c == '\n';
        if (c == '/' && i + 1 < n && s[i + 1] == '/') {
            const std::size_t j = std::min(s.find('\n', i), n);
            blank(i, j);
            i = j;
        } else if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            const std::size_t j = std::min(s.find("*/", i + 2), n - 2) + 2;
            blank(i, j);
            i = j;
        } else if (c == '"' && i > 0 && s[i - 1] == 'R') {
            const std::size_t open = s.find('(', i);
            const std::string close = ")" + s.substr(i + 1, open == std::string::npos ? 0 : open - i - 1) + "\"";
            const std::size_t end = open == std::string::npos ? n : s.find(close, open);
            const std::size_t j = end == std::string::npos ? n : end + close.size();
            blank(i, j);
            i = j;
        } else if (c == '"' || (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(s[i - 1]))))) {
            // A literal; a quote after a digit is a digit separator.
            std::size_t j = i + 1;
            while (j < n && s[j] != c && s[j] != '\n')
                j += s[j] == '\\' ? 2 : 1;
            blank(i, j + 1);
            i = j + 1;
        } else {
            ++i;
        }
    }
    return out;
}

std::string trimmed(const std::string& s)
{
    const std::size_t a = s.find_first_not_of(" \t\r\n");
    return a == std::string::npos ? "" : s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

//! The head before a brace is a function's: it ends with the parameters'
//! parenthesis and what may follow it.
bool functionHead(const std::string& head)
{
    static const std::regex tail(R"(\)\s*((const|volatile|override|final|noexcept|&|&&)\s*)*(->[^=;]*|:[^;]*)?$)");
    static const std::regex notOne(R"(^(namespace|struct|class|union|enum)\b|=\s*$|\boperator\s*$)");
    const std::string h = trimmed(head);
    return !h.empty() && std::regex_search(h, tail) && !std::regex_search(h, notOne) &&
           h.find('=') == std::string::npos;
}

//! A function's head whose last word names a member in its initialisers:
//! the brace opens that member's value, not the body.
bool initialiserBrace(const std::string& head)
{
    static const std::regex member(R"(\)\s*((const|volatile|override|final|noexcept)\s*)*:.*\b(\w+)$)");
    static const std::regex qualifier(R"(\b(const|volatile|override|final|noexcept)$)");
    const std::string h = trimmed(head);
    return std::regex_search(h, member) && !std::regex_search(h, qualifier);
}

//! The function's name: the last name before its parameters.
std::string functionName(const std::string& head)
{
    std::string h = std::regex_replace(trimmed(head), std::regex(R"(\s+)"), " ");
    // Cut at the parameters' opening parenthesis: the first one at depth 0
    // after the name (a constructor's initialisers come later).
    int depth = 0;
    std::size_t open = std::string::npos;
    for (std::size_t i = 0; i < h.size(); ++i) {
        if (h[i] == '(' && depth++ == 0 && open == std::string::npos)
            open = i;
        else if (h[i] == ')')
            --depth;
        else if (h[i] == '<')
            ++depth;
        else if (h[i] == '>')
            --depth;
    }
    const std::string before = trimmed(h.substr(0, open));
    static const std::regex name(R"(([\w:~]+(operator\S*)?)$)");
    std::smatch m;
    return std::regex_search(before, m, name) ? m[1].str() : before;
}

void scanFile(const fs::path& file, const std::string& rel, std::size_t most, std::vector<std::string>& out)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string code = codeOnly(text.str());
    // The scopes open at a point: true for a function's body (everything in
    // it is the function's), false for a namespace, a class or a table.
    struct Open
    {
        bool function;
        std::size_t firstLine;
        std::string name;
    };
    std::vector<Open> open;
    std::size_t line = 1;
    std::size_t headStart = 0;
    auto inFunction = [&] { return std::any_of(open.begin(), open.end(), [](const Open& o) { return o.function; }); };
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '\n') {
            ++line;
            continue;
        }
        if (inFunction()) {
            if (c == '{')
                open.push_back({false, 0, ""});
            else if (c == '}' && !open.empty()) {
                const Open o = open.back();
                open.pop_back();
                if (o.function && line - o.firstLine + 1 > most)
                    out.push_back(rel + ":" + std::to_string(o.firstLine) + "-" + std::to_string(line) + ": " + o.name +
                                  " is " + std::to_string(line - o.firstLine + 1) + " lines (at most " +
                                  std::to_string(most) + ")");
                if (!inFunction())
                    headStart = i + 1;
            }
            continue;
        }
        if (c == ';' || c == '}') {
            if (c == '}' && !open.empty())
                open.pop_back();
            headStart = i + 1;
        } else if (c == '{') {
            const std::string head = code.substr(headStart, i - headStart);
            const bool function = functionHead(head);
            if (function && initialiserBrace(head)) {
                // "m_a{1}" of a constructor's initialisers: the head goes on.
                int depth = 0;
                for (; i < code.size(); ++i) {
                    line += code[i] == '\n';
                    depth += code[i] == '{' ? 1 : code[i] == '}' ? -1 : 0;
                    if (depth == 0)
                        break;
                }
                continue;
            }
            std::size_t first = line;
            if (function) {
                const std::size_t lead = head.find_first_not_of(" \t\r\n");
                first = line - static_cast<std::size_t>(
                                   std::count(head.begin() + static_cast<std::ptrdiff_t>(lead), head.end(), '\n'));
            }
            open.push_back({function, first, function ? functionName(head) : ""});
            headStart = i + 1;
        } else if (c == ':' && i + 1 < code.size() && code[i + 1] != ':' && (i == 0 || code[i - 1] != ':')) {
            // An access label ends a head ("public:"), a member initialiser list does not.
            const std::string h = trimmed(code.substr(headStart, i - headStart));
            if (h == "public" || h == "private" || h == "protected")
                headStart = i + 1;
        }
    }
}
} // namespace

std::vector<std::string> findLongFunctions(const fs::path& root, const std::string& folder, std::size_t most)
{
    std::vector<std::string> out;
    std::vector<fs::path> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root / folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const std::string ext = it->path().extension().string();
        if (it->is_regular_file(ec) && (ext == ".cpp" || ext == ".h"))
            files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files)
        scanFile(f, f.lexically_relative(root).generic_string(), most, out);
    return out;
}

} // namespace qbxlayout
