/*
 * Checks the layout of tools/ by matching regular expressions on the text of its build files;
 * CMake itself is not run. Folders are first read into Folder records, which say what each one
 * makes, and these are judged by the folder's name. The link lines of tests/, fuzz/, bench/ and
 * tools/ are then gathered into Link records and held against the libraries of the program
 * folders. File lists and names are sorted, so the messages come in the same order on each run.
 */
#include "ToolsLayout.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace qbxlayout
{
namespace
{
//! One folder's CMakeLists.txt, its comments left out.
struct Folder
{
    // The path from the root with forward slashes, such as "tools/swfdump"; its last part is the
    // name the folder must build, and the whole is the prefix that decides whether a link is the
    // folder's own.
    std::string rel;
    bool hasCMake = false;
    // targets holds the libraries and the custom targets, but no programs.
    std::set<std::string> programs, libraries, targets;
};

//! A library on a link line: the file and line where it stands, the target
//! linking it as written there.
struct Link
{
    std::string file;
    int line = 0;
    std::string target, library;
};

// Every line keeps its newline even when nothing else is left of it, because linksOf counts
// newlines to find line numbers. The cut is at the first #, quoted or not.
std::string withoutComments(const std::string& text)
{
    std::string out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t hash = line.find('#');
        out += (hash == std::string::npos ? line : line.substr(0, hash)) + "\n";
    }
    return out;
}

std::string readCMake(const fs::path& file)
{
    std::ifstream in(file);
    std::ostringstream whole;
    whole << in.rdbuf();
    return withoutComments(whole.str());
}

// The matches are copied out as strings, so the result may outlive the text.
std::vector<std::string> allMatches(const std::string& text, const std::regex& re, int group = 1)
{
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
        found.push_back((*it)[group].str());
    return found;
}

//! The build files below a folder, CMakeLists.txt and *.cmake, by path.
std::vector<fs::path> cmakeFilesBelow(const fs::path& dir)
{
    std::vector<fs::path> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (it->is_directory() && name[0] == '.')
            it.disable_recursion_pending();
        else if (it->is_regular_file() && (name == "CMakeLists.txt" || it->path().extension() == ".cmake"))
            files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Programs and custom targets come from the folder's own CMakeLists.txt alone, libraries from the
// build files of its subfolders too. Without a CMakeLists.txt the sets stay empty and hasCMake
// tells why.
Folder readFolder(const fs::path& dir, const std::string& rel)
{
    Folder f;
    f.rel = rel;
    f.hasCMake = fs::is_regular_file(dir / "CMakeLists.txt");
    if (!f.hasCMake)
        return f;
    const std::string text = readCMake(dir / "CMakeLists.txt");
    // The name must be written out right after the parenthesis: add_executable(swfdump main.cpp)
    // gives "swfdump", while a name that starts with a variable gives nothing.
    for (const std::string& name : allMatches(text, std::regex(R"(add_executable\(\s*([A-Za-z0-9_]+))")))
        f.programs.insert(name);
    // A program target built under another name is that program.
    for (const std::string& name : allMatches(text, std::regex(R"(OUTPUT_NAME\s+([A-Za-z0-9_]+))")))
        f.programs.insert(name);
    // Every library the folder makes, in whichever of its build files.
    for (const fs::path& file : cmakeFilesBelow(dir))
        for (const std::string& name : allMatches(readCMake(file), std::regex(R"(add_library\(\s*([A-Za-z0-9_]+))")))
            f.libraries.insert(name);
    f.targets = f.libraries;
    for (const std::string& name : allMatches(text, std::regex(R"(add_custom_target\(\s*([A-Za-z0-9_]+))")))
        f.targets.insert(name);
    return f;
}

//! Every library a build file links, by target_link_libraries or by setting
//! a target's LINK_LIBRARIES: each word of the link line (a generator
//! expression's words too), with the line it stands on.
std::vector<Link> linksOf(const fs::path& file, const std::string& rel)
{
    const std::string text = readCMake(file);
    // Group 1 is the command, 2 the target, 3 the LINK_LIBRARIES part and 4 the rest up to the
    // first closing parenthesis, over several lines if need be. In "set_property(TARGET a APPEND
    // PROPERTY LINK_LIBRARIES b)" group 2 is "a" and group 4 is " b".
    static const std::regex linkLine(
        R"((target_link_libraries\(\s*|set_property\(\s*TARGET\s+)([^\s)]+)(\s+(?:APPEND\s+)?PROPERTY\s+LINK_LIBRARIES)?([^)]*)\))");
    // Keywords such as PRIVATE match as well; they do no harm, since a word counts only when it
    // equals the name of a program's library.
    static const std::regex word(R"([A-Za-z0-9_]+)");
    std::vector<Link> links;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), linkLine); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        // A property other than the link line is no link.
        if (m[1].str().rfind("set_property", 0) == 0 && !m[3].matched)
            continue;
        // A named copy, since the word iterator below keeps iterators into the string it searches.
        const std::string args = m[4].str();
        const std::size_t argsAt = static_cast<std::size_t>(m.position(4));
        for (auto w = std::sregex_iterator(args.begin(), args.end(), word); w != std::sregex_iterator(); ++w) {
            const std::size_t at = argsAt + static_cast<std::size_t>(w->position(0));
            const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
            links.push_back(Link{rel, line, m[2].str(), w->str()});
        }
    }
    return links;
}

// A folder that does not exist gives an empty list, so a tree without tools/ or tools/lib/ has no
// faults there.
std::vector<fs::path> foldersOf(const fs::path& dir)
{
    std::vector<fs::path> dirs;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.is_directory() && e.path().filename().string()[0] != '.')
            dirs.push_back(e.path());
    std::sort(dirs.begin(), dirs.end());
    return dirs;
}

std::string joined(const std::set<std::string>& names)
{
    std::string out;
    for (const std::string& n : names)
        out += (out.empty() ? "" : ", ") + n;
    return out;
}
} // namespace

std::vector<std::string> checkToolsLayout(const fs::path& root)
{
    std::vector<std::string> faults;
    const fs::path tools = root / "tools";
    std::vector<Folder> programs, libraries;
    for (const fs::path& dir : foldersOf(tools))
        if (dir.filename() != "lib")
            programs.push_back(readFolder(dir, "tools/" + dir.filename().string()));
    for (const fs::path& dir : foldersOf(tools / "lib"))
        libraries.push_back(readFolder(dir, "tools/lib/" + dir.filename().string()));

    // At most one fault per folder. The missing build file is tested first, as its empty sets
    // would otherwise be reported as a missing program.
    for (const Folder& f : programs) {
        const std::string name = fs::path(f.rel).filename().string();
        if (!f.hasCMake)
            faults.push_back(f.rel + " has no CMakeLists.txt: a folder of tools/ builds one program; what builds "
                                     "none lives in tools/lib/");
        else if (!f.programs.count(name))
            faults.push_back(f.rel + " builds no program named " + name +
                             ": a folder of tools/ is one program; a library the programs or tests share lives in "
                             "tools/lib/");
    }
    for (const Folder& f : libraries) {
        const std::string name = fs::path(f.rel).filename().string();
        if (!f.hasCMake)
            faults.push_back(f.rel + " has no CMakeLists.txt, so nothing builds it");
        else if (!f.programs.empty())
            faults.push_back(f.rel + " builds the program " + joined(f.programs) +
                             ": tools/lib/ builds no program; a program has its own folder of tools/");
        else if (!f.targets.count(name))
            faults.push_back(f.rel + " makes no target named " + name +
                             ": a folder of tools/lib/ is named after "
                             "its library");
    }
    // A library of a program's folder is that program's own: only the build
    // files of that folder link it, never another program, a library of
    // tools/lib/, a suite, a fuzz target or a benchmark.
    std::vector<Link> links;
    // The links are gathered once, before the libraries are looked up, since a library may be
    // linked from any of these areas. An absent area adds none.
    for (const char* area : {"tests", "fuzz", "bench", "tools"})
        for (const fs::path& file : cmakeFilesBelow(root / area))
            for (Link& l : linksOf(file, fs::relative(file, root).generic_string()))
                links.push_back(std::move(l));
    // The slash after the owner's path matters: without it "tools/swf" would also own the links of
    // "tools/swfdump/CMakeLists.txt". Each foreign link is a fault of its own, so a library linked
    // in two places is reported twice.
    for (const Folder& owner : programs)
        for (const std::string& library : owner.libraries)
            for (const Link& l : links)
                if (l.library == library && l.file.rfind(owner.rel + "/", 0) != 0)
                    faults.push_back(owner.rel + " makes the library " + library + ", which " + l.target + " links (" +
                                     l.file + ":" + std::to_string(l.line) +
                                     "): a program's library is its own; what anything else links lives in "
                                     "tools/lib/");
    return faults;
}

} // namespace qbxlayout
