/*
 * Checks how the source tree's files include each other, and two folder rules beside that, by
 * reading text without preprocessing. Tree lists and indexes the source files, forEachInclude
 * matches each #include line against that index, and the two include checks judge the candidates
 * it finds. A name may fit several files, so both report an include only when no candidate is
 * acceptable. checkStandInHeaders and checkSuiteIncludePaths use no Tree: they search the headers
 * below platform/ and the text of tests/CMakeLists.txt.
 */
#include "IncludeDirection.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace qbxlayout
{
namespace
{
// The top folders that are scanned. A header outside them is not in the index, so an include that
// fits nothing else is passed over.
const char* const AREAS[] = {"engine", "swf", "source", "platform", "tools", "tests", "fuzz", "bench"};

bool isSourceFile(const fs::path& p)
{
    static const char* const EXTENSIONS[] = {".h", ".hpp", ".inl", ".c", ".cc", ".cpp"};
    const std::string ext = p.extension().string();
    return std::find(std::begin(EXTENSIONS), std::end(EXTENSIONS), ext) != std::end(EXTENSIONS);
}

// Without a slash find gives npos and the whole string comes back; "engine/a/B.h" gives "engine".
std::string topFolder(const std::string& rel)
{
    return rel.substr(0, rel.find('/'));
}

// Exactly one folder stands between platform/ and private/: "platform/x/private/a/B.h" matches,
// "platform/private/B.h" does not.
bool isPlatformPrivate(const std::string& rel)
{
    static const std::regex PRIVATE("^platform/[^/]+/private/.*");
    return std::regex_match(rel, PRIVATE);
}

//! The game's layers from the floor up, by folder of source/; a file may
//! include its own layer and those below it. -1: not a layer of the game.
int gameLayer(const std::string& rel)
{
    // The first matching prefix wins, so source/app/program/ has to stand before source/app/,
    // which would otherwise take its files into layer 1. Folders with the same number, such as
    // match, ai and career, may include each other.
    static const std::pair<const char*, int> LAYERS[] = {
        {"source/app/program/", 0},  {"source/app/", 1},    {"source/data/", 2},   {"source/Audio/", 3},
        {"source/match/", 4},        {"source/ai/", 4},     {"source/career/", 4}, {"source/menulayer/", 5},
        {"source/presentation/", 6}, {"source/states/", 7}, {"source/menus/", 7},  {"source/shell/", 8},
    };
    for (const auto& layer : LAYERS)
        if (rel.rfind(layer.first, 0) == 0)
            return layer.second;
    return -1;
}

//! The rule the include from `from` to `to` breaks, or null.
const char* brokenRule(const std::string& from, const std::string& to)
{
    // The rules are tried in order and the first one broken is returned. They bind includers in
    // engine, swf and source; for one in another top folder the answer is null.
    const std::string src = topFolder(from);
    const std::string dst = topFolder(to);
    if (src == "engine" && (dst == "swf" || dst == "source" || dst == "tools"))
        return "the engine includes nothing of the player, the game or the tools";
    if (src == "swf" && (dst == "source" || dst == "tools"))
        return "the player includes nothing of the game or the tools";
    if ((src == "engine" || src == "swf" || src == "source") && isPlatformPrivate(to))
        return "a platform stand-in's private header is its own";
    if (src == "source" && (dst == "tools"))
        return "the game includes nothing of the tools";
    // The public headers in swf/include/ are open to the whole game; the rest of swf/ is open to
    // source/menulayer/ alone.
    if (src == "source" && dst == "swf" && to.rfind("swf/include/", 0) != 0 && from.rfind("source/menulayer/", 0) != 0)
        return "only the menu layer sees the player's internals";
    const int fromLayer = gameLayer(from);
    const int toLayer = gameLayer(to);
    // source/data/ (2) including source/match/ (4) breaks the rule, the other way round does not.
    // An includer outside the listed folders is exempt, and a target outside them has -1, which is
    // never above a layer.
    if (fromLayer >= 0 && toLayer > fromLayer)
        return "a layer of the game includes nothing of the layers above it";
    return nullptr;
}

// A snapshot of the tree taken at construction, with paths relative to the root and forward
// slashes. Files must stay sorted, since resolve searches it by halves.
class Tree
{
public:
    explicit Tree(const fs::path& root) : Root(root)
    {
        for (const char* area : AREAS) {
            const fs::path dir = root / area;
            // An area missing from the root is skipped, so a partial tree can be checked too.
            if (!fs::is_directory(dir))
                continue;
            for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir))
                if (e.is_regular_file() && isSourceFile(e.path()))
                    Files.push_back(fs::relative(e.path(), root).generic_string());
        }
        std::sort(Files.begin(), Files.end());
        // Filled after the sort, so the paths under one name are in order too and the first
        // candidate does not depend on how the directory was read.
        for (const std::string& f : Files)
            ByName[fs::path(f).filename().string()].push_back(f);
    }

    //! The files of the tree an include may name: the one beside the includer
    //! when it exists, else every file whose path ends with the name.
    std::vector<std::string> resolve(const std::string& includer, const std::string& name) const
    {
        // From source/match/A.cpp the name "../data/B.h" becomes "source/data/B.h". A hit here is
        // the sole candidate, whether the include was quoted or in angle brackets.
        const fs::path beside = (fs::path(includer).parent_path() / name).lexically_normal();
        const std::string besideRel = beside.generic_string();
        if (std::binary_search(Files.begin(), Files.end(), besideRel))
            return {besideRel};
        std::string tail = fs::path(name).lexically_normal().generic_string();
        // Normalizing leaves steps up only at the front. Without them "../data/B.h" can still be
        // looked for as the path ending "data/B.h".
        while (tail.rfind("../", 0) == 0)
            tail.erase(0, 3);
        std::vector<std::string> found;
        const auto named = ByName.find(fs::path(tail).filename().string());
        if (named == ByName.end())
            return found;
        // The slash before the tail makes whole folder names match: "match/B.h" fits
        // "source/match/B.h" but not "source/rematch/B.h".
        for (const std::string& f : named->second)
            if (f == tail || (f.size() > tail.size() && f.compare(f.size() - tail.size(), tail.size(), tail) == 0 &&
                              f[f.size() - tail.size() - 1] == '/'))
                found.push_back(f);
        return found;
    }

    fs::path Root;
    std::vector<std::string> Files;
    std::map<std::string, std::vector<std::string>> ByName;
};

//! Calls visit(file, line number, the name as written, its candidates, quoted)
//! for every #include of the tree's files that names a file of the tree.
template <class Visit>
void forEachInclude(const Tree& tree, Visit visit)
{
    // Group 1 is the opening quote or bracket, group 2 the name. An include given through a macro
    // does not match.
    static const std::regex INCLUDE(R"(^\s*#\s*include\s*(["<])([^">]+)[">])");
    for (const std::string& file : tree.Files) {
        std::ifstream in(tree.Root / file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch m;
            // The plain search comes first to spare most lines the much slower regular expression.
            if (line.find("include") == std::string::npos || !std::regex_search(line, m, INCLUDE))
                continue;
            const std::vector<std::string> candidates = tree.resolve(file, m[2].str());
            // Visitors can rely on at least one candidate, and they call front() without a test.
            if (!candidates.empty())
                visit(file, number, m[2].str(), candidates, m[1].str() == "\"");
        }
    }
}

//! The root a header is named from by the game and the tools: its body's
//! folder ("match/Player.h" for source/match/Player.h); empty for a header
//! named alone, one of a public folder (the engine's and the player's
//! include/, a stand-in's C interface) or of the tests' own support.
std::string namingRoot(const std::string& rel)
{
    // An empty result means that no folder is asked for in the name. For "platform/x/private/B.h"
    // the root is "platform/", so the header is to be named "x/private/B.h".
    const std::string top = topFolder(rel);
    if (top == "source" || top == "tools")
        return top + "/";
    if ((top == "engine" || top == "swf") && rel.rfind(top + "/include/", 0) != 0)
        return top + "/";
    if (top == "platform" && isPlatformPrivate(rel))
        return top + "/";
    return "";
}
} // namespace

std::vector<IncludeViolation> checkIncludeDirections(const fs::path& root)
{
    const Tree tree(root);
    std::vector<IncludeViolation> out;
    forEachInclude(tree, [&](const std::string& file, int number, const std::string&,
                             const std::vector<std::string>& candidates, bool) {
        const char* rule = nullptr;
        // One candidate that breaks no rule leaves `rule` null and clears the include. Otherwise
        // the report names the first candidate, with the rule that the last one breaks.
        for (const std::string& c : candidates) {
            rule = brokenRule(file, c);
            if (!rule)
                break;
        }
        if (rule)
            out.push_back({file, number, candidates.front(), rule});
    });
    return out;
}

std::vector<IncludeViolation> checkIncludeFolders(const fs::path& root)
{
    const Tree tree(root);
    std::vector<IncludeViolation> out;
    forEachInclude(tree, [&](const std::string& file, int number, const std::string& name,
                             const std::vector<std::string>& candidates, bool quoted) {
        const std::string from = topFolder(file);
        const bool gameOrTools = from == "source" || from == "tools";
        if (!(gameOrTools || from == "tests" || from == "fuzz" || from == "bench"))
            return;
        // Beside its includer, named alone in quotes (a path up and down
        // again names another folder). An include in angle brackets is looked
        // for on the include path alone, which holds the bodies' roots: it
        // names even a header beside it from its root.
        if (quoted && name.find("..") == std::string::npos &&
            (fs::path(file).parent_path() / name).lexically_normal().generic_string() == candidates.front())
            return;
        std::string wanted;
        for (const std::string& c : candidates) {
            const std::string to = topFolder(c);
            // The tests, fuzz targets and benchmarks name the game's and the
            // tools' headers so; their white-box includes are their own.
            if (!gameOrTools && to != "source" && to != "tools")
                return;
            const std::string root = namingRoot(c);
            // Returning leaves the visitor, so one candidate that is named properly, or needs no
            // folder, settles the include. "match/Player.h" passes for source/match/Player.h
            // because "source/" plus the name is the whole path.
            if (root.empty() || c == root + name)
                return;
            // The advice comes from the first candidate: source/match/Player.h without its
            // seven-character root gives "match/Player.h".
            if (wanted.empty())
                wanted = c.substr(root.size());
        }
        out.push_back({file, number, candidates.front(),
                       "a header of another folder is named with its folder: \"" + wanted + "\""});
    });
    return out;
}

std::vector<std::string> checkStandInHeaders(const fs::path& root)
{
    std::vector<std::string> out;
    const fs::path platform = root / "platform";
    if (!fs::is_directory(platform))
        return out;
    std::vector<std::string> headers;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(platform)) {
        const std::string rel = fs::relative(e.path(), root).generic_string();
        const std::string ext = e.path().extension().string();
        if (e.is_regular_file() && (ext == ".h" || ext == ".hpp") && !isPlatformPrivate(rel))
            headers.push_back(rel);
    }
    // Directory iteration has no fixed order, so sorting keeps the report the same from run to
    // run.
    std::sort(headers.begin(), headers.end());
    for (const std::string& rel : headers) {
        std::ifstream in(root / rel);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A plain text search: the words count wherever they stand in the header.
        if (text.find("extern \"C\"") == std::string::npos)
            out.push_back(rel + ": no C interface (extern \"C\"): a stand-in's public folder holds its C "
                                "interface alone, its own headers live in its private/ folder");
    }
    return out;
}

std::vector<std::string> checkSuiteIncludePaths(const fs::path& root)
{
    // Compared with the words as CMake's file spells them, variables unexpanded, so the same
    // folder written another way is reported.
    static const char* const ALLOWED[] = {"${CMAKE_CURRENT_SOURCE_DIR}/support",
                                          "${CMAKE_CURRENT_SOURCE_DIR}/support/recording_gl"};
    static const char* const KEYWORDS[] = {"PRIVATE", "PUBLIC", "INTERFACE", "SYSTEM", "BEFORE", "AFTER"};
    std::vector<std::string> out;
    // If the file cannot be opened the text is empty and no line is reported.
    std::ifstream in(root / "tests/CMakeLists.txt");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string call = "target_include_directories(";
    for (size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + call.size())) {
        // The arguments are taken to end at the first closing parenthesis; a call without one ends
        // the scan.
        const size_t end = text.find(')', at);
        if (end == std::string::npos)
            break;
        const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
        std::istringstream words(text.substr(at + call.size(), end - at - call.size()));
        std::string target, word;
        // The first word is the target, which is only named in the report; of the rest, keywords
        // and allowed folders are passed over.
        words >> target;
        while (words >> word) {
            if (std::find(std::begin(KEYWORDS), std::end(KEYWORDS), word) != std::end(KEYWORDS) ||
                std::find(std::begin(ALLOWED), std::end(ALLOWED), word) != std::end(ALLOWED))
                continue;
            out.push_back("tests/CMakeLists.txt:" + std::to_string(line) + ": " + target + " puts " + word +
                          " on its include path (a suite reaches the bodies through what the libraries it links "
                          "export, and a header of another test folder by its path)");
        }
    }
    return out;
}

// Gives for example "source/data/A.h:12: includes source/match/B.h (...)", with the broken rule in
// the parentheses.
std::string describe(const IncludeViolation& v)
{
    return v.File + ":" + std::to_string(v.Line) + ": includes " + v.Target + " (" + v.Rule + ")";
}

} // namespace qbxlayout
