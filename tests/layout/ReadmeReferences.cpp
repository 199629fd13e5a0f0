#include "ReadmeReferences.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace qbxlayout
{
namespace
{
std::string readText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool isNameChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

//! The QBX_ and QBXDRIVE_ names of a text; with `quoted`, only those that
//! stand alone in a string literal.
void collectVariables(const std::string& text, std::set<std::string>& names, bool quoted = false)
{
    for (size_t at = text.find("QBX"); at != std::string::npos; at = text.find("QBX", at + 1)) {
        if (at > 0 && isNameChar(text[at - 1]))
            continue;
        size_t end = at;
        while (end < text.size() && isNameChar(text[end]))
            ++end;
        const std::string name = text.substr(at, end - at);
        if (name.rfind("QBX_", 0) != 0 && name.rfind("QBXDRIVE_", 0) != 0)
            continue;
        if (name.back() == '_')
            continue;
        if (quoted && (at == 0 || text[at - 1] != '"' || end >= text.size() || text[end] != '"'))
            continue;
        names.insert(name);
    }
}

void forEachFile(const fs::path& dir, const std::function<void(const fs::path&)>& visit)
{
    std::error_code ec;
    if (!fs::is_directory(dir, ec))
        return;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file(ec))
            visit(it->path());
}

std::vector<std::string> matches(const std::string& text, const std::regex& pattern, int group = 1)
{
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
        found.push_back((*it)[group].str());
    return found;
}

//! The texts between backticks.
std::vector<std::string> quotedSpans(const std::string& text)
{
    std::vector<std::string> spans;
    for (size_t open = text.find('`'); open != std::string::npos;) {
        const size_t close = text.find('`', open + 1);
        if (close == std::string::npos)
            break;
        spans.push_back(text.substr(open + 1, close - open - 1));
        open = text.find('`', close + 1);
    }
    return spans;
}

//! Whether the text holds `name` where no further name character follows it
//! (a name ending in '/' is whole by itself) and, unless `inPath`, none or no
//! folder stands before it.
bool namesWhole(const std::string& text, const std::string& name, bool inPath = false)
{
    auto part = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; };
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
        const size_t end = at + name.size();
        const bool before = at > 0 && (part(text[at - 1]) || (!inPath && (text[at - 1] == '/' || text[at - 1] == '.')));
        const bool after = name.back() != '/' && end < text.size() && part(text[end]);
        if (!before && !after)
            return true;
    }
    return false;
}

bool pathExists(const fs::path& root, std::string path)
{
    while (!path.empty() && path.back() == '/')
        path.pop_back();
    const size_t star = path.find('*');
    if (star == std::string::npos)
        return fs::exists(root / path);
    // A name with a star: some file of the folder starts with what comes before it.
    const fs::path prefix = root / path.substr(0, star);
    const std::string start = prefix.filename().string();
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(prefix.parent_path(), ec))
        if (e.path().filename().string().rfind(start, 0) == 0)
            return true;
    return false;
}
} // namespace

std::vector<std::string> checkReadmeReferences(const fs::path& root)
{
    std::vector<std::string> faults;
    std::string readme = readText(root / "README.md");
    if (readme.empty())
        return {"README.md is missing or empty"};
    // The pages of docs/ are the README's own reference: what they name
    // counts as named, and is checked the same way.
    std::error_code docsError;
    std::vector<fs::path> pages;
    for (const auto& e : fs::directory_iterator(root / "docs", docsError))
        if (e.path().extension() == ".md")
            pages.push_back(e.path());
    std::sort(pages.begin(), pages.end());
    for (const fs::path& page : pages)
        readme += "\n" + readText(page);

    // Scripts, both ways.
    std::set<std::string> namedScripts;
    for (std::string name : matches(readme, std::regex(R"(scripts/([A-Za-z0-9_.-]+))"))) {
        while (!name.empty() && name.back() == '.')
            name.pop_back();
        namedScripts.insert(name);
        if (!fs::is_regular_file(root / "scripts" / name))
            faults.push_back("README names scripts/" + name + ", which does not exist");
    }
    // The helpers the scripts source or read count as much as the scripts.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(root / "scripts", ec)) {
        const std::string name = e.path().filename().string();
        if (e.is_regular_file() && name[0] != '.' && !namedScripts.count(name))
            faults.push_back("scripts/" + name + " is not named in README");
    }

    // Programs of the tools, and the tools' folders.
    const std::regex toolProgram(R"(build/tools/([a-z0-9_]+)/([a-z0-9_]+))");
    for (auto it = std::sregex_iterator(readme.begin(), readme.end(), toolProgram); it != std::sregex_iterator();
         ++it) {
        const std::string dir = (*it)[1].str(), program = (*it)[2].str();
        const std::string cmake = readText(root / "tools" / dir / "CMakeLists.txt");
        if (cmake.find("add_executable(" + program + " ") == std::string::npos &&
            cmake.find("OUTPUT_NAME " + program + ")") == std::string::npos)
            faults.push_back("README names build/tools/" + dir + "/" + program + ", which tools/" + dir +
                             " does not build");
    }
    for (const auto& e : fs::directory_iterator(root / "tools", ec)) {
        const std::string name = e.path().filename().string();
        if (e.is_directory() && readme.find("`" + name + "`") == std::string::npos &&
            !namesWhole(readme, "tools/" + name, true))
            faults.push_back("tools/" + name + " is not named in README");
    }
    // The libraries the tools share, each by its folder.
    for (const auto& e : fs::directory_iterator(root / "tools" / "lib", ec)) {
        const std::string name = e.path().filename().string();
        if (e.is_directory() && readme.find("`" + name + "`") == std::string::npos &&
            !namesWhole(readme, "tools/lib/" + name, true))
            faults.push_back("tools/lib/" + name + " is not named in README");
    }

    // Benchmark programs and test programs named by their built paths.
    for (const std::string& program : matches(readme, std::regex(R"(build/bench/([A-Za-z0-9_]+))")))
        if (!fs::is_regular_file(root / "bench" / (program + ".cpp")))
            faults.push_back("README names build/bench/" + program + ", which no file of bench/ makes");

    // Suites: one per folder of tests/ that holds test files.
    std::set<std::string> suites;
    forEachFile(root / "tests", [&](const fs::path& file) {
        if (file.extension() != ".cpp")
            return;
        const std::string rel = fs::relative(file.parent_path(), root / "tests").generic_string();
        if (rel == "data" || rel.rfind("data/", 0) == 0 || rel == "support" || rel.rfind("support/", 0) == 0)
            return;
        std::string name = rel;
        for (char& c : name)
            if (c == '/')
                c = '_';
        suites.insert(name + "_tests");
    });
    // A word of an option (--gtest_list_tests) names no suite.
    for (const std::string& suite : matches(readme, std::regex(R"((?:^|[^A-Za-z0-9_-])([a-z0-9_]+_tests)\b)")))
        if (!suites.count(suite))
            faults.push_back("README names the suite " + suite + ", which no folder of tests/ makes");
    for (const std::string& program : matches(readme, std::regex(R"(build[a-z-]*/tests/([A-Za-z0-9_]+))")))
        if (!suites.count(program))
            faults.push_back("README names the test program " + program + ", which no folder of tests/ makes");

    // Folders: every top-level folder and every folder of tests/ is named.
    for (const auto& e : fs::directory_iterator(root, ec)) {
        const std::string name = e.path().filename().string();
        if (e.is_directory() && name[0] != '.' && name.rfind("build", 0) != 0 && !namesWhole(readme, name + "/"))
            faults.push_back("the folder " + name + "/ is not named in README");
    }
    for (const auto& e : fs::directory_iterator(root / "tests", ec)) {
        const std::string name = e.path().filename().string();
        if (e.is_directory() && !namesWhole(readme, "tests/" + name))
            faults.push_back("the folder tests/" + name + "/ is not named in README");
    }

    // Variables: used by the tree; those the program and the scripts read, named.
    std::set<std::string> used, read, named;
    for (const char* dir :
         {"engine", "swf", "source", "platform", "tools", "tests", "bench", "fuzz", "scripts", "cmake", "data"})
        forEachFile(root / dir, [&](const fs::path& file) {
            // The check's own fixtures name variables that nothing uses.
            if (fs::relative(file, root).generic_string().rfind("tests/layout/", 0) == 0)
                return;
            const std::string text = readText(file);
            collectVariables(text, used);
            const std::string top = fs::relative(file, root).begin()->string();
            if (top == "source" || top == "platform" || top == "tools")
                collectVariables(text, read, true);
            // A script reads $NAME, ${NAME} or ${NAME...} (a default, a
            // length), or, in Python or awk, the name as a string.
            if (top == "scripts") {
                for (const std::string& v : matches(text, std::regex(R"(\$\{?#?((QBX|QBXDRIVE)_[A-Z0-9_]*[A-Z0-9]))")))
                    read.insert(v);
                collectVariables(text, read, true);
            }
        });
    collectVariables(readText(root / "CMakeLists.txt"), used);
    collectVariables(readme, named);
    for (const std::string& v : named)
        if (!used.count(v))
            faults.push_back("README names " + v + ", which nothing in the tree uses");
    for (const std::string& v : read)
        if (!named.count(v))
            faults.push_back(v + " is read by the program or a script but not named in README");

    // Paths in backticks below the tree's own folders.
    static const std::set<std::string> tops = {"engine", "swf",  "source",  "platform", "tools", "tests",
                                               "bench",  "fuzz", "scripts", "data",     "cmake", ".ci"};
    std::vector<std::string> spans = quotedSpans(readme);
    for (
        std::string path : matches(
            readme,
            std::regex(
                R"((^|[\s(])((engine|swf|source|platform|tools|tests|bench|fuzz|scripts|data|cmake|\.ci)/[^\s`'"),;:]*))"),
            2)) {
        while (!path.empty() && (path.back() == '.' || path.back() == ','))
            path.pop_back();
        spans.push_back(path);
    }
    for (const std::string& span : spans) {
        const size_t slash = span.find('/');
        if (slash == std::string::npos || !tops.count(span.substr(0, slash)))
            continue;
        if (span.find_first_of("< ") != std::string::npos || span.find("...") != std::string::npos)
            continue;
        if (!pathExists(root, span))
            faults.push_back("README names " + span + ", which does not exist");
    }
    // A name both checks see (a missing script outside backticks) once.
    std::set<std::string> seen;
    faults.erase(
        std::remove_if(faults.begin(), faults.end(), [&](const std::string& f) { return !seen.insert(f).second; }),
        faults.end());
    return faults;
}

} // namespace qbxlayout
